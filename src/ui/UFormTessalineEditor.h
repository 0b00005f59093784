#pragma once

#include "document/UserInterface.h"
#include "ui/MainMenu.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QColorDialog;
class QFileDialog;
class QLabel;
class QTabWidget;

namespace tessaline {

class CaptionLabel;
class Document;
class EditionPage;
class GraphicViewer;
class GraphicsPage;
class InformationPage;
class PictureOpenDialog;
class ShapeWidget;
class TformAboutBox;

// The main window. It owns the document, mirrors its view state into the controls, hands
// every menu item, button, list and mouse event to the routine that handles it, and
// answers the document's questions with message boxes and dialogs.
class TformTessalineEditor : public QMainWindow, public UserInterface {
    Q_OBJECT
public:
    explicit TformTessalineEditor(QWidget* parent = nullptr);
    ~TformTessalineEditor() override;

    Document& document() { return *document_; }
    GraphicViewer& viewer() { return *viewer_; }
    void setAboutBox(TformAboutBox* aboutBox) { aboutBox_ = aboutBox; }

    // Where the dialogs' answers come from; each defaults to the real dialog. Tests replace
    // them to script the answers.
    struct DialogAnswers {
        std::function<std::optional<QString>()> firmwareFile;
        std::function<std::optional<QString>()> pictureFile;
        std::function<std::optional<DisplayColour>(DisplayColour preset)> colour;
    };
    DialogAnswers Dialogs;

    // Controls, under their designed names.
    QTabWidget* PageControl1 = nullptr;
    InformationPage* tsGeneral = nullptr;
    GraphicsPage* tsGraphix = nullptr;
    EditionPage* TabSheet1 = nullptr;
    QLabel* imgPLT = nullptr;
    MainMenu MainMenu1;
    QFileDialog* dlgOpenFirmware = nullptr;
    PictureOpenDialog* dlgImgOpen = nullptr;
    QColorDialog* ColorDialog = nullptr;

    // The control that shows a label or carries a command; null for none.
    CaptionLabel* labelControl(Label label) const {
        return labels_[static_cast<std::size_t>(label)];
    }
    QObject* commandControl(Control command) const {
        return commandTargets_[static_cast<std::size_t>(command)];
    }

    // Handlers.
    void FormCreate();
    void mnuExitClick();
    void mnuHelpAboutClick();
    void ListGraphicsClick();
    void cmdBeforeClick();
    void cmdAfterClick();
    void chkUseTranColorClick();
    void shpHideMouseDown(ShapeWidget* swatch, Qt::MouseButton button, Qt::MouseButtons buttons,
                          QPoint position);
    void ImageGFXMouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, QPoint position);

    // UserInterface.
    void showInformation(const QString& text) override;
    void showError(const QString& text) override;
    void showWarning(const QString& text) override;
    bool askConfirmation(const QString& text) override;
    bool askWarning(const QString& text) override;
    void showPlainMessage(const QString& text) override;
    std::optional<QString> chooseFirmwareFile() override;
    std::optional<QString> choosePictureFile() override;
    std::optional<DisplayColour> chooseColour(DisplayColour preset) override;
    void labelChanged(Label label, const QString& text) override;
    void captionChanged(const QString& caption) override;
    void compressionIndicatorChanged(bool compressed) override;
    void enabledChanged(Control command, bool enabled) override;
    void transparentCheckBoxTicked(bool checked) override;
    void swatchChanged(int index, DisplayColour colour, const QString& hint) override;
    void transparentSampleChanged(DisplayColour colour, int tag) override;
    void importPictureChanged(const QImage& picture) override;
    void graphicListCleared() override;
    void graphicListLineAdded(const QString& line) override;
    void selectGraphicListLine(int position) override;
    int selectedGraphicListLine() const override;
    void drawSelectedGraphic() override;
    bool isGraphicsPageShowing() const override;
    void focusGraphicList() override;
    void processPendingEvents() override;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPages();
    void wireMenu();
    void wireGraphicsPage();
    // Runs a handler as the top level does: an error that escapes it becomes an error box
    // and the event loop carries on.
    void run(const std::function<void()>& handler);
    void bindViewItems();

    std::unique_ptr<Document> document_;
    std::unique_ptr<GraphicViewer> viewer_;
    TformAboutBox* aboutBox_ = nullptr;
    std::array<CaptionLabel*, LabelCount> labels_{};
    std::array<QObject*, ControlCount> commandTargets_{};
    int rowBeforePress_ = -1; // the list's line when a mouse button went down on it
};

} // namespace tessaline
