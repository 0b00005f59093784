#pragma once

#include "ui/SeeThroughBackground.h"

#include <QStyledItemDelegate>

namespace tessaline {

// Paints a gallery cell: the thumbnail unscaled, centred in the square of the cell size, over
// the view's background (which shows through the see-through pixels), and the row's text
// under it. Every cell has the same size, so the view asks for it once.
class GalleryDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GalleryDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    void setCellSize(int cell) { cell_ = cell; }
    // What a thumbnail's square shows around the graphic and under its see-through pixels.
    void setBackground(const SeeThroughBackground& background) { background_ = background; }
    int cellSize() const { return cell_; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int cell_ = 64;
    SeeThroughBackground background_;
};

} // namespace tessaline
