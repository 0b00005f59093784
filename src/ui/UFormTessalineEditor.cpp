/*
 * Builds the main window and routes menu, button, list, mouse and drop input to the document and
 * the viewer. The constructor creates the pages first, then the document and the viewer that draws
 * on one of them, and connects the signals after that. Connected handlers go through run, so
 * errors are dealt with in one place. Changes of selection or transparency end in
 * ListGraphicsClick, which redraws through the viewer, while a press on a swatch or on the picture
 * can lead to a palette edit.
 */
#include "ui/UFormTessalineEditor.h"

#include "document/Document.h"
#include "document/QtColour.h"
#include "document/RunCommand.h"
#include "ui/CaptionLabel.h"
#include "ui/EditionPage.h"
#include "ui/FormAboutUnit.h"
#include "ui/GraphicSurface.h"
#include "ui/GraphicViewer.h"
#include "ui/GraphicsPage.h"
#include "ui/InformationPage.h"
#include "ui/OpenDialogs.h"
#include "ui/ProgramArt.h"
#include "ui/ShapeWidget.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>

namespace tessaline {

namespace {

constexpr QPoint WindowPlace(137, 157);
constexpr QSize ClientSize(721, 469);
const QString SharedColourQuestion =
    QStringLiteral("Color Used in another graphics! Do you want to modify?");

// The one .bin or .GUI file a drop carries, whatever the case of its suffix; nothing for
// anything else or for several files.
std::optional<QString> DroppedSectionFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls())
        return std::nullopt;
    const QList<QUrl> urls = data->urls();
    // A web link or a second file makes the whole drop unusable; no file is picked out of several.
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return std::nullopt;
    const QString path = urls.front().toLocalFile();
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare("bin", Qt::CaseInsensitive) != 0 &&
        suffix.compare("gui", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return path;
}

// Scans until the first match. Pixels are compared as bytes, so an index outside 0 to 255 is never
// found.
bool Holds(const TGFX& graphic, int index) {
    for (const std::uint8_t p : graphic.Pixels) {
        if (p == index)
            return true;
    }
    return false;
}

} // namespace

TformTessalineEditor::TformTessalineEditor(QWidget* parent)
    : QMainWindow(parent), MainMenu1(menuBar()) {
    setObjectName("formTessalineEditor");
    // CustomizeWindowHint drops the default title bar buttons, so only the ones listed here
    // appear. Maximize is left out because the window has one size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(ProgramIcon());
    // The controls are placed for an 8-point face; the platform's family at that size keeps
    // every caption inside its control.
    QFont face = font();
    face.setPointSize(8);
    setFont(face);
    setAcceptDrops(true);
    // The pages must exist from here on: the viewer is given *tsGraphix, and FormCreate and the
    // wiring below dereference it too.
    buildPages();
    bindViewItems();

    dlgOpenFirmware = MakeFirmwareDialog(this);
    dlgImgOpen = new PictureOpenDialog(this);
    ColorDialog = new QColorDialog(this);
    ColorDialog->setObjectName("ColorDialog");
    ColorDialog->setOption(QColorDialog::DontUseNativeDialog);

    // The document comes first because the viewer keeps company with it by reference. The header
    // declares the two members in the same order, so on destruction the viewer goes before the
    // document.
    document_ = std::make_unique<Document>(*this);
    viewer_ =
        std::make_unique<GraphicViewer>(*tsGraphix, *document_, [this] { processPendingEvents(); });
    // Reads the document's VersionText for the caption, so it cannot move above the line that
    // creates the document.
    FormCreate();
    wireMenu();
    wireGraphicsPage();
    document_->PublishViewState();

    // Ties the window to its layout's size hint, which follows from the fixed client area and the
    // menu bar, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(WindowPlace);
}

// Defined here and not in the header, where Document and GraphicViewer are only declared:
// unique_ptr needs the complete types to delete them.
TformTessalineEditor::~TformTessalineEditor() = default;

