#pragma once

#include <QFileDialog>

class QLabel;

namespace tessaline {

// dlgOpenFirmware: firmware images and section files, both upper- and lower-case names.
QFileDialog* MakeFirmwareDialog(QWidget* parent);

// dlgImgOpen's filters: first "All pictures (…)", every format a picture is read in; then
// the designed entries as they were; then one entry for each of those formats, BMP, PNG,
// JPEG and GIF ("PNG (*.png *.PNG)").
QStringList PictureFilters();

// dlgSavePalette and dlgOpenPalette: palette files of other editors, GIMP (.gpl), JASC-PAL
// (.pal), Adobe colour tables (.act), hex colour lists (.hex) and palette PNGs (.png), both
// upper- and lower-case names. A name typed
// without an extension takes the one of the filter shown.
QFileDialog* MakePaletteSaveDialog(QWidget* parent);
QFileDialog* MakePaletteOpenDialog(QWidget* parent);

// dlgOpenModPack: mod packs, both upper- and lower-case names.
QFileDialog* MakeModPackDialog(QWidget* parent);

// dlgSaveFirmware: the file Save As writes, firmware images and section files as in
// dlgOpenFirmware; ShowSaveAsKind picks the filter and the extension of a name typed without
// one for the loaded file's kind.
QFileDialog* MakeSaveAsDialog(QWidget* parent);
void ShowSaveAsKind(QFileDialog& dialog, bool firmwareImage);

// dlgSavePatch and dlgSaveModPack: a BPS patch (.bps) and a mod pack (.tessmod) to write.
QFileDialog* MakePatchSaveDialog(QWidget* parent);
QFileDialog* MakeModPackSaveDialog(QWidget* parent);
// dlgOpenSheet: a sprite sheet's JSON, both upper- and lower-case names.
QFileDialog* MakeSheetDialog(QWidget* parent);

// dlgOpenFolder: a folder of pictures (Graphics > "Load &Folder…").
QFileDialog* MakeFolderDialog(QWidget* parent);

// dlgImgOpen: a picture chooser that previews the picture under the cursor.
class PictureOpenDialog : public QFileDialog {
    Q_OBJECT
public:
    explicit PictureOpenDialog(QWidget* parent);

private:
    void showPreview(const QString& path);

    QLabel* preview_ = nullptr;
};

} // namespace tessaline
