#include "ui/SeeThroughBackground.h"

#include "document/QtColour.h"

#include <QPainter>

namespace tessaline {

namespace {

// The first multiple of step at or before value, also for negative values.
int FloorTo(int value, int step) {
    const int rest = ((value % step) + step) % step;
    return value - rest;
}

} // namespace

void PaintSeeThrough(QPainter& painter, QRect area, QPoint squaresOrigin,
                     const SeeThroughBackground& background) {
    using Kind = SeeThroughBackground::Kind;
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
    painter.setClipRect(area);
    const int left = squaresOrigin.x() + FloorTo(area.left() - squaresOrigin.x(), side);
    const int top = squaresOrigin.y() + FloorTo(area.top() - squaresOrigin.y(), side);
    for (int y = top; y <= area.bottom(); y += side) {
        for (int x = left; x <= area.right(); x += side) {
            const int column = (x - squaresOrigin.x()) / side;
            const int row = (y - squaresOrigin.y()) / side;
            painter.fillRect(QRect(x, y, side, side), ((column + row) & 1) == 0 ? dark : light);
        }
    }
    painter.restore();
}

} // namespace tessaline
