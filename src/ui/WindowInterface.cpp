/*
 * Carries out requests on the main window: messages, questions, file and colour choices, and
 * updates to labels, controls, swatches and the graphic list. The constructor finds the window's
 * widgets, actions and dialogs by name, so these must exist before it runs, and later calls use
 * the pointers it stored. The choosing calls first look for a function in Dialogs, whose answer
 * then replaces the dialog's. Updates to the graphic list block its signals, so drawing the
 * selection is a separate call.
 */
#include "ui/WindowInterface.h"

#include "document/Document.h"
#include "document/QtColour.h"
#include "ui/CaptionLabel.h"
#include "ui/DialogFocus.h"
#include "ui/EditionPage.h"
#include "ui/EntryReplaceDialog.h"
#include "ui/GraphicsPage.h"
#include "ui/InformationPage.h"
#include "ui/MainWindow.h"
#include "ui/MessageBoxes.h"
#include "ui/NamedChild.h"
#include "ui/OpenDialogs.h"
#include "ui/RecentFiles.h"
#include "ui/ShapeWidget.h"
#include "ui/StatusLine.h"
#include "ui/StatusReport.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFileDialog>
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

// Loading also informs the status report, which saving does not; both put the path among the
// recent files.
void WindowInterface::sectionFileLoaded(const QString& path) {
    window_.statusReport().fileLoaded();
    window_.recentFiles().add(path);
}

void WindowInterface::sectionFileSaved(const QString& path) {
    window_.recentFiles().add(path);
}

void WindowInterface::sharedEntryShown(const QString& text) {
    window_.statusLine().showSharedEntry(text);
}

void WindowInterface::slotBudgetChanged(std::optional<std::size_t> length) {
    window_.statusLine().showSlotBudget(length);
}

