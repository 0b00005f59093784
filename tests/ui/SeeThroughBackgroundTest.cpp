// View > "See-through Background": what hidden pixels, opaque black and the space around the
// graphic show in the viewer and the gallery, and the choice kept for the next start.

#include "ui/SeeThroughBackground.h"

#include "WindowFixture.h"
#include "ui/GalleryModel.h"
#include "ui/GalleryWindow.h"
#include "ui/ProgramSettings.h"
#include "ui/ViewSettings.h"

#include <QEnterEvent>
#include <QFrame>
#include <QTest>

namespace tessaline::uitest {
namespace {

using Kind = SeeThroughBackground::Kind;

// A 4 x 2 graphic drawn from (107, 105): its left half the hidden entry 5, its right half
// entry 1, opaque black.
constexpr QPoint Hidden(107, 105);
constexpr QPoint Black(109, 105);
constexpr DisplayColour Chosen = 0x00CC6633; // #3366CC

class SeeThrough : public WindowTest {
protected:
    void SetUp() override {
        ClearSettings();
        WindowTest::SetUp();
        PaletteEntries entries = DistinctGreys();
        entries[1] = Grey(0);
        entries[5] = Grey(60, 0);
        loadSection(
            SectionBuilder().pixels(0x80, 4, 2, Bytes{5, 5, 1, 1, 5, 5, 1, 1}).palette(entries));
        ASSERT_EQ(document().palette().DisplayPalette()[1], 0u);
        ASSERT_EQ(document().view().transparent().Tag, 5);
    }
    void TearDown() override {
        WindowTest::TearDown();
        ClearSettings();
    }
    static void ClearSettings() {
        QSettings settings = ProgramSettings();
        settings.remove("SeeThroughBackground");
        settings.remove("SeeThroughColour");
    }
    // What the screen shows at a surface point: the viewer's panel drawn as a whole.
    QColor shown(QPoint at) {
        auto* panel = control<QFrame>("PanelGFX");
        return panel->grab().toImage().pixelColor(surface()->mapTo(panel, at));
    }
    // The colour of the panel itself, where no surface lies over it.
    QColor panelColour() { return control<QFrame>("PanelGFX")->palette().color(QPalette::Window); }
    void choose(const char* item, std::optional<DisplayColour> answer = std::nullopt) {
        if (answer)
            colourAnswers.push_back(answer);
        action(item)->trigger();
    }
};

QColor Colour(DisplayColour c) {
    return {RedOf(c), GreenOf(c), BlueOf(c)};
}

TEST_F(SeeThrough, EachChoiceShowsItsBackgroundAndBlackIsBlackWhereTheBackgroundIsOwn) {
    EXPECT_TRUE(action("mnuBackgroundPanel")->isChecked()); // the designed default
    const QColor dark = Colour(SeeThroughBackground::DarkSquare);
    const QColor light = Colour(SeeThroughBackground::LightSquare);
    const struct {
        const char* item;
        Kind kind;
        bool panel;            // hidden pixels, black and the space around show the panel
        QColor hidden, around; // otherwise
    } choices[] = {
        // (107, 105) lies in square (13, 13), (5, 5) in (0, 0): dark; (13, 5) in (1, 0): light.
        {"mnuBackgroundCheckerboard", Kind::Checkerboard, false, dark, dark},
        {"mnuBackgroundColour", Kind::Colour, false, Colour(Chosen), Colour(Chosen)},
        {"mnuBackgroundPanel", Kind::PanelColour, true, {}, {}},
    };
    for (const auto& c : choices) {
        SCOPED_TRACE(c.item);
        choose(c.item, c.kind == Kind::Colour ? std::optional(Chosen) : std::nullopt);
        EXPECT_TRUE(action(c.item)->isChecked());
        EXPECT_EQ(ReadSeeThroughBackground().kind, c.kind);
        if (c.panel) {
            EXPECT_EQ(shown(Hidden), panelColour());
            EXPECT_EQ(shown(Black), panelColour());
            EXPECT_EQ(shown({5, 5}), panelColour());
        } else {
            EXPECT_EQ(shown(Hidden), c.hidden);
            EXPECT_EQ(shown(Black), QColor(Qt::black));
            EXPECT_EQ(shown({5, 5}), c.around);
            EXPECT_EQ(shown({13, 5}), c.kind == Kind::Checkerboard ? light : c.around);
        }
        // A pixel reads as it always did: hidden and black alike read black.
        EXPECT_EQ(viewerPixel(Hidden.x(), Hidden.y()), 0u);
        EXPECT_EQ(viewerPixel(Black.x(), Black.y()), 0u);
    }
    // Unticking the transparent colour shows entry 5 in its grey on any background.
    choose("mnuBackgroundCheckerboard");
    QTest::mouseClick(control<QCheckBox>("chkUseTranColor"), Qt::LeftButton);
    EXPECT_EQ(shown(Hidden), QColor(60, 60, 60));
    EXPECT_EQ(shown(Black), QColor(Qt::black));
}

// The mark of a hovered swatch's pixels (here at 1x, where they blink) stands out from what
// the screen shows, the checkerboard under hidden pixels included, and gives back each pixel
// as it was stored: black stays opaque, a hidden pixel see-through.
TEST_F(SeeThrough, TheMarkOfAnEntrysPixelsStandsOutAndLeavesThemAsTheyWere) {
    choose("mnuBackgroundCheckerboard");
    const QColor dark = Colour(SeeThroughBackground::DarkSquare);
    const auto hover = [&](int entry, bool enter) {
        if (enter) {
            QEnterEvent event(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
            QCoreApplication::sendEvent(&swatch(entry), &event);
        } else {
            QEvent event(QEvent::Leave);
            QCoreApplication::sendEvent(&swatch(entry), &event);
        }
    };
    hover(1, true);
    EXPECT_EQ(shown(Black), QColor(Qt::white));
    hover(1, false);
    EXPECT_EQ(shown(Black), QColor(Qt::black));

    hover(5, true);
    EXPECT_EQ(shown(Hidden), QColor(0x3F, 0x3F, 0x3F)); // the dark square inverted
    hover(5, false);
    EXPECT_EQ(shown(Hidden), dark);
    EXPECT_EQ(shown(Black), QColor(Qt::black));
}

TEST_F(SeeThrough, AColourCancelledKeepsTheChoiceBeforeAndTheNextAskStartsFromTheLastColour) {
    choose("mnuBackgroundCheckerboard");
    colourAnswers.push_back(std::nullopt);
    action("mnuBackgroundColour")->trigger();
    EXPECT_TRUE(action("mnuBackgroundCheckerboard")->isChecked());
    EXPECT_FALSE(action("mnuBackgroundColour")->isChecked());
    EXPECT_EQ(surface()->background().kind, Kind::Checkerboard);
    choose("mnuBackgroundColour", Chosen);
    choose("mnuBackgroundPanel");
    choose("mnuBackgroundColour", 0x00000000);
    EXPECT_EQ(colourPresets, (std::vector<DisplayColour>{0x00FFFFFF, 0x00FFFFFF, Chosen}));
    EXPECT_EQ(surface()->background(), (SeeThroughBackground{Kind::Colour, 0}));
}

TEST_F(SeeThrough, TheGalleryDrawsBlackOpaqueOnlyWithABackgroundOfItsOwn) {
    GalleryWindow& gallery = window().gallery();
    const auto alphas = [&] {
        const QImage thumbnail = gallery.model().thumbnail(0);
        // 4 x 2 at 16x in a 64-pixel cell: the hidden half, then the black one.
        return std::pair{qAlpha(thumbnail.pixel(5, 5)), qAlpha(thumbnail.pixel(40, 5))};
    };
    EXPECT_EQ(alphas(), (std::pair{0, 0}));
    choose("mnuBackgroundCheckerboard");
    EXPECT_EQ(alphas(), (std::pair{0, 255}));
    EXPECT_EQ(QColor(gallery.model().thumbnail(0).pixel(40, 5)), QColor(Qt::black));
    choose("mnuBackgroundPanel");
    EXPECT_EQ(alphas(), (std::pair{0, 0}));
}

TEST_F(SeeThrough, TheNextWindowStartsWithTheLastChoice) {
    choose("mnuBackgroundColour", Chosen);
    MainWindow next;
    EXPECT_TRUE(Find<QAction>(next, "mnuBackgroundColour")->isChecked());
    EXPECT_FALSE(Find<QAction>(next, "mnuBackgroundPanel")->isChecked());
    EXPECT_EQ(Find<GraphicSurface>(next, "ImageGFX")->background(),
              (SeeThroughBackground{Kind::Colour, Chosen}));
}

} // namespace
} // namespace tessaline::uitest
