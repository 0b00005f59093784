#include "ui/GraphicViewer.h"

#include "document/Document.h"
#include "ui/GraphicSurface.h"
#include "ui/GraphicsPage.h"
#include "ui/ShapeWidget.h"

namespace tessaline {

namespace {

constexpr int PanelWidth = 217;
constexpr int PanelHeight = 209;
constexpr DisplayColour Black = 0;

// Clears the flag however the drawing ends, so one failed drawing cannot freeze the viewer.
class DrawingFlag {
public:
    explicit DrawingFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~DrawingFlag() { flag_ = false; }
    DrawingFlag(const DrawingFlag&) = delete;
    DrawingFlag& operator=(const DrawingFlag&) = delete;

private:
    bool& flag_;
};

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

void GraphicViewer::draw() {
    const int position = document_.SelectedGraphic();
    if (position < 0 || Drawing)
        return;
    const DrawingFlag drawing(Drawing);

    // Our own copy: a load, replacement or colour edit that runs while events are let
    // through below may change or drop the graphic in the document.
    const TGFX graphic = document_.Graphics[static_cast<std::size_t>(position)];
    document_.SetCurrentIndex(position);

    eraseLastGraphic();
    letEventsRun_();

    DrawOriginX = OriginFor(PanelWidth, graphic.Width);
    DrawOriginY = OriginFor(PanelHeight, graphic.Height);
    clearMarks();
    paint(graphic);

    document_.ShowGraphicLabels(graphic);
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
    const std::size_t width = graphic.Width;
    const std::size_t stride = width + graphic.RowFill;
    const std::size_t available = graphic.Pixels.size();
    for (std::size_t y = 0; y < graphic.Height; ++y) {
        for (std::size_t k = 0; k < width; ++k) {
            const std::size_t at = y * stride + k;
            if (at >= available) {
                paintMissing(graphic, y, k);
                return;
            }
            plot(k, y, graphic.Pixels[at]);
        }
    }
}

void GraphicViewer::plot(std::size_t column, std::size_t row, std::uint8_t index) {
    if (document_.UseTransparentChecked() && index == document_.Transparent.Tag)
        page_.shpTranColor->setOutline(ShapeWidget::Outline::Solid);
    else
        page_.ImageGFX->setPixel(DrawOriginX + static_cast<int>(column) + 1,
                                 DrawOriginY + static_cast<int>(row) + 1,
                                 document_.palette().DisplayPalette()[index]);
    page_.Swatches[index]->setOutline(ShapeWidget::Outline::Solid);
}

void GraphicViewer::paintMissing(const TGFX& graphic, std::size_t row, std::size_t column) {
    // Pixels is shorter than its rows claim. What is missing reads as index 0, as the bitmap
    // export reads it; it is drawn only as far as the surface shows it.
    plot(column, row, 0);
    const bool hidden = document_.UseTransparentChecked() && document_.Transparent.Tag == 0;
    if (hidden)
        return;
    const DisplayColour colour = document_.palette().DisplayPalette()[0];
    const int left = DrawOriginX + 1;
    const int top = DrawOriginY + 1;
    const int y = static_cast<int>(row);
    GraphicSurface& surface = *page_.ImageGFX;
    surface.fillRect(left + static_cast<int>(column), top + y, left + graphic.Width, top + y + 1,
                     colour);
    surface.fillRect(left, top + y + 1, left + graphic.Width, top + graphic.Height, colour);
}

} // namespace tessaline