bool WindowInterface::askToDiscardEdits(const QString& text) {
    if (Dialogs.discardEdits)
        return Dialogs.discardEdits(text);
    // No is the default here, so an answer given without reading keeps the edits.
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

// A function set in Dialogs answers at once and no file dialog opens; the other choosers with such
// a check work alike.
std::optional<QString> WindowInterface::chooseModPackFile() {
    if (Dialogs.modPackFile)
        return Dialogs.modPackFile();
    return modPackChooser_.choose(workFolder());
}

std::optional<QString> WindowInterface::chooseFileToSaveAs(bool firmwareImage) {
    if (Dialogs.fileToSaveAs)
        return Dialogs.fileToSaveAs(firmwareImage);
    // The chooser below works on this same dialog, so it is set up for the requested kind first;
    // being reused, it would otherwise keep the kind of the last save.
    ShowSaveAsKind(*NamedChild<QFileDialog>(window_, "dlgSaveFirmware"), firmwareImage);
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

std::optional<EntryReplacement> WindowInterface::chooseEntryReplacement(int from, int to) {
    if (Dialogs.entryReplacement)
        return Dialogs.entryReplacement(from, to);
    // A missing dialog is made as a child of the window, which then owns it; a later call reuses
    // it when the lookup finds it by name.
    auto* dialog = window_.findChild<EntryReplaceDialog*>("EntryReplaceDialog");
    if (dialog == nullptr)
        dialog = new EntryReplaceDialog(&window_);
    return dialog->choose(from, to);
}

// Read from the document at each call, so a changed work folder counts from the next dialog on. It
// is a list so that another folder can be put before it.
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
    // The dialog is reused, so the preset has to be set before each run; otherwise it would open
    // on the previous colour.
    ColorDialog->setCurrentColor(QColor::fromRgb(ToQRgb(preset)));
    if (ExecAndGiveFocusBack(*ColorDialog) != QDialog::Accepted)
        return std::nullopt;
    return FromQRgb(ColorDialog->selectedColor().rgb());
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

// Members are initialised in the order the class declares them, so tsGraphix has to be declared
// before the members looked up inside it. Each chooser is tied to one named dialog;
// dlgSaveFirmware is also looked up again in chooseFileToSaveAs.
WindowInterface::WindowInterface(MainWindow& window)
    : window_(window), PageControl1(NamedChild<QTabWidget>(window, "PageControl1")),
      tsGraphix(NamedChild<GraphicsPage>(window, "tsGraphix")),
      TabSheet1(NamedChild<EditionPage>(window, "TabSheet1")),
      ListGraphics(NamedChild<QListWidget>(*tsGraphix, "ListGraphics")),
      chkUseTranColor(NamedChild<QCheckBox>(*tsGraphix, "chkUseTranColor")),
      shpTranColor(NamedChild<ShapeWidget>(*tsGraphix, "shpTranColor")),
      shpCompressed(NamedChild<ShapeWidget>(window, "shpCompressed")),
      ColorDialog(NamedChild<QColorDialog>(window, "ColorDialog")),
      firmwareChooser_(*NamedChild<QFileDialog>(window, "dlgOpenFirmware")),
      pictureChooser_(*NamedChild<QFileDialog>(window, "dlgImgOpen")),
      paletteWriteChooser_(*NamedChild<QFileDialog>(window, "dlgSavePalette")),
      paletteReadChooser_(*NamedChild<QFileDialog>(window, "dlgOpenPalette")),
      modPackChooser_(*NamedChild<QFileDialog>(window, "dlgOpenModPack")),
      sheetChooser_(*NamedChild<QFileDialog>(window, "dlgOpenSheet")),
      folderChooser_(*NamedChild<QFileDialog>(window, "dlgOpenFolder")),
      saveAsChooser_(*NamedChild<QFileDialog>(window, "dlgSaveFirmware")),
      patchWriteChooser_(*NamedChild<QFileDialog>(window, "dlgSavePatch")),
      modPackWriteChooser_(*NamedChild<QFileDialog>(window, "dlgSaveModPack")) {
    // The enum value is the index into the array, so Label must run without gaps from 0 to
    // LabelCount - 1; Control follows the same rule below.
    for (int i = 0; i < LabelCount; ++i)
        labels_[static_cast<std::size_t>(i)] =
            NamedChild<CaptionLabel>(window, LabelName(static_cast<Label>(i)));
    // Menu items are actions, the rest widgets; both carry the "enabled" property.
    for (int i = 0; i < ControlCount; ++i) {
        const QString name = ControlName(static_cast<Control>(i));
        // A QAction is not a QWidget, so one typed lookup can't cover both; their common base
        // QObject lets them share an array.
        QObject* target = window.findChild<QAction*>(name);
        if (target == nullptr)
            target = NamedChild<QWidget>(window, name);
        controls_[static_cast<std::size_t>(i)] = target;
    }
}

void WindowInterface::labelChanged(Label label, const QString& text) {
    labels_[static_cast<std::size_t>(label)]->setCaption(text);
}

void WindowInterface::captionChanged(const QString& caption) {
    window_.setWindowTitle(caption);
}

void WindowInterface::compressionIndicatorChanged(bool compressed) {
    shpCompressed->setFillColour(compressed ? Qt::green : Qt::red);
}

// Setting the property by name works on an action and a widget alike, with no cast to either.
void WindowInterface::enabledChanged(Control control, bool enabled) {
    controls_[static_cast<std::size_t>(control)]->setProperty("enabled", enabled);
}

void WindowInterface::transparentCheckBoxTicked(bool checked) {
    // Only a user's click reaches the box's handler, so ticking from here never redraws.
    chkUseTranColor->setChecked(checked);
}

void WindowInterface::swatchChanged(int index, DisplayColour colour, const QString& hint) {
    // An index outside 0 to SwatchCount - 1 is ignored and changes no swatch.
    if (index < 0 || index >= SwatchCount)
        return;
    ShapeWidget& swatch = tsGraphix->swatch(index);
    swatch.setFillColour(QColor::fromRgb(ToQRgb(colour)));
    swatch.setToolTip(hint);
}

void WindowInterface::transparentSampleChanged(DisplayColour colour, int tag) {
    shpTranColor->setFillColour(QColor::fromRgb(ToQRgb(colour)));
    shpTranColor->setTag(tag);
}

void WindowInterface::importPictureChanged(const QImage& picture) {
    TabSheet1->showImportPicture(picture);
}

void WindowInterface::graphicListCleared() {
    // Clearing can change the current row; blocked signals keep that from the list's handlers.
    const QSignalBlocker quiet(ListGraphics);
    ListGraphics->clear();
}

void WindowInterface::graphicListLineAdded(const QString& line) {
    const QSignalBlocker quiet(ListGraphics);
    ListGraphics->addItem(line);
}

// Makes the line current without drawing it; drawSelectedGraphic does that. A position with no
// line, such as -1, leaves no current item, and then nothing is scrolled.
void WindowInterface::selectGraphicListLine(int position) {
    const QSignalBlocker quiet(ListGraphics);
    ListGraphics->setCurrentRow(position);
    if (ListGraphics->currentItem() != nullptr)
        ListGraphics->scrollToItem(ListGraphics->currentItem());
}

// Calls the window's ListGraphicsClick directly, because selectGraphicListLine changes the row
// with the list's signals blocked.
void WindowInterface::drawSelectedGraphic() {
    window_.ListGraphicsClick();
}

// Compares the page itself, not its index, so the order of the tabs doesn't matter.
bool WindowInterface::isGraphicsPageShowing() const {
    return PageControl1->currentWidget() == tsGraphix;
}

void WindowInterface::focusGraphicList() {
    ListGraphics->setFocus();
}

// Handlers for waiting input, timers and repaints run inside this call, so the caller must expect
// state to have changed when it returns.
void WindowInterface::processPendingEvents() {
    QCoreApplication::processEvents();
}

} // namespace tessaline
