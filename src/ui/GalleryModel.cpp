/*
 * Turns the document's listed graphics into rows by keeping the list positions that pass the
 * filter, in ascending order, which lets a row be found by binary search. Thumbnails are drawn
 * when asked for and cached by list position, not by row, so a new filter leaves them valid; a new
 * size, another black mode or newly loaded graphics clear the cache. Changes to the rows are made
 * between the begin and end calls Qt requires, and countChanged follows them.
 */
#include "ui/GalleryModel.h"

#include "document/Document.h"
#include "document/PathNames.h"
#include "ui/Thumbnail.h"

#include <algorithm>

namespace tessaline {

GalleryModel::GalleryModel(Document& document, QObject* parent)
    : QAbstractListModel(parent), document_(document) {
    document_.addObserver(this);
    // No reset is announced, since no view can be attached to a model still under construction.
    refilter();
}

GalleryModel::~GalleryModel() {
    document_.removeObserver(this);
}

int GalleryModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is itself a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(positions_.size());
}

QVariant GalleryModel::data(const QModelIndex& index, int role) const {
    const int position = positionAt(index.row());
    // An invalid index has row -1, for which positionAt() returns -1, so it ends here too.
    if (position < 0 || !document_.graphics().holds(position))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return label(position);
    case Qt::ToolTipRole:
        return GraphicListLine(position, document_.graphics().at(position).ID);
    case ThumbnailRole:
        return thumbnail(position);
    case PositionRole:
        return position;
    default:
        return {};
    }
}

int GalleryModel::positionAt(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= positions_.size())
        return -1;
    return positions_[static_cast<std::size_t>(row)];
}

int GalleryModel::rowOf(int position) const {
    // The search stops at the first kept position not below the one sought, which is a hit only if
    // equal. With rows {2, 5, 9}, position 5 gives row 1, while 6 stops at 9 and gives -1.
    const auto found = std::lower_bound(positions_.begin(), positions_.end(), position);
    if (found == positions_.end() || *found != position)
        return -1;
    return static_cast<int>(found - positions_.begin());
}

QString GalleryModel::countText() const {
    return QStringLiteral("%1 of %2 graphics")
        .arg(positions_.size())
        .arg(document_.listedGraphics());
}

QString GalleryModel::label(int position) const {
    const TGFX& graphic = document_.graphics().at(position);
    return QStringLiteral("%1  %2 × %3")
        .arg(HexId(graphic.ID))
        .arg(graphic.Width)
        .arg(graphic.Height);
}

void GalleryModel::setFilter(const GalleryFilter& filter) {
    // A reset makes views drop their selection and current cell, so an equal filter must not cause
    // one.
    if (filter == filter_)
        return;
    beginResetModel();
    filter_ = filter;
    refilter();
    endResetModel();
    emit countChanged();
}

void GalleryModel::setCellSize(int cell) {
    cell = std::clamp(cell, MinCellSize, MaxCellSize);
    if (cell == cellSize_)
        return;
    cellSize_ = cell;
    // The cache knows a thumbnail by its position alone, so pictures of the old size would
    // otherwise be returned as current.
    cache_.clear();
    // Without rows there is no valid index to name in the signal.
    if (!positions_.empty())
        emit dataChanged(index(0), index(static_cast<int>(positions_.size()) - 1), {ThumbnailRole});
}

void GalleryModel::setBlackOpaque(bool blackOpaque) {
    if (blackOpaque == blackOpaque_)
        return;
    blackOpaque_ = blackOpaque;
    cache_.clear();
    if (!positions_.empty())
        emit dataChanged(index(0), index(static_cast<int>(positions_.size()) - 1), {ThumbnailRole});
}

void GalleryModel::setReference(ComparedGraphics reference, const QString& name) {
    beginResetModel();
    reference_ = std::move(reference);
    // Paired before refilter(), which hands the reference to the filter.
    reference_->pair(document_.graphics().all());
    referenceName_ = name;
    refilter();
    endResetModel();
    emit countChanged();
}

