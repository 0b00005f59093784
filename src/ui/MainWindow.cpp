/*
 * Builds the editor's main window and turns clicks, menu items, drops and closing into commands on
 * the document. The constructor creates pages, dialogs and helper objects in the order they need
 * one another, then connects the controls to their handlers. Most handlers pass a lambda to run(),
 * which turns commands away during a drawing stroke, tells the status report when a command starts
 * and ends, and handles interruptions. Drawing the selected graphic goes through ListGraphicsClick
 * to the viewer. The gallery and the About box are made on first use.
 */
#include "ui/MainWindow.h"

#include "document/Document.h"
#include "document/ExportFolder.h"
#include "document/FileAccess.h"
#include "document/Interruption.h"
#include "document/QtColour.h"
#include "document/RunCommand.h"
#include "document/commands/Commands.h"
#include "document/commands/StatusTexts.h"
#include "ui/AboutBox.h"
#include "ui/CaptionFont.h"
#include "ui/CompareWith.h"
#include "ui/DialogFocus.h"
#include "ui/DrawingTools.h"
#include "ui/EditionPage.h"
#include "ui/ExternalEditItems.h"
#include "ui/GalleryWindow.h"
#include "ui/GraphicSurface.h"
#include "ui/GraphicViewer.h"
#include "ui/GraphicsPage.h"
#include "ui/InformationPage.h"
#include "ui/NamedChild.h"
#include "ui/OpenDialogs.h"
#include "ui/PageTabBar.h"
#include "ui/PaletteUsage.h"
#include "ui/ProgramArt.h"
#include "ui/RecentFiles.h"
#include "ui/ResizableWindow.h"
#include "ui/SeeThroughMenu.h"
#include "ui/ShapeWidget.h"
#include "ui/StatusLine.h"
#include "ui/StatusReport.h"
#include "ui/ViewSettings.h"
#include "ui/ViewerControls.h"
#include "ui/WindowInterface.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QUrl>

