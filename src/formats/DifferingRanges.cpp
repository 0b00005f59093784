#include "formats/DifferingRanges.h"

#include <cstring>

namespace tessaline {

namespace {

// Equal blocks are passed over by memcmp, so an unchanged firmware is compared at memory
// speed; only a block that differs is looked at byte by byte.
constexpr std::size_t Block = 4096;

// The first offset from pos on, before end, where a and b differ; end when there is none.
std::size_t NextDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t pos,
                           std::size_t end) {
    while (end - pos >= Block && std::memcmp(a + pos, b + pos, Block) == 0)
        pos += Block;
    while (pos < end && a[pos] == b[pos])
        ++pos;
    return pos;
}

} // namespace

void AddDifferingRanges(ByteView a, ByteView b, std::size_t begin, std::size_t end,
                        std::size_t keep, DifferingRanges& into) {
    std::size_t pos = begin;
    while ((pos = NextDifference(a.data(), b.data(), pos, end)) < end) {
        const std::size_t start = pos;
        while (pos < end && a[pos] != b[pos])
            ++pos;
        if (into.First.size() < keep)
            into.First.push_back({start, pos - start});
        ++into.Count;
    }
}

} // namespace tessaline
