// Graphics > "Extract &Indexed" and the palette files of Palette > "Export Palette &File…" and
// "Import Palette F&ile…", as the window offers them.

#include "ModalAnswer.h"
#include "WindowFixture.h"
#include "ui/EditionPage.h"

#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QTest>
#include <string>

namespace tessaline::uitest {
namespace {

// Graphic 0x90: 3 3 4 4 / 7 7 8 8, where 7 and 8 show the same grey.
class IndexedMenus : public WindowTest {
protected:
    void SetUp() override {
        // The base fixture goes first: the hooks replaced below belong to the window that window()
        // returns.
        WindowTest::SetUp();
        PaletteEntries entries = DistinctGreys();
        // With entries 7 and 8 showing one colour, a comparison of colours can't tell them apart;
        // only a comparison of index bytes can.
        entries[7] = entries[8] = Grey(100);
        section_ =
            SectionBuilder().pixels(0x90, 4, 2, Bytes{3, 3, 4, 4, 7, 7, 8, 8}).palette(entries);
        // Both hooks read paletteFile when they are called, not here, so a test sets the path
        // later and export and import then use the same file.
        window().userInterface().Dialogs.paletteFileToWrite = [this] { return paletteFile; };
        window().userInterface().Dialogs.paletteFileToRead = [this] { return paletteFile; };
    }

    // Gives the object names in menu order, so comparing the whole list catches an added, missing
    // or moved item.
    static QStringList NamesOf(const QMenu* menu) {
        QStringList names;
        for (const QAction* action : menu->actions())
            names << action->objectName();
        return names;
    }

