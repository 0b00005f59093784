/*
 * Keeps the viewer's pixels in one ARGB image and paints it over the see-through background.
 * Writes go through pixels_, which stores black transparent or opaque depending on the background,
 * and the reading methods turn stored pixels back into display colours. setPixel and fillRect
 * schedule their own repaint, whereas writeRow and copyRow leave it to the caller. Mouse events
 * leave as signals carrying whole surface pixels.
 */
#include "ui/GraphicSurface.h"

#include "document/QtColour.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tessaline {

namespace {

// Black, the see-through colour, is kept as a fully transparent pixel so the panel shows
// (ImageTarget::Stored), and read back as black.
DisplayColour Shown(QRgb stored) {
    return qAlpha(stored) == 0 ? 0 : FromQRgb(stored);
}

// Where the checkerboard's squares are counted from.
constexpr QPoint SquaresOrigin(0, 0);

// The pixels from first up to, not including, end; none when end does not lie beyond first.
std::uint64_t Span(int first, int end) {
    // Widened before subtracting, so that extreme bounds cannot overflow int: from -2147483648 to
    // 2147483647 gives 4294967295.
    return end > first ? static_cast<std::uint64_t>(std::int64_t{end} - first) : 0;
}

} // namespace

GraphicSurface::GraphicSurface(QWidget* parent, QSize size)
    : QWidget(parent), image_(size, QImage::Format_ARGB32_Premultiplied), pixels_(image_) {
    // A new QImage holds undefined pixels until it is filled.
    image_.fill(Qt::transparent);
    resize(size);
    // The status line follows the pointer over the graphic.
    setMouseTracking(true);
}

QPoint GraphicSurface::PixelUnder(QPointF position) {
    // A plain cast would truncate towards zero: -0.5, just left of the surface, would become
    // column 0 instead of -1.
    return {static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y()))};
}

QPointF GraphicSurface::exactPosition(const QSinglePointEvent& event) const {
    const QPointF inWindow = event.scenePosition() - QPointF(mapTo(window(), QPoint(0, 0)));
    // An event sent to the surface itself carries its own position as the window's.
    const QPointF rounding = inWindow - event.position();
    // Rounding moves a coordinate by at most half a pixel, so a larger gap means scenePosition was
    // not measured from the window. With the surface at 10 and both positions 30, inWindow is 20,
    // the gap is 10, and 30 is returned.
    if (qAbs(rounding.x()) > 0.5 || qAbs(rounding.y()) > 0.5)
        return event.position();
    return inWindow;
}

DisplayColour GraphicSurface::pixel(int x, int y) const {
    if (!image_.valid(x, y))
        return 0;
    return Shown(image_.pixel(x, y));
}

DisplayColour GraphicSurface::storedPixel(int x, int y) const {
    if (!image_.valid(x, y) || qAlpha(image_.pixel(x, y)) == 0)
        return GraphicPlotter::SeeThrough;
    return FromQRgb(image_.pixel(x, y));
}

DisplayColour GraphicSurface::shownColour(int x, int y) const {
    if (image_.valid(x, y) && qAlpha(image_.pixel(x, y)) != 0)
        return FromQRgb(image_.pixel(x, y));
    const QWidget* behind = parentWidget() != nullptr ? parentWidget() : this;
    // Counted from the same origin as in paintEvent, so the checkerboard square reported is the
    // one painted.
    return SeeThroughColourAt(QPoint(x, y), SquaresOrigin, background_,
                              FromQRgb(behind->palette().color(behind->backgroundRole()).rgb()));
}

void GraphicSurface::setPixel(int x, int y, DisplayColour colour) {
    ++pixelWrites_;
    if (!image_.valid(x, y))
        return;
    image_.setPixel(x, y, pixels_.store(colour));
    update();
}

void GraphicSurface::fillRect(int left, int top, int right, int bottom, DisplayColour colour) {
    pixelWrites_ += Span(left, right) * Span(top, bottom);
    // QRect's corners are inclusive, hence the -1 on the exclusive bounds. The clipped area only
    // decides whether and where to repaint.
    const QRect area =
        QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(image_.rect());
    if (area.isEmpty())
        return;
    pixels_.fillRect(left, top, right, bottom, colour);
    update(area);
}

void GraphicSurface::fillAll(DisplayColour colour) {
    fillRect(0, 0, image_.width(), image_.height(), colour);
}

void GraphicSurface::writeRow(int x, int y, const DisplayColour* colours, int count) {
    pixelWrites_ += Span(0, count);
    pixels_.writeRow(x, y, colours, count);
}

void GraphicSurface::copyRow(int from, int to, int left, int right) {
    pixelWrites_ += Span(left, right);
    pixels_.copyRow(from, to, left, right);
}

void GraphicSurface::setBackground(const SeeThroughBackground& background) {
    background_ = background;
    // Affects later writes only; pixels already in image_ stay as they were stored.
    pixels_.setBlackOpaque(background.showsOwn());
    update();
}

void GraphicSurface::resizeSurface(QSize size) {
    // An unchanged size keeps the pixels; nothing is cleared.
    if (size == image_.size())
        return;
    image_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    image_.fill(Qt::transparent);
    resize(size);
    update();
}

void GraphicSurface::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The background goes first: the image drawn over it leaves it visible wherever a pixel is
    // transparent.
    PaintSeeThrough(painter, event->rect(), SquaresOrigin, background_);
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
