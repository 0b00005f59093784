#pragma once

#include "formats/BodyStream.h"
#include "formats/Bytes.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace tessaline::uitest {

// A graphic as a test writes it: Pixels holds whole rows of Width indices and their fill.
struct FixtureGraphic {
    std::uint32_t ID = 0;
    std::uint16_t Width = 0;
    std::uint16_t Height = 0;
    Bytes Pixels;
    // The record's pixel count; by default the size of Pixels.
    std::int64_t PixelCount = -1;
};

// A graphic of one index everywhere, fill bytes 0.
FixtureGraphic Plain(std::uint32_t id, std::uint16_t width, std::uint16_t height,
                     std::uint8_t index);

// Raw entry of grey level y (display colour y, y, y); flag 0 marks the transparent entry.
constexpr std::uint32_t Grey(std::uint8_t y, std::uint8_t flag = 0xFF) {
    return static_cast<std::uint32_t>(y) | 0x80u << 8 | 0x80u << 16 |
           static_cast<std::uint32_t>(flag) << 24;
}

// 256 different colours, none black, all opaque: entry i < 240 is grey i + 16.
PaletteEntries DistinctGreys();

// A body stream with the palette and the graphics, coded as Compile codes them.
Bytes MakeStream(const PaletteEntries& palette, const std::vector<FixtureGraphic>& graphics);
// A stream without palette block or without graphic records.
Bytes MakeStreamWithoutPalette(const std::vector<FixtureGraphic>& graphics);

// A firmware image: a few bytes of code, then the section's slot (compressed or not).
Bytes MakeFirmware(const Bytes& stream, bool compressed);

} // namespace tessaline::uitest
