// The transparent entry: the check box, the sample, and the right click that picks it.

#include "ModalAnswer.h"
#include "WindowFixture.h"
#include "ui/CaptionLabel.h"

#include <QTest>

namespace tessaline::uitest {
namespace {

using Transparent = WindowTest;

// The pixels of a 4 x 2 graphic, left half entry a, right half entry b; drawn from (107, 105).
Bytes Halves(std::uint8_t a, std::uint8_t b) {
    return {a, a, b, b, a, a, b, b};
}
constexpr QPoint LeftHalf(107, 105);
constexpr QPoint RightHalf(109, 105);

DisplayColour Colour(Document& d, int index) {
    return d.palette().DisplayPalette()[static_cast<std::size_t>(index)];
}

TEST_F(Transparent, AFlaggedEntryIsHiddenUntilTheBoxIsUnticked) {
    PaletteEntries entries = DistinctGreys();
    entries[5] = Grey(60, 0);
    loadSection(SectionBuilder().pixels(0x80, 4, 2, Halves(5, 7)).palette(entries));

    ASSERT_TRUE(control<QCheckBox>("chkUseTranColor")->isEnabled());
    ASSERT_TRUE(control<QCheckBox>("chkUseTranColor")->isChecked());
    EXPECT_EQ(control<ShapeWidget>("shpTranColor")->tag(), 5);
    EXPECT_EQ(control<ShapeWidget>("shpTranColor")->fillColour(), QColor(60, 60, 60));

    const struct {
        bool ticked;
        DisplayColour left;
        bool sampleFramed;
    } states[] = {
        {true, 0, true},                       // after the load
        {false, Colour(document(), 5), false}, // unticked: drawn in its colour
        {true, 0, true},                       // ticked again
    };
    for (std::size_t i = 0; i < std::size(states); ++i) {
        if (i > 0)
            QTest::mouseClick(control<QCheckBox>("chkUseTranColor"), Qt::LeftButton);
        const auto& s = states[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(control<QCheckBox>("chkUseTranColor")->isChecked(), s.ticked);
        EXPECT_EQ(viewerPixel(LeftHalf.x(), LeftHalf.y()), s.left);
        EXPECT_EQ(viewerPixel(RightHalf.x(), RightHalf.y()), Colour(document(), 7));
        EXPECT_EQ(control<ShapeWidget>("shpTranColor")->hasSolidOutline(), s.sampleFramed);
        EXPECT_EQ(markedSwatches(), (std::vector<int>{5, 7}));
    }
}

TEST_F(Transparent, WithoutAFlaggedEntryTickingHidesEntryZero) {
    loadSection(SectionBuilder().pixels(0x80, 4, 2, Halves(0, 7)).palette(DistinctGreys()));
    EXPECT_FALSE(control<QCheckBox>("chkUseTranColor")->isChecked());
    EXPECT_FALSE(
        control<ShapeWidget>("shpTranColor")->hasSolidOutline()); // the first drawing cleared it
    EXPECT_EQ(control<ShapeWidget>("shpTranColor")->fillColour(), QColor(Qt::white));
    EXPECT_EQ(viewerPixel(LeftHalf.x(), LeftHalf.y()), Colour(document(), 0));

    QTest::mouseClick(control<QCheckBox>("chkUseTranColor"), Qt::LeftButton);
    EXPECT_TRUE(document().view().useTransparentChecked());
    EXPECT_EQ(viewerPixel(LeftHalf.x(), LeftHalf.y()), 0u);
    EXPECT_TRUE(control<ShapeWidget>("shpTranColor")->hasSolidOutline());
}

TEST_F(Transparent, ARightClickPicksTheEntryOnlyWhenThePixelsHoldIt) {
    // 3 x 2, stride 4: the fourth byte of each row, 9, is fill. Drawn from (108, 105).
    loadSection(SectionBuilder()
                    .pixels(0x81, 3, 2, Bytes{3, 3, 3, 9, 3, 3, 3, 9})
                    .palette(DistinctGreys()));
    QTest::mouseClick(control<QCheckBox>("chkUseTranColor"),
                      Qt::LeftButton); // hide entry 0: nothing drawn hides

    const struct {
        int swatch;
        int expectedTag;
    } clicks[] = {
        {200, 0}, // not in the graphic at all: nothing
        {9, 9},   // only in fill bytes: reacts though it has no frame
        {3, 3},   // drawn pixels: reacts, and they are hidden now
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.swatch);
        press(&swatch(c.swatch), Qt::RightButton);
        EXPECT_EQ(control<ShapeWidget>("shpTranColor")->tag(), c.expectedTag);
        EXPECT_EQ(document().view().transparent().Tag, c.expectedTag);
    }
    EXPECT_EQ(control<ShapeWidget>("shpTranColor")->fillColour(), swatch(3).fillColour());
    EXPECT_EQ(viewerPixel(108, 105), 0u);
    EXPECT_TRUE(control<ShapeWidget>("shpTranColor")->hasSolidOutline());
}

TEST_F(Transparent, AFirstLoadWithoutGraphicsLeavesTheBoxTickedButDisabled) {
    PaletteEntries entries = DistinctGreys();
    entries[12] = Grey(90, 0);
    ModalAnswers answers({ModalAnswers::Click(QMessageBox::Yes)});
    loadSection(SectionBuilder().palette(entries));
    ASSERT_EQ(answers.seen().size(), 1u);
    EXPECT_EQ(answers.seen()[0].text, "No graphics!");
    EXPECT_TRUE(control<QCheckBox>("chkUseTranColor")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("chkUseTranColor")->isEnabled());
    EXPECT_EQ(window().userInterface().labelControl(Label::DataSize)->text(), "Transparence");
}

} // namespace
} // namespace tessaline::uitest
