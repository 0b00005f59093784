#pragma once

#include "image/Graphic.h"
#include "image/Palette.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tessaline {

// What a graphic shows, whatever entries it shows it with: SHA-256 of its width and height
// (16 bits each, little-endian), then R, G, B and the flag byte of each visible pixel (the
// row fill aside), row by row. Two graphics that look the same through their palettes have
// one fingerprint even where their indices differ, so a graphic can be recognised in a
// section whose palette was reordered or grew.
using Fingerprint = std::array<std::uint8_t, 32>;

// nullopt when the graphic's Pixels do not hold all its visible pixels (its code did not
// decode whole): what it shows is then not known.
std::optional<Fingerprint> FingerprintOf(const TGFX& graphic, const Palette& palette);

// 64 lower-case hexadecimal digits, and back; nullopt for any other text.
std::string FingerprintText(const Fingerprint& fingerprint);
std::optional<Fingerprint> FingerprintFromText(const std::string& text);

} // namespace tessaline
