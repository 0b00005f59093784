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

// Checks the fixed geometry and caption of a fresh window. The captions of the three tabs are
// compared in order, so a reordered page fails as well as a renamed one.
TEST_F(StartState, ShowsTheGraphicsPageAndTheCaption) {
    EXPECT_EQ(control<QTabWidget>("PageControl1")->currentWidget(), &page());
    EXPECT_EQ(window().windowTitle(), "Tessaline Editor - 0.6 -  by Kelmor from Vantrell Team");
    EXPECT_EQ(window().centralWidget()->size(), QSize(721, 469));
    EXPECT_EQ(window().pos(), QPoint(137, 157));
    // Equal minimum and maximum sizes are what pins the window; the missing maximize button below
    // goes with that.
    EXPECT_EQ(window().minimumSize(), window().maximumSize()); // no resizing
    EXPECT_TRUE(window().windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window().windowFlags() & Qt::WindowMaximizeButtonHint);
    const QStringList pages{control<QTabWidget>("PageControl1")->tabText(0),
                            control<QTabWidget>("PageControl1")->tabText(1),
                            control<QTabWidget>("PageControl1")->tabText(2)};
    EXPECT_EQ(pages, QStringList({"Information", "Graphics", "Edition"}));
}

// Checks the viewer twice: the stored pixels must all be 0, and the rendered panel must show its
// own background where they are.
TEST_F(StartState, ViewerIsAllBlackAndShowsThePanel) {
    // ASSERT ends the test at the first wrong pixel, so a broken surface gives one message with
    // its position instead of one for each pixel.
    for (int y = 0; y < surface()->surfaceHeight(); ++y)
        for (int x = 0; x < surface()->surfaceWidth(); ++x)
            ASSERT_EQ(viewerPixel(x, y), 0u) << x << "," << y;
    // Black is see-through: the grabbed viewer shows the panel's own colour, not black.
    const QImage shown = control<QFrame>("PanelGFX")->grab().toImage();
    // The expected colour is taken from the panel's own palette and background role, so the check
    // holds under any desktop theme.
    const QColor panel =
        control<QFrame>("PanelGFX")->palette().color(control<QFrame>("PanelGFX")->backgroundRole());
    EXPECT_EQ(shown.pixelColor(100, 100).rgb(), panel.rgb());
}

TEST_F(StartState, SwatchesAreDarkWithoutOutlineAndTheSampleIsFramedWhite) {
    // Fill, outline, tag and place of each swatch. The tag equals the palette entry number.
    for (int i = 0; i < SwatchCount; ++i) {
        ASSERT_EQ(swatch(i).fillColour(), QColor(17, 15, 17)) << i;
        ASSERT_FALSE(swatch(i).hasSolidOutline()) << i;
        ASSERT_EQ(swatch(i).tag(), i);
        // Sixteen swatches to a row, 13 pixels apart and 12 wide, which leaves a gap of one.
        // Swatch 17 is in column 1 of row 1, at (437, 87); swatch 255 is at (619, 269).
        ASSERT_EQ(swatch(i).geometry(), QRect(424 + 13 * (i % 16), 74 + 13 * (i / 16), 12, 12));
    }
    EXPECT_EQ(control<ShapeWidget>("shpTranColor")->fillColour(), QColor(Qt::white));
    EXPECT_EQ(control<ShapeWidget>("shpTranColor")->tag(), 0);
    EXPECT_TRUE(control<ShapeWidget>("shpTranColor")->hasSolidOutline());
    // This shape belongs to the window but must stay invisible at the start.
    EXPECT_FALSE(control<ShapeWidget>("shpHide")->isVisible());
}

TEST_F(StartState, LabelsShowTheirDesignedTexts) {
    // The texts are compared exactly, including trailing and double spaces, so tidying a caption
    // in the window breaks this table.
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
    // Each label is looked up by its enum value. The null check comes first because the next line
    // dereferences the pointer.
    for (const auto& c : cases) {
        CaptionLabel* shown = window().userInterface().labelControl(c.label);
        ASSERT_NE(shown, nullptr) << LabelName(c.label).toStdString();
        EXPECT_EQ(shown->text(), c.text) << LabelName(c.label).toStdString();
    }
}

TEST_F(StartState, MenusCarryTheirCaptionsAndStartStates) {
    // A menu is represented by its menuAction, which carries its title and enabled state, so menus
    // and plain items fit into one table.
    const struct {
        QAction* item;
        const char* caption;
        bool enabled;
    } cases[] = {
        {menu("mnuFile")->menuAction(), "&File", true},
        {action("mnuLoadFirmware"), "&Load File", true},
        {action("mnuApplyModPack"), "Apply Mod &Pack…", false},
        {action("mnuExit"), "&Exit", true},
        {menu("mnuPalette")->menuAction(), "&Palette", true},
        {action("mnuPLTExtract"), "&Extract ", false},
        {action("mnuPLTReset"), "&Reset", false},
        {action("GetfromDirectory1"), "&Get from Directory", true},
        {action("mnuChecksharedcolor"), "Check shared color", true},
        {menu("mnuGFX")->menuAction(), "&Graphics", false},
        {action("mnuGFXExtract"), "Extract", true},
        {menu("mnuScript")->menuAction(), "Tessaline", false},
        {action("mnuScriptCompile"), "&Compile", true},
        {action("mnuScriptInsert"), "&Insert in Firmware", false},
        {action("mnuCreateGUIfile"), "&Create GUI file", false},
        {action("ExtractTessaline"), "&Extract Tessaline", true},
        {menu("mnuHelp")->menuAction(), "Help", true},
        {action("mnuHelpAbout"), "&About", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.item->text(), c.caption);
        // This is the item's own state and not whether it can be reached: "Extract" is enabled
        // while its menu "&Graphics" is disabled, and the same goes for "&Compile" under
        // "Tessaline".
        EXPECT_EQ(c.item->isEnabled(), c.enabled) << c.caption;
    }
    EXPECT_TRUE(action("mnuChecksharedcolor")->isCheckable());
    EXPECT_TRUE(action("mnuChecksharedcolor")->isChecked());
    EXPECT_FALSE(button("cmdGFXReplace")->isEnabled());
    EXPECT_FALSE(control<QCheckBox>("chkUseTranColor")->isEnabled());
    // The two navigation buttons are enabled even with nothing loaded, so their handlers have to
    // cope with an empty document.
    EXPECT_TRUE(button("cmdBefore")->isEnabled());
    EXPECT_TRUE(button("cmdAfter")->isEnabled());
}

