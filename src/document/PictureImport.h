#pragma once

#include "image/Graphic.h"
#include "image/Palette.h"

#include <QImage>

namespace tessaline {

// Throws Error for a picture wider or taller than 65535 pixels: a record holds its sides in 16
// bits, so such a picture would be written cut short.
void RefuseTooLargeForAGraphic(const QImage& picture);

// Adds every colour of the picture that no palette entry shows, row by row from the top and
// left to right, passing over the entries in use. False once the palette is full: the scan
// stops there and the colours added before stay.
bool AddPictureColours(const QImage& picture, Palette& palette, const EntryMask& inUse);

// The graphic a picture is staged as: rows padded to a multiple of 4 bytes with index 0, each
// pixel the first entry showing its colour (the nearest opaque one when it did not fit), the
// whole coded by EncodeImport. ID and RowFill are not set.
TGFX StageImport(const QImage& picture, const Palette& palette);

} // namespace tessaline
