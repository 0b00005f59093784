#pragma once

#include <cstdint>
#include <string>

namespace tessaline {

// A display colour packed 0x00BBGGRR, red in the low byte.
using DisplayColour = std::uint32_t;

constexpr std::uint8_t RedOf(DisplayColour c) {
    return static_cast<std::uint8_t>(c);
}
constexpr std::uint8_t GreenOf(DisplayColour c) {
    return static_cast<std::uint8_t>(c >> 8);
}
constexpr std::uint8_t BlueOf(DisplayColour c) {
    return static_cast<std::uint8_t>(c >> 16);
}

constexpr DisplayColour MakeDisplayColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<DisplayColour>(b) << 16 | static_cast<DisplayColour>(g) << 8 | r;
}

// A swatch's hint: the packed value in eight upper-case hexadecimal digits ("00FF0000" is
// pure blue).
std::string HintText(DisplayColour colour);

} // namespace tessaline