namespace tessaline {

namespace {

constexpr QPoint WindowPlace(137, 157);
// The size of the area below the menu bar. buildPages fixes the central widget to it, and
// ResizableWindow gets it as well.
constexpr QSize ClientSize(721, 469);

// The one .bin or .GUI file a drop carries, whatever the case of its suffix; nothing for
// anything else or for several files.
std::optional<QString> DroppedSectionFile(const QMimeData* data) {
    // Used twice for one drop: on entering, to decide whether to accept it, and on dropping, to
    // get the path.
    if (data == nullptr || !data->hasUrls())
        return std::nullopt;
    const QList<QUrl> urls = data->urls();
    // Two files are refused even if both have a fitting suffix, and so is a URL that is not a
    // local file.
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return std::nullopt;
    const QString path = urls.front().toLocalFile();
    // The suffix is the text after the last dot, so "old.v2.BIN" gives "BIN" and passes.
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare("bin", Qt::CaseInsensitive) != 0 &&
        suffix.compare("gui", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return path;
}

// Looks through the palette indices of the pixels and stops at the first match. A graphic without
// pixels holds nothing, and an index outside 0 to 255 never matches, as the pixels are bytes.
bool Holds(const TGFX& graphic, int index) {
    for (const std::uint8_t p : graphic.Pixels) {
        if (p == index)
            return true;
    }
    return false;
}

} // namespace

// The menus are built in the initialiser list, before the body runs, because buildPages already
// looks up two of their items.
MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), MainMenu1(menuBar()) {
    setObjectName("formTessalineEditor");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(ProgramIcon());
    // The controls are placed for an 11-pixel face; pixels, not points, so that no screen's
    // DPI makes a caption outgrow its control.
    setFont(CaptionFont(font()));
    setAcceptDrops(true);
    // The pages come before the helpers below, which are given the Graphics page or look up
    // controls on it.
    buildPages();
    // Below the pages: the window grows by the bar's height and keeps its width.
    statusLine_ = std::make_unique<StatusLine>(*statusBar());

    // The dialogs are the interface's, which finds them by their names.
    MakeFirmwareDialog(this);
    MakePaletteSaveDialog(this);
    MakePaletteOpenDialog(this);
    MakeModPackDialog(this);
    MakeSaveAsDialog(this);
    MakePatchSaveDialog(this);
    MakeModPackSaveDialog(this);
    MakeSheetDialog(this);
    MakeFolderDialog(this);
    new PictureOpenDialog(this);
    auto* ColorDialog = new QColorDialog(this);
    ColorDialog->setObjectName("ColorDialog");
    ColorDialog->setOption(QColorDialog::DontUseNativeDialog);

    // The interface stands between the commands and the window. The document takes it in three
    // roles, so it has to exist first.
    interface_ = std::make_unique<WindowInterface>(*this);
    document_ = std::make_unique<Document>(*interface_, *interface_, *interface_);
    statusReport_ = std::make_unique<StatusReport>(*statusLine_, document_->undoStack());
    // The viewer gets its event pass as a function. During a drawing this lets other handlers run,
    // which is why run() has to cope with commands inside commands.
    viewer_ = std::make_unique<GraphicViewer>(
        *tsGraphix, *document_, [this] { interface_->processPendingEvents(); },
        ViewerControls::BarExtent(*NamedChild<QFrame>(*tsGraphix, "PanelGFX")));
    viewerControls_ = std::make_unique<ViewerControls>(*this, *viewer_, *statusLine_);
    // Called directly this once: the callback that repeats it after each change of view is set
    // only further down.
    viewerControls_->followView();
    recentFiles_ =
        std::make_unique<RecentFiles>(*NamedChild<QMenu>(*this, "mnuOpenRecent"),
                                      [this](const QString& path) { mnuRecentFileClick(path); });
    // The gallery is passed as a function rather than an object, so creating CompareWith does not
    // create the gallery.
    compareWith_ = std::make_unique<CompareWith>(*document_, *this,
                                                 [this]() -> GalleryWindow& { return gallery(); });
    // Needs the document for the caption, and makes the swatches that wireGraphicsPage connects
    // later.
    FormCreate();
    paletteUsage_ = std::make_unique<PaletteUsage>(*tsGraphix, *document_, *viewer_, *statusLine_);
    // Has to come before wireMenu, which looks up mnuExternalEditor, an item of this menu.
    MainMenu1.addEditMenu(menuBar(), document_->undoStack());
    // The last argument lets the outside edits ask whether the window is busy before they touch
    // the document.
    externalEdits_ = std::make_unique<ExternalEditItems>(*this, *document_, *interface_,
                                                         [this] { return busyForOutsideEdits(); });
    drawingTools_ =
        std::make_unique<DrawingTools>(*this, *tsGraphix, *document_, *viewer_, *statusLine_);
    // The viewer holds one such callback and a second call would replace it, so both followers are
    // served from the same function.
    viewer_->setViewChanged([this] {
        viewerControls_->followView();
        drawingTools_->followView();
    });
    wireMenu();
    wireGraphicsPage();
    document_->publishViewState();

    // Keeps the window at the size its layout asks for, so the user cannot drag it larger or
    // smaller.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(WindowPlace);
    // Comes after the fixed size is set, because a stored preference may make the window resizable
    // at once.
    wireRoomToLook();
}

void MainWindow::wireRoomToLook() {
    // The gallery may not exist yet when the background changes. It is skipped then, and gallery()
    // hands it the current background when it is created.
    seeThrough_ = std::make_unique<SeeThroughMenu>(*this, [this](const SeeThroughBackground& b) {
        viewer_->setBackground(b);
        if (gallery_)
            gallery_->setBackground(b);
    });
    bindMenuItem("mnuBackgroundPanel", &MainWindow::mnuBackgroundPanelClick);
    bindMenuItem("mnuBackgroundCheckerboard", &MainWindow::mnuBackgroundCheckerboardClick);
    bindMenuItem("mnuBackgroundColour", &MainWindow::mnuBackgroundColourClick);
    resizable_ = std::make_unique<ResizableWindow>(*this, *centralWidget(), ClientSize, *viewer_);
    auto* mnuResizableWindow = NamedChild<QAction>(*menuBar(), "mnuResizableWindow");
    // The stored choice is applied before the toggled signal is connected; otherwise setChecked
    // would run the handler, which would write the same setting back.
    if (ReadResizableWindow()) {
        mnuResizableWindow->setChecked(true);
        resizable_->setResizable(true);
    }
    connect(mnuResizableWindow, &QAction::toggled, this,
            [this](bool checked) { mnuResizableWindowClick(checked); });
}

// The member function pointer is captured by value, so the connection outlives this call. The
// checked flag that triggered sends is dropped; a handler that needs the state asks the item.
void MainWindow::bindMenuItem(const char* item, void (MainWindow::*handler)()) {
    connect(NamedChild<QAction>(*menuBar(), item), &QAction::triggered, this,
            [this, handler] { (this->*handler)(); });
}

// Defined here, where the headers above make the helper classes complete, as unique_ptr needs in
// order to delete them.
MainWindow::~MainWindow() = default;

// Creates the three pages and then looks up the controls that the handlers use often. The cached
// pointers own nothing: the controls belong to their pages, the actions to their menus.
void MainWindow::buildPages() {
    auto* client = new QWidget(this);
    client->setFixedSize(ClientSize);
    setCentralWidget(client);

    PageControl1 = new PageControl(client);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setGeometry(0, 0, 649, 465);
    auto* tsGeneral = new InformationPage;
    tsGraphix = new GraphicsPage;
    TabSheet1 = new EditionPage;
    PageControl1->addTab(tsGeneral, "Information");
    PageControl1->addTab(tsGraphix, "Graphics");
    PageControl1->addTab(TabSheet1, "Edition");
    // The Graphics page is in front at the start, although it is the second tab.
    PageControl1->setCurrentWidget(tsGraphix);

    auto* imgPLT = new QLabel(client);
    imgPLT->setObjectName("imgPLT");
    imgPLT->setGeometry(672, 157, 255, 255);
    imgPLT->hide();

    // The lookups go by object name and type, so they work only once the pages have been
    // constructed, and renaming a control means changing its name here too.
    ListGraphics = NamedChild<QListWidget>(*tsGraphix, "ListGraphics");
    ImageGFX = NamedChild<GraphicSurface>(*tsGraphix, "ImageGFX");
    chkUseTranColor = NamedChild<QCheckBox>(*tsGraphix, "chkUseTranColor");
    chkExistingColours = NamedChild<QCheckBox>(*TabSheet1, "chkExistingColours");
    mnuGFXExistingColours = NamedChild<QAction>(*menuBar(), "mnuGFXExistingColours");
    mnuPixelGrid = NamedChild<QAction>(*menuBar(), "mnuPixelGrid");
}

// Called from the constructor once the document exists, as the caption contains its version text.
void MainWindow::FormCreate() {
    tsGraphix->createSwatches();
    ImageGFX->fillAll(0);
    setWindowTitle(StartCaption(document_->paths().VersionText));
}

// The common way into a command. The handler runs to its end before this returns, so lambdas may
// capture the caller's locals by reference. A command refused because of an open stroke is
// dropped, not queued.
void MainWindow::run(const std::function<void()>& handler) {
    // A drawing stroke takes no other command until its release.
    if (document_->strokeOpen())
        return;
    statusReport_->commandStarts();
    int signal = 0;
    // A counter, not a flag: a handler that lets events run can start another command, or call a
    // method that goes through run() itself. The count then goes 1, 2, 1, 0, and the window counts
    // as busy until the outermost has ended.
    ++commandsRunning_;
    RunCommand(*interface_, [&] {
        try {
            handler();
        } catch (const Interrupted& interrupted) {
            // A positive reason is a signal number and is kept until the command has been wound
            // up. Any other reason is thrown on from here, unless the window has been closed.
            signal = interrupted.reason();
            // Closing the window stopped an export: the user asked for it. A signal is not
            // an error of the command either.
            if (signal <= 0 && !closed_)
                throw;
        }
    });
    --commandsRunning_;
    // The pointer is tested because the constructor creates this helper after other parts that
    // already have a way into run(). The count is lowered first, so this command no longer counts
    // as running.
    if (externalEdits_)
        externalEdits_->followState();
    statusReport_->commandEnds();
    // A signal a write caught (SIGTERM, Ctrl+C in the terminal) acts now, as it would have
    // without the write: the write left nothing half-done behind.
    RaiseCaughtSignal(signal > 0 ? signal : PendingInterruption());
}

// Ties menu items to handlers by object name. An item added to the menu does nothing until it is
// bound here or in wireRoomToLook.
void MainWindow::wireMenu() {
    const auto bind = [this](const char* item, void (MainWindow::*handler)()) {
        connect(NamedChild<QAction>(*menuBar(), item), &QAction::triggered, this,
                [this, handler] { (this->*handler)(); });
    };
    bind("mnuLoadFirmware", &MainWindow::mnuLoadFirmwareClick);
    bind("mnuSave", &MainWindow::mnuSaveClick);
    bind("mnuSaveAs", &MainWindow::mnuSaveAsClick);
    bind("mnuExportPatch", &MainWindow::mnuExportPatchClick);
    bind("mnuExportModPack", &MainWindow::mnuExportModPackClick);
    bind("mnuApplyModPack", &MainWindow::mnuApplyModPackClick);
    bind("mnuCompareWith", &MainWindow::mnuCompareWithClick);
    bind("mnuExit", &MainWindow::mnuExitClick);
    bind("mnuPLTExtract", &MainWindow::mnuPLTExtractClick);
    bind("mnuPLTReset", &MainWindow::mnuPLTResetClick);
    bind("GetfromDirectory1", &MainWindow::GetfromDirectory1Click);
    bind("mnuPLTExportFile", &MainWindow::mnuPLTExportFileClick);
    bind("mnuPLTImportFile", &MainWindow::mnuPLTImportFileClick);
    bind("mnuGFXExtract", &MainWindow::mnuGFXExtractClick);
    bind("mnuGFXExtractIndexed", &MainWindow::mnuGFXExtractIndexedClick);
    bind("mnuGFXLoadFolder", &MainWindow::mnuGFXLoadFolderClick);
    bind("mnuGFXExtractSheet", &MainWindow::mnuGFXExtractSheetClick);
    bind("mnuGFXLoadSheet", &MainWindow::mnuGFXLoadSheetClick);
    bind("mnuGFXEditExternal", &MainWindow::mnuGFXEditExternalClick);
    bind("mnuGFXStopExternal", &MainWindow::mnuGFXStopExternalClick);
    bind("mnuExternalEditor", &MainWindow::mnuExternalEditorClick);
    // toggled also fires when the program changes the check mark, not just on a click, which is
    // why existingColoursOnlyClick blocks signals.
    connect(mnuGFXExistingColours, &QAction::toggled, this,
            [this](bool checked) { existingColoursOnlyClick(checked); });
    bind("mnuZoomIn", &MainWindow::mnuZoomInClick);
    bind("mnuZoomOut", &MainWindow::mnuZoomOutClick);
    bind("mnuActualSize", &MainWindow::mnuActualSizeClick);
    bind("mnuZoomToFit", &MainWindow::mnuZoomToFitClick);
    bind("mnuPixelGrid", &MainWindow::mnuPixelGridClick);
    auto* mnuMarkUnused = NamedChild<QAction>(*menuBar(), "mnuMarkUnused");
    // Set before the connection is made, so reading the setting does not write it again. For the
    // same reason the state has to be passed to paletteUsage_ by hand.
    mnuMarkUnused->setChecked(ReadMarkUnusedEntries());
    paletteUsage_->setMarkUnused(mnuMarkUnused->isChecked());
    connect(mnuMarkUnused, &QAction::toggled, this,
            [this](bool checked) { mnuMarkUnusedClick(checked); });
    bind("mnuGallery", &MainWindow::mnuGalleryClick);
    bind("mnuReplaceEntry", &MainWindow::mnuReplaceEntryClick);
    bind("mnuFlipHorizontal", &MainWindow::mnuFlipHorizontalClick);
    bind("mnuFlipVertical", &MainWindow::mnuFlipVerticalClick);
    bind("mnuScriptCompile", &MainWindow::mnuScriptCompileClick);
    bind("mnuScriptInsert", &MainWindow::mnuScriptInsertClick);
    bind("mnuCreateGUIfile", &MainWindow::mnuCreateGUIfileClick);
    bind("ExtractTessaline", &MainWindow::ExtractTessalineClick);
    bind("mnuHelpAbout", &MainWindow::mnuHelpAboutClick);
    connect(NamedChild<QAction>(*menuBar(), "mnuChecksharedcolor"), &QAction::toggled, this,
            [this](bool checked) {
                run([this, checked] { document_->setCheckSharedColour(checked); });
            });
}

// Connects the controls of the Graphics page and two of the Edition page. The swatches must exist
// by now.
void MainWindow::wireGraphicsPage() {
    const auto bind = [this](const QWidget& page, const char* button,
                             void (MainWindow::*handler)()) {
        connect(NamedChild<QPushButton>(page, button), &QPushButton::clicked, this,
                [this, handler] { (this->*handler)(); });
    };
    bind(*TabSheet1, "cmdLoadGFX", &MainWindow::cmdLoadGFXClick);
    connect(chkExistingColours, &QCheckBox::toggled, this,
            [this](bool checked) { existingColoursOnlyClick(checked); });
    bind(*tsGraphix, "cmdGFXReplace", &MainWindow::cmdGFXReplaceClick);
    bind(*tsGraphix, "cmdBefore", &MainWindow::cmdBeforeClick);
    bind(*tsGraphix, "cmdAfter", &MainWindow::cmdAfterClick);
    // clicked, unlike toggled, stays silent when the program sets the box, so only the user's own
    // click gets here.
    connect(chkUseTranColor, &QCheckBox::clicked, this, [this] { chkUseTranColorClick(); });

    // A user's click or keyboard move selects and draws; the program's own selections are made
    // with the list's signals blocked. The current line is the one the model keeps: it moves
    // before the selection follows it, and the list's signals that start a drawing come in
    // between. A click on the line already selected draws it again.
    connect(ListGraphics, &QListWidget::currentRowChanged, this, [this](int row) {
        // The document has to know the new row before the drawing starts, because the drawing
        // shows the document's selected graphic.
        document_->listSelectionChanged(row);
        ListGraphicsClick();
    });
    // Mouse presses in a list arrive at its viewport, not at the list widget, so the filter has to
    // sit there.
    ListGraphics->viewport()->installEventFilter(this);
    connect(ListGraphics, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (ListGraphics->row(item) == rowBeforePress_)
            ListGraphicsClick();
    });
    // The list's own selection model tells of every move, the program's blocked ones too.
    connect(ListGraphics->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // Without a current line the gallery is told -1.
                if (gallery_)
                    gallery_->followSelection(current.isValid() ? current.row() : -1);
            });

    connect(ImageGFX, &GraphicSurface::mousePressed, this,
            [this](Qt::MouseButton button, Qt::MouseButtons buttons, QPoint position) {
                ImageGFXMouseDown(button, buttons, position);
            });
    connect(ImageGFX, &GraphicSurface::mouseMoved, this,
            [this](QPoint position) { ImageGFXMouseMove(position); });
    connect(ImageGFX, &GraphicSurface::mouseLeft, this, [this] { ImageGFXMouseLeave(); });
    // Shared by the palette swatches and the shpHide sample; the handler tells them apart by their
    // tag alone.
    const auto onSwatch = [this](ShapeWidget* swatch, Qt::MouseButton button,
                                 Qt::MouseButtons buttons, QPoint position) {
        shpHideMouseDown(swatch, button, buttons, position);
    };
    for (int i = 0; i < SwatchCount; ++i)
        connect(&tsGraphix->swatch(i), &ShapeWidget::mousePressed, this, onSwatch);
    connect(NamedChild<ShapeWidget>(*tsGraphix, "shpHide"), &ShapeWidget::mousePressed, this,
            onSwatch);
}

