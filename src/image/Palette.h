#pragma once

#include "formats/BodyStream.h"
#include "image/DisplayColour.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>

namespace tessaline {

inline constexpr int PaletteSize = 256;

// Receives what the window shows of the palette: a swatch's fill and hint, and an entry
// whose flag byte is 0 becoming the transparent-colour selection.
class PaletteListener {
public:
    virtual ~PaletteListener() = default;
    virtual void swatchChanged(int index, DisplayColour colour) = 0;
    virtual void transparentEntryFound(int index, DisplayColour colour) = 0;
};

// Entries that some graphic's pixels refer to; growing the palette passes over them.
using EntryMask = std::bitset<PaletteSize>;

// The section's 256-entry palette: raw entries as they will be written, raw entries as last
// loaded, display colours, the colour count, and the next entry free for an added colour.
//
// The colour count (PaletteTop) stops at the first entry of the repeated tail, which is the
// palette's last real colour, so added colours go to the entries after it (NextFree): the
// tail only repeats that colour and no graphic needs it to. Before any load every entry is
// free, from 0 on.
class Palette {
public:
    Palette();

    void setListener(PaletteListener* listener) { listener_ = listener; }

    void LoadPalette(const PaletteEntries& entries);
    void SetColour(int index, DisplayColour colour);
    // Fills the next free entry that is neither transparent (once a palette was loaded) nor
    // marked in inUse, and raises PaletteTop by one. An added colour is always opaque. False,
    // with nothing changed, when no entry is left.
    bool AddColour(DisplayColour colour, const EntryMask& inUse = {});
    // A stored entry as it is, where a section that had it is being brought back: its display
    // colour is the load conversion's, so it shows as it did there. SetRawEntry keeps the
    // index; AddRawEntry takes the entry AddColour would, counted as added as AddColour counts
    // it, and returns it (-1, with nothing changed, when no entry is left).
    void SetRawEntry(int index, std::uint32_t raw);
    int AddRawEntry(std::uint32_t raw, const EntryMask& inUse = {});
    // Every entry back to its raw value as loaded, shown as the load showed it, except the
    // entries of keep that AddColour filled since the load: those keep what they hold, since
    // graphics may point at them. Returns the entries kept. Leaves NextFree: entries handed
    // out since the load stay taken.
    EntryMask ResetPalette(const EntryMask& keep = {});
    // Takes back what AddColour did to the given entries that it filled since the load: each
    // gets the raw value and colour it held before, PaletteTop goes down by one for each, and
    // NextFree moves back over the entries at its end that no longer hold an added colour.
    void GiveBack(const EntryMask& entries);

    // Everything the palette holds, so that an edit can be taken back exactly.
    struct State {
        std::array<std::uint32_t, 256> Raw{};
        std::array<std::uint32_t, 256> Original{};
        std::array<DisplayColour, 256> Display{};
        int Top = 0;
        int NextFree = 0;
        bool Loaded = false;
        int SameColours = 0;
        EntryMask Added;
        std::array<std::uint32_t, 256> RawBeforeAdd{};
        std::array<DisplayColour, 256> DisplayBeforeAdd{};
        int LoadedNextFree = 0;
        bool operator==(const State&) const = default;
    };
    State state() const;
    // Puts the state back and reports every swatch; the transparent selection is left to
    // whoever restores it.
    void restore(const State& state);

    // First index showing the colour; 0 when none. O(1).
    int IndexOf(DisplayColour colour) const;
    bool Contains(DisplayColour colour) const; // O(1)
    // The opaque entry whose display colour lies nearest (squared RGB distance), the lowest
    // index on ties; 0 when no entry is opaque.
    int IndexOfNearest(DisplayColour colour) const;
    // The see-through entry: the highest-numbered entry whose flag byte is 0, which pictures'
    // see-through pixels take; -1 when there is none or nothing was loaded.
    int SeeThroughEntry() const;

    const std::array<std::uint32_t, 256>& RawPalette() const { return raw_; }
    const std::array<std::uint32_t, 256>& OriginalPalette() const { return original_; }
    const std::array<DisplayColour, 256>& DisplayPalette() const { return display_; }
    int PaletteTop() const { return top_; }
    int ColourCount() const { return top_; }
    int NextFree() const { return nextFree_; } // 256 when the palette is full
    // A LoadPalette ran: the entries are a section's, not the all-zero start palette.
    bool isLoaded() const { return loaded_; }
    // Pairs i < j within 0..PaletteTop of equal display colours, as computed by the last load.
    int SameColourCount() const { return sameColours_; }
    // The entries AddColour filled since the load that still hold the colour it gave them (or
    // one set over it since).
    const EntryMask& AddedSinceLoad() const { return added_; }

private:
    // Where a display colour first appears and how many entries show it, so that lookups
    // per pixel cost O(1) and an edit rescans only when it moves a colour's first index.
    struct ColourUse {
        DisplayColour colour = 0;
        std::uint16_t first = 0;
        std::uint16_t count = 0; // 0 marks a free slot
    };
    // Open addressing with linear probing, twice as many slots as entries: a load refills it
    // without allocating, and probes stay short because at most half of it is ever in use.
    static constexpr std::size_t UseSlots = std::size_t{2} * PaletteSize;

    static std::size_t homeSlot(DisplayColour colour);
    // The slot holding the colour, or the free slot where it would go.
    std::size_t findSlot(DisplayColour colour) const;
    void freeSlot(std::size_t slot);
    int sameColourPairs() const;

    void setDisplay(int index, DisplayColour colour);
    // The entry an added colour takes, moved past and counted as added; -1 when none is left.
    int takeNextFree(const EntryMask& inUse);
    void forgetAdding(int index); // the entry holds no added colour any more
    void forget(int index, DisplayColour colour);
    void remember(int index, DisplayColour colour);
    void rebuildLookup();
    void announceAll() const;

    std::array<std::uint32_t, 256> raw_{};
    std::array<std::uint32_t, 256> original_{};
    std::array<DisplayColour, 256> display_{};
    int top_ = 0;
    int nextFree_ = 0;
    bool loaded_ = false; // a LoadPalette ran: transparent entries are no longer free
    int sameColours_ = 0;
    EntryMask added_;
    std::array<std::uint32_t, 256> rawBeforeAdd_{}; // of the entries in added_, else 0
    std::array<DisplayColour, 256> displayBeforeAdd_{};
    int loadedNextFree_ = 0; // NextFree right after the load
    PaletteListener* listener_ = nullptr;
    std::array<ColourUse, UseSlots> uses_{}; // kept in step with every change
};

} // namespace tessaline
