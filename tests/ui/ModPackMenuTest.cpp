// File > "Apply Mod &Pack…" in the window: the report, one step of the Edit menu, and the
// conflict question with Cancel as its default.

#include "ModalAnswer.h"
#include "WindowFixture.h"
#include "document/ModPackFiles.h"

#include <QAbstractButton>
#include <QMenu>
#include <QTest>
#include <algorithm>

namespace tessaline::uitest {
namespace {

// Entries 100 to 255 repeat entry 99, so added colours have room.
PaletteEntries RoomyGreys() {
    PaletteEntries entries = DistinctGreys();
    for (std::size_t i = 100; i < 256; ++i)
        entries[i] = entries[99];
    return entries;
}

// An entry9 of 0 means "keep the grey of the palette", so this helper cannot set entry 9 to a raw
// value of 0. Graphic 0x91 is drawn in entry 9 and is the same in every section built here, so it
// never adds a change of its own.
SectionBuilder Section(ByteView pixels, std::uint32_t entry9 = 0) {
    PaletteEntries entries = RoomyGreys();
    if (entry9 != 0)
        entries[9] = entry9;
    return SectionBuilder().pixels(0x90, 4, 2, pixels).filled(0x91, 2, 2, 9).palette(entries);
}

// The mod: graphic 0x90 redrawn in entries 5 and 6, entry 9 given another grey.
class ModPackMenu : public WindowTest {
protected:
    // The two files differ in exactly two things, the pixels of graphic 0x90 and palette entry 9,
    // which is where the "2" in the reports below comes from. The pack is written from that
    // difference, and the file chooser is replaced by a function that returns its path, so no file
    // dialog opens.
    void SetUp() override {
        WindowTest::SetUp();
        const QString original = writeFile("original.bin", Section(Original).firmware(false));
        const QString mod =
            writeFile("mod.bin", Section(Bytes{5, 5, 6, 6, 5, 5, 6, 6}, Grey(3)).firmware(false));
        pack = folder.filePath("mod.tessmod");
        WriteModPackFile(original, mod, pack);
        window().userInterface().Dialogs.modPackFile = [this] { return std::optional(pack); };
    }

