#pragma once

#include "image/DisplayColour.h"

#include <cstdint>

namespace tessaline {

// Raw palette entry: byte 0 Y, byte 1 Cb, byte 2 Cr, byte 3 flag (0 = transparent).
// The conversions compute with a 64-bit significand, round to nearest with ties to even,
// and keep the low 8 bits of every channel (values wrap, they are not clamped).

DisplayColour RawToDisplay(std::uint32_t raw);                           // load
std::uint32_t DisplayToRaw(DisplayColour colour, std::uint32_t previousRaw); // edit, add
DisplayColour ResetToDisplay(std::uint32_t raw);                         // Palette "Reset"

} // namespace tessaline
