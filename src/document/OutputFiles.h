#pragma once

#include "formats/Bytes.h"

#include <QImage>
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <variant>

namespace tessaline {

class ExportFolder;

// One file of an export: a picture saved as a 24-bit Windows bitmap (SaveBitmap), or bytes
// that are ready (an encoded picture, a stream).
struct OutputFile {
    QString Path;
    std::variant<QImage, Bytes> Contents;
};

// Writes the files next() hands out, in that order, until it gives nullopt, as one FileBatch
// into the held folder, the folder's export record updated in the same batch (the entries of
// the files written set, the others kept): each goes to its temporary as soon as it is handed
// out, so next() may make the file after it meanwhile, and all of them replace their targets
// with one flush at the end. Of two files with one path the later stays. Every path lies in
// the folder. planned is the number of files the export means to write, for the messages.
//
// A file that cannot be written throws Error with FileAccess's texts (Cannot create "NAME":
// REASON, Cannot write "NAME": REASON); the files before it are committed and recorded, it
// and the ones after it are not written, next() is not asked again and no temporary is left.
// When next() itself throws, the files it handed out before are committed and its exception
// goes on. An interruption before the renames throws Interrupted ("Interrupted: 0 of planned
// files written") and writes nothing.
void WriteOutputFiles(ExportFolder& folder, std::size_t planned,
                      const std::function<std::optional<OutputFile>()>& next);

} // namespace tessaline
