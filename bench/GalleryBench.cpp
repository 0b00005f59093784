// The gallery's first screen over 60000 graphics, beside the cheapest way Qt shows the same
// thumbnails:
//   GalleryFirstScreen/Tiny60000  from a loaded document to the first full screen of
//                                 thumbnails drawn: the gallery's model made over the document,
//                                 given to a shown view of the window's size, its rows laid
//                                 out, the thumbnails in view drawn by the viewer's
//                                 plotter, the view painted into an image;
//   ThumbnailDrawFloor/Tiny60000  the same thumbnails, ready-made, drawn into an image of the
//                                 view's size with QPainter::drawImage alone, at the places
//                                 the view gave them;
//   GalleryWindowOpen/Tiny60000   the whole window made, shown and its view painted, alone;
//   GalleryMemory/Tiny60000       the memory the gallery takes beside the loaded document once
//                                 every thumbnail has been drawn (scrolled from end to end),
//                                 as the counter gallery_MiB.

#include "OffscreenApplication.h"
#include "QuietPrompts.h"
#include "document/Document.h"
#include "document/QtColour.h"
#include "formats/BodyStream.h"
#include "image/RunLengthCodec.h"
#include "ui/GalleryDelegate.h"
#include "ui/GalleryModel.h"
#include "ui/GalleryView.h"
#include "ui/GalleryWindow.h"
#include "ui/NamedChild.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <fstream>
#include <memory>
#include <string>

