/*
 * Gives the background behind see-through pixels, either as the colour at one point or painted
 * over an area. Both ways choose between the panel's colour, one set colour and a checkerboard.
 * Both count the squares from squaresOrigin, so a colour looked up agrees with the one painted
 * there.
 */
#include "ui/SeeThroughBackground.h"

#include "document/QtColour.h"

#include <QPainter>

namespace tessaline {

namespace {

// The first multiple of step at or before value, also for negative values.
int FloorTo(int value, int step) {
    // The remainder of a negative value is negative in C++, hence the second step: for -3 and 8
    // the rest is 5 and the result -8.
    const int rest = ((value % step) + step) % step;
    return value - rest;
}

} // namespace

DisplayColour SeeThroughColourAt(QPoint point, QPoint squaresOrigin,
                                 const SeeThroughBackground& background, DisplayColour panel) {
    using Kind = SeeThroughBackground::Kind;
    if (background.kind == Kind::PanelColour)
        return panel;
    if (background.kind == Kind::Colour)
        return background.colour;
    constexpr int side = SeeThroughBackground::SquareSize;
    const int column = FloorTo(point.x() - squaresOrigin.x(), side) / side;
    const int row = FloorTo(point.y() - squaresOrigin.y(), side) / side;
    return ((column + row) & 1) == 0 ? SeeThroughBackground::DarkSquare
                                     : SeeThroughBackground::LightSquare;
}

void PaintSeeThrough(QPainter& painter, QRect area, QPoint squaresOrigin,
                     const SeeThroughBackground& background) {
    using Kind = SeeThroughBackground::Kind;
    // Nothing is painted for the panel's colour; what the painter's target already shows stays.
    if (area.isEmpty() || background.kind == Kind::PanelColour)
        return;
    if (background.kind == Kind::Colour) {
        painter.fillRect(area, QColor::fromRgb(ToQRgb(background.colour)));
        return;
    }
    constexpr int side = SeeThroughBackground::SquareSize;
    const QColor dark = QColor::fromRgb(ToQRgb(SeeThroughBackground::DarkSquare));
    const QColor light = QColor::fromRgb(ToQRgb(SeeThroughBackground::LightSquare));
    painter.save();
    // The squares start at or before the area's corner and may overrun its far edges; the clip
    // cuts them off.
    painter.setClipRect(area);
    const int left = squaresOrigin.x() + FloorTo(area.left() - squaresOrigin.x(), side);
    const int top = squaresOrigin.y() + FloorTo(area.top() - squaresOrigin.y(), side);
    for (int y = top; y <= area.bottom(); y += side) {
        for (int x = left; x <= area.right(); x += side) {
            // x lies a whole number of squares from the origin, so this division is exact even
            // when negative.
            const int column = (x - squaresOrigin.x()) / side;
            const int row = (y - squaresOrigin.y()) / side;
            painter.fillRect(QRect(x, y, side, side), ((column + row) & 1) == 0 ? dark : light);
        }
    }
    painter.restore();
}

} // namespace tessaline
