#pragma once

#include "document/DocumentObserver.h"
#include "document/GalleryFilter.h"
#include "image/ComparedGraphics.h"
#include "ui/GraphicPlotter.h"
#include "ui/ThumbnailCache.h"

#include <QAbstractListModel>
#include <QImage>
#include <optional>
#include <vector>

namespace tessaline {

class Document;

// The gallery's rows: the document's listed graphics that pass the filter, in list order.
// A row's text is its ID in eight hexadecimal digits and its size ("00000200  39 × 37"); its
// thumbnail is drawn when a view first asks for it and kept in a bounded cache. The document
// says what changed (DocumentObserver), and only the rows and thumbnails that touches are
// drawn again.
class GalleryModel : public QAbstractListModel, private DocumentObserver {
    Q_OBJECT
public:
    static constexpr int ThumbnailRole = Qt::UserRole;    // QImage
    static constexpr int PositionRole = Qt::UserRole + 1; // the list position
    static constexpr int DefaultCellSize = 64;

    explicit GalleryModel(Document& document, QObject* parent = nullptr);
    ~GalleryModel() override;
    GalleryModel(const GalleryModel&) = delete;
    GalleryModel& operator=(const GalleryModel&) = delete;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The list position a row shows, and the row that shows a list position (-1 when the
    // filter leaves it out).
    int positionAt(int row) const;
    int rowOf(int position) const;
    // "12 of 1024 graphics": the rows, of the listed graphics.
    QString countText() const;

    const GalleryFilter& filter() const { return filter_; }
    void setFilter(const GalleryFilter& filter);

    int cellSize() const { return cellSize_; }
    // Between MinCellSize and MaxCellSize; every thumbnail is drawn again at the new size.
    void setCellSize(int cell);

    // Hidden pixels written see-through and black opaque, for a background of the gallery's
    // own; every thumbnail is drawn again.
    void setBlackOpaque(bool blackOpaque);

    // The graphics of a compared file, which "Changed from NAME" compares with; name is
    // the file's name.
    void setReference(ComparedGraphics reference, const QString& name);
    bool hasReference() const { return reference_.has_value(); }
    const QString& referenceName() const { return referenceName_; }

    // The thumbnail of the graphic at a list position, from the cache or drawn now.
    QImage thumbnail(int position) const;
    const ThumbnailCache& cache() const { return cache_; }
    // Thumbnails drawn so far, for telling a cached one from one drawn again.
    int thumbnailsDrawn() const { return drawn_; }

signals:
    void countChanged();

private:
    void graphicsLoaded() override;
    void graphicChanged(int position) override;
    void entriesChanged(const EntryMask& entries) override;

    void refilter();
    bool accepts(const GraphicFilter& filter, int position) const;
    QString label(int position) const;

    Document& document_;
    GalleryFilter filter_;
    std::optional<ComparedGraphics> reference_;
    QString referenceName_;
    int cellSize_ = DefaultCellSize;
    bool blackOpaque_ = false;
    std::vector<int> positions_; // of the rows, ascending
    mutable ThumbnailCache cache_;
    mutable GraphicPlotter plotter_;
    mutable int drawn_ = 0;
};

} // namespace tessaline
