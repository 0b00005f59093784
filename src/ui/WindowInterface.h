#pragma once

#include "document/GraphicListView.h"
#include "document/Prompts.h"
#include "document/ViewSink.h"
#include "ui/FileChooser.h"

#include <QObject>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QColorDialog;
class QListWidget;
class QTabWidget;

namespace tessaline {

class CaptionLabel;
class EditionPage;
class GraphicsPage;
class MainWindow;
class ShapeWidget;

// How the window answers the document: message boxes and dialogs for its questions, its view
// state mirrored into the controls, and its list of graphics in ListGraphics.
class WindowInterface : public Prompts, public ViewSink, public GraphicListView {
public:
    // The window's pages, menus and dialogs must exist: their controls are looked up once, by
    // name, and a control missing there ends the program at once, naming it (NamedChild).
    explicit WindowInterface(MainWindow& window);

    // Where the dialogs' answers come from; each defaults to the real dialog. Tests replace
    // them to script the answers.
    struct DialogAnswers {
        std::function<std::optional<QString>()> firmwareFile;
        std::function<std::optional<QString>()> pictureFile;
        std::function<std::optional<QString>()> folder;
        std::function<std::optional<DisplayColour>(DisplayColour preset)> colour;
        std::function<std::optional<QString>()> paletteFileToWrite;
        std::function<std::optional<QString>()> paletteFileToRead;
        std::function<bool(const QString& question)> discardEdits; // the question's box
        std::function<std::optional<QString>()> modPackFile;
        std::function<std::optional<QString>(bool firmwareImage)> fileToSaveAs;
        std::function<std::optional<QString>()> patchFileToWrite;
        std::function<std::optional<QString>()> modPackFileToWrite;
        std::function<std::optional<QString>()> sheetFile;
        std::function<std::optional<EntryReplacement>(int from, int to)> entryReplacement;
    };
    DialogAnswers Dialogs;

    // The control that shows a label, or that carries a control's enabled state (an action or
    // a widget); never null.
    CaptionLabel* labelControl(Label label) const {
        return labels_[static_cast<std::size_t>(label)];
    }
    QObject* controlOf(Control control) const {
        return controls_[static_cast<std::size_t>(control)];
    }

    // Graphics "Extract", "Extract &Indexed" or "Extract &Sheet" wrote its pictures there: the
    // picture and sheet dialogs open there until they have been used.
    void picturesWrittenTo(const QString& folder) { pictureFolder_ = folder; }

    void showInformation(const QString& text) override;
    void showError(const QString& text) override;
    void showWarning(const QString& text) override;
    bool askConfirmation(const QString& text) override;
    bool askWarning(const QString& text) override;
    void showPlainMessage(const QString& text) override;
    void showStatus(const QString& text) override;
    void sectionFileLoaded(const QString& path) override;
    void sectionFileSaved(const QString& path) override;
    void sharedEntryShown(const QString& text) override;
    void slotBudgetChanged(std::optional<std::size_t> length) override;
    bool askToDiscardEdits(const QString& text) override;
    bool askToReplace(const QString& text) override;
    bool askToApplyOthers(const QString& text) override;
    void showReport(const QString& text) override;
    std::optional<QString> chooseFirmwareFile() override;
    std::optional<QString> choosePictureFile() override;
    std::optional<QString> chooseFolder() override;
    std::optional<DisplayColour> chooseColour(DisplayColour preset) override;
    std::optional<QString> choosePaletteFileToWrite() override;
    std::optional<QString> choosePaletteFileToRead() override;
    std::optional<QString> chooseModPackFile() override;
    std::optional<QString> chooseFileToSaveAs(bool firmwareImage) override;
    std::optional<QString> choosePatchFileToWrite() override;
    std::optional<QString> chooseModPackFileToWrite() override;
    std::optional<QString> chooseSheetFile() override;
    std::optional<EntryReplacement> chooseEntryReplacement(int from, int to) override;
    void labelChanged(Label label, const QString& text) override;
    void captionChanged(const QString& caption) override;
    void compressionIndicatorChanged(bool compressed) override;
    void enabledChanged(Control control, bool enabled) override;
    void transparentCheckBoxTicked(bool checked) override;
    void swatchChanged(int index, DisplayColour colour, const QString& hint) override;
    void transparentSampleChanged(DisplayColour colour, int tag) override;
    void importPictureChanged(const QImage& picture) override;
    void graphicListCleared() override;
    void graphicListLineAdded(const QString& line) override;
    void selectGraphicListLine(int position) override;
    void drawSelectedGraphic() override;
    bool isGraphicsPageShowing() const override;
    void focusGraphicList() override;
    void processPendingEvents() override;

private:
    // Where a file dialog opens before it has been used: the work folder.
    QStringList workFolder() const;

    MainWindow& window_;
    QTabWidget* PageControl1;
    GraphicsPage* tsGraphix;
    EditionPage* TabSheet1;
    QListWidget* ListGraphics;
    QCheckBox* chkUseTranColor;
    ShapeWidget* shpTranColor;
    ShapeWidget* shpCompressed;
    QColorDialog* ColorDialog;
    FileChooser firmwareChooser_;
    FileChooser pictureChooser_;
    FileChooser paletteWriteChooser_;
    FileChooser paletteReadChooser_;
    FileChooser modPackChooser_;
    FileChooser sheetChooser_;
    FileChooser folderChooser_;
    FileChooser saveAsChooser_;
    FileChooser patchWriteChooser_;
    FileChooser modPackWriteChooser_;
    QString pictureFolder_; // of the last pictures written
    std::array<CaptionLabel*, LabelCount> labels_{};
    std::array<QObject*, ControlCount> controls_{}; // an action or a widget
};

} // namespace tessaline
