// A pencil stroke on the viewer, beside the cheapest full redraw of the view for each move:
//   PencilStroke/400x300at8x       a press, 100 mouse moves and the release on a 400 x 300
//                                  graphic at 8x: each move draws its line through the
//                                  document's stroke, the viewer plots the changed pixels,
//                                  and the surface paints that part into an image of its size;
//                                  the release records the undo step;
//   PencilStrokeFloor/400x300at8x  100 QPainter::drawImage of the graphic's colours, scaled by
//                                  the factor, into an image of the viewer's size: the
//                                  viewer's redraw floor (QPainterDrawImageFloor) once a move.
// The stroke alternates between two entries, so every run changes the pixels it crosses.

#include "OffscreenApplication.h"
#include "QuietPrompts.h"
#include "document/Document.h"
#include "document/PixelTools.h"
#include "formats/BodyStream.h"
#include "image/RunLengthCodec.h"
#include "ui/GraphicSurface.h"
#include "ui/GraphicViewer.h"
#include "ui/GraphicsPage.h"
#include "ui/NamedChild.h"

#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>

namespace tessaline::bench {

namespace {

constexpr std::uint16_t Width = 400;
constexpr std::uint16_t Height = 300;
constexpr int Factor = 8;
constexpr int Moves = 100;
constexpr int BarExtent = 15;

struct StrokeScene {
    QuietPrompts ui;
    std::unique_ptr<Document> document;
    std::unique_ptr<GraphicsPage> page;
    GraphicSurface* surface = nullptr;
    std::unique_ptr<GraphicViewer> viewer;
    QImage colours{Width, Height, QImage::Format_ARGB32_Premultiplied};
    QImage target{215, 207, QImage::Format_ARGB32_Premultiplied};
    std::vector<QPoint> path; // the pointer's pixels, in view
};

StrokeScene& Scene() {
    static std::unique_ptr<StrokeScene> scene;
    if (scene)
        return *scene;
    EnsureApplication();
    scene = std::make_unique<StrokeScene>();
    PaletteEntries palette{};
    for (std::uint32_t i = 0; i < 256; ++i)
        palette[i] = i | (255 - i) << 8 | (i * 37 % 256) << 16 | 0xFFu << 24;
    const std::size_t stride = std::size_t{Width} + ComputeRowFill(Width);
    Bytes pixels(stride * Height, 0);
    for (std::size_t y = 0; y < Height; ++y)
        for (std::size_t x = 0; x < Width; ++x)
            pixels[y * stride + x] = static_cast<std::uint8_t>(3 + (x / 3 * 7 + y / 2 * 13) % 199);
    scene->document = std::make_unique<Document>(scene->ui);
    scene->document->loadStream(
        BuildStream({BuildGraphicRecord(1, static_cast<std::uint32_t>(pixels.size()), Height, Width,
                                        EncodeForCompile(pixels))},
                    BuildPaletteBlock(palette), {}));
    scene->page = std::make_unique<GraphicsPage>();
    scene->page->createSwatches();
    scene->surface = NamedChild<GraphicSurface>(*scene->page, "ImageGFX");
    scene->viewer = std::make_unique<GraphicViewer>(
        *scene->page, *scene->document, [] {}, BarExtent);
    scene->viewer->draw();
    scene->viewer->setFactor(Factor);
    scene->viewer->scrollTo(scene->viewer->zoom().placement().ScrollMaximum() / 2);
    // A loop through the pixels in view, a pixel or two a move, as a quick hand draws.
    const auto first = scene->viewer->pixelAt(QPoint(20, 20));
    const auto last = scene->viewer->pixelAt(QPoint(190, 180));
    if (first && last) {
        for (int move = 0; move < Moves; ++move) {
            const double t = move / double(Moves - 1);
            const int x = first->x() + static_cast<int>((last->x() - first->x()) * t);
            const int wave = (move / 10 % 2 == 0) ? move % 10 : 10 - move % 10;
            const int y = first->y() + static_cast<int>((last->y() - first->y()) * t / 2) + wave;
            scene->path.emplace_back(x, y);
        }
    }
    const auto& shown = scene->document->palette().DisplayPalette();
    for (int y = 0; y < Height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(scene->colours.scanLine(y));
        for (int x = 0; x < Width; ++x)
            line[x] =
                shown[pixels[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)]] |
                0xFF000000u;
    }
    return *scene;
}

void PencilStroke(benchmark::State& state) {
    StrokeScene& scene = Scene();
    if (scene.path.size() != Moves) {
        state.SkipWithError("the path does not lie in view");
        return;
    }
    std::uint8_t entry = 1;
    for (auto _ : state) {
        Document& document = *scene.document;
        document.beginStroke(0, QStringLiteral("Pencil"));
        QPoint from = scene.path.front();
        for (const QPoint to : scene.path) {
            const PixelEdit edit = document.strokePixels([&](TGFX& graphic) {
                return DrawLine(graphic, from.x(), from.y(), to.x(), to.y(), entry);
            });
            from = to;
            if (!edit.changedAny())
                continue;
            scene.viewer->redrawPixels(edit.Left, edit.Top, edit.Right, edit.Bottom);
            const QRect area =
                scene.viewer->zoom()
                    .cellRect({edit.Left, edit.Top})
                    .united(scene.viewer->zoom().cellRect({edit.Right - 1, edit.Bottom - 1}));
            scene.surface->render(&scene.target, area.topLeft(), QRegion(area),
                                  QWidget::RenderFlags());
        }
        document.endStroke();
        benchmark::DoNotOptimize(scene.target.constBits());
        entry = entry == 1 ? 2 : 1;
    }
    state.SetBytesProcessed(state.iterations() * Moves * scene.target.sizeInBytes());
}

void PencilStrokeFloor(benchmark::State& state) {
    StrokeScene& scene = Scene();
    const QPoint pan = scene.viewer->zoom().placement().Scroll();
    const QSizeF extent(Width * Factor, Height * Factor);
    for (auto _ : state) {
        for (int move = 0; move < Moves; ++move) {
            QPainter painter(&scene.target);
            painter.drawImage(QRectF(QPointF(-pan.x(), -pan.y()), extent), scene.colours);
            painter.end();
            benchmark::DoNotOptimize(scene.target.constBits());
        }
    }
    state.SetBytesProcessed(state.iterations() * Moves * scene.target.sizeInBytes());
}

void RegisterPencilStrokeBenchmarks() {
    benchmark::RegisterBenchmark("PencilStroke/400x300at8x", PencilStroke)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("PencilStrokeFloor/400x300at8x", PencilStrokeFloor)
        ->Unit(benchmark::kMicrosecond);
}

const bool Registered = (RegisterPencilStrokeBenchmarks(), true);

} // namespace

} // namespace tessaline::bench
