// File > "Open &Recent": which loads it lists, in which order, how many, what an entry does,
// and that the list outlives the window.

#include "ui/RecentFiles.h"

#include "ModalAnswer.h"
#include "WindowFixture.h"

#include <QAction>
#include <QFile>
#include <QMenu>

namespace tessaline::uitest {
namespace {

// Window tests for the submenu of recent loads. The list is a stored setting shared by the windows
// of one process, so each test has to start from an emptied one.
class Recent : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        window().recentFiles().clear(); // what earlier tests of this process left
    }
    QMenu& recent() { return *menu("mnuOpenRecent"); }
    // Turns the submenu into one comparable list, with "-" for a separator. With n files it holds
    // n + 2 texts: the files, the separator and "&Clear".
    QStringList captions() {
        QStringList texts;
        for (QAction* item : recent().actions())
            texts << (item->isSeparator() ? QString("-") : item->text());
        return texts;
    }
    QString section(const QString& name) {
        return writeFile(
            name, SectionBuilder().filled(0xD0, 4, 4, 5).palette(DistinctGreys()).firmware(true));
    }
};

TEST_F(Recent, ListsTheLoadsThatFoundASectionNewestFirstOnceEach) {
    const QString a = section("a.bin");
    const QString b = section("b & c.bin");
    // 64 equal bytes hold no section, so this load fails and must leave no entry.
    const QString none = writeFile("none.bin", Bytes(64, 0x11));
    loadThroughMenu(a);
    loadThroughMenu(b);
    {
        // The answer has to be in place before the load, because the message box is modal and
        // blocks inside loadThroughMenu until it is clicked.
        ModalAnswers noSection({ModalAnswers::Click(QMessageBox::Yes)});
        loadThroughMenu(none);
        ASSERT_EQ(noSection.seen().size(), 1u);
        EXPECT_EQ(noSection.seen()[0].text, "No Tessaline in this file!");
    }
    // The list was b, a. Loading a again moves it to the front instead of adding a second entry,
    // which gives a, b.
    loadThroughMenu(a);
    EXPECT_EQ(window().recentFiles().files(), QStringList({a, b}));
    // In a menu text a single "&" marks the next character as the mnemonic, so an ampersand in a
    // file name must be doubled to be shown.
    EXPECT_EQ(captions(),
              QStringList({"&1 " + a, "&2 " + QString(b).replace("&", "&&"), "-", "&Clear"}));
    EXPECT_TRUE(recent().menuAction()->isEnabled());

    // Right after "&Load File".
    const QList<QAction*> file = menu("mnuFile")->actions();
    EXPECT_EQ(file.indexOf(recent().menuAction()), file.indexOf(action("mnuLoadFirmware")) + 1);
    EXPECT_EQ(recent().title(), "Open &Recent");

    // At most eight; the oldest go.
    QStringList loaded;
    // Ten loads, f0 to f9, are collected newest first. The first eight are f9 to f2, so f1, f0 and
    // the earlier a and b must have dropped out.
    for (int i = 0; i < 10; ++i) {
        loaded.prepend(section(QString("f%1.bin").arg(i)));
        loadThroughMenu(loaded.front());
    }
    EXPECT_EQ(window().recentFiles().files(), loaded.mid(0, 8));

    // The list is the setting: a new window finds it.
    MainWindow second;
    EXPECT_EQ(second.recentFiles().files(), loaded.mid(0, 8));
}

TEST_F(Recent, AnEntryLoadsItsFileAndAGoneOneIsReportedAndTakenOff) {
    const QString a = section("a.bin");
    const QString b = section("b.bin");
    loadThroughMenu(a);
    loadThroughMenu(b);
    // Two files, the separator and "&Clear"; the indices used below rely on it.
    ASSERT_EQ(captions().size(), 4);

    // Newest first puts b at index 0 and a at index 1. Loading a swaps them, so the same index
    // means b further down.
    recent().actions()[1]->trigger(); // a
    EXPECT_EQ(document().paths().ReadFilePath, a);
    EXPECT_EQ(window().recentFiles().files(), QStringList({a, b}));

    ASSERT_TRUE(QFile::remove(b));
    ModalAnswers gone({ModalAnswers::Click(QMessageBox::Yes)});
    recent().actions()[1]->trigger(); // b
    ASSERT_EQ(gone.seen().size(), 1u);
    EXPECT_EQ(gone.seen()[0].title, "Error");
    EXPECT_EQ(gone.seen()[0].text,
              "\"" + b + "\" no longer exists. It has been taken off File > Open Recent.");
    // Plain text keeps a file name that contains markup from being rendered as rich text.
    EXPECT_EQ(gone.seen()[0].textFormat, Qt::PlainText);
    EXPECT_EQ(window().recentFiles().files(), QStringList({a}));
    EXPECT_EQ(document().paths().ReadFilePath, a); // nothing else was loaded
}

TEST_F(Recent, ClearEmptiesTheListForGood) {
    loadThroughMenu(section("a.bin"));
    // "&Clear" is the last item; the text check guards against triggering a file entry.
    QAction* clearing = recent().actions().back();
    ASSERT_EQ(clearing->text(), "&Clear");
    clearing->trigger();
    EXPECT_TRUE(window().recentFiles().files().isEmpty());
    EXPECT_EQ(captions(), QStringList({"-", "&Clear"}));
    EXPECT_FALSE(recent().actions().back()->isEnabled());
    EXPECT_FALSE(recent().menuAction()->isEnabled());
    // A second window reads the stored setting, so this shows that clearing reached it and not
    // just the first window's menu.
    MainWindow second;
    EXPECT_TRUE(second.recentFiles().files().isEmpty());
}

} // namespace
} // namespace tessaline::uitest
