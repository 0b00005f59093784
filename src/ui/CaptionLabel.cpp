#include "ui/CaptionLabel.h"

namespace tessaline {

CaptionLabel::CaptionLabel(QWidget* parent, const QString& text, QPoint place)
    : QLabel(text, parent), autoSize_(true) {
    move(place);
    adjustSize();
}

CaptionLabel::CaptionLabel(QWidget* parent, const QString& text, QRect fixedBox)
    : QLabel(text, parent), autoSize_(false) {
    setGeometry(fixedBox);
}

void CaptionLabel::setCaption(const QString& text) {
    setText(text);
    if (autoSize_)
        adjustSize();
}

} // namespace tessaline
