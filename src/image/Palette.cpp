#include "image/Palette.h"

#include "image/ColourConversion.h"

namespace tessaline {

namespace {

constexpr bool IsTransparent(std::uint32_t raw) {
    return (raw >> 24) == 0;
}

// The colour count: entries at the top that repeat the entry below them do not count.
int CountedTop(const std::array<DisplayColour, 256>& display) {
    int t = PaletteSize - 1;
    while (t > 0 && display[t] == display[t - 1])
        --t;
    return t;
}

int SameColourPairs(const std::array<DisplayColour, 256>& display, int top) {
    std::unordered_map<DisplayColour, int> seen;
    int pairs = 0;
    for (int i = 0; i <= top && i < PaletteSize; ++i)
        pairs += seen[display[i]]++;
    return pairs;
}

} // namespace

Palette::Palette() {
    rebuildLookup();
}

void Palette::LoadPalette(const PaletteEntries& entries) {
    for (int i = 0; i < PaletteSize; ++i) {
        raw_[i] = entries[i];
        original_[i] = entries[i];
        display_[i] = RawToDisplay(entries[i]);
    }
    rebuildLookup();
    top_ = CountedTop(display_);
    sameColours_ = SameColourPairs(display_, top_);
    announceAll();
}

void Palette::SetColour(int index, DisplayColour colour) {
    if (index < 0 || index >= PaletteSize)
        return;
    setDisplay(index, colour);
    raw_[index] = DisplayToRaw(colour, raw_[index]);
}

bool Palette::AddColour(DisplayColour colour) {
    if (top_ >= PaletteSize)
        return false;
    // The flag byte of the overwritten entry stays, so this may add a transparent colour.
    SetColour(top_, colour);
    ++top_;
    return true;
}

void Palette::ResetPalette() {
    for (int i = 0; i < PaletteSize; ++i) {
        raw_[i] = original_[i];
        display_[i] = ResetToDisplay(original_[i]);
    }
    rebuildLookup();
    announceAll();
}

int Palette::IndexOf(DisplayColour colour) const {
    const auto it = uses_.find(colour);
    return it == uses_.end() ? 0 : it->second.first;
}

bool Palette::Contains(DisplayColour colour) const {
    return uses_.contains(colour);
}

void Palette::setDisplay(int index, DisplayColour colour) {
    const DisplayColour old = display_[index];
    display_[index] = colour;
    if (old != colour) {
        forget(index, old);
        remember(index, colour);
    }
    if (listener_)
        listener_->swatchChanged(index, colour);
}

void Palette::forget(int index, DisplayColour colour) {
    const auto it = uses_.find(colour);
    if (--it->second.count == 0) {
        uses_.erase(it);
        return;
    }
    if (it->second.first != index)
        return;
    // Nothing before index showed the colour, so its new first place lies after index.
    int next = index + 1;
    while (next < PaletteSize - 1 && display_[next] != colour)
        ++next;
    it->second.first = next;
}

void Palette::remember(int index, DisplayColour colour) {
    const auto it = uses_.try_emplace(colour, ColourUse{index, 0}).first;
    ++it->second.count;
    if (index < it->second.first)
        it->second.first = index;
}

void Palette::rebuildLookup() {
    uses_.clear();
    for (int i = PaletteSize - 1; i >= 0; --i) {
        ColourUse& use = uses_[display_[i]];
        use.first = i;
        ++use.count;
    }
}

void Palette::announceAll() const {
    if (!listener_)
        return;
    for (int i = 0; i < PaletteSize; ++i) {
        listener_->swatchChanged(i, display_[i]);
        if (IsTransparent(raw_[i]))
            listener_->transparentEntryFound(i, display_[i]);
    }
}

} // namespace tessaline
