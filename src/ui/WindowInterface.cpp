#include "ui/WindowInterface.h"

#include "document/Document.h"
#include "document/QtColour.h"
#include "ui/CaptionLabel.h"
#include "ui/DialogFocus.h"
#include "ui/EditionPage.h"
#include "ui/GraphicsPage.h"
#include "ui/InformationPage.h"
#include "ui/MainWindow.h"
#include "ui/MessageBoxes.h"
#include "ui/OpenDialogs.h"
#include "ui/RecentFiles.h"
#include "ui/ShapeWidget.h"
#include "ui/StatusReport.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QCoreApplication>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTabWidget>

namespace tessaline {

void WindowInterface::showInformation(const QString& text) {
    ShowInformationBox(&window_, text);
}

void WindowInterface::showError(const QString& text) {
    ShowErrorBox(&window_, text);
}

void WindowInterface::showWarning(const QString& text) {
    ShowWarningBox(&window_, text);
}

bool WindowInterface::askConfirmation(const QString& text) {
    return AskConfirmation(&window_, text);
}

bool WindowInterface::askWarning(const QString& text) {
    return AskSizeWarning(&window_, text);
}

void WindowInterface::showPlainMessage(const QString& text) {
    ShowPlainBox(&window_, text);
}

void WindowInterface::showStatus(const QString& text) {
    window_.statusReport().show(text);
}

void WindowInterface::sectionFileLoaded(const QString& path) {
    window_.statusReport().fileLoaded();
    window_.recentFiles().add(path);
}

void WindowInterface::sectionFileSaved(const QString& path) {
    window_.recentFiles().add(path);
}

bool WindowInterface::askToDiscardEdits(const QString& text) {
    if (Dialogs.discardEdits)
        return Dialogs.discardEdits(text);
    return AskConfirmation(&window_, text, DefaultAnswer::No);
}

bool WindowInterface::askToReplace(const QString& text) {
    return AskConfirmation(&window_, text, DefaultAnswer::No);
}

bool WindowInterface::askToApplyOthers(const QString& text) {
    return AskToApplyOthers(&window_, text);
}

void WindowInterface::showReport(const QString& text) {
    ShowReportBox(&window_, text);
}

std::optional<QString> WindowInterface::chooseModPackFile() {
    if (Dialogs.modPackFile)
        return Dialogs.modPackFile();
    return modPackChooser_.choose(workFolder());
}

std::optional<QString> WindowInterface::chooseFileToSaveAs(bool firmwareImage) {
    if (Dialogs.fileToSaveAs)
        return Dialogs.fileToSaveAs(firmwareImage);
    ShowSaveAsKind(*window_.dlgSaveFirmware, firmwareImage);
    return saveAsChooser_.choose(workFolder());
}

std::optional<QString> WindowInterface::choosePatchFileToWrite() {
    if (Dialogs.patchFileToWrite)
        return Dialogs.patchFileToWrite();
    return patchWriteChooser_.choose(workFolder());
}

std::optional<QString> WindowInterface::chooseModPackFileToWrite() {
    if (Dialogs.modPackFileToWrite)
        return Dialogs.modPackFileToWrite();
    return modPackWriteChooser_.choose(workFolder());
}

std::optional<QString> WindowInterface::chooseSheetFile() {
    if (Dialogs.sheetFile)
        return Dialogs.sheetFile();
    return sheetChooser_.choose(QStringList{pictureFolder_} + workFolder());
}

QStringList WindowInterface::workFolder() const {
    return {window_.document().paths().WorkFolder};
}

std::optional<QString> WindowInterface::chooseFirmwareFile() {
    if (Dialogs.firmwareFile)
        return Dialogs.firmwareFile();
    return firmwareChooser_.choose(workFolder());
}

std::optional<QString> WindowInterface::choosePictureFile() {
    if (Dialogs.pictureFile)
        return Dialogs.pictureFile();
    return pictureChooser_.choose(QStringList{pictureFolder_} + workFolder());
}

std::optional<QString> WindowInterface::chooseFolder() {
    if (Dialogs.folder)
        return Dialogs.folder();
    return folderChooser_.choose(workFolder());
}

std::optional<DisplayColour> WindowInterface::chooseColour(DisplayColour preset) {
    if (Dialogs.colour)
        return Dialogs.colour(preset);
    window_.ColorDialog->setCurrentColor(QColor::fromRgb(ToQRgb(preset)));
    if (ExecAndGiveFocusBack(*window_.ColorDialog) != QDialog::Accepted)
        return std::nullopt;
    return FromQRgb(window_.ColorDialog->selectedColor().rgb());
}

std::optional<QString> WindowInterface::choosePaletteFileToWrite() {
    if (Dialogs.paletteFileToWrite)
        return Dialogs.paletteFileToWrite();
    return paletteWriteChooser_.choose(workFolder());
}

std::optional<QString> WindowInterface::choosePaletteFileToRead() {
    if (Dialogs.paletteFileToRead)
        return Dialogs.paletteFileToRead();
    return paletteReadChooser_.choose(workFolder());
}

WindowInterface::WindowInterface(MainWindow& window)
    : window_(window), firmwareChooser_(*window.dlgOpenFirmware),
      pictureChooser_(*window.dlgImgOpen), paletteWriteChooser_(*window.dlgSavePalette),
      paletteReadChooser_(*window.dlgOpenPalette), modPackChooser_(*window.dlgOpenModPack),
      sheetChooser_(*window.dlgOpenSheet), folderChooser_(*window.dlgOpenFolder),
      saveAsChooser_(*window.dlgSaveFirmware), patchWriteChooser_(*window.dlgSavePatch),
      modPackWriteChooser_(*window.dlgSaveModPack) {
    for (int i = 0; i < LabelCount; ++i)
        labels_[static_cast<std::size_t>(i)] =
            window_.findChild<CaptionLabel*>(LabelName(static_cast<Label>(i)));
    // Menu items are actions, the rest widgets; both carry the "enabled" property.
    for (int i = 0; i < ControlCount; ++i) {
        const QString name = ControlName(static_cast<Control>(i));
        QObject* target = window_.findChild<QAction*>(name);
        if (target == nullptr)
            target = window_.findChild<QWidget*>(name);
        controls_[static_cast<std::size_t>(i)] = target;
    }
}

void WindowInterface::labelChanged(Label label, const QString& text) {
    if (CaptionLabel* shown = labels_[static_cast<std::size_t>(label)])
        shown->setCaption(text);
}

void WindowInterface::captionChanged(const QString& caption) {
    window_.setWindowTitle(caption);
}

void WindowInterface::compressionIndicatorChanged(bool compressed) {
    window_.tsGeneral->shpCompressed->setFillColour(compressed ? Qt::green : Qt::red);
}

void WindowInterface::enabledChanged(Control control, bool enabled) {
    if (QObject* target = controls_[static_cast<std::size_t>(control)])
        target->setProperty("enabled", enabled);
}

void WindowInterface::transparentCheckBoxTicked(bool checked) {
    // Only a user's click reaches the box's handler, so ticking from here never redraws.
    window_.tsGraphix->chkUseTranColor->setChecked(checked);
}

void WindowInterface::swatchChanged(int index, DisplayColour colour, const QString& hint) {
    if (index < 0 || index >= SwatchCount)
        return;
    ShapeWidget* swatch = window_.tsGraphix->Swatches[static_cast<std::size_t>(index)];
    swatch->setFillColour(QColor::fromRgb(ToQRgb(colour)));
    swatch->setToolTip(hint);
}

void WindowInterface::transparentSampleChanged(DisplayColour colour, int tag) {
    window_.tsGraphix->shpTranColor->setFillColour(QColor::fromRgb(ToQRgb(colour)));
    window_.tsGraphix->shpTranColor->setTag(tag);
}

void WindowInterface::importPictureChanged(const QImage& picture) {
    window_.TabSheet1->showImportPicture(picture);
}

void WindowInterface::graphicListCleared() {
    const QSignalBlocker quiet(window_.tsGraphix->ListGraphics);
    window_.tsGraphix->ListGraphics->clear();
}

void WindowInterface::graphicListLineAdded(const QString& line) {
    const QSignalBlocker quiet(window_.tsGraphix->ListGraphics);
    window_.tsGraphix->ListGraphics->addItem(line);
}

void WindowInterface::selectGraphicListLine(int position) {
    QListWidget* list = window_.tsGraphix->ListGraphics;
    const QSignalBlocker quiet(list);
    list->setCurrentRow(position);
    if (list->currentItem() != nullptr)
        list->scrollToItem(list->currentItem());
}

int WindowInterface::selectedGraphicListLine() const {
    // The current line: it moves before the selection follows it, and the list's signals
    // that start a drawing come in between.
    return window_.tsGraphix->ListGraphics->currentRow();
}

void WindowInterface::drawSelectedGraphic() {
    window_.ListGraphicsClick();
}

bool WindowInterface::isGraphicsPageShowing() const {
    return window_.PageControl1->currentWidget() == window_.tsGraphix;
}

void WindowInterface::focusGraphicList() {
    window_.tsGraphix->ListGraphics->setFocus();
}

void WindowInterface::processPendingEvents() {
    QCoreApplication::processEvents();
}

} // namespace tessaline
