#include "ui/DrawingTools.h"

#include "document/Document.h"
#include "document/PixelTools.h"
#include "document/commands/StatusTexts.h"
#include "ui/FrameOverlay.h"
#include "ui/GraphicSurface.h"
#include "ui/GraphicViewer.h"
#include "ui/GraphicsPage.h"
#include "ui/NamedChild.h"
#include "ui/ShapeWidget.h"
#include "ui/StatusLine.h"

#include <QAction>
#include <QActionGroup>
#include <QCursor>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace tessaline {

namespace {

constexpr int OutlineFactor = 4; // the pointer's pixel is outlined from this zoom on

const char* const ToolNames[] = {"mnuPickColour", "mnuPencil", "mnuEraser", "mnuFill",
                                 "mnuEyedropper"};

QString StrokeText(DrawingTools::Tool tool) {
    switch (tool) {
    case DrawingTools::Tool::Eraser:
        return QStringLiteral("Eraser");
    case DrawingTools::Tool::Fill:
        return QStringLiteral("Fill");
    default:
        return QStringLiteral("Pencil");
    }
}

// A cross whose centre is the hot spot, with a small sign of the tool beside it, so that each
// tool shows its own cursor on any colour.
QCursor ToolCursor(DrawingTools::Tool tool) {
    QPixmap picture(24, 24);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 3}, {QColor(Qt::black), 1}}) {
        painter.setPen(QPen(colour, width));
        painter.drawLine(7, 0, 7, 5);
        painter.drawLine(7, 9, 7, 14);
        painter.drawLine(0, 7, 5, 7);
        painter.drawLine(9, 7, 14, 7);
    }
    painter.setPen(QPen(Qt::black, 1));
    switch (tool) {
    case DrawingTools::Tool::Pencil:
        painter.setBrush(QColor(255, 210, 60));
        painter.drawPolygon(QPolygon({{13, 23}, {14, 18}, {21, 11}, {23, 13}, {16, 20}}));
        break;
    case DrawingTools::Tool::Eraser:
        painter.setBrush(QColor(240, 150, 170));
        painter.drawRect(13, 15, 9, 6);
        break;
    case DrawingTools::Tool::Fill:
        painter.setBrush(QColor(80, 140, 230));
        painter.drawPolygon(QPolygon({{12, 17}, {17, 12}, {22, 17}, {17, 22}}));
        painter.drawLine(22, 17, 22, 21);
        break;
    case DrawingTools::Tool::Eyedropper:
        painter.setBrush(QColor(200, 200, 200));
        painter.drawEllipse(17, 11, 5, 5);
        painter.drawLine(18, 16, 13, 21);
        break;
    case DrawingTools::Tool::PickColour:
        break;
    }
    painter.end();
    return QCursor(picture, 7, 7);
}

} // namespace

DrawingTools::DrawingTools(QMainWindow& window, GraphicsPage& page, Document& document,
                           GraphicViewer& viewer, StatusLine& status)
    : QObject(&window), window_(window), page_(page), document_(document), viewer_(viewer),
      status_(status), ImageGFX(NamedChild<GraphicSurface>(page, "ImageGFX")),
      mnuReplaceEntry(NamedChild<QAction>(*window.menuBar(), "mnuReplaceEntry")),
      mnuFlipHorizontal(NamedChild<QAction>(*window.menuBar(), "mnuFlipHorizontal")),
      mnuFlipVertical(NamedChild<QAction>(*window.menuBar(), "mnuFlipVertical")),
      pixelOutline_(new FrameOverlay(ImageGFX, "shpPixelOutline", 2)),
      entryMark_(new FrameOverlay(page.swatch(0).parentWidget(), "shpDrawingEntry", 2)) {
    auto* group = new QActionGroup(this);
    for (std::size_t i = 0; i < tools_.size(); ++i) {
        QAction* item = NamedChild<QAction>(*window.menuBar(), ToolNames[i]);
        tools_[i] = item;
        group->addAction(item);
        // The menu shows the key; the page takes it (keyPressed), so that an open menu keeps
        // its own letters and no other page switches the tool.
        item->setShortcutContext(Qt::WidgetShortcut);
        const auto tool = static_cast<Tool>(i);
        connect(item, &QAction::triggered, this, [this, tool] { chooseTool(tool); });
    }
    action(Tool::PickColour)->setChecked(true);

    // A click gives the viewer the focus, so that the keys of the tools reach the page.
    ImageGFX->setFocusPolicy(Qt::ClickFocus);
    ImageGFX->installEventFilter(this);
    page.installEventFilter(this);
    NamedChild<QWidget>(page, "ListGraphics")->installEventFilter(this);
    for (int i = 0; i < SwatchCount; ++i)
        page.swatch(i).installEventFilter(this);
    for (QMenu* menu : window.findChildren<QMenu*>())
        menu->installEventFilter(this);
    connect(&document.undoStack(), &QUndoStack::indexChanged, this, [this] { followView(); });
    document.addObserver(this);
    followView();
}

