#include "image/GraphicList.h"

#include <algorithm>
#include <utility>

namespace tessaline {

void GraphicList::clearCount() {
    count_ = 0;
    use_.clear();
}

void GraphicList::assign(TTGFX graphics) {
    graphics_ = std::move(graphics);
    count_ = static_cast<int>(graphics_.size());
    use_.clear();
    entries_.clear();
    entries_.reserve(graphics_.size());
    for (const TGFX& graphic : graphics_) {
        const auto counted = EntryUseCounts::Histogram(graphic.Pixels);
        use_.add(counted);
        entries_.push_back(EntryUseCounts::Held(counted));
    }
}

void GraphicList::replace(int position, TGFX graphic) {
    if (!holds(position))
        return;
    const auto at = static_cast<std::size_t>(position);
    TGFX& held = graphics_[at];
    const auto counted = EntryUseCounts::Histogram(graphic.Pixels);
    if (position < count_) {
        use_.remove(held.Pixels);
        use_.add(counted);
    }
    entries_[at] = EntryUseCounts::Held(counted);
    held = std::move(graphic);
}

void GraphicList::recountEntries(int position) {
    if (holds(position))
        entries_[static_cast<std::size_t>(position)] = EntryUseCounts::Held(
            EntryUseCounts::Histogram(graphics_[static_cast<std::size_t>(position)].Pixels));
}

bool GraphicList::ColourUsedElsewhere(int current, int index) const {
    const auto byte = static_cast<std::uint8_t>(index);
    // The counts say at once whether any other graphic can hold it at all.
    const std::uint64_t inCurrent =
        current >= 0 && current < count_
            ? static_cast<std::uint64_t>(
                  std::count(at(current).Pixels.begin(), at(current).Pixels.end(), byte))
            : 0;
    return use_.count(byte) > inCurrent;
}

} // namespace tessaline
