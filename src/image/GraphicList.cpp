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
    for (const TGFX& graphic : graphics_)
        use_.add(graphic.Pixels);
}

void GraphicList::replace(int position, TGFX graphic) {
    if (!holds(position))
        return;
    TGFX& held = graphics_[static_cast<std::size_t>(position)];
    if (position < count_) {
        use_.remove(held.Pixels);
        use_.add(graphic.Pixels);
    }
    held = std::move(graphic);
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
