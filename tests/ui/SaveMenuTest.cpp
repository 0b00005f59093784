// File > "&Save", "Save &As…", "Export Pa&tch…" and "Export Mod Pac&k…" in the window: their
// keys and enabled states, the document's new file after Save As, and the changed-on-disk
// question with No as its default.

#include "ModalAnswer.h"
#include "WindowFixture.h"
#include "document/PatchFiles.h"
#include "ui/RecentFiles.h"

#include <QFile>
#include <QFileDialog>
#include <QTest>

namespace tessaline::uitest {
namespace {

// Tests of the saving and exporting items. They work on real files in the fixture's folder, where
// loadSection puts the image as fw.bin unless another name is given.
class SaveMenu : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        window().recentFiles().clear(); // what earlier tests of this process left
    }

    // Reads a file of the test folder. One that cannot be opened gives empty Bytes, so a
    // comparison with an expected image fails instead of the helper throwing.
    Bytes read(const QString& name) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray data = file.readAll();
        return Bytes(data.begin(), data.end());
    }

    // Two graphics and a palette. The builder is kept so that firmware(false) can yield the loaded
    // bytes again for comparison.
    const SectionBuilder section = SectionBuilder().graphics(2).palette(GreyPalette(7));
};

TEST_F(SaveMenu, KeysAndEnabledStates) {
    const struct {
        QAction* item;
        const char* text;
        QKeySequence keys;
    } items[] = {
        {action("mnuSave"), "&Save", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {action("mnuSaveAs"), "Save &As…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {action("mnuExportPatch"), "Export Pa&tch…", QKeySequence()},
        {action("mnuExportModPack"), "Export Mod Pac&k…", QKeySequence()},
    };
    // Before any load all four items are disabled; only the two save items have a shortcut.
    for (const auto& i : items) {
        SCOPED_TRACE(i.text);
        EXPECT_EQ(i.item->text(), i.text);
        EXPECT_EQ(i.item->shortcut(), i.keys);
        EXPECT_FALSE(i.item->isEnabled());
    }
    loadSection(section);
    EXPECT_TRUE(action("mnuSave")->isEnabled());
    EXPECT_TRUE(action("mnuSaveAs")->isEnabled());
    // A load alone is not enough for the exports: they stay disabled until a save has written
    // something.
    EXPECT_FALSE(action("mnuExportPatch")->isEnabled());
    EXPECT_FALSE(action("mnuExportModPack")->isEnabled());

    // Ctrl+S saves, and what it wrote counts as written.
    document().setRawEntry(3, 0x00123456);
    EXPECT_TRUE(document().hasUnwrittenEdits());
    // The key goes to the window instead of triggering the action, so the shortcut itself is
    // tested too.
    QTest::keyClick(&window(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(document().hasUnwrittenEdits());
    // The first save keeps the loaded bytes in fw.orig.bin, while fw.bin receives the edited image
    // and so must differ from them.
    EXPECT_EQ(read("fw.orig.bin"), section.firmware(false));
    EXPECT_NE(read("fw.bin"), section.firmware(false));
    EXPECT_TRUE(action("mnuExportPatch")->isEnabled());
    EXPECT_TRUE(action("mnuExportModPack")->isEnabled());
    EXPECT_TRUE(action("mnuScriptInsert")->isEnabled());

    // A new load describes nothing written yet.
    loadSection(section, false, "other.bin");
    // The save belonged to the earlier file, so loading another one disables the export again.
    EXPECT_FALSE(action("mnuExportPatch")->isEnabled());
}

TEST_F(SaveMenu, TheExportDialogsAreSaveDialogsNamedForTheirItems) {
    const struct {
        const char* name;
        const char* title;
        const char* filter;
        const char* suffix;
    } cases[] = {
        {"dlgSavePatch", "Export Patch", "BPS patch [*.bps] (*.bps *.BPS)", "bps"},
        {"dlgSaveModPack", "Export Mod Pack", "mod pack [*.tessmod] (*.tessmod *.TESSMOD)",
         "tessmod"},
    };
    for (const auto& c : cases) {
        // The dialogs are children of the window and are found by object name, without being
        // opened.
        const auto* dialog = window().findChild<QFileDialog*>(c.name);
        ASSERT_NE(dialog, nullptr) << c.name;
        EXPECT_EQ(dialog->windowTitle(), c.title);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave) << c.name;
        // The pattern is listed in lower and upper case, so both spellings match where file names
        // are case-sensitive. The default suffix is what the dialog appends when the typed name
        // has none.
        EXPECT_EQ(dialog->nameFilters().value(0), c.filter);
        EXPECT_EQ(dialog->defaultSuffix(), c.suffix);
    }
}

TEST_F(SaveMenu, SaveAsMakesTheChosenFileTheDocumentsFile) {
    loadSection(section);
    document().setRawEntry(3, 0x00123456);
    const QString target = folder.filePath("renamed.bin");
    std::vector<bool> kinds;
    // Stands in for the file dialog and records the argument of each call. The comparison with a
    // single true below therefore also proves that it was asked exactly once.
    window().userInterface().Dialogs.fileToSaveAs = [&](bool firmwareImage) {
        kinds.push_back(firmwareImage);
        return std::optional(target);
    };
    ASSERT_TRUE(triggerIfAvailable(action("mnuSaveAs")));

    EXPECT_EQ(kinds, std::vector<bool>{true});
    // Save As must leave the loaded file untouched; the edit goes to renamed.bin alone. The patch
    // check further down depends on this, since it uses fw.bin as its source.
    EXPECT_EQ(read("fw.bin"), section.firmware(false));
    // The caption shows the new name without its extension.
    EXPECT_TRUE(window().windowTitle().endsWith(" - renamed"))
        << window().windowTitle().toStdString();
    EXPECT_EQ(window().recentFiles().files().value(0), target);
    EXPECT_EQ(document().sourceFile().Path, target);

    // Export Patch turns the file loaded into the one saved.
    const QString patch = folder.filePath("mod.bps");
    window().userInterface().Dialogs.patchFileToWrite = [&] { return std::optional(patch); };
    ASSERT_TRUE(triggerIfAvailable(action("mnuExportPatch")));
    // A round trip: the patch applied to the file as loaded must give exactly the bytes that Save
    // As wrote.
    ApplyPatchFile(folder.filePath("fw.bin"), patch, folder.filePath("applied.bin"));
    EXPECT_EQ(read("applied.bin"), read("renamed.bin"));
}

TEST_F(SaveMenu, AFileChangedOnDiskIsKeptWhenEnterAnswersTheQuestion) {
    loadSection(section);
    document().setRawEntry(3, 0x00123456);
    // Another graphic count and another palette make these bytes differ from the loaded ones, as
    // if another program had rewritten the file.
    const Bytes changed = SectionBuilder().graphics(3).palette(GreyPalette(5)).firmware(false);
    writeFile("fw.bin", changed);
    // Enter presses the default button. No button is named here, so the unchanged file below is
    // what shows that No is the default.
    ModalAnswers answers({ModalAnswers::PressEnter()});
    ASSERT_TRUE(triggerIfAvailable(action("mnuSave")));
    ASSERT_EQ(answers.seen().size(), 1u);
    EXPECT_EQ(answers.seen()[0].text,
              "\"fw.bin\" changed on disk since it was loaded. Save over it?");
    EXPECT_EQ(read("fw.bin"), changed);
    // Declining stops the save before its first step: no copy of the original appears, and the
    // edit still counts as unwritten.
    EXPECT_FALSE(QFile::exists(folder.filePath("fw.orig.bin")));
    EXPECT_TRUE(document().hasUnwrittenEdits());
}

} // namespace
} // namespace tessaline::uitest
