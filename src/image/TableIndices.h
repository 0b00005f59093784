#pragma once

#include <cstddef>
#include <cstdint>

namespace tessaline {

// Throws Error "pixel (X, Y) has index I, beyond its N-colour table" for the first pixel, row
// by row from the top, whose index the picture's colour table does not hold. A reader that
// quietly put another index in its place would send the pixel to an entry the user never
// chose, so such a picture is refused rather than taken. Rows are stride bytes apart.
void RefuseIndexBeyondTable(const std::uint8_t* pixels, std::size_t stride, std::size_t width,
                            std::size_t height, std::size_t tableSize);

} // namespace tessaline
