/*
 * Byte builders for tests: text as bytes, repeatable noise, a graphic record head and joined
 * parts. They return new buffers, so calls can be nested freely.
 */
#pragma once

#include "formats/ByteWriter.h"
#include "formats/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <random>
#include <string_view>

namespace tessaline::testing {

inline Bytes FromText(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

inline Bytes RandomBytes(std::size_t n, std::uint32_t seed) {
    // The same seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 engine(seed);
    // The standard does not allow uint8_t as the distribution's type, hence int and the cast.
    std::uniform_int_distribution<int> byte(0, 255);
    Bytes out(n);
    for (auto& b : out)
        b = static_cast<std::uint8_t>(byte(engine));
    return out;
}

// A graphic record head with every field chosen freely, so that a test can state
// lengths the writer would never produce.
inline Bytes RecordHead(std::uint32_t recordLength, std::uint32_t dataLength, std::uint32_t id = 0,
                        std::uint32_t pixelCount = 0, std::uint16_t height = 0,
                        std::uint16_t width = 0) {
    Bytes head{0x01, 'X', 'F', 'G'};
    AppendLE32(head, recordLength);
    AppendLE32(head, id);
    AppendLE32(head, pixelCount);
    AppendLE32(head, dataLength);
    AppendLE16(head, height);
    AppendLE16(head, width);
    return head;
}

template <typename... Parts> Bytes Concat(const Parts&... parts) {
    // The fold appends the parts from left to right.
    Bytes out;
    (AppendBytes(out, ByteView(parts)), ...);
    return out;
}

} // namespace tessaline::testing
