#pragma once

#include "formats/Bytes.h"

#include <cstdint>
#include <vector>

namespace tessaline::testsupport {

// A 24-bit Windows bitmap file of the given size; a negative height gives the headers of a
// top-down picture and no rows at all.
Bytes Bitmap24(std::int32_t width, std::int32_t height, std::uint8_t fill = 0x40);

// The 54 bytes of a 24-bit bitmap's headers for a picture of the given size, whatever
// follows them: a header that lies about how much there is to read.
Bytes BitmapHeaderClaiming(std::int32_t width, std::int32_t height);

// An 8-bit bitmap file whose colour table holds `colours` (0x00RRGGBB each) and whose rows,
// top row first, hold the indices as given, whether or not the table has them.
Bytes Bitmap8(const std::vector<std::uint32_t>& colours,
              const std::vector<std::vector<std::uint8_t>>& rows);

} // namespace tessaline::testsupport