// A filter sees the press before the list does, so the current row is still the old one. The event
// is passed on, and the list selects as usual.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListGraphics->viewport() && event->type() == QEvent::MouseButtonPress)
        rowBeforePress_ = ListGraphics->currentRow();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // An open stroke has to be finished first: run() would refuse the question below, discard
    // would stay false and the window would not close.
    drawingTools_->finishStroke();
    // False until the user agrees, so a question that was not asked or ended in an error keeps the
    // window open.
    bool discard = false;
    run([&] { discard = commands::ConfirmDiscardingEdits(*document_, *interface_); });
    if (!discard) {
        event->ignore();
        return;
    }
    // An export whose event pass this is stops as a signal would stop the tool's: before its
    // files replace anything, its temporaries removed.
    if (ExportFolder::AnyHeld())
        RequestInterruption(ExitRequested);
    // The program ends with this window; the gallery is not hidden first.
    if (gallery_ && gallery_->isVisible())
        gallery_->rememberGeometry();
    externalEdits_->stopExternalEdits();
    // Set so that run() lets an export stopped by this closing end quietly instead of passing the
    // interruption on as an error.
    closed_ = true;
    event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // The path is not kept. The drop carries the data again and is examined afresh.
    if (DroppedSectionFile(event->mimeData()))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const std::optional<QString> path = DroppedSectionFile(event->mimeData());
    if (!path)
        return;
    event->acceptProposedAction();
    // The load may open message boxes; it runs once the drop itself has finished, so the
    // drag source is not held waiting for them.
    QMetaObject::invokeMethod(
        this, [this, file = *path] { loadFile(file); }, Qt::QueuedConnection);
}

