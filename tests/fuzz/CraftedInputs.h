#pragma once

#include "formats/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tessaline::hostile {

// Builders for the hostile files of the crafted-case table and the fuzz seed corpus. Each
// part can state lengths and counts that the real writers never produce.

// A palette of 256 distinct opaque greys-and-tints, as a 1036-byte block.
Bytes PaletteBlock();

// A graphic record head with every field chosen freely, then data, no fill.
Bytes RecordWith(std::uint32_t recordLength, std::uint32_t pixelCount, std::uint32_t dataLength,
                 std::uint16_t height, std::uint16_t width, const Bytes& data,
                 std::uint32_t id = 0x10057);

// A well-formed record around a run-length code, through the stream writer.
Bytes Record(std::uint32_t id, std::uint32_t pixelCount, std::uint16_t height, std::uint16_t width,
             const Bytes& code);

// TMS header, the parts in order, DNE; the stream-length word counts all of it.
Bytes StreamOf(const std::vector<Bytes>& parts);

// A valid stream with a palette and a few small graphics.
Bytes ValidStream();

// Marker, big-endian size word, slot size, checksum, the three text fields, the reserved
// bytes and the body. The size word is stated freely.
Bytes ContainerWith(std::uint32_t sizeWord, const Bytes& body,
                    const std::string& fieldBytes = std::string());

// The container the section writer makes: sized, checksummed, compressed or plain.
Bytes Container(const Bytes& stream, bool compress);

// zlib at the given level; with a dictionary, the stream asks for it.
Bytes Zlib(const Bytes& bytes, int level = 1, const Bytes& dictionary = {});

// zlib stream of `zeros` bytes of 00 then `tail`, made without holding the zeros in memory.
Bytes ZlibOfZerosThen(std::size_t zeros, const Bytes& tail);

// A 24-bit Windows bitmap file of the given size; `claimed` sizes in the header may lie.
Bytes Bitmap24(std::int32_t width, std::int32_t height, std::uint8_t fill = 0x40);
Bytes BitmapHeaderClaiming(std::int32_t width, std::int32_t height);

Bytes Concat(const std::vector<Bytes>& parts);

} // namespace tessaline::hostile
