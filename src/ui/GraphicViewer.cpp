/*
 * Draws the document's selected graphic on the surface from a copy, shown_, and outlines the
 * swatches of the palette entries it uses. draw takes a new copy, erases the old graphic, lets
 * events run, then places, marks and plots. Zoom, scroll and background changes plot shown_ again
 * without touching the marks, while redrawPixels carries edited pixels into the copy and plots
 * just their rectangle. plotted_ holds the surface area covered last, which tells the next plot
 * what to erase. Drawing is set while draw runs and turns nested redraws away.
 */
#include "ui/GraphicViewer.h"

#include "document/Document.h"
#include "document/FlagScope.h"
#include "ui/GraphicSurface.h"
#include "ui/GraphicsPage.h"
#include "ui/NamedChild.h"
#include "ui/ShapeWidget.h"

#include <QRegion>
#include <algorithm>

namespace tessaline {

namespace {

// The designed drawing centres the graphic in the panel, one pixel wider on each side than
// the surface it draws on.
constexpr int PanelWidth = 217;
constexpr int PanelHeight = 209;
// Erased areas show what lies behind the graphic: the panel, or the surface's background.
constexpr DisplayColour SeeThrough = GraphicPlotter::SeeThrough;

} // namespace

// Members are initialised in declaration order, so ImageGFX has to be declared before zoom_, whose
// initialiser reads the surface's size.
GraphicViewer::GraphicViewer(GraphicsPage& page, Document& document,
                             std::function<void()> letEventsRun, int scrollBarExtent)
    : page_(page), ImageGFX(NamedChild<GraphicSurface>(page, "ImageGFX")),
      shpTranColor(NamedChild<ShapeWidget>(page, "shpTranColor")), document_(document),
      letEventsRun_(std::move(letEventsRun)),
      zoom_(QSize(ImageGFX->surfaceWidth(), ImageGFX->surfaceHeight()),
            QSize(PanelWidth, PanelHeight), scrollBarExtent) {}

// Answers from shown_, the copy on screen, and gives 0 outside the graphic as well as where Pixels
// is short, which is also how the plotter reads missing pixels.
int GraphicViewer::entryAt(QPoint pixel) const {
    if (pixel.x() < 0 || pixel.y() < 0 || pixel.x() >= shown_.Width || pixel.y() >= shown_.Height)
        return 0;
    // Rows are Width + RowFill bytes apart: with 10 and 2, pixel (3, 2) is byte 2 * 12 + 3 = 27.
    const std::size_t at =
        static_cast<std::size_t>(pixel.y()) * (std::size_t{shown_.Width} + shown_.RowFill) +
        static_cast<std::size_t>(pixel.x());
    return at < shown_.Pixels.size() ? shown_.Pixels[at] : 0;
}

void GraphicViewer::draw() {
    const int position = document_.selectedGraphic();
    if (position < 0 || Drawing)
        return;
    // Cleared however the drawing ends, so one failed drawing cannot freeze the viewer.
    const FlagScope drawing(Drawing);

    // The copy before goes first, so that a large graphic is never held three times.
    shown_ = TGFX();
    // A copy, so that whatever handlers do to the document during letEventsRun_ cannot change the
    // graphic halfway through its drawing.
    shown_ = document_.graphics().at(position);
    document_.setCurrentIndex(position);

    eraseLastGraphic();
    // Handlers run here may call back into the viewer; Drawing makes draw, redrawView,
    // redrawPixels and markUsedEntries return at once.
    letEventsRun_();

    zoom_.setGraphic(QSize(shown_.Width, shown_.Height));
    DrawOriginX = zoom_.placement().Origin.x() - 1;
    DrawOriginY = zoom_.placement().Origin.y() - 1;
    // markEntries only adds outlines, so those of the graphic before have to go first.
    clearMarks();
    paint(shown_);

    document_.showGraphicLabels(shown_);
    // draw updates these last: while events run and the plot is written they still describe the
    // graphic drawn before.
    DrawnWidth = shown_.Width;
    DrawnHeight = shown_.Height;
    if (viewChanged_)
        viewChanged_();
}

// Plots shown_ at zoom_'s present placement. The entries used do not depend on the view, so the
// marks are left alone.
void GraphicViewer::redrawView() {
    if (Drawing)
        return;
    DrawOriginX = zoom_.placement().Origin.x() - 1;
    DrawOriginY = zoom_.placement().Origin.y() - 1;
    plotVisible(shown_);
    if (viewChanged_)
        viewChanged_();
}

// Brings the pixels from (left, top) up to, not including, (right, bottom) over from the document
// into shown_ and plots them. The work follows the size of the rectangle, not of the graphic.
void GraphicViewer::redrawPixels(int left, int top, int right, int bottom) {
    const int position = document_.currentIndex();
    if (Drawing || !document_.graphics().holds(position))
        return;
    const TGFX& graphic = document_.graphics().at(position);
    // A graphic of another shape needs a full draw. Equal Pixels sizes also let one index, checked
    // against shown_, serve both arrays below.
    if (graphic.Width != shown_.Width || graphic.Height != shown_.Height ||
        graphic.Pixels.size() != shown_.Pixels.size())
        return;
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min<int>(right, shown_.Width);
    bottom = std::min<int>(bottom, shown_.Height);
    if (left >= right || top >= bottom)
        return;
    const std::size_t stride = std::size_t{shown_.Width} + shown_.RowFill;
    const int hidden = document_.hiddenEntry();
    for (int y = top; y < bottom; ++y) {
        const std::size_t start =
            static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(left);
        // Stops at the bytes that exist: with stride 12, row 2, left 3, right 7 and 29 bytes,
        // start is 27 and end 29 rather than 31. A row wholly past the end gives end <= start and
        // is skipped.
        const std::size_t end =
            std::min(static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(right),
                     shown_.Pixels.size());
        for (std::size_t at = start; at < end; ++at) {
            const std::uint8_t entry = graphic.Pixels[at];
            if (entry == shown_.Pixels[at])
                continue;
            shown_.Pixels[at] = entry;
            // Outlines are only added here. An entry whose last pixel was overwritten stays
            // outlined until markUsedEntries counts afresh.
            page_.swatch(entry).setOutline(ShapeWidget::Outline::Solid);
            if (entry == hidden)
                shpTranColor->setOutline(ShapeWidget::Outline::Solid);
        }
    }

    // right and bottom are exclusive, hence the -1 for the last pixel's cell. Clipping to plotted_
    // keeps the plot on the part of the graphic that is on the surface.
    const QRect area = zoom_.cellRect(QPoint(left, top))
                           .united(zoom_.cellRect(QPoint(right - 1, bottom - 1)))
                           .intersected(plotted_);
    if (area.isEmpty())
        return;
    plotter_.plot(shown_, placement(), area, colours(), *ImageGFX);
    // The plotter's row writes schedule no repaint of their own.
    ImageGFX->update(area);
}

// zoom_ has to change before redrawView, which reads the new placement from it; the other zoom and
// scroll calls keep this order.
void GraphicViewer::setFactor(int factor) {
    zoom_.setFactor(factor);
    redrawView();
}

void GraphicViewer::setFactor(int factor, QPoint anchor) {
    zoom_.setFactor(factor, anchor);
    redrawView();
}

void GraphicViewer::zoomToFit() {
    zoom_.zoomToFit();
    redrawView();
}

void GraphicViewer::setGridChecked(bool checked) {
    zoom_.setGridChecked(checked);
    redrawView();
}

void GraphicViewer::setLevel(int level) {
    zoom_.setLevel(level);
    redrawView();
}

void GraphicViewer::setLevel(int level, QPoint anchor) {
    zoom_.setLevel(level, anchor);
    redrawView();
}

void GraphicViewer::setBackground(const SeeThroughBackground& background) {
    // Comes before the plot because colours() asks the surface's background whether black is
    // opaque.
    ImageGFX->setBackground(background);
    // Black was stored see-through or opaque as the plot went: the plot is written again.
    plotVisible(shown_);
}

void GraphicViewer::resizeSurface(QSize surface) {
    if (surface == QSize(ImageGFX->surfaceWidth(), ImageGFX->surfaceHeight()))
        return;
    ImageGFX->resizeSurface(surface);
    plotted_ = QRect(); // the new surface is see-through throughout
    // The panel stays one pixel wider than the surface on each side, as designed: a surface of 215
    // x 207 goes with 217 x 209.
    zoom_.setSurface(surface, surface + QSize(2, 2));
    redrawView();
}

void GraphicViewer::scrollTo(QPoint scroll) {
    zoom_.scrollTo(scroll);
    redrawView();
}

void GraphicViewer::panBy(QPoint delta) {
    zoom_.panBy(delta);
    redrawView();
}

void GraphicViewer::eraseLastGraphic() {
    if (plotted_.isEmpty())
        return;
    ImageGFX->fillRect(plotted_.left(), plotted_.top(), plotted_.right() + 1, plotted_.bottom() + 1,
                       SeeThrough);
    plotted_ = QRect();
    // false reports an erased surface; plotVisible passes true, even when no part of the graphic
    // is in view.
    if (surfaceRewritten_)
        surfaceRewritten_(false);
}
void GraphicViewer::clearMarks() {
    for (int i = 0; i < SwatchCount; ++i)
        page_.swatch(i).setOutline(ShapeWidget::Outline::None);
    shpTranColor->setOutline(ShapeWidget::Outline::None);
}

// Counts shown_ afresh, which also drops the outlines of entries that edits have since removed.
void GraphicViewer::markUsedEntries() {
    if (Drawing)
        return;
    clearMarks();
    markEntries(shown_);
}

void GraphicViewer::paint(const TGFX& graphic) {
    // A record may claim 65535 x 65535: the marks come from the bytes Pixels holds and the
    // surface is written only where it shows the graphic, so the work stays bounded.
    markEntries(graphic);
    plotVisible(graphic);
}

void GraphicViewer::markEntries(const TGFX& graphic) {
    const UsedEntries used = usedEntries(graphic);
    const bool hiding = document_.view().useTransparentChecked();
    const int hidden = document_.view().transparent().Tag;
    for (std::size_t i = 0; i < used.size(); ++i) {
        if (used[i])
            page_.swatch(static_cast<int>(i)).setOutline(ShapeWidget::Outline::Solid);
    }
    // The hidden entry's own mark needs hiding switched on and a pixel using the entry. The test
    // for a negative value precedes the cast, which would turn -1 into a huge index.
    if (hiding && hidden >= 0 && static_cast<std::size_t>(hidden) < used.size() &&
        used[static_cast<std::size_t>(hidden)])
        shpTranColor->setOutline(ShapeWidget::Outline::Solid);
}

// Marks each entry that a pixel of the graphic uses, leaving out the RowFill bytes between rows.
// With Width 4, RowFill 2, Height 3 and 14 bytes, the rows start at 0, 6 and 12, and the last one
// is cut from 16 to 14.
GraphicViewer::UsedEntries GraphicViewer::usedEntries(const TGFX& graphic) {
    UsedEntries used{};
    const std::uint64_t width = graphic.Width;
    const std::uint64_t stride = width + graphic.RowFill;
    const std::uint64_t available = graphic.Pixels.size();
    // Also keeps Height - 1u below from wrapping round at a height of 0.
    if (width == 0 || graphic.Height == 0)
        return used;
    const std::uint8_t* const pixels = graphic.Pixels.data();
    bool* const marks = used.data();
    for (std::uint64_t row = 0; row < graphic.Height && row * stride < available; ++row) {
        const std::uint64_t start = row * stride;
        const std::uint64_t end = std::min(start + width, available);
        // Plain pointers: this walks up to 256 MiB, also in unoptimised builds.
        for (const std::uint8_t* p = pixels + start; p != pixels + end; ++p)
            marks[*p] = true;
    }
    // Pixels shorter than its rows claim: what is missing reads as index 0, as the bitmap
    // export reads it.
    const std::uint64_t lastPixelEnd = (graphic.Height - 1u) * stride + width;
    if (lastPixelEnd > available)
        used[0] = true;
    return used;
}

void GraphicViewer::plotVisible(const TGFX& graphic) {
    GraphicSurface& surface = *ImageGFX;
    const ViewerZoom::Placement& place = zoom_.placement();
    const QRect area =
        QRect(place.Origin, place.Extent)
            .intersected(QRect(0, 0, surface.surfaceWidth(), surface.surfaceHeight()));

    // Everything inside the area is written below; only what lies outside it is erased.
    const QRect before = plotted_;
    // Moving a plot of columns 0 to 99 right by 10 leaves only columns 0 to 9 stale. An empty area
    // makes all of the old plot stale.
    for (const QRect& stale : QRegion(before).subtracted(QRegion(area)))
        surface.fillRect(stale.left(), stale.top(), stale.right() + 1, stale.bottom() + 1,
                         SeeThrough);
    // Recorded before the early return, so that a graphic scrolled out of view leaves nothing to
    // erase later.
    plotted_ = area;
    if (area.isEmpty()) {
        if (surfaceRewritten_)
            surfaceRewritten_(true);
        return;
    }

    plotter_.plot(graphic, placement(), area, colours(), surface);
    surface.update(area);
    if (surfaceRewritten_)
        surfaceRewritten_(true);
}

PlotPlacement GraphicViewer::placement() const {
    return {zoom_.placement().Origin, zoom_.factor(), zoom_.divisor(), zoom_.showsGrid()};
}

// Built anew for each plot and not kept, since Palette is a reference. BlackOpaque comes from the
// same showsOwn() that the surface stores black by, so the hidden entry is written as SeeThrough
// exactly when black is opaque.
PlotColours GraphicViewer::colours() const {
    return {document_.palette().DisplayPalette(), document_.hiddenEntry(),
            ImageGFX->background().showsOwn()};
}

} // namespace tessaline
