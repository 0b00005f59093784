#include "ui/ShapeWidget.h"

#include <QMouseEvent>
#include <QPainter>

namespace tessaline {

ShapeWidget::ShapeWidget(QWidget* parent, Kind kind) : QWidget(parent), kind_(kind) {}

void ShapeWidget::setFillColour(const QColor& colour) {
    if (fill_ == colour)
        return;
    fill_ = colour;
    update();
}

void ShapeWidget::setOutlineColour(const QColor& colour) {
    if (outlineColour_ == colour)
        return;
    outlineColour_ = colour;
    update();
}

void ShapeWidget::setOutline(Outline outline) {
    if (outline_ == outline)
        return;
    outline_ = outline;
    update();
}

void ShapeWidget::setDotted(bool dotted) {
    if (dotted_ == dotted)
        return;
    dotted_ = dotted;
    update();
}

void ShapeWidget::setPenWidth(int width) {
    if (penWidth_ == width)
        return;
    penWidth_ = width;
    update();
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool framed = outline_ == Outline::Solid && penWidth_ > 0;
    // The pen is drawn inside the shape's bounds, so a wider pen eats into the fill instead
    // of spilling over the neighbouring swatch.
    const int inset = framed ? penWidth_ : 0;
    const QRectF area =
        QRectF(rect()).adjusted(inset / 2.0, inset / 2.0, -inset / 2.0, -inset / 2.0);
    if (framed) {
        QPen pen(outlineColour_);
        pen.setWidth(penWidth_);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.setBrush(fill_);
    if (kind_ == Kind::Circle) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawEllipse(area);
    } else {
        painter.drawRect(area);
    }
    if (dotted_) {
        const QColor dot = fill_.lightness() >= 128 ? QColor(Qt::black) : QColor(Qt::white);
        painter.setPen(Qt::NoPen);
        painter.setBrush(dot);
        const QPoint middle = rect().center();
        painter.drawRect(QRect(middle.x() - 1, middle.y() - 1, 3, 3));
    }
}

void ShapeWidget::mousePressEvent(QMouseEvent* event) {
    emit mousePressed(this, event->button(), event->buttons(), event->position().toPoint());
    // Accepting keeps the press from also reaching the parent widget.
    event->accept();
}

} // namespace tessaline
