/*
 * Keeps three records in step: the shared graphics, a mask of the entries each one's pixels hold,
 * and use counts summed over the counted graphics alone. Loading and replacing scan the new pixels
 * once and update all three, while an edit in place first asks for a graphic no other holder
 * shares. Queries by entry then go by the counts and masks, and scan pixels only for the current
 * graphic.
 */
#include "image/GraphicList.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace tessaline {

void GraphicList::clearCount() {
    count_ = 0;
    use_.clear();
}

void GraphicList::assign(TTGFX graphics) {
    graphics_.clear();
    count_ = 0;
    use_.clear();
    entries_.clear();
    graphics_.reserve(graphics.size());
    entries_.reserve(graphics.size());
    for (TGFX& graphic : graphics) {
        // Counted before the move below, which takes the pixels away.
        const auto counted = EntryUseCounts::Histogram(graphic.Pixels);
        use_.add(counted);
        entries_.push_back(EntryUseCounts::Held(counted));
        graphics_.push_back(std::make_shared<TGFX>(std::move(graphic)));
    }
    count_ = static_cast<int>(graphics_.size());
}

void GraphicList::replace(int position, TGFX graphic) {
    if (!holds(position))
        return;
    const auto at = static_cast<std::size_t>(position);
    const auto counted = EntryUseCounts::Histogram(graphic.Pixels);
    // After clearCount a held graphic may lie past the count; its pixels are not in use_, so there
    // is nothing to take out.
    if (position < count_) {
        use_.remove(graphics_[at]->Pixels);
        use_.add(counted);
    }
    entries_[at] = EntryUseCounts::Held(counted);
    graphics_[at] = std::make_shared<TGFX>(std::move(graphic));
}

TGFX& GraphicList::writable(std::size_t at) {
    if (graphics_[at].use_count() != 1)
        graphics_[at] = std::make_shared<TGFX>(*graphics_[at]);
    else
        // The last holder on another thread let go with a release: its reads come before.
        std::atomic_thread_fence(std::memory_order_acquire);
    return const_cast<TGFX&>(*graphics_[at]); // NOLINT(cppcoreguidelines-pro-type-const-cast)
}

// Drops the entries that editPixels left set after their last pixel went, at the cost of one scan
// of the graphic.
void GraphicList::recountEntries(int position) {
    if (holds(position))
        entries_[static_cast<std::size_t>(position)] = EntryUseCounts::Held(
            EntryUseCounts::Histogram(graphics_[static_cast<std::size_t>(position)]->Pixels));
}

bool GraphicList::ColourUsedElsewhere(int current, int index) const {
    const auto byte = static_cast<std::uint8_t>(index);
    // The counts say at once whether any other graphic can hold it at all.
    const std::uint64_t inCurrent =
        current >= 0 && current < count_
            ? static_cast<std::uint64_t>(
                  std::count(at(current).Pixels.begin(), at(current).Pixels.end(), byte))
            : 0;
    // With 5 uses in all and 3 in the current graphic, 5 > 3 shows that another holds the other 2.
    // A current outside the counted range subtracts nothing, so any use counts.
    return use_.count(byte) > inCurrent;
}

std::vector<int> GraphicList::graphicsUsing(int index) const {
    std::vector<int> users;
    if (index < 0 || index >= PaletteSize || use_.count(index) == 0)
        return users;
    const auto entry = static_cast<std::size_t>(index);
    for (int position = 0; position < count_; ++position) {
        if (entries_[static_cast<std::size_t>(position)][entry])
            users.push_back(position);
    }
    return users;
}

} // namespace tessaline
