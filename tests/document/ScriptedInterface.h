#pragma once

#include "document/GraphicListView.h"
#include "document/Prompts.h"
#include "document/ViewSink.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <vector>

namespace tessaline {
class Document;
}

namespace tessaline::testing {

// Warning is the size question (Yes and No); Notice the warning with Yes alone; ApplyOthers
// the question of a mod pack's conflicts.
enum class BoxKind { Information, Error, Confirmation, Warning, Notice, Plain, ApplyOthers };

struct Box {
    BoxKind Kind;
    QString Text;
    bool operator==(const Box&) const = default;
};

// A box in a failure message: its kind's number and its text.
inline void PrintTo(const Box& box, std::ostream* out) {
    *out << "{" << static_cast<int>(box.Kind) << ", \"" << box.Text.toStdString() << "\"}";
}

// Answers from a script and records what the document showed: the boxes, the view state it
// told and the list it kept. Unscripted questions are answered as if the box were closed;
// unscripted dialogs are cancelled. A "drawing" shows the selected graphic's position and
// labels in the attached document.
class ScriptedInterface : public Prompts, public ViewSink, public GraphicListView {
public:
    void attach(Document* document) { document_ = document; }

    std::deque<std::optional<QString>> FirmwareChoices;
    std::deque<std::optional<QString>> PictureChoices;
    std::deque<std::optional<QString>> FolderChoices;
    std::deque<std::optional<QString>> PaletteWriteChoices;
    std::deque<std::optional<QString>> PaletteReadChoices;
    std::deque<std::optional<QString>> ModPackChoices;
    std::deque<std::optional<QString>> SaveAsChoices;
    std::vector<bool> SaveAsKinds; // what each Save As dialog was asked for: a firmware image
    std::deque<std::optional<QString>> PatchWriteChoices;
    std::deque<std::optional<QString>> ModPackWriteChoices;
    std::vector<QString> SavedFiles; // sectionFileSaved
    std::deque<std::optional<QString>> SheetChoices;
    std::deque<bool> ApplyOthersAnswers; // unscripted: Cancel
    std::deque<std::optional<DisplayColour>> ColourChoices;
    std::deque<std::optional<EntryReplacement>> EntryReplacementChoices; // unscripted: Cancel
    std::deque<bool> ConfirmationAnswers;
    std::deque<bool> WarningAnswers;
    // Loads over unwritten edits ask first; unscripted, the edits are discarded. The question
    // is kept apart from Boxes so that loads read the same with and without edits before.
    std::deque<bool> DiscardAnswers;
    std::vector<QString> DiscardQuestions;
    std::function<void()> OnPendingEvents;

    std::vector<Box> Boxes;
    std::vector<QString> Statuses;                   // every status line, in order
    std::vector<QString> SharedEntries;              // every sharedEntryShown, in order
    std::vector<std::optional<std::size_t>> Budgets; // every slot budget told, in order
    std::map<Label, QString> Labels;
    std::map<Control, bool> Enabled;
    std::optional<bool> CheckBox;
    bool TickedWithoutSuppress = false; // the box changed while a redraw was allowed
    int Draws = 0;
    int ImportPictureShows = 0;
    int PendingEventRuns = 0;
    // The list as the model told it: its lines, the selected line (-1 for none), how often a
    // load gave it the focus.
    QStringList ListLines;
    int ListSelection = -1;
    int ListFocuses = 0;

    void showInformation(const QString& text) override;
    void showError(const QString& text) override;
    void showWarning(const QString& text) override;
    bool askConfirmation(const QString& text) override;
    bool askWarning(const QString& text) override;
    void showPlainMessage(const QString& text) override;
    void showStatus(const QString& text) override { Statuses.push_back(text); }
    bool askToDiscardEdits(const QString& text) override;
    bool askToApplyOthers(const QString& text) override;
    std::optional<QString> chooseModPackFile() override;
    std::optional<QString> chooseFileToSaveAs(bool firmwareImage) override;
    std::optional<QString> choosePatchFileToWrite() override;
    std::optional<QString> chooseModPackFileToWrite() override;
    void sectionFileSaved(const QString& path) override { SavedFiles.push_back(path); }
    void sharedEntryShown(const QString& text) override { SharedEntries.push_back(text); }
    void slotBudgetChanged(std::optional<std::size_t> length) override {
        Budgets.push_back(length);
    }
    std::optional<QString> chooseSheetFile() override;
    std::optional<QString> chooseFirmwareFile() override;
    std::optional<QString> choosePictureFile() override;
    std::optional<QString> chooseFolder() override;
    std::optional<QString> choosePaletteFileToWrite() override;
    std::optional<QString> choosePaletteFileToRead() override;
    std::optional<DisplayColour> chooseColour(DisplayColour preset) override;
    std::optional<EntryReplacement> chooseEntryReplacement(int from, int to) override;
    void labelChanged(Label label, const QString& text) override { Labels[label] = text; }
    void enabledChanged(Control command, bool enabled) override { Enabled[command] = enabled; }
    void transparentCheckBoxTicked(bool checked) override;
    void importPictureChanged(const QImage&) override { ++ImportPictureShows; }
    void processPendingEvents() override;

    void graphicListCleared() override;
    void graphicListLineAdded(const QString& line) override { ListLines.append(line); }
    void selectGraphicListLine(int position) override { ListSelection = position; }
    void drawSelectedGraphic() override;
    bool isGraphicsPageShowing() const override { return true; }
    void focusGraphicList() override { ++ListFocuses; }

    std::vector<Box> TakeBoxes();

private:
    Document* document_ = nullptr;
};

} // namespace tessaline::testing
