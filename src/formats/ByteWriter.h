/*
 * Helpers that extend the caller's byte vector at its end, so the order of calls is the order of
 * fields in the output.
 */
#pragma once

#include "formats/Bytes.h"

#include <cstdint>

namespace tessaline {

// Appends integers to a byte string one byte at a time in the stated endianness.
inline void AppendLE16(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void AppendLE32(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 24));
}

// Most significant byte first: 0x01020304 is appended as 01 02 03 04, where AppendLE32 gives 04 03
// 02 01.
inline void AppendBE32(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// bytes must not view out itself, since the insert may reallocate.
inline void AppendBytes(Bytes& out, ByteView bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

} // namespace tessaline
