// How the window answers the document: boxes, dialogs, and the view state mirrored into
// the controls.

#include "document/Document.h"
#include "document/QtColour.h"
#include "ui/CaptionLabel.h"
#include "ui/EditionPage.h"
#include "ui/GraphicsPage.h"
#include "ui/InformationPage.h"
#include "ui/MessageBoxes.h"
#include "ui/OpenDialogs.h"
#include "ui/ShapeWidget.h"
#include "ui/UFormTessalineEditor.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QCoreApplication>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTabWidget>

namespace tessaline {

// These boxes get the form itself as their parent, since here the window is the one that answers
// the document.
void TformTessalineEditor::showInformation(const QString& text) {
    ShowInformationBox(this, text);
}

void TformTessalineEditor::showError(const QString& text) {
    ShowErrorBox(this, text);
}

void TformTessalineEditor::showWarning(const QString& text) {
    ShowWarningBox(this, text);
}

bool TformTessalineEditor::askConfirmation(const QString& text) {
    return AskConfirmation(this, text);
}

// Goes to a box of its own, AskSizeWarning, not to the one askConfirmation opens.
bool TformTessalineEditor::askWarning(const QString& text) {
    return AskSizeWarning(this, text);
}

void TformTessalineEditor::showPlainMessage(const QString& text) {
    ShowPlainBox(this, text);
}

// A function set in Dialogs replaces the dialog altogether. Otherwise the result of ChooseFile is
// handed on unchanged, including an empty one.
std::optional<QString> TformTessalineEditor::chooseFirmwareFile() {
    if (Dialogs.firmwareFile)
        return Dialogs.firmwareFile();
    return ChooseFile(*dlgOpenFirmware);
}

std::optional<QString> TformTessalineEditor::choosePictureFile() {
    if (Dialogs.pictureFile)
        return Dialogs.pictureFile();
    return ChooseFile(*dlgImgOpen);
}

// An empty result means the dialog was dismissed, and the caller then has no colour to apply.
std::optional<DisplayColour> TformTessalineEditor::chooseColour(DisplayColour preset) {
    if (Dialogs.colour)
        return Dialogs.colour(preset);
    // The dialog is reused, so the preset has to be set before each exec() or the previous colour
    // would show.
    ColorDialog->setCurrentColor(QColor::fromRgb(ToQRgb(preset)));
    if (ColorDialog->exec() != QDialog::Accepted)
        return std::nullopt;
    // selectedColor() is valid only once the dialog has been accepted, hence the early return
    // above.
    return FromQRgb(ColorDialog->selectedColor().rgb());
}

// Fills the two lookup tables that labelChanged and enabledChanged index. findChild sees only
// children that exist at that moment, so this has to run after the controls are created and before
// the document's first changes are to show.
void TformTessalineEditor::bindViewItems() {
    // The document names labels and commands by their controls' names.
    for (int i = 0; i < LabelCount; ++i)
        labels_[static_cast<std::size_t>(i)] =
            findChild<CaptionLabel*>(LabelName(static_cast<Label>(i)));
    for (int i = 0; i < ControlCount; ++i) {
        const QString name = ControlName(static_cast<Control>(i));
        // Menu commands are actions and the rest are widgets; an action wins if both bear the
        // name. When neither exists the slot becomes null, and the command is later skipped.
        QObject* target = findChild<QAction*>(name);
        if (target == nullptr)
            target = findChild<QWidget*>(name);
        commandTargets_[static_cast<std::size_t>(i)] = target;
    }
}

void TformTessalineEditor::labelChanged(Label label, const QString& text) {
    // A label without a control of that name has a null slot, and its text is dropped without a
    // message.
    if (CaptionLabel* shown = labels_[static_cast<std::size_t>(label)])
        shown->setCaption(text);
}

void TformTessalineEditor::captionChanged(const QString& caption) {
    setWindowTitle(caption);
}

void TformTessalineEditor::compressionIndicatorChanged(bool compressed) {
    tsGeneral->shpCompressed->setFillColour(compressed ? Qt::green : Qt::red);
}

void TformTessalineEditor::enabledChanged(Control command, bool enabled) {
    // Actions and widgets both carry the "enabled" property.
    if (QObject* target = commandTargets_[static_cast<std::size_t>(command)])
        target->setProperty("enabled", enabled);
}

void TformTessalineEditor::transparentCheckBoxTicked(bool checked) {
    // Only a user's click reaches the box's handler, so ticking from here never redraws.
    tsGraphix->chkUseTranColor->setChecked(checked);
}

void TformTessalineEditor::swatchChanged(int index, DisplayColour colour, const QString& hint) {
    // The test guards the array access below: Swatches is indexed directly, and operator[] checks
    // nothing.
    if (index < 0 || index >= SwatchCount)
        return;
    ShapeWidget* swatch = tsGraphix->Swatches[static_cast<std::size_t>(index)];
    swatch->setFillColour(QColor::fromRgb(ToQRgb(colour)));
    swatch->setToolTip(hint);
}

void TformTessalineEditor::transparentSampleChanged(DisplayColour colour, int tag) {
    tsGraphix->shpTranColor->setFillColour(QColor::fromRgb(ToQRgb(colour)));
    tsGraphix->shpTranColor->setTag(tag);
}

void TformTessalineEditor::importPictureChanged(const QImage& picture) {
    TabSheet1->showImportPicture(picture);
}

void TformTessalineEditor::graphicListCleared() {
    // Emptying the list would otherwise signal a change of the current line and could start a
    // drawing in the middle of a refill.
    const QSignalBlocker quiet(tsGraphix->ListGraphics);
    tsGraphix->ListGraphics->clear();
}

void TformTessalineEditor::graphicListLineAdded(const QString& line) {
    const QSignalBlocker quiet(tsGraphix->ListGraphics);
    tsGraphix->ListGraphics->addItem(line);
}

// With the signals blocked, only the list's own display follows the new line. Drawing the graphic
// is left to drawSelectedGraphic.
void TformTessalineEditor::selectGraphicListLine(int position) {
    QListWidget* list = tsGraphix->ListGraphics;
    const QSignalBlocker quiet(list);
    list->setCurrentRow(position);
    // A position outside the list leaves no current item, and there is nothing to scroll to.
    if (list->currentItem() != nullptr)
        list->scrollToItem(list->currentItem());
}

// Gives -1 when the list has no current line, for example right after graphicListCleared.
int TformTessalineEditor::selectedGraphicListLine() const {
    // The current line: it moves before the selection follows it, and the list's signals
    // that start a drawing come in between.
    return tsGraphix->ListGraphics->currentRow();
}

// Calls the list's handler directly, because the methods that fill the list and move its current
// line block the signals that would lead there.
void TformTessalineEditor::drawSelectedGraphic() {
    ListGraphicsClick();
}

bool TformTessalineEditor::isGraphicsPageShowing() const {
    return PageControl1->currentWidget() == tsGraphix;
}

void TformTessalineEditor::focusGraphicList() {
    tsGraphix->ListGraphics->setFocus();
}

// Handlers for queued input and timers run inside this call, so the document can be entered again
// before it returns.
void TformTessalineEditor::processPendingEvents() {
    QCoreApplication::processEvents();
}

} // namespace tessaline
