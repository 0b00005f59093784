#pragma once

#include "document/DocumentObserver.h"

#include <QObject>
#include <QPoint>
#include <array>
#include <functional>
#include <optional>

class QAction;
class QMainWindow;
class QKeyEvent;
class QMouseEvent;

namespace tessaline {

class Document;
class FrameOverlay;
class GraphicSurface;
class GraphicViewer;
class GraphicsPage;
class StatusLine;

// The Draw menu: its tools on the viewer's mouse, the drawing entry, and the graphic-level
// edits. Pick Colour leaves the viewer's click as it is; the other tools take the left button
// on the surface before the viewer sees it, and draw through the document's stroke verbs, one
// undo step from press to release; the window's handlers run the graphic-level edits. While a
// stroke is open the menus and Undo and Redo are disabled, and only the changed pixels are plotted
// again.
class DrawingTools : public QObject, private DocumentObserver {
    Q_OBJECT
public:
    enum class Tool { PickColour, Pencil, Eraser, Fill, Eyedropper };

    DrawingTools(QMainWindow& window, GraphicsPage& page, Document& document, GraphicViewer& viewer,
                 StatusLine& status);
    ~DrawingTools() override;

    Tool tool() const { return tool_; }
    void chooseTool(Tool tool);
    // The entry Pencil and Fill draw with: the one chosen, else the first opaque entry.
    int drawingEntry() const;
    void chooseDrawingEntry(int entry);

    // The tools' enabled states from the document: a graphic on screen, a see-through entry.
    void followView();
    // Ends a stroke still open, as its release would.
    void finishStroke();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void graphicsLoaded() override { followView(); }
    void graphicChanged(int) override {}
    void entriesChanged(const EntryMask&) override { followView(); }

    bool surfacePressed(const QMouseEvent& event);
    void surfaceMoved(const QMouseEvent& event);
    bool surfaceReleased(const QMouseEvent& event);
    bool swatchPressed(int entry, const QMouseEvent& event);
    bool keyPressed(const QKeyEvent& event);
    void beginStroke(Tool tool, QPoint pixel);
    void drawTo(QPoint pixel);
    void endStroke();
    void lockEdits(bool locked);
    void showOutline(std::optional<QPoint> pixel);
    void showDrawingEntry();
    bool graphicOnScreen() const;
    QAction* action(Tool tool) const { return tools_[static_cast<std::size_t>(tool)]; }

    QMainWindow& window_;
    GraphicsPage& page_;
    Document& document_;
    GraphicViewer& viewer_;
    StatusLine& status_;
    GraphicSurface* ImageGFX;
    std::array<QAction*, 5> tools_{};
    QAction* mnuReplaceEntry;
    QAction* mnuFlipHorizontal;
    QAction* mnuFlipVertical;
    FrameOverlay* pixelOutline_; // the pixel under the pointer, at 4x and above
    FrameOverlay* entryMark_;    // the drawing entry's swatch
    Tool tool_ = Tool::PickColour;
    std::optional<int> entry_;        // chosen by the user
    bool entryShown_ = false;         // the user drew or chose: the field and mark show
    std::optional<QPoint> lastPixel_; // the open stroke's last pixel drawn
    Tool strokeTool_ = Tool::PickColour;
};

} // namespace tessaline
