/*
 * Fills 256-entry palettes by formula, so that a test can work out any entry from its index. All
 * but the last hold raw Y, Cb, Cr entries; DistinctColours gives display colours.
 */
#include "support/TestPalettes.h"

namespace tessaline::testsupport {

PaletteEntries GreyPalette(std::optional<int> transparent, int shift) {
    PaletteEntries entries{};
    // Without a transparent index the comparison is false for every i, so all entries are opaque.
    for (int i = 0; i < 256; ++i)
        entries[static_cast<std::size_t>(i)] =
            Grey(static_cast<std::uint8_t>((i + shift) % 256), transparent == i ? 0x00 : 0xFF);
    return entries;
}

PaletteEntries OneFreeEntry() {
    // The 7 is the transparent index, not the shift.
    PaletteEntries entries = GreyPalette(7);
    entries[255] = entries[254];
    return entries;
}

PaletteEntries DistinctGreys() {
    PaletteEntries entries{};
    // Entry 239 takes grey 255, the last there is; entries 240 to 255 then get Cr 140 to 155
    // instead of the neutral 128.
    for (std::uint32_t i = 0; i < 256; ++i) {
        // The last sixteen entries take reddish colours of their own.
        entries[i] = i < 240 ? Grey(static_cast<std::uint8_t>(i + 16))
                             : Raw(128, 128, static_cast<std::uint8_t>(i - 100), 0xFF);
    }
    return entries;
}

PaletteEntries TintedGreys() {
    PaletteEntries entries{};
    // Y alone keeps the entries apart. Entry 17 gets Cb 2 * 25 + 78 and Cr 3 * 20 + 68, both 128:
    // a plain grey.
    for (std::uint32_t i = 0; i < entries.size(); ++i)
        entries[i] = Raw(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i % 5 * 25 + 78),
                         static_cast<std::uint8_t>(i % 7 * 20 + 68), 0xFF);
    return entries;
}

std::array<DisplayColour, 256> DistinctColours() {
    std::array<DisplayColour, 256> colours{};
    // Blue wraps at 256: entry 36 has 255 and entry 37 has 6. As 7 is odd, no blue value repeats.
    for (int i = 0; i < 256; ++i)
        colours[i] =
            MakeDisplayColour(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                              static_cast<std::uint8_t>(i * 7 + 3));
    return colours;
}

} // namespace tessaline::testsupport
