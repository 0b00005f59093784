/*
 * Measures and paints one gallery cell: the selection and focus frame first, then the background
 * square with the thumbnail on it, then the text below. sizeHint() and paint() work from the same
 * margin and cell size, so a change to the layout in one has to be made in the other. The picture
 * comes from the model through ThumbnailRole.
 */
#include "ui/GalleryDelegate.h"

#include "ui/GalleryModel.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>

namespace tessaline {

namespace {

constexpr int Margin = 4;

// The widest text a row usually has; longer ones are elided.
const QString WidestLabel = QStringLiteral("00000000  0000 × 0000");

} // namespace

QSize GalleryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    const QFontMetrics metrics(option.font);
    const int width = std::max(cell_, metrics.horizontalAdvance(WidestLabel));
    // Three margins in height: above the square, between square and text, and below the text. A
    // cell of 64 with a font 15 pixels high needs 64 + 15 + 12 = 91.
    return {width + 2 * Margin, cell_ + metrics.height() + 3 * Margin};
}

void GalleryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const QPalette::ColorGroup group =
        (option.state & QStyle::State_Enabled) == 0  ? QPalette::Disabled
        : (option.state & QStyle::State_Active) != 0 ? QPalette::Active
                                                     : QPalette::Inactive;
    if (selected)
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    if ((option.state & QStyle::State_HasFocus) != 0) {
        QStyleOptionFocusRect focus;
        // Takes over only the fields both option types share, such as the rectangle, state and
        // palette; the background colour belongs to the focus option and is set next.
        focus.QStyleOption::operator=(option);
        focus.backgroundColor =
            option.palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
        const QStyle* style =
            option.widget != nullptr ? option.widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
    }

    const QRect cell = option.rect.adjusted(Margin, Margin, -Margin, -Margin);
    // The label can make the cell wider than the square, so the square is centred: with 128 pixels
    // between the margins and a square of 64 it starts 32 pixels in.
    const QRect square(cell.left() + (cell.width() - cell_) / 2, cell.top(), cell_, cell_);
    const QImage thumbnail = index.data(GalleryModel::ThumbnailRole).value<QImage>();
    PaintSeeThrough(*painter, square, square.topLeft(), background_);
    // Without a picture the cell still shows its background square and its text.
    if (!thumbnail.isNull()) {
        const QPoint at(square.left() + (square.width() - thumbnail.width()) / 2,
                        square.top() + (square.height() - thumbnail.height()) / 2);
        painter->drawImage(at, thumbnail);
    }

    // QRect::bottom() is the last row inside the square, so the + 1 steps out of it before the
    // margin is added.
    const QRect textArea(cell.left(), square.bottom() + 1 + Margin, cell.width(),
                         option.fontMetrics.height());
    const QString text = option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(),
                                                       Qt::ElideRight, textArea.width());
    painter->setPen(
        option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(textArea, Qt::AlignHCenter | Qt::AlignTop, text);
}

} // namespace tessaline
