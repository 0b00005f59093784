// Palette usage at a glance: the status line while the pointer is on a swatch, the viewer's
// mark of that entry's pixels, the dots on unused swatches, and the slot budget.

#include "ui/PaletteUsage.h"

#include "ModalAnswer.h"
#include "WindowFixture.h"
#include "ui/EntryHighlight.h"
#include "ui/GraphicSurface.h"
#include "ui/GraphicViewer.h"
#include "ui/StatusLine.h"
#include "ui/ViewSettings.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QTest>
#include <map>
#include <set>

namespace tessaline::uitest {
namespace {

// Graphic 1 (on screen): 3 3 4 4 / 3 5 5 4; graphic 2: 4 0 | fill 0 0. Entry 7 is unused.
class PaletteUsageTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        loadSection(SectionBuilder()
                        .pixels(0x90, 4, 2, Bytes{3, 3, 4, 4, 3, 5, 5, 4})
                        .pixels(0x91, 2, 1, Bytes{4, 0, 0, 0})
                        .palette(DistinctGreys()));
    }
    void enter(int entry) {
        QEnterEvent event(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
        QCoreApplication::sendEvent(&swatch(entry), &event);
    }
    void leave(int entry) {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(&swatch(entry), &event);
    }
    StatusLine& status() { return window().statusLine(); }

    // Every surface pixel over the graphic and a margin around it.
    std::map<std::pair<int, int>, DisplayColour> around() {
        const ViewerZoom& zoom = window().viewer().zoom();
        const QRect area =
            QRect(zoom.placement().Origin, zoom.placement().Extent).adjusted(-2, -2, 2, 2);
        std::map<std::pair<int, int>, DisplayColour> pixels;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                pixels[{x, y}] = viewerPixel(x, y);
        return pixels;
    }
    // The points whose colour differs from before.
    std::set<std::pair<int, int>>
    changedSince(const std::map<std::pair<int, int>, DisplayColour>& before) {
        std::set<std::pair<int, int>> changed;
        for (const auto& [at, colour] : around())
            if (before.at(at) != colour)
                changed.insert(at);
        return changed;
    }
};

// The mark stands out from the colour the screen shows and is never black, which the surface
// would show see-through.
TEST(EntryHighlightColours, StandOutAndAreNeverSeeThrough) {
    const struct {
        DisplayColour under, outline, inverted;
    } cases[] = {
        {0x000000, 0xFFFFFF, 0xFFFFFF},
        {0xFAFAFA, 0x010101, 0x050505}, // the light panel behind see-through pixels
        {0xFFFFFF, 0x010101, 0x010101},
        {0x101010, 0xFFFFFF, 0xEFEFEF},
        {0x0000FF, 0xFFFFFF, 0xFFFF00}, // pure red is dark by its luma
        {0x00FF00, 0x010101, 0xFF00FF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.under);
        EXPECT_EQ(EntryHighlight::Outline(c.under), c.outline);
        EXPECT_EQ(EntryHighlight::Inverted(c.under), c.inverted);
    }
}

TEST_F(PaletteUsageTest, TheStatusLineSaysWhatUsesTheEntryUnderThePointer) {
    const struct {
        int entry;
        const char* tail;
    } cases[] = {
        {4, "used by 2 graphics, 4 pixels"},
        {0, "used by 1 graphic, 3 pixels"}, // a pixel and the two fill bytes
        {7, "used by no graphic"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        enter(c.entry);
        EXPECT_TRUE(status().entryUse().endsWith(c.tail)) << status().entryUse().toStdString();
        EXPECT_TRUE(status().entryUse().startsWith(QStringLiteral("entry %1  #").arg(c.entry)));
        leave(c.entry);
        EXPECT_EQ(status().entryUse(), "");
    }
}

// At 4x each graphic pixel is 4 x 4 screen pixels. Entry 3's pixels, (0, 0), (1, 0) and
// (0, 1), form one L-shaped region: its border is drawn inside it, and nothing else changes.
TEST_F(PaletteUsageTest, FromFourTimesTheRegionsBorderIsOutlinedAndComesBack) {
    window().viewer().setFactor(4);
    const QPoint origin = window().viewer().zoom().placement().Origin;
    const auto before = around();

    enter(3);
    std::set<std::pair<int, int>> expected;
    const auto Add = [&](int x, int y) { expected.insert({origin.x() + x, origin.y() + y}); };
    for (int d = 0; d < 8; ++d)
        Add(d, 0); // the top, across both pixels of the first row
    for (int d = 0; d < 8; ++d)
        Add(0, d); // the left, down both rows
    for (int d = 0; d < 4; ++d) {
        Add(7, d);     // the right of (1, 0)
        Add(4 + d, 3); // the bottom of (1, 0)
        Add(3, 4 + d); // the right of (0, 1)
        Add(d, 7);     // the bottom of (0, 1)
    }
    EXPECT_EQ(changedSince(before), expected);
    // A light grey or a dark one, the border stands out from it and is never see-through.
    for (const auto& at : expected) {
        const DisplayColour under = before.at(at);
        EXPECT_EQ(viewerPixel(at.first, at.second), EntryHighlight::Outline(under));
        EXPECT_NE(viewerPixel(at.first, at.second), 0u);
    }

    // A zoom while the pointer stays on the swatch draws the border again at the new factor.
    window().viewer().setFactor(5);
    const auto marked5 = around();
    leave(3);
    const auto plain5 = around();
    std::size_t differing = 0;
    for (const auto& [at, colour] : marked5)
        if (plain5.at(at) != colour) {
            ++differing;
            EXPECT_EQ(colour, EntryHighlight::Outline(plain5.at(at)));
        }
    // Six sides of 10, 10, 5, 5, 5 and 5 pixels, five corners shared.
    EXPECT_EQ(differing, 35u) << "the L's border at 5x";
    enter(3);
    window().viewer().setFactor(4);
    EXPECT_EQ(changedSince(before), expected);

    leave(3);
    EXPECT_TRUE(changedSince(before).empty());
}

TEST_F(PaletteUsageTest, BelowFourTimesThePixelsBlink) {
    const QPoint origin = window().viewer().zoom().placement().Origin; // at 1x
    const auto before = around();
    enter(5);
    const std::set<std::pair<int, int>> entryFive = {{origin.x() + 1, origin.y() + 1},
                                                     {origin.x() + 2, origin.y() + 1}};
    EXPECT_EQ(changedSince(before), entryFive);
    for (const auto& at : entryFive)
        EXPECT_EQ(viewerPixel(at.first, at.second), EntryHighlight::Inverted(before.at(at)));
    // Half a blink later they show as drawn, and then inverted again. A loaded machine may
    // fire the timer late, never early: only the lower bound of each half is checked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return changedSince(before).empty(); }, 5000));
    QElapsedTimer half;
    half.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return changedSince(before) == entryFive; }, 5000));
    EXPECT_GE(half.elapsed(), EntryHighlight::BlinkMs * 4 / 5);
    leave(5);
    EXPECT_TRUE(changedSince(before).empty());
}

