#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <vector>

class QMainWindow;
class QWidget;

namespace tessaline {

class GraphicViewer;

// View > "&Resizable Window". Off, the window is fixed at its designed size. On, it gets a
// sizeable frame and a maximise button; at the designed size every control is at its
// designed place, and as the window grows the viewer's panel takes the extra width, the viewer
// and the graphics list the extra height, while the palette grid and the buttons under the
// viewer keep their size and move with the viewer's right and bottom edges. Turning it off
// puts the window back to its designed size.
class ResizableWindow : public QObject {
public:
    // The client holds the pages at its designed size; the controls are found by their names
    // and their designed places taken as they are now.
    ResizableWindow(QMainWindow& window, QWidget& client, QSize designedClient,
                    GraphicViewer& viewer);

    bool isResizable() const { return resizable_; }
    void setResizable(bool resizable);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // How a control follows the growth: moved by a share of it, or grown by it.
    struct Follower {
        QWidget* widget;
        QRect designed;
        int moveX, moveY; // in halves of the growth
        bool growX, growY;
    };
    void add(const QString& name, int moveX, int moveY, bool growX, bool growY);
    // Places every control for a client that much larger than designed.
    void layOut(QSize growth);

    QMainWindow& window_;
    QWidget& client_;
    QSize designedClient_;
    GraphicViewer& viewer_;
    QSize designedSurface_;
    std::vector<Follower> followers_;
    bool resizable_ = false;
};

} // namespace tessaline
