#pragma once

#include "formats/Bytes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

namespace tessaline {

// Bounds-checked access to a byte string. Every multi-byte integer is assembled byte by
// byte in its stated endianness, and a read that would reach past the end yields nothing,
// so no caller can read outside its input.
class ByteReader {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    explicit ByteReader(ByteView bytes) : bytes_(bytes) {}

    std::size_t size() const { return bytes_.size(); }

    // True when n bytes starting at pos lie inside the data (no overflow for any pos, n).
    bool has(std::size_t pos, std::size_t n) const {
        return pos <= bytes_.size() && n <= bytes_.size() - pos;
    }

    std::optional<std::uint8_t> u8(std::size_t pos) const {
        if (!has(pos, 1))
            return std::nullopt;
        return bytes_[pos];
    }

    std::optional<std::uint16_t> le16(std::size_t pos) const {
        if (!has(pos, 2))
            return std::nullopt;
        return static_cast<std::uint16_t>(bytes_[pos] | (bytes_[pos + 1] << 8));
    }

    std::optional<std::uint16_t> be16(std::size_t pos) const {
        if (!has(pos, 2))
            return std::nullopt;
        return static_cast<std::uint16_t>(bytes_[pos] << 8 | bytes_[pos + 1]);
    }

    std::optional<std::uint32_t> le32(std::size_t pos) const {
        if (!has(pos, 4))
            return std::nullopt;
        return static_cast<std::uint32_t>(bytes_[pos]) |
               static_cast<std::uint32_t>(bytes_[pos + 1]) << 8 |
               static_cast<std::uint32_t>(bytes_[pos + 2]) << 16 |
               static_cast<std::uint32_t>(bytes_[pos + 3]) << 24;
    }

    std::optional<std::uint32_t> be32(std::size_t pos) const {
        if (!has(pos, 4))
            return std::nullopt;
        return static_cast<std::uint32_t>(bytes_[pos]) << 24 |
               static_cast<std::uint32_t>(bytes_[pos + 1]) << 16 |
               static_cast<std::uint32_t>(bytes_[pos + 2]) << 8 |
               static_cast<std::uint32_t>(bytes_[pos + 3]);
    }

    // The bytes from pos on, at most n of them: a slice is cut at the end of the data.
    ByteView slice(std::size_t pos, std::size_t n) const {
        if (pos >= bytes_.size())
            return {};
        return bytes_.subspan(pos, std::min(n, bytes_.size() - pos));
    }

    // Position of the first occurrence of needle at or after from, or npos. memchr finds the
    // candidates for the first byte, so the usual scan runs at memory speed.
    std::size_t find(ByteView needle, std::size_t from = 0) const {
        if (needle.empty() || from >= bytes_.size() || needle.size() > bytes_.size() - from)
            return npos;
        const std::uint8_t* const data = bytes_.data();
        const std::size_t lastStart = bytes_.size() - needle.size();
        std::size_t pos = from;
        while (pos <= lastStart) {
            const void* hit = std::memchr(data + pos, needle[0], lastStart - pos + 1);
            if (hit == nullptr)
                return npos;
            pos = static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - data);
            if (std::memcmp(data + pos, needle.data(), needle.size()) == 0)
                return pos;
            ++pos;
        }
        return npos;
    }

    bool matches(std::size_t pos, ByteView needle) const {
        return has(pos, needle.size()) &&
               std::equal(needle.begin(), needle.end(),
                          bytes_.begin() + static_cast<std::ptrdiff_t>(pos));
    }

private:
    ByteView bytes_;
};

} // namespace tessaline
