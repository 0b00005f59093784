#pragma once

#include "image/DisplayColour.h"
#include "image/Graphic.h"

#include <QPoint>
#include <QRect>
#include <array>
#include <vector>

namespace tessaline {

// Where a plot writes: rows of colours, copies of rows already written, filled rectangles.
// Each is clipped at the target's edges; a target repaints when its caller says so.
class PlotTarget {
public:
    // Writes count colours from (x, y) rightwards.
    virtual void writeRow(int x, int y, const DisplayColour* colours, int count) = 0;
    // Copies row from's columns left up to, not including, right into row to.
    virtual void copyRow(int from, int to, int left, int right) = 0;
    // Fills from (left, top) up to, but not including, (right, bottom).
    virtual void fillRect(int left, int top, int right, int bottom, DisplayColour colour) = 0;

protected:
    ~PlotTarget() = default;
};

// How a graphic lies on its target: its first pixel at Origin, then either each pixel
// Factor x Factor target pixels (the viewer's zoom, the gallery's whole factors) or each target
// pixel the first of Divisor x Divisor graphic pixels (a large graphic in a small cell), never
// smoothed. With Grid, the last target row and column of each magnified pixel is a grid line.
struct PlotPlacement {
    QPoint Origin;
    int Factor = 1;
    int Divisor = 1;
    bool Grid = false;
};

// What the pixels show: their palette colours, the hidden entry (-1 for none) black, which
// every target shows see-through. With BlackOpaque the hidden entry is written as SeeThrough
// instead, for a target that draws black black and shows its own background through
// SeeThrough alone.
struct PlotColours {
    const std::array<DisplayColour, 256>& Palette;
    int Hidden = -1;
    bool BlackOpaque = false;
};

// The one routine that turns a graphic's pixels into screen pixels, for the viewer and the
// gallery's thumbnails alike. It writes every target pixel of an area inside the placed
// graphic, so that the area needs no erasing first, and reads only the pixels that area
// shows: a record may claim 65535 x 65535 pixels, and Pixels may hold fewer than its rows
// claim (what is missing shows as index 0).
class GraphicPlotter {
public:
    // The grid's colour: never black, which targets show see-through.
    static constexpr DisplayColour GridColour = 0x00808080;
    static constexpr DisplayColour Black = 0;
    // No display colour: its high byte is set, which no palette colour's is.
    static constexpr DisplayColour SeeThrough = 0xFF000000;

    // The target pixels the placed graphic covers.
    static QRect Extent(const TGFX& graphic, const PlotPlacement& placement);

    // Plots the part of the graphic inside area, which must lie within Extent.
    void plot(const TGFX& graphic, const PlotPlacement& placement, QRect area,
              const PlotColours& colours, PlotTarget& target);

private:
    void plotMagnified(const TGFX& graphic, const PlotPlacement& placement, QRect area,
                       const PlotColours& colours, PlotTarget& target);
    void plotReduced(const TGFX& graphic, const PlotPlacement& placement, QRect area,
                     const PlotColours& colours, PlotTarget& target);

    std::vector<DisplayColour> row_; // one target row being built
};

} // namespace tessaline
