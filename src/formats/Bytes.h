#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tessaline {

// Files, streams and slot images are held whole in memory as plain byte vectors.
using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

} // namespace tessaline
