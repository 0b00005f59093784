#pragma once

#include "image/DisplayColour.h"
#include "image/Graphic.h"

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

} // namespace tessaline