// The way in for dropped files. Recent files make the same load call inside a run() of their own,
// after checking that the file still exists.
void MainWindow::loadFile(const QString& path) {
    run([&] { commands::LoadFileAt(*document_, *interface_, path); });
}

// --- Menu and button handlers ----------------------------------------------------------------

void MainWindow::mnuLoadFirmwareClick() {
    run([this] { commands::LoadFile(*document_, *interface_); });
}

// A file of the list that has gone since is taken off it rather than reported as unreadable.
void MainWindow::mnuRecentFileClick(const QString& path) {
    run([&] {
        if (!FileExists(path)) {
            // The entry is removed before the message is shown, so the list is already right while
            // the box is open.
            recentFiles_->remove(path);
            interface_->showError(
                QStringLiteral("\"%1\" no longer exists. It has been taken off File > Open Recent.")
                    .arg(path));
            return;
        }
        commands::LoadFileAt(*document_, *interface_, path);
    });
}

void MainWindow::mnuSaveClick() {
    run([this] { commands::Save(*document_, *interface_); });
}

void MainWindow::mnuSaveAsClick() {
    run([this] { commands::SaveAs(*document_, *interface_); });
}

void MainWindow::mnuExportPatchClick() {
    run([this] { commands::ExportPatch(*document_, *interface_); });
}