namespace tessaline::bench {

namespace {

constexpr int TinyGraphicCount = 60000;
constexpr std::uint32_t TinyFirstId = 0x20000;
// About what the view gets of the gallery window's start size.
constexpr QSize GalleryViewSize(740, 470);

// 60000 graphics of 4 x 1 pixels with distinct IDs, as the export's Tiny60000 case.
Bytes TinyStream() {
    PaletteEntries palette{};
    for (std::uint32_t i = 0; i < 256; ++i)
        palette[i] = i * 0x010203u | 0xFF000000u;
    const Bytes code = EncodeForCompile(Bytes{2, 3, 4, 5});
    std::vector<Bytes> records;
    records.reserve(TinyGraphicCount);
    for (int k = 0; k < TinyGraphicCount; ++k)
        records.push_back(
            BuildGraphicRecord(TinyFirstId + static_cast<std::uint32_t>(k), 4, 1, 4, code));
    return BuildStream(records, BuildPaletteBlock(palette), {});
}

struct GalleryScene {
    QuietPrompts ui;
    std::unique_ptr<Document> document;
};

GalleryScene& Scene() {
    static std::unique_ptr<GalleryScene> scene;
    if (!scene) {
        EnsureApplication();
        scene = std::make_unique<GalleryScene>();
        scene->document = std::make_unique<Document>(scene->ui);
        scene->document->loadStream(TinyStream());
    }
    return *scene;
}

std::unique_ptr<GalleryWindow> OpenGallery(Document& document) {
    auto gallery = std::make_unique<GalleryWindow>(
        document, [](int) {}, [] { return 0; });
    gallery->open();
    QApplication::processEvents();
    return gallery;
}

// The gallery's view shown at the window's start size, without a model: each iteration gives it
// a model over the loaded document, as the window's first opening does.
struct ShownView {
    GalleryView view;
    GalleryDelegate delegate;
    ShownView() {
        view.setItemDelegate(&delegate);
        view.resize(GalleryViewSize);
        view.show();
        QApplication::processEvents();
    }
};

// The view lays every cell out in one pass (so that the main window's graphic can be scrolled
// to at once), rather than in batches from a timer.
void LaidOut(GalleryView& view) {
    view.doItemsLayout();
}

void GalleryFirstScreen(benchmark::State& state) {
    GalleryScene& scene = Scene();
    ShownView shown;
    QWidget* viewport = shown.view.viewport();
    QImage screen(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    std::int64_t drawn = 0;
    for (auto _ : state) {
        auto model = std::make_unique<GalleryModel>(*scene.document);
        shown.view.setModel(model.get());
        LaidOut(shown.view);
        viewport->render(&screen, QPoint(), QRegion(), QWidget::RenderFlags());
        benchmark::DoNotOptimize(screen.constBits());
        drawn = model->thumbnailsDrawn();
        state.PauseTiming();
        shown.view.setModel(nullptr);
        model.reset();
        state.ResumeTiming();
    }
    state.counters["thumbnails"] = static_cast<double>(drawn);
    state.SetItemsProcessed(state.iterations() * drawn);
}

// The whole window made and opened, its filter line and slider included: what the user waits
// for the first time, beside which the first screen above is small.
void GalleryWindowOpen(benchmark::State& state) {
    GalleryScene& scene = Scene();
    for (auto _ : state) {
        auto gallery = OpenGallery(*scene.document);
        QWidget* viewport = NamedChild<GalleryView>(*gallery, "lvGallery")->viewport();
        QImage screen(viewport->size(), QImage::Format_ARGB32_Premultiplied);
        viewport->render(&screen, QPoint(), QRegion(), QWidget::RenderFlags());
        benchmark::DoNotOptimize(screen.constBits());
        state.PauseTiming();
        gallery.reset();
        state.ResumeTiming();
    }
}

// The thumbnails a first screen shows and where: taken once from a gallery.
struct FirstScreen {
    QSize viewport;
    std::vector<std::pair<QPoint, QImage>> thumbnails;
};

const FirstScreen& FirstScreenOf(Document& document) {
    static std::unique_ptr<FirstScreen> screen;
    if (!screen) {
        screen = std::make_unique<FirstScreen>();
        ShownView shown;
        GalleryModel model(document);
        shown.view.setModel(&model);
        LaidOut(shown.view);
        screen->viewport = shown.view.viewport()->size();
        const QRect visible = shown.view.viewport()->rect();
        for (int row = 0; row < model.rowCount(); ++row) {
            const QRect cell = shown.view.visualRect(model.index(row));
            if (cell.top() > visible.bottom())
                break;
            if (cell.intersects(visible))
                screen->thumbnails.emplace_back(cell.topLeft(), model.thumbnail(row).copy());
        }
        shown.view.setModel(nullptr);
    }
    return *screen;
}

void ThumbnailDrawFloor(benchmark::State& state) {
    const FirstScreen& first = FirstScreenOf(*Scene().document);
    for (auto _ : state) {
        QImage screen(first.viewport, QImage::Format_ARGB32_Premultiplied);
        screen.fill(Qt::white);
        QPainter painter(&screen);
        for (const auto& [at, thumbnail] : first.thumbnails)
            painter.drawImage(at, thumbnail);
        painter.end();
        benchmark::DoNotOptimize(screen.constBits());
    }
    state.counters["thumbnails"] = static_cast<double>(first.thumbnails.size());
    state.SetItemsProcessed(state.iterations() *
                            static_cast<std::int64_t>(first.thumbnails.size()));
}

// The resident set, from the kernel's own account.
double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void GalleryMemory(benchmark::State& state) {
    GalleryScene& scene = Scene();
    // What Qt takes for its first window shown (fonts, style) is not the gallery's.
    { const ShownView warm; }
    double grown = 0;
    for (auto _ : state) {
        const double before = ResidentMiB();
        auto gallery = OpenGallery(*scene.document);
        GalleryView* view = NamedChild<GalleryView>(*gallery, "lvGallery");
        LaidOut(*view);
        QScrollBar* bar = view->verticalScrollBar();
        QImage screen(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        for (int at = 0; at <= bar->maximum(); at += view->viewport()->height()) {
            bar->setValue(at);
            view->viewport()->render(&screen, QPoint(), QRegion(), QWidget::RenderFlags());
        }
        grown = ResidentMiB() - before;
        state.counters["thumbnails"] = static_cast<double>(gallery->model().thumbnailsDrawn());
        state.counters["cache_MiB"] =
            static_cast<double>(gallery->model().cache().bytes()) / (1024.0 * 1024.0);
    }
    state.counters["gallery_MiB"] = grown;
}

void RegisterGalleryBenchmarks() {
    benchmark::RegisterBenchmark("GalleryFirstScreen/Tiny60000", GalleryFirstScreen)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ThumbnailDrawFloor/Tiny60000", ThumbnailDrawFloor)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("GalleryWindowOpen/Tiny60000", GalleryWindowOpen)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("GalleryMemory/Tiny60000", GalleryMemory)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

// Registered before main runs, beside the core's pairs.
const bool Registered = (RegisterGalleryBenchmarks(), true);

} // namespace

} // namespace tessaline::bench
