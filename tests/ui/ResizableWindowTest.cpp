// View > "Resizable Window": off, the designed fixed window; on, every control where it is
// designed at the designed size, and the room a larger window gives going to the viewer and
// the list.

#include "WindowFixture.h"
#include "ui/DrawingTools.h"
#include "ui/GraphicViewer.h"
#include "ui/ProgramSettings.h"
#include "ui/ViewSettings.h"

#include <QFrame>
#include <QTest>

namespace tessaline::uitest {
namespace {

// The two sides differ, so a control that moved or grew along the wrong axis fails its comparison.
// Both are even, so the half shift of the centred controls, 150, is exact.
constexpr QSize Growth(300, 200);

// The choice outlives the window that made it, which the last test relies on, so the setting is
// removed both before and after each test.
class Resizable : public WindowTest {
protected:
    void SetUp() override {
        // A new MainWindow takes its starting state from this setting, so it goes before the base
        // set-up runs.
        ProgramSettings().remove("ResizableWindow");
        WindowTest::SetUp();
    }
    void TearDown() override {
        WindowTest::TearDown();
        // The last three tests end with the option on; without this the setting would reach
        // whatever runs next.
        ProgramSettings().remove("ResizableWindow");
    }
    // Every widget of the window with its geometry, in the window's own order of children.
    std::vector<std::pair<QString, QRect>> geometries() {
        std::vector<std::pair<QString, QRect>> all;
        // The search is recursive and each geometry is relative to the widget's own parent.
        // Comparing two of these lists also catches a widget added, removed or restacked, not just
        // one that moved.
        for (const QWidget* w : window().findChildren<QWidget*>())
            all.emplace_back(w->objectName() + "/" + w->metaObject()->className(), w->geometry());
        return all;
    }
    void setResizable(bool on) {
        QAction* item = action("mnuResizableWindow");
        // Triggering toggles the item, so asking for the state it already has must do nothing.
        if (item->isChecked() != on)
            item->trigger();
        ASSERT_EQ(item->isChecked(), on);
        // Changing window flags hides a window in Qt until it is shown again, so wait for it
        // before any geometry is read.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    }
    void resizeBy(QSize growth) {
        window().resize(window().size() + growth);
        // Lets pending resize and layout events run, so that callers read the final places.
        QApplication::processEvents();
    }
    QRect geometry(const char* name) { return control<QWidget>(name)->geometry(); }
};

TEST_F(Resizable, OffTheWindowIsFixedAndAtTheDesignedSizeOnEveryControlIsWhereItIsDesigned) {
    loadSection(SectionBuilder().graphics(3).palette(DistinctGreys()));
    EXPECT_FALSE(action("mnuResizableWindow")->isChecked());
    EXPECT_FALSE(window().windowFlags() & Qt::WindowMaximizeButtonHint);
    const QSize designed = window().size();
    resizeBy(Growth);
    EXPECT_EQ(window().size(), designed); // fixed
    const auto placed = geometries();

    setResizable(true);
    EXPECT_TRUE(window().windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window().size(), designed);
    EXPECT_EQ(geometries(), placed);
    EXPECT_TRUE(ReadResizableWindow());

    // Grown and back, the window returns to its designed size and places.
    resizeBy(Growth);
    // Without real growth here, finding the designed size again below would prove nothing.
    ASSERT_EQ(window().size(), designed + Growth);
    // Nothing shrinks the window first: switching the option off must itself take back the 300 x
    // 200.
    setResizable(false);
    EXPECT_FALSE(window().windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window().size(), designed);
    EXPECT_EQ(geometries(), placed);
    EXPECT_FALSE(ReadResizableWindow());
}

TEST_F(Resizable, GrownTheViewerAndTheListTakeTheRoomAndWhatLiesBesideThemMoves) {
    // 400 x 300 fits the grown viewer whole at 1x, not the designed one.
    loadSection(SectionBuilder().filled(0x90, 400, 300, 7).palette(DistinctGreys()), true);
    setResizable(true);
    // Moved is the shift of the top-left corner within the parent, grown the change in size. The
    // row under the viewer goes down by the full 200 but right by only 150, which keeps it
    // centred; the palette side moves right by the full 300.
    const struct {
        const char* name;
        QPoint moved;
        QSize grown;
    } controls[] = {
        {"PageControl1", {0, 0}, Growth},
        {"gbGFXInfo", {0, 0}, {Growth.width(), 0}},
        {"ListGraphics", {0, 0}, {0, Growth.height()}},
        {"PanelGFX", {0, 0}, Growth},
        {"cmdBefore", {Growth.width() / 2, Growth.height()}, {0, 0}},
        {"cmdAfter", {Growth.width() / 2, Growth.height()}, {0, 0}},
        {"cmdGFXReplace", {Growth.width() / 2, Growth.height()}, {0, 0}},
        {"lblIndex", {Growth.width() / 2, Growth.height()}, {0, 0}},
        {"Swatch0", {Growth.width(), 0}, {0, 0}},
        {"Swatch255", {Growth.width(), 0}, {0, 0}},
        {"shpHide", {Growth.width(), 0}, {0, 0}},
        {"chkUseTranColor", {Growth.width(), 0}, {0, 0}},
        {"shpTranColor", {Growth.width(), 0}, {0, 0}},
        {"lblSameColourInPLT", {Growth.width(), 0}, {0, 0}},
    };
    std::vector<QRect> designed;
    for (const auto& c : controls)
        designed.push_back(geometry(c.name));
    action("mnuZoomToFit")->trigger();
    // The designed surface is 215 x 207: 400 x 300 does not fit, but its half, 200 x 150, does.
    EXPECT_EQ(window().viewer().zoom().divisor(), 2);

    resizeBy(Growth);
    for (std::size_t i = 0; i < std::size(controls); ++i) {
        const auto& c = controls[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(geometry(c.name).topLeft(), designed[i].topLeft() + c.moved);
        EXPECT_EQ(geometry(c.name).size(), designed[i].size() + c.grown);
    }
    // The surface keeps its corner at (1, 1) and becomes 515 x 407, so 400 x 300 now fits
    // undivided.
    EXPECT_EQ(surface()->geometry(), QRect(1, 1, 215 + Growth.width(), 207 + Growth.height()));
    EXPECT_EQ(surface()->surfaceWidth(), 215 + Growth.width());
    // Zoom to Fit uses the room: whole at 1x, centred, and drawn.
    action("mnuZoomToFit")->trigger();
    EXPECT_EQ(window().viewer().zoom().level(), 1);
    const QPoint origin = window().viewer().zoom().placement().Origin;
    EXPECT_EQ(origin,
              QPoint(ViewerZoom::OriginFor(517, 400) + 1, ViewerZoom::OriginFor(409, 300) + 1));
    // The graphic's bottom-right pixel lies beyond the designed 215 x 207, so it reads as entry 7
    // only if the drawing area itself has grown.
    EXPECT_EQ(viewerPixel(origin.x() + 399, origin.y() + 299),
              document().palette().DisplayPalette()[7]);
    EXPECT_TRUE(BlackOutside(*surface(), QRect(origin, QSize(400, 300))));
}

// The Draw menu's mark of the drawing entry stays around its swatch as the swatches move.
TEST_F(Resizable, TheDrawingEntrysMarkFollowsItsSwatch) {
    loadSection(SectionBuilder().filled(0x90, 4, 4, 7).palette(DistinctGreys()));
    // Chosen before the option is switched on, so the mark already has a place and must be moved
    // along with the swatch.
    window().drawingTools().chooseDrawingEntry(17);
    setResizable(true);
    const QRect designed = geometry("Swatch17");
    resizeBy(Growth);
    EXPECT_EQ(geometry("Swatch17"), designed.translated(Growth.width(), 0));
    EXPECT_EQ(geometry("shpDrawingEntry"), geometry("Swatch17").adjusted(-2, -2, 2, 2));
}

TEST_F(Resizable, TheNextWindowStartsResizableWhenItWasLeftSo) {
    setResizable(true);
    // Built while the first window is still open, so the choice must have been stored when it was
    // switched, not when that window closes.
    MainWindow next;
    EXPECT_TRUE(Find<QAction>(next, "mnuResizableWindow")->isChecked());
    EXPECT_TRUE(next.windowFlags() & Qt::WindowMaximizeButtonHint);
    next.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&next));
    EXPECT_EQ(next.size(), window().size());
    // The first window was never grown, so its size is the designed one; a resizable window may
    // not go below it.
    EXPECT_EQ(next.minimumSize(), window().size());
    // Resized directly, since resizeBy acts on the fixture's own window.
    next.resize(next.size() + Growth);
    QApplication::processEvents();
    EXPECT_EQ(next.size(), window().size() + Growth);
}

} // namespace
} // namespace tessaline::uitest
