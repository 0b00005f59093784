// View > zoom, the pixel grid, the scroll bars and the pan, the wheel and the middle-button
// drag, and clicks and hovering mapped through them to graphic pixels.

#include "ModalAnswer.h"
#include "WindowFixture.h"
#include "ui/GraphicViewer.h"
#include "ui/StatusLine.h"
#include "ui/ViewerControls.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWheelEvent>

namespace tessaline::uitest {
namespace {

// Entry of pixel (x, y) of a Pattern graphic: 1 to 239, neighbours always different.
int PatternEntry(int x, int y) {
    return 1 + (x + 7 * y) % 239;
}

// Whole rows of a width x height Pattern graphic, fill bytes 0.
Bytes Pattern(std::uint16_t width, std::uint16_t height) {
    const int stride = width + (4 - width % 4) % 4;
    Bytes pixels(static_cast<std::size_t>(stride * height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(PatternEntry(x, y));
    return pixels;
}

// Graphics: 16 x 12 (fits up to 13x), 400 x 300, 48 x 48, 10 x 4.
class Zoom : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Compressed: 400 x 300 pixels are more than an uncompressed slot holds.
        loadSection(SectionBuilder()
                        .pixels(0xA0, 16, 12, Pattern(16, 12))
                        .pixels(0xA1, 400, 300, Pattern(400, 300))
                        .pixels(0xA2, 48, 48, Pattern(48, 48))
                        .pixels(0xA3, 10, 4, Pattern(10, 4))
                        .palette(DistinctGreys()),
                    true);
    }

    int factor() { return window().viewer().zoom().factor(); }
    DisplayColour colour(int entry) {
        return document().palette().DisplayPalette()[static_cast<std::size_t>(entry)];
    }
    void select(int position) {
        document().selectLine(position);
        window().ListGraphicsClick();
    }
    void zoomTo(int wanted) {
        while (factor() < wanted && triggerIfAvailable(action("mnuZoomIn"))) {
        }
        ASSERT_EQ(factor(), wanted);
    }
    QScrollBar& bar(Qt::Orientation o) {
        return o == Qt::Horizontal ? *control<QScrollBar>("hsbGFX")
                                   : *control<QScrollBar>("vsbGFX");
    }
    static int barExtent() {
        return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    }
    std::vector<DisplayColour> surfacePixels() {
        std::vector<DisplayColour> pixels;
        for (int y = 0; y < 207; ++y)
            for (int x = 0; x < 215; ++x)
                pixels.push_back(viewerPixel(x, y));
        return pixels;
    }
    // Every surface pixel of the cell of graphic pixel (x, y) drawn at (left, top) shows it.
    ::testing::AssertionResult cellShows(int left, int top, int f, int x, int y) {
        for (int dy = 0; dy < f; ++dy)
            for (int dx = 0; dx < f; ++dx) {
                const QPoint at(left + x * f + dx, top + y * f + dy);
                if (viewerPixel(at.x(), at.y()) != colour(PatternEntry(x, y)))
                    return ::testing::AssertionFailure()
                           << "cell " << x << "," << y << " at " << at.x() << "," << at.y();
            }
        return ::testing::AssertionSuccess();
    }
    void wheel(QPoint at, int delta, Qt::KeyboardModifiers modifiers) {
        QWidget* viewer = surface();
        QWheelEvent event(QPointF(at), QPointF(viewer->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewer, &event);
    }
};

TEST_F(Zoom, StepsStopAtOneEighthAndSixteenAndTheMenuFollows) {
    const struct {
        const char* item;
        int factor;
        int divisor; // below 1x
        bool grid;   // Pixel Grid enabled
    } steps[] = {
        {"mnuZoomOut", 1, 2, false}, {"mnuZoomOut", 1, 4, false},    {"mnuZoomOut", 1, 8, false},
        {"mnuZoomOut", 1, 8, false}, {"mnuZoomIn", 1, 4, false},     {"mnuZoomIn", 1, 2, false},
        {"mnuZoomIn", 1, 1, false},  {"mnuZoomIn", 2, 1, false},     {"mnuZoomIn", 3, 1, false},
        {"mnuZoomIn", 4, 1, true},   {"mnuActualSize", 1, 1, false}, {"mnuZoomToFit", 13, 1, true},
        {"mnuZoomIn", 14, 1, true},  {"mnuZoomIn", 15, 1, true},     {"mnuZoomIn", 16, 1, true},
        {"mnuZoomIn", 16, 1, true},  {"mnuZoomOut", 15, 1, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "to " << s.factor << " / " << s.divisor);
        action(s.item)->trigger();
        EXPECT_EQ(factor(), s.factor);
        EXPECT_EQ(window().viewer().zoom().divisor(), s.divisor);
        EXPECT_EQ(action("mnuZoomIn")->isEnabled(), s.factor < 16);
        EXPECT_EQ(action("mnuZoomOut")->isEnabled(), s.divisor < 8);
        EXPECT_EQ(action("mnuActualSize")->isEnabled(), s.factor > 1 || s.divisor > 1);
        EXPECT_EQ(action("mnuPixelGrid")->isEnabled(), s.grid);
        EXPECT_EQ(control<QLabel>("lblZoom")->text(), s.divisor > 1
                                                          ? QString("1/%1\u00D7").arg(s.divisor)
                                                          : QString("%1\u00D7").arg(s.factor));
    }
    EXPECT_EQ(menu("mnuView")->title(), "&View");
    EXPECT_EQ(action("mnuZoomIn")->shortcuts(),
              (QList<QKeySequence>{QKeySequence("Ctrl++"), QKeySequence("Ctrl+=")}));
    EXPECT_EQ(action("mnuZoomOut")->shortcut(), QKeySequence("Ctrl+-"));
    EXPECT_EQ(action("mnuActualSize")->shortcut(), QKeySequence("Ctrl+0"));
    EXPECT_EQ(action("mnuZoomToFit")->shortcut(), QKeySequence("Ctrl+9"));
    const QList<QAction*> bar = window().menuBar()->actions();
    EXPECT_EQ(bar.indexOf(menu("mnuView")->menuAction()),
              bar.indexOf(menu("mnuGFX")->menuAction()) + 1);
    // The Draw menu comes between View and Tessaline.
    EXPECT_EQ(bar.indexOf(menu("mnuDraw")->menuAction()),
              bar.indexOf(menu("mnuView")->menuAction()) + 1);
    EXPECT_EQ(bar.indexOf(menu("mnuScript")->menuAction()),
              bar.indexOf(menu("mnuDraw")->menuAction()) + 1);
}

TEST_F(Zoom, FitIsTheLargestWholeFactorThatFitsTheViewer) {
    const struct {
        std::uint16_t width, height;
        int fit;
        int divisor = 1; // below 1x
    } cases[] = {
        {24, 16, 8}, // 215 / 24 = 8, 207 / 16 = 12
        {1, 1, 16},  // capped
        {107, 103, 2}, {108, 50, 1},
        {215, 207, 1}, {400, 300, 1, 2}, // larger: reduced to 200 x 150
        {16, 12, 13},
    };
    SectionBuilder section;
    std::uint32_t id = 0xB0;
    for (const auto& c : cases)
        section.pixels(id++, c.width, c.height, Pattern(c.width, c.height));
    loadSection(section.palette(DistinctGreys()), true, "fit.bin");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        select(static_cast<int>(i));
        action("mnuZoomToFit")->trigger();
        ASSERT_EQ(factor(), c.fit);
        ASSERT_EQ(window().viewer().zoom().divisor(), c.divisor);
        const ViewerZoom::Placement& place = window().viewer().zoom().placement();
        // Whole in view, with no bar, unless even 1x is too large and no reduction helps.
        const bool fits = (c.width + c.divisor - 1) / c.divisor <= 215 &&
                          (c.height + c.divisor - 1) / c.divisor <= 207;
        EXPECT_EQ(bar(Qt::Horizontal).isVisible() || bar(Qt::Vertical).isVisible(), !fits);
        if (fits && (c.fit > 1 || c.divisor > 1)) {
            EXPECT_TRUE(QRect(0, 0, 215, 207).contains(QRect(place.Origin, place.Extent)));
        }
    }
}

TEST_F(Zoom, AtOneTimesTheDrawingIsTheDesignedOneAgain) {
    select(3); // 10 x 4
    const std::vector<DisplayColour> designed = surfacePixels();
    EXPECT_EQ(viewerPixel(105, 103), colour(PatternEntry(0, 0)));
    EXPECT_TRUE(BlackOutside(*surface(), QRect(105, 103, 10, 4)));
    zoomTo(9);
    action("mnuActualSize")->trigger();
    EXPECT_EQ(surfacePixels(), designed);
    EXPECT_FALSE(bar(Qt::Horizontal).isVisible());
    EXPECT_FALSE(bar(Qt::Vertical).isVisible());
}

TEST_F(Zoom, ZoomedPixelsAreSharpSquaresAndTheGridLiesBetweenThem) {
    zoomTo(8); // 16 x 12 at 8x: 128 x 96, its first pixel at (45, 57)
    const int left = 45, top = 57;
    for (const QPoint p : {QPoint(0, 0), QPoint(5, 3), QPoint(15, 11)})
        EXPECT_TRUE(cellShows(left, top, 8, p.x(), p.y()));
    EXPECT_TRUE(BlackOutside(*surface(), QRect(left, top, 128, 96)));

    action("mnuPixelGrid")->trigger();
    ASSERT_TRUE(action("mnuPixelGrid")->isChecked());
    const DisplayColour grid = GraphicViewer::GridColour;
    const struct {
        QPoint at;
        bool line;
    } points[] = {
        {{left + 7, top + 3}, true},           // right edge of cell (0, 0)
        {{left + 3, top + 7}, true},           // its bottom edge
        {{left + 6, top + 6}, false},          // inside it
        {{left + 15 * 8 + 7, top + 3}, false}, // the last column has no line after it
        {{left + 3, top + 11 * 8 + 7}, false}, // nor the last row
        {{left + 15 * 8 + 7, top + 7}, true},  // but the row line crosses it
    };
    for (const auto& p : points) {
        SCOPED_TRACE(testing::Message() << p.at.x() << "," << p.at.y());
        EXPECT_EQ(viewerPixel(p.at.x(), p.at.y()) == grid, p.line);
        EXPECT_EQ(window().viewer().pixelAt(p.at).has_value(), !p.line);
    }
    // Below 4x the grid is kept ticked but not drawn.
    action("mnuZoomOut")->trigger();
    action("mnuZoomOut")->trigger();
    action("mnuZoomOut")->trigger();
    action("mnuZoomOut")->trigger();
    action("mnuZoomOut")->trigger(); // 3x
    EXPECT_TRUE(action("mnuPixelGrid")->isChecked());
    EXPECT_FALSE(action("mnuPixelGrid")->isEnabled());
    const QRect drawn(
        QPoint(window().viewer().drawOriginX() + 1, window().viewer().drawOriginY() + 1),
        QSize(48, 36));
    for (int y = drawn.top(); y <= drawn.bottom(); ++y)
        for (int x = drawn.left(); x <= drawn.right(); ++x)
            ASSERT_EQ(viewerPixel(x, y),
                      colour(PatternEntry((x - drawn.left()) / 3, (y - drawn.top()) / 3)))
                << x << "," << y;
}

TEST_F(Zoom, AClickAtEightTimesEditsTheEntryOfThePixelUnderIt) {
    QAction* rule = action("mnuChecksharedcolor");
    rule->trigger(); // off: any entry the graphic uses is offered at once
    zoomTo(8);
    action("mnuPixelGrid")->trigger();
    const int left = 45, top = 57;
    ModalAnswers none({});
    // Pixel (5, 3) holds entry 27; the grid line beside it and the space around pick nothing.
    press(surface(), Qt::LeftButton, {left + 7, top + 3}); // grid line
    press(surface(), Qt::LeftButton, {left - 1, top});     // beside the graphic
    EXPECT_TRUE(colourPresets.empty());
    colourAnswers.push_back(std::nullopt);
    press(surface(), Qt::LeftButton, {left + 5 * 8 + 6, top + 3 * 8 + 6});
    EXPECT_EQ(colourPresets, std::vector<DisplayColour>{colour(PatternEntry(5, 3))});
    EXPECT_TRUE(none.seen().empty());
}

TEST_F(Zoom, TheLowestEntryOfTheClickedColourIsOfferedAsAtOneTimes) {
    PaletteEntries entries = DistinctGreys();
    entries[8] = entries[5]; // entries 5 and 8 show one grey
    loadSection(SectionBuilder().pixels(0xC0, 4, 1, Bytes{5, 8, 8, 8}).palette(entries), false,
                "shared.bin");
    action("mnuChecksharedcolor")->trigger(); // rule off
    zoomTo(10);
    const ViewerZoom::Placement& place = window().viewer().zoom().placement();
    colourAnswers.push_back(MakeDisplayColour(1, 2, 3));
    press(surface(), Qt::LeftButton, place.Origin + QPoint(3 * 10 + 5, 5)); // pixel 3: 8
    EXPECT_EQ(document().palette().DisplayPalette()[5], MakeDisplayColour(1, 2, 3));
    EXPECT_NE(document().palette().DisplayPalette()[8], MakeDisplayColour(1, 2, 3));
}

TEST_F(Zoom, PanningStopsAtTheGraphicsEdgesAndANewSelectionClampsIt) {
    select(1); // 400 x 300
    zoomTo(8); // 3200 x 2400
    ASSERT_TRUE(bar(Qt::Horizontal).isVisible());
    ASSERT_TRUE(bar(Qt::Vertical).isVisible());
    const QSize view(215 - barExtent(), 207 - barExtent());
    EXPECT_EQ(bar(Qt::Horizontal).maximum(), 3200 - view.width());
    EXPECT_EQ(bar(Qt::Vertical).maximum(), 2400 - view.height());
    // The bars lie inside the panel, over the surface's edges.
    EXPECT_TRUE(
        control<QFrame>("PanelGFX")->contentsRect().contains(bar(Qt::Horizontal).geometry()));
    EXPECT_TRUE(control<QFrame>("PanelGFX")->contentsRect().contains(bar(Qt::Vertical).geometry()));

    // Dragged far past the lower right corner: it stops with that corner in the view's.
    bar(Qt::Horizontal).setValue(bar(Qt::Horizontal).maximum());
    bar(Qt::Vertical).setValue(bar(Qt::Vertical).maximum());
    window().viewer().panBy({-5000, -5000});
    const QPoint corner(view.width() - 1, view.height() - 1);
    EXPECT_EQ(window().viewer().pixelAt(corner), QPoint(399, 299));
    EXPECT_TRUE(cellShows(view.width() - 3200, view.height() - 2400, 8, 399, 299));
    EXPECT_EQ(bar(Qt::Horizontal).value(), bar(Qt::Horizontal).maximum());
    // Under a bar nothing is picked.
    EXPECT_FALSE(window().viewer().pixelAt({view.width() + 1, 10}));

    // The middle button drags the picture: down and right shows more of the top left.
    const QPoint from(100, 100);
    QTest::mousePress(surface(), Qt::MiddleButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(30, 20)),
                     QPointF(surface()->mapToGlobal(from + QPoint(30, 20))), Qt::NoButton,
                     Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(surface(), &move);
    QTest::mouseRelease(surface(), Qt::MiddleButton, Qt::NoModifier, from + QPoint(30, 20));
    EXPECT_EQ(bar(Qt::Horizontal).value(), bar(Qt::Horizontal).maximum() - 30);
    EXPECT_EQ(bar(Qt::Vertical).value(), bar(Qt::Vertical).maximum() - 20);

    // A new selection keeps the factor; the pan shrinks to what 48 x 48 (384 x 384) allows.
    select(2);
    EXPECT_EQ(factor(), 8);
    EXPECT_EQ(window().viewer().pixelAt(corner), QPoint(47, 47));
    EXPECT_EQ(bar(Qt::Horizontal).maximum(), 384 - view.width());
    // One that fits at that factor is shown whole, without bars.
    select(3); // 80 x 32
    EXPECT_FALSE(bar(Qt::Horizontal).isVisible());
    EXPECT_FALSE(bar(Qt::Vertical).isVisible());
    const QPoint origin(window().viewer().drawOriginX() + 1, window().viewer().drawOriginY() + 1);
    EXPECT_TRUE(QRect(0, 0, 215, 207).contains(QRect(origin, QSize(80, 32))));
    EXPECT_TRUE(cellShows(origin.x(), origin.y(), 8, 9, 3));
    // Back to the large one: it opens where the designed drawing centres it.
    select(1);
    EXPECT_EQ(bar(Qt::Horizontal).value(), (3200 - 215) / 2 - 1);
}

TEST_F(Zoom, CtrlWheelZoomsAboutThePointerAndTheWheelAloneScrolls) {
    select(2); // 48 x 48
    zoomTo(5); // 240 x 240: larger than the view, so it can keep any point in place
    // The pointer two fifths into a cell, so that rounding to whole pixels cannot move it out.
    const QPoint origin = window().viewer().zoom().placement().Origin;
    QPoint pointer(100, 95);
    pointer += QPoint(2 - (pointer.x() - origin.x()) % 5, 2 - (pointer.y() - origin.y()) % 5);
    const std::optional<QPoint> under = window().viewer().pixelAt(pointer);
    ASSERT_TRUE(under);
    const struct {
        int delta;
        int factor;
    } turns[] = {{120, 6}, {240, 8}, {60, 8}, {60, 9}, {-120, 8}};
    for (const auto& t : turns) {
        wheel(pointer, t.delta, Qt::ControlModifier);
        EXPECT_EQ(factor(), t.factor);
        EXPECT_EQ(window().viewer().pixelAt(pointer), under) << t.factor;
    }

    const int before = bar(Qt::Vertical).value();
    wheel(pointer, -120, Qt::NoModifier);
    EXPECT_GT(bar(Qt::Vertical).value(), before);
    EXPECT_EQ(factor(), 8);
}

// Shift turns the wheel sideways; the step stays the plain wheel's, not a page.
TEST_F(Zoom, ShiftWheelScrollsSidewaysByThePlainWheelsStep) {
    select(1); // 400 x 300
    zoomTo(8);
    const QPoint pointer(100, 95);
    const int top = bar(Qt::Vertical).value();
    wheel(pointer, -120, Qt::NoModifier);
    const int step = bar(Qt::Vertical).value() - top;
    ASSERT_GT(step, 0);
    ASSERT_LT(step, bar(Qt::Vertical).pageStep());

    const int left = bar(Qt::Horizontal).value();
    wheel(pointer, -120, Qt::ShiftModifier);
    EXPECT_EQ(bar(Qt::Horizontal).value() - left, step);
    EXPECT_EQ(bar(Qt::Vertical).value(), top + step) << "only sideways";
    wheel(pointer, 120, Qt::ShiftModifier);
    EXPECT_EQ(bar(Qt::Horizontal).value(), left);
}

TEST_F(Zoom, HoveringShowsThePixelItsEntryAndItsColours) {
    zoomTo(8); // 16 x 12, first pixel at (45, 57)
    QTest::mouseMove(surface(), {45 + 2 * 8 + 1, 57 + 3 * 8 + 1});
    const int entry = PatternEntry(2, 3); // 24: grey 40
    ASSERT_EQ(entry, 24);
    EXPECT_EQ(window().statusLine().pointer(),
              "x 2  y 3  entry 24  #282828  Y 40 Cb 128 Cr 128 flag FF");
    QTest::mouseMove(surface(), {5, 5});
    EXPECT_EQ(window().statusLine().pointer(), "");
}

// A graphic larger than the view goes on out past 1x: each screen pixel shows the first pixel
// of its block, hovering names that pixel, and the field shows the reduction.
TEST_F(Zoom, BelowOneTimesEachScreenPixelShowsAndNamesTheFirstPixelOfItsBlock) {
    select(1); // 400 x 300
    QLabel* field = control<QLabel>("lblZoom");
    const struct {
        const char* item;
        int divisor;
        const char* text;
    } steps[] = {
        {"mnuZoomOut", 2, "1/2\u00D7"}, {"mnuZoomOut", 4, "1/4\u00D7"},
        {"mnuZoomOut", 8, "1/8\u00D7"}, {"mnuZoomOut", 8, "1/8\u00D7"}, // the lowest
        {"mnuZoomIn", 4, "1/4\u00D7"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.text);
        triggerIfAvailable(action(s.item));
        ASSERT_EQ(window().viewer().zoom().divisor(), s.divisor);
        EXPECT_EQ(field->text(), QString::fromUtf8(s.text));
        EXPECT_LE(field->fontMetrics().horizontalAdvance(field->text()),
                  field->contentsRect().width());
        EXPECT_EQ(action("mnuZoomOut")->isEnabled(), s.divisor < 8);
        EXPECT_TRUE(action("mnuActualSize")->isEnabled());
        EXPECT_FALSE(action("mnuPixelGrid")->isEnabled());
        const QPoint origin = window().viewer().zoom().placement().Origin;
        const QSize reduced((400 + s.divisor - 1) / s.divisor, (300 + s.divisor - 1) / s.divisor);
        // Whole in view and nothing beside it.
        EXPECT_TRUE(QRect(0, 0, 215, 207).contains(QRect(origin, reduced)));
        EXPECT_TRUE(BlackOutside(*surface(), QRect(origin, reduced)));
        for (const QPoint at : {QPoint(0, 0), QPoint(3, 1), QPoint(reduced.width() - 1, 7),
                                QPoint(reduced.width() - 1, reduced.height() - 1)}) {
            const QPoint sampled = at * s.divisor;
            EXPECT_EQ(viewerPixel(origin.x() + at.x(), origin.y() + at.y()),
                      colour(PatternEntry(sampled.x(), sampled.y())))
                << at.x() << "," << at.y();
            EXPECT_EQ(window().viewer().pixelAt(origin + at), sampled);
        }
        QTest::mouseMove(surface(), origin + QPoint(3, 1));
        EXPECT_TRUE(window().statusLine().pointer().startsWith(
            QString("x %1  y %2  entry %3 ")
                .arg(3 * s.divisor)
                .arg(s.divisor)
                .arg(PatternEntry(3 * s.divisor, s.divisor))))
            << window().statusLine().pointer().toStdString();
    }
    action("mnuActualSize")->trigger();
    EXPECT_EQ(window().viewer().zoom().divisor(), 1);
    EXPECT_EQ(field->text(), "1\u00D7");
}

} // namespace
} // namespace tessaline::uitest
