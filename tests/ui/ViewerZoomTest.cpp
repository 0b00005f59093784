// The viewer's geometry alone: which graphic pixel each surface point shows, at every factor a
// click or a hover is mapped through.

#include "ui/ViewerZoom.h"

#include <QRect>
#include <cstdlib>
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

// Below 1x each surface point of the reduced graphic names the first pixel of its block, the
// one the plot samples; a last, partial block still shows and still maps.
TEST(ViewerZoom, BelowOneTimesEveryPointMapsToTheFirstPixelOfItsBlock) {
    const struct {
        QSize graphic;
        int level, divisor;
    } cases[] = {
        {{400, 300}, 0, 2},  {{401, 299}, 0, 2},    {{400, 300}, -1, 4},
        {{1000, 90}, -2, 8}, {{1003, 1700}, -2, 8}, // still larger: the bars come back
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.graphic.width() << " x " << c.graphic.height() << " at 1/" << c.divisor);
        ViewerZoom zoom(Surface, Panel, BarExtent);
        zoom.setGraphic(c.graphic);
        zoom.setLevel(c.level);
        ASSERT_EQ(zoom.divisor(), c.divisor);
        ASSERT_EQ(zoom.factor(), 1);
        ASSERT_EQ(zoom.level(), c.level);
        const ViewerZoom::Placement& place = zoom.placement();
        const QSize reduced((c.graphic.width() + c.divisor - 1) / c.divisor,
                            (c.graphic.height() + c.divisor - 1) / c.divisor);
        ASSERT_EQ(place.Extent, reduced);
        const QRect view(QPoint(0, 0), place.View);
        for (int y = -1; y <= reduced.height(); ++y)
            for (int x = -1; x <= reduced.width(); ++x) {
                const QPoint point = place.Origin + QPoint(x, y);
                const bool inside = x >= 0 && y >= 0 && x < reduced.width() &&
                                    y < reduced.height() && view.contains(point);
                const std::optional<QPoint> expected =
                    inside ? std::optional(QPoint(x * c.divisor, y * c.divisor)) : std::nullopt;
                if (const auto actual = zoom.pixelAt(point); actual != expected) {
                    ADD_FAILURE() << Differs(point, actual, expected).message();
                    return;
                }
                if (inside) {
                    ASSERT_EQ(zoom.cellRect(*expected), QRect(point, QSize(1, 1)));
                }
            }
    }
}

TEST(ViewerZoom, FitReachesDownToOneEighthAndZoomOutStopsThere) {
    const struct {
        QSize graphic;
        int fit; // level
    } cases[] = {
        {{24, 16}, 8},   {{215, 207}, 1},    {{216, 207}, 0},    {{400, 300}, 0},
        {{431, 10}, -1}, {{1720, 1656}, -2}, {{5000, 5000}, -2}, // too large even so
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.graphic.width() << " x " << c.graphic.height());
        EXPECT_EQ(ViewerZoom::FitLevel(c.graphic, Surface), c.fit);
        ViewerZoom zoom(Surface, Panel, BarExtent);
        zoom.setGraphic(c.graphic);
        zoom.setLevel(ViewerZoom::MinLevel - 5);
        EXPECT_EQ(zoom.level(), ViewerZoom::MinLevel);
        zoom.zoomToFit();
        EXPECT_EQ(zoom.level(), c.fit);
        EXPECT_EQ(zoom.factor(), ViewerZoom::FactorOfLevel(c.fit));
        EXPECT_EQ(zoom.divisor(), ViewerZoom::DivisorOfLevel(c.fit));
    }
}

// Zooming out about a point keeps the graphic pixel under it, as far as the blocks allow.
TEST(ViewerZoom, ZoomingBelowOneKeepsThePointUnderTheAnchor) {
    ViewerZoom zoom(Surface, Panel, BarExtent);
    zoom.setGraphic({2000, 1600});
    const QPoint anchor(100, 90);
    const std::optional<QPoint> before = zoom.pixelAt(anchor);
    ASSERT_TRUE(before);
    for (const int level : {0, -1, -2}) {
        zoom.setLevel(level, anchor);
        const int d = zoom.divisor();
        const std::optional<QPoint> after = zoom.pixelAt(anchor);
        ASSERT_TRUE(after) << level;
        EXPECT_LE(std::abs(after->x() - before->x()), d) << level;
        EXPECT_LE(std::abs(after->y() - before->y()), d) << level;
    }
}

} // namespace
} // namespace tessaline::uitest
