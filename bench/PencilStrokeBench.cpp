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

#include "ViewerScene.h"
#include "document/PixelTools.h"
#include "image/RunLengthCodec.h"

#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>

namespace tessaline::bench {

namespace {

constexpr std::uint16_t Width = 400;
constexpr std::uint16_t Height = 300;
constexpr int Factor = 8;
constexpr int Moves = 100;

PaletteEntries StrokePalette() {
    PaletteEntries palette{};
    for (std::uint32_t i = 0; i < 256; ++i)
        palette[i] = i | (255 - i) << 8 | (i * 37 % 256) << 16 | 0xFFu << 24;
    return palette;
}

Bytes StrokePixels() {
    const std::size_t stride = std::size_t{Width} + ComputeRowFill(Width);
    Bytes pixels(stride * Height, 0);
    for (std::size_t y = 0; y < Height; ++y)
        for (std::size_t x = 0; x < Width; ++x)
            pixels[y * stride + x] = static_cast<std::uint8_t>(3 + (x / 3 * 7 + y / 2 * 13) % 199);
    return pixels;
}

// The graphic on screen and the pointer's pixels, in view, for each move.
struct StrokeScene {
    StrokeScene() : view(Width, Height, StrokePixels(), StrokePalette(), Factor) {}
    ViewerScene view;
    std::vector<QPoint> path;
};

StrokeScene& Scene() {
    static std::unique_ptr<StrokeScene> scene;
    if (scene)
        return *scene;
    scene = std::make_unique<StrokeScene>();
    GraphicViewer& viewer = *scene->view.viewer;
    viewer.scrollTo(viewer.zoom().placement().ScrollMaximum() / 2);
    // A loop through the pixels in view, a pixel or two a move, as a quick hand draws.
    const auto first = viewer.pixelAt(QPoint(20, 20));
    const auto last = viewer.pixelAt(QPoint(190, 180));
    if (first && last) {
        for (int move = 0; move < Moves; ++move) {
            const double t = move / double(Moves - 1);
            const int x = first->x() + static_cast<int>((last->x() - first->x()) * t);
            const int wave = (move / 10 % 2 == 0) ? move % 10 : 10 - move % 10;
            const int y = first->y() + static_cast<int>((last->y() - first->y()) * t / 2) + wave;
            scene->path.emplace_back(x, y);
        }
    }
    return *scene;
}

void PencilStroke(benchmark::State& state) {
    StrokeScene& stroke = Scene();
    ViewerScene& scene = stroke.view;
    if (stroke.path.size() != Moves) {
        state.SkipWithError("the path does not lie in view");
        return;
    }
    std::uint8_t entry = 1;
    for (auto _ : state) {
        Document& document = *scene.document;
        document.beginStroke(0, QStringLiteral("Pencil"));
        QPoint from = stroke.path.front();
        for (const QPoint to : stroke.path) {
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
    ViewerScene& scene = Scene().view;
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
