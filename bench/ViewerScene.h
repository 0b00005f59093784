#pragma once

#include "QuietPrompts.h"
#include "document/Document.h"
#include "image/Palette.h"
#include "ui/GraphicSurface.h"
#include "ui/GraphicViewer.h"
#include "ui/GraphicsPage.h"

#include <QImage>
#include <cstdint>
#include <memory>

namespace tessaline::bench {

// A viewer on a Graphics page of its own, showing one generated graphic zoomed: what the
// viewer's benchmarks draw on, and the same graphic's display colours for their QPainter floors.
struct ViewerScene {
    static constexpr int BarExtent = 15; // what the pan's range leaves for the scroll bars

    // Loads one graphic of width x height (pixels: its rows with their fill bytes) with the
    // palette, draws it and zooms to factor.
    ViewerScene(std::uint16_t width, std::uint16_t height, const Bytes& pixels,
                const PaletteEntries& palette, int factor);
    // The document holds on to ui: a scene stays where it was made.
    ViewerScene(const ViewerScene&) = delete;
    ViewerScene& operator=(const ViewerScene&) = delete;

    QuietPrompts ui;
    std::unique_ptr<Document> document;
    std::unique_ptr<GraphicsPage> page;
    GraphicSurface* surface = nullptr; // the page's ImageGFX
    std::unique_ptr<GraphicViewer> viewer;
    QImage colours; // the graphic's display colours, the hidden entry see-through
    QImage target{215, 207, QImage::Format_ARGB32_Premultiplied}; // what the surface paints into
};

} // namespace tessaline::bench