DrawingTools::~DrawingTools() {
    document_.removeObserver(this);
}

void DrawingTools::chooseTool(Tool tool) {
    if (document_.strokeOpen())
        return;
    tool_ = tool;
    action(tool)->setChecked(true);
    if (tool == Tool::PickColour) {
        ImageGFX->unsetCursor();
        pixelOutline_->hide();
        return;
    }
    ImageGFX->setCursor(ToolCursor(tool));
    entryShown_ = true;
    showDrawingEntry();
}

int DrawingTools::drawingEntry() const {
    if (entry_)
        return *entry_;
    const auto& raw = document_.palette().RawPalette();
    for (std::size_t i = 0; i < raw.size(); ++i)
        if ((raw[i] >> 24) != 0)
            return static_cast<int>(i);
    return 0;
}

void DrawingTools::chooseDrawingEntry(int entry) {
    if (entry < 0 || entry >= SwatchCount)
        return;
    entry_ = entry;
    entryShown_ = true;
    showDrawingEntry();
}

bool DrawingTools::graphicOnScreen() const {
    return document_.graphics().count() > 0 && document_.graphics().holds(document_.currentIndex());
}

void DrawingTools::followView() {
    // The view moved under a still pointer: the next move outlines the pixel now under it.
    pixelOutline_->hide();
    const bool enabled = graphicOnScreen() && !document_.strokeOpen();
    for (QAction* item : tools_)
        item->setEnabled(enabled);
    action(Tool::Eraser)->setEnabled(enabled && document_.palette().SeeThroughEntry() >= 0);
    for (QAction* item : {mnuReplaceEntry, mnuFlipHorizontal, mnuFlipVertical})
        item->setEnabled(enabled);
    // A palette that lost its see-through entry leaves nothing to erase with.
    if (tool_ == Tool::Eraser && !action(Tool::Eraser)->isEnabled() && !document_.strokeOpen())
        chooseTool(Tool::PickColour);
    showDrawingEntry();
}

void DrawingTools::showDrawingEntry() {
    if (!entryShown_ || !graphicOnScreen()) {
        status_.showDrawingEntry(QString());
        entryMark_->hide();
        return;
    }
    const int entry = drawingEntry();
    status_.showDrawingEntry(commands::DrawingEntryStatus(
        entry, document_.palette().DisplayPalette()[static_cast<std::size_t>(entry)]));
    entryMark_->frame(page_.swatch(entry).geometry().adjusted(-2, -2, 2, 2));
}

bool DrawingTools::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    // An open menu keeps its letters. The tools' keys are shortcuts of the menu bar's Draw
    // menu, which would take a plain letter first while the menu bar has the keyboard; a
    // menu that asks for the key gets it as a key press, for its own items' letters.
    if (type == QEvent::ShortcutOverride && qobject_cast<QMenu*>(watched) != nullptr) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (!(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
            !key.text().isEmpty())
            event->accept();
        return false;
    }
    if (type == QEvent::KeyPress && (watched == &page_ || watched->objectName() == "ListGraphics"))
        return keyPressed(static_cast<const QKeyEvent&>(*event));
    if (watched == ImageGFX) {
        // The keyboard went elsewhere (Tab, a box, another window): the stroke ends there.
        if (type == QEvent::FocusOut && document_.strokeOpen())
            endStroke();
        if (type == QEvent::MouseButtonPress)
            return surfacePressed(static_cast<const QMouseEvent&>(*event));
        if (type == QEvent::MouseMove)
            surfaceMoved(static_cast<const QMouseEvent&>(*event));
        else if (type == QEvent::MouseButtonRelease)
            return surfaceReleased(static_cast<const QMouseEvent&>(*event));
        else if (type == QEvent::Leave)
            pixelOutline_->hide();
        return false;
    }
    if (type == QEvent::MouseButtonPress) {
        auto* swatch = qobject_cast<ShapeWidget*>(watched);
        if (swatch != nullptr)
            return swatchPressed(swatch->tag(), static_cast<const QMouseEvent&>(*event));
    }
    return false;
}

bool DrawingTools::keyPressed(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    for (std::size_t i = 0; i < tools_.size(); ++i) {
        if (tools_[i]->shortcut() == QKeySequence(event.key())) {
            if (tools_[i]->isEnabled())
                tools_[i]->trigger();
            return true;
        }
    }
    return false;
}

bool DrawingTools::swatchPressed(int entry, const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton || !(event.modifiers() & Qt::ControlModifier) ||
        document_.strokeOpen() || !graphicOnScreen())
        return false;
    chooseDrawingEntry(entry);
    return true;
}

