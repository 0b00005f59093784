#pragma once

// For the tests that link QtGui; the rest of the support library stays without Qt.

#include "document/QtColour.h"
#include "image/DisplayColour.h"

#include <QImage>
#include <vector>

namespace tessaline::testsupport {

using ColourRows = std::vector<std::vector<DisplayColour>>;

// A picture of the given colours (0x00BBGGRR), one row per inner vector.
inline QImage PictureOf(const ColourRows& rows) {
    const int height = static_cast<int>(rows.size());
    const int width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(
                x, y, ToQRgb(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]));
    return picture;
}

} // namespace tessaline::testsupport
