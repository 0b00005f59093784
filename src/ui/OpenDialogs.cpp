#include "ui/OpenDialogs.h"

#include "document/PictureFiles.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace tessaline {

namespace {

constexpr QSize PreviewSize(160, 160);

// The formats a picture is read in, each with the suffixes it goes by.
const struct {
    const char* name;
    std::initializer_list<const char*> suffixes;
} PictureFormats[] = {
    {"BMP", {"bmp"}},
    {"PNG", {"png"}},
    {"JPEG", {"jpg", "jpeg"}},
    {"GIF", {"gif"}},
};

// The dialog matches names case-sensitively: every pattern in lower case, then in upper case,
// as the designed entries have them.
QString BothCases(const QStringList& patterns) {
    QStringList both = patterns;
    for (const QString& pattern : patterns)
        both << pattern.toUpper();
    return both.join(QLatin1Char(' '));
}

QStringList Patterns(std::initializer_list<const char*> suffixes) {
    QStringList patterns;
    for (const char* suffix : suffixes)
        patterns << QStringLiteral("*.") + QLatin1String(suffix);
    return patterns;
}

// Qt's own dialog greys Open for a typed name that the filter shown hides, although the file
// is there and opens like any other; and typing such a name can leave a stale selection in
// its list, which it would then take instead of the typed name. This keeps Open enabled for
// the typed name of any existing file, whichever filter is shown, and makes that file the
// one Open takes. The dialog's other rules stay as they are.
class TypedFileOpener : public QObject {
public:
    TypedFileOpener(QFileDialog& dialog, QLineEdit& field, QPushButton& open)
        : QObject(&dialog), dialog_(dialog), field_(field), open_(open) {
        // Runs after the dialog's own handlers of the same signal, which were connected first.
        connect(&field, &QLineEdit::textChanged, this, [this] { takeExistingFile(); });
        // The dialog also greys the button on its own (a folder read, another filter).
        open.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &open_ && event->type() == QEvent::EnabledChange && !open_.isEnabled())
            takeExistingFile();
        return QObject::eventFilter(watched, event);
    }

private:
    void takeExistingFile() {
        const QString typed = field_.text();
        if (typed.isEmpty())
            return;
        const QFileInfo file(QDir(dialog_.directory()).filePath(typed));
        if (!file.isFile())
            return;
        const QStringList chosen = dialog_.selectedFiles();
        if (chosen.size() != 1 || QFileInfo(chosen.front()) != file) {
            // With nothing selected in the list, the dialog takes the typed name.
            if (auto* list = dialog_.findChild<QAbstractItemView*>(QStringLiteral("listView")))
                list->clearSelection();
        }
        if (!open_.isEnabled())
            open_.setEnabled(true);
    }

    QFileDialog& dialog_;
    QLineEdit& field_;
    QPushButton& open_;
};

// Only Qt's own dialog has these parts; a platform's dialog keeps its own rules.
void KeepOpenForTypedFiles(QFileDialog& dialog) {
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QPushButton* open = buttons != nullptr ? buttons->button(QDialogButtonBox::Open) : nullptr;
    if (field != nullptr && open != nullptr)
        new TypedFileOpener(dialog, *field, *open);
}

} // namespace

QStringList PictureFilters() {
    QStringList every;
    QStringList formats;
    for (const auto& format : PictureFormats) {
        const QStringList patterns = Patterns(format.suffixes);
        every += patterns;
        formats << QStringLiteral("%1 (%2)").arg(QLatin1String(format.name), BothCases(patterns));
    }
    return QStringList{QStringLiteral("All pictures (%1)").arg(BothCases(every))} +
           QStringList{
               "Tous (*.jpg;*.jpeg;*.bmp) (*.jpg *.jpeg *.bmp *.JPG *.JPEG *.BMP)",
               "Fichier image JPEG (*.jpg) (*.jpg *.JPG)",
               "Fichier image JPEG (*.jpeg) (*.jpeg *.JPEG)",
               "Bitmaps (*.bmp) (*.bmp *.BMP)",
           } +
           formats;
}

