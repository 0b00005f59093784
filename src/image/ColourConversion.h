#pragma once

#include "image/DisplayColour.h"

#include <cstdint>

namespace tessaline {

// Raw palette entry: byte 0 Y, byte 1 Cb, byte 2 Cr, byte 3 flag (0 = transparent).
// Every result is the one that arithmetic with a 64-bit significand (the x86 extended
// format) gives, rounded to nearest with ties to even, keeping the low 8 bits of every
// channel (values wrap, they are not clamped). The load conversion gets there in double
// precision, which a test proves equal on every (Y, Cb, Cr); the other two compute in the
// extended format itself.

DisplayColour RawToDisplay(std::uint32_t raw);                               // load
std::uint32_t DisplayToRaw(DisplayColour colour, std::uint32_t previousRaw); // edit, add
DisplayColour ResetToDisplay(std::uint32_t raw);                             // Palette "Reset"

// Whether RawToDisplay(raw) keeps the low 8 bits of a channel that came out below 0 or above
// 255: such an entry loads as a colour far from the one it was made of.
bool LoadWraps(std::uint32_t raw);

constexpr bool IsTransparentEntry(std::uint32_t raw) {
    return (raw >> 24) == 0;
}

} // namespace tessaline
