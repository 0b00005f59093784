#pragma once

#include "formats/Bytes.h"
#include "image/Palette.h"

#include <array>
#include <cstdint>

namespace tessaline {

// Pixels an in-place edit took from (negative) and gave to (positive) each palette index.
using EntryShift = std::array<std::int64_t, PaletteSize>;

// How many pixel bytes of a set of graphics hold each palette index, fill bytes included.
// Kept in step as graphics come and go, so that asking which entries are in use never scans
// the pixels again.
class EntryUseCounts {
public:
    void clear() { counts_.fill(0); }
    void add(ByteView pixels) { add(Histogram(pixels)); }
    void add(const std::array<std::uint64_t, PaletteSize>& counted);
    void remove(ByteView pixels); // pixels that an earlier add counted
    // Pixels of counted graphics changed index in place.
    void shift(const EntryShift& shift);

    std::uint64_t count(int index) const { return counts_[static_cast<std::size_t>(index)]; }
    EntryMask inUse() const;

    // The counts of one array of pixels alone.
    static std::array<std::uint64_t, PaletteSize> Histogram(ByteView pixels);
    // The entries whose count is not 0.
    static EntryMask Held(const std::array<std::uint64_t, PaletteSize>& counted);

private:
    std::array<std::uint64_t, PaletteSize> counts_{};
};

} // namespace tessaline
