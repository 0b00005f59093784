#include "ui/EntryHighlight.h"

#include "ui/GraphicSurface.h"
#include "ui/GraphicViewer.h"

#include <algorithm>
#include <optional>

namespace tessaline {

namespace {

constexpr DisplayColour White = 0x00FFFFFF;
constexpr DisplayColour NearBlack = 0x00010101;

int Luma(DisplayColour colour) {
    return (299 * RedOf(colour) + 587 * GreenOf(colour) + 114 * BlueOf(colour)) / 1000;
}

} // namespace

EntryHighlight::EntryHighlight(const GraphicViewer& viewer, GraphicSurface& surface)
    : viewer_(viewer), surface_(surface) {
    blink_.setInterval(BlinkMs);
    QObject::connect(&blink_, &QTimer::timeout, &surface_, [this] {
        if (kept_.empty())
            mark();
        else
            restore();
    });
}

DisplayColour EntryHighlight::Outline(DisplayColour shown) {
    return Luma(shown) >= 128 ? NearBlack : White;
}

DisplayColour EntryHighlight::Inverted(DisplayColour shown) {
    const DisplayColour inverted = shown ^ White;
    return inverted == 0 ? NearBlack : inverted;
}

void EntryHighlight::show(int entry) {
    if (entry == entry_)
        return;
    restore();
    blink_.stop();
    entry_ = entry;
    if (entry_ < 0)
        return;
    mark();
    if (viewer_.zoom().factor() < OutlineFactor)
        blink_.start();
}

void EntryHighlight::surfaceRewritten(bool plotted) {
    kept_.clear();
    erased_ = !plotted;
    if (!plotted || entry_ < 0)
        return;
    // The factor may have crossed the outline's threshold.
    if (viewer_.zoom().factor() < OutlineFactor) {
        if (!blink_.isActive())
            blink_.start();
    } else {
        blink_.stop();
    }
    mark();
}

std::vector<QPoint> EntryHighlight::points() const {
    std::vector<QPoint> marked;
    const ViewerZoom& zoom = viewer_.zoom();
    const QSize graphic = zoom.graphic();
    const ViewerZoom::Placement& place = zoom.placement();
    const int factor = zoom.factor();
    if (entry_ < 0 || graphic.isEmpty() || factor <= 0)
        return marked;
    // Only the graphic pixels the view shows are read: a record may claim 65535 x 65535.
    const QRect view =
        QRect(QPoint(0, 0), place.View)
            .intersected(QRect(0, 0, surface_.surfaceWidth(), surface_.surfaceHeight()));
    const QRect shown = QRect(place.Origin, place.Extent).intersected(view);
    if (shown.isEmpty())
        return marked;
    const auto FirstPixel = [&](int surface, int origin) {
        return std::max(0, (surface - origin) / factor);
    };
    const int left = FirstPixel(shown.left(), place.Origin.x());
    const int top = FirstPixel(shown.top(), place.Origin.y());
    const int right = std::min(graphic.width() - 1, (shown.right() - place.Origin.x()) / factor);
    const int bottom = std::min(graphic.height() - 1, (shown.bottom() - place.Origin.y()) / factor);
    const int inner = factor - (zoom.showsGrid() ? 1 : 0); // the cell less its grid line
    const bool outline = factor >= OutlineFactor;
    const auto Holds = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < graphic.width() && y < graphic.height() &&
               viewer_.entryAt(QPoint(x, y)) == entry_;
    };
    const auto Add = [&](int x, int y) {
        if (shown.contains(x, y))
            marked.emplace_back(x, y);
    };
    if (!outline) {
        // Below the outline's factor each screen pixel blinks when the graphic pixel it shows
        // holds the entry; below 1x that is the pixel the plot sampled for it.
        for (int y = shown.top(); y <= shown.bottom(); ++y) {
            for (int x = shown.left(); x <= shown.right(); ++x) {
                const std::optional<QPoint> pixel = zoom.pixelAt(QPoint(x, y));
                if (pixel && Holds(pixel->x(), pixel->y()))
                    marked.emplace_back(x, y);
            }
        }
        return marked;
    }
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (!Holds(x, y))
                continue;
            const QPoint cell = place.Origin + QPoint(x, y) * factor;
            // Each side that borders another entry, or the graphic's edge, is drawn.
            const bool leftEdge = !Holds(x - 1, y);
            const bool rightEdge = !Holds(x + 1, y);
            const bool topEdge = !Holds(x, y - 1);
            const bool bottomEdge = !Holds(x, y + 1);
            for (int d = 0; d < inner; ++d) {
                if (leftEdge)
                    Add(cell.x(), cell.y() + d);
                if (rightEdge)
                    Add(cell.x() + inner - 1, cell.y() + d);
                if (topEdge)
                    Add(cell.x() + d, cell.y());
                if (bottomEdge)
                    Add(cell.x() + d, cell.y() + inner - 1);
            }
        }
    }
    // A corner lies on two sides: each point is marked once, so that it comes back as it was.
    std::sort(marked.begin(), marked.end(),
              [](QPoint a, QPoint b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
    marked.erase(std::unique(marked.begin(), marked.end()), marked.end());
    return marked;
}

void EntryHighlight::mark() {
    if (!kept_.empty() || entry_ < 0 || erased_)
        return;
    const bool outline = viewer_.zoom().factor() >= OutlineFactor;
    for (const QPoint at : points()) {
        // Kept as stored, so that a see-through pixel comes back see-through; marked by what
        // the screen shows there, the background under a see-through pixel included.
        kept_.push_back({at, surface_.storedPixel(at.x(), at.y())});
        const DisplayColour shown = surface_.shownColour(at.x(), at.y());
        write(at, outline ? Outline(shown) : Inverted(shown));
    }
    surface_.update();
}

void EntryHighlight::restore() {
    if (kept_.empty())
        return;
    for (const Kept& kept : kept_)
        write(kept.At, kept.Colour);
    kept_.clear();
    surface_.update();
}

void EntryHighlight::write(QPoint at, DisplayColour colour) {
    surface_.writeRow(at.x(), at.y(), &colour, 1);
}

} // namespace tessaline