void TformTessalineEditor::buildPages() {
    auto* client = new QWidget(this);
    client->setFixedSize(ClientSize);
    setCentralWidget(client);

    PageControl1 = new QTabWidget(client);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setGeometry(0, 0, 649, 465);
    // The pages are created without a parent; addTab below hands them to the tab widget, which
    // then deletes them.
    tsGeneral = new InformationPage;
    tsGraphix = new GraphicsPage;
    TabSheet1 = new EditionPage;
    PageControl1->addTab(tsGeneral, "Information");
    PageControl1->addTab(tsGraphix, "Graphics");
    PageControl1->addTab(TabSheet1, "Edition");
    PageControl1->setCurrentWidget(tsGraphix);

    imgPLT = new QLabel(client);
    imgPLT->setObjectName("imgPLT");
    imgPLT->setGeometry(672, 157, 255, 255);
    imgPLT->hide();
}

void TformTessalineEditor::FormCreate() {
    // Must run before wireGraphicsPage, which connects a handler to each entry of Swatches.
    tsGraphix->createSwatches();
    tsGraphix->ImageGFX->fillAll(0);
    setWindowTitle(StartCaption(document_->VersionText));
}

void TformTessalineEditor::run(const std::function<void()>& handler) {
    RunCommand(*this, handler);
}

void TformTessalineEditor::wireMenu() {
    // The lambda copies the member pointer, because the signal fires long after wireMenu has
    // returned. The document is looked up at that moment, not when the item is bound.
    const auto bind = [this](QAction* item, void (Document::*command)()) {
        connect(item, &QAction::triggered, this,
                [this, command] { run([this, command] { (document_.get()->*command)(); }); });
    };
    MainMenu& m = MainMenu1;
    bind(m.mnuLoadFirmware, &Document::mnuLoadFirmwareClick);
    bind(m.mnuPLTExtract, &Document::mnuPLTExtractClick);
    bind(m.mnuPLTReset, &Document::mnuPLTResetClick);
    bind(m.GetfromDirectory1, &Document::GetfromDirectory1Click);
    bind(m.mnuGFXExtract, &Document::mnuGFXExtractClick);
    bind(m.mnuScriptCompile, &Document::mnuScriptCompileClick);
    bind(m.mnuScriptInsert, &Document::mnuScriptInsertClick);
    bind(m.mnuCreateGUIfile, &Document::mnuCreateGUIfileClick);
    bind(m.ExtractTessaline, &Document::ExtractTessalineClick);
    connect(m.mnuExit, &QAction::triggered, this, [this] { run([this] { mnuExitClick(); }); });
    connect(m.mnuHelpAbout, &QAction::triggered, this,
            [this] { run([this] { mnuHelpAboutClick(); }); });
    // Uses toggled, not triggered, so the document also follows when code changes the check mark.
    connect(m.mnuChecksharedcolor, &QAction::toggled, this, [this](bool checked) {
        run([this, checked] { document_->SetCheckSharedColour(checked); });
    });
}

