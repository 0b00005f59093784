#pragma once

#include "formats/Bytes.h"

#include <cstdint>

namespace tessaline::testsupport {

// A 24-bit Windows bitmap file of the given size; a negative height gives the headers of a
// top-down picture and no rows at all.
Bytes Bitmap24(std::int32_t width, std::int32_t height, std::uint8_t fill = 0x40);

// The 54 bytes of a 24-bit bitmap's headers for a picture of the given size, whatever
// follows them: a header that lies about how much there is to read.
Bytes BitmapHeaderClaiming(std::int32_t width, std::int32_t height);

} // namespace tessaline::testsupport
