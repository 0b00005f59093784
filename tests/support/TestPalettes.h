#pragma once

// Palettes whose entries a test can name by hand.

#include "formats/BodyStream.h"
#include "image/DisplayColour.h"

#include <array>
#include <cstdint>
#include <optional>

namespace tessaline::testsupport {

// A raw entry as stored: Y in the low byte, then Cb, Cr and the flag (0 marks the
// transparent entry).
constexpr std::uint32_t Raw(std::uint8_t y, std::uint8_t cb, std::uint8_t cr, std::uint8_t flag) {
    return static_cast<std::uint32_t>(flag) << 24 | static_cast<std::uint32_t>(cr) << 16 |
           static_cast<std::uint32_t>(cb) << 8 | y;
}

// The raw entry of grey level y: display colour (y, y, y).
constexpr std::uint32_t Grey(std::uint8_t y, std::uint8_t flag = 0xFF) {
    return Raw(y, 0x80, 0x80, flag);
}

// Entry i is grey (i + shift) mod 256, opaque but for the transparent one. A shift gives
// greys that differ from those of the default palette.
PaletteEntries GreyPalette(std::optional<int> transparent = std::nullopt, int shift = 0);

// GreyPalette(7) with entry 255 repeating entry 254: 254 colours and one free entry.
PaletteEntries OneFreeEntry();

// 256 different colours, none black, all opaque: entry i < 240 is grey i + 16.
PaletteEntries DistinctGreys();

// 256 different opaque greys and tints whose bytes spell no block tag.
PaletteEntries TintedGreys();

// 256 display colours in which every channel differs from the others and from its neighbours'
// channels, so a swapped channel or a shifted entry shows.
std::array<DisplayColour, 256> DistinctColours();

} // namespace tessaline::testsupport
