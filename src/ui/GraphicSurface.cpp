#include "ui/GraphicSurface.h"

#include "document/QtColour.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tessaline {

namespace {

// Black is the see-through colour; it is kept as a fully transparent pixel so the panel
// shows, and read back as black.
QRgb Stored(DisplayColour colour) {
    if ((colour & 0x00FFFFFFu) == 0)
        return 0;
    return ToQRgb(colour);
}

DisplayColour Shown(QRgb stored) {
    return qAlpha(stored) == 0 ? 0 : FromQRgb(stored);
}

// The pixels from first up to, not including, end; none when end does not lie beyond first.
std::uint64_t Span(int first, int end) {
    return end > first ? static_cast<std::uint64_t>(std::int64_t{end} - first) : 0;
}

} // namespace

GraphicSurface::GraphicSurface(QWidget* parent, QSize size)
    : QWidget(parent), image_(size, QImage::Format_ARGB32_Premultiplied) {
    image_.fill(Qt::transparent);
    resize(size);
    // The status line follows the pointer over the graphic.
    setMouseTracking(true);
}

QPoint GraphicSurface::PixelUnder(QPointF position) {
    return {static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y()))};
}

QPointF GraphicSurface::exactPosition(const QSinglePointEvent& event) const {
    const QPointF inWindow = event.scenePosition() - QPointF(mapTo(window(), QPoint(0, 0)));
    // An event sent to the surface itself carries its own position as the window's.
    const QPointF rounding = inWindow - event.position();
    if (qAbs(rounding.x()) > 0.5 || qAbs(rounding.y()) > 0.5)
        return event.position();
    return inWindow;
}

DisplayColour GraphicSurface::pixel(int x, int y) const {
    if (!image_.valid(x, y))
        return 0;
    return Shown(image_.pixel(x, y));
}

void GraphicSurface::setPixel(int x, int y, DisplayColour colour) {
    ++pixelWrites_;
    if (!image_.valid(x, y))
        return;
    image_.setPixel(x, y, Stored(colour));
    update();
}

void GraphicSurface::fillRect(int left, int top, int right, int bottom, DisplayColour colour) {
    pixelWrites_ += Span(left, right) * Span(top, bottom);
    const int x0 = std::max(left, 0);
    const int y0 = std::max(top, 0);
    const int x1 = std::min(right, image_.width());
    const int y1 = std::min(bottom, image_.height());
    if (x0 >= x1 || y0 >= y1)
        return;
    const QRgb value = Stored(colour);
    for (int y = y0; y < y1; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(line + x0, line + x1, value);
    }
    update(x0, y0, x1 - x0, y1 - y0);
}

void GraphicSurface::fillAll(DisplayColour colour) {
    fillRect(0, 0, image_.width(), image_.height(), colour);
}

void GraphicSurface::writeRow(int x, int y, const DisplayColour* colours, int count) {
    pixelWrites_ += Span(0, count);
    if (y < 0 || y >= image_.height())
        return;
    const int first = std::max(x, 0);
    const int end = std::min(x + count, image_.width());
    auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
    for (int at = first; at < end; ++at)
        line[at] = Stored(colours[at - x]);
}

void GraphicSurface::copyRow(int from, int to, int left, int right) {
    pixelWrites_ += Span(left, right);
    if (from < 0 || to < 0 || from >= image_.height() || to >= image_.height() || from == to)
        return;
    const int first = std::max(left, 0);
    const int end = std::min(right, image_.width());
    if (first >= end)
        return;
    const auto* source = reinterpret_cast<const QRgb*>(image_.constScanLine(from));
    auto* target = reinterpret_cast<QRgb*>(image_.scanLine(to));
    std::copy(source + first, source + end, target + first);
}

void GraphicSurface::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(event->rect(), image_, event->rect());
}

void GraphicSurface::mousePressEvent(QMouseEvent* event) {
    emit mousePressed(event->button(), event->buttons(), PixelUnder(exactPosition(*event)));
    event->accept();
}

void GraphicSurface::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved(PixelUnder(exactPosition(*event)));
    event->accept();
}

void GraphicSurface::leaveEvent(QEvent* event) {
    emit mouseLeft();
    QWidget::leaveEvent(event);
}

} // namespace tessaline
