// "Load Graphic" and "Replace by inserted Graphic" as the window runs them.

#include "ModalAnswer.h"
#include "WindowFixture.h"
#include "document/QtColour.h"
#include "ui/EditionPage.h"
#include "ui/StatusLine.h"

#include <QLabel>
#include <QTest>

namespace tessaline::uitest {
namespace {

const QString SizeWarning = "The graphics has not the same size! Do you want to continue?";

// A 4 x 2 picture: two greys of the palette and two colours it does not have.
QImage Picture() {
    QImage picture(4, 2, QImage::Format_RGB32);
    const QRgb row0[] = {qRgb(16, 16, 16), qRgb(17, 17, 17), qRgb(200, 10, 30), qRgb(16, 16, 16)};
    const QRgb row1[] = {qRgb(30, 200, 10), qRgb(16, 16, 16), qRgb(17, 17, 17), qRgb(17, 17, 17)};
    for (int x = 0; x < 4; ++x) {
        picture.setPixel(x, 0, row0[x]);
        picture.setPixel(x, 1, row1[x]);
    }
    return picture;
}

// Entries 199 to 255 share one colour, so the palette has room for the picture's two new
// colours (they go to 200 and 201).
PaletteEntries RoomyPalette() {
    PaletteEntries entries = DistinctGreys();
    for (std::size_t i = 200; i < 256; ++i)
        entries[i] = entries[199];
    return entries;
}

class Replace : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // One 4 x 2 graphic, then four 5 x 3 ones for the answers to the size warning.
        SectionBuilder section;
        section.filled(0xA0, 4, 2, 9);
        for (std::uint32_t id = 0xA1; id <= 0xA4; ++id)
            section.filled(id, 5, 3, 10);
        section.palette(RoomyPalette());
        loadSection(section);
        pictureAnswers.push_back(writePicture("import.bmp", Picture()));
        QTest::mouseClick(button("cmdLoadGFX"), Qt::LeftButton);
    }

    // The viewer shows the picture, drawn from its top-left pixel.
    ::testing::AssertionResult showsPicture(QPoint first) {
        const QImage picture = Picture();
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                if (viewerPixel(first.x() + x, first.y() + y) != FromQRgb(picture.pixel(x, y)))
                    return ::testing::AssertionFailure() << "differs at " << x << "," << y;
        return ::testing::AssertionSuccess();
    }
};

TEST_F(Replace, LoadGraphicShowsThePictureAtItsSizeAndEnablesReplace) {
    const QLabel* shown = control<QLabel>("imgImport");
    EXPECT_EQ(shown->size(), QSize(4, 2));
    EXPECT_EQ(shown->pixmap().toImage().convertToFormat(QImage::Format_RGB32), Picture());
    EXPECT_TRUE(button("cmdGFXReplace")->isEnabled());
}

TEST_F(Replace, SameSizeReplacesWithoutAskingAndRedraws) {
    ModalAnswers answers({});
    QTest::mouseClick(button("cmdGFXReplace"), Qt::LeftButton);
    EXPECT_TRUE(answers.seen().empty());
    EXPECT_EQ(document().graphics().at(0).ID, 0xA0u);
    EXPECT_EQ(document().graphics().at(0).Pixels, document().staged().Graphic.Pixels);
    EXPECT_TRUE(showsPicture({107, 105}));
}

TEST_F(Replace, ASizeChangeAsksAndOnlyNoStops) {
    const struct {
        const char* what;
        ModalAnswers::Answer answer;
        bool replaced;
    } cases[] = {
        {"No", ModalAnswers::Click(QMessageBox::No), false},
        {"closed", ModalAnswers::CloseWindow(), true},
        {"Escape", ModalAnswers::PressEscape(), true},
        {"Yes", ModalAnswers::Click(QMessageBox::Yes), true},
    };
    std::uint32_t id = 0xA0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        button("cmdAfter")->click(); // the next 5 x 3 graphic
        const int position = static_cast<int>(++id - 0xA0);
        ModalAnswers answers({c.answer});
        QTest::mouseClick(button("cmdGFXReplace"), Qt::LeftButton);
        // Read after the click: a replacement puts a new graphic in the list's place.
        const TGFX& target = document().graphics().at(position);

        ASSERT_EQ(answers.seen().size(), 1u);
        EXPECT_EQ(answers.seen()[0].text, SizeWarning);
        EXPECT_EQ(answers.seen()[0].buttons, (std::vector{QMessageBox::Yes, QMessageBox::No}));
        EXPECT_EQ(target.Width, c.replaced ? 4 : 5);
        EXPECT_EQ(target.Height, c.replaced ? 2 : 3);
        EXPECT_EQ(target.RowFill, c.replaced ? 0 : 3);
        EXPECT_EQ(target.ID, id);
        if (c.replaced) {
            EXPECT_TRUE(showsPicture({107, 105}));
        }
    }
}

// The picture's two new colours went to entries 200 and 201; Reset leaves them to the graphic
// that shows them, and the status line says so.
TEST_F(Replace, ResetKeepsTheColoursOfTheReplacedGraphic) {
    QTest::mouseClick(button("cmdGFXReplace"), Qt::LeftButton);
    ASSERT_TRUE(showsPicture({107, 105}));
    ASSERT_TRUE(triggerIfAvailable(action("mnuPLTReset")));
    window().ListGraphicsClick();
    EXPECT_TRUE(showsPicture({107, 105}));
    EXPECT_EQ(window().statusLine().message(),
              "Palette reset; entries 200\u2013201 kept: graphic 001 uses them");
    EXPECT_EQ(swatch(200).fillColour(), QColor(200, 10, 30));
}

using ReplaceWithoutSection = WindowTest;

TEST_F(ReplaceWithoutSection, LoadGraphicLeavesReplaceDisabled) {
    pictureAnswers.push_back(writePicture("import.bmp", Picture()));
    QTest::mouseClick(button("cmdLoadGFX"), Qt::LeftButton);
    EXPECT_EQ(document().staged().Graphic.Width, 4);
    EXPECT_FALSE(button("cmdGFXReplace")->isEnabled());
}

} // namespace
} // namespace tessaline::uitest
