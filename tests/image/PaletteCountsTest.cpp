#include "image/Palette.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace tessaline {
namespace {

struct Counts {
    int top;
    int same;
};

// Both counts worked out by scanning the display colours, pair by pair.
Counts ScannedCounts(const std::array<DisplayColour, 256>& shown) {
    int top = 255;
    while (top > 0 && shown[top] == shown[top - 1])
        --top;
    int same = 0;
    for (int i = 0; i <= top; ++i)
        for (int j = i + 1; j <= top; ++j)
            same += shown[i] == shown[j] ? 1 : 0;
    return {top, same};
}

// Palettes of few greys, with tails of repeats of every length, so that the top entry's colour
// often shows below the top as well.
TEST(PaletteCounts, AgreeWithAScanOnRandomPalettes) {
    std::mt19937_64 rng(17);
    Palette palette;
    for (int round = 0; round < 3000; ++round) {
        const int greys = 1 + static_cast<int>(rng() % 12);
        const int tail = static_cast<int>(rng() % 257);
        PaletteEntries entries{};
        for (auto& e : entries)
            e = 0xFF808000u | static_cast<std::uint32_t>(rng() % greys) * 20;
        for (int i = 256 - tail; i < 256; ++i)
            entries[i] = entries[255 - tail < 0 ? 0 : 255 - tail];
        palette.LoadPalette(entries);

        const Counts expected = ScannedCounts(palette.DisplayPalette());
        ASSERT_EQ(palette.PaletteTop(), expected.top) << "round " << round;
        ASSERT_EQ(palette.SameColourCount(), expected.same) << "round " << round;
    }
}

// Many distinct colours fill the lookup densely, so edits remove colours from the middle of
// long collision chains; every colour must still be found where a scan finds it.
TEST(PaletteLookup, AgreesWithAScanWhenManyColoursComeAndGo) {
    std::mt19937_64 rng(23);
    std::vector<DisplayColour> colours(400);
    for (auto& c : colours)
        c = static_cast<DisplayColour>(rng() & 0xFFFFFF);
    Palette palette;
    const auto expectFound = [&](DisplayColour c, int step) {
        const auto& shown = palette.DisplayPalette();
        const auto at = std::find(shown.begin(), shown.end(), c);
        const bool present = at != shown.end();
        ASSERT_EQ(palette.Contains(c), present) << "step " << step;
        ASSERT_EQ(palette.IndexOf(c), present ? at - shown.begin() : 0) << "step " << step;
    };
    for (int step = 0; step < 20000; ++step) {
        const int index = static_cast<int>(rng() % 256);
        const DisplayColour before = palette.DisplayPalette()[index];
        palette.SetColour(index, colours[rng() % colours.size()]);
        expectFound(before, step);
        expectFound(palette.DisplayPalette()[index], step);
        if (step % 500 == 0)
            for (DisplayColour c : colours)
                expectFound(c, step);
    }
}

} // namespace
} // namespace tessaline
