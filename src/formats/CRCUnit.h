#pragma once

#include "formats/Bytes.h"

#include <cstdint>

namespace tessaline {

// CRC-32/MPEG-2 of the container: polynomial 0x04C11DB7, most significant bit first,
// initial register 0xFFFFFFFF, no final XOR. "123456789" gives 0x0376E6E7.
std::uint32_t ComputeChecksum(ByteView bytes);

// The same checksum, one table look-up per byte: the reference the fast routine must match.
std::uint32_t ComputeChecksumBytewise(ByteView bytes);

} // namespace tessaline
