/*
 * Fills a 256-entry palette in index order from one random generator: the key or black, the spare
 * colour, the greys, then the ramps. Each ramp draws a single hue, and its sixteen shades follow
 * from that by integer interpolation with no further draws. Every colour passes through the same
 * raw conversion, the caller supplying the flag.
 */
#include "generators/SyntheticPalette.h"

#include "image/ColourConversion.h"

namespace tessaline::generators {

namespace {

// Integer steps truncate toward zero, and both ends are exact: for the greys, Mix(0, 255, 1, 13)
// is 19 and step 13 gives 255. steps must not be 0.
std::uint8_t Mix(int from, int to, int step, int steps) {
    return static_cast<std::uint8_t>(from + (to - from) * step / steps);
}

// A shade from near black through the hue itself to near white.
DisplayColour RampShade(DisplayColour hue, int step) {
    const int mid = RampLength / 2;
    const int r = RedOf(hue), g = GreenOf(hue), b = BlueOf(hue);
    // The halves meet at step 8, which is the hue itself. The last step, 15, goes only seven
    // eighths of the way to 240, so a channel of 160 ends at 230 and one of 255 at 242.
    if (step < mid)
        return MakeDisplayColour(Mix(r / 8, r, step, mid), Mix(g / 8, g, step, mid),
                                 Mix(b / 8, b, step, mid));
    const int up = step - mid, ups = RampLength - mid;
    return MakeDisplayColour(Mix(r, 240, up, ups), Mix(g, 240, up, ups), Mix(b, 240, up, ups));
}

DisplayColour RandomHue(Rng& rng) {
    // One strong channel, one weak, one anywhere: saturated hues, rarely two alike.
    std::uint8_t c[3] = {static_cast<std::uint8_t>(rng.between(160, 255)),
                         static_cast<std::uint8_t>(rng.between(0, 90)),
                         static_cast<std::uint8_t>(rng.between(0, 255))};
    // Lets any channel be the strong one: 0 leaves it in red, 1 puts it in blue, 2 in green.
    const int rotate = rng.between(0, 2);
    return MakeDisplayColour(c[rotate % 3], c[(rotate + 1) % 3], c[(rotate + 2) % 3]);
}

std::uint32_t Raw(DisplayColour colour, std::uint32_t flag) {
    return DisplayToRaw(colour, flag);
}

} // namespace

PaletteEntries MakePalette(Rng& rng, bool withTransparentEntry) {
    PaletteEntries entries{};
    // Neither branch draws from rng, so the key does not change the colours that follow.
    entries[TransparentKeyIndex] = withTransparentEntry
                                       ? Raw(MakeDisplayColour(255, 0, 255), 0)
                                       : Raw(MakeDisplayColour(0, 0, 0), OpaqueFlag);
    entries[SpareIndex] = Raw(MakeDisplayColour(rng.byte(), rng.byte(), rng.byte()), OpaqueFlag);
    for (int step = 0; step < GreyCount; ++step) {
        const auto v = Mix(0, 255, step, GreyCount - 1);
        entries[GreyIndex(step)] = Raw(MakeDisplayColour(v, v, v), OpaqueFlag);
    }
    for (int ramp = 0; ramp < RampCount; ++ramp) {
        const DisplayColour hue = RandomHue(rng);
        for (int step = 0; step < RampLength; ++step)
            entries[RampIndex(ramp, step)] = Raw(RampShade(hue, step), OpaqueFlag);
    }
    return entries;
}

} // namespace tessaline::generators
