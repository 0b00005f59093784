/*
 * Builds firmware images for tests from the inside out. Graphics are encoded into records, the
 * records and a palette block are joined into a body stream, and that stream goes into a slot
 * behind eight leading bytes. The encoding and the container layout come from the program's own
 * builders; only pixels and colours are made up here.
 */
#include "SectionFixture.h"

#include "formats/SectionContainer.h"
#include "image/RunLengthCodec.h"

namespace tessaline::uitest {

FixtureGraphic Plain(std::uint32_t id, std::uint16_t width, std::uint16_t height,
                     std::uint8_t index) {
    // Rounds the row up to a multiple of four: width 5 gives 5 + 3 = 8, width 4 stays 4 thanks to
    // the outer modulo.
    const std::size_t stride = width + (4 - width % 4) % 4;
    FixtureGraphic graphic{id, width, height, Bytes(stride * height, 0)};
    for (std::size_t y = 0; y < height; ++y)
        std::fill_n(graphic.Pixels.begin() + static_cast<std::ptrdiff_t>(y * stride), width, index);
    return graphic;
}

PaletteEntries DistinctGreys() {
    PaletteEntries entries{};
    // Entries 0 to 239 become greys 16 to 255. Entries 240 to 255 get 140 to 155 in the third
    // byte, where every grey has 128, so no two entries are equal.
    for (std::uint32_t i = 0; i < 256; ++i) {
        // Greys 16..255 first; the last sixteen entries take reddish colours of their own.
        entries[i] = i < 240 ? Grey(static_cast<std::uint8_t>(i + 16))
                             : 128u | 128u << 8 | (i - 100) << 16 | 0xFFu << 24;
    }
    return entries;
}

namespace {

std::vector<Bytes> Records(const std::vector<FixtureGraphic>& graphics) {
    std::vector<Bytes> records;
    for (const FixtureGraphic& g : graphics) {
        // A negative PixelCount means the real size; any other value goes into the record as it
        // is, even if it disagrees with Pixels.
        const auto count = g.PixelCount >= 0 ? static_cast<std::uint32_t>(g.PixelCount)
                                             : static_cast<std::uint32_t>(g.Pixels.size());
        records.push_back(
            BuildGraphicRecord(g.ID, count, g.Height, g.Width, EncodeForCompile(g.Pixels)));
    }
    return records;
}

} // namespace

Bytes MakeStream(const PaletteEntries& palette, const std::vector<FixtureGraphic>& graphics) {
    return BuildStream(Records(graphics), BuildPaletteBlock(palette), {});
}

Bytes MakeStreamWithoutPalette(const std::vector<FixtureGraphic>& graphics) {
    return BuildStream(Records(graphics), {}, {});
}

Bytes MakeFirmware(const Bytes& stream, bool compressed) {
    Bytes firmware{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0};
    const Bytes slot = BuildSlot(stream, compressed);
    firmware.insert(firmware.end(), slot.begin(), slot.end());
    return firmware;
}

} // namespace tessaline::uitest
