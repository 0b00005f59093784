#pragma once

#include "formats/ByteReader.h"
#include "formats/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace tessaline {

// The variable-length numbers of a BPS patch: seven bits a byte, least significant group
// first, the high bit set on the last byte. Every byte after the first also stands for one
// more than its bits say, so that each number has exactly one encoding: 127 is FF, 128 is
// 00 80, 16511 is 7F FF and 16512 is 00 00 80.
inline void AppendBpsNumber(Bytes& out, std::uint64_t value) {
    for (;;) {
        const auto low = static_cast<std::uint8_t>(value & 0x7F);
        value >>= 7;
        if (value == 0) {
            out.push_back(static_cast<std::uint8_t>(0x80 | low));
            return;
        }
        out.push_back(low);
        --value;
    }
}

// Reads one number at pos, which moves past it. nullopt when the number does not end before
// end, or when it would not fit 64 bits: both mean the patch is damaged.
inline std::optional<std::uint64_t> ReadBpsNumber(const ByteReader& reader, std::size_t& pos,
                                                  std::size_t end) {
    std::uint64_t value = 0;
    std::uint64_t shift = 1; // the weight of the next group of seven bits
    for (;;) {
        if (pos >= end)
            return std::nullopt;
        const auto byte = reader.u8(pos);
        if (!byte)
            return std::nullopt;
        ++pos;
        const std::uint64_t group = *byte & 0x7Fu;
        if (group != 0 && group > (UINT64_MAX - value) / shift)
            return std::nullopt;
        value += group * shift;
        if ((*byte & 0x80u) != 0)
            return value;
        if (shift > UINT64_MAX >> 7 || value > UINT64_MAX - (shift << 7))
            return std::nullopt;
        shift <<= 7;
        value += shift;
    }
}

} // namespace tessaline