void MainWindow::mnuExportModPackClick() {
    run([this] { commands::ExportModPack(*document_, *interface_); });
}

void MainWindow::mnuApplyModPackClick() {
    run([this] { commands::ApplyModPack(*document_, *interface_); });
}

void MainWindow::mnuCompareWithClick() {
    run([this] { compareWith_->choose(); });
}

// close() leads to closeEvent, so Exit asks about unsaved edits just as the window's close button
// does.
void MainWindow::mnuExitClick() {
    close();
}

void MainWindow::mnuPLTExtractClick() {
    run([this] { commands::ExtractPalette(*document_); });
}

void MainWindow::mnuPLTResetClick() {
    run([this] { commands::ResetPalette(*document_); });
}

void MainWindow::GetfromDirectory1Click() {
    run([this] { commands::GetFromDirectory(*document_, *interface_); });
}

void MainWindow::mnuPLTExportFileClick() {
    run([this] { commands::ExportPaletteFile(*document_, *interface_); });
}

void MainWindow::mnuPLTImportFileClick() {
    run([this] { commands::ImportPaletteFile(*document_, *interface_); });
}

void MainWindow::mnuGFXExtractClick() {
    // The interface is told the output folder after the extraction has returned; an extraction
    // that throws skips this step. The indexed and sheet versions follow the same order.
    run([this] {
        commands::ExtractGraphics(*document_, *interface_);
        interface_->picturesWrittenTo(document_->paths().pictureOutputFolder());
    });
}

