#include "ui/OpenDialogs.h"

#include "document/PictureFiles.h"

#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QMimeDatabase>
#include <QPixmap>

namespace tessaline {

namespace {

constexpr QSize PreviewSize(160, 160);

} // namespace

QStringList PictureFormatFilters() {
    const QMimeDatabase types;
    QStringList filters;
    QStringList covered; // the lower-case patterns offered so far
    for (const QByteArray& name : QImageReader::supportedMimeTypes()) {
        const QMimeType type = types.mimeTypeForName(QString::fromLatin1(name));
        if (!type.isValid() || type.globPatterns().isEmpty())
            continue;
        // The dialog matches names case-sensitively: both cases, as the designed entries.
        QStringList patterns;
        for (const QString& glob : type.globPatterns())
            patterns << glob << glob.toUpper();
        covered += type.globPatterns();
        patterns.removeDuplicates();
        const QString filter = QStringLiteral("%1 (%2)").arg(type.preferredSuffix().toUpper(),
                                                             patterns.join(QLatin1Char(' ')));
        if (type.name() == QLatin1String("image/png"))
            filters.prepend(filter);
        else
            filters.append(filter);
    }
    // A format the reader names by a suffix that no type of its own lists (cur, mng) gets an
    // entry of its own.
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        const QString suffix = QString::fromLatin1(format).toLower();
        const QString pattern = QStringLiteral("*.") + suffix;
        if (covered.contains(pattern))
            continue;
        covered << pattern;
        filters.append(
            QStringLiteral("%1 (%2 %3)").arg(suffix.toUpper(), pattern, pattern.toUpper()));
    }
    filters.removeDuplicates();
    return filters;
}

QFileDialog* MakeFirmwareDialog(QWidget* parent) {
    auto* dialog = new QFileDialog(parent);
    dialog->setObjectName("dlgOpenFirmware");
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    const QStringList filters{
        "firmware [*.bin] (*.bin *.BIN)",
        "Tessaline [*.GUI] (*.gui *.GUI)",
        "firmware, Tessaline [*.bin; *.GUI] (*.bin *.BIN *.gui *.GUI)",
    };
    dialog->setNameFilters(filters);
    dialog->selectNameFilter(filters[2]);
    dialog->setDefaultSuffix("bin");
    return dialog;
}

namespace {

// Each filter with the extension it stands for, the format's own first.
const struct {
    const char* filter;
    const char* suffix;
} PaletteFilters[] = {
    {"GIMP palette [*.gpl] (*.gpl *.GPL)", "gpl"},
    {"JASC-PAL [*.pal] (*.pal *.PAL)", "pal"},
    {"Adobe colour table [*.act] (*.act *.ACT)", "act"},
};

QStringList PaletteFilterTexts() {
    QStringList filters;
    for (const auto& format : PaletteFilters)
        filters << format.filter;
    return filters;
}

QFileDialog* MakePaletteDialog(QWidget* parent, const char* name, QFileDialog::AcceptMode mode,
                               const QStringList& filters) {
    auto* dialog = new QFileDialog(parent);
    dialog->setObjectName(name);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                        : QFileDialog::ExistingFile);
    dialog->setNameFilters(filters);
    dialog->selectNameFilter(filters[0]);
    return dialog;
}

} // namespace

QFileDialog* MakePaletteSaveDialog(QWidget* parent) {
    QFileDialog* dialog =
        MakePaletteDialog(parent, "dlgSavePalette", QFileDialog::AcceptSave, PaletteFilterTexts());
    dialog->setDefaultSuffix(PaletteFilters[0].suffix);
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString& shown) {
        for (const auto& format : PaletteFilters)
            if (shown == format.filter)
                dialog->setDefaultSuffix(format.suffix);
    });
    return dialog;
}

QFileDialog* MakePaletteOpenDialog(QWidget* parent) {
    return MakePaletteDialog(
        parent, "dlgOpenPalette", QFileDialog::AcceptOpen,
        QStringList{"palette [*.gpl; *.pal; *.act] (*.gpl *.GPL *.pal *.PAL *.act *.ACT)"} +
            PaletteFilterTexts());
}

QFileDialog* MakeModPackDialog(QWidget* parent) {
    auto* dialog = new QFileDialog(parent);
    dialog->setObjectName("dlgOpenModPack");
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilters({"mod pack [*.tessmod] (*.tessmod *.TESSMOD)", "all files (*)"});
    return dialog;
}

PictureOpenDialog::PictureOpenDialog(QWidget* parent) : QFileDialog(parent) {
    setObjectName("dlgImgOpen");
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    // The preview lives inside the dialog's own layout, which only Qt's dialog has.
    setOption(QFileDialog::DontUseNativeDialog);
    setNameFilters(QStringList{
                       "Tous (*.jpg;*.jpeg;*.bmp) (*.jpg *.jpeg *.bmp *.JPG *.JPEG *.BMP)",
                       "Fichier image JPEG (*.jpg) (*.jpg *.JPG)",
                       "Fichier image JPEG (*.jpeg) (*.jpeg *.JPEG)",
                       "Bitmaps (*.bmp) (*.bmp *.BMP)",
                   } +
                   PictureFormatFilters());

    preview_ = new QLabel(this);
    preview_->setObjectName("PicturePreview");
    preview_->setFixedSize(PreviewSize);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(preview_, 0, grid->columnCount(), grid->rowCount(), 1);
    connect(this, &QFileDialog::currentChanged, this, &PictureOpenDialog::showPreview);
}

void PictureOpenDialog::showPreview(const QString& path) {
    // The readers the import uses: what the preview shows is what "Load Graphic" would take.
    const QImage picture = LoadPicturePreview(path, PreviewSize);
    if (picture.isNull()) {
        preview_->clear();
        return;
    }
    preview_->setPixmap(QPixmap::fromImage(picture));
}

std::optional<QString> ChooseFolder(QWidget* parent) {
    QFileDialog dialog(parent, QStringLiteral("Load Folder"));
    dialog.setObjectName("dlgOpenFolder");
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return ChooseFile(dialog);
}

std::optional<QString> ChooseFile(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.front();
}

} // namespace tessaline
