#pragma once

#include "image/Graphic.h"
#include "image/Palette.h"

#include <QImage>

namespace tessaline {

// The import: the picture last loaded by "Load Graphic" or "&Get from Directory" (shown on
// the Edition page), and the graphic "Load Graphic" made of it, which "Replace by inserted
// Graphic" puts in place of another. Only Height, Width, PixelCount, Pixels, Data and
// DataLength of the graphic are used while it is staged.
//
// A picture taken by colour is mapped again against the graphic it replaces, so the import
// keeps the picture "Load Graphic" staged (a later "&Get from Directory" shows another), how
// it was taken and the entries its colours were added to: those that no graphic uses after a
// replacement are given back.
struct StagedImport {
    TGFX Graphic;
    QImage Picture;
    QImage Staged; // the picture Graphic was made of
    bool ByIndex = false;
    bool ExistingColoursOnly = false;
    EntryMask AddedEntries; // by "Load Graphic", for this picture
    bool operator==(const StagedImport&) const = default;
};

} // namespace tessaline
