// The Draw menu in the window: its keys and cursors, the drawing entry chosen by Ctrl+click,
// strokes dragged on the viewer, and the edits held back while a stroke is open.

#include "WindowFixture.h"
#include "document/QtColour.h"
#include "ui/DrawingTools.h"
#include "ui/GraphicPlotter.h"
#include "ui/GraphicSurface.h"
#include "ui/GraphicViewer.h"
#include "ui/StatusLine.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>

namespace tessaline::uitest {
namespace {

using Tool = DrawingTools::Tool;

// Graphic 1 is 6 x 4 of entry 3, graphic 2 is 2 x 2 of entry 4; entry 7 is see-through.
class DrawTools : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        loadSection(
            SectionBuilder().filled(0xB0, 6, 4, 3).filled(0xB1, 2, 2, 4).palette(GreyPalette(7)));
        window().viewer().setFactor(8);
    }
    DrawingTools& tools() { return window().drawingTools(); }
    QPoint cell(int x, int y) { return window().viewer().zoom().cellRect({x, y}).center(); }
    int pixel(int x, int y) { return PixelIndexAt(document().graphics().at(0), x, y); }
    void drag(std::initializer_list<QPoint> pixels) {
        auto at = pixels.begin();
        QTest::mousePress(surface(), Qt::LeftButton, Qt::NoModifier, cell(at->x(), at->y()));
        for (++at; at != pixels.end(); ++at)
            QTest::mouseMove(surface(), cell(at->x(), at->y()));
        QTest::mouseRelease(surface(), Qt::LeftButton, Qt::NoModifier,
                            cell((pixels.end() - 1)->x(), (pixels.end() - 1)->y()));
    }
    static QImage CursorPicture(QWidget* widget) { return widget->cursor().pixmap().toImage(); }
};

TEST_F(DrawTools, TheMenuFollowsViewAndStartsOnPickColour) {
    QStringList items;
    for (QAction* item : menu("mnuDraw")->actions())
        if (!item->isSeparator())
            items << item->text() + " " + item->shortcut().toString();
    EXPECT_EQ(items,
              (QStringList{"P&ick Colour V", "&Pencil B", "&Eraser E", "&Fill G", "Eye&dropper I",
                           "&Replace Entry… ", "Flip &Horizontal ", "Flip &Vertical "}));
    EXPECT_TRUE(action("mnuPickColour")->isChecked());
    EXPECT_EQ(tools().tool(), Tool::PickColour);
    for (const char* name : {"mnuPickColour", "mnuPencil", "mnuEraser", "mnuFill", "mnuEyedropper",
                             "mnuReplaceEntry", "mnuFlipHorizontal", "mnuFlipVertical"})
        EXPECT_TRUE(action(name)->isEnabled()) << name;
    // Pick Colour leaves the viewer as it was: no cursor of its own, no outline.
    EXPECT_FALSE(surface()->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(window().statusLine().drawingEntry(), "");
    EXPECT_EQ(surface()->focusPolicy(), Qt::ClickFocus);
}

TEST_F(DrawTools, KeysChooseToolsEachWithItsOwnCursor) {
    const struct {
        Qt::Key key;
        Tool tool;
        const char* item;
    } keys[] = {{Qt::Key_B, Tool::Pencil, "mnuPencil"},
                {Qt::Key_E, Tool::Eraser, "mnuEraser"},
                {Qt::Key_G, Tool::Fill, "mnuFill"},
                {Qt::Key_I, Tool::Eyedropper, "mnuEyedropper"},
                {Qt::Key_V, Tool::PickColour, "mnuPickColour"}};
    std::vector<QImage> cursors;
    QTest::mouseClick(surface(), Qt::RightButton); // the focus, as a click gives it
    for (const auto& k : keys) {
        SCOPED_TRACE(k.item);
        QTest::keyClick(surface(), k.key);
        EXPECT_EQ(tools().tool(), k.tool);
        EXPECT_TRUE(action(k.item)->isChecked());
        if (k.tool == Tool::PickColour) {
            EXPECT_FALSE(surface()->testAttribute(Qt::WA_SetCursor));
            continue;
        }
        ASSERT_TRUE(surface()->testAttribute(Qt::WA_SetCursor));
        const QImage cursor = CursorPicture(surface());
        EXPECT_FALSE(cursor.isNull());
        for (const QImage& other : cursors)
            EXPECT_NE(cursor, other);
        cursors.push_back(cursor);
    }
    // The list keeps its arrow keys, and takes the tools' keys too.
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_B);
    EXPECT_EQ(tools().tool(), Tool::Pencil);
    QTest::keyClick(list(), Qt::Key_Down);
    EXPECT_EQ(list()->currentRow(), 1);
    // Another page takes no tool's key.
    control<QTabWidget>("PageControl1")->setCurrentIndex(2);
    QWidget* edition = control<QWidget>("TabSheet1");
    QTest::keyClick(edition, Qt::Key_G);
    EXPECT_EQ(tools().tool(), Tool::Pencil);
}

