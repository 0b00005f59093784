#include "ui/GraphicViewer.h"

#include "document/Document.h"
#include "document/FlagScope.h"
#include "ui/GraphicSurface.h"
#include "ui/GraphicsPage.h"
#include "ui/ShapeWidget.h"

#include <algorithm>

namespace tessaline {

namespace {

constexpr int PanelWidth = 217;
constexpr int PanelHeight = 209;
constexpr DisplayColour Black = 0;

} // namespace

GraphicViewer::GraphicViewer(GraphicsPage& page, Document& document,
                             std::function<void()> letEventsRun)
    : page_(page), document_(document), letEventsRun_(std::move(letEventsRun)) {}

int GraphicViewer::OriginFor(int panelExtent, int graphicExtent) {
    // panelExtent / 2 - graphicExtent / 2 is a whole or a half number; a half goes to the even
    // neighbour. Worked on twice the value so no floating-point rounding mode is involved.
    const int twice = panelExtent - graphicExtent;
    const int below = (twice - (twice & 1)) / 2; // floor(twice / 2), also for negative values
    if ((twice & 1) == 0 || below % 2 == 0)
        return below;
    return below + 1;
}

bool GraphicViewer::isOnGraphic(int x, int y) const {
    const int column = x - (DrawOriginX + 1);
    const int row = y - (DrawOriginY + 1);
    return column >= 0 && column < DrawnWidth && row >= 0 && row < DrawnHeight;
}

void GraphicViewer::draw() {
    const int position = document_.selectedGraphic();
    if (position < 0 || Drawing)
        return;
    // Cleared however the drawing ends, so one failed drawing cannot freeze the viewer.
    const FlagScope drawing(Drawing);

    // Our own copy: a load, replacement or colour edit that runs while events are let
    // through below may change or drop the graphic in the document.
    const TGFX graphic = document_.graphics().at(position);
    document_.setCurrentIndex(position);

    eraseLastGraphic();
    letEventsRun_();

    DrawOriginX = OriginFor(PanelWidth, graphic.Width);
    DrawOriginY = OriginFor(PanelHeight, graphic.Height);
    clearMarks();
    paint(graphic);

    document_.showGraphicLabels(graphic);
    DrawnWidth = graphic.Width;
    DrawnHeight = graphic.Height;
}

void GraphicViewer::eraseLastGraphic() {
    if (DrawnWidth == 0)
        return;
    page_.ImageGFX->fillRect(DrawOriginX + 1, DrawOriginY + 1, DrawOriginX + DrawnWidth + 1,
                             DrawOriginY + DrawnHeight + 1, Black);
}

void GraphicViewer::clearMarks() {
    for (ShapeWidget* swatch : page_.Swatches)
        swatch->setOutline(ShapeWidget::Outline::None);
    page_.shpTranColor->setOutline(ShapeWidget::Outline::None);
}

void GraphicViewer::paint(const TGFX& graphic) {
    // A record may claim 65535 x 65535: the marks come from the bytes Pixels holds and the
    // surface is written only where it shows the graphic, so the work stays bounded.
    const UsedEntries used = usedEntries(graphic);
    const bool hiding = document_.view().useTransparentChecked();
    const int hidden = document_.view().transparent().Tag;
    for (std::size_t i = 0; i < used.size(); ++i) {
        if (used[i])
            page_.Swatches[i]->setOutline(ShapeWidget::Outline::Solid);
    }
    if (hiding && hidden >= 0 && static_cast<std::size_t>(hidden) < used.size() &&
        used[static_cast<std::size_t>(hidden)])
        page_.shpTranColor->setOutline(ShapeWidget::Outline::Solid);
    plotVisible(graphic);
}

GraphicViewer::UsedEntries GraphicViewer::usedEntries(const TGFX& graphic) {
    UsedEntries used{};
    const std::uint64_t width = graphic.Width;
    const std::uint64_t stride = width + graphic.RowFill;
    const std::uint64_t available = graphic.Pixels.size();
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
    GraphicSurface& surface = *page_.ImageGFX;
    const int left = DrawOriginX + 1;
    const int top = DrawOriginY + 1;
    const int firstColumn = std::max(0, -left);
    const int endColumn = std::min<int>(graphic.Width, surface.surfaceWidth() - left);
    const int firstRow = std::max(0, -top);
    const int endRow = std::min<int>(graphic.Height, surface.surfaceHeight() - top);
    const std::size_t stride = std::size_t{graphic.Width} + graphic.RowFill;
    const bool hiding = document_.view().useTransparentChecked();
    const int hidden = document_.view().transparent().Tag;
    const auto& colours = document_.palette().DisplayPalette();
    for (int row = firstRow; row < endRow; ++row) {
        for (int column = firstColumn; column < endColumn; ++column) {
            const std::size_t at =
                static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(column);
            const std::uint8_t index = at < graphic.Pixels.size() ? graphic.Pixels[at] : 0;
            if (hiding && index == hidden)
                continue; // stays black: the area was erased or never drawn
            surface.setPixel(left + column, top + row, colours[index]);
        }
    }
}

} // namespace tessaline