namespace {

const QStringList FirmwareFilters{
    "firmware [*.bin] (*.bin *.BIN)",
    "Tessaline [*.GUI] (*.gui *.GUI)",
    "firmware, Tessaline [*.bin; *.GUI] (*.bin *.BIN *.gui *.GUI)",
};

// A dialog that names a new file: Qt's own asks before an existing one is replaced.
QFileDialog* MakeSaveDialog(QWidget* parent, const char* name, const QStringList& filters,
                            const char* suffix) {
    auto* dialog = new QFileDialog(parent);
    dialog->setObjectName(name);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(filters);
    dialog->selectNameFilter(filters[0]);
    dialog->setDefaultSuffix(suffix);
    return dialog;
}

} // namespace

QFileDialog* MakeFirmwareDialog(QWidget* parent) {
    auto* dialog = new QFileDialog(parent);
    dialog->setObjectName("dlgOpenFirmware");
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    const QStringList& filters = FirmwareFilters;
    dialog->setNameFilters(filters);
    dialog->selectNameFilter(filters[2]);
    dialog->setDefaultSuffix("bin");
    KeepOpenForTypedFiles(*dialog);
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
    {"hex colour list [*.hex] (*.hex *.HEX)", "hex"},
    {"palette PNG [*.png] (*.png *.PNG)", "png"},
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
    QFileDialog* dialog = MakePaletteDialog(
        parent, "dlgOpenPalette", QFileDialog::AcceptOpen,
        QStringList{"palette [*.gpl; *.pal; *.act; *.hex; *.png] (*.gpl *.GPL *.pal *.PAL *.act "
                    "*.ACT *.hex *.HEX *.png *.PNG)"} +
            PaletteFilterTexts());
    KeepOpenForTypedFiles(*dialog);
    return dialog;
}

QFileDialog* MakeModPackDialog(QWidget* parent) {
    auto* dialog = new QFileDialog(parent);
    dialog->setObjectName("dlgOpenModPack");
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilters({"mod pack [*.tessmod] (*.tessmod *.TESSMOD)", "all files (*)"});
    return dialog;
}

QFileDialog* MakeSheetDialog(QWidget* parent) {
    auto* dialog = new QFileDialog(parent);
    dialog->setObjectName("dlgOpenSheet");
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilters({"sprite sheet [*.json] (*.json *.JSON)", "all files (*)"});
    KeepOpenForTypedFiles(*dialog);
    return dialog;
}

PictureOpenDialog::PictureOpenDialog(QWidget* parent) : QFileDialog(parent) {
    setObjectName("dlgImgOpen");
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    // The preview lives inside the dialog's own layout, which only Qt's dialog has.
    setOption(QFileDialog::DontUseNativeDialog);
    const QStringList filters = PictureFilters();
    setNameFilters(filters);
    selectNameFilter(filters.front());
    KeepOpenForTypedFiles(*this);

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

QFileDialog* MakeSaveAsDialog(QWidget* parent) {
    return MakeSaveDialog(parent, "dlgSaveFirmware", FirmwareFilters, "bin");
}

void ShowSaveAsKind(QFileDialog& dialog, bool firmwareImage) {
    dialog.selectNameFilter(FirmwareFilters[firmwareImage ? 0 : 1]);
    dialog.setDefaultSuffix(firmwareImage ? "bin" : "GUI");
}

QFileDialog* MakePatchSaveDialog(QWidget* parent) {
    QFileDialog* dialog = MakeSaveDialog(
        parent, "dlgSavePatch", {"BPS patch [*.bps] (*.bps *.BPS)", "all files (*)"}, "bps");
    dialog->setWindowTitle(QStringLiteral("Export Patch"));
    return dialog;
}

QFileDialog* MakeModPackSaveDialog(QWidget* parent) {
    QFileDialog* dialog =
        MakeSaveDialog(parent, "dlgSaveModPack",
                       {"mod pack [*.tessmod] (*.tessmod *.TESSMOD)", "all files (*)"}, "tessmod");
    dialog->setWindowTitle(QStringLiteral("Export Mod Pack"));
    return dialog;
}

QFileDialog* MakeFolderDialog(QWidget* parent) {
    auto* dialog = new QFileDialog(parent, QStringLiteral("Load Folder"));
    dialog->setObjectName("dlgOpenFolder");
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    return dialog;
}

} // namespace tessaline
