// Where the real file dialogs open, what their name field holds then, and where the keyboard
// goes once a dialog has closed.

#include "ModalAnswer.h"
#include "WindowFixture.h"
#include "support/PictureOf.h"
#include "ui/EditionPage.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace tessaline::uitest {
namespace {

// What a file dialog showed as it opened.
struct Opened {
    QString folder;
    QString name;     // the name field
    QString selected; // the part of it selected
};

class DialogStart : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        WindowInterface::DialogAnswers& dialogs = window().userInterface().Dialogs;
        dialogs.firmwareFile = nullptr;
        dialogs.pictureFile = nullptr;
        dialogs.paletteFileToRead = nullptr;
        dialogs.paletteFileToWrite = nullptr;
        ASSERT_TRUE(QDir(folder.path()).mkpath("a"));
        ASSERT_TRUE(QDir(folder.path()).mkpath("b"));
    }

    QString in(const QString& name) { return QDir(folder.path()).filePath(name); }

    // Runs the command; its file dialog is seen as it opens, then chooses path, or is
    // cancelled when path is empty.
    Opened open(const std::function<void()>& command, const QString& path = QString()) {
        Opened seen;
        ModalAnswers answers({[&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            auto* field =
                dialog != nullptr ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
            if (field == nullptr) {
                ADD_FAILURE() << "not a file dialog: " << modal->metaObject()->className();
                modal->close();
                return;
            }
            seen = {QDir(dialog->directory()).absolutePath(), field->text(), field->selectedText()};
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            field->setText(path);
            QTest::keyClick(field, Qt::Key_Return);
        }});
        command();
        EXPECT_EQ(answers.seen().size(), 1u) << answers.seen().back().text.toStdString();
        return seen;
    }
    std::function<void()> item(QAction* action) {
        return [this, action] { EXPECT_TRUE(triggerIfAvailable(action)); };
    }
    std::function<void()> loadGraphic() {
        return [this] { QTest::mouseClick(button("cmdLoadGFX"), Qt::LeftButton); };
    }
};

TEST_F(DialogStart, EachOpensWhereItWasLastUsedElseInTheWorkFolderElseHere) {
    EXPECT_EQ(open(item(action("mnuLoadFirmware"))).folder, QDir::currentPath())
        << "nothing chosen yet: the working directory";

    // Loaded without the dialog: every dialog not used yet opens in the file's folder, its
    // name field empty.
    const SectionBuilder section = SectionBuilder().filled(0xF0, 4, 4, 5).palette(DistinctGreys());
    const QString firmware = writeFile("a/fw.bin", section.firmware(true));
    window().loadFile(firmware);
    ASSERT_EQ(document().graphics().count(), 1);
    ASSERT_TRUE(triggerIfAvailable(action("mnuScriptCompile")));
    const struct {
        const char* what;
        std::function<void()> command;
    } dialogs[] = {
        {"Load File", item(action("mnuLoadFirmware"))},
        {"Insert in Firmware", item(action("mnuScriptInsert"))},
        {"Load Graphic", loadGraphic()},
        {"Import Palette File", item(action("mnuPLTImportFile"))},
        {"Export Palette File", item(action("mnuPLTExportFile"))},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.what);
        const Opened seen = open(d.command);
        EXPECT_EQ(seen.folder, in("a"));
        EXPECT_EQ(seen.name, "");
    }

    // Used in another folder, a dialog opens there again, the name it took in its field and
    // selected; the other dialogs stay with the work folder.
    const QString picture = writePicture("b/pic.png", PictureOf({{0x171717}})); // a grey held
    open(loadGraphic(), picture);
    const Opened again = open(loadGraphic());
    EXPECT_EQ(again.folder, in("b"));
    EXPECT_EQ(again.name, "pic.png");
    EXPECT_EQ(again.selected, "pic.png");
    EXPECT_EQ(open(item(action("mnuPLTImportFile"))).folder, in("a"));

    // Load File and Insert share their dialog.
    open(item(action("mnuScriptInsert")), writeFile("b/other.bin", section.firmware(false)));
    const Opened load = open(item(action("mnuLoadFirmware")));
    EXPECT_EQ(load.folder, in("b"));
    EXPECT_EQ(load.selected, "other.bin");
}

