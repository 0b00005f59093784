#include "document/ScriptedInterface.h"

#include "document/Document.h"

namespace tessaline::testing {

namespace {

// The outer optional tells a used-up script from a scripted answer. For dialog queues T is itself
// an optional, so a scripted cancel arrives as a full outer value with an empty inner one;
// value_or(std::nullopt) in the callers folds both cases into a cancel.
template <typename T> std::optional<T> Next(std::deque<T>& script) {
    if (script.empty())
        return std::nullopt;
    T answer = script.front();
    script.pop_front();
    return answer;
}

} // namespace

void ScriptedInterface::showInformation(const QString& text) {
    Boxes.push_back({BoxKind::Information, text});
}

void ScriptedInterface::showError(const QString& text) {
    Boxes.push_back({BoxKind::Error, text});
}

void ScriptedInterface::showWarning(const QString& text) {
    Boxes.push_back({BoxKind::Notice, text});
}

bool ScriptedInterface::askConfirmation(const QString& text) {
    Boxes.push_back({BoxKind::Confirmation, text});
    return Next(ConfirmationAnswers).value_or(false);
}

bool ScriptedInterface::askWarning(const QString& text) {
    Boxes.push_back({BoxKind::Warning, text});
    // With no script left this is true where askConfirmation is false, so a test of the refusal
    // has to queue false.
    return Next(WarningAnswers).value_or(true);
}

bool ScriptedInterface::askToDiscardEdits(const QString& text) {
    DiscardQuestions.push_back(text);
    return Next(DiscardAnswers).value_or(true);
}

bool ScriptedInterface::askToApplyOthers(const QString& text) {
    Boxes.push_back({BoxKind::ApplyOthers, text});
    return Next(ApplyOthersAnswers).value_or(false);
}

std::optional<QString> ScriptedInterface::chooseModPackFile() {
    return Next(ModPackChoices).value_or(std::nullopt);
}

std::optional<QString> ScriptedInterface::chooseFileToSaveAs(bool firmwareImage) {
    // Logged before the answer is drawn, so a cancelled dialog leaves its entry too.
    SaveAsKinds.push_back(firmwareImage);
    return Next(SaveAsChoices).value_or(std::nullopt);
}

std::optional<QString> ScriptedInterface::choosePatchFileToWrite() {
    return Next(PatchWriteChoices).value_or(std::nullopt);
}

std::optional<QString> ScriptedInterface::chooseModPackFileToWrite() {
    return Next(ModPackWriteChoices).value_or(std::nullopt);
}

std::optional<QString> ScriptedInterface::chooseSheetFile() {
    return Next(SheetChoices).value_or(std::nullopt);
}

void ScriptedInterface::showPlainMessage(const QString& text) {
    Boxes.push_back({BoxKind::Plain, text});
}

std::optional<QString> ScriptedInterface::chooseFirmwareFile() {
    return Next(FirmwareChoices).value_or(std::nullopt);
}

std::optional<QString> ScriptedInterface::choosePictureFile() {
    return Next(PictureChoices).value_or(std::nullopt);
}

std::optional<QString> ScriptedInterface::chooseFolder() {
    return Next(FolderChoices).value_or(std::nullopt);
}

std::optional<QString> ScriptedInterface::choosePaletteFileToWrite() {
    return Next(PaletteWriteChoices).value_or(std::nullopt);
}

std::optional<QString> ScriptedInterface::choosePaletteFileToRead() {
    return Next(PaletteReadChoices).value_or(std::nullopt);
}

std::optional<DisplayColour> ScriptedInterface::chooseColour(DisplayColour) {
    return Next(ColourChoices).value_or(std::nullopt);
}

std::optional<EntryReplacement> ScriptedInterface::chooseEntryReplacement(int, int) {
    return Next(EntryReplacementChoices).value_or(std::nullopt);
}

void ScriptedInterface::transparentCheckBoxTicked(bool checked) {
    CheckBox = checked;
    // A missing document sets the flag as well. Nothing here resets it, so a single early tick
    // still shows at the end of a test.
    if (document_ == nullptr || !document_->view().suppressTransparentClick())
        TickedWithoutSuppress = true;
}

void ScriptedInterface::graphicListCleared() {
    ListLines.clear();
    ListSelection = -1;
}

void ScriptedInterface::drawSelectedGraphic() {
    ++Draws;
    if (document_ != nullptr)
        document_->showSelectedGraphic();
}

void ScriptedInterface::processPendingEvents() {
    ++PendingEventRuns;
    if (OnPendingEvents)
        OnPendingEvents();
}

std::vector<Box> ScriptedInterface::TakeBoxes() {
    std::vector<Box> taken;
    // The swap leaves Boxes empty, so the next call returns only what was shown after this one.
    taken.swap(Boxes);
    return taken;
}

} // namespace tessaline::testing
