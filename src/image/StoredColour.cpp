/*
 * Turns a chosen display colour into the raw palette entry to store, avoiding values that wrap
 * when loaded. The plain conversion is taken when it passes LoadWraps; otherwise a small cube of
 * neighbouring values is searched for the closest one that does.
 */
#include "image/StoredColour.h"

#include "image/ColourConversion.h"

#include <algorithm>
#include <cstdlib>

namespace tessaline {

namespace {

constexpr int Reach = 2; // how far from DisplayToRaw's bytes the search goes

// flag must already sit in the top byte, and the other values must lie in 0 to 255 or they would
// spill into their neighbours. Y 1, Cb 127, Cr 128 with flag 0 give 0x00807F01.
constexpr std::uint32_t Entry(std::uint32_t flag, int y, int cb, int cr) {
    return flag | static_cast<std::uint32_t>(cr) << 16 | static_cast<std::uint32_t>(cb) << 8 |
           static_cast<std::uint32_t>(y);
}

int SquaredDistance(DisplayColour a, DisplayColour b) {
    const int r = RedOf(a) - RedOf(b);
    const int g = GreenOf(a) - GreenOf(b);
    const int bl = BlueOf(a) - BlueOf(b);
    return r * r + g * g + bl * bl;
}

} // namespace

std::uint32_t DisplayToStoredRaw(DisplayColour colour, std::uint32_t previousRaw) {
    const std::uint32_t converted = DisplayToRaw(colour, previousRaw);
    if (!LoadWraps(converted))
        return converted;
    const std::uint32_t flag = converted & 0xFF000000u;
    const int y0 = static_cast<int>(converted & 0xFF);
    const int cb0 = static_cast<int>(converted >> 8 & 0xFF);
    const int cr0 = static_cast<int>(converted >> 16 & 0xFF);
    std::uint32_t best = converted;
    // A negative distance means that no candidate has been accepted yet, so the first one that
    // does not wrap is taken whatever its distance. If all wrap, the converted value is returned.
    int bestDistance = -1;
    int bestSteps = 0;
    // Ascending Y, Cb, Cr, and only a strictly better candidate replaces the best: ties keep
    // the lowest bytes.
    for (int y = std::max(0, y0 - Reach); y <= std::min(255, y0 + Reach); ++y)
        for (int cb = std::max(0, cb0 - Reach); cb <= std::min(255, cb0 + Reach); ++cb)
            for (int cr = std::max(0, cr0 - Reach); cr <= std::min(255, cr0 + Reach); ++cr) {
                const std::uint32_t candidate = Entry(flag, y, cb, cr);
                if (LoadWraps(candidate))
                    continue;
                const int distance = SquaredDistance(RawToDisplay(candidate), colour);
                // For Y 0, Cb 127, Cr 128 the clamped loops try Y 0 to 2, Cb 125 to 129 and Cr 126
                // to 130, 75 candidates in all.
                const int steps = std::abs(y - y0) + std::abs(cb - cb0) + std::abs(cr - cr0);
                if (bestDistance < 0 || distance < bestDistance ||
                    (distance == bestDistance && steps < bestSteps)) {
                    best = candidate;
                    bestDistance = distance;
                    bestSteps = steps;
                }
            }
    return best;
}

} // namespace tessaline
