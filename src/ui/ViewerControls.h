#pragma once

#include <QCursor>
#include <QObject>
#include <QPoint>
#include <optional>

class QAction;
class QFrame;
class QScrollBar;
class QWidget;

namespace tessaline {

class GraphicSurface;
class GraphicViewer;
class StatusLine;

// How the user moves the viewer's picture: the scroll bars inside the viewer's panel, shown
// only while the zoomed graphic is larger than the view; dragging with the middle button; the
// wheel, which zooms about the pointer with Ctrl held and scrolls without. It also keeps the
// View menu's items and the status line's factor in step with the zoom.
class ViewerControls : public QObject {
public:
    // The window holds the viewer's panel and surface and the View menu's items, each found by
    // its name.
    ViewerControls(QWidget& window, GraphicViewer& viewer, StatusLine& status);

    // How thick a scroll bar is in the panel's style.
    static int BarExtent(const QWidget& panel);

    // Shows the viewer's zoom: bars, View menu, factor. The viewer calls it after every change.
    void followView();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scrolled();

    GraphicViewer& viewer_;
    StatusLine& status_;
    QFrame* PanelGFX;
    GraphicSurface* ImageGFX;
    QAction* mnuZoomIn;
    QAction* mnuZoomOut;
    QAction* mnuActualSize;
    QAction* mnuPixelGrid;
    QScrollBar* hsbGFX = nullptr;
    QScrollBar* vsbGFX = nullptr;
    QWidget* corner_ = nullptr; // between the two bars
    std::optional<QPoint> dragFrom_;
    std::optional<QCursor> cursorBefore_; // the surface's own, during a drag
    int wheelRest_ = 0;                   // a high-resolution wheel's turn short of one step
};

} // namespace tessaline
