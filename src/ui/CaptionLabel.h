#pragma once

#include <QLabel>

namespace tessaline {

// A label placed at a fixed point that grows or shrinks with its text, as the designed
// window's auto-sized labels do; a fixed-size label keeps its box and clips. A caption wider
// than the room its parent shows (a long header text runs past its group box) is shown whole
// in its tooltip, as the characters it holds.
class CaptionLabel : public QLabel {
    Q_OBJECT
public:
    CaptionLabel(QWidget* parent, const QString& text, QPoint place);
    CaptionLabel(QWidget* parent, const QString& text, QRect fixedBox);

    void setCaption(const QString& text);

private:
    void showWholeIfCut();

    bool autoSize_;
};

} // namespace tessaline