bool DrawingTools::surfacePressed(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton)
        return document_.strokeOpen(); // no other button acts during a stroke
    if (tool_ == Tool::PickColour || !graphicOnScreen() || viewer_.isDrawing() ||
        document_.strokeOpen())
        return tool_ != Tool::PickColour;
    ImageGFX->setFocus(Qt::MouseFocusReason);
    const std::optional<QPoint> pixel =
        viewer_.pixelAt(GraphicSurface::PixelUnder(ImageGFX->exactPosition(event)));
    const bool picks =
        tool_ == Tool::Eyedropper || ((event.modifiers() & Qt::ControlModifier) &&
                                      (tool_ == Tool::Pencil || tool_ == Tool::Fill));
    if (picks) {
        const int index = pixel ? PixelIndexAt(document_.graphics().at(document_.currentIndex()),
                                               pixel->x(), pixel->y())
                                : -1;
        if (index >= 0)
            chooseDrawingEntry(index);
        return true;
    }
    if (tool_ == Tool::Fill && !pixel)
        return true;
    beginStroke(tool_, pixel.value_or(QPoint(-1, -1)));
    if (pixel)
        drawTo(*pixel);
    return true;
}

void DrawingTools::surfaceMoved(const QMouseEvent& event) {
    const std::optional<QPoint> pixel =
        viewer_.pixelAt(GraphicSurface::PixelUnder(ImageGFX->exactPosition(event)));
    showOutline(pixel);
    if (!document_.strokeOpen())
        return;
    // A release the surface never saw (the window lost the pointer meanwhile) still ends the
    // stroke, so that the window's commands do not wait for it for ever.
    if (!(event.buttons() & Qt::LeftButton)) {
        endStroke();
        return;
    }
    if (strokeTool_ == Tool::Fill)
        return;
    // A grid line names no pixel, and neither does the panel beside the graphic: the line goes
    // on from the last pixel drawn to where the pointer next lies on one, so no gap is left.
    if (pixel)
        drawTo(*pixel);
}

bool DrawingTools::surfaceReleased(const QMouseEvent& event) {
    if (!document_.strokeOpen())
        return false;
    if (event.button() == Qt::LeftButton)
        endStroke();
    return true;
}

void DrawingTools::beginStroke(Tool tool, QPoint pixel) {
    if (!document_.beginStroke(document_.currentIndex(), StrokeText(tool)))
        return;
    strokeTool_ = tool;
    lastPixel_.reset();
    lockEdits(true);
    if (tool != Tool::Fill)
        return;
    const auto entry = static_cast<std::uint8_t>(drawingEntry());
    const PixelEdit edit = document_.strokePixels(
        [&](TGFX& graphic) { return FloodFill(graphic, pixel.x(), pixel.y(), entry); });
    if (edit.changedAny())
        viewer_.redrawPixels(edit.Left, edit.Top, edit.Right, edit.Bottom);
}

void DrawingTools::drawTo(QPoint pixel) {
    if (!document_.strokeOpen() || strokeTool_ == Tool::Fill)
        return;
    const int see = document_.palette().SeeThroughEntry();
    const int entry = strokeTool_ == Tool::Eraser ? see : drawingEntry();
    if (entry < 0)
        return;
    const QPoint from = lastPixel_.value_or(pixel);
    lastPixel_ = pixel;
    const PixelEdit edit = document_.strokePixels([&](TGFX& graphic) {
        return DrawLine(graphic, from.x(), from.y(), pixel.x(), pixel.y(),
                        static_cast<std::uint8_t>(entry));
    });
    if (edit.changedAny())
        viewer_.redrawPixels(edit.Left, edit.Top, edit.Right, edit.Bottom);
}

void DrawingTools::finishStroke() {
    if (document_.strokeOpen())
        endStroke();
}

void DrawingTools::endStroke() {
    document_.endStroke();
    lastPixel_.reset();
    lockEdits(false);
    viewer_.markUsedEntries();
    followView();
}

// Nothing else changes the document while a stroke is open: the menus and the history's
// actions wait for the release (the window's handlers also refuse to run meanwhile).
void DrawingTools::lockEdits(bool locked) {
    window_.menuBar()->setEnabled(!locked);
    auto* undo = window_.menuBar()->findChild<QAction*>("mnuUndo");
    auto* redo = window_.menuBar()->findChild<QAction*>("mnuRedo");
    QUndoStack& history = document_.undoStack();
    if (undo != nullptr)
        undo->setEnabled(!locked && history.canUndo());
    if (redo != nullptr)
        redo->setEnabled(!locked && history.canRedo());
    for (QAction* item : tools_)
        item->setEnabled(!locked);
}

void DrawingTools::showOutline(std::optional<QPoint> pixel) {
    const int factor = viewer_.zoom().factor();
    if (tool_ == Tool::PickColour || !pixel || factor < OutlineFactor) {
        pixelOutline_->hide();
        return;
    }
    pixelOutline_->frame(viewer_.zoom().cellRect(*pixel));
}

} // namespace tessaline
