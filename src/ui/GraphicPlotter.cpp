#include "ui/GraphicPlotter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace tessaline {

namespace {

// The colour of the pixel at (column, row): index 0 where Pixels is short, black (or
// see-through) when hidden.
DisplayColour ColourAt(const TGFX& graphic, std::size_t stride, int column, int row,
                       const PlotColours& colours) {
    const std::size_t at =
        static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(column);
    const std::uint8_t index = at < graphic.Pixels.size() ? graphic.Pixels[at] : 0;
    if (index == colours.Hidden)
        return colours.BlackOpaque ? GraphicPlotter::SeeThrough : GraphicPlotter::Black;
    return colours.Palette[index];
}

// Target pixels for graphic pixels: magnified, or a divisor's reduction rounded up so that
// the last, partial block still shows.
int TargetLength(int pixels, const PlotPlacement& placement) {
    if (placement.Divisor > 1)
        return (pixels + placement.Divisor - 1) / placement.Divisor;
    return pixels * placement.Factor;
}

} // namespace

QRect GraphicPlotter::Extent(const TGFX& graphic, const PlotPlacement& placement) {
    return {placement.Origin,
            QSize(TargetLength(graphic.Width, placement), TargetLength(graphic.Height, placement))};
}

void GraphicPlotter::plot(const TGFX& graphic, const PlotPlacement& placement, QRect area,
                          const PlotColours& colours, PlotTarget& target) {
    area = area.intersected(Extent(graphic, placement));
    if (area.isEmpty())
        return;
    row_.resize(static_cast<std::size_t>(area.width()));
    if (placement.Divisor > 1)
        plotReduced(graphic, placement, area, colours, target);
    else
        plotMagnified(graphic, placement, area, colours, target);
}

void GraphicPlotter::plotMagnified(const TGFX& graphic, const PlotPlacement& placement, QRect area,
                                   const PlotColours& colours, PlotTarget& target) {
    const QPoint origin = placement.Origin;
    const int factor = placement.Factor;
    const bool grid = placement.Grid;
    const int firstColumn = (area.left() - origin.x()) / factor;
    const int endColumn = (area.right() - origin.x()) / factor + 1;
    const int firstRow = (area.top() - origin.y()) / factor;
    const int endRow = (area.bottom() - origin.y()) / factor + 1;
    const std::size_t stride = std::size_t{graphic.Width} + graphic.RowFill;

    DisplayColour* const line = row_.data();
    for (int row = firstRow; row < endRow; ++row) {
        // One target row of the graphic row, cell by cell, with the grid's column lines.
        for (int column = firstColumn; column < endColumn; ++column) {
            const DisplayColour colour = ColourAt(graphic, stride, column, row, colours);
            const int cellLeft = origin.x() + column * factor;
            const int left = std::max(area.left(), cellLeft);
            const int right = std::min(area.right() + 1, cellLeft + factor);
            std::fill(line + (left - area.left()), line + (right - area.left()), colour);
            const int lineX = cellLeft + factor - 1;
            if (grid && column + 1 < graphic.Width && lineX >= left && lineX < right)
                line[lineX - area.left()] = GridColour;
        }
        // Then the cell's target rows: the first written, the others copies of it, and the
        // grid's row line last.
        const int cellTop = origin.y() + row * factor;
        const int top = std::max(area.top(), cellTop);
        const int bottom = std::min(area.bottom() + 1, cellTop + factor);
        const int lineY = grid && row + 1 < graphic.Height ? cellTop + factor - 1 : -1;
        int written = -1;
        for (int y = top; y < bottom; ++y) {
            if (y == lineY)
                continue;
            if (written < 0) {
                target.writeRow(area.left(), y, line, area.width());
                written = y;
            } else {
                target.copyRow(written, y, area.left(), area.right() + 1);
            }
        }
        if (lineY >= top && lineY < bottom)
            target.fillRect(area.left(), lineY, area.right() + 1, lineY + 1, GridColour);
    }
}

// Each target pixel shows the first pixel of its block: nearest, never an average, so every
// colour shown is one of the palette's.
void GraphicPlotter::plotReduced(const TGFX& graphic, const PlotPlacement& placement, QRect area,
                                 const PlotColours& colours, PlotTarget& target) {
    const QPoint origin = placement.Origin;
    const int divisor = placement.Divisor;
    const std::size_t stride = std::size_t{graphic.Width} + graphic.RowFill;
    DisplayColour* const line = row_.data();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const int row = (y - origin.y()) * divisor;
        for (int x = area.left(); x <= area.right(); ++x)
            line[x - area.left()] =
                ColourAt(graphic, stride, (x - origin.x()) * divisor, row, colours);
        target.writeRow(area.left(), y, line, area.width());
    }
}

} // namespace tessaline