// The pictures Graphics "Extract" or "Extract Indexed" wrote are what "Load Graphic" looks for
// next.
TEST_F(DialogStart, ThePictureDialogOpensWhereThePicturesWereWritten) {
    window().loadFile(
        writeFile("a/fw.bin",
                  SectionBuilder().filled(0xF1, 4, 4, 5).palette(DistinctGreys()).firmware(true)));
    ASSERT_TRUE(triggerIfAvailable(action("mnuGFXExtractIndexed")));
    EXPECT_EQ(open(loadGraphic()).folder, in("a/Tessaline/Ressource/Picture"));
}

// A key pressed after a dialog closes goes to the window, never into the hidden dialog, and
// the dialog's name field shows only the name chosen the next time.
TEST_F(DialogStart, TheWindowHasTheKeyboardOnceADialogHasClosed) {
    const QString path =
        writeFile("a/second.bin",
                  SectionBuilder().filled(0xF2, 4, 4, 5).palette(DistinctGreys()).firmware(true));
    window().userInterface().Dialogs.colour = nullptr;
    const auto keyboardIsTheWindows = [this] {
        QApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(QGuiApplication::focusWindow(), window().windowHandle());
        EXPECT_TRUE(focus != nullptr && focus->window() == &window())
            << (focus != nullptr ? focus->metaObject()->className() : "no focus");
    };

    open(item(action("mnuLoadFirmware")), path);
    ASSERT_EQ(document().graphics().count(), 1);
    keyboardIsTheWindows();
    if (QWindow* focus = QGuiApplication::focusWindow())
        QTest::keyClick(focus, Qt::Key_Q);
    const Opened next = open(item(action("mnuLoadFirmware")));
    EXPECT_EQ(next.name, "second.bin");
    EXPECT_EQ(next.selected, "second.bin");
    keyboardIsTheWindows();

    // Enter pressed while the name field's completion list shows: the list closes with the
    // dialog, so the next key reaches the window and not the hidden field.
    QPointer<QLineEdit> field;
    {
        ModalAnswers completed({[&](QWidget* modal) {
            field = modal->findChild<QLineEdit*>("fileNameEdit");
            auto* files = modal->findChild<QAbstractItemView*>("listView");
            ASSERT_NE(field, nullptr);
            ASSERT_NE(files, nullptr);
            // The dialog reads its folder in the background; the list completes from it.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return files->model()->rowCount(files->rootIndex()) > 0; }, 3000));
            // Typing completes only in the field that has the keyboard.
            modal->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(modal));
            field->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 3000));
            field->clear();
            QTest::keyClicks(field, "second.bin");
            QAbstractItemView* list = field->completer()->popup();
            ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 3000));
            QTest::keyClick(list, Qt::Key_Return);
        }});
        action("mnuLoadFirmware")->trigger();
        ASSERT_EQ(completed.seen().size(), 1u);
    }
    ASSERT_NE(field, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    keyboardIsTheWindows();
    const QString left = field->text();
    if (QWidget* popup = QApplication::activePopupWidget())
        QTest::keyClick(popup, Qt::Key_Q);
    else if (QWindow* focus = QGuiApplication::focusWindow())
        QTest::keyClick(focus, Qt::Key_Q);
    EXPECT_EQ(field->text(), left) << "a key went into the hidden dialog";

    ModalAnswers colour({[](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); }});
    window().userInterface().chooseColour(0x102030);
    EXPECT_EQ(colour.seen().size(), 1u);
    keyboardIsTheWindows();
}

} // namespace
} // namespace tessaline::uitest
