#include "ui/ViewerZoom.h"

#include <algorithm>
#include <cmath>

namespace tessaline {

namespace {

// Where the graphic's first pixel starts along one axis before any pan.
int StartOf(int panelExtent, int extent) {
    return ViewerZoom::OriginFor(panelExtent, extent) + 1;
}

} // namespace

ViewerZoom::ViewerZoom(QSize surface, QSize panel, int barExtent)
    : surface_(surface), panel_(panel), barExtent_(barExtent) {
    relayout();
}

int ViewerZoom::OriginFor(int panelExtent, int graphicExtent) {
    // panelExtent / 2 - graphicExtent / 2 is a whole or a half number; a half goes to the even
    // neighbour. Worked on twice the value so no floating-point rounding mode is involved.
    const int twice = panelExtent - graphicExtent;
    const int below = (twice - (twice & 1)) / 2; // floor(twice / 2), also for negative values
    if ((twice & 1) == 0 || below % 2 == 0)
        return below;
    return below + 1;
}

int ViewerZoom::FitFactor(QSize graphic, QSize surface) {
    if (graphic.width() <= 0 || graphic.height() <= 0)
        return MinFactor;
    const int fit =
        std::min(surface.width() / graphic.width(), surface.height() / graphic.height());
    return std::clamp(fit, MinFactor, MaxFactor);
}

int ViewerZoom::FitLevel(QSize graphic, QSize surface) {
    const int factor = FitFactor(graphic, surface);
    if (factor > MinFactor || graphic.width() <= 0 || graphic.height() <= 0 ||
        (graphic.width() <= surface.width() && graphic.height() <= surface.height()))
        return factor;
    for (int level = 0; level > MinLevel; --level) {
        const int divisor = DivisorOfLevel(level);
        if ((graphic.width() + divisor - 1) / divisor <= surface.width() &&
            (graphic.height() + divisor - 1) / divisor <= surface.height())
            return level;
    }
    return MinLevel;
}

int ViewerZoom::level() const {
    if (divisor_ <= 1)
        return factor_;
    int level = 1;
    for (int d = divisor_; d > 1; d /= 2)
        --level;
    return level;
}

int ViewerZoom::zoomed(int pixels) const {
    if (divisor_ > 1)
        return (pixels + divisor_ - 1) / divisor_;
    return pixels * factor_;
}

QPoint ViewerZoom::Placement::ScrollMaximum() const {
    return {std::max(0, Extent.width() - View.width()),
            std::max(0, Extent.height() - View.height())};
}

ViewerZoom::Placement ViewerZoom::place(QSize graphic) const {
    Placement p;
    // At most 65535 x 16 along an axis: int holds it.
    p.Extent = QSize(zoomed(graphic.width()), zoomed(graphic.height()));
    bool horizontal = p.Extent.width() > surface_.width();
    bool vertical = p.Extent.height() > surface_.height();
    // A bar takes room from the other axis, which may then need one too.
    if (horizontal && !vertical)
        vertical = p.Extent.height() > surface_.height() - barExtent_;
    if (vertical && !horizontal)
        horizontal = p.Extent.width() > surface_.width() - barExtent_;
    p.HorizontalBar = horizontal;
    p.VerticalBar = vertical;
    p.View = QSize(surface_.width() - (vertical ? barExtent_ : 0),
                   surface_.height() - (horizontal ? barExtent_ : 0));

    // At 1x without a bar the designed placement holds to the pixel, even where it cuts a
    // column or two off a graphic as wide as the surface. Zoomed, or beside a bar, a graphic
    // that fits along an axis is kept whole in view.
    const bool keepWhole = factor_ > MinFactor || divisor_ > 1 || horizontal || vertical;
    const auto axis = [keepWhole](int panel, int extent, int view, bool scrolls, int pan) {
        const int start = StartOf(panel, extent);
        if (scrolls)
            return std::clamp(start + pan, view - extent, 0);
        if (keepWhole)
            return std::clamp(start, 0, view - extent);
        return start;
    };
    p.Origin =
        QPoint(axis(panel_.width(), p.Extent.width(), p.View.width(), horizontal, pan_.x()),
               axis(panel_.height(), p.Extent.height(), p.View.height(), vertical, pan_.y()));
    return p;
}

void ViewerZoom::relayout() {
    placement_ = place(graphic_);
    // Only the axes that scroll keep a pan, and only as much as they allow.
    pan_ = QPoint(placement_.HorizontalBar
                      ? placement_.Origin.x() - StartOf(panel_.width(), placement_.Extent.width())
                      : 0,
                  placement_.VerticalBar
                      ? placement_.Origin.y() - StartOf(panel_.height(), placement_.Extent.height())
                      : 0);
}

void ViewerZoom::setGraphic(QSize graphic) {
    graphic_ = graphic;
    relayout();
}

void ViewerZoom::setFactor(int factor, QPoint anchor) {
    setScale(std::clamp(factor, MinFactor, MaxFactor), 1, anchor);
}

void ViewerZoom::setLevel(int level, QPoint anchor) {
    level = std::clamp(level, MinLevel, MaxLevel);
    setScale(FactorOfLevel(level), DivisorOfLevel(level), anchor);
}

void ViewerZoom::setLevel(int level) {
    setLevel(level, QPoint(placement_.View.width() / 2, placement_.View.height() / 2));
}

void ViewerZoom::setScale(int factor, int divisor, QPoint anchor) {
    if (factor == factor_ && divisor == divisor_)
        return;
    // The graphic point under the anchor, in graphic pixels.
    const double before = factor_ / static_cast<double>(divisor_);
    const double x = (anchor.x() - placement_.Origin.x()) / before;
    const double y = (anchor.y() - placement_.Origin.y()) / before;
    factor_ = factor;
    divisor_ = divisor;
    const double after = factor_ / static_cast<double>(divisor_);
    const QSize extent(zoomed(graphic_.width()), zoomed(graphic_.height()));
    pan_ = QPoint(static_cast<int>(std::lround(anchor.x() - x * after)) -
                      StartOf(panel_.width(), extent.width()),
                  static_cast<int>(std::lround(anchor.y() - y * after)) -
                      StartOf(panel_.height(), extent.height()));
    relayout();
}

void ViewerZoom::setFactor(int factor) {
    setFactor(factor, QPoint(placement_.View.width() / 2, placement_.View.height() / 2));
}

void ViewerZoom::zoomToFit() {
    const int level = FitLevel(graphic_, surface_);
    factor_ = FactorOfLevel(level);
    divisor_ = DivisorOfLevel(level);
    pan_ = QPoint();
    relayout();
}

void ViewerZoom::setSurface(QSize surface, QSize panel) {
    surface_ = surface;
    panel_ = panel;
    relayout();
}

void ViewerZoom::scrollTo(QPoint scroll) {
    pan_ = QPoint(-scroll.x() - StartOf(panel_.width(), placement_.Extent.width()),
                  -scroll.y() - StartOf(panel_.height(), placement_.Extent.height()));
    relayout();
}

void ViewerZoom::panBy(QPoint delta) {
    pan_ += delta;
    relayout();
}

std::optional<QPoint> ViewerZoom::pixelAt(QPoint point) const {
    if (!QRect(QPoint(0, 0), placement_.View).contains(point))
        return std::nullopt;
    const QPoint offset = point - placement_.Origin;
    if (offset.x() < 0 || offset.y() < 0 || offset.x() >= placement_.Extent.width() ||
        offset.y() >= placement_.Extent.height())
        return std::nullopt;
    // Below 1x a screen pixel shows the first pixel of its block, as the plot samples it.
    const QPoint pixel(offset.x() / factor_ * divisor_, offset.y() / factor_ * divisor_);
    if (showsGrid()) {
        // A line takes the last column and row of every cell that has a neighbour after it.
        const bool onColumnLine =
            offset.x() % factor_ == factor_ - 1 && pixel.x() < graphic_.width() - 1;
        const bool onRowLine =
            offset.y() % factor_ == factor_ - 1 && pixel.y() < graphic_.height() - 1;
        if (onColumnLine || onRowLine)
            return std::nullopt;
    }
    return pixel;
}

QRect ViewerZoom::cellRect(QPoint pixel) const {
    return QRect(placement_.Origin + pixel / divisor_ * factor_, QSize(factor_, factor_));
}

} // namespace tessaline
