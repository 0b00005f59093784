// Loading through the dialog and what the viewer draws: placement, erasing, marks, labels.

#include "WindowFixture.h"
#include "ui/CaptionLabel.h"

#include <QListWidget>

namespace tessaline::uitest {
namespace {

using Drawing = WindowTest;

DisplayColour Colour(Document& d, int index) {
    return d.palette().DisplayPalette()[static_cast<std::size_t>(index)];
}

TEST_F(Drawing, LoadFillsTheListAndDrawsTheFirstGraphic) {
    loadSection(MakeStream(DistinctGreys(), {Plain(0x10002000, 10, 4, 5),
                                             Plain(0x00010057, 3, 3, 6), Plain(0x20, 8, 2, 7)}));
    ASSERT_EQ(page().ListGraphics->count(), 3);
    EXPECT_EQ(page().ListGraphics->item(0)->text(), "001 - ID :  : 10002000");
    EXPECT_EQ(page().ListGraphics->item(1)->text(), "002 - ID :  : 00010057");
    EXPECT_EQ(page().ListGraphics->currentRow(), 0);
    EXPECT_TRUE(page().ListGraphics->hasFocus());
    EXPECT_EQ(viewerPixel(105, 103), Colour(document(), 5));

    const TGFX& first = document().Graphics[0];
    const struct {
        Label label;
        QString text;
    } cases[] = {
        {Label::lblDataSize, QString("Data size : %1").arg(first.DataLength)},
        {Label::lblUncompressedDataSize, "Uncompressed Size: 48"},
        {Label::lblHeight, "Height: 4"},
        {Label::lblWidth, "Width: 10"},
        {Label::lblOffset, "Offset: 2"},
        {Label::lblID, "ID: #10002000"},
        {Label::lblIndex, "1/3"},
        {Label::lblGFXNum, "Graphics : 3 items"},
        {Label::lblPLTNumColor, "palette : 255 colours"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(window().labelControl(c.label)->text(), c.text)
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
    std::vector<FixtureGraphic> graphics;
    for (const auto& c : cases)
        graphics.push_back(
            Plain(0x100 + static_cast<std::uint32_t>(graphics.size()), c.width, c.height, 9));
    loadSection(MakeStream(DistinctGreys(), graphics));

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        if (i > 0)
            page().cmdAfter->click();
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        ASSERT_EQ(document().CurrentIndex, static_cast<int>(i));
        const QRect drawn(c.firstX, c.firstY, c.width, c.height);
        const QRect visible = drawn.intersected(QRect(0, 0, 215, 207));
        EXPECT_EQ(viewerPixel(visible.left(), visible.top()), Colour(document(), 9));
        EXPECT_EQ(viewerPixel(visible.right(), visible.bottom()), Colour(document(), 9));
        EXPECT_TRUE(BlackOutside(*page().ImageGFX, drawn));
    }
}

TEST_F(Drawing, AGraphicAfterALargerOneLeavesNoTrace) {
    loadSection(MakeStream(DistinctGreys(), {Plain(0x30, 300, 250, 11), Plain(0x31, 40, 40, 12),
                                             Plain(0x32, 10, 4, 13)}));
    page().cmdAfter->click();
    EXPECT_TRUE(BlackOutside(*page().ImageGFX, QRect(89, 85, 40, 40)));
    page().cmdAfter->click();
    EXPECT_TRUE(BlackOutside(*page().ImageGFX, QRect(105, 103, 10, 4)));
    EXPECT_EQ(viewerPixel(105, 103), Colour(document(), 13));
}

TEST_F(Drawing, SwatchesOfUsedEntriesAreFramedButNotThoseOfFillBytes) {
    FixtureGraphic graphic = Plain(0x40, 5, 2, 3); // stride 8: three fill bytes per row
    graphic.Pixels[1] = 7;
    graphic.Pixels[5] = 9; // a fill byte
    loadSection(MakeStream(DistinctGreys(), {graphic}));
    EXPECT_EQ(markedSwatches(), (std::vector<int>{3, 7}));
    // The fill byte is never drawn: the row ends after five pixels (the first at 107, 105).
    EXPECT_EQ(viewerPixel(107 + 4, 105), Colour(document(), 3));
    EXPECT_EQ(viewerPixel(107 + 5, 105), 0u);
}

TEST_F(Drawing, PixelsShorterThanTheRowsDrawIndexZeroForWhatIsMissing) {
    FixtureGraphic graphic = Plain(0x50, 4, 4, 6);
    graphic.Pixels.resize(8); // two rows present; the record says 8 pixels, as decoded
    loadSection(MakeStream(DistinctGreys(), {graphic}));
    ASSERT_EQ(document().Graphics[0].Pixels.size(), 8u);
    const int left = 107, top = 103;
    EXPECT_EQ(viewerPixel(left, top + 1), Colour(document(), 6));
    EXPECT_EQ(viewerPixel(left, top + 2), Colour(document(), 0));
    EXPECT_EQ(viewerPixel(left + 3, top + 3), Colour(document(), 0));
    EXPECT_TRUE(BlackOutside(*page().ImageGFX, QRect(left, top, 4, 4)));
    EXPECT_EQ(markedSwatches(), (std::vector<int>{0, 6}));
}

TEST_F(Drawing, SwatchesTakeThePaletteAndItsHints) {
    PaletteEntries entries = DistinctGreys();
    entries[4] = 0x00FF0000u | 0xFF000000u; // Y 0, Cb 0, Cr 255: a saturated colour
    loadSection(MakeStream(entries, {Plain(0x60, 2, 2, 3)}));
    for (int i : {0, 4, 255}) {
        const DisplayColour c = Colour(document(), i);
        EXPECT_EQ(swatch(i).fillColour(), QColor(RedOf(c), GreenOf(c), BlueOf(c))) << i;
        EXPECT_EQ(swatch(i).toolTip(), QString::fromStdString(HintText(c))) << i;
    }
    EXPECT_EQ(swatch(16).toolTip(), "00202020");
}

} // namespace
} // namespace tessaline::uitest
