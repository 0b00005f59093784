/*
 * Builds uncompressed Windows bitmaps in memory for tests, as a file header of 14 bytes, an info
 * header of 40 and then the colour table, if there is one, and the rows. Rows are padded to a
 * multiple of four bytes, as the format demands.
 */
#include "support/BitmapFiles.h"

#include "formats/ByteWriter.h"

#include <cstddef>

namespace tessaline::testsupport {

// Writes the headers only, with no pixel data behind them. The sizes are worked out in 32-bit
// unsigned numbers, so a huge claim wraps instead of overflowing a signed integer.
Bytes BitmapHeaderClaiming(std::int32_t width, std::int32_t height) {
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) / 4 * 4;
    const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(height);
    Bytes bmp{'B', 'M'};
    AppendLE32(bmp, 54 + imageBytes);
    AppendLE32(bmp, 0);
    AppendLE32(bmp, 54);
    AppendLE32(bmp, 40);
    AppendLE32(bmp, static_cast<std::uint32_t>(width));
    AppendLE32(bmp, static_cast<std::uint32_t>(height));
    AppendLE16(bmp, 1);
    AppendLE16(bmp, 24);
    AppendLE32(bmp, 0); // BI_RGB
    AppendLE32(bmp, imageBytes);
    AppendLE32(bmp, 2835);
    AppendLE32(bmp, 2835);
    AppendLE32(bmp, 0);
    AppendLE32(bmp, 0);
    return bmp;
}

Bytes Bitmap24(std::int32_t width, std::int32_t height, std::uint8_t fill) {
    Bytes bmp = BitmapHeaderClaiming(width, height);
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    // The three bytes of a pixel are equal, which makes it grey. With fill 10, pixel 2 of row 1 is
    // 10 + 16 + 80 = 106; sums above 255 keep their low 8 bits.
    for (std::int32_t y = 0; y < height; ++y)
        for (std::size_t i = 0; i < rowBytes; ++i)
            bmp.push_back(static_cast<std::uint8_t>(fill + y * 16 + i / 3 * 40));
    return bmp;
}

// Rows are given top first, and each must be as long as the first, which sets the width. With
// width 5, a row is stored in 8 bytes, 3 of them padding.
Bytes Bitmap8(const std::vector<std::uint32_t>& colours,
              const std::vector<std::vector<std::uint8_t>>& rows) {
    const auto width = static_cast<std::uint32_t>(rows.empty() ? 0 : rows[0].size());
    const auto height = static_cast<std::uint32_t>(rows.size());
    const std::uint32_t rowBytes = (width + 3) / 4 * 4;
    const auto tableBytes = static_cast<std::uint32_t>(colours.size() * 4);
    const std::uint32_t offset = 54 + tableBytes;
    Bytes bmp{'B', 'M'};
    AppendLE32(bmp, offset + rowBytes * height);
    AppendLE32(bmp, 0);
    AppendLE32(bmp, offset);
    AppendLE32(bmp, 40);
    AppendLE32(bmp, width);
    AppendLE32(bmp, height);
    AppendLE16(bmp, 1);
    AppendLE16(bmp, 8);
    AppendLE32(bmp, 0); // BI_RGB
    AppendLE32(bmp, rowBytes * height);
    AppendLE32(bmp, 2835);
    AppendLE32(bmp, 2835);
    AppendLE32(bmp, static_cast<std::uint32_t>(colours.size())); // colours used
    AppendLE32(bmp, 0);
    for (const std::uint32_t colour : colours)
        AppendLE32(bmp, colour);                                // blue, green, red, 0
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) { // bottom row first
        bmp.insert(bmp.end(), row->begin(), row->end());
        bmp.resize(bmp.size() + (rowBytes - width), 0);
    }
    return bmp;
}

} // namespace tessaline::testsupport
