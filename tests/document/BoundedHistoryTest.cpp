// The undo history is bounded by the memory its steps hold: past the limit the oldest steps
// go, the newest always stays, and memory running out while a step is stored never ends the
// program nor loses the edit.

#include "document/EditHistory.h"
#include "document/EditScope.h"
#include "document/GraphicMemento.h"
#include "document/Session.h"
#include "document/commands/Commands.h"

#include <QUndoStack>
#include <gtest/gtest.h>
#include <new>

namespace tessaline::testing {
namespace {

constexpr DisplayColour Red = 0x0000FF;

DisplayColour Shade(int i) {
    return MakeDisplayColour(static_cast<std::uint8_t>(16 * i), 40, 200);
}

void LoadScene(Session& s) {
    s.write("fw.bin", SectionBuilder().filled(1, 4, 2, 1).filled(2, 3, 1, 2).firmware(true));
    ASSERT_TRUE(s.load("fw.bin"));
}

// One colour edit's step, in bytes.
std::size_t ColourStepBytes() {
    Session s;
    LoadScene(s);
    s.doc.setColour(3, Red);
    return s.doc.history().bytes();
}

TEST(BoundedHistory, TheDefaultLimitIs256MiB) {
    Session s;
    EXPECT_EQ(s.doc.history().limit(), std::size_t{256} * 1024 * 1024);
}

TEST(BoundedHistory, PastTheLimitTheOldestStepsGoAndTheRestStillUndo) {
    const std::size_t step = ColourStepBytes();
    ASSERT_GT(step, 0u);
    Session s;
    LoadScene(s);
    s.doc.history().setLimit(3 * step + step / 2);
    std::vector<Palette::State> states{s.doc.palette().state()};
    for (int i = 1; i <= 10; ++i) {
        s.doc.setColour(i, Shade(i));
        states.push_back(s.doc.palette().state());
        EXPECT_EQ(s.doc.undoStack().count(), std::min(i, 3)) << "after edit " << i;
        EXPECT_LE(s.doc.history().bytes(), s.doc.history().limit());
    }
    EXPECT_EQ(s.doc.undoStack().undoText(), "Colour of Entry 10");

    // The three kept steps lead back to the state after the seventh edit, and no further:
    // what was loaded is out of reach, so the edits stay unwritten.
    for (int i = 9; i >= 7; --i) {
        ASSERT_TRUE(s.doc.undoStack().canUndo());
        s.doc.undoStack().undo();
        EXPECT_TRUE(s.doc.palette().state() == states[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_FALSE(s.doc.undoStack().canUndo());
    EXPECT_TRUE(s.doc.hasUnwrittenEdits());
    EXPECT_TRUE(s.doc.view().caption().endsWith(" *"));
    while (s.doc.undoStack().canRedo())
        s.doc.undoStack().redo();
    EXPECT_TRUE(s.doc.palette().state() == states.back());
}

TEST(BoundedHistory, AStepLargerThanTheLimitIsKeptAsTheOnlyOne) {
    Session s;
    LoadScene(s);
    s.doc.setColour(3, Red);
    s.doc.history().setLimit(1);
    const Palette::State before = s.doc.palette().state();
    s.doc.setColour(4, Red);
    ASSERT_EQ(s.doc.undoStack().count(), 1);
    EXPECT_EQ(s.doc.undoStack().undoText(), "Colour of Entry 4");
    s.doc.undoStack().undo();
    EXPECT_TRUE(s.doc.palette().state() == before);
    EXPECT_EQ(s.doc.palette().DisplayPalette()[3], Red) << "the dropped step stays made";
}

// Memory running out as a step is stored, for a verb's own scope and for a command's outer
// scope: the edit is made, the history is emptied, the status line says so, and the next edit
// is a step again.
TEST(BoundedHistory, MemoryRunningOutForAStepKeepsTheEditAndEmptiesTheHistory) {
    const struct {
        const char* what;
        void (*edit)(Document&);
    } cases[] = {
        {"a verb", [](Document& d) { d.setColour(5, Red); }},
        {"a scope around verbs",
         [](Document& d) {
             const EditScope outer(d, QStringLiteral("Two Colours"));
             d.setColour(5, Red);
             d.setColour(6, Red);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Session s;
        LoadScene(s);
        s.doc.setColour(3, Shade(3));
        ASSERT_EQ(s.doc.undoStack().count(), 1);
        s.doc.history().BeforeStoring = [](std::size_t) { throw std::bad_alloc(); };
        c.edit(s.doc);
        EXPECT_EQ(s.doc.palette().DisplayPalette()[5], Red);
        EXPECT_EQ(s.doc.palette().DisplayPalette()[3], Shade(3));
        EXPECT_EQ(s.doc.undoStack().count(), 0);
        EXPECT_TRUE(s.doc.hasUnwrittenEdits());
        ASSERT_FALSE(s.ui.Statuses.empty());
        EXPECT_TRUE(s.ui.Statuses.back().startsWith("Not enough memory"))
            << s.ui.Statuses.back().toStdString();

        s.doc.history().BeforeStoring = nullptr;
        s.doc.setColour(7, Red);
        EXPECT_EQ(s.doc.undoStack().count(), 1);
        s.doc.undoStack().undo();
        EXPECT_EQ(s.doc.palette().DisplayPalette()[5], Red);
    }
}

// A change swapped in gives the other version, swapped again the held one, whatever part of the
// bytes differs and whether the length changes.
TEST(BoundedHistory, ChangedBytesSwapBetweenTheTwoVersions) {
    const struct {
        const char* what;
        Bytes held, other;
    } cases[] = {
        {"the same", {1, 2, 3}, {1, 2, 3}},
        {"the middle", {1, 2, 3, 4}, {1, 9, 9, 4}},
        {"the start and the end", {1, 2, 3}, {7, 2, 8}},
        {"longer", {1, 2, 3}, {1, 2, 5, 6, 3}},
        {"shorter", {1, 2, 5, 6, 3}, {1, 3}},
        {"a repeated run grows", {4, 4}, {4, 4, 4}},
        {"from nothing", {}, {1, 2}},
        {"to nothing", {1, 2}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChangedBytes change(c.held, c.other);
        Bytes bytes = c.held;
        change.swap(bytes);
        EXPECT_EQ(bytes, c.other);
        change.swap(bytes);
        EXPECT_EQ(bytes, c.held);
        change.swap(bytes);
        EXPECT_EQ(bytes, c.other);
    }
}

// A few pixels replaced in a large graphic make a step of those rows and the palette, not two
// copies of the graphic; undoing and redoing still give each version back byte for byte.
TEST(BoundedHistory, AGraphicEditKeepsOnlyWhatItsPixelsWereWhereTheyChanged) {
    Session s;
    s.write("fw.bin",
            SectionBuilder().filled(1, 400, 300, 1).palette(GreyPalette(7)).firmware(true));
    ASSERT_TRUE(s.load("fw.bin"));
    const DisplayColour one = s.doc.palette().DisplayPalette()[1];
    const DisplayColour two = s.doc.palette().DisplayPalette()[2];
    ColourRows rows(300, std::vector<DisplayColour>(400, one));
    for (int x = 10; x < 20; ++x)
        rows[150][static_cast<std::size_t>(x)] = two;
    const TGFX original = s.doc.graphics().at(0);

    ASSERT_TRUE(s.doc.putPictureInPlace(0, PictureOf(rows), true));
    const TGFX edited = s.doc.graphics().at(0);
    ASSERT_EQ(s.doc.undoStack().count(), 1);
    ASSERT_NE(edited.Pixels, original.Pixels);
    EXPECT_LT(s.doc.history().bytes(), original.Pixels.size() / 4);

    s.doc.undoStack().undo();
    EXPECT_TRUE(s.doc.graphics().at(0) == original);
    s.doc.undoStack().redo();
    EXPECT_TRUE(s.doc.graphics().at(0) == edited);
    s.doc.undoStack().undo();
    EXPECT_TRUE(s.doc.graphics().at(0) == original);
}

} // namespace
} // namespace tessaline::testing
