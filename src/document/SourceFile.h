#pragma once

#include "formats/SectionFile.h"

#include <QByteArray>
#include <QString>

namespace tessaline {

// The file the loaded section was read from, as Save writes it back.
struct SourceFile {
    QString Path;      // empty until a load has read a stream
    QByteArray Sha256; // of its bytes as loaded, or as the last Save wrote them
    // Its kind and where its container lies, as the load found them (no body kept).
    SectionFile Layout;
    // The file that holds it as it was before the program first wrote over it: NAME.orig.EXT
    // once a Save kept it there (or when one was there at the load), else Path itself.
    QString OriginalPath;
};

// An image the last Save or Insert wrote, and the file it was made from: what Export Patch
// and Export Mod Pack describe.
struct WrittenImage {
    QString OriginalPath;
    QString ImagePath;
};

} // namespace tessaline
