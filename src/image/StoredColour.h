#pragma once

#include "image/DisplayColour.h"

#include <cstdint>

namespace tessaline {

// The raw entry a chosen colour is stored as: DisplayToRaw's, unless that one would load back
// wrapped (LoadWraps), which near-black and saturated colours do: (1, 0, 0) converts to Y 0
// Cb 127 Cr 128 and would load as bright blue. Then it is the raw value within 2 of
// DisplayToRaw's in each of Y, Cb and Cr whose load wraps no channel and lies nearest to the
// colour (squared RGB distance); ties go to the smallest sum of byte differences from
// DisplayToRaw's value, then to the lowest Y, Cb and Cr. The flag byte comes from previousRaw
// either way. Such a colour loads back within 2 of itself in every channel.
std::uint32_t DisplayToStoredRaw(DisplayColour colour, std::uint32_t previousRaw);

} // namespace tessaline
