#pragma once

#include "formats/Bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tessaline {

// A section container: marker 0E F1 01 00, three big-endian words (size, slot size,
// checksum), 112 bytes of text fields and reserved bytes, then the body. Inside a firmware
// image it fills a 65536-byte slot, padded with zero bytes.
inline constexpr std::array<std::uint8_t, 4> ContainerMarker{0x0E, 0xF1, 0x01, 0x00};
inline constexpr std::size_t ContainerHeaderSize = 128;
inline constexpr std::size_t ContainerFieldsSize = 112;
inline constexpr std::size_t SlotSize = 65536;

// Far above any body that fits a slot; keeps a hostile stream from exhausting memory.
inline constexpr std::size_t MaxInflatedSize = std::size_t{256} * 1024 * 1024;

struct ContainerInfo {
    std::uint32_t Size = 0; // from header bytes 6 and 7 only
    std::string Name;       // raw bytes of the text fields, up to their 00
    std::string Version;
    std::string Date;
    Bytes Body; // compressed or plain, not inflated
};

// Position of the first marker anywhere in bytes.
std::optional<std::size_t> LocateContainer(ByteView bytes);

// Reads a container from bytes that start at its marker. Never reads past the end: missing
// header bytes read as absent (size 0, texts cut at the end of the data).
ContainerInfo ReadContainer(ByteView fromMarker);

// True when the stream tag 01 54 4D 53 occurs anywhere in body.
bool IsPlainBody(ByteView body);

// zlib-inflates the body up to the end of its zlib stream. Throws Error with zlib's own
// text ("data error", "buffer error", "need dictionary", ...) on failure.
Bytes InflateBody(ByteView body);

// InflateBody with another output bound; beyond maxSize bytes it throws Error.
Bytes InflateBody(ByteView body, std::size_t maxSize);

// The 65536-byte slot image for a body stream (longer when the container itself is).
Bytes BuildSlot(ByteView stream, bool compress);

// The container at the start of a slot image, without its zero fill: the header before the
// fields, then the fields and body its size word covers. What Compile reports as its length.
std::size_t ContainerLength(ByteView slot);

// Throws Error when the slot image is longer than the 65536-byte slot: no firmware takes it.
void CheckSlotFits(ByteView slot);
// Throws Error when fewer than 65536 bytes follow the marker: the slot would run past the end.
void CheckSlotRoom(std::size_t marker, std::size_t firmwareSize);

// The firmware with the slot written over its first container; nullopt when the firmware
// has no marker. Throws Error, with nothing written, when the slot image is longer than
// 65536 bytes or fewer than 65536 bytes follow the marker.
std::optional<Bytes> InsertSlot(ByteView firmware, ByteView slot);

// InsertSlot without the copy: patches firmware itself and returns the offset of the marker
// the slot went over, nullopt when it has none. The same refusals leave firmware untouched.
// slot must not lie inside firmware.
std::optional<std::size_t> InsertSlotInPlace(Bytes& firmware, ByteView slot);

} // namespace tessaline
