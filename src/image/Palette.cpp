#include "image/Palette.h"

#include "image/ColourConversion.h"
#include "image/StoredColour.h"

#include <bit>

namespace tessaline {

namespace {

constexpr std::uint32_t OpaqueFlag = 0xFF000000u;

int SquaredDistance(DisplayColour a, DisplayColour b) {
    const int r = RedOf(a) - RedOf(b);
    const int g = GreenOf(a) - GreenOf(b);
    const int bl = BlueOf(a) - BlueOf(b);
    return r * r + g * g + bl * bl;
}

// The colour count: entries at the top that repeat the entry below them do not count.
int CountedTop(const std::array<DisplayColour, 256>& display) {
    int t = PaletteSize - 1;
    while (t > 0 && display[t] == display[t - 1])
        --t;
    return t;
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
    nextFree_ = top_ + 1;
    loadedNextFree_ = nextFree_;
    loaded_ = true;
    added_.reset();
    rawBeforeAdd_.fill(0);
    displayBeforeAdd_.fill(0);
    sameColours_ = sameColourPairs();
    announceAll();
}

void Palette::SetColour(int index, DisplayColour colour) {
    if (index < 0 || index >= PaletteSize)
        return;
    setDisplay(index, colour);
    raw_[index] = DisplayToStoredRaw(colour, raw_[index]);
}

int Palette::takeNextFree(const EntryMask& inUse) {
    while (nextFree_ < PaletteSize &&
           ((loaded_ && IsTransparentEntry(raw_[nextFree_])) || inUse.test(nextFree_)))
        ++nextFree_;
    if (nextFree_ >= PaletteSize)
        return -1;
    const int entry = nextFree_++;
    // What the entry held, so that an added entry no graphic needs can be given back.
    rawBeforeAdd_[entry] = raw_[entry];
    displayBeforeAdd_[entry] = display_[entry];
    added_.set(static_cast<std::size_t>(entry));
    ++top_;
    return entry;
}

bool Palette::AddColour(DisplayColour colour, const EntryMask& inUse) {
    const int entry = takeNextFree(inUse);
    if (entry < 0)
        return false;
    setDisplay(entry, colour);
    raw_[entry] = DisplayToStoredRaw(colour, raw_[entry]);
    // Only an entry of the all-zero start palette can still carry flag 0 here.
    if (IsTransparentEntry(raw_[entry]))
        raw_[entry] |= OpaqueFlag;
    return true;
}

void Palette::SetRawEntry(int index, std::uint32_t raw) {
    if (index < 0 || index >= PaletteSize)
        return;
    setDisplay(index, RawToDisplay(raw));
    raw_[index] = raw;
}

int Palette::AddRawEntry(std::uint32_t raw, const EntryMask& inUse) {
    const int entry = takeNextFree(inUse);
    if (entry < 0)
        return -1;
    setDisplay(entry, RawToDisplay(raw));
    raw_[entry] = raw;
    return entry;
}

Palette::State Palette::state() const {
    return {raw_,          original_,         display_,       top_,
            nextFree_,     loaded_,           sameColours_,   added_,
            rawBeforeAdd_, displayBeforeAdd_, loadedNextFree_};
}

void Palette::restore(const State& state) {
    raw_ = state.Raw;
    original_ = state.Original;
    display_ = state.Display;
    top_ = state.Top;
    nextFree_ = state.NextFree;
    loaded_ = state.Loaded;
    sameColours_ = state.SameColours;
    added_ = state.Added;
    rawBeforeAdd_ = state.RawBeforeAdd;
    displayBeforeAdd_ = state.DisplayBeforeAdd;
    loadedNextFree_ = state.LoadedNextFree;
    rebuildLookup();
    if (listener_)
        for (int i = 0; i < PaletteSize; ++i)
            listener_->swatchChanged(i, display_[i]);
}

EntryMask Palette::ResetPalette(const EntryMask& keep) {
    const EntryMask kept = keep & added_;
    for (int i = 0; i < PaletteSize; ++i) {
        if (kept.test(static_cast<std::size_t>(i)))
            continue;
        raw_[i] = original_[i];
        forgetAdding(i);
        // As the load showed it: the section holds nothing else, so the swatches, the viewer
        // and every export show what the written file will load as.
        display_[i] = RawToDisplay(original_[i]);
    }
    rebuildLookup();
    announceAll();
    return kept;
}

void Palette::GiveBack(const EntryMask& entries) {
    const EntryMask given = entries & added_;
    for (int i = 0; i < PaletteSize; ++i) {
        if (!given.test(static_cast<std::size_t>(i)))
            continue;
        raw_[i] = rawBeforeAdd_[i];
        setDisplay(i, displayBeforeAdd_[i]);
        forgetAdding(i);
        --top_;
    }
    // AddColour checks every entry it hands out again, so passing back over transparent or
    // used entries is harmless; an entry that still holds an added colour stops the way back.
    while (given.any() && nextFree_ > loadedNextFree_ &&
           !added_.test(static_cast<std::size_t>(nextFree_ - 1)))
        --nextFree_;
}

void Palette::forgetAdding(int index) {
    added_.reset(static_cast<std::size_t>(index));
    rawBeforeAdd_[index] = 0;
    displayBeforeAdd_[index] = 0;
}

int Palette::SeeThroughEntry() const {
    if (!loaded_)
        return -1;
    for (int i = PaletteSize - 1; i >= 0; --i)
        if (IsTransparentEntry(raw_[i]))
            return i;
    return -1;
}

int Palette::IndexOf(DisplayColour colour) const {
    const ColourUse& use = uses_[findSlot(colour)];
    return use.count == 0 ? 0 : use.first;
}

bool Palette::Contains(DisplayColour colour) const {
    return uses_[findSlot(colour)].count != 0;
}

int Palette::IndexOfNearest(DisplayColour colour) const {
    int best = 0;
    int bestDistance = -1;
    for (int i = 0; i < PaletteSize; ++i) {
        if (IsTransparentEntry(raw_[i]))
            continue;
        const int distance = SquaredDistance(colour, display_[i]);
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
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
    const std::size_t slot = findSlot(colour);
    ColourUse& use = uses_[slot];
    if (--use.count == 0) {
        freeSlot(slot);
        return;
    }
    if (use.first != index)
        return;
    // Nothing before index showed the colour, so its new first place lies after index.
    int next = index + 1;
    while (next < PaletteSize - 1 && display_[next] != colour)
        ++next;
    use.first = static_cast<std::uint16_t>(next);
}

void Palette::remember(int index, DisplayColour colour) {
    ColourUse& use = uses_[findSlot(colour)];
    if (use.count == 0)
        use = {colour, static_cast<std::uint16_t>(index), 0};
    ++use.count;
    if (index < use.first)
        use.first = static_cast<std::uint16_t>(index);
}

void Palette::rebuildLookup() {
    uses_.fill({});
    for (int i = 0; i < PaletteSize; ++i) {
        ColourUse& use = uses_[findSlot(display_[i])];
        if (use.count == 0)
            use = {display_[i], static_cast<std::uint16_t>(i), 0};
        ++use.count;
    }
}

std::size_t Palette::homeSlot(DisplayColour colour) {
    // Fibonacci hashing: the top bits of the product mix all bits of the colour.
    constexpr int SlotBits = std::bit_width(UseSlots - 1);
    return static_cast<std::uint32_t>(colour * 0x9E3779B1u) >> (32 - SlotBits);
}

std::size_t Palette::findSlot(DisplayColour colour) const {
    // At most PaletteSize of the slots are ever taken, so a free one ends every probe.
    std::size_t slot = homeSlot(colour);
    while (uses_[slot].count != 0 && uses_[slot].colour != colour)
        slot = (slot + 1) % UseSlots;
    return slot;
}

void Palette::freeSlot(std::size_t slot) {
    // Later members of the probe run move back into the gap when it lies on their way from
    // their home slot, so that no lookup stops short at it.
    std::size_t gap = slot;
    for (std::size_t next = (gap + 1) % UseSlots; uses_[next].count != 0;
         next = (next + 1) % UseSlots) {
        const std::size_t home = homeSlot(uses_[next].colour);
        const std::size_t homeToNext = (next + UseSlots - home) % UseSlots;
        const std::size_t gapToNext = (next + UseSlots - gap) % UseSlots;
        if (homeToNext >= gapToNext) {
            uses_[gap] = uses_[next];
            gap = next;
        }
    }
    uses_[gap] = {};
}

int Palette::sameColourPairs() const {
    // The entries above the top all repeat the top entry's colour, so leaving them out only
    // lowers that colour's count.
    const int aboveTop = PaletteSize - 1 - top_;
    int pairs = 0;
    for (const ColourUse& use : uses_) {
        const int shown =
            use.count - (use.count != 0 && use.colour == display_[top_] ? aboveTop : 0);
        pairs += shown * (shown - 1) / 2;
    }
    return pairs;
}

void Palette::announceAll() const {
    if (!listener_)
        return;
    for (int i = 0; i < PaletteSize; ++i) {
        listener_->swatchChanged(i, display_[i]);
        if (IsTransparentEntry(raw_[i]))
            listener_->transparentEntryFound(i, display_[i]);
    }
}

} // namespace tessaline
