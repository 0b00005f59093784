/*
 * Checks how graphics are laid out on one sheet and how the sheet is drawn row by row. LaySheet
 * turns the list into frames, each with the graphic's index, position and size; FillSheetRow then
 * needs that layout together with the same list, because a frame finds its pixels through the
 * index.
 */
#include "image/SpriteSheet.h"

#include "support/SectionBuilder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tessaline {
namespace {

using testsupport::FilledGraphic;
using testsupport::GraphicFromRows;

TGFX Sized(std::uint16_t width, std::uint16_t height) {
    TGFX graphic;
    graphic.Width = width;
    graphic.Height = height;
    return graphic;
}

struct LayoutCase {
    std::string what;
    std::vector<TGFX> graphics;
    std::uint32_t width;
    std::uint64_t height;
    std::vector<SheetFrame> frames;
};

// The sheet is 1024 wide unless a graphic is wider. The next row starts one line below the tallest
// graphic of the last: heights 2 and 3 put the third graphic at y = 3 + 1 = 4. A graphic without
// pixels does not widen the sheet, even at width 3000, and the others keep their list index.
TEST(SpriteSheet, ShelvesFillEachRowInListOrderWithAGapBetween) {
    const std::vector<LayoutCase> cases{
        {"one row", {Sized(3, 2), Sized(5, 4)}, 1024, 4, {{0, 0, 0, 3, 2}, {1, 4, 0, 5, 4}}},
        // 1001 + 23 ends on the edge and fits; 1025 + 24 would pass it.
        {"a row ends before the graphic that would pass the width",
         {Sized(1000, 2), Sized(23, 3), Sized(24, 1)},
         1024,
         5,
         {{0, 0, 0, 1000, 2}, {1, 1001, 0, 23, 3}, {2, 0, 4, 24, 1}}},
        {"the widest graphic sets a wider sheet",
         {Sized(5, 1), Sized(2000, 1), Sized(5, 2)},
         2000,
         6,
         {{0, 0, 0, 5, 1}, {1, 0, 2, 2000, 1}, {2, 0, 4, 5, 2}}},
        {"graphics without pixels get no frame",
         {Sized(0, 5), Sized(4, 4), Sized(3000, 0)},
         1024,
         4,
         {{1, 0, 0, 4, 4}}},
        {"no graphic", {}, 1024, 0, {}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        const SheetLayout layout = LaySheet(c.graphics);
        EXPECT_EQ(layout.Width, c.width);
        EXPECT_EQ(layout.Height, c.height);
        EXPECT_EQ(layout.Frames, c.frames);
    }
}

// Every row as FillSheetRow gives it, the sheet drawn whole.
std::vector<Bytes> Draw(const SheetLayout& layout, const std::vector<TGFX>& graphics,
                        std::uint8_t background) {
    std::vector<Bytes> rows;
    for (std::uint64_t y = 0; y < layout.Height; ++y) {
        // EE is neither the background nor a pixel value used here, so a byte that FillSheetRow
        // fails to write shows up in the comparison.
        Bytes row(layout.Width, 0xEE);
        FillSheetRow(layout, graphics, background, y, row.data());
        rows.push_back(row);
    }
    return rows;
}

// Fill bytes are not drawn; a short Pixels array reads as index 0; the background is
// everywhere else, the gaps and the space beside and below short graphics included.
TEST(SpriteSheet, RowsShowEachGraphicOnTheBackground) {
    // A row of width 2 takes 4 bytes with its fill, so the second row would start at index 4, past
    // the 3 bytes kept, and reads as 0.
    TGFX shortOne = FilledGraphic(3, 2, 2, 4);
    shortOne.Pixels.resize(3); // the first row and one of its fill bytes
    const std::vector<TGFX> graphics{GraphicFromRows(1, {{1, 2, 3}, {4, 5, 6}}), shortOne,
                                     Sized(1020, 1)};
    // The third graphic would start at x = 7 and end at 1027, past 1024, so it goes to y = 2 + 1 =
    // 3 and the sheet is 4 high.
    const SheetLayout layout = LaySheet(graphics);
    ASSERT_EQ(layout.Height, 4u);
    const std::vector<Bytes> rows = Draw(layout, graphics, 9);

    const Bytes top{1, 2, 3, 9, 4, 4, 9, 9};
    const Bytes second{4, 5, 6, 9, 0, 0, 9, 9};
    EXPECT_TRUE(Bytes(rows[0].begin(), rows[0].begin() + 8) == top);
    EXPECT_TRUE(Bytes(rows[1].begin(), rows[1].begin() + 8) == second);
    EXPECT_TRUE(std::all_of(rows[0].begin() + 8, rows[0].end(), [](auto b) { return b == 9; }));
    EXPECT_TRUE(rows[2] == Bytes(1024, 9)) << "the gap below the first row";
    EXPECT_TRUE(Bytes(rows[3].begin(), rows[3].begin() + 1020) == Bytes(1020, 0));
    EXPECT_TRUE(Bytes(rows[3].begin() + 1020, rows[3].end()) == Bytes(4, 9));
}

} // namespace
} // namespace tessaline
