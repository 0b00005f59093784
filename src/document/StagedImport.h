#pragma once

#include "image/Graphic.h"

#include <QImage>

namespace tessaline {

// The import: the picture last loaded by "Load Graphic" or "&Get from Directory" (shown on
// the Edition page), and the graphic "Load Graphic" made of it, which "Replace by inserted
// Graphic" puts in place of another. Only Height, Width, PixelCount, Pixels, Data and
// DataLength of the graphic are used while it is staged.
struct StagedImport {
    TGFX Graphic;
    QImage Picture;
    bool operator==(const StagedImport&) const = default;
};

} // namespace tessaline