// At 1/2 each screen pixel shows the first pixel of its 2 x 2 block: graphic 1's row 0 shows
// 3 4, and only the screen pixel that samples entry 4 blinks.
TEST_F(PaletteUsageTest, BelowOneTimeTheScreenPixelsThatSampleTheEntryBlink) {
    action("mnuZoomOut")->trigger();
    ASSERT_EQ(window().viewer().zoom().divisor(), 2);
    const QPoint origin = window().viewer().zoom().placement().Origin;
    const auto before = around();
    enter(4);
    EXPECT_EQ(changedSince(before), (std::set<std::pair<int, int>>{{origin.x() + 1, origin.y()}}));
    leave(4);
    EXPECT_TRUE(changedSince(before).empty());
    enter(5); // only in row 1, which no screen pixel samples
    EXPECT_TRUE(changedSince(before).empty());
    leave(5);
}

// A drawing lets events run between its erasing and its plot: a blink due then marks nothing,
// so that the next graphic is drawn clean.
TEST_F(PaletteUsageTest, ABlinkDueWhileAGraphicIsDrawnLeavesNoPixelsBehind) {
    list()->setCurrentRow(1);
    QApplication::processEvents();
    const std::vector<DisplayColour> clean = storedSurface();
    list()->setCurrentRow(0);
    QApplication::processEvents();
    enter(4);
    QTest::qSleep(EntryHighlight::BlinkMs + 50); // the blink is due
    list()->setCurrentRow(1);                    // and runs in the drawing's event pass
    QApplication::processEvents();
    leave(4);
    EXPECT_EQ(storedSurface(), clean);
}