TEST_F(DrawTools, CtrlClickChoosesTheDrawingEntryAndAPencilDragDrawsIt) {
    QTest::mouseClick(&swatch(5), Qt::LeftButton, Qt::ControlModifier); // no colour dialog
    EXPECT_EQ(tools().drawingEntry(), 5);
    const DisplayColour five = document().palette().DisplayPalette()[5];
    EXPECT_TRUE(window().statusLine().drawingEntry().startsWith("drawing with entry 5 #"));
    window().statusLine().showMessage("something else");
    EXPECT_TRUE(window().statusLine().drawingEntry().startsWith("drawing with entry 5 #"));
    EXPECT_TRUE(control<QWidget>("shpDrawingEntry")->isVisible());

    const QString dataSize = control<QLabel>("lblDataSize")->text();
    tools().chooseTool(Tool::Pencil);
    drag({{0, 0}, {5, 3}}); // one move across: the line between has no gap
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}})
        EXPECT_EQ(pixel(x, y), 5) << x << "," << y;
    EXPECT_EQ(pixel(5, 0), 3);
    EXPECT_EQ(viewerPixel(cell(5, 3).x(), cell(5, 3).y()), five);
    EXPECT_TRUE(swatch(5).hasSolidOutline());
    EXPECT_EQ(action("mnuUndo")->text(), "&Undo Pencil");
    EXPECT_TRUE(window().windowTitle().endsWith(" *"));
    EXPECT_EQ(control<QLabel>("lblDataSize")->text(), dataSize);

    // Ctrl+click with the pencil takes the pixel's entry instead of drawing.
    QTest::mouseClick(surface(), Qt::LeftButton, Qt::ControlModifier, cell(5, 0));
    EXPECT_EQ(tools().drawingEntry(), 3);
    EXPECT_EQ(document().undoStack().count(), 1);

    action("mnuUndo")->trigger();
    EXPECT_EQ(pixel(3, 2), 3);
    EXPECT_EQ(viewerPixel(cell(3, 2).x(), cell(3, 2).y()),
              document().palette().DisplayPalette()[3]);
    EXPECT_FALSE(swatch(5).hasSolidOutline());
}

// A grid line names no pixel: a drag across one goes on from the last pixel drawn.
TEST_F(DrawTools, ADragOverTheGridLeavesNoGap) {
    window().viewer().setGridChecked(true);
    tools().chooseDrawingEntry(9);
    tools().chooseTool(Tool::Pencil);
    const QPoint onGrid = window().viewer().zoom().cellRect({1, 1}).bottomRight();
    ASSERT_FALSE(window().viewer().pixelAt(onGrid));
    QTest::mousePress(surface(), Qt::LeftButton, Qt::NoModifier, cell(0, 0));
    QTest::mouseMove(surface(), onGrid);
    QTest::mouseMove(surface(), cell(3, 3));
    QTest::mouseRelease(surface(), Qt::LeftButton, Qt::NoModifier, cell(3, 3));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pixel(i, i), 9) << i;
}

TEST_F(DrawTools, FillEraserAndEyedropperOnTheViewer) {
    tools().chooseDrawingEntry(9);
    tools().chooseTool(Tool::Fill);
    drag({{2, 2}});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(pixel(x, y), 9);
    EXPECT_EQ(action("mnuUndo")->text(), "&Undo Fill");

    tools().chooseTool(Tool::Eraser);
    drag({{0, 0}, {2, 0}});
    EXPECT_EQ(pixel(1, 0), 7);
    EXPECT_EQ(action("mnuUndo")->text(), "&Undo Eraser");
    // The see-through entry is hidden: it shows black at once.
    EXPECT_EQ(viewerPixel(cell(1, 0).x(), cell(1, 0).y()), 0u);

    tools().chooseTool(Tool::Eyedropper);
    drag({{1, 0}});
    EXPECT_EQ(tools().drawingEntry(), 7);
    EXPECT_EQ(document().undoStack().count(), 2);
}

