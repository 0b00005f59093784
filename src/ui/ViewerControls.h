#pragma once

#include <QObject>
#include <QPoint>
#include <optional>

class QScrollBar;
class QWidget;

namespace tessaline {

class GraphicViewer;
class GraphicsPage;
struct MainMenu;
class StatusLine;

// How the user moves the viewer's picture: the scroll bars inside the viewer's panel, shown
// only while the zoomed graphic is larger than the view; dragging with the middle button; the
// wheel, which zooms about the pointer with Ctrl held and scrolls without. It also keeps the
// View menu's items and the status line's factor in step with the zoom.
class ViewerControls : public QObject {
public:
    ViewerControls(GraphicsPage& page, GraphicViewer& viewer, MainMenu& menu, StatusLine& status);

    // How thick a scroll bar is in the panel's style.
    static int BarExtent(const QWidget& panel);

    // Shows the viewer's zoom: bars, View menu, factor. The viewer calls it after every change.
    void followView();

    QScrollBar* hsbGFX = nullptr;
    QScrollBar* vsbGFX = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scrolled();

    GraphicsPage& page_;
    GraphicViewer& viewer_;
    MainMenu& menu_;
    StatusLine& status_;
    QWidget* corner_ = nullptr; // between the two bars
    std::optional<QPoint> dragFrom_;
    int wheelRest_ = 0; // a high-resolution wheel's turn short of one step
};

} // namespace tessaline
