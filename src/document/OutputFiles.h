#pragma once

#include "formats/Bytes.h"

#include <QImage>
#include <QString>
#include <functional>
#include <optional>
#include <variant>

namespace tessaline {

// One file of an export: a picture saved as a 24-bit Windows bitmap (SaveBitmap), or bytes
// that are ready (an encoded picture, a stream).
struct OutputFile {
    QString Path;
    std::variant<QImage, Bytes> Contents;
};

// Writes the files next() hands out, in that order, until it gives nullopt, as one FileBatch:
// each goes to its temporary as soon as it is handed out, so next() may make the file after
// it meanwhile, and all of them replace their targets with one flush at the end. Of two files
// with one path the later stays.
//
// A file that cannot be written throws Error with FileAccess's texts (Cannot create "NAME":
// REASON, Cannot write "NAME": REASON); the files before it are committed, it and the ones
// after it are not written, next() is not asked again and no temporary is left. When next()
// itself throws, the files it handed out before are committed and its exception goes on.
void WriteOutputFiles(const std::function<std::optional<OutputFile>()>& next);

} // namespace tessaline
