#include "image/StoredColour.h"

#include "image/ColourConversion.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace tessaline {
namespace {

constexpr std::uint32_t Opaque = 0xFF000000u;

constexpr std::uint32_t Raw(int y, int cb, int cr, std::uint32_t flag = Opaque) {
    return flag | static_cast<std::uint32_t>(cr) << 16 | static_cast<std::uint32_t>(cb) << 8 |
           static_cast<std::uint32_t>(y);
}

int Byte(std::uint32_t raw, int n) {
    return static_cast<int>(raw >> (8 * n) & 0xFF);
}

// The load conversion's channels before they keep their low 8 bits, worked out here on their
// own in double (which gives the load's bytes for every entry, see the load sweep).
bool WrapsOnLoad(std::uint32_t raw) {
    const double y = Byte(raw, 0), cb = Byte(raw, 1) - 128, cr = Byte(raw, 2) - 128;
    for (const double channel :
         {y + 1.370705 * cr, y - 0.698001 * cr - 0.337663 * cb, y + 1.732446 * cb}) {
        const double whole = std::nearbyint(channel);
        if (whole < 0 || whole > 255)
            return true;
    }
    return false;
}

TEST(DisplayToStoredRaw, WrappingColoursLoadBackNearThemselves) {
    const struct {
        DisplayColour colour;
        DisplayColour wrappedLoad; // what DisplayToRaw's value alone loads as
    } cases[] = {
        {MakeDisplayColour(1, 0, 0), MakeDisplayColour(0, 0, 254)},
        {MakeDisplayColour(0, 0, 1), MakeDisplayColour(255, 1, 0)},
        {MakeDisplayColour(0, 0, 127), MakeDisplayColour(255, 0, 123)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.colour);
        ASSERT_EQ(RawToDisplay(DisplayToRaw(c.colour, Opaque)), c.wrappedLoad);
        const DisplayColour loaded = RawToDisplay(DisplayToStoredRaw(c.colour, Opaque));
        EXPECT_LE(std::abs(RedOf(loaded) - RedOf(c.colour)), 2);
        EXPECT_LE(std::abs(GreenOf(loaded) - GreenOf(c.colour)), 2);
        EXPECT_LE(std::abs(BlueOf(loaded) - BlueOf(c.colour)), 2);
    }
    // (1, 0, 0): Y 0 Cb 127 Cr 128 loads as (0, 0, 254); Cb 128 is the nearest that does not
    // wrap, and it loads as black.
    EXPECT_EQ(DisplayToStoredRaw(MakeDisplayColour(1, 0, 0), Opaque), Raw(0, 128, 128));
}

TEST(DisplayToStoredRaw, KeepsTheFlagByteOfTheEntry) {
    for (const std::uint32_t previous : {0x00000000u, 0x7F123456u, Opaque}) {
        EXPECT_EQ(DisplayToStoredRaw(MakeDisplayColour(1, 0, 0), previous) >> 24, previous >> 24);
        EXPECT_EQ(DisplayToStoredRaw(MakeDisplayColour(255, 0, 0), previous),
                  DisplayToRaw(MakeDisplayColour(255, 0, 0), previous));
    }
}

// Every colour: the ones whose converted value does not wrap are stored exactly as
// DisplayToRaw converts them, the others as a value that loads within 2 of them and whose
// bytes lie within 2 of the converted ones. The sanitizer build, many times slower, checks
// every 7th colour.
TEST(DisplayToStoredRaw, NoColourIsStoredAsAValueThatWraps) {
#ifdef TESSALINE_SANITIZED
    constexpr std::uint32_t Step = 7;
#else
    constexpr std::uint32_t Step = 1;
#endif
    int mended = 0;
    int failures = 0;
    for (std::uint32_t colour = 0; colour < (1u << 24) && failures < 10; colour += Step) {
        const std::uint32_t converted = DisplayToRaw(colour, Opaque);
        const std::uint32_t stored = DisplayToStoredRaw(colour, Opaque);
        if (!WrapsOnLoad(converted)) {
            if (stored != converted && ++failures)
                ADD_FAILURE() << std::hex << colour << ": " << stored << " vs " << converted;
            continue;
        }
        ++mended;
        const DisplayColour loaded = RawToDisplay(stored);
        bool sound = !WrapsOnLoad(stored) && stored >> 24 == 0xFF;
        for (int n = 0; n < 3; ++n) {
            const int shift = 8 * n;
            sound = sound && std::abs(Byte(stored, n) - Byte(converted, n)) <= 2 &&
                    std::abs(static_cast<int>(loaded >> shift & 0xFF) -
                             static_cast<int>(colour >> shift & 0xFF)) <= 2;
        }
        if (!sound && ++failures)
            ADD_FAILURE() << std::hex << colour << " stored as " << stored << ", loads as "
                          << loaded;
    }
#ifndef TESSALINE_SANITIZED
    EXPECT_EQ(mended, 7799);
#else
    EXPECT_GT(mended, 0);
#endif
}

} // namespace
} // namespace tessaline
