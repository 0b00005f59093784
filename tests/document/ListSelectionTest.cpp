// The list's selected line lives in the model; the list view mirrors what the program selects,
// and the user's moves reach the model as they happen, apart from the graphic on screen.

#include "document/Session.h"

#include <gtest/gtest.h>

namespace tessaline::testing {
namespace {

void LoadThree(Session& s) {
    s.write("fw.bin",
            SectionBuilder().graphics(3).palette(GreyPalette(std::nullopt)).firmware(false));
    ASSERT_TRUE(s.load("fw.bin"));
}

TEST(ListSelection, TheUsersLineMovesTheSelectionButNotTheGraphicOnScreenUntilItIsDrawn) {
    Session s;
    LoadThree(s);
    ASSERT_EQ(s.doc.currentIndex(), 0);

    s.doc.listSelectionChanged(2);
    EXPECT_EQ(s.doc.selectedGraphic(), 2);
    EXPECT_EQ(s.doc.currentIndex(), 0) << "nothing drawn yet";
    EXPECT_EQ(s.ui.ListSelection, 0) << "the list shows the user's line already: no echo";

    s.doc.drawSelectedGraphic();
    EXPECT_EQ(s.doc.currentIndex(), 2);
    EXPECT_EQ(s.doc.view().label(Label::Position), "3/3");
}

TEST(ListSelection, TheProgramsSelectionIsMirroredAndALineTheListLacksIsNone) {
    const struct {
        int line;
        int selected;
    } cases[] = {{1, 1}, {2, 2}, {0, 0}, {3, -1}, {-1, -1}, {-7, -1}};
    Session s;
    LoadThree(s);
    const int draws = s.ui.Draws;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        s.doc.selectLine(c.line);
        EXPECT_EQ(s.doc.view().selectedLine(), c.selected);
        EXPECT_EQ(s.doc.selectedGraphic(), c.selected);
        EXPECT_EQ(s.ui.ListSelection, c.selected);
        s.doc.listSelectionChanged(c.line);
        EXPECT_EQ(s.doc.view().selectedLine(), c.selected);
    }
    EXPECT_EQ(s.ui.Draws, draws) << "selecting a line never draws by itself";
    EXPECT_EQ(s.doc.currentIndex(), 0);
}

} // namespace
} // namespace tessaline::testing
