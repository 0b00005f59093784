// The drawing tools on a graphic's pixels: what they change, what they must never touch (the
// fill bytes after each row, pixels beyond a short Pixels array, the sizes and Data), and the
// use counts they report.

#include "document/PixelTools.h"

#include "image/EntryUseCounts.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace tessaline::testing {
namespace {

constexpr std::uint8_t FillByte = 0xEE; // what the fill bytes hold, unless a test says

// A graphic of one index with its fill bytes set apart.
TGFX Flat(std::uint16_t width, std::uint16_t height, std::uint8_t index,
          std::uint8_t fill = FillByte) {
    TGFX graphic;
    graphic.Width = width;
    graphic.Height = height;
    graphic.RowFill = ComputeRowFill(width);
    graphic.Data = {1, 2, 3};
    graphic.DataLength = 3;
    const std::size_t stride = std::size_t{width} + graphic.RowFill;
    graphic.Pixels.assign(stride * height, index);
    for (std::size_t y = 0; y < height; ++y)
        for (std::size_t x = width; x < stride; ++x)
            graphic.Pixels[y * stride + x] = fill;
    graphic.PixelCount = static_cast<std::uint32_t>(graphic.Pixels.size());
    return graphic;
}

std::uint8_t& At(TGFX& graphic, int x, int y) {
    return graphic.Pixels[static_cast<std::size_t>(y) * (graphic.Width + graphic.RowFill) +
                          static_cast<std::size_t>(x)];
}

// The edit's shift is what the pixels' counts say; nothing but the pixels changed.
void ExpectHonest(const TGFX& before, const TGFX& after, const PixelEdit& edit) {
    const auto was = EntryUseCounts::Histogram(before.Pixels);
    const auto is = EntryUseCounts::Histogram(after.Pixels);
    for (std::size_t i = 0; i < was.size(); ++i)
        EXPECT_EQ(static_cast<std::int64_t>(is[i]) - static_cast<std::int64_t>(was[i]),
                  edit.Shift[i])
            << "entry " << i;
    EXPECT_EQ(after.Pixels.size(), before.Pixels.size());
    EXPECT_EQ(after.Data, before.Data);
    EXPECT_EQ(after.DataLength, before.DataLength);
    EXPECT_EQ(after.Width, before.Width);
    EXPECT_EQ(after.Height, before.Height);
}

void ExpectFillBytesKept(const TGFX& graphic, std::uint8_t fill = FillByte) {
    const std::size_t stride = std::size_t{graphic.Width} + graphic.RowFill;
    for (std::size_t y = 0; y < graphic.Height; ++y)
        for (std::size_t x = graphic.Width; x < stride && y * stride + x < graphic.Pixels.size();
             ++x)
            EXPECT_EQ(graphic.Pixels[y * stride + x], fill) << "fill byte " << x << "," << y;
}

struct LineCase {
    int x0, y0, x1, y1;
};

TEST(PixelTools, LinesLeaveNoGapAndKeepTheirEnds) {
    for (const LineCase& c : {LineCase{0, 0, 9, 9},
                              {9, 0, 0, 2},
                              {3, 8, 4, 0},
                              {5, 5, 5, 5},
                              {0, 4, 9, 4},
                              {2, 9, 2, 0},
                              {0, 9, 9, 6}}) {
        SCOPED_TRACE(::testing::Message() << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1);
        TGFX graphic = Flat(10, 10, 0);
        const TGFX before = graphic;
        const PixelEdit edit = DrawLine(graphic, c.x0, c.y0, c.x1, c.y1, 7);
        ExpectHonest(before, graphic, edit);
        EXPECT_EQ(At(graphic, c.x0, c.y0), 7);
        EXPECT_EQ(At(graphic, c.x1, c.y1), 7);
        // One pixel per step of the longer axis, each touching the one before.
        const int steps = std::max(std::abs(c.x1 - c.x0), std::abs(c.y1 - c.y0));
        EXPECT_EQ(edit.Shift[7], steps + 1);
        int x = c.x0;
        int y = c.y0;
        for (int step = 0; step < steps; ++step) {
            bool next = false;
            for (int dy = -1; dy <= 1 && !next; ++dy)
                for (int dx = -1; dx <= 1 && !next; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    // Moving towards the far end only, as a line does.
                    if ((dx != 0 || dy != 0) && nx >= 0 && ny >= 0 && nx < 10 && ny < 10 &&
                        At(graphic, nx, ny) == 7 &&
                        std::abs(c.x1 - nx) + std::abs(c.y1 - ny) <
                            std::abs(c.x1 - x) + std::abs(c.y1 - y)) {
                        x = nx;
                        y = ny;
                        next = true;
                    }
                }
            ASSERT_TRUE(next) << "gap after " << x << "," << y;
        }
        EXPECT_EQ(x, c.x1);
        EXPECT_EQ(y, c.y1);
        EXPECT_LE(edit.Left, std::min(c.x0, c.x1));
        EXPECT_GE(edit.Right, std::max(c.x0, c.x1) + 1);
    }
}

TEST(PixelTools, LinesPartlyOffTheGraphicDrawTheirPartOnIt) {
    TGFX graphic = Flat(5, 3, 0);
    const TGFX before = graphic;
    const PixelEdit edit = DrawLine(graphic, -3, 1, 8, 1, 4);
    ExpectHonest(before, graphic, edit);
    EXPECT_EQ(edit.Shift[4], 5);
    ExpectFillBytesKept(graphic);
}

// Odd widths have fill bytes; made of the seed's own index they must still stay, and must not
// carry the fill from one row's end to the next row's start.
TEST(PixelTools, FillStaysWithinTheVisibleWidth) {
    for (const std::uint16_t width : {1, 3, 5, 6, 7, 8}) {
        SCOPED_TRACE(width);
        TGFX graphic = Flat(width, 4, 2, /*fill=*/2);
        const TGFX before = graphic;
        const PixelEdit edit = FloodFill(graphic, 0, 0, 9);
        ExpectHonest(before, graphic, edit);
        EXPECT_EQ(edit.Shift[9], width * 4);
        ExpectFillBytesKept(graphic, 2);
        EXPECT_EQ(edit.Left, 0);
        EXPECT_EQ(edit.Right, width);
        EXPECT_EQ(edit.Bottom, 4);
    }
}

TEST(PixelTools, FillIsFourConnectedAndStopsAtOtherIndices) {
    // A wall of 1 splits the graphic; a diagonal gap in it does not let the fill through.
    //   0 0 1 0 0
    //   0 0 1 0 0
    //   0 1 0 0 0      (1,2) and (2,1) meet only at a corner
    //   1 0 0 0 0
    TGFX graphic = Flat(5, 4, 0);
    for (const auto& [x, y] : {std::pair{2, 0}, {2, 1}, {1, 2}, {0, 3}})
        At(graphic, x, y) = 1;
    const TGFX before = graphic;
    const PixelEdit edit = FloodFill(graphic, 0, 0, 5);
    ExpectHonest(before, graphic, edit);
    EXPECT_EQ(edit.Shift[5], 5); // (0,0) (1,0) (0,1) (1,1) (0,2)
    EXPECT_EQ(At(graphic, 3, 0), 0);
    EXPECT_EQ(At(graphic, 2, 2), 0);
    EXPECT_EQ(At(graphic, 0, 2), 5);
    EXPECT_EQ(edit.Right, 2);
    EXPECT_EQ(edit.Bottom, 3);

    // A U shape is filled round its bend, from either arm.
    TGFX u = Flat(7, 5, 3);
    for (int y = 0; y < 4; ++y)
        for (int x = 2; x < 5; ++x)
            At(u, x, y) = 8;
    const TGFX uBefore = u;
    const PixelEdit around = FloodFill(u, 6, 0, 3);
    EXPECT_FALSE(around.changedAny()); // the fill's own index: nothing to do
    const PixelEdit filled = FloodFill(u, 6, 0, 4);
    ExpectHonest(uBefore, u, filled);
    EXPECT_EQ(filled.Shift[4], 7 * 5 - 12);
    EXPECT_EQ(At(u, 0, 0), 4);
    ExpectFillBytesKept(u);
}

TEST(PixelTools, ReplaceAndFlipsLeaveTheFillBytes) {
    // Width 3: one fill byte a row, holding the entry being replaced.
    TGFX graphic = Flat(3, 2, 0, /*fill=*/6);
    At(graphic, 0, 0) = 6;
    At(graphic, 1, 0) = 1;
    At(graphic, 2, 1) = 6;
    TGFX before = graphic;
    const PixelEdit replaced = ReplaceEntry(graphic, 6, 7);
    ExpectHonest(before, graphic, replaced);
    EXPECT_EQ(replaced.Shift[7], 2);
    EXPECT_EQ(At(graphic, 0, 0), 7);
    EXPECT_EQ(At(graphic, 2, 1), 7);
    ExpectFillBytesKept(graphic, 6);

    //   7 1 0      flipped left to right   0 1 7     then top to bottom   0 0 7
    //   0 0 7                              7 0 0                          0 1 7
    before = graphic;
    const PixelEdit mirrored = FlipHorizontal(graphic);
    ExpectHonest(before, graphic, mirrored);
    EXPECT_EQ(graphic.Pixels, (Bytes{0, 1, 7, 6, 7, 0, 0, 6}));
    const PixelEdit turned = FlipVertical(graphic);
    ExpectHonest(before, graphic, turned);
    EXPECT_EQ(graphic.Pixels, (Bytes{7, 0, 0, 6, 0, 1, 7, 6}));
    FlipVertical(graphic);
    FlipHorizontal(graphic);
    EXPECT_EQ(graphic, before);
}

// A record may hold fewer pixels than its rows claim: what is missing is never drawn, the
// array keeps its length, and reads find no pixel there.
TEST(PixelTools, AShortPixelsArrayKeepsItsLength) {
    TGFX graphic = Flat(4, 3, 2);
    graphic.Pixels.resize(6); // row 0, and two pixels of row 1
    EXPECT_EQ(PixelIndexAt(graphic, 1, 1), 2);
    EXPECT_EQ(PixelIndexAt(graphic, 2, 1), -1);
    EXPECT_EQ(PixelIndexAt(graphic, 0, 2), -1);

    const std::function<PixelEdit(TGFX&)> tools[] = {
        [](TGFX& g) { return DrawLine(g, 0, 2, 3, 0, 5); },
        [](TGFX& g) { return DrawLine(g, 3, 1, 3, 2, 5); },
        [](TGFX& g) { return FloodFill(g, 0, 0, 5); },
        [](TGFX& g) { return FloodFill(g, 3, 2, 5); },
        [](TGFX& g) { return ReplaceEntry(g, 2, 5); },
        FlipHorizontal,
        FlipVertical,
    };
    for (const auto& tool : tools) {
        TGFX drawn = graphic;
        At(drawn, 3, 0) = 1; // something for the flips to move
        const TGFX before = drawn;
        const PixelEdit edit = tool(drawn);
        ExpectHonest(before, drawn, edit);
    }
    TGFX filled = graphic;
    EXPECT_EQ(FloodFill(filled, 0, 0, 5).Shift[5], 6);
    TGFX far = graphic;
    EXPECT_FALSE(FloodFill(far, 3, 2, 5).changedAny());
    EXPECT_FALSE(DrawLine(far, 3, 1, 3, 2, 5).changedAny());
}

} // namespace
} // namespace tessaline::testing