// What a stroke repaints is what a whole drawing of the view gives: on a background of its
// own, where an erased pixel shows see-through and black stays opaque, and below 1x, where a
// screen pixel shows the first pixel of its block.
TEST_F(DrawTools, AStrokeRepaintsAsTheWholeViewWouldDraw) {
    action("mnuBackgroundCheckerboard")->trigger();
    tools().chooseDrawingEntry(0); // opaque black
    tools().chooseTool(Tool::Pencil);
    drag({{0, 1}, {5, 1}});
    tools().chooseTool(Tool::Eraser);
    drag({{0, 0}, {3, 0}});
    EXPECT_EQ(surface()->storedPixel(cell(1, 0).x(), cell(1, 0).y()), GraphicPlotter::SeeThrough);
    EXPECT_EQ(surface()->storedPixel(cell(1, 1).x(), cell(1, 1).y()), 0u);
    std::vector<DisplayColour> stroked = storedSurface();
    window().viewer().redrawView();
    EXPECT_EQ(stroked, storedSurface());

    window().viewer().setFactor(1);
    action("mnuZoomOut")->trigger();
    ASSERT_EQ(window().viewer().zoom().divisor(), 2);
    tools().chooseDrawingEntry(9);
    tools().chooseTool(Tool::Pencil);
    drag({{0, 2}, {4, 2}});
    EXPECT_EQ(pixel(2, 2), 9);
    stroked = storedSurface();
    window().viewer().redrawView();
    EXPECT_EQ(stroked, storedSurface());
}

// A letter pressed while a menu the menu bar opened is open is the menu's: B opens View's
// "See-through &Background" and chooses no Pencil.
TEST_F(DrawTools, AnOpenMenuKeepsItsLetters) {
    QTest::mouseClick(surface(), Qt::RightButton); // the focus, as a click gives it
    QMenu* view = menu("mnuView");
    QTest::keyClick(window().windowHandle(), Qt::Key_V,
                    Qt::AltModifier); // as the menu bar opens it
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_B);
    EXPECT_EQ(tools().tool(), Tool::PickColour);
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu("mnuSeeThroughBackground")->isVisible(); }));
    menu("mnuSeeThroughBackground")->close();
    view->close();
}

// The pointer's outline follows the view too: a zoom under a still pointer takes it away
// until the next move, here below the factor it shows from.
TEST_F(DrawTools, ThePixelOutlineGoesWithAZoomUnderAStillPointer) {
    QWidget* outline = control<QWidget>("shpPixelOutline");
    tools().chooseTool(Tool::Pencil);
    QTest::mouseMove(surface(), cell(2, 1));
    ASSERT_TRUE(outline->isVisible());
    window().viewer().setFactor(2);
    EXPECT_FALSE(outline->isVisible());
}

// A stroke ends where the keyboard leaves the viewer (Tab, a box, another window) and when the
// window closes, so that the list, the viewer and the graphic a stroke draws on never part.
TEST_F(DrawTools, AStrokeEndsWhenTheViewerLosesTheKeyboardOrTheWindowCloses) {
    tools().chooseDrawingEntry(9);
    tools().chooseTool(Tool::Pencil);
    const auto press = [&] {
        QTest::mousePress(surface(), Qt::LeftButton, Qt::NoModifier, cell(0, 0));
        ASSERT_TRUE(document().strokeOpen());
    };
    const auto release = [&] {
        QTest::mouseRelease(surface(), Qt::LeftButton, Qt::NoModifier, cell(0, 0));
    };
    // To the list and down a line, the button still held.
    press();
    list()->setFocus();
    EXPECT_FALSE(document().strokeOpen());
    QTest::keyClick(list(), Qt::Key_Down);
    release();
    EXPECT_EQ(document().currentIndex(), 1);
    EXPECT_EQ(document().selectedGraphic(), document().currentIndex());
    EXPECT_EQ(window().viewer().zoom().graphic(), QSize(2, 2));

    // To "<" and pressed: the viewer follows the graphic on screen.
    press();
    button("cmdBefore")->setFocus();
    QTest::keyClick(button("cmdBefore"), Qt::Key_Space);
    release();
    EXPECT_EQ(document().currentIndex(), 0);
    EXPECT_EQ(window().viewer().zoom().graphic(), QSize(6, 4));

    // A close during a stroke is not refused.
    press();
    window().userInterface().Dialogs.discardEdits = [](const QString&) { return true; };
    EXPECT_TRUE(window().close());
}

// A tool chosen during a middle-button drag keeps its own cursor when the drag ends.
TEST_F(DrawTools, AToolChosenDuringAMiddleDragKeepsItsCursor) {
    tools().chooseTool(Tool::Pencil);
    QTest::mousePress(surface(), Qt::MiddleButton, Qt::NoModifier, cell(1, 1));
    surface()->setFocus();
    QTest::keyClick(surface(), Qt::Key_V);
    ASSERT_EQ(tools().tool(), Tool::PickColour);
    QTest::mouseRelease(surface(), Qt::MiddleButton, Qt::NoModifier, cell(1, 1));
    EXPECT_FALSE(surface()->testAttribute(Qt::WA_SetCursor));
}

