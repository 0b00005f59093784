#pragma once

#include "image/EntryUseCounts.h"
#include "image/Graphic.h"
#include "image/GraphicSpan.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace tessaline {

// The document's graphics and their count, kept apart as loading needs them: a stream
// reading that finds no palette or no graphic record sets the count to 0 but leaves the
// graphics of the load before, which the list still shows. Whatever walks the graphics of
// the section (compile, export, colour use) goes by the count; what shows a line of the
// list goes by the graphics held.
class GraphicList {
public:
    // GraphicCount: graphics read by the last stream reading.
    int count() const { return count_; }
    GraphicSpan loaded() const { return all().first(static_cast<std::size_t>(count_)); }

    // Graphics held, count() or more: the list lines of the last load that read any.
    std::size_t held() const { return graphics_.size(); }
    bool holds(int position) const {
        return position >= 0 && static_cast<std::size_t>(position) < graphics_.size();
    }
    const TGFX& at(int position) const { return *graphics_.at(static_cast<std::size_t>(position)); }
    // Every one held, counted or not.
    GraphicSpan all() const { return GraphicSpan(std::span<const GraphicSpan::Shared>(graphics_)); }
    // The counted graphics as they are now, shared rather than copied: what a compile on
    // another thread reads while the list goes on.
    std::vector<GraphicSpan::Shared> shared() const {
        return {graphics_.begin(), graphics_.begin() + count_};
    }

    // A stream reading begins: nothing is counted, the graphics stay.
    void clearCount();
    // A stream reading's graphics replace all those held.
    void assign(TTGFX graphics);
    // A graphic held at position takes another's place (a replacement, or its undoing).
    void replace(int position, TGFX graphic);
    // The pixels of the graphic held at position changed in place by edit, which returns how
    // many pixels each entry lost and gained; its sizes, Data and the length of Pixels stay.
    // The counts follow at once; the graphic's own entries gain what it gained and keep what
    // it may have lost until recountEntries, so that a stroke never scans the pixels per move.
    template <class Edit> void editPixels(int position, Edit&& edit) {
        if (!holds(position))
            return;
        const auto at = static_cast<std::size_t>(position);
        const EntryShift shift = edit(writable(at));
        if (position < count_)
            use_.shift(shift);
        for (std::size_t i = 0; i < shift.size(); ++i)
            if (shift[i] > 0)
                entries_[at].set(i);
    }
    void recountEntries(int position);

    // Which entries the pixels of the counted graphics hold, fill bytes included.
    EntryMask entriesInUse() const { return use_.inUse(); }
    // Which entries the pixels of the graphic held at position hold, fill bytes included;
    // kept with each graphic, so that asking never scans its pixels.
    const EntryMask& entriesOf(int position) const {
        return entries_.at(static_cast<std::size_t>(position));
    }
    // True when a counted graphic other than the one at position current holds the index.
    bool ColourUsedElsewhere(int current, int index) const;
    // The positions of the counted graphics whose pixels hold the index, fill bytes included,
    // ascending; and how many pixel bytes of them hold it. Both from what is kept with each
    // graphic, never from its pixels.
    std::vector<int> graphicsUsing(int index) const;
    std::uint64_t pixelsUsing(int index) const { return use_.count(index); }

private:
    // The graphic at, to be changed in place: a compile on another thread that still holds it
    // keeps the one it has, and the list goes on with a copy of its own.
    TGFX& writable(std::size_t at);

    // Each made as a TGFX that is not const, so that writable may change the one it alone holds.
    std::vector<GraphicSpan::Shared> graphics_;
    std::vector<EntryMask> entries_; // of each graphic held
    int count_ = 0;
    EntryUseCounts use_; // of the counted graphics
};

} // namespace tessaline
