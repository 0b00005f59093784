#pragma once

#include "formats/BodyStream.h"
#include "formats/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace tessaline {

// One graphic: an 8-bit image of palette indices and its run-length code. Fields in the
// order the section's records declare them.
struct TGFX {
    std::uint32_t DataLength = 0; // run-length bytes held in Data
    std::uint16_t Height = 0;
    std::uint16_t Width = 0;
    std::uint32_t ID = 0;
    Bytes Data;                   // run-length code
    Bytes Pixels;                 // decoded indices, rows of Width + RowFill bytes
    std::uint32_t PixelCount = 0; // the record's pixel count
    std::uint8_t RowFill = 0;     // (4 - Width mod 4) mod 4

    bool operator==(const TGFX&) const = default;
};

// The document's graphics in stream order.
using TTGFX = std::vector<TGFX>;

// Fill bytes after each row, so that the row stride is a multiple of 4.
constexpr std::uint8_t ComputeRowFill(std::uint16_t width) {
    return static_cast<std::uint8_t>((4 - width % 4) % 4);
}

// A graphic of width or height 0 has no pixel to draw or export.
constexpr bool HasNoPixel(const TGFX& graphic) {
    return graphic.Width == 0 || graphic.Height == 0;
}

// A graphic as a record of the stream states it, not yet decoded: Pixels is still empty.
inline TGFX GraphicFromRecord(GraphicRecord record) {
    TGFX graphic;
    graphic.DataLength = record.DataLength;
    graphic.Height = record.Height;
    graphic.Width = record.Width;
    graphic.ID = record.ID;
    graphic.Data = std::move(record.Data);
    graphic.PixelCount = record.PixelCount;
    graphic.RowFill = ComputeRowFill(record.Width);
    return graphic;
}

// A record may claim up to 4 GiB of pixels; Pixels never holds more than this, so a
// crafted record shows as a decode error instead of exhausting memory.
inline constexpr std::size_t MaxPixelBytes = std::size_t{256} * 1024 * 1024;

// All graphics of one load together hold at most this much: a few kilobytes of 24-byte
// records that each claim 4 GiB would otherwise ask for hundreds of gigabytes.
inline constexpr std::size_t MaxLoadedPixelBytes = 4 * MaxPixelBytes;

} // namespace tessaline