TEST_F(DrawTools, EditsWaitForTheRelease) {
    tools().chooseDrawingEntry(9);
    tools().chooseTool(Tool::Pencil);
    drag({{0, 0}});
    ASSERT_TRUE(action("mnuUndo")->isEnabled());
    QTest::mousePress(surface(), Qt::LeftButton, Qt::NoModifier, cell(1, 1));
    ASSERT_TRUE(document().strokeOpen());
    EXPECT_FALSE(action("mnuUndo")->isEnabled());
    EXPECT_FALSE(window().menuBar()->isEnabled());
    QTest::keyClick(surface(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pixel(0, 0), 9);
    // A load asked for meanwhile does nothing: no dialog opens (none is answered).
    action("mnuLoadFirmware")->trigger();
    action("mnuFlipVertical")->trigger();
    QTest::keyClick(surface(), Qt::Key_G); // no tool change mid-stroke
    EXPECT_EQ(tools().tool(), Tool::Pencil);
    QTest::mouseMove(surface(), cell(2, 1));
    QTest::mouseRelease(surface(), Qt::LeftButton, Qt::NoModifier, cell(2, 1));
    EXPECT_FALSE(document().strokeOpen());
    EXPECT_TRUE(window().menuBar()->isEnabled());
    EXPECT_TRUE(action("mnuUndo")->isEnabled());
    EXPECT_EQ(pixel(2, 1), 9);
    EXPECT_EQ(pixel(0, 3), 3); // not flipped
    EXPECT_EQ(document().undoStack().count(), 2);
}

// A release lost on the way still ends the stroke at the next move without the button.
TEST_F(DrawTools, AMoveWithoutTheButtonEndsAStrokeWhoseReleaseWasLost) {
    tools().chooseTool(Tool::Pencil);
    QTest::mousePress(surface(), Qt::LeftButton, Qt::NoModifier, cell(0, 0));
    ASSERT_TRUE(document().strokeOpen());
    QMouseEvent move(QEvent::MouseMove, QPointF(cell(2, 2)),
                     QPointF(surface()->mapToGlobal(cell(2, 2))), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(surface(), &move);
    EXPECT_FALSE(document().strokeOpen());
    EXPECT_TRUE(window().menuBar()->isEnabled());
    EXPECT_EQ(pixel(2, 2), 3); // nothing drawn after the lost release
    EXPECT_EQ(document().undoStack().count(), 1);
}

TEST_F(DrawTools, ThePointersPixelIsOutlinedFromFourTimes) {
    QWidget* outline = control<QWidget>("shpPixelOutline");
    QTest::mouseMove(surface(), cell(1, 1));
    EXPECT_FALSE(outline->isVisible()); // Pick Colour
    tools().chooseTool(Tool::Pencil);
    QTest::mouseMove(surface(), cell(2, 1));
    ASSERT_TRUE(outline->isVisible());
    EXPECT_EQ(outline->geometry(), window().viewer().zoom().cellRect({2, 1}));
    window().viewer().setFactor(3);
    QTest::mouseMove(surface(), cell(1, 1));
    EXPECT_FALSE(outline->isVisible());
}

TEST_F(DrawTools, FlipsAndReplaceEntryActOnTheGraphicOnScreen) {
    tools().chooseDrawingEntry(9);
    tools().chooseTool(Tool::Pencil);
    drag({{0, 0}});
    action("mnuFlipHorizontal")->trigger();
    EXPECT_EQ(pixel(5, 0), 9);
    action("mnuFlipVertical")->trigger();
    EXPECT_EQ(pixel(5, 3), 9);
    window().userInterface().Dialogs.entryReplacement = [](int, int to) {
        EXPECT_EQ(to, 9); // offered: the drawing entry
        return EntryReplacement{3, 8};
    };
    action("mnuReplaceEntry")->trigger();
    EXPECT_EQ(pixel(0, 0), 8);
    EXPECT_EQ(pixel(5, 3), 9);
    EXPECT_EQ(action("mnuUndo")->text(), "&Undo Replace Entry");
}

// Without a see-through entry there is nothing to erase with.
using DrawToolsWithoutSeeThrough = WindowTest;

TEST_F(DrawToolsWithoutSeeThrough, TheEraserIsDisabled) {
    EXPECT_FALSE(action("mnuPencil")->isEnabled()); // nothing on screen yet
    loadSection(SectionBuilder().filled(0xB0, 3, 3, 3).palette(DistinctGreys()));
    EXPECT_TRUE(action("mnuPencil")->isEnabled());
    EXPECT_FALSE(action("mnuEraser")->isEnabled());
    QTest::mouseClick(surface(), Qt::RightButton);
    QTest::keyClick(surface(), Qt::Key_E);
    EXPECT_EQ(window().drawingTools().tool(), Tool::PickColour);
}

} // namespace
} // namespace tessaline::uitest
