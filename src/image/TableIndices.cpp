/*
 * Checks 8-bit pixels against the size of their colour table and throws at the first index outside
 * it.
 */
#include "image/TableIndices.h"

#include "formats/Error.h"

#include <algorithm>
#include <string>

namespace tessaline {

void RefuseIndexBeyondTable(const std::uint8_t* pixels, std::size_t stride, std::size_t width,
                            std::size_t height, std::size_t tableSize) {
    // An 8-bit index is at most 255, so a table of 256 entries holds them all and no scan is
    // needed.
    if (tableSize >= 256)
        return;
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels + y * stride;
        // Only width pixels of each row are looked at, so padding up to the stride may hold any
        // value. With 16 colours, index 15 passes and 16 is refused.
        const std::uint8_t* beyond =
            std::find_if(row, row + width, [&](std::uint8_t index) { return index >= tableSize; });
        if (beyond == row + width)
            continue;
        throw Error("pixel (" + std::to_string(beyond - row) + ", " + std::to_string(y) +
                    ") has index " + std::to_string(*beyond) + ", beyond its " +
                    std::to_string(tableSize) + "-colour table");
    }
}

} // namespace tessaline