void MainWindow::mnuGFXExtractIndexedClick() {
    run([this] {
        commands::ExtractIndexedGraphics(*document_, *interface_);
        interface_->picturesWrittenTo(document_->paths().pictureOutputFolder());
    });
}

void MainWindow::mnuGFXLoadFolderClick() {
    run([this] { commands::LoadFolder(*document_, *interface_); });
}

void MainWindow::mnuGFXExtractSheetClick() {
    run([this] {
        commands::ExtractSheet(*document_, *interface_);
        interface_->picturesWrittenTo(document_->paths().pictureOutputFolder());
    });
}

void MainWindow::mnuGFXLoadSheetClick() {
    run([this] { commands::LoadSheet(*document_, *interface_); });
}

void MainWindow::mnuGFXEditExternalClick() {
    run([this] { externalEdits_->editInExternalEditor(); });
}

void MainWindow::mnuGFXStopExternalClick() {
    run([this] { externalEdits_->stopExternalEdits(); });
}

void MainWindow::mnuExternalEditorClick() {
    run([this] { externalEdits_->chooseEditorCommand(); });
}

// A save from the outside editor is taken only while nothing else has the document: no box or
// dialog is open (they are modal), no menu or popup is up, and no command is letting events
// run midway.
bool MainWindow::busyForOutsideEdits() const {
    // A stroke of the drawing tools that is under way holds the graphic too: the save waits
    // for its release like the others.
    return commandsRunning_ > 0 || QApplication::activeModalWidget() != nullptr ||
           QApplication::activePopupWidget() != nullptr || document_->strokeOpen();
}

// One option under two controls: each shows what the other set.
void MainWindow::existingColoursOnlyClick(bool checked) {
    // Both blockers last until the end of the method. Without them, setChecked on the other
    // control would emit toggled and start this method again, running the command twice for one
    // click.
    const QSignalBlocker menuItem(mnuGFXExistingColours);
    const QSignalBlocker box(chkExistingColours);
    mnuGFXExistingColours->setChecked(checked);
    chkExistingColours->setChecked(checked);
    run([this, checked] { document_->setExistingColoursOnly(checked); });
}

void MainWindow::mnuZoomInClick() {
    // Steps go by level rather than factor, so zooming out from factor 1 continues to 1/2 instead
    // of stopping there.
    run([this] { viewer_->setLevel(viewer_->zoom().level() + 1); });
}

void MainWindow::mnuZoomOutClick() {
    run([this] { viewer_->setLevel(viewer_->zoom().level() - 1); });
}

