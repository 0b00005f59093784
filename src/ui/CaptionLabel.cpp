#include "ui/CaptionLabel.h"

#include <QTextDocument>
#include <algorithm>

namespace tessaline {

namespace {

// A tooltip reads its text as markup when it looks like some; the text is shown as it is.
QString PlainToolTip(const QString& text) {
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
}

} // namespace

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
    showWholeIfCut();
}

void CaptionLabel::showWholeIfCut() {
    int shown = width();
    if (const QWidget* parent = parentWidget())
        shown = std::min(shown, parent->contentsRect().right() + 1 - x());
    const int needed = fontMetrics().horizontalAdvance(text()) + 2 * margin() + 2 * frameWidth();
    setToolTip(needed > shown ? PlainToolTip(text()) : QString());
}

} // namespace tessaline
