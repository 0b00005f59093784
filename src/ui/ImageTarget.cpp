/*
 * Writes plotted rows, row copies and filled rectangles into a QImage, each cut to the image's
 * bounds, with written and filled colours turned into stored pixels by store().
 */
#include "ui/ImageTarget.h"

#include "document/QtColour.h"

#include <algorithm>

namespace tessaline {

QRgb ImageTarget::Stored(DisplayColour colour) {
    // The mask drops the top byte, so 0xFF000000 counts as black too and is stored as 0, fully
    // transparent.
    if ((colour & 0x00FFFFFFu) == 0)
        return 0;
    return ToQRgb(colour);
}

QRgb ImageTarget::StoredOpaque(DisplayColour colour) {
    if (colour == GraphicPlotter::SeeThrough)
        return 0;
    return ToQRgb(colour);
}

void ImageTarget::writeRow(int x, int y, const DisplayColour* colours, int count) {
    if (y < 0 || y >= image_.height())
        return;
    // With x = -3 and count = 10, columns 0 to 6 take colours[3] to colours[9]; the first three
    // colours fall outside.
    const int first = std::max(x, 0);
    const int end = std::min(x + count, image_.width());
    auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
    for (int at = first; at < end; ++at)
        line[at] = store(colours[at - x]);
}

void ImageTarget::copyRow(int from, int to, int left, int right) {
    if (from < 0 || to < 0 || from >= image_.height() || to >= image_.height() || from == to)
        return;
    // The right edge is exclusive: left 2 and right 5 copy columns 2, 3 and 4.
    const int first = std::max(left, 0);
    const int end = std::min(right, image_.width());
    if (first >= end)
        return;
    const auto* source = reinterpret_cast<const QRgb*>(image_.constScanLine(from));
    auto* target = reinterpret_cast<QRgb*>(image_.scanLine(to));
    std::copy(source + first, source + end, target + first);
}

void ImageTarget::fillRect(int left, int top, int right, int bottom, DisplayColour colour) {
    const int x0 = std::max(left, 0);
    const int y0 = std::max(top, 0);
    const int x1 = std::min(right, image_.width());
    const int y1 = std::min(bottom, image_.height());
    const QRgb value = store(colour);
    for (int y = y0; y < y1; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(line + x0, line + x1, value);
    }
}

} // namespace tessaline