TEST_F(PaletteUsageTest, MarkUnusedEntriesDotsTheSwatchesNoGraphicUsesAndIsRemembered) {
    QAction* item = action("mnuMarkUnused");
    EXPECT_EQ(item->text(), "Mark &Unused Entries");
    ASSERT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(swatch(7).dotted());

    item->trigger();
    for (int entry : {0, 3, 4, 5})
        EXPECT_FALSE(swatch(entry).dotted()) << entry;
    for (int entry : {1, 2, 6, 7, 255})
        EXPECT_TRUE(swatch(entry).dotted()) << entry;
    EXPECT_TRUE(ReadMarkUnusedEntries());

    item->trigger();
    EXPECT_FALSE(swatch(7).dotted());
    EXPECT_FALSE(ReadMarkUnusedEntries());
}

// The box stays as designed and the status message as it was; a field of its own names them.
TEST_F(PaletteUsageTest, ARefusedColourEditNamesTheGraphicsSharingTheEntry) {
    QAction* rule = action("mnuChecksharedcolor");
    if (!rule->isChecked())
        rule->trigger();
    window().userInterface().showStatus("before");
    {
        ModalAnswers answers({ModalAnswers::Click(QMessageBox::No)});
        press(&swatch(4), Qt::LeftButton);
        ASSERT_EQ(answers.seen().size(), 1u);
        EXPECT_EQ(answers.seen()[0].text, "Color Used in another graphics! Do you want to modify?");
    }
    EXPECT_EQ(status().message(), "before");
    EXPECT_EQ(status().sharedEntry(), "Entry 4 is also used by graphic 002");
    // The next message takes it away.
    window().userInterface().showStatus("after");
    EXPECT_EQ(status().sharedEntry(), "");
}

// Runs the event loop until the budget field shows something other than it did.
QString NextBudget(StatusLine& status, const QString& before) {
    QDeadlineTimer bound(20000);
    while (status.slotBudget() == before && !bound.hasExpired())
        QTest::qWait(20);
    return status.slotBudget();
}

TEST_F(PaletteUsageTest, TheSlotBudgetTurnsRedOverTheSlot) {
    const QString loaded = NextBudget(status(), "");
    EXPECT_TRUE(loaded.startsWith("slot ")) << loaded.toStdString();
    EXPECT_TRUE(loaded.endsWith(" / 65536"));
    EXPECT_FALSE(status().slotBudgetOver());

    // A noisy 300 x 300 picture of the palette's own greys codes to far more than the slot
    // holds, in the plain body this section was loaded with.
    QImage noise(300, 300, QImage::Format_RGB32);
    std::uint32_t seed = 12345;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) {
            seed = seed * 1103515245u + 12345u;
            const DisplayColour grey = document().palette().DisplayPalette()[(seed >> 16) % 200];
            noise.setPixel(x, y, qRgb(RedOf(grey), GreenOf(grey), BlueOf(grey)));
        }
    pictureAnswers.push_back(writePicture("noise.png", noise));
    QTest::mouseClick(button("cmdLoadGFX"), Qt::LeftButton);
    const QString staged = status().slotBudget();
    {
        ModalAnswers sizes({ModalAnswers::Click(QMessageBox::Yes)});
        QTest::mouseClick(button("cmdGFXReplace"), Qt::LeftButton);
    }
    const QString over = NextBudget(status(), staged);
    const qsizetype space = over.indexOf(' ', 5);
    ASSERT_GT(space, 5) << over.toStdString();
    EXPECT_GT(over.mid(5, space - 5).toULongLong(), 65536u) << over.toStdString();
    EXPECT_TRUE(status().slotBudgetOver());

    window().document().undoStack().undo();
    EXPECT_EQ(NextBudget(status(), over), loaded);
    EXPECT_FALSE(status().slotBudgetOver());
}

} // namespace
} // namespace tessaline::uitest