void TformTessalineEditor::wireGraphicsPage() {
    GraphicsPage& page = *tsGraphix;
    connect(TabSheet1->cmdLoadGFX, &QPushButton::clicked, this,
            [this] { run([this] { document_->cmdLoadGFXClick(); }); });
    connect(page.cmdGFXReplace, &QPushButton::clicked, this,
            [this] { run([this] { document_->cmdGFXReplaceClick(); }); });
    connect(page.cmdBefore, &QPushButton::clicked, this,
            [this] { run([this] { cmdBeforeClick(); }); });
    connect(page.cmdAfter, &QPushButton::clicked, this,
            [this] { run([this] { cmdAfterClick(); }); });
    // Qt emits clicked for a user's click but not for setChecked, so a tick set by the program
    // does not come back through this handler.
    connect(page.chkUseTranColor, &QCheckBox::clicked, this,
            [this] { run([this] { chkUseTranColorClick(); }); });

    // A user's click or keyboard move draws; the program's own selections are made with the
    // list's signals blocked. A click on the line already selected draws it again.
    connect(page.ListGraphics, &QListWidget::currentRowChanged, this,
            [this] { run([this] { ListGraphicsClick(); }); });
    // Mouse events of a list go to its viewport, so a filter on the list itself would miss the
    // press.
    page.ListGraphics->viewport()->installEventFilter(this);
    connect(page.ListGraphics, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // With row 3 current, a press on row 5 records 3 and the row change draws. The click then
        // compares 5 with 3 and does not draw a second time. A click on row 3 itself changes no
        // row, so it draws here.
        if (tsGraphix->ListGraphics->row(item) == rowBeforePress_)
            run([this] { ListGraphicsClick(); });
    });

    connect(page.ImageGFX, &GraphicSurface::mousePressed, this,
            [this](Qt::MouseButton button, Qt::MouseButtons buttons, QPoint position) {
                run([=, this] { ImageGFXMouseDown(button, buttons, position); });
            });
    // One handler serves the palette swatches and shpHide; the swatch passed along tells them
    // apart.
    const auto onSwatch = [this](ShapeWidget* swatch, Qt::MouseButton button,
                                 Qt::MouseButtons buttons, QPoint position) {
        run([=, this] { shpHideMouseDown(swatch, button, buttons, position); });
    };
    for (ShapeWidget* swatch : page.Swatches)
        connect(swatch, &ShapeWidget::mousePressed, this, onSwatch);
    connect(page.shpHide, &ShapeWidget::mousePressed, this, onSwatch);
}

bool TformTessalineEditor::eventFilter(QObject* watched, QEvent* event) {
    // The filter runs before the list handles the press, so currentRow is still the old row. The
    // event is passed on, and the list selects as usual.
    if (watched == tsGraphix->ListGraphics->viewport() && event->type() == QEvent::MouseButtonPress)
        rowBeforePress_ = tsGraphix->ListGraphics->currentRow();
    return QMainWindow::eventFilter(watched, event);
}

void TformTessalineEditor::dragEnterEvent(QDragEnterEvent* event) {
    // Without this acceptance Qt would not deliver the drop to the window.
    if (DroppedSectionFile(event->mimeData()))
        event->acceptProposedAction();
}

void TformTessalineEditor::dropEvent(QDropEvent* event) {
    const std::optional<QString> path = DroppedSectionFile(event->mimeData());
    if (!path)
        return;
    // The queued call gets its own copy of the path, as the local one is gone when it runs. With
    // this window as its context, the call is discarded if the window is destroyed first.
    event->acceptProposedAction();
    // The load may open message boxes; it runs once the drop itself has finished, so the
    // drag source is not held waiting for them.
    QMetaObject::invokeMethod(
        this, [this, file = *path] { run([this, &file] { document_->LoadFile(file); }); },
        Qt::QueuedConnection);
}

void TformTessalineEditor::mnuExitClick() {
    close();
}

void TformTessalineEditor::mnuHelpAboutClick() {
    // Created at first use and then kept, with the window as parent. A box given through
    // setAboutBox is used instead. The version is passed as a function, so it can be read when it
    // is needed.
    if (aboutBox_ == nullptr)
        aboutBox_ = new TformAboutBox([this] { return document_->VersionText; }, this);
    aboutBox_->exec();
}

void TformTessalineEditor::ListGraphicsClick() {
    viewer_->draw();
}

void TformTessalineEditor::cmdBeforeClick() {
    Document& d = *document_;
    // The first graphic has none before it, and an index outside the list is left alone. With 5
    // graphics, index 4 moves to 3 and index 0 stays.
    if (d.CurrentIndex <= 0 || d.CurrentIndex >= d.GraphicCount)
        return;
    d.SetCurrentIndex(d.CurrentIndex - 1);
    // Takes the index just stored, so it follows SetCurrentIndex. Selecting the line does not draw
    // by itself, hence the explicit call after it.
    selectGraphicListLine(d.CurrentIndex);
    ListGraphicsClick();
}

