#include "image/EntryUseCounts.h"

#include <algorithm>

namespace tessaline {

std::array<std::uint64_t, PaletteSize> EntryUseCounts::Histogram(ByteView pixels) {
    // Four partial tables let consecutive equal bytes, the usual case in these graphics, count
    // into different places instead of waiting on each other's increment. 32-bit partial
    // counts are folded in before any could overflow.
    constexpr std::size_t Block = std::size_t{1} << 30;
    std::array<std::uint64_t, PaletteSize> total{};
    for (std::size_t start = 0; start < pixels.size(); start += Block) {
        const ByteView block = pixels.subspan(start, std::min(Block, pixels.size() - start));
        std::array<std::array<std::uint32_t, PaletteSize>, 4> partial{};
        const std::uint8_t* p = block.data();
        const std::uint8_t* const end = p + block.size();
        for (; end - p >= 4; p += 4) {
            ++partial[0][p[0]];
            ++partial[1][p[1]];
            ++partial[2][p[2]];
            ++partial[3][p[3]];
        }
        for (; p != end; ++p)
            ++partial[0][*p];
        for (std::size_t i = 0; i < PaletteSize; ++i)
            total[i] +=
                std::uint64_t{partial[0][i]} + partial[1][i] + partial[2][i] + partial[3][i];
    }
    return total;
}

void EntryUseCounts::add(const std::array<std::uint64_t, PaletteSize>& counted) {
    for (std::size_t i = 0; i < PaletteSize; ++i)
        counts_[i] += counted[i];
}

void EntryUseCounts::remove(ByteView pixels) {
    const auto counted = Histogram(pixels);
    for (std::size_t i = 0; i < PaletteSize; ++i)
        counts_[i] -= std::min(counts_[i], counted[i]);
}

EntryMask EntryUseCounts::inUse() const {
    return Held(counts_);
}

EntryMask EntryUseCounts::Held(const std::array<std::uint64_t, PaletteSize>& counted) {
    EntryMask mask;
    for (std::size_t i = 0; i < PaletteSize; ++i)
        mask[i] = counted[i] != 0;
    return mask;
}

void EntryUseCounts::shift(const EntryShift& shift) {
    for (std::size_t i = 0; i < shift.size(); ++i)
        counts_[i] = static_cast<std::uint64_t>(static_cast<std::int64_t>(counts_[i]) + shift[i]);
}

} // namespace tessaline
