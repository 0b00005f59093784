#pragma once

#include "formats/Bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tessaline {

using StreamTag = std::array<std::uint8_t, 4>;

// Every block tag is 0x01 followed by three ASCII capitals.
namespace tags {
inline constexpr StreamTag TMS{0x01, 'T', 'M', 'S'}; // stream header
inline constexpr StreamTag XFG{0x01, 'X', 'F', 'G'}; // graphic record
inline constexpr StreamTag TLP{0x01, 'T', 'L', 'P'}; // palette block
inline constexpr StreamTag YTS{0x01, 'Y', 'T', 'S'}; // opaque block, carried over
inline constexpr StreamTag DNE{0x01, 'D', 'N', 'E'}; // end marker
} // namespace tags

inline constexpr std::size_t PaletteBlockSize = 1036;
inline constexpr std::size_t GraphicRecordHeadSize = 24;

using PaletteEntries = std::array<std::uint32_t, 256>;

// One graphic record as read: its head fields and its run-length bytes. When the data runs
// past the end of the stream, Data holds the bytes that are there and DataLength their count.
struct GraphicRecord {
    std::uint32_t ID = 0;
    std::uint32_t PixelCount = 0;
    std::uint32_t DataLength = 0;
    std::uint16_t Height = 0;
    std::uint16_t Width = 0;
    Bytes Data;
};

// Offset of the first occurrence of the tag anywhere in the stream.
std::optional<std::size_t> FindTag(ByteView stream, const StreamTag& tag);

// The 256 entries after the first "TLP"; nullopt when there is none, or when fewer than
// 1036 bytes follow the tag.
std::optional<PaletteEntries> ReadPaletteEntries(ByteView stream);

// Records may overlap (a record length below 24 moves the scan back into the record just
// read), so a small crafted stream could make each record copy the rest of it. The data of
// all records of one stream together never exceeds this; valid streams hold far less.
inline constexpr std::size_t MaxRecordDataBytes = std::size_t{256} * 1024 * 1024;

// The graphic records in stream order, found by the 4-byte-grid scan from the first "XFG";
// empty when there is none. Throws Error when their data together would exceed
// maxDataBytes.
std::vector<GraphicRecord> ReadGraphicRecords(ByteView stream);
std::vector<GraphicRecord> ReadGraphicRecords(ByteView stream, std::size_t maxDataBytes);

// The first YTS block byte for byte (cut at the end of the stream), or empty.
Bytes CopyYtsBlock(ByteView stream);

Bytes BuildGraphicRecord(std::uint32_t id, std::uint32_t pixelCount, std::uint16_t height,
                         std::uint16_t width, ByteView code);
Bytes BuildPaletteBlock(const PaletteEntries& entries);
Bytes BuildStream(const std::vector<Bytes>& records, ByteView paletteBlock, ByteView ytsBlock);

} // namespace tessaline
