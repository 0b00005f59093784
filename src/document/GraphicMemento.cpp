/*
 * Keeps the other side of an edit to one graphic and exchanges it with the graphic in place.
 * ChangedBytes trims the equal bytes from both ends of two versions and stores what lies between;
 * GraphicMemento joins two of these to the sizes. Each swap turns the memento round, so the next
 * must meet the graphic just as the last one left it.
 */
#include "document/GraphicMemento.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tessaline {

ChangedBytes::ChangedBytes(const Bytes& held, const Bytes& other) {
    const std::size_t shorter = std::min(held.size(), other.size());
    while (offset_ < shorter && held[offset_] == other[offset_])
        ++offset_;
    std::size_t end = 0; // the shared end, never overlapping the shared start
    // Bounded by what the start left over: for held "aaa" and other "aa" the start takes 2, the
    // end 0, and the run is one byte against none.
    while (end < shorter - offset_ && held[held.size() - 1 - end] == other[other.size() - 1 - end])
        ++end;
    length_ = held.size() - offset_ - end;
    kept_.assign(other.begin() + static_cast<std::ptrdiff_t>(offset_),
                 other.end() - static_cast<std::ptrdiff_t>(end));
}

void ChangedBytes::swap(Bytes& bytes) {
    const auto run = bytes.begin() + static_cast<std::ptrdiff_t>(offset_);
    if (kept_.size() == length_) {
        std::swap_ranges(kept_.begin(), kept_.end(), run);
        return;
    }
    // Copied out first, since the erase destroys these bytes and makes run invalid.
    Bytes held(run, run + static_cast<std::ptrdiff_t>(length_));
    const auto after = bytes.erase(run, run + static_cast<std::ptrdiff_t>(length_));
    bytes.insert(after, kept_.begin(), kept_.end());
    // Taken before kept_ is overwritten: the run now in bytes has the length kept_ had.
    length_ = kept_.size();
    kept_ = std::move(held);
}

GraphicMemento::GraphicMemento(const TGFX& held, const TGFX& other)
    : other_(SizesOf(other)), data_(held.Data, other.Data), pixels_(held.Pixels, other.Pixels) {}

GraphicMemento::Sizes GraphicMemento::SizesOf(const TGFX& graphic) {
    return {graphic.DataLength, graphic.Height,     graphic.Width,
            graphic.ID,         graphic.PixelCount, graphic.RowFill};
}

void GraphicMemento::swap(TGFX& graphic) {
    const Sizes held = SizesOf(graphic);
    graphic.DataLength = other_.DataLength;
    graphic.Height = other_.Height;
    graphic.Width = other_.Width;
    graphic.ID = other_.ID;
    graphic.PixelCount = other_.PixelCount;
    graphic.RowFill = other_.RowFill;
    other_ = held;
    data_.swap(graphic.Data);
    pixels_.swap(graphic.Pixels);
}

std::size_t GraphicMemento::heldBytes() const {
    return sizeof(GraphicMemento) + data_.heldBytes() + pixels_.heldBytes();
}

} // namespace tessaline
