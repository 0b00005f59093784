// The viewer's redraw after a pan, beside the cheapest way Qt shows the same picture:
//   ViewerRedraw/<graphic>at<factor>x    GraphicViewer plotting the part of the graphic in
//                                        view at the factor, then the surface painting itself
//                                        into an image of its size;
//   QPainterDrawImageFloor/<same>        one QPainter::drawImage of the graphic's colours,
//                                        scaled by the factor, into an image of that size.
// Both move to another pan every iteration, so neither can reuse what it drew before. They
// register themselves, so they run with the rest of tessaline-bench.

#include "ViewerScene.h"
#include "image/RunLengthCodec.h"

#include <QApplication>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace tessaline::bench {

namespace {

struct ViewerCase {
    const char* name;
    std::uint16_t width;
    std::uint16_t height;
    int factor;
};
constexpr ViewerCase ViewerCases[] = {{"400x300at8x", 400, 300, 8}, {"48x48at16x", 48, 48, 16}};

// Entry 0 is the transparent one and hidden, as in a loaded section; the rest are opaque.
PaletteEntries BenchPalette() {
    PaletteEntries entries{};
    for (std::uint32_t i = 0; i < 256; ++i)
        entries[i] = i | (255 - i) << 8 | (i * 37 % 256) << 16 | (i == 0 ? 0u : 0xFFu) << 24;
    return entries;
}

// Runs of three pixels in rows of two, and a transparent patch: an icon-like texture.
Bytes BenchPixels(const ViewerCase& c) {
    const std::size_t stride = std::size_t{c.width} + ComputeRowFill(c.width);
    Bytes pixels(stride * c.height, 0);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            pixels[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)] =
                (x + y) % 11 == 0 ? 0
                                  : static_cast<std::uint8_t>(1 + (x / 3 * 7 + y / 2 * 13) % 199);
    return pixels;
}

ViewerScene& Scene(std::size_t index) {
    static std::map<std::size_t, std::unique_ptr<ViewerScene>> built;
    auto& scene = built[index];
    if (!scene) {
        const ViewerCase& c = ViewerCases[index];
        scene = std::make_unique<ViewerScene>(c.width, c.height, BenchPixels(c), BenchPalette(),
                                              c.factor);
    }
    return *scene;
}

// The pan of iteration i: spread over the whole range, never the same twice in a row.
QPoint PanOf(std::int64_t i, QPoint range) {
    return QPoint(range.x() > 0 ? static_cast<int>(i * 97 % (range.x() + 1)) : 0,
                  range.y() > 0 ? static_cast<int>(i * 61 % (range.y() + 1)) : 0);
}

void ViewerRedraw(benchmark::State& state, std::size_t index) {
    ViewerScene& scene = Scene(index);
    const QPoint range = scene.viewer->zoom().placement().ScrollMaximum();
    if (scene.viewer->zoom().factor() != ViewerCases[index].factor || range.isNull()) {
        state.SkipWithError("the graphic is not zoomed past the view");
        return;
    }
    std::int64_t i = 0;
    for (auto _ : state) {
        scene.viewer->scrollTo(PanOf(++i, range));
        scene.surface->render(&scene.target, QPoint(), QRegion(), QWidget::RenderFlags());
        benchmark::DoNotOptimize(scene.target.constBits());
    }
    state.SetBytesProcessed(state.iterations() * scene.target.sizeInBytes());
}

void QPainterDrawImageFloor(benchmark::State& state, std::size_t index) {
    ViewerScene& scene = Scene(index);
    const int factor = ViewerCases[index].factor;
    const QPoint range = scene.viewer->zoom().placement().ScrollMaximum();
    const QSizeF extent(scene.colours.width() * factor, scene.colours.height() * factor);
    std::int64_t i = 0;
    for (auto _ : state) {
        const QPoint pan = PanOf(++i, range);
        QPainter painter(&scene.target);
        painter.drawImage(QRectF(QPointF(-pan.x(), -pan.y()), extent), scene.colours);
        painter.end();
        benchmark::DoNotOptimize(scene.target.constBits());
    }
    state.SetBytesProcessed(state.iterations() * scene.target.sizeInBytes());
}

void RegisterViewerBenchmarks() {
    for (std::size_t i = 0; i < std::size(ViewerCases); ++i) {
        const std::string name = ViewerCases[i].name;
        benchmark::RegisterBenchmark(("ViewerRedraw/" + name).c_str(), ViewerRedraw, i)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("QPainterDrawImageFloor/" + name).c_str(),
                                     QPainterDrawImageFloor, i)
            ->Unit(benchmark::kMicrosecond);
    }
}

// Registered before main runs, beside the core's pairs.
const bool Registered = (RegisterViewerBenchmarks(), true);

} // namespace

} // namespace tessaline::bench
