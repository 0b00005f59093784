// The picture dialog shows the pictures it can take: "All pictures" first and selected, the
// designed entries as they were, then one entry for each format read; and Open takes the typed
// name of any existing file, whatever filter is shown.

#include "ModalAnswer.h"
#include "WindowFixture.h"
#include "support/PictureOf.h"
#include "ui/OpenDialogs.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace tessaline::uitest {
namespace {

using PictureFilters = WindowTest;

// Whether a name filter's patterns match a file name, as the dialog matches them.
bool Shows(const QString& filter, const QString& name) {
    const QRegularExpressionMatch inside = QRegularExpression(R"(\(([^()]*)\)$)").match(filter);
    if (!inside.hasMatch())
        return false;
    const QStringList patterns = inside.captured(1).split(' ');
    return std::any_of(patterns.begin(), patterns.end(), [&](const QString& p) {
        return QRegularExpression::fromWildcard(p, Qt::CaseSensitive).match(name).hasMatch();
    });
}

TEST_F(PictureFilters, AllPicturesComesFirstThenTheDesignedEntriesThenEachFormat) {
    const QFileDialog& dialog = *control<PictureOpenDialog>("dlgImgOpen");
    EXPECT_EQ(dialog.nameFilters(),
              (QStringList{
                  "All pictures (*.bmp *.png *.jpg *.jpeg *.gif *.BMP *.PNG *.JPG *.JPEG *.GIF)",
                  "Tous (*.jpg;*.jpeg;*.bmp) (*.jpg *.jpeg *.bmp *.JPG *.JPEG *.BMP)",
                  "Fichier image JPEG (*.jpg) (*.jpg *.JPG)",
                  "Fichier image JPEG (*.jpeg) (*.jpeg *.JPEG)",
                  "Bitmaps (*.bmp) (*.bmp *.BMP)",
                  "BMP (*.bmp *.BMP)",
                  "PNG (*.png *.PNG)",
                  "JPEG (*.jpg *.jpeg *.JPG *.JPEG)",
                  "GIF (*.gif *.GIF)",
              }));
    EXPECT_EQ(dialog.selectedNameFilter(), dialog.nameFilters().front());
    // The PNGs of "Extract Indexed" show at start; every format entry shows in "All pictures".
    for (const char* name : {"Im_ID_512.png", "A.PNG", "b.bmp", "c.JPG", "d.jpeg", "e.gif"})
        EXPECT_TRUE(Shows(dialog.nameFilters().front(), name)) << name;
    EXPECT_FALSE(Shows(dialog.nameFilters().front(), "notes.txt"));
}

TEST_F(PictureFilters, OpenTakesTheTypedNameOfAnyExistingFileWhateverTheFilter) {
    writePicture("shot.png", PictureOf({{0x102030}}));
    writeFile("notes.txt", Bytes{'x'});
    QFileDialog& dialog = *control<PictureOpenDialog>("dlgImgOpen");
    dialog.setDirectory(folder.path());
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(buttons, nullptr);
    QPushButton* open = buttons->button(QDialogButtonBox::Open);
    ASSERT_NE(open, nullptr);

    const QString tous = dialog.nameFilters()[1];
    const QString bitmaps = dialog.nameFilters()[4];
    const struct {
        const char* typed;
        QString filter;
        bool opens;
    } cases[] = {
        {"missing.png", tous, false},
        {"shot.png", dialog.nameFilters()[0], true},
        {"shot.png", tous, true}, // the filter hides it
        {"notes.txt", bitmaps, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " under " + c.filter.toStdString());
        dialog.selectNameFilter(c.filter);
        name->setFocus();
        name->clear();
        QTest::keyClicks(name, c.typed);
        // The dialog reads the folder in the background and may grey Open again once it has.
        QTest::qWait(100);
        EXPECT_EQ(open->isEnabled(), c.opens);
        if (c.opens) {
            EXPECT_EQ(dialog.selectedFiles(), QStringList{folder.filePath(c.typed)})
                << "Open takes the typed file";
        }
    }
    dialog.hide();
}

TEST_F(PictureFilters, LoadGraphicTakesAPngTypedUnderTheDesignedFilter) {
    const QString path = writePicture("shot.png", PictureOf({{0x102030}}));
    window().userInterface().Dialogs.pictureFile = nullptr;
    ModalAnswers answers({[path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->selectNameFilter(dialog->nameFilters()[1]);
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    }});
    EXPECT_EQ(window().userInterface().choosePictureFile(), std::optional<QString>(path));
    EXPECT_EQ(answers.seen().size(), 1u);
}

} // namespace
} // namespace tessaline::uitest