void TformTessalineEditor::cmdAfterClick() {
    Document& d = *document_;
    // With 5 graphics, index 4 stays because 4 + 1 reaches the count. An index of -1 moves to 0
    // when there is a graphic.
    if (d.CurrentIndex + 1 >= d.GraphicCount)
        return;
    d.SetCurrentIndex(d.CurrentIndex + 1);
    selectGraphicListLine(d.CurrentIndex);
    ListGraphicsClick();
}

void TformTessalineEditor::chkUseTranColorClick() {
    // The document learns the new state before the redraw. SuppressTransparentClick holds back
    // only the drawing; the state is stored either way.
    document_->SetUseTransparentChecked(tsGraphix->chkUseTranColor->isChecked());
    if (!document_->SuppressTransparentClick)
        ListGraphicsClick();
}

// The left button leads to editing the swatch's palette entry, the right one makes that entry the
// transparent colour. The swatch's tag is the palette index.
void TformTessalineEditor::shpHideMouseDown(ShapeWidget* swatch, Qt::MouseButton button,
                                            Qt::MouseButtons buttons, QPoint) {
    // A stream without a palette leaves the earlier graphics listed, but none loaded.
    const int selected = document_->SelectedGraphic();
    const int index = swatch->tag();
    // The sign is tested before the cast, since -1 as a size_t would index far past the end. An
    // entry that no pixel of the selected graphic uses is ignored.
    if (document_->GraphicCount == 0 || selected < 0 ||
        !Holds(document_->Graphics[static_cast<std::size_t>(selected)], index))
        return;
    // The pressed button is merged with those already down, and left is tested first: a right
    // press while left is held counts as left.
    const Qt::MouseButtons held = buttons | button;
    if (held & Qt::LeftButton) {
        if (document_->CheckSharedColour()) {
            if (!document_->ColourUsedElsewhere(selected, index))
                return;
            if (!askConfirmation(SharedColourQuestion))
                return;
        }
        document_->EditColourEntry(index);
    } else if (held & Qt::RightButton) {
        // The colour comes from the swatch's current fill, and the redraw then shows the graphic
        // with the new choice.
        document_->SetTransparentSelection(index, FromQRgb(swatch->fillColour().rgb()));
        ListGraphicsClick();
    }
}

// Finds the palette entry by the colour shown under the pointer, not by the pixel's index. Unlike
// shpHideMouseDown it looks only at the button just pressed.
void TformTessalineEditor::ImageGFXMouseDown(Qt::MouseButton button, Qt::MouseButtons,
                                             QPoint position) {
    if (button != Qt::LeftButton || document_->GraphicCount == 0)
        return;
    // The see-through background reads as black; it is no pixel of the graphic.
    if (!viewer_->isOnGraphic(position.x(), position.y()))
        return;
    const DisplayColour clicked = tsGraphix->ImageGFX->pixel(position.x(), position.y());
    const int selected = document_->SelectedGraphic();
    for (int i = 0; i < SwatchCount; ++i) {
        const ShapeWidget& swatch = *tsGraphix->Swatches[static_cast<std::size_t>(i)];
        // Swatches without a solid outline are passed over even when their colour matches.
        if (!swatch.hasSolidOutline() || FromQRgb(swatch.fillColour().rgb()) != clicked)
            continue;
        if (document_->CheckSharedColour()) {
            if (!document_->ColourUsedElsewhere(selected, i))
                continue;
            if (!askConfirmation(SharedColourQuestion))
                continue;
        }
        document_->EditColourEntry(i);
        // One click edits at most one entry. If entries 3 and 9 show the same colour, the search
        // meets 3 first, and once it is edited 9 is not reached.
        return;
    }
}

} // namespace tessaline
