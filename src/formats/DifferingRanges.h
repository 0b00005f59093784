#pragma once

#include "formats/Bytes.h"

#include <cstddef>
#include <vector>

namespace tessaline {

struct ByteRange {
    std::size_t Offset = 0;
    std::size_t Length = 0;
    bool operator==(const ByteRange&) const = default;
};

// The stretches where two byte strings differ: the first few of them, and how many there are.
struct DifferingRanges {
    std::vector<ByteRange> First;
    std::size_t Count = 0;
};

// Adds the maximal stretches of [begin, end) where a and b differ, both at least end bytes
// long, keeping the first `keep` of them in into.First and counting all. A stretch that
// reaches end is not joined to one that a later call finds at its begin.
void AddDifferingRanges(ByteView a, ByteView b, std::size_t begin, std::size_t end,
                        std::size_t keep, DifferingRanges& into);

} // namespace tessaline
