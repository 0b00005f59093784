/*
 * Puts one graphic into a stream built in memory, loads it through the document and shows it in a
 * zoomed viewer, then fills an image with the same colours for the floors to draw.
 */
#include "ViewerScene.h"

#include "OffscreenApplication.h"
#include "document/QtColour.h"
#include "formats/BodyStream.h"
#include "image/RunLengthCodec.h"
#include "ui/NamedChild.h"

namespace tessaline::bench {

ViewerScene::ViewerScene(std::uint16_t width, std::uint16_t height, const Bytes& pixels,
                         const PaletteEntries& palette, int factor) {
    // Qt needs its application object before a widget is made, so this comes ahead of the page.
    EnsureApplication();
    document = std::make_unique<Document>(ui);
    // The record's pixel count is the whole buffer, fill bytes included, and its height goes
    // before its width.
    document->loadStream(
        BuildStream({BuildGraphicRecord(1, static_cast<std::uint32_t>(pixels.size()), height, width,
                                        EncodeForCompile(pixels))},
                    BuildPaletteBlock(palette), {}));
    page = std::make_unique<GraphicsPage>();
    page->createSwatches();
    surface = NamedChild<GraphicSurface>(*page, "ImageGFX");
    viewer = std::make_unique<GraphicViewer>(
        *page, *document, [] {}, BarExtent);
    viewer->draw();
    viewer->setFactor(factor);

    const auto& shown = document->palette().DisplayPalette();
    // An entry is 0 to 255, so -1 matches none and every pixel keeps its colour.
    const int hidden =
        document->view().useTransparentChecked() ? document->view().transparent().Tag : -1;
    colours = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    const std::size_t stride = std::size_t{width} + ComputeRowFill(width);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(colours.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const std::uint8_t entry =
                pixels[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)];
            // A see-through pixel in a premultiplied image is 0 in all four channels.
            line[x] = entry == hidden ? 0 : ToQRgb(shown[entry]);
        }
    }
}

} // namespace tessaline::bench
