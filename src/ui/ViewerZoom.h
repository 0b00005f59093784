#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

namespace tessaline {

// Where the viewer puts the graphic on its surface: the zoom factor, the pixel grid, the pan
// and the scroll bars these call for. Geometry only; GraphicViewer draws by it and
// ViewerControls shows its scroll bars.
//
// At 1x a graphic that fits sits where the designed drawing puts it: its first pixel one past
// the panel's centre less half the graphic, ties to even (OriginFor). A zoomed graphic starts
// from the same rule applied to its zoomed extent, moved inside the view when that rule would
// cut off part of a graphic that fits. Along an axis where the
// zoomed graphic is larger than the view it can be panned: the pan is kept as the distance
// from that start, so that a graphic always opens where the designed drawing put it and a
// new selection keeps the pan as far as the new graphic allows.
//
// Below 1x (levels 1/2, 1/4, 1/8, offered for a graphic larger than the surface) each surface
// pixel shows the first graphic pixel of its block, as GraphicPlotter samples it, and
// pixelAt names that pixel.
class ViewerZoom {
public:
    static constexpr int MinFactor = 1;
    static constexpr int MaxFactor = 16;
    static constexpr int GridFactor = 4; // the grid shows from this factor on
    // Below 1x: each screen pixel shows the first graphic pixel of a divisor x divisor block.
    static constexpr int MaxDivisor = 8;
    // Zoom levels in steps: the factor from 1x on, then 0 for 1/2, -1 for 1/4, -2 for 1/8.
    static constexpr int MinLevel = -2;
    static constexpr int MaxLevel = MaxFactor;

    // The surface, the panel around it (the designed drawing centres in the panel) and the
    // thickness of a scroll bar, which covers the surface's right or bottom edge while shown.
    ViewerZoom(QSize surface, QSize panel, int barExtent);

    struct Placement {
        QPoint Origin; // surface point of the graphic's first pixel
        QSize Extent;  // the zoomed graphic
        QSize View;    // the surface less the scroll bars shown
        bool HorizontalBar = false;
        bool VerticalBar = false;
        // Scroll bar values: how far the view's left (top) edge lies past the graphic's.
        QPoint Scroll() const { return -Origin; }
        QPoint ScrollMaximum() const;
    };
    // The placement for a graphic of that size at the current factor and pan.
    Placement place(QSize graphic) const;

    // The magnification, 1 while reduced, and the reduction, 1 from 1x on.
    int factor() const { return factor_; }
    int divisor() const { return divisor_; }
    int level() const;
    bool gridChecked() const { return gridChecked_; }
    bool showsGrid() const { return gridChecked_ && factor_ >= GridFactor; }
    QSize graphic() const { return graphic_; }
    const Placement& placement() const { return placement_; }

    // The graphic now shown: the factor stays, the pan is clamped to what it allows.
    void setGraphic(QSize graphic);
    // Changes the factor (clamped to 1..16) so that the graphic point under the surface point
    // anchor stays under it, as far as the pan allows.
    void setFactor(int factor, QPoint anchor);
    // The same about the middle of the view.
    void setFactor(int factor);
    // Changes the level as setFactor changes the factor, clamped to 16x and 1/8x.
    void setLevel(int level, QPoint anchor);
    void setLevel(int level);
    // The largest level, from 16x down to 1/8x, at which the graphic fits the surface; the
    // pan goes.
    void zoomToFit();
    // The surface and the panel take new sizes; the factor stays, the pan is clamped.
    void setSurface(QSize surface, QSize panel);
    void setGridChecked(bool checked) { gridChecked_ = checked; }
    // Pans so that the view's edges lie that far past the graphic's (scroll bar values).
    void scrollTo(QPoint scroll);
    void panBy(QPoint delta);

    static int FitFactor(QSize graphic, QSize surface);
    // The level FitFactor gives, or below 1x the largest reduction at which the graphic fits,
    // 1/8 at the least.
    static int FitLevel(QSize graphic, QSize surface);
    static int FactorOfLevel(int level) { return level >= 1 ? level : 1; }
    static int DivisorOfLevel(int level) { return level >= 1 ? 1 : 1 << (1 - level); }
    // Where a graphic of that extent starts in the panel: the panel's centre less half the
    // graphic, rounded to nearest with ties to even. Its first pixel lies one further in.
    static int OriginFor(int panelExtent, int graphicExtent);

    // The graphic pixel shown at the surface point; none beside the graphic, under a scroll
    // bar or on a grid line.
    std::optional<QPoint> pixelAt(QPoint point) const;
    // The surface rectangle a graphic pixel covers, grid line included; below 1x the screen
    // pixel of its block.
    QRect cellRect(QPoint pixel) const;

private:
    void relayout();
    void setScale(int factor, int divisor, QPoint anchor);
    // Screen pixels for graphic pixels at the current scale: a reduction rounds up, so that
    // a last, partial block still shows.
    int zoomed(int pixels) const;

    QSize surface_;
    QSize panel_;
    int barExtent_;
    int factor_ = MinFactor;
    int divisor_ = 1;
    bool gridChecked_ = false;
    QPoint pan_; // from the start placement, along the axes that scroll
    QSize graphic_;
    Placement placement_;
};

} // namespace tessaline