TEST_F(StartState, EveryDocumentCommandHasItsControl) {
    // Walks all enum values from 0 to ControlCount - 1, so a command added without a control in
    // the window fails here.
    for (int i = 0; i < ControlCount; ++i) {
        const auto command = static_cast<Control>(i);
        QObject* control = window().userInterface().controlOf(command);
        ASSERT_NE(control, nullptr) << ControlName(command).toStdString();
        // Actions and widgets both have an "enabled" property, so one lookup by name serves either
        // kind without a cast. It must agree with the state the document's view holds.
        EXPECT_EQ(control->property("enabled").toBool(), document().view().isEnabled(command))
            << ControlName(command).toStdString();
    }
}

TEST_F(StartState, CheckSharedColourTicksItselfOnEachClick) {
    QAction* item = action("mnuChecksharedcolor");
    // Triggering a checkable action toggles it. The view's flag has to follow each time, and the
    // second click must bring both back to the ticked start state.
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(document().view().checkSharedColour());
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(document().view().checkSharedColour());
}

TEST_F(StartState, ExitClosesTheWindow) {
    ASSERT_TRUE(triggerIfAvailable(action("mnuExit")));
    // Closing hides the window without destroying it here, so it can still be asked.
    EXPECT_FALSE(window().isVisible());
}

TEST_F(StartState, AboutBoxShowsTheVersionAndClosesOnOk) {
    // The box receives a function for the version and not a fixed text. It lives on the stack with
    // the window as its parent, and it is destroyed at the end of the test body, before the
    // window, which removes it from the parent's children in time.
    AboutBox about([this] { return document().paths().VersionText; }, &window());
    // A deliberately wrong text: "Version 0.6" can be seen later only if the label is filled in
    // again when the box opens.
    Find<QLabel>(about, "Version")->setText("designed text");
    window().setAboutBox(&about);
    QString shownVersion;
    // The lambda runs while the box is open and the trigger below is still waiting. A failed
    // ASSERT_NE in it leaves only the lambda, not the test.
    ModalAnswers answers({[&](QWidget* modal) {
        auto* box = qobject_cast<AboutBox*>(modal);
        ASSERT_NE(box, nullptr);
        shownVersion = Find<QLabel>(*box, "Version")->text();
        EXPECT_EQ(box->windowTitle(), "About");
        EXPECT_EQ(box->size(), QSize(330, 237));
        QPushButton* ok = Find<QPushButton>(*box, "OKButton");
        EXPECT_TRUE(ok->isDefault());
        QTest::mouseClick(ok, Qt::LeftButton);
    }});
    ASSERT_TRUE(triggerIfAvailable(action("mnuHelpAbout")));
    // Compared after the box has closed, from the text copied while it was shown.
    EXPECT_EQ(shownVersion, "Version 0.6");
    EXPECT_FALSE(about.isVisible());
    // Zero unanswered means that the box really appeared and used up the prepared answer.
    EXPECT_EQ(answers.unanswered(), 0);
}

TEST_F(StartState, CancellingADialogChangesNothing) {
    // Each row sets either an item or a button and leaves the other null. The picture flag names
    // the queue of answers its dialog draws from; "get from directory" asks for a picture too.
    const struct {
        const char* what;
        QAction* item;
        QPushButton* button;
        bool picture;
    } cases[] = {
        {"load", action("mnuLoadFirmware"), nullptr, false},
        {"get from directory", action("GetfromDirectory1"), nullptr, true},
        {"load graphic", nullptr, button("cmdLoadGFX"), true},
    };
    for (const auto& c : cases) {
        // Taken again for each case, so every comparison is with the state just before that
        // dialog.
        const QString caption = window().windowTitle();
        const QString workFolder = document().paths().WorkFolder;
        const int top = document().palette().PaletteTop();
        (c.picture ? pictureAnswers : firmwareAnswers).push_back(std::nullopt);
        // A null item means that the dialog is opened by a click on the button.
        if (c.item != nullptr)
            c.item->trigger();
        else
            QTest::mouseClick(c.button, Qt::LeftButton);
        // The queued empty answer stands for Cancel. Both queues being empty shows that the dialog
        // was asked for; otherwise the checks below would pass without testing anything.
        EXPECT_TRUE(firmwareAnswers.empty() && pictureAnswers.empty()) << c.what;
        EXPECT_EQ(window().windowTitle(), caption) << c.what;
        EXPECT_EQ(document().paths().WorkFolder, workFolder) << c.what;
        EXPECT_EQ(document().palette().PaletteTop(), top) << c.what;
        EXPECT_EQ(document().paths().ToolFolder, "Tessaline/") << c.what;
        EXPECT_FALSE(button("cmdGFXReplace")->isEnabled()) << c.what;
        EXPECT_EQ(list()->count(), 0) << c.what;
    }
}

} // namespace
} // namespace tessaline::uitest
