/*
 * Keeps the difference between two byte buffers as runs of offset and length, with the second
 * buffer's bytes for those runs packed end to end. Swapping them into the first buffer yields the
 * second over their common length and leaves the first's bytes here, so another swap goes back.
 */
#include "document/ChangedPixels.h"

#include <algorithm>
#include <iterator>

namespace tessaline {

namespace {

// Equal bytes between two differing ones that are kept rather than ending the run: a run's
// record costs about as much.
constexpr std::size_t JoinedGap = 16;

} // namespace

ChangedPixels::ChangedPixels(const Bytes& held, const Bytes& other) {
    const std::size_t size = std::min(held.size(), other.size());
    std::size_t at = 0;
    while (at < size) {
        const auto differs = std::mismatch(held.begin() + static_cast<std::ptrdiff_t>(at),
                                           held.begin() + static_cast<std::ptrdiff_t>(size),
                                           other.begin() + static_cast<std::ptrdiff_t>(at));
        const auto start = static_cast<std::size_t>(differs.first - held.begin());
        if (start >= size)
            break;
        std::size_t end = start + 1;
        // end is one past the last differing byte. With differences at 10 and 20, nine equal bytes
        // are passed and the run becomes offset 10, length 11; with 10 and 27, sixteen equal bytes
        // end it at length 1.
        for (std::size_t same = 0; end + same < size && same < JoinedGap;) {
            if (held[end + same] != other[end + same]) {
                end += same + 1;
                same = 0;
            } else {
                ++same;
            }
        }
        runs_.push_back({start, end - start});
        kept_.insert(kept_.end(), other.begin() + static_cast<std::ptrdiff_t>(start),
                     other.begin() + static_cast<std::ptrdiff_t>(end));
        at = end;
    }
    kept_.shrink_to_fit();
    runs_.shrink_to_fit();
}

// bytes must reach the end of the last run. The packed bytes carry no offsets, so the runs are
// walked in recorded order.
void ChangedPixels::swap(Bytes& bytes) {
    auto kept = kept_.begin();
    for (const Run& run : runs_) {
        const auto length = static_cast<std::ptrdiff_t>(run.Length);
        std::swap_ranges(kept, kept + length,
                         bytes.begin() + static_cast<std::ptrdiff_t>(run.Offset));
        kept += length;
    }
}

// Counts capacity, not size, because shrink_to_fit is only a request.
std::size_t ChangedPixels::heldBytes() const {
    return sizeof(ChangedPixels) + kept_.capacity() + runs_.capacity() * sizeof(Run);
}

} // namespace tessaline
