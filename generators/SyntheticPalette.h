#pragma once

#include "formats/BodyStream.h"
#include "generators/Rng.h"
#include "image/DisplayColour.h"

#include <cstdint>

namespace tessaline::generators {

// Layout of a generated palette, so that graphics can pick colours by role:
//   0        the transparent key (flag 0) when the section has one, otherwise black
//   1        a spare colour that no generated pixel uses (see SyntheticGraphic.h)
//   2..15    greys from black to white
//   16..255  fifteen ramps of sixteen shades of one hue, dark to light
inline constexpr std::uint8_t TransparentKeyIndex = 0;
inline constexpr std::uint8_t SpareIndex = 1;
inline constexpr int GreyFirst = 2;
inline constexpr int GreyCount = 14;
inline constexpr int RampFirst = 16;
inline constexpr int RampCount = 15;
inline constexpr int RampLength = 16;

constexpr std::uint8_t GreyIndex(int step) {
    return static_cast<std::uint8_t>(GreyFirst + step);
}
constexpr std::uint8_t RampIndex(int ramp, int step) {
    return static_cast<std::uint8_t>(RampFirst + ramp * RampLength + step);
}

inline constexpr std::uint32_t OpaqueFlag = 0xFF000000u;

// 256 raw entries made from display colours by the editor's own edit conversion, so they are
// entries the editor could have written. Opaque entries carry flag FF; with a transparent
// entry, index 0 is magenta with flag 0. Apart from black (0 without a key, and grey 2),
// colours are distinct in all but rare collisions.
PaletteEntries MakePalette(Rng& rng, bool withTransparentEntry);

} // namespace tessaline::generators
