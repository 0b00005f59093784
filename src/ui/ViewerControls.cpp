/*
 * Ties the scroll bars, the wheel, the middle-button drag and the View menu's zoom items to one
 * GraphicViewer. Input goes one way: a bar's valueChanged or an event caught on the surface
 * becomes a scrollTo, setLevel or panBy on the viewer. State comes back through followView, which
 * sets bars, menu and status line from the viewer's zoom. It does so with signals blocked, or the
 * new values would return through scrolled as if the user had moved a bar.
 */
#include "ui/ViewerControls.h"

#include "ui/GraphicSurface.h"
#include "ui/GraphicViewer.h"
#include "ui/NamedChild.h"
#include "ui/StatusLine.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QWheelEvent>

namespace tessaline {

namespace {

constexpr int WheelStep = 120; // one notch, in eighths of a degree

} // namespace

// ViewerZoom is given a bar thickness too and leaves that strip beside its View; it must be this
// same value, or the bars would leave a gap or cover part of the picture.
int ViewerControls::BarExtent(const QWidget& panel) {
    return panel.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &panel);
}

// The bars, the corner and this object itself become children of the panel, so Qt deletes them
// with it. The panel is looked up before the surface, which is searched for inside it.
ViewerControls::ViewerControls(QWidget& window, GraphicViewer& viewer, StatusLine& status)
    : viewer_(viewer), status_(status), PanelGFX(NamedChild<QFrame>(window, "PanelGFX")),
      ImageGFX(NamedChild<GraphicSurface>(*PanelGFX, "ImageGFX")),
      mnuZoomIn(NamedChild<QAction>(window, "mnuZoomIn")),
      mnuZoomOut(NamedChild<QAction>(window, "mnuZoomOut")),
      mnuActualSize(NamedChild<QAction>(window, "mnuActualSize")),
      mnuPixelGrid(NamedChild<QAction>(window, "mnuPixelGrid")) {
    setParent(PanelGFX);
    hsbGFX = new QScrollBar(Qt::Horizontal, PanelGFX);
    hsbGFX->setObjectName("hsbGFX");
    vsbGFX = new QScrollBar(Qt::Vertical, PanelGFX);
    vsbGFX->setObjectName("vsbGFX");
    corner_ = new QWidget(PanelGFX);
    corner_->setObjectName("GFXScrollCorner");
    corner_->setAutoFillBackground(true);
    for (QWidget* part : {static_cast<QWidget*>(hsbGFX), static_cast<QWidget*>(vsbGFX), corner_})
        part->hide();
    connect(hsbGFX, &QScrollBar::valueChanged, this, [this] { scrolled(); });
    connect(vsbGFX, &QScrollBar::valueChanged, this, [this] { scrolled(); });
    ImageGFX->installEventFilter(this);
}

void ViewerControls::followView() {
    const ViewerZoom& zoom = viewer_.zoom();
    const ViewerZoom::Placement& place = zoom.placement();
    // The bars lie over the surface's right and bottom edges, inside the panel's frame.
    const QPoint surface = ImageGFX->pos();
    const int extent = BarExtent(*PanelGFX);
    const QPoint maximum = place.ScrollMaximum();
    const QPoint scroll = place.Scroll();
    {
        // Both setRange and setValue can emit valueChanged, which would pan the viewer from bars
        // that are only half updated.
        const QSignalBlocker quietH(hsbGFX);
        const QSignalBlocker quietV(vsbGFX);
        hsbGFX->setGeometry(surface.x(), surface.y() + place.View.height(), place.View.width(),
                            extent);
        // The range comes before the value, since a bar clamps its value to the range. A zoomed
        // width of 640 in a view of 300 gives 0 to 340.
        hsbGFX->setRange(0, maximum.x());
        hsbGFX->setPageStep(place.View.width());
        // One arrow step moves by one graphic pixel when magnified; while reduced the factor is 1,
        // so it moves by one screen pixel.
        hsbGFX->setSingleStep(zoom.factor());
        hsbGFX->setValue(place.HorizontalBar ? scroll.x() : 0);
        hsbGFX->setVisible(place.HorizontalBar);
        vsbGFX->setGeometry(surface.x() + place.View.width(), surface.y(), extent,
                            place.View.height());
        vsbGFX->setRange(0, maximum.y());
        vsbGFX->setPageStep(place.View.height());
        vsbGFX->setSingleStep(zoom.factor());
        vsbGFX->setValue(place.VerticalBar ? scroll.y() : 0);
        vsbGFX->setVisible(place.VerticalBar);
    }
    corner_->setGeometry(surface.x() + place.View.width(), surface.y() + place.View.height(),
                         extent, extent);
    corner_->setVisible(place.HorizontalBar && place.VerticalBar);
    for (QWidget* part : {static_cast<QWidget*>(hsbGFX), static_cast<QWidget*>(vsbGFX), corner_})
        part->raise();

    mnuZoomIn->setEnabled(zoom.level() < ViewerZoom::MaxLevel);
    mnuZoomOut->setEnabled(zoom.level() > ViewerZoom::MinLevel);
    // Level 1 is 1x, so the item is also enabled while the graphic is reduced.
    mnuActualSize->setEnabled(zoom.level() != ViewerZoom::MinFactor);
    mnuPixelGrid->setEnabled(zoom.factor() >= ViewerZoom::GridFactor);
    {
        const QSignalBlocker quiet(mnuPixelGrid);
        mnuPixelGrid->setChecked(zoom.gridChecked());
    }
    if (zoom.divisor() > 1)
        status_.showReduction(zoom.divisor());
    else
        status_.showFactor(zoom.factor());
}

