#pragma once

#include "ui/MainMenu.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QListWidget;
class QTabWidget;

namespace tessaline {

class AboutBox;
class Document;
class EditionPage;
class ExternalEditItems;
class CompareWith;
class DrawingTools;
class GalleryWindow;
class GraphicSurface;
class GraphicViewer;
class GraphicsPage;
class PaletteUsage;
class RecentFiles;
class ResizableWindow;
class SeeThroughMenu;
class ShapeWidget;
class StatusLine;
class StatusReport;
class ViewerControls;
class WindowInterface;

// The main window (objectName formTessalineEditor). It owns the document and the interface
// through which the document reaches the controls, and hands every menu item, button, list
// and mouse event to its handler, which runs the command behind it. Its controls are its own:
// each carries its designed name as objectName, by which the window's parts and the tests
// find it (NamedChild, findChild).
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    Document& document() { return *document_; }
    WindowInterface& userInterface() { return *interface_; }
    GraphicViewer& viewer() { return *viewer_; }
    ViewerControls& viewerControls() { return *viewerControls_; }
    DrawingTools& drawingTools() { return *drawingTools_; }
    StatusLine& statusLine() { return *statusLine_; }
    StatusReport& statusReport() { return *statusReport_; }
    PaletteUsage& paletteUsage() { return *paletteUsage_; }
    RecentFiles& recentFiles() { return *recentFiles_; }
    // Graphics > "Edit in E&xternal Editor" and its links.
    ExternalEditItems& externalEdits() { return *externalEdits_; }
    // The gallery window, made when it is first asked for.
    GalleryWindow& gallery();
    // File > "&Compare With…" and what it keeps between comparisons.
    CompareWith& compareWith() { return *compareWith_; }
    void setAboutBox(AboutBox* aboutBox) { aboutBox_ = aboutBox; }

    // Handlers.
    void FormCreate();
    void mnuLoadFirmwareClick();
    void mnuRecentFileClick(const QString& path);
    void mnuSaveClick();
    void mnuSaveAsClick();
    void mnuExportPatchClick();
    void mnuExportModPackClick();
    void mnuApplyModPackClick();
    void mnuCompareWithClick();
    void mnuExitClick();
    void mnuPLTExtractClick();
    void mnuPLTResetClick();
    void GetfromDirectory1Click();
    void mnuPLTExportFileClick();
    void mnuPLTImportFileClick();
    void mnuGFXExtractClick();
    void mnuGFXExtractIndexedClick();
    void mnuGFXLoadFolderClick();
    void mnuGFXExtractSheetClick();
    void mnuGFXLoadSheetClick();
    void mnuGFXEditExternalClick();
    void mnuGFXStopExternalClick();
    void mnuExternalEditorClick();
    // "Existing colours only", from the Graphics menu or the Edition page's box.
    void existingColoursOnlyClick(bool checked);
    void mnuZoomInClick();
    void mnuZoomOutClick();
    void mnuActualSizeClick();
    void mnuZoomToFitClick();
    void mnuPixelGridClick();
    void mnuMarkUnusedClick(bool checked);
    void mnuGalleryClick();
    void mnuBackgroundPanelClick();
    void mnuBackgroundCheckerboardClick();
    void mnuBackgroundColourClick();
    void mnuResizableWindowClick(bool checked);
    void mnuReplaceEntryClick();
    void mnuFlipHorizontalClick();
    void mnuFlipVerticalClick();
    void mnuScriptCompileClick();
    void mnuScriptInsertClick();
    void mnuCreateGUIfileClick();
    void ExtractTessalineClick();
    void mnuHelpAboutClick();
    void cmdLoadGFXClick();
    void cmdGFXReplaceClick();
    void ListGraphicsClick();
    void cmdBeforeClick();
    void cmdAfterClick();
    void chkUseTranColorClick();
    void shpHideMouseDown(ShapeWidget* swatch, Qt::MouseButton button, Qt::MouseButtons buttons,
                          QPoint position);
    void ImageGFXMouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, QPoint position);
    void ImageGFXMouseMove(QPoint position);
    void ImageGFXMouseLeave();

    // Loads a file named outside the load dialog, as "&Load File" would once it is chosen.
    void loadFile(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPages();
    void wireMenu();
    void wireGraphicsPage();
    // The see-through background and the resizable window, as the settings keep them.
    void wireRoomToLook();
    void bindMenuItem(const char* item, void (MainWindow::*handler)());
    // Runs a handler as the top level does: an error that escapes it becomes an error box
    // and the event loop carries on.
    void run(const std::function<void()>& handler);
    void selectFromGallery(int position);
    // Whether a save from the outside editor must wait until the window is free.
    bool busyForOutsideEdits() const;

    // The controls the handlers use, under their designed names.
    MainMenu MainMenu1;
    QTabWidget* PageControl1 = nullptr;
    GraphicsPage* tsGraphix = nullptr;
    EditionPage* TabSheet1 = nullptr;
    QListWidget* ListGraphics = nullptr;
    GraphicSurface* ImageGFX = nullptr;
    QCheckBox* chkUseTranColor = nullptr;
    QCheckBox* chkExistingColours = nullptr;
    QAction* mnuGFXExistingColours = nullptr;
    QAction* mnuPixelGrid = nullptr;

    std::unique_ptr<StatusLine> statusLine_;
    std::unique_ptr<WindowInterface> interface_;
    std::unique_ptr<Document> document_;
    std::unique_ptr<StatusReport> statusReport_;
    std::unique_ptr<GraphicViewer> viewer_;
    std::unique_ptr<ViewerControls> viewerControls_;
    std::unique_ptr<PaletteUsage> paletteUsage_;
    std::unique_ptr<DrawingTools> drawingTools_;
    std::unique_ptr<RecentFiles> recentFiles_;
    std::unique_ptr<GalleryWindow> gallery_;
    std::unique_ptr<CompareWith> compareWith_;
    std::unique_ptr<SeeThroughMenu> seeThrough_;
    std::unique_ptr<ResizableWindow> resizable_;
    std::unique_ptr<ExternalEditItems> externalEdits_;
    int commandsRunning_ = 0; // run() calls under way, nested by the events a command lets run
    AboutBox* aboutBox_ = nullptr;
    int rowBeforePress_ = -1; // the list's line when a mouse button went down on it
    bool closed_ = false;     // the window was closed: an export it stopped says nothing
};

} // namespace tessaline
