// The real message boxes and file dialogs behind the window's answers to the document, and
// the top-level error report.

#include "ModalAnswer.h"
#include "WindowFixture.h"
#include "formats/SectionContainer.h"
#include "ui/OpenDialogs.h"

#include <QBuffer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>

namespace tessaline::uitest {
namespace {

using Dialogs = WindowTest;
using Button = QMessageBox::StandardButton;

// Each row opens one box through a pointer to a WindowInterface member, lets a scripted answer
// close it, and compares the returned bool and the buttons offered. The kinds differ on closing
// and Escape: a confirmation then counts as No, a warning as Yes.
TEST_F(Dialogs, BoxesOfferTheirButtonsAndClosingMeansWhatTheKindSays) {
    window().userInterface().Dialogs.discardEdits = nullptr; // the real question box
    // Wraps the question in a closure instead of asking it here: the box must not open before the
    // loop has its ModalAnswers in place, since the call returns only once the box is answered.
    const auto ask = [this](bool (WindowInterface::*question)(const QString&)) {
        return [this, question] { return (window().userInterface().*question)("question?"); };
    };
    // The message members return nothing, so the wrapper adds true to fit them into the same
    // column as the questions. For these rows the result shows only that the box was closed and
    // the call came back.
    const auto tell = [this](void (WindowInterface::*message)(const QString&)) {
        return [this, message] {
            (window().userInterface().*message)("message");
            return true;
        };
    };
    // Compared as a vector, so the order counts as well: Yes is listed before No.
    const std::vector<Button> yesNo{QMessageBox::Yes, QMessageBox::No};
    const struct {
        const char* what;
        std::function<bool()> open;
        std::vector<Button> buttons;
        ModalAnswers::Answer answer;
        bool result;
    } cases[] = {
        {"confirmation Yes", ask(&WindowInterface::askConfirmation), yesNo,
         ModalAnswers::Click(QMessageBox::Yes), true},
        {"confirmation No", ask(&WindowInterface::askConfirmation), yesNo,
         ModalAnswers::Click(QMessageBox::No), false},
        {"confirmation closed", ask(&WindowInterface::askConfirmation), yesNo,
         ModalAnswers::CloseWindow(), false},
        {"confirmation Escape", ask(&WindowInterface::askConfirmation), yesNo,
         ModalAnswers::PressEscape(), false},
        // Enter takes the default: Yes, but No where the question throws work away or replaces
        // what cannot be had back.
        {"confirmation Enter", ask(&WindowInterface::askConfirmation), yesNo,
         ModalAnswers::PressEnter(), true},
        {"replace Enter", ask(&WindowInterface::askToReplace), yesNo, ModalAnswers::PressEnter(),
         false},
        {"replace Yes", ask(&WindowInterface::askToReplace), yesNo,
         ModalAnswers::Click(QMessageBox::Yes), true},
        {"discard Enter", ask(&WindowInterface::askToDiscardEdits), yesNo,
         ModalAnswers::PressEnter(), false},
        {"discard Yes", ask(&WindowInterface::askToDiscardEdits), yesNo,
         ModalAnswers::Click(QMessageBox::Yes), true},
        {"warning Enter", ask(&WindowInterface::askWarning), yesNo, ModalAnswers::PressEnter(),
         true},
        {"warning Yes", ask(&WindowInterface::askWarning), yesNo,
         ModalAnswers::Click(QMessageBox::Yes), true},
        {"warning No", ask(&WindowInterface::askWarning), yesNo,
         ModalAnswers::Click(QMessageBox::No), false},
        {"warning closed", ask(&WindowInterface::askWarning), yesNo, ModalAnswers::CloseWindow(),
         true},
        {"warning Escape", ask(&WindowInterface::askWarning), yesNo, ModalAnswers::PressEscape(),
         true},
        {"information",
         tell(&WindowInterface::showInformation),
         {QMessageBox::Yes},
         ModalAnswers::CloseWindow(),
         true},
        {"error",
         tell(&WindowInterface::showError),
         {QMessageBox::Yes},
         ModalAnswers::Click(QMessageBox::Yes),
         true},
        {"warning notice",
         tell(&WindowInterface::showWarning),
         {QMessageBox::Yes},
         ModalAnswers::CloseWindow(),
         true},
        {"plain",
         tell(&WindowInterface::showPlainMessage),
         {QMessageBox::Ok},
         ModalAnswers::Click(QMessageBox::Ok),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each row and before the box opens, so seen() holds this row's box alone.
        ModalAnswers answers({c.answer});
        EXPECT_EQ(c.open(), c.result);
        // ASSERT rather than EXPECT, because the next line indexes the first entry and would read
        // past the end if no box had appeared.
        ASSERT_EQ(answers.seen().size(), 1u);
        EXPECT_EQ(answers.seen()[0].buttons, c.buttons);
    }
}

// The failed load comes first and a good one follows in the same window, which shows that the
// error ended the command but not the program's ability to load.
TEST_F(Dialogs, AnErrorThatEscapesACommandIsReportedAndTheWindowCarriesOn) {
    ModalAnswers answers({ModalAnswers::Click(QMessageBox::Yes)});
    loadThroughMenu(folder.filePath("missing.bin"));
    ASSERT_EQ(answers.seen().size(), 1u);
    EXPECT_EQ(answers.seen()[0].buttons, std::vector{QMessageBox::Yes});
    EXPECT_TRUE(answers.seen()[0].text.contains("missing.bin"))
        << answers.seen()[0].text.toStdString();
    // The document has already taken its base name from the chosen path although the read failed:
    // "missing.bin" gives "missing".
    EXPECT_EQ(document().paths().BaseName, "missing");

    loadSection(SectionBuilder().filled(0xE0, 4, 4, 5).palette(DistinctGreys()));
    EXPECT_EQ(document().graphics().count(), 1);
}

// The messages here are notices, not refusals: each file still ends up loaded with its one
// graphic, even the one whose pixel count disagrees with its code.
TEST_F(Dialogs, LoadsShowTheirMessages) {
    const SectionBuilder section = SectionBuilder().filled(0xE1, 4, 4, 5).palette(DistinctGreys());
    TGFX broken = FilledGraphic(0xE2, 4, 4, 5);
    broken.PixelCount = 20; // the code gives 16 bytes
    const struct {
        const char* what;
        Bytes file;
        QString text;
        // Serves twice: as the button the scripted answer clicks and as the only one the box may
        // offer.
        Button button;
    } cases[] = {
        {"bare container", section.slot(true), "Binary Tessaline", QMessageBox::Yes},
        {"bare stream", section.stream(), "True Tessaline", QMessageBox::Yes},
        {"decode mismatch",
         SectionBuilder().graphics({broken}).palette(DistinctGreys()).firmware(false),
         "Erreur de décompression", QMessageBox::Ok},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModalAnswers answers({ModalAnswers::Click(c.button)});
        loadThroughMenu(writeFile("section.bin", c.file));
        ASSERT_EQ(answers.seen().size(), 1u);
        EXPECT_EQ(answers.seen()[0].text, c.text);
        EXPECT_EQ(answers.seen()[0].buttons, std::vector{c.button});
        EXPECT_EQ(document().graphics().count(), 1);
    }
}

// Header texts and file names are shown as the characters they are, never as markup.
TEST_F(Dialogs, TextsFromFilesAreShownAsPlainText) {
    Bytes file = SectionBuilder().filled(0xE3, 4, 4, 5).palette(DistinctGreys()).firmware(false);
    // The name shown in the header label starts 16 bytes into the container, whose offset in the
    // file has to be found first.
    const std::size_t name = *LocateContainer(file) + 16;
    const std::string markup = "<h1>BIG</h1>";
    // Overwrites bytes in place without inserting any, so the file keeps its length and everything
    // behind the name stays where it was.
    std::copy(markup.begin(), markup.end(), file.begin() + static_cast<std::ptrdiff_t>(name));
    // A zero ends the name. The markup is 12 characters long, so this is byte 16 + 12 = 28 of the
    // container.
    file[name + markup.size()] = 0x00;
    loadThroughMenu(writeFile("markup.bin", file));
    auto* label = window().findChild<QLabel*>("lblName");
    ASSERT_NE(label, nullptr);
    // text() returns the raw string even when a label renders it as rich text, so this check alone
    // proves little; the format and the width below settle it.
    EXPECT_EQ(label->text(), "Name : <h1>BIG</h1>");
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    // The width is the advance of the literal characters plus margin and frame on both sides. A
    // label measured as a heading would count "BIG" in a larger font and leave out the tags.
    EXPECT_EQ(label->width(), label->fontMetrics().horizontalAdvance(label->text()) +
                                  2 * label->margin() + 2 * label->frameWidth())
        << "sized for the characters, not for a heading";

    ModalAnswers answers({ModalAnswers::Click(QMessageBox::Yes)});
    // No such file is written, so the name comes back inside the error text, where its tag must
    // survive too.
    loadThroughMenu(folder.filePath("<big>gone.bin"));
    ASSERT_EQ(answers.seen().size(), 1u);
    EXPECT_TRUE(answers.seen()[0].text.contains("\"<big>gone.bin\""));
    EXPECT_EQ(answers.seen()[0].textFormat, Qt::PlainText);
}

TEST_F(Dialogs, FileDialogsCarryTheirFilters) {
    QFileDialog& firmware = *control<QFileDialog>("dlgOpenFirmware");
    // Patterns are given in lower and upper case, so that "fw.BIN" is also listed where file names
    // are matched by case.
    EXPECT_EQ(firmware.nameFilters(),
              QStringList({"firmware [*.bin] (*.bin *.BIN)", "Tessaline [*.GUI] (*.gui *.GUI)",
                           "firmware, Tessaline [*.bin; *.GUI] (*.bin *.BIN *.gui *.GUI)"}));
    // Index 2 is the combined entry, so both kinds of file are visible when the dialog opens.
    EXPECT_EQ(firmware.selectedNameFilter(), firmware.nameFilters()[2]);
    EXPECT_EQ(firmware.defaultSuffix(), "bin");

    QFileDialog& picture = *control<PictureOpenDialog>("dlgImgOpen");
    // "All pictures" first, then the four designed entries, then one for each format read.
    ASSERT_EQ(picture.nameFilters().size(), 1 + 4 + 4);
    // Index 0 is "All pictures", so the designed entries take 1 to 4 and the entries for single
    // formats start at 5.
    EXPECT_EQ(picture.nameFilters()[1],
              "Tous (*.jpg;*.jpeg;*.bmp) (*.jpg *.jpeg *.bmp *.JPG *.JPEG *.BMP)");
    EXPECT_EQ(picture.nameFilters()[4], "Bitmaps (*.bmp) (*.bmp *.BMP)");
}

TEST_F(Dialogs, ThePictureDialogPreviewsThePictureUnderTheCursor) {
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    const QString path = writePicture("preview.bmp", image);
    auto* preview = control<PictureOpenDialog>("dlgImgOpen")->findChild<QLabel*>("PicturePreview");
    ASSERT_NE(preview, nullptr);
    // The signal is emitted by hand, as moving the cursor in the file list would do, so the dialog
    // need not be shown.
    emit control<PictureOpenDialog>("dlgImgOpen")->currentChanged(path);
    // A picture that already fits keeps its own size and is not enlarged.
    EXPECT_EQ(preview->pixmap().size(), QSize(30, 20));
    // A path that cannot be read must empty the preview; otherwise the previous picture would seem
    // to belong to this file.
    emit control<PictureOpenDialog>("dlgImgOpen")->currentChanged(folder.filePath("none.bmp"));
    EXPECT_TRUE(preview->pixmap().isNull());
}

// The preview reads as "Load Graphic" does: by the extension, PNG through the program's reader,
// and a picture too large for the preview scaled down to fit it.
TEST_F(Dialogs, ThePicturePreviewReadsThroughTheImportsReaders) {
    QImage large(400, 100, QImage::Format_RGB32);
    large.fill(qRgb(200, 10, 30));
    QImage small(30, 20, QImage::Format_RGB32);
    small.fill(qRgb(10, 200, 30));
    // The BMP is encoded in memory so that its bytes can be stored below under a name ending in
    // .png.
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(small.save(&buffer, "BMP"));
    auto* preview = control<PictureOpenDialog>("dlgImgOpen")->findChild<QLabel*>("PicturePreview");
    ASSERT_NE(preview, nullptr);

    emit control<PictureOpenDialog>("dlgImgOpen")->currentChanged(writePicture("large.png", large));
    // Both sides shrink by the same factor: 160 / 400 = 0.4, and 100 * 0.4 = 40.
    EXPECT_EQ(preview->pixmap().size(), QSize(160, 40));
    EXPECT_EQ(preview->pixmap().toImage().pixel(80, 20), qRgb(200, 10, 30));
    // Valid BMP data under a PNG name: a reader that went by content would show it, but the
    // extension picks the PNG reader, which fails and leaves the preview empty.
    emit control<PictureOpenDialog>("dlgImgOpen")
        ->currentChanged(writeFile("bitmap.png", Bytes(bitmap.begin(), bitmap.end())));
    EXPECT_TRUE(preview->pixmap().isNull());
    emit control<PictureOpenDialog>("dlgImgOpen")->currentChanged(writePicture("small.jpg", small));
    // Only the size is compared, since JPEG is lossy and need not return the exact colour. It also
    // shows that the preview recovers after a failed read.
    EXPECT_EQ(preview->pixmap().size(), QSize(30, 20));
}

TEST_F(Dialogs, TheRealFirmwareDialogLoadsTheChosenFileAndCancelLoadsNothing) {
    const QString path =
        writeFile("real.BIN",
                  SectionBuilder().filled(0xE3, 4, 4, 5).palette(DistinctGreys()).firmware(false));
    window().userInterface().Dialogs.firmwareFile = nullptr;
    // The answers are used in order: the first trigger meets the cancel, the second meets the
    // typed path.
    ModalAnswers answers({[](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); },
                          [path](QWidget* modal) {
                              auto* dialog = qobject_cast<QFileDialog*>(modal);
                              // A failing ASSERT leaves this lambda only, not the test around it.
                              ASSERT_NE(dialog, nullptr);
                              // Typed into the file name field and confirmed with Enter.
                              auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
                              // "fileNameEdit" is the object name inside Qt's own file dialog; a
                              // native platform dialog has no such child, and the check would stop
                              // here.
                              ASSERT_NE(name, nullptr);
                              name->setText(path);
                              QTest::keyClick(name, Qt::Key_Return);
                          }});
    action("mnuLoadFirmware")->trigger();
    // trigger() returns only after the modal dialog has closed, so the outcome can be checked at
    // once.
    EXPECT_EQ(document().graphics().count(), 0);
    EXPECT_TRUE(document().paths().WorkFolder.isEmpty());
    action("mnuLoadFirmware")->trigger();
    EXPECT_EQ(document().graphics().count(), 1);
    EXPECT_EQ(document().paths().BaseName, "real");
    // One dialog for each trigger, and no message box after the load.
    EXPECT_EQ(answers.seen().size(), 2u);
}

} // namespace
} // namespace tessaline::uitest
