#pragma once

// Byte strings for tests that are not sections themselves: text, noise, joins and zlib
// streams made the way a hostile file could make them.

#include "formats/ByteWriter.h"
#include "formats/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tessaline::testsupport {

Bytes FromText(std::string_view text);

// Noise without structure. Unlike generators::Rng it goes through a standard distribution, so
// the bytes of a seed may differ between standard libraries: no test may depend on them.
Bytes RandomBytes(std::size_t count, std::uint32_t seed);

template <typename... Pieces> Bytes Concat(const Pieces&... pieces) {
    Bytes out;
    (AppendBytes(out, ByteView(pieces)), ...);
    return out;
}

// A zlib stream at the given level; with a dictionary, the stream asks for it when inflated.
Bytes Zlib(ByteView bytes, int level = 1, ByteView dictionary = {});

// A zlib stream of `zeros` bytes 00 then `tail`, made without holding the zeros in memory.
Bytes ZlibOfZerosThen(std::size_t zeros, ByteView tail, int level = 9);

} // namespace tessaline::testsupport
