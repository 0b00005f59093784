#pragma once

#include "image/Graphic.h"
#include "ui/GraphicPlotter.h"

#include <QImage>

namespace tessaline {

// The gallery's cell sizes: the side of the square a thumbnail fits in.
inline constexpr int MinCellSize = 32;
inline constexpr int MaxCellSize = 256;

// How a graphic lies in a cell of the given side: at the largest whole factor at which it
// fits, or, when it is larger than the cell, reduced by the first of 1/2, 1/4 and 1/8 at which
// it fits (by 1/8 when none does: what lies beyond the cell is cut off).
PlotPlacement ThumbnailPlacement(const TGFX& graphic, int cell);

// The graphic as its thumbnail shows it, drawn by the viewer's renderer through the colours
// given: as large as its placement, at most the cell; a null picture for a graphic without a
// pixel.
QImage DrawThumbnail(const TGFX& graphic, int cell, const PlotColours& colours,
                     GraphicPlotter& plotter);

} // namespace tessaline