void MainWindow::mnuActualSizeClick() {
    run([this] { viewer_->setFactor(ViewerZoom::MinFactor); });
}

void MainWindow::mnuZoomToFitClick() {
    run([this] { viewer_->zoomToFit(); });
}

void MainWindow::mnuPixelGridClick() {
    // Qt flips the check mark before it sends triggered, so isChecked() already gives the new
    // state.
    run([this] { viewer_->setGridChecked(mnuPixelGrid->isChecked()); });
}

void MainWindow::mnuMarkUnusedClick(bool checked) {
    // Does not go through run(), so an open stroke does not hold it back. The written setting is
    // the one wireMenu reads at the next start.
    paletteUsage_->setMarkUnused(checked);
    WriteMarkUnusedEntries(checked);
}

// Creates the gallery on the first call and returns the same one afterwards. Use it where the
// gallery is really wanted; code that only informs an existing gallery tests gallery_ instead.
GalleryWindow& MainWindow::gallery() {
    if (!gallery_) {
        gallery_ = std::make_unique<GalleryWindow>(
            *document_, [this](int position) { selectFromGallery(position); },
            [this] { return document_->selectedGraphic(); }, this);
        // Background changes made before this moment passed the gallery by, so it gets the current
        // one here.
        gallery_->setBackground(seeThrough_->background());
    }
    return *gallery_;
}

void MainWindow::mnuBackgroundPanelClick() {
    run([this] { seeThrough_->choose(SeeThroughBackground::Kind::PanelColour); });
}

void MainWindow::mnuBackgroundCheckerboardClick() {
    run([this] { seeThrough_->choose(SeeThroughBackground::Kind::Checkerboard); });
}

void MainWindow::mnuBackgroundColourClick() {
    run([this] { seeThrough_->chooseColour(*interface_); });
}

void MainWindow::mnuResizableWindowClick(bool checked) {
    // The preference is written after the window has changed, so an exception while changing
    // leaves the stored value as it was.
    run([this, checked] {
        resizable_->setResizable(checked);
        WriteResizableWindow(checked);
    });
}

void MainWindow::mnuGalleryClick() {
    run([this] { gallery().open(); });
}

void MainWindow::mnuReplaceEntryClick() {
    // The entry the drawing tools currently use is passed along to the command.
    run([this] { commands::ReplaceEntry(*document_, *interface_, drawingTools_->drawingEntry()); });
}

void MainWindow::mnuFlipHorizontalClick() {
    run([this] { commands::FlipHorizontal(*document_); });
}

void MainWindow::mnuFlipVerticalClick() {
    run([this] { commands::FlipVertical(*document_); });
}

// As a click on the graphic's list line: the line selected and in view, the graphic drawn.
void MainWindow::selectFromGallery(int position) {
    // With 10 lines, positions 0 to 9 are taken; -1 and 10 do nothing.
    if (position < 0 || position >= ListGraphics->count())
        return;
    // Selecting by program does not set off the list's own drawing, since its signals are blocked
    // for that, so the drawing is asked for explicitly.
    document_->selectLine(position);
    ListGraphicsClick();
}

void MainWindow::mnuScriptCompileClick() {
    run([this] { commands::Compile(*document_, *interface_); });
}

void MainWindow::mnuScriptInsertClick() {
    run([this] { commands::InsertInFirmware(*document_, *interface_); });
}

void MainWindow::mnuCreateGUIfileClick() {
    run([this] { commands::CreateGuiFile(*document_); });
}

void MainWindow::ExtractTessalineClick() {
    run([this] { commands::ExtractTessaline(*document_, *interface_); });
}

void MainWindow::mnuHelpAboutClick() {
    run([this] {
        // Created at the first request and kept for later ones, with the window as its parent. The
        // version text is fetched through a function, not stored as a copy.
        if (aboutBox_ == nullptr)
            aboutBox_ = new AboutBox([this] { return document_->paths().VersionText; }, this);
        ExecAndGiveFocusBack(*aboutBox_);
    });
}

void MainWindow::cmdLoadGFXClick() {
    run([this] { commands::LoadGraphic(*document_, *interface_); });
}

void MainWindow::cmdGFXReplaceClick() {
    run([this] { commands::ReplaceGraphic(*document_, *interface_); });
}

// --- Viewer, list and swatches ---------------------------------------------------------------

void MainWindow::ListGraphicsClick() {
    // List, gallery, Before and After, the transparent-colour box and the swatches all draw
    // through here. It may be called from inside another run(), which then nests.
    run([this] { viewer_->draw(); });
}

