#pragma once

// PNG files chunk by chunk, for what a PNG writer would never write: an index beyond the
// colour table, a chunk that claims a gigabyte, no PLTE, a bad filter byte. Join the pieces
// with Concat (TestBytes.h):
//
//   Concat(PngSignature(), PngHeader(4, 1, 8, PngPalette), PngChunk("PLTE", rgb),
//          PngImageData({{0, 1, 5, 1}}), PngEnd())

#include "formats/Bytes.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace tessaline::testsupport {

// Colour types as the header states them.
inline constexpr std::uint8_t PngGrey = 0;
inline constexpr std::uint8_t PngRgb = 2;
inline constexpr std::uint8_t PngPalette = 3;
inline constexpr std::uint8_t PngGreyAlpha = 4;
inline constexpr std::uint8_t PngRgba = 6;

Bytes PngSignature();

// One chunk: length, type, data and its CRC.
Bytes PngChunk(std::string_view type, ByteView data);

// The length and type of a chunk that claims `length` bytes, and nothing after them.
Bytes PngChunkClaiming(std::string_view type, std::uint32_t length);

Bytes PngHeader(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth,
                std::uint8_t colourType, std::uint8_t interlace = 0);

// One IDAT of the rows, each already packed as the header's bit depth packs it and given the
// filter byte `filter` (0: none) before it.
Bytes PngImageData(const std::vector<Bytes>& rows, std::uint8_t filter = 0);

Bytes PngEnd();

} // namespace tessaline::testsupport
