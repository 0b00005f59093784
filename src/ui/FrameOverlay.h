#pragma once

#include <QColor>
#include <QWidget>

namespace tessaline {

// A rectangle's outline drawn over other widgets, light inside dark so that it shows on any
// colour, and passing every mouse event to what lies below: the Draw menu's outline of the
// pixel under the pointer and its mark of the drawing entry's swatch.
class FrameOverlay : public QWidget {
public:
    FrameOverlay(QWidget* parent, const char* name, int thickness);

    // The outline along the inside of area, in the parent's coordinates.
    void frame(const QRect& area);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int thickness_;
};

} // namespace tessaline
