// The viewer's geometry alone: which graphic pixel each surface point shows, at every factor a
// click or a hover is mapped through.

#include "ui/ViewerZoom.h"

#include <QRect>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

namespace tessaline::uitest {
namespace {

// The viewer's own sizes: its surface, the panel around it and a scroll bar's thickness.
constexpr QSize Surface(215, 207);
constexpr QSize Panel(217, 209);
constexpr int BarExtent = 16;

std::string Text(std::optional<QPoint> pixel) {
    std::ostringstream out;
    if (pixel)
        out << "(" << pixel->x() << ", " << pixel->y() << ")";
    else
        out << "none";
    return out.str();
}

// The first surface point that maps otherwise than expected, as a failure.
::testing::AssertionResult Differs(QPoint point, std::optional<QPoint> actual,
                                   std::optional<QPoint> expected) {
    return ::testing::AssertionFailure()
           << "point (" << point.x() << ", " << point.y() << ") maps to " << Text(actual)
           << " instead of " << Text(expected);
}

// Every surface point of every pixel's cell against that pixel (none where a scroll bar
// covers it or a grid line runs), then every point of the ring just outside the zoomed
// graphic against none.
::testing::AssertionResult MapsEveryPoint(const ViewerZoom& zoom) {
    const ViewerZoom::Placement& place = zoom.placement();
    const int f = zoom.factor();
    const QSize graphic = zoom.graphic();
    const QRect view(QPoint(0, 0), place.View);
    for (int y = 0; y < graphic.height(); ++y)
        for (int x = 0; x < graphic.width(); ++x)
            for (int dy = 0; dy < f; ++dy)
                for (int dx = 0; dx < f; ++dx) {
                    const QPoint point = place.Origin + QPoint(x * f + dx, y * f + dy);
                    // A grid line takes the last column and row of a cell with one after it.
                    const bool onLine =
                        zoom.showsGrid() && ((dx == f - 1 && x < graphic.width() - 1) ||
                                             (dy == f - 1 && y < graphic.height() - 1));
                    const std::optional<QPoint> expected = view.contains(point) && !onLine
                                                               ? std::optional(QPoint(x, y))
                                                               : std::nullopt;
                    if (const auto actual = zoom.pixelAt(point); actual != expected)
                        return Differs(point, actual, expected);
                }
    const QRect ring = QRect(place.Origin, place.Extent).adjusted(-1, -1, 1, 1);
    for (int y = ring.top(); y <= ring.bottom(); ++y)
        for (int x = ring.left(); x <= ring.right();
             x += y == ring.top() || y == ring.bottom() ? 1 : ring.width() - 1)
            if (const auto actual = zoom.pixelAt({x, y}))
                return Differs({x, y}, actual, std::nullopt);
    return ::testing::AssertionSuccess();
}

TEST(ViewerZoom, EveryPointOfTheGraphicMapsToItsPixelAndThePointsBesideItToNone) {
    const struct {
        QSize graphic;
        const char* what;
    } graphics[] = {
        {{1, 1}, "one pixel"},
        {{10, 4}, "even sizes"},
        {{27, 25}, "odd sizes"},
        {{3, 60}, "tall: scrolls up and down from 4x on"},
        {{40, 30}, "larger than the view from 6x on: both bars"},
    };
    for (const auto& g : graphics)
        for (const bool grid : {false, true})
            for (int factor = 1; factor <= 8; ++factor) {
                SCOPED_TRACE(::testing::Message()
                             << g.graphic.width() << " x " << g.graphic.height() << " (" << g.what
                             << ") at " << factor << "x" << (grid ? " with the grid" : ""));
                ViewerZoom zoom(Surface, Panel, BarExtent);
                zoom.setGridChecked(grid);
                zoom.setGraphic(g.graphic);
                zoom.setFactor(factor);
                ASSERT_EQ(zoom.factor(), factor);
                EXPECT_TRUE(MapsEveryPoint(zoom));
            }
}

} // namespace
} // namespace tessaline::uitest
