/*
 * Draws nested outlines one pixel wide, black outermost and white inside, in a widget that stays
 * hidden until frame() places it.
 */
#include "ui/FrameOverlay.h"

#include <QPainter>

namespace tessaline {

FrameOverlay::FrameOverlay(QWidget* parent, const char* name, int thickness)
    : QWidget(parent), thickness_(thickness) {
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void FrameOverlay::frame(const QRect& area) {
    setGeometry(area);
    raise();
    show();
}

void FrameOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect outer = rect();
    for (int i = 0; i < thickness_; ++i) {
        painter.setPen(i == 0 ? Qt::black : Qt::white);
        // The outline reaches one pixel past the rectangle's width and height, hence the extra -1:
        // in a 10 × 10 widget ring 0 runs from 0 to 9 and ring 1 from 1 to 8.
        painter.drawRect(outer.adjusted(i, i, -1 - i, -1 - i));
    }
}

} // namespace tessaline
