// The window as it opens, before anything is loaded, and what cancelling a dialog leaves.

#include "ModalAnswer.h"
#include "WindowFixture.h"
#include "ui/AboutBox.h"
#include "ui/CaptionLabel.h"
#include "ui/EditionPage.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace tessaline::uitest {
namespace {

using StartState = WindowTest;

TEST_F(StartState, ShowsTheGraphicsPageAndTheCaption) {
    EXPECT_EQ(window().PageControl1->currentWidget(), window().tsGraphix);
    EXPECT_EQ(window().windowTitle(), "Tessaline Editor - 0.6 -  by Kelmor from Vantrell Team");
    EXPECT_EQ(window().centralWidget()->size(), QSize(721, 469));
    EXPECT_EQ(window().pos(), QPoint(137, 157));
    EXPECT_EQ(window().minimumSize(), window().maximumSize()); // no resizing
    EXPECT_TRUE(window().windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window().windowFlags() & Qt::WindowMaximizeButtonHint);
    const QStringList pages{window().PageControl1->tabText(0), window().PageControl1->tabText(1),
                            window().PageControl1->tabText(2)};
    EXPECT_EQ(pages, QStringList({"Information", "Graphics", "Edition"}));
}

TEST_F(StartState, ViewerIsAllBlackAndShowsThePanel) {
    for (int y = 0; y < page().ImageGFX->surfaceHeight(); ++y)
        for (int x = 0; x < page().ImageGFX->surfaceWidth(); ++x)
            ASSERT_EQ(viewerPixel(x, y), 0u) << x << "," << y;
    // Black is see-through: the grabbed viewer shows the panel's own colour, not black.
    const QImage shown = page().PanelGFX->grab().toImage();
    const QColor panel = page().PanelGFX->palette().color(page().PanelGFX->backgroundRole());
    EXPECT_EQ(shown.pixelColor(100, 100).rgb(), panel.rgb());
}

TEST_F(StartState, SwatchesAreDarkWithoutOutlineAndTheSampleIsFramedWhite) {
    for (int i = 0; i < SwatchCount; ++i) {
        ASSERT_EQ(swatch(i).fillColour(), QColor(17, 15, 17)) << i;
        ASSERT_FALSE(swatch(i).hasSolidOutline()) << i;
        ASSERT_EQ(swatch(i).tag(), i);
        ASSERT_EQ(swatch(i).geometry(), QRect(424 + 13 * (i % 16), 74 + 13 * (i / 16), 12, 12));
    }
    EXPECT_EQ(page().shpTranColor->fillColour(), QColor(Qt::white));
    EXPECT_EQ(page().shpTranColor->tag(), 0);
    EXPECT_TRUE(page().shpTranColor->hasSolidOutline());
    EXPECT_FALSE(page().shpHide->isVisible());
}

TEST_F(StartState, LabelsShowTheirDesignedTexts) {
    const struct {
        Label label;
        const char* text;
    } cases[] = {
        {Label::HeaderName, "Name : "},
        {Label::HeaderVersion, "Version :"},
        {Label::HeaderDate, "Date :"},
        {Label::HeaderSize, "Size : "},
        {Label::PaletteColours, "Palette : 0 colours"},
        {Label::GraphicsCount, "Graphics : 0 items"},
        {Label::DataSize, "Data Size: 0"},
        {Label::UncompressedSize, "Uncompressed Data Size: 0"},
        {Label::Height, "Height : 0"},
        {Label::Width, "Width : 0"},
        {Label::GraphicId, "Graphic ID :  #000000"},
        {Label::RowFill, "Offset:  0"},
        {Label::Position, "0/0"},
        {Label::SameColours, "Same colours in the palette :  0"},
    };
    for (const auto& c : cases) {
        CaptionLabel* shown = window().userInterface().labelControl(c.label);
        ASSERT_NE(shown, nullptr) << LabelName(c.label).toStdString();
        EXPECT_EQ(shown->text(), c.text) << LabelName(c.label).toStdString();
    }
}

TEST_F(StartState, MenusCarryTheirCaptionsAndStartStates) {
    const MainMenu& m = window().MainMenu1;
    const struct {
        QAction* item;
        const char* caption;
        bool enabled;
    } cases[] = {
        {m.mnuFile->menuAction(), "&File", true},
        {m.mnuLoadFirmware, "&Load File", true},
        {m.mnuApplyModPack, "Apply Mod &Pack…", false},
        {m.mnuExit, "&Exit", true},
        {m.mnuPalette->menuAction(), "&Palette", true},
        {m.mnuPLTExtract, "&Extract ", false},
        {m.mnuPLTReset, "&Reset", false},
        {m.GetfromDirectory1, "&Get from Directory", true},
        {m.mnuChecksharedcolor, "Check shared color", true},
        {m.mnuGFX->menuAction(), "&Graphics", false},
        {m.mnuGFXExtract, "Extract", true},
        {m.mnuScript->menuAction(), "Tessaline", false},
        {m.mnuScriptCompile, "&Compile", true},
        {m.mnuScriptInsert, "&Insert in Firmware", false},
        {m.mnuCreateGUIfile, "&Create GUI file", false},
        {m.ExtractTessaline, "&Extract Tessaline", true},
        {m.mnuHelp->menuAction(), "Help", true},
        {m.mnuHelpAbout, "&About", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.item->text(), c.caption);
        EXPECT_EQ(c.item->isEnabled(), c.enabled) << c.caption;
    }
    EXPECT_TRUE(m.mnuChecksharedcolor->isCheckable());
    EXPECT_TRUE(m.mnuChecksharedcolor->isChecked());
    EXPECT_FALSE(page().cmdGFXReplace->isEnabled());
    EXPECT_FALSE(page().chkUseTranColor->isEnabled());
    EXPECT_TRUE(page().cmdBefore->isEnabled());
    EXPECT_TRUE(page().cmdAfter->isEnabled());
}

TEST_F(StartState, EveryDocumentCommandHasItsControl) {
    for (int i = 0; i < ControlCount; ++i) {
        const auto command = static_cast<Control>(i);
        QObject* control = window().userInterface().controlOf(command);
        ASSERT_NE(control, nullptr) << ControlName(command).toStdString();
        EXPECT_EQ(control->property("enabled").toBool(), document().view().isEnabled(command))
            << ControlName(command).toStdString();
    }
}

TEST_F(StartState, CheckSharedColourTicksItselfOnEachClick) {
    QAction* item = window().MainMenu1.mnuChecksharedcolor;
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(document().view().checkSharedColour());
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(document().view().checkSharedColour());
}

TEST_F(StartState, ExitClosesTheWindow) {
    ASSERT_TRUE(triggerIfAvailable(window().MainMenu1.mnuExit));
    EXPECT_FALSE(window().isVisible());
}

TEST_F(StartState, AboutBoxShowsTheVersionAndClosesOnOk) {
    AboutBox about([this] { return document().paths().VersionText; }, &window());
    about.Version->setText("designed text");
    window().setAboutBox(&about);
    QString shownVersion;
    ModalAnswers answers({[&](QWidget* modal) {
        auto* box = qobject_cast<AboutBox*>(modal);
        ASSERT_NE(box, nullptr);
        shownVersion = box->Version->text();
        EXPECT_EQ(box->windowTitle(), "About");
        EXPECT_EQ(box->size(), QSize(330, 237));
        EXPECT_TRUE(box->OKButton->isDefault());
        QTest::mouseClick(box->OKButton, Qt::LeftButton);
    }});
    ASSERT_TRUE(triggerIfAvailable(window().MainMenu1.mnuHelpAbout));
    EXPECT_EQ(shownVersion, "Version 0.6");
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(answers.unanswered(), 0);
}

TEST_F(StartState, CancellingADialogChangesNothing) {
    const struct {
        const char* what;
        QAction* item;
        QPushButton* button;
        bool picture;
    } cases[] = {
        {"load", window().MainMenu1.mnuLoadFirmware, nullptr, false},
        {"get from directory", window().MainMenu1.GetfromDirectory1, nullptr, true},
        {"load graphic", nullptr, window().TabSheet1->cmdLoadGFX, true},
    };
    for (const auto& c : cases) {
        const QString caption = window().windowTitle();
        const QString workFolder = document().paths().WorkFolder;
        const int top = document().palette().PaletteTop();
        (c.picture ? pictureAnswers : firmwareAnswers).push_back(std::nullopt);
        if (c.item != nullptr)
            c.item->trigger();
        else
            QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_TRUE(firmwareAnswers.empty() && pictureAnswers.empty()) << c.what;
        EXPECT_EQ(window().windowTitle(), caption) << c.what;
        EXPECT_EQ(document().paths().WorkFolder, workFolder) << c.what;
        EXPECT_EQ(document().palette().PaletteTop(), top) << c.what;
        EXPECT_EQ(document().paths().ToolFolder, "Tessaline/") << c.what;
        EXPECT_FALSE(page().cmdGFXReplace->isEnabled()) << c.what;
        EXPECT_EQ(page().ListGraphics->count(), 0) << c.what;
    }
}

} // namespace
} // namespace tessaline::uitest