    const Bytes Original{1, 2, 3, 4, 4, 3, 2, 1};
    QString pack;
};

TEST_F(ModPackMenu, TheItemSitsInTheFileMenuAndNeedsGraphics) {
    EXPECT_EQ(action("mnuApplyModPack")->text(), "Apply Mod &Pack…");
    QStringList names;
    for (const QAction* action : menu("mnuFile")->actions())
        names << action->objectName();
    // The whole list is compared in order, so adding, moving or renaming an item of the File menu
    // means changing this list too.
    EXPECT_EQ(names, (QStringList{"mnuLoadFirmware", "mnuOpenRecent", "mnuSave", "mnuSaveAs", "N5",
                                  "mnuExportPatch", "mnuExportModPack", "mnuApplyModPack",
                                  "mnuCompareWith", "N1", "mnuExit"}));
    // With no section loaded yet the item must be unavailable; loading one is what enables it.
    EXPECT_FALSE(triggerIfAvailable(action("mnuApplyModPack")));
    loadSection(Section(Original));
    EXPECT_TRUE(action("mnuApplyModPack")->isEnabled());
}

TEST_F(ModPackMenu, AppliesAsOneStepAndShowsTheReport) {
    loadSection(Section(Original));
    // This is a copy, not a reference, because it has to keep the old pixels for the comparison
    // after the undo.
    const TGFX before = document().graphics().at(0);
    ModalAnswers answers({ModalAnswers::Click(QMessageBox::Yes)});
    ASSERT_TRUE(triggerIfAvailable(action("mnuApplyModPack")));
    ASSERT_EQ(answers.seen().size(), 1u);
    EXPECT_EQ(answers.seen()[0].title, "Information");
    EXPECT_EQ(answers.seen()[0].buttons, std::vector{QMessageBox::Yes});
    // Plain text keeps Qt from reading a file name or a report line as markup.
    EXPECT_EQ(answers.seen()[0].textFormat, Qt::PlainText);
    EXPECT_TRUE(answers.seen()[0].text.startsWith("Applied \"mod.tessmod\":\n\n"));
    EXPECT_TRUE(answers.seen()[0].text.endsWith("\nresult: all 2 applied"));
    EXPECT_EQ(document().graphics().at(0).Pixels[0], 5);
    EXPECT_EQ(document().palette().RawPalette()[9], Grey(3));
    // The graphic on screen shows the mod: its top-left pixel, of entry 5, where a 4 x 2 graphic
    // is drawn.
    EXPECT_EQ(viewerPixel(107, 105), document().palette().DisplayPalette()[5]);

    QAction* undo = action("mnuUndo");
    EXPECT_EQ(undo->text(), "&Undo Apply Mod Pack");
    // A single undo has to bring back both the graphic and entry 9. The item being disabled
    // afterwards shows that the pack left no second step behind.
    ASSERT_TRUE(triggerIfAvailable(undo));
    EXPECT_EQ(document().graphics().at(0), before);
    EXPECT_EQ(document().palette().RawPalette()[9], RoomyGreys()[9]);
    EXPECT_FALSE(undo->isEnabled());
}

TEST_F(ModPackMenu, AConflictAsksWithCancelAsTheDefault) {
    // Upstream redrew graphic 0x90: only entry 9 still applies.
    loadSection(Section(Bytes{1, 1, 1, 1, 2, 2, 2, 2}));
    const TGFX upstream = document().graphics().at(0);
    {
        bool cancelIsDefault = false;
        // The default and escape buttons are read inside the answer, while the box is still open,
        // since the code that opened it may destroy it once it closes. The block around this
        // matters as well: with its one answer used up, this object would reject the boxes of the
        // second run if it were still alive.
        ModalAnswers cancelled({[&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            cancelIsDefault = box->defaultButton() == box->button(QMessageBox::Cancel) &&
                              box->escapeButton() == box->button(QMessageBox::Cancel);
            QTest::keyClick(modal, Qt::Key_Escape);
        }});
        ASSERT_TRUE(triggerIfAvailable(action("mnuApplyModPack")));
        ASSERT_EQ(cancelled.seen().size(), 1u);
        const SeenModal& question = cancelled.seen()[0];
        std::vector<QMessageBox::StandardButton> buttons = question.buttons;
        // The order of a message box's buttons depends on the platform, so they are sorted by enum
        // value, which puts Cancel before Apply.
        std::sort(buttons.begin(), buttons.end());
        EXPECT_EQ(buttons, (std::vector{QMessageBox::Cancel, QMessageBox::Apply}));
        EXPECT_TRUE(cancelIsDefault);
        EXPECT_TRUE(question.text.startsWith(
            "1 of the 2 changes of \"mod.tessmod\" conflicts with the loaded section:\n\n"));
        EXPECT_TRUE(question.text.contains(
            "conflict  graphic ID 00000090 (001): changed upstream (another fingerprint)"));
        // Cancelling must drop the change without a conflict too: entry 9 keeps its grey and no
        // undo step appears.
        EXPECT_EQ(document().palette().RawPalette()[9], RoomyGreys()[9]);
        EXPECT_FALSE(action("mnuUndo")->isEnabled());
    }

    // The second run opens two boxes, first the question and then the report, so the answers are
    // given in that order.
    ModalAnswers applied(
        {ModalAnswers::Click(QMessageBox::Apply), ModalAnswers::Click(QMessageBox::Yes)});
    ASSERT_TRUE(triggerIfAvailable(action("mnuApplyModPack")));
    ASSERT_EQ(applied.seen().size(), 2u);
    EXPECT_TRUE(applied.seen()[1].text.endsWith("\nresult: 1 applied, 1 conflict skipped"));
    EXPECT_EQ(document().palette().RawPalette()[9], Grey(3));
    // Applying despite the conflict takes only entry 9 from the pack; the upstream drawing stays
    // as loaded.
    EXPECT_EQ(document().graphics().at(0), upstream);
}

} // namespace
} // namespace tessaline::uitest