    SectionBuilder section_;
    std::optional<QString> paletteFile;
};

TEST_F(IndexedMenus, NewItemsFollowTheItemsTheyGoWith) {
    EXPECT_EQ(action("mnuGFXExtractIndexed")->text(), "Extract &Indexed");
    EXPECT_EQ(action("mnuPLTExportFile")->text(), "Export Palette &File…");
    EXPECT_EQ(action("mnuPLTImportFile")->text(), "Import Palette F&ile…");
    // After the items that were there, which keep their places.
    EXPECT_EQ(NamesOf(menu("mnuPalette")),
              (QStringList{"mnuPLTExtract", "mnuPLTReset", "GetfromDirectory1", "N2",
                           "mnuChecksharedcolor", "N4", "mnuPLTExportFile", "mnuPLTImportFile"}));
    // Here the new item stands right behind mnuGFXExtract, not at the end as the palette items do.
    EXPECT_EQ(NamesOf(menu("mnuGFX")),
              (QStringList{"mnuGFXExtract", "mnuGFXExtractIndexed", "N5", "mnuGFXLoadFolder",
                           "mnuGFXExistingColours", "N6", "mnuGFXExtractSheet", "mnuGFXLoadSheet",
                           "N7", "mnuGFXEditExternal", "mnuGFXStopExternal"}));

    // Three sections cover the cases: pixels without a palette, a palette without pixels, and
    // both.
    const QString noPalette =
        writeFile("nopalette.bin", SectionBuilder().filled(1, 4, 4, 5).firmware(false));
    const QString noGraphics =
        writeFile("nographics.bin", SectionBuilder().palette(DistinctGreys()).firmware(false));
    const QString full = writeFile("full.bin", section_.firmware(false));
    const struct {
        const char* what;
        QString load; // nothing loaded when empty
        // Serves both as the number of answers scripted for the step and as the number of boxes
        // expected.
        int boxes;
    } steps[] = {
        {"start", {}, 0},
        {"palette only", noGraphics, 1},
        {"loaded", full, 0},
        {"no palette", noPalette, 1},
    };
    // The steps share one window, so their order matters: "no palette" comes after "loaded" to
    // show that the Graphics menu is disabled again.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // The answers must be in place before the load, because a message box runs its own event
        // loop and the load doesn't return until it is closed.
        ModalAnswers answers(std::vector<ModalAnswers::Answer>(
            static_cast<std::size_t>(step.boxes), ModalAnswers::Click(QMessageBox::Yes)));
        if (!step.load.isEmpty())
            loadThroughMenu(step.load);
        EXPECT_EQ(answers.seen().size(), static_cast<std::size_t>(step.boxes));
        // The palette file items are held to the state of mnuPLTExtract, whatever that is in the
        // step, rather than to a fixed value.
        for (QAction* item : {action("mnuPLTExportFile"), action("mnuPLTImportFile")})
            EXPECT_EQ(item->isEnabled(), action("mnuPLTExtract")->isEnabled())
                << item->objectName().toStdString();
        // The item itself stays enabled in each step; what changes is the menu that holds it.
        EXPECT_TRUE(action("mnuGFXExtractIndexed")->isEnabled());
        // The std::string makes this a comparison of text; two const char pointers would compare
        // addresses.
        EXPECT_EQ(menu("mnuGFX")->menuAction()->isEnabled(), std::string(step.what) == "loaded");
    }
}

// Out through "Extract &Indexed", one pixel moved to the twin by another program, back in
// through "Load Graphic" and "Replace by inserted Graphic".
TEST_F(IndexedMenus, AnIndexEditedOutsideComesBackThroughLoadGraphic) {
    loadSection(section_);
    ASSERT_TRUE(triggerIfAvailable(action("mnuGFXExtract")));
    ASSERT_TRUE(triggerIfAvailable(action("mnuGFXExtractIndexed")));
    const QString pictures = folder.filePath("Tessaline/Ressource/Picture/");
    // The file name carries the graphic's number in decimal: 0x90 is 144. The two extracts differ
    // in extension, so both files exist side by side.
    EXPECT_TRUE(QFile::exists(pictures + "Im_ID_144.bmp"));
    QImage png(pictures + "Im_ID_144.png");
    // setPixel takes a palette index only in an indexed format; in an RGB format the same number
    // would be a colour.
    ASSERT_EQ(png.format(), QImage::Format_Indexed8);
    png.setPixel(2, 1, 8);
    png.setPixel(0, 0, 7);
    ASSERT_TRUE(png.save(pictures + "Im_ID_144.png", "PNG"));

    pictureAnswers.push_back(pictures + "Im_ID_144.png");
    QTest::mouseClick(button("cmdLoadGFX"), Qt::LeftButton);
    QTest::mouseClick(button("cmdGFXReplace"), Qt::LeftButton);
    // Compares the stored indices: the first byte went from 3 to 7, and an 8 there would look the
    // same on screen but fail here.
    EXPECT_EQ(document().graphics().at(0).Pixels, (Bytes{7, 3, 4, 4, 7, 7, 8, 8}));
    EXPECT_EQ(viewerPixel(107, 105), document().palette().DisplayPalette()[7]);
}

TEST_F(IndexedMenus, PaletteFileOutAndBackIsOneStepOfTheEditMenu) {
    loadSection(section_);
    // Entry 3 is the last one the edited file sets; its old colour is the reference after the undo
    // and after the failed import.
    const DisplayColour before = document().palette().DisplayPalette()[3];
    paletteFile = folder.filePath("colours.pal");
    ASSERT_TRUE(triggerIfAvailable(action("mnuPLTExportFile")));
    ASSERT_TRUE(QFile::exists(*paletteFile));

    // The four colour lines fill entries 0 to 3 in order, so entry 2 becomes 18 18 18 and entry 3
    // becomes 250 2 0.
    const std::string edited = "JASC-PAL\n0100\n4\n16 16 16\n17 17 17\n18 18 18\n250 2 0\n";
    writeFile("colours.pal", Bytes(edited.begin(), edited.end()));
    ASSERT_TRUE(triggerIfAvailable(action("mnuPLTImportFile")));
    EXPECT_EQ(swatch(3).fillColour(), QColor(250, 2, 0));
    EXPECT_EQ(document().palette().DisplayPalette()[2], MakeDisplayColour(18, 18, 18));
    EXPECT_EQ(action("mnuUndo")->text(), "&Undo Import Palette File");

    action("mnuUndo")->trigger();
    EXPECT_EQ(document().palette().DisplayPalette()[3], before);
    // DisplayColour keeps red in its low byte and QRgb keeps blue there, so the value is rebuilt
    // by component; the mask drops the alpha byte.
    EXPECT_EQ(swatch(3).fillColour().rgb() & 0xFFFFFFu,
              static_cast<QRgb>(qRgb(RedOf(before), GreenOf(before), BlueOf(before))) & 0xFFFFFFu);

    // A malformed file: one box naming the file and the line, and nothing changes.
    writeFile("colours.pal", Bytes{'J', 'A', 'S', 'C', '-', 'P', 'A', 'L', '\n'});
    ModalAnswers answers({ModalAnswers::Click(QMessageBox::Yes)});
    ASSERT_TRUE(triggerIfAvailable(action("mnuPLTImportFile")));
    ASSERT_EQ(answers.seen().size(), 1u);
    EXPECT_EQ(answers.seen()[0].text,
              "Cannot read palette \"colours.pal\": line 2: expected version 0100");
    // Under Qt::AutoText a file name that looks like markup could be rendered as rich text.
    EXPECT_EQ(answers.seen()[0].textFormat, Qt::PlainText);
    EXPECT_EQ(document().palette().DisplayPalette()[3], before);
}

TEST_F(IndexedMenus, PaletteFileDialogsOfferEveryFormat) {
    QFileDialog& save = *control<QFileDialog>("dlgSavePalette");
    // Also the tail of the open dialog's list below, so both dialogs must offer the same formats
    // in the same order.
    const QStringList formats{
        "GIMP palette [*.gpl] (*.gpl *.GPL)", "JASC-PAL [*.pal] (*.pal *.PAL)",
        "Adobe colour table [*.act] (*.act *.ACT)", "hex colour list [*.hex] (*.hex *.HEX)",
        "palette PNG [*.png] (*.png *.PNG)"};
    EXPECT_EQ(save.nameFilters(), formats);
    EXPECT_EQ(save.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(save.defaultSuffix(), "gpl");
    for (const auto& [filter, suffix] : {std::pair{2, "act"}, {3, "hex"}, {4, "png"}}) {
        save.selectNameFilter(formats[filter]);
        // Qt emits filterSelected when the user picks a filter, not on selectNameFilter, so the
        // test emits it to have the suffix follow.
        emit save.filterSelected(formats[filter]);
        EXPECT_EQ(save.defaultSuffix(), suffix);
    }

    QFileDialog& open = *control<QFileDialog>("dlgOpenPalette");
    // One entry matching all five formats comes first, ahead of the single formats.
    EXPECT_EQ(open.nameFilters(),
              QStringList{"palette [*.gpl; *.pal; *.act; *.hex; *.png] (*.gpl *.GPL *.pal *.PAL "
                          "*.act *.ACT *.hex *.HEX *.png *.PNG)"} +
                  formats);
    EXPECT_EQ(open.fileMode(), QFileDialog::ExistingFile);
}

} // namespace
} // namespace tessaline::uitest
