// Loading through the dialog and what the viewer draws: placement, erasing, marks, labels.

#include "ModalAnswer.h"
#include "WindowFixture.h"
#include "ui/CaptionLabel.h"

#include <QListWidget>
#include <algorithm>
#include <cstdint>

namespace tessaline::uitest {
namespace {

using Drawing = WindowTest;

DisplayColour Colour(Document& d, int index) {
    return d.palette().DisplayPalette()[static_cast<std::size_t>(index)];
}

TEST_F(Drawing, LoadFillsTheListAndDrawsTheFirstGraphic) {
    loadSection(SectionBuilder()
                    .filled(0x10002000, 10, 4, 5)
                    .filled(0x00010057, 3, 3, 6)
                    .filled(0x20, 8, 2, 7)
                    .palette(DistinctGreys()));
    ASSERT_EQ(list()->count(), 3);
    EXPECT_EQ(list()->item(0)->text(), "001 - ID :  : 10002000");
    EXPECT_EQ(list()->item(1)->text(), "002 - ID :  : 00010057");
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_TRUE(list()->hasFocus());
    EXPECT_EQ(viewerPixel(105, 103), Colour(document(), 5));

    const TGFX& first = document().graphics().at(0);
    const struct {
        Label label;
        QString text;
    } cases[] = {
        {Label::DataSize, QString("Data size : %1").arg(first.DataLength)},
        {Label::UncompressedSize, "Uncompressed Size: 48"},
        {Label::Height, "Height: 4"},
        {Label::Width, "Width: 10"},
        {Label::RowFill, "Offset: 2"},
        {Label::GraphicId, "ID: #10002000"},
        {Label::Position, "1/3"},
        {Label::GraphicsCount, "Graphics : 3 items"},
        {Label::PaletteColours, "palette : 255 colours"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(window().userInterface().labelControl(c.label)->text(), c.text)
            << LabelName(c.label).toStdString();
}

TEST_F(Drawing, GraphicsAreCentredWithHalvesRoundedToEven) {
    const struct {
        std::uint16_t width, height;
        int firstX, firstY; // viewer pixel of the graphic's top-left pixel
    } cases[] = {
        {10, 4, 105, 103}, // 103.5 -> 104 and 102.5 -> 102, each plus one
        {1, 1, 109, 105},     {3, 3, 108, 104}, {12, 5, 103, 103}, // 102.5 -> 102 and 102 exactly
        {300, 250, -41, -19}, // larger than the viewer: a negative origin, cut at the edges
    };
    SectionBuilder section;
    for (std::uint32_t i = 0; i < std::size(cases); ++i)
        section.filled(0x100 + i, cases[i].width, cases[i].height, 9);
    section.palette(DistinctGreys());
    loadSection(section);

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        if (i > 0)
            button("cmdAfter")->click();
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        ASSERT_EQ(document().currentIndex(), static_cast<int>(i));
        const QRect drawn(c.firstX, c.firstY, c.width, c.height);
        const QRect visible = drawn.intersected(QRect(0, 0, 215, 207));
        EXPECT_EQ(viewerPixel(visible.left(), visible.top()), Colour(document(), 9));
        EXPECT_EQ(viewerPixel(visible.right(), visible.bottom()), Colour(document(), 9));
        EXPECT_TRUE(BlackOutside(*surface(), drawn));
    }
}

TEST_F(Drawing, AGraphicAfterALargerOneLeavesNoTrace) {
    loadSection(SectionBuilder()
                    .filled(0x30, 300, 250, 11)
                    .filled(0x31, 40, 40, 12)
                    .filled(0x32, 10, 4, 13)
                    .palette(DistinctGreys()));
    button("cmdAfter")->click();
    EXPECT_TRUE(BlackOutside(*surface(), QRect(89, 85, 40, 40)));
    button("cmdAfter")->click();
    EXPECT_TRUE(BlackOutside(*surface(), QRect(105, 103, 10, 4)));
    EXPECT_EQ(viewerPixel(105, 103), Colour(document(), 13));
}

TEST_F(Drawing, SwatchesOfUsedEntriesAreFramedButNotThoseOfFillBytes) {
    TGFX graphic = FilledGraphic(0x40, 5, 2, 3); // stride 8: three fill bytes per row
    graphic.Pixels[1] = 7;
    graphic.Pixels[5] = 9; // a fill byte
    loadSection(SectionBuilder().graphics({graphic}).palette(DistinctGreys()));
    EXPECT_EQ(markedSwatches(), (std::vector<int>{3, 7}));
    // The fill byte is never drawn: the row ends after five pixels (the first at 107, 105).
    EXPECT_EQ(viewerPixel(107 + 4, 105), Colour(document(), 3));
    EXPECT_EQ(viewerPixel(107 + 5, 105), 0u);
}

TEST_F(Drawing, PixelsShorterThanTheRowsDrawIndexZeroForWhatIsMissing) {
    // Two rows present; the record says 8 pixels, as decoded.
    loadSection(SectionBuilder().pixels(0x50, 4, 4, Bytes(8, 6)).palette(DistinctGreys()));
    ASSERT_EQ(document().graphics().at(0).Pixels.size(), 8u);
    const int left = 107, top = 103;
    EXPECT_EQ(viewerPixel(left, top + 1), Colour(document(), 6));
    EXPECT_EQ(viewerPixel(left, top + 2), Colour(document(), 0));
    EXPECT_EQ(viewerPixel(left + 3, top + 3), Colour(document(), 0));
    EXPECT_TRUE(BlackOutside(*surface(), QRect(left, top, 4, 4)));
    EXPECT_EQ(markedSwatches(), (std::vector<int>{0, 6}));
}

// Pixels of a 65535 x 65535 graphic (stride 65536): three bytes, or whole rows of entry 1
// with a 2 first, a 3 last and a 4 in the last fill byte.
Bytes HugeGraphicPixels(std::size_t rows) {
    constexpr std::size_t Stride = 65536;
    if (rows == 0)
        return {1, 2, 3};
    Bytes pixels(rows * Stride, 1);
    pixels.front() = 2;
    pixels[(rows - 1) * Stride + 65534] = 3;
    pixels.back() = 4;
    return pixels;
}

// The run-length code of the pixels, one run per stretch of equal bytes: far quicker to make
// for 256 MiB than the compile encoder's, and it decodes the same.
Bytes RunsOf(const Bytes& pixels) {
    Bytes code;
    for (std::size_t at = 0; at < pixels.size();) {
        std::size_t run = 1;
        while (run < 127 && at + run < pixels.size() && pixels[at + run] == pixels[at])
            ++run;
        code.push_back(static_cast<std::uint8_t>(run));
        code.push_back(pixels[at]);
        at += run;
    }
    return code;
}

// A stream of the huge graphic, then a small one.
Bytes HugeGraphicStream(std::size_t rows) {
    const Bytes pixels = HugeGraphicPixels(rows);
    return SectionBuilder()
        .record(0x58, static_cast<std::uint32_t>(pixels.size()), 65535, 65535, RunsOf(pixels))
        .filled(0x59, 4, 4, 6)
        .palette(DistinctGreys())
        .stream();
}

TEST_F(Drawing, AHugeGraphicDrawsOnlyWhatTheViewerShows) {
    // The view starts at row 32662, far past the rows held, so it shows index 0 for what is
    // missing; the marks still name every entry the graphic uses, in view or not, and no
    // fill byte. Drawing costs what the view shows and the bytes held, not 65535 squared.
    const struct {
        const char* what;
        std::size_t rows;     // 0: three bytes
        int transparentEntry; // -1: "Use Tranparent Color :" unticked
        bool shownBlack;      // else every viewer pixel shows entry 0
    } cases[] = {
        {"three bytes, all drawn", 0, -1, false},
        {"three bytes, a hidden entry out of view", 0, 2, false},
        {"three bytes, the missing pixels hidden", 0, 0, true},
        {"256 MiB, the most a load keeps", 4096, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // Too long for a container's 16-bit size: a bare stream file.
            ModalAnswers trueTessaline({ModalAnswers::Click(QMessageBox::Yes)});
            loadThroughMenu(writeFile("huge.GUI", HugeGraphicStream(c.rows)));
        }
        ASSERT_EQ(document().graphics().at(0).Pixels, HugeGraphicPixels(c.rows));
        document().setUseTransparentChecked(c.transparentEntry >= 0);
        document().setTransparentSelection(std::max(c.transparentEntry, 0), 0);
        button("cmdAfter")->click(); // the small graphic first, so the huge one is drawn anew
        const GraphicSurface& drawn = *surface();
        const std::uint64_t before = drawn.pixelWrites();
        button("cmdBefore")->click();
        // The small graphic erased, then every pixel in view written once: what the view
        // shows, where plotting every pixel the record claims would write 65535 squared.
        const std::uint64_t written = drawn.pixelWrites() - before;
        const auto area = static_cast<std::uint64_t>(drawn.surfaceWidth()) *
                          static_cast<std::uint64_t>(drawn.surfaceHeight());
        EXPECT_GE(written, area);
        EXPECT_LE(written, 2 * area);
        EXPECT_EQ(markedSwatches(), (std::vector<int>{0, 1, 2, 3}));
        EXPECT_EQ(control<ShapeWidget>("shpTranColor")->hasSolidOutline(), c.transparentEntry >= 0);
        const DisplayColour shown = c.shownBlack ? 0 : Colour(document(), 0);
        EXPECT_EQ(viewerPixel(0, 0), shown);
        EXPECT_EQ(viewerPixel(214, 206), shown);
        EXPECT_EQ(BlackOutside(*surface(), {}), c.shownBlack);
        EXPECT_EQ(window().userInterface().labelControl(Label::Width)->text(), "Width: 65535");
    }
}

TEST_F(Drawing, AWideGraphicIsCutToTheColumnsInView) {
    // 1001 x 3, stride 1004, origin -392: the view shows columns 391 to 605. Row 1 holds
    // entry 8 in column 390, just left of the view, and 9 in column 391; row 2 stops after
    // column 499, so the rest of it reads as index 0.
    Bytes wide = FilledGraphic(0x5A, 1001, 3, 7).Pixels;
    wide[1004 + 390] = 8;
    wide[1004 + 391] = 9;
    wide.resize(2 * 1004 + 500);
    loadSection(SectionBuilder().pixels(0x5A, 1001, 3, wide).palette(DistinctGreys()));
    const int top = 104; // nearest(104.5 - 1.5) + 1
    EXPECT_EQ(viewerPixel(0, top), Colour(document(), 7));
    EXPECT_EQ(viewerPixel(0, top + 1), Colour(document(), 9));
    EXPECT_EQ(viewerPixel(1, top + 1), Colour(document(), 7));
    EXPECT_EQ(viewerPixel(499 - 391, top + 2), Colour(document(), 7));
    EXPECT_EQ(viewerPixel(500 - 391, top + 2), Colour(document(), 0));
    EXPECT_EQ(viewerPixel(214, top + 2), Colour(document(), 0));
    EXPECT_TRUE(BlackOutside(*surface(), QRect(0, top, 215, 3)));
    EXPECT_EQ(markedSwatches(), (std::vector<int>{0, 7, 8, 9}));
}

TEST_F(Drawing, SwatchesTakeThePaletteAndItsHints) {
    PaletteEntries entries = DistinctGreys();
    entries[4] = 0x00FF0000u | 0xFF000000u; // Y 0, Cb 0, Cr 255: a saturated colour
    loadSection(SectionBuilder().filled(0x60, 2, 2, 3).palette(entries));
    for (int i : {0, 4, 255}) {
        const DisplayColour c = Colour(document(), i);
        EXPECT_EQ(swatch(i).fillColour(), QColor(RedOf(c), GreenOf(c), BlueOf(c))) << i;
        EXPECT_EQ(swatch(i).toolTip(), QString::fromStdString(HintText(c))) << i;
    }
    EXPECT_EQ(swatch(16).toolTip(), "00202020");
}

} // namespace
} // namespace tessaline::uitest
