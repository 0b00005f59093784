#pragma once

#include "image/Graphic.h"
#include "image/Palette.h"

#include <QImage>
#include <cstdint>

namespace tessaline {

// Throws Error for a picture wider or taller than 65535 pixels: a record holds its sides in 16
// bits, so such a picture would be written cut short.
void RefuseTooLargeForAGraphic(const QImage& picture);
void RefuseTooLargeForAGraphic(std::int64_t width, std::int64_t height);

// Adds every colour of the picture that no palette entry shows, row by row from the top and
// left to right, passing over the entries in use. False once the palette is full: the scan
// stops there and the colours added before stay.
bool AddPictureColours(const QImage& picture, Palette& palette, const EntryMask& inUse);

// The graphic a picture is staged as: rows padded to a multiple of 4 bytes with index 0, each
// pixel the first entry showing its colour (the nearest opaque one when it did not fit), the
// whole coded by EncodeImport. ID and RowFill are not set.
TGFX StageImport(const QImage& picture, const Palette& palette);

// Whether a picture is taken by index rather than by colour: Qt read it as a palette picture
// (Format_Indexed8), each entry of its colour table shows the colour of the same entry of the
// loaded palette (alpha aside) or is fully see-through where that entry is the transparent
// one, and every pixel lies inside the table. Such a picture was exported by the program and
// edited index by index, so its indices are what the user meant: matching its colours instead
// would send a pixel of a colour two entries share to the first of them, and a pixel of the
// transparent entry to an opaque entry of the same colour. Before any load there is no
// palette to match.
bool MatchesPaletteByIndex(const QImage& picture, const Palette& palette);

// The graphic a matching palette picture is staged as: its pixel indices as they are, rows
// padded as StageImport pads them, coded by EncodeImport.
TGFX StageByIndex(const QImage& picture);

} // namespace tessaline