// Looks in the cache first, then draws with the present palette, hidden entry, black mode and
// size. The cache, plotter and counter are mutable because data() is const and gets here.
QImage GalleryModel::thumbnail(int position) const {
    if (const QImage* cached = cache_.find(position))
        return *cached;
    // The null image returned here is not cached, and the delegate paints only the background for
    // it.
    if (!document_.graphics().holds(position))
        return {};
    const PlotColours colours{document_.palette().DisplayPalette(), document_.hiddenEntry(),
                              blackOpaque_};
    QImage picture = DrawThumbnail(document_.graphics().at(position), cellSize_, colours, plotter_);
    ++drawn_;
    cache_.insert(position, picture);
    return picture;
}

bool GalleryModel::accepts(const GraphicFilter& filter, int position) const {
    return position < document_.listedGraphics() && filter.accepts(document_, position);
}

void GalleryModel::refilter() {
    positions_.clear();
    const int listed = document_.listedGraphics();
    const GraphicFilter filter(filter_, reference_ ? &*reference_ : nullptr);
    // With nothing to filter by, row and list position are the same number and no graphic needs
    // testing.
    if (filter.passesAll()) {
        positions_.resize(static_cast<std::size_t>(listed));
        for (int position = 0; position < listed; ++position)
            positions_[static_cast<std::size_t>(position)] = position;
        return;
    }
    for (int position = 0; position < listed; ++position)
        if (filter.accepts(document_, position))
            positions_.push_back(position);
}

// --- What the document says ------------------------------------------------------------------

void GalleryModel::graphicsLoaded() {
    beginResetModel();
    cache_.clear();
    // The old pairing was made with the graphics now replaced, so it is renewed before the filter
    // uses it.
    if (reference_)
        reference_->pair(document_.graphics().all());
    refilter();
    endResetModel();
    emit countChanged();
}

// The graphic may now pass the filter or fail it ("Changed", its size, its entries).
void GalleryModel::graphicChanged(int position) {
    // Removed before any signal goes out, or a view that asks again at once would get the old
    // picture.
    cache_.remove(position);
    const GraphicFilter filter(filter_, reference_ ? &*reference_ : nullptr);
    const bool shown = accepts(filter, position);
    // The place found serves both cases: it is the graphic's row if it has one, and otherwise
    // where inserting keeps the order. With rows {2, 5, 9}, position 7 goes in as row 2.
    const auto at = std::lower_bound(positions_.begin(), positions_.end(), position);
    const int row = static_cast<int>(at - positions_.begin());
    const bool wasShown = at != positions_.end() && *at == position;
    if (shown && wasShown) {
        // Without a list of roles the signal covers all of them, as the size in the label may have
        // changed along with the picture.
        emit dataChanged(index(row), index(row));
        return;
    }
    if (shown) {
        beginInsertRows(QModelIndex(), row, row);
        positions_.insert(at, position);
        endInsertRows();
        emit countChanged();
    } else if (wasShown) {
        beginRemoveRows(QModelIndex(), row, row);
        positions_.erase(at);
        endRemoveRows();
        emit countChanged();
    }
}

// Only the thumbnails drawn already can show an old colour; the others are drawn when asked.
void GalleryModel::entriesChanged(const EntryMask& entries) {
    const GraphicList& graphics = document_.graphics();
    for (const int position : cache_.positions()) {
        // A graphic that uses none of the changed entries looks the same and keeps its thumbnail.
        if (!graphics.holds(position) || (graphics.entriesOf(position) & entries).none())
            continue;
        cache_.remove(position);
        // A cached thumbnail may belong to a graphic the filter leaves out; it has no row, so
        // there is nothing to announce.
        if (const int row = rowOf(position); row >= 0)
            emit dataChanged(index(row), index(row), {ThumbnailRole});
    }
}

} // namespace tessaline
