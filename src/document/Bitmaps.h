#pragma once

#include "formats/Bytes.h"
#include "image/DisplayColour.h"
#include "image/Graphic.h"
#include "image/Palette.h"

#include <QImage>
#include <array>

namespace tessaline {

inline constexpr int PaletteSheetSize = 255;

// The 255 x 255 sheet: entry 16 r + c as a 14 x 14 square at (16 c, 16 r), black between.
QImage MakePaletteSheet(const std::array<DisplayColour, 256>& colours);

// Width x Height true-colour picture of the graphic, fill bytes not drawn. Pixels missing
// from a short Pixels array read as index 0. Throws Error naming the graphic when the
// picture cannot be made.
QImage MakeGraphicBitmap(const TGFX& graphic, const std::array<DisplayColour, 256>& colours);

// The graphic as a palette PNG file (WriteIndexedPng), its PLTE the palette's display colours
// and its tRNS the transparent entries. Held to the ceiling within which Qt reads a palette
// picture back (a byte per pixel), so that a crafted record of 65535 x 65535 is refused at once
// instead of costing half a minute of compression for a file no one could import. Throws
// Error naming the graphic when the PNG cannot be made.
Bytes MakeGraphicPng(const TGFX& graphic, const Palette& palette);

} // namespace tessaline
