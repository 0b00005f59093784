#include "ui/CaptionLabel.h"

namespace tessaline {

CaptionLabel::CaptionLabel(QWidget* parent, const QString& text, QPoint place)
    : QLabel(parent), autoSize_(true) {
    // Captions carry header texts and file names: never read them as markup.
    setTextFormat(Qt::PlainText);
    setText(text);
    move(place);
    adjustSize();
}

CaptionLabel::CaptionLabel(QWidget* parent, const QString& text, QRect fixedBox)
    : QLabel(parent), autoSize_(false) {
    setTextFormat(Qt::PlainText);
    setText(text);
    setGeometry(fixedBox);
}

void CaptionLabel::setCaption(const QString& text) {
    setText(text);
    if (autoSize_)
        adjustSize();
}

} // namespace tessaline
