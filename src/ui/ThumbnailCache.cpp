#include "ui/ThumbnailCache.h"

namespace tessaline {

void ThumbnailCache::insert(int position, const QImage& picture) {
    // A graphic without a pixel still takes a place, so that it is not drawn again and again.
    cache_.insert(position, new QImage(picture), picture.sizeInBytes() + BytesBesidePixels);
}

} // namespace tessaline