// Both axes go to the viewer whichever bar moved, because scrollTo sets the pan of both.
void ViewerControls::scrolled() {
    viewer_.scrollTo(QPoint(hsbGFX->isVisible() ? hsbGFX->value() : 0,
                            vsbGFX->isVisible() ? vsbGFX->value() : 0));
}

bool ViewerControls::eventFilter(QObject* watched, QEvent* event) {
    if (watched != ImageGFX)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // Turns are added up until they make a notch: three turns of 50 give 150, so one step
            // and a rest of 30. The division truncates towards zero, so turning back works the
            // same way with a negative rest.
            wheelRest_ += wheel->angleDelta().y();
            const int steps = wheelRest_ / WheelStep;
            wheelRest_ -= steps * WheelStep;
            if (steps != 0)
                viewer_.setLevel(viewer_.zoom().level() + steps,
                                 GraphicSurface::PixelUnder(ImageGFX->exactPosition(*wheel)));
            return true;
        }
        // Without Ctrl the wheel scrolls, as over any scrolled view.
        const bool sideways = wheel->angleDelta().x() != 0 || !vsbGFX->isVisible() ||
                              (wheel->modifiers() & Qt::ShiftModifier);
        // With no vertical bar a plain turn moves the horizontal one; when the chosen bar is
        // hidden the turn is swallowed.
        QScrollBar* bar = sideways ? hsbGFX : vsbGFX;
        if (!bar->isVisible())
            return true;
        // A scroll bar takes Shift as "a page at a time"; here Shift only says which way, so
        // the sideways turn moves by the plain wheel's step.
        QWheelEvent plain(wheel->position(), wheel->globalPosition(), wheel->pixelDelta(),
                          wheel->angleDelta(), wheel->buttons(),
                          wheel->modifiers() & ~Qt::ShiftModifier, wheel->phase(),
                          wheel->inverted(), wheel->source(), wheel->pointingDevice());
        QCoreApplication::sendEvent(bar, &plain);
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::MiddleButton)
            return false;
        dragFrom_ = mouse->globalPosition().toPoint();
        // A drawing tool's cursor comes back after the drag.
        cursorBefore_.reset();
        // cursor() would also return one inherited from the parent, so only a cursor set on the
        // surface itself is kept; an empty value means the drag's cursor is simply unset
        // afterwards.
        if (ImageGFX->testAttribute(Qt::WA_SetCursor))
            cursorBefore_ = ImageGFX->cursor();
        ImageGFX->setCursor(Qt::ClosedHandCursor);
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!dragFrom_ || !(mouse->buttons() & Qt::MiddleButton))
            return false;
        const QPoint at = mouse->globalPosition().toPoint();
        // Each move pans by the distance since the last one: going from 100 to 103 and back to 101
        // pans by 3, then by -2.
        viewer_.panBy(at - *dragFrom_);
        dragFrom_ = at;
        return false; // the status line still follows the pointer
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::MiddleButton)
            return false;
        dragFrom_.reset();
        // A tool chosen during the drag has set the cursor of its own already.
        if (ImageGFX->cursor().shape() != Qt::ClosedHandCursor)
            return true;
        if (cursorBefore_)
            ImageGFX->setCursor(*cursorBefore_);
        else
            ImageGFX->unsetCursor();
        return true;
    }
    default:
        return false;
    }
}

} // namespace tessaline
