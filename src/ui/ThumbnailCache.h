#pragma once

#include <QCache>
#include <QImage>
#include <QList>

namespace tessaline {

// The gallery's thumbnails by list position, bounded by the bytes they take: their pixels
// and what each picture and its place cost beside them. When a new one would pass the bound,
// those used longest ago go first.
class ThumbnailCache {
public:
    // With the view's layout and the heap's own waste over 60000 cells scrolled from end to
    // end, the gallery then stays under 64 MiB (tessaline-bench's GalleryMemory).
    static constexpr qsizetype MaxBytes = qsizetype{48} * 1024 * 1024;
    // About what a picture's header and its place in the cache take on the heap.
    static constexpr qsizetype BytesBesidePixels = 256;

    explicit ThumbnailCache(qsizetype maxBytes = MaxBytes) : cache_(maxBytes) {}

    // The thumbnail at position, now the one used last; null when there is none.
    const QImage* find(int position) const { return cache_.object(position); }
    void insert(int position, const QImage& picture);
    void remove(int position) { cache_.remove(position); }
    void clear() { cache_.clear(); }

    QList<int> positions() const { return cache_.keys(); }
    int count() const { return static_cast<int>(cache_.count()); }
    qsizetype bytes() const { return cache_.totalCost(); }
    qsizetype maxBytes() const { return cache_.maxCost(); }

private:
    QCache<int, QImage> cache_;
};

} // namespace tessaline
