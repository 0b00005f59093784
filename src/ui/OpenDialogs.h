#pragma once

#include <QFileDialog>
#include <optional>

class QLabel;

namespace tessaline {

// dlgOpenFirmware: firmware images and section files, both upper- and lower-case names.
QFileDialog* MakeFirmwareDialog(QWidget* parent);

// A filter entry for each picture format Qt's reader takes, PNG first: "PNG (*.png *.PNG)".
QStringList PictureFormatFilters();

// dlgSavePalette and dlgOpenPalette: palette files of other editors, GIMP (.gpl), JASC-PAL
// (.pal) and Adobe colour tables (.act), both upper- and lower-case names. A name typed
// without an extension takes the one of the filter shown.
QFileDialog* MakePaletteSaveDialog(QWidget* parent);
QFileDialog* MakePaletteOpenDialog(QWidget* parent);

// dlgOpenModPack: mod packs, both upper- and lower-case names.
QFileDialog* MakeModPackDialog(QWidget* parent);

// dlgImgOpen: a picture chooser that previews the picture under the cursor.
class PictureOpenDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit PictureOpenDialog(QWidget* parent);

private:
    void showPreview(const QString& path);

    QLabel* preview_ = nullptr;
};

// dlgOpenFolder: a folder of pictures; nothing when cancelled.
std::optional<QString> ChooseFolder(QWidget* parent);

// Runs the dialog modally; the chosen file, or nothing when it was cancelled.
std::optional<QString> ChooseFile(QFileDialog& dialog);

} // namespace tessaline
