#include "ui/ResizableWindow.h"

#include "ui/GraphicSurface.h"
#include "ui/GraphicViewer.h"
#include "ui/GraphicsPage.h"
#include "ui/NamedChild.h"

#include <QEvent>
#include <QLayout>
#include <QMainWindow>

namespace tessaline {

namespace {

constexpr Qt::WindowFlags FixedFrame = Qt::MSWindowsFixedSizeDialogHint;
constexpr Qt::WindowFlags SizeableFrame = Qt::WindowMaximizeButtonHint;

} // namespace

ResizableWindow::ResizableWindow(QMainWindow& window, QWidget& client, QSize designedClient,
                                 GraphicViewer& viewer)
    : window_(window), client_(client), designedClient_(designedClient), viewer_(viewer) {
    setParent(&client);
    const auto* surface = NamedChild<GraphicSurface>(client, "ImageGFX");
    designedSurface_ = QSize(surface->surfaceWidth(), surface->surfaceHeight());
    // The pages and the viewer's panel grow; what lies beside and under the viewer moves.
    add("PageControl1", 0, 0, true, true);
    add("gbGFXInfo", 0, 0, true, false);
    add("ListGraphics", 0, 0, false, true);
    add("PanelGFX", 0, 0, true, true);
    // Under the viewer: down with its bottom edge, centred under it as designed.
    for (const char* name : {"cmdBefore", "lblIndex", "cmdAfter", "cmdGFXReplace"})
        add(name, 1, 2, false, false);
    // Right of the viewer: the palette grid and the transparent colour's controls.
    for (const char* name : {"shpHide", "lblSameColourInPLT", "chkUseTranColor", "shpTranColor"})
        add(name, 2, 0, false, false);
    for (int i = 0; i < SwatchCount; ++i)
        add(QStringLiteral("Swatch%1").arg(i), 2, 0, false, false);
    client.installEventFilter(this);
}

void ResizableWindow::add(const QString& name, int moveX, int moveY, bool growX, bool growY) {
    auto* widget = NamedChild<QWidget>(client_, name);
    followers_.push_back({widget, widget->geometry(), moveX, moveY, growX, growY});
}

void ResizableWindow::setResizable(bool resizable) {
    if (resizable == resizable_)
        return;
    resizable_ = resizable;
    const bool shown = window_.isVisible();
    // Where the window lay before it was maximised, to go back there.
    const QPoint normalPlace = window_.normalGeometry().topLeft();
    const bool wasMaximised = window_.isMaximized() || window_.isFullScreen();
    Qt::WindowFlags flags = window_.windowFlags();
    if (resizable) {
        flags = (flags & ~FixedFrame) | SizeableFrame;
        // A fixed size made the client's policy fixed too, which would hold the window.
        client_.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        client_.setMinimumSize(designedClient_);
        client_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window_.layout()->setSizeConstraint(QLayout::SetMinAndMaxSize);
        window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        flags = (flags & ~SizeableFrame) | FixedFrame;
        if (wasMaximised)
            window_.showNormal();
        client_.setFixedSize(designedClient_);
        window_.layout()->setSizeConstraint(QLayout::SetFixedSize);
    }
    // A frame's kind changes only as the window is shown again.
    window_.setWindowFlags(flags);
    if (!resizable)
        window_.adjustSize();
    if (shown)
        window_.show();
    if (!resizable && wasMaximised)
        window_.move(normalPlace);
}

bool ResizableWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &client_ && event->type() == QEvent::Resize)
        layOut(client_.size() - designedClient_);
    return QObject::eventFilter(watched, event);
}

void ResizableWindow::layOut(QSize growth) {
    const int dx = std::max(0, growth.width());
    const int dy = std::max(0, growth.height());
    for (const Follower& f : followers_) {
        const QPoint place = f.designed.topLeft() + QPoint(dx * f.moveX / 2, dy * f.moveY / 2);
        if (f.growX || f.growY)
            f.widget->setGeometry(
                QRect(place, f.designed.size() + QSize(f.growX ? dx : 0, f.growY ? dy : 0)));
        else
            f.widget->move(place); // a caption keeps the size its text gives it
    }
    viewer_.resizeSurface(designedSurface_ + QSize(dx, dy));
}

} // namespace tessaline
