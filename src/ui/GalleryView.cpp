/*
 * Turns changes of the current cell into rowChosen, but only those made while a key or mouse press
 * is handled. Both press handlers hold userMoving_ around the base class's handler, and
 * currentChanged, called from within it, reads the flag. A current index set from code outside a
 * press therefore emits nothing.
 */
#include "ui/GalleryView.h"

#include "document/FlagScope.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace tessaline {

GalleryView::GalleryView(QWidget* parent) : QListView(parent) {
    setViewMode(QListView::IconMode);
    setUniformItemSizes(true);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setWrapping(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(this, &QAbstractItemView::activated, this,
            [this](const QModelIndex& index) { emit rowChosen(index.row()); });
}

void GalleryView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QListView::currentChanged(current, previous);
    // Clearing the selection brings an invalid index here, which chooses no row.
    if (userMoving_ && current.isValid())
        emit rowChosen(current.row());
}

void GalleryView::keyPressEvent(QKeyEvent* event) {
    const FlagScope moving(userMoving_);
    QListView::keyPressEvent(event);
}

// A press on the current cell chooses it again, as a click on the list's selected line draws
// its graphic again.
void GalleryView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex before = currentIndex();
    {
        const FlagScope moving(userMoving_);
        QListView::mousePressEvent(event);
    }
    const QModelIndex pressed = indexAt(event->position().toPoint());
    // If the press moved the current cell, currentChanged has already emitted; these comparisons
    // keep one press from choosing twice.
    if (event->button() == Qt::LeftButton && pressed.isValid() && pressed == before &&
        currentIndex() == before)
        emit rowChosen(pressed.row());
}

} // namespace tessaline