void MainWindow::cmdBeforeClick() {
    Document& d = *document_;
    // Does nothing on the first graphic, without a current one, or when the index lies beyond the
    // list.
    if (d.currentIndex() <= 0 || d.currentIndex() >= d.graphics().count())
        return;
    // The index is moved first, the list line follows it, and the drawing comes last because it
    // shows the selected line.
    d.setCurrentIndex(d.currentIndex() - 1);
    d.selectLine(d.currentIndex());
    ListGraphicsClick();
}

void MainWindow::cmdAfterClick() {
    Document& d = *document_;
    // With 5 graphics, index 4 gives 5 >= 5 and stops. An empty list stops here as well.
    if (d.currentIndex() + 1 >= d.graphics().count())
        return;
    d.setCurrentIndex(d.currentIndex() + 1);
    d.selectLine(d.currentIndex());
    ListGraphicsClick();
}

void MainWindow::chkUseTranColorClick() {
    // The document takes the new state in either case; the view can suppress just the drawing that
    // would follow.
    document_->setUseTransparentChecked(chkUseTranColor->isChecked());
    if (!document_->view().suppressTransparentClick())
        ListGraphicsClick();
}

void MainWindow::shpHideMouseDown(ShapeWidget* swatch, Qt::MouseButton button,
                                  Qt::MouseButtons buttons, QPoint) {
    run([&] {
        // A stream without a palette leaves the earlier graphics listed, but none loaded.
        const int selected = document_->selectedGraphic();
        // The tag is the palette index. An entry the selected graphic does not use is ignored,
        // whichever button was pressed.
        const int index = swatch->tag();
        if (document_->graphics().count() == 0 || selected < 0 ||
            !Holds(document_->graphics().at(selected), index))
            return;
        // The pressed button is joined with those already held, and left is tested first: a right
        // click while left is down offers the colour edit.
        const Qt::MouseButtons held = buttons | button;
        if (held & Qt::LeftButton) {
            commands::OfferColourEdit(*document_, *interface_, index);
        } else if (held & Qt::RightButton) {
            // The transparent entry is stored together with the colour its swatch shows now, then
            // the graphic is drawn again with it.
            document_->setTransparentSelection(index, FromQRgb(swatch->fillColour().rgb()));
            ListGraphicsClick();
        }
    });
}

void MainWindow::ImageGFXMouseDown(Qt::MouseButton button, Qt::MouseButtons, QPoint position) {
    run([&] {
        if (button != Qt::LeftButton || document_->graphics().count() == 0)
            return;
        // Through zoom and pan to the graphic pixel under the pointer. The see-through
        // background reads as black and the grid has the colour of its own: neither is a
        // pixel of the graphic.
        if (!viewer_->pixelAt(position))
            return;
        // The lowest entry of the clicked colour that the graphic on screen uses goes first.
        const DisplayColour clicked = ImageGFX->pixel(position.x(), position.y());
        // Several entries can share one colour. If 5 and 9 both match, the list is {5, 9}, lowest
        // first because the loop counts upwards.
        std::vector<int> entries;
        for (int i = 0; i < SwatchCount; ++i) {
            const ShapeWidget& swatch = tsGraphix->swatch(i);
            // A solid outline is the mark for entries the shown graphic uses, so an unused entry
            // of the same colour is left out.
            if (swatch.hasSolidOutline() && FromQRgb(swatch.fillColour().rgb()) == clicked)
                entries.push_back(i);
        }
        commands::OfferColourEditAmong(*document_, *interface_, entries);
    });
}

void MainWindow::ImageGFXMouseMove(QPoint position) {
    // Runs on each mouse move and changes nothing in the document, so it does without run() and
    // still works during a stroke or a command.
    const std::optional<QPoint> pixel = viewer_->pixelAt(position);
    if (!pixel) {
        statusLine_->clearPointer();
        return;
    }
    // The entry comes from the viewer's own copy of the graphic, the colours from the document's
    // current palette. An entry is 0 to 255 and can index both palettes directly.
    const int entry = viewer_->entryAt(*pixel);
    const Palette& palette = document_->palette();
    statusLine_->showPointer(commands::PixelStatus(
        pixel->x(), pixel->y(), entry, palette.DisplayPalette()[static_cast<std::size_t>(entry)],
        palette.RawPalette()[static_cast<std::size_t>(entry)]));
}

void MainWindow::ImageGFXMouseLeave() {
    // No move event follows once the pointer has left, so the last pixel's text would otherwise
    // stay in the status line.
    statusLine_->clearPointer();
}

} // namespace tessaline
