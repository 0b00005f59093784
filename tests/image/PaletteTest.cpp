/*
 * Checks Palette, whose 256 entries are each held as a raw YCbCr word with a flag byte and as the
 * display colour it shows. Every test starts with a fresh palette whose listener, a Recorder,
 * keeps all callbacks in one list, so a test can compare which entries were reported and in what
 * order. Many tests build an array of entries, load it, clear the events of that load and then
 * edit, add, reset or give back entries. They compare the raw, display and original arrays along
 * with PaletteTop and NextFree. The last test swaps fixed examples for random edits.
 */
#include "image/Palette.h"

#include "image/ColourConversion.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace tessaline {
namespace {

// Builds a raw entry with the flag in bits 24 to 31, Cr and Cb in the two middle bytes and Y in
// the lowest. Both chroma bytes are 128, which is neutral, so the entry shows the grey (y, y, y):
// Grey(3) is 0xFF808003. y must stay within 0 to 255, or it would spill into the Cb byte. Flag 0
// marks the entry transparent.
constexpr std::uint32_t Grey(int y, int flag = 0xFF) {
    return static_cast<std::uint32_t>(flag) << 24 | 0x808000u | static_cast<std::uint32_t>(y);
}

// No grey entry can show this colour, so finding it means that an edit or an add put it there.
constexpr DisplayColour Red = MakeDisplayColour(255, 0, 0);
// What an all-zero entry shows, and so the colour of the whole palette before its first load.
constexpr DisplayColour Black = 0;

// Both callbacks share one record type so that a single vector keeps their relative order. The
// defaulted comparison lets a test match a whole list at once, by kind, index and colour.
struct Event {
    enum Kind { Swatch, Transparent } kind;
    int index;
    DisplayColour colour;
    bool operator==(const Event&) const = default;
};

class Recorder : public PaletteListener {
public:
    void swatchChanged(int index, DisplayColour colour) override {
        events.push_back({Event::Swatch, index, colour});
    }
    void transparentEntryFound(int index, DisplayColour colour) override {
        events.push_back({Event::Transparent, index, colour});
    }
    std::vector<Event> events;
};

// Entry i shows grey i: 256 distinct colours.
PaletteEntries DistinctGreys() {
    PaletteEntries entries{};
    for (int i = 0; i < 256; ++i)
        entries[i] = Grey(i);
    return entries;
}

class PaletteTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so entries, counts and events begin afresh.
    // The events of a first load are recorded too, which is why tests of later steps clear them.
    void SetUp() override { palette.setListener(&recorder); }
    Palette palette;
    Recorder recorder;
};

TEST_F(PaletteTest, StartsBlackWithNoColourCounted) {
    EXPECT_EQ(palette.PaletteTop(), 0);
    EXPECT_TRUE(palette.Contains(Black));
    EXPECT_FALSE(palette.Contains(Red));
    // 0 is also a valid index, so IndexOf alone cannot tell a missing colour from one at entry 0;
    // Contains settles it.
    EXPECT_EQ(palette.IndexOf(Red), 0);
}

TEST_F(PaletteTest, LoadReportsEverySwatchAndEachTransparentEntryInIndexOrder) {
    PaletteEntries entries = DistinctGreys();
    entries[16] = Grey(16, 0);
    entries[200] = 0x00800080u; // Y 128, Cb 0, Cr 128, flag 0
    palette.LoadPalette(entries);

    std::vector<Event> expected;
    // A transparent event comes straight after the swatch event of the same entry, so the two
    // transparent entries make 258 events in all. Such an entry still shows its own colour: 16
    // appears as grey 16 in spite of its flag 0.
    for (int i = 0; i < 256; ++i) {
        const DisplayColour shown =
            i == 200 ? MakeDisplayColour(128, 171, 162) : MakeDisplayColour(i, i, i);
        expected.push_back({Event::Swatch, i, shown});
        if (i == 16 || i == 200)
            expected.push_back({Event::Transparent, i, shown});
    }
    EXPECT_EQ(recorder.events, expected);
    EXPECT_EQ(palette.RawPalette(), entries);
    EXPECT_EQ(palette.OriginalPalette(), entries);
    EXPECT_EQ(palette.DisplayPalette()[16], MakeDisplayColour(16, 16, 16));
}

TEST_F(PaletteTest, CountsAndSameColoursAfterLoad) {
    struct Case {
        const char* name;
        PaletteEntries entries;
        int top;
        int same;
    };
    PaletteEntries tail = DistinctGreys();
    for (int i = 100; i < 256; ++i)
        tail[i] = tail[99];
    PaletteEntries allEqual{};
    allEqual.fill(Grey(7));
    PaletteEntries duplicates = DistinctGreys();
    duplicates[10] = duplicates[20] = Grey(3); // grey 3 three times: three pairs
    duplicates[40] = Grey(41);                 // one more pair
    for (int i = 250; i < 256; ++i)            // past the top: not counted
        duplicates[i] = Grey(249);
    // The top is the first index of the run of equal entries that ends the palette: 99 when 99 to
    // 255 are equal, 0 when all are, 255 when the last two differ. Equal pairs count only below
    // the top, which is why the all-equal palette has none.
    const Case cases[] = {
        {"entries 100 to 255 repeat 99", tail, 99, 0},
        {"256 distinct colours", DistinctGreys(), 255, 0},
        {"all equal", allEqual, 0, 0},
        {"duplicates below the top", duplicates, 249, 4},
    };
    for (const auto& c : cases) {
        // One palette takes all four loads in turn, so a count left over from the case before
        // would show up here.
        palette.LoadPalette(c.entries);
        EXPECT_EQ(palette.PaletteTop(), c.top) << c.name;
        EXPECT_EQ(palette.ColourCount(), c.top) << c.name;
        EXPECT_EQ(palette.SameColourCount(), c.same) << c.name;
    }
}

// Entries 100 to 255 repeat entry 99, the last real colour: entry 99 stays, the tail is free.
TEST_F(PaletteTest, AddColourFillsTheRepeatedTailAndKeepsTheLastColour) {
    PaletteEntries entries = DistinctGreys();
    for (int i = 99; i < 256; ++i)
        entries[i] = Grey(99, 0x7F); // an opaque flag other than FF is kept
    palette.LoadPalette(entries);
    ASSERT_EQ(palette.PaletteTop(), 99);
    EXPECT_EQ(palette.NextFree(), 100);
    // Drops the 256 swatch events of the load, so that the list compared at the end holds the one
    // event of the add.
    recorder.events.clear();

    ASSERT_TRUE(palette.AddColour(Red));
    EXPECT_EQ(palette.PaletteTop(), 100);
    EXPECT_EQ(palette.NextFree(), 101);
    EXPECT_EQ(palette.DisplayPalette()[99], RawToDisplay(Grey(99))) << "the last colour stays";
    EXPECT_EQ(palette.DisplayPalette()[100], Red);
    // The new raw word takes its colour bits from Red and its flag, 7F, from the entry it
    // replaces. The original array still holds the loaded entry, since a reset has to go back to
    // it.
    EXPECT_EQ(palette.RawPalette()[100], DisplayToRaw(Red, Grey(99, 0x7F)));
    EXPECT_EQ(palette.RawPalette()[100] >> 24, 0x7Fu);
    EXPECT_EQ(palette.OriginalPalette()[100], Grey(99, 0x7F));
    EXPECT_EQ(palette.IndexOf(Red), 100);
    EXPECT_EQ(recorder.events, (std::vector<Event>{{Event::Swatch, 100, Red}}));
}

// After a load, neither a transparent entry nor one that a graphic uses is handed out; both
// stay as they were and NextFree moves past them for good.
TEST_F(PaletteTest, AddColourPassesOverTransparentAndUsedEntries) {
    PaletteEntries entries{};
    for (int i = 0; i < 256; ++i)
        entries[i] = Grey(std::min(i, 9));
    // Entries 9 to 255 all show grey 9. The flag 0 at 10 and 12 does not break that run, so
    // NextFree is 10, just past entry 9.
    entries[10] = Grey(9, 0);
    entries[12] = Grey(9, 0);
    palette.LoadPalette(entries);
    ASSERT_EQ(palette.NextFree(), 10);
    EntryMask inUse;
    inUse.set(11);
    inUse.set(14);

    const DisplayColour added[] = {Red, MakeDisplayColour(0, 255, 0), MakeDisplayColour(1, 2, 3)};
    for (DisplayColour colour : added)
        ASSERT_TRUE(palette.AddColour(colour, inUse));
    // The search runs up from 10: 10 is transparent, 11 in use and 12 transparent, so Red lands at
    // 13. 14 is in use, so the next two colours take 15 and 16.
    EXPECT_EQ(palette.IndexOf(added[0]), 13);
    EXPECT_EQ(palette.IndexOf(added[1]), 15);
    EXPECT_EQ(palette.IndexOf(added[2]), 16);
    for (int kept : {10, 11, 12, 14})
        EXPECT_EQ(palette.RawPalette()[kept], entries[kept]) << kept;
    EXPECT_EQ(palette.NextFree(), 17);
    // The top goes up by one for each added colour, 9 + 3 = 12, whatever entry it lands in.
    // NextFree also moves past the four entries left alone, 10 + 3 + 4 = 17, so the two can drift
    // apart.
    EXPECT_EQ(palette.PaletteTop(), 12);

    palette.ResetPalette();
    EXPECT_EQ(palette.NextFree(), 17) << "Reset hands out no entry twice";
}

TEST_F(PaletteTest, PaletteOfDistinctColoursIsFullFromTheStart) {
    palette.LoadPalette(DistinctGreys());
    ASSERT_EQ(palette.PaletteTop(), 255);
    // 256 is one past the last index and means that no entry is left to hand out. Entry 255 holds
    // a real colour of its own, so the refused add must not overwrite it.
    EXPECT_EQ(palette.NextFree(), 256);
    EXPECT_FALSE(palette.AddColour(Red));
    EXPECT_EQ(palette.DisplayPalette()[255], RawToDisplay(Grey(255)));
}

// Before any load the palette is all zero, every entry flag 0: colours fill from entry 0 and
// come out opaque.
TEST_F(PaletteTest, ColoursAddedBeforeAnyLoadAreOpaque) {
    ASSERT_TRUE(palette.AddColour(Red));
    // Keeping the old flag 0 would make the new colour transparent, so here the add sets FF
    // instead.
    EXPECT_EQ(palette.RawPalette()[0], DisplayToRaw(Red, 0) | 0xFF000000u);
    EXPECT_EQ(palette.NextFree(), 1);
}

TEST_F(PaletteTest, AddColourOnAFullPaletteChangesNothing) {
    for (int i = 0; i < 256; ++i)
        ASSERT_TRUE(palette.AddColour(MakeDisplayColour(static_cast<std::uint8_t>(i), 7, 7)));
    // 256 adds from a top of 0 bring it to 256, so the top can be one more than the last valid
    // index.
    ASSERT_EQ(palette.PaletteTop(), 256);
    // Plain auto copies the arrays, so the refused add is checked against a snapshot and not
    // against the live palette.
    const auto raw = palette.RawPalette();
    const auto display = palette.DisplayPalette();
    recorder.events.clear();

    EXPECT_FALSE(palette.AddColour(MakeDisplayColour(1, 2, 3)));
    EXPECT_EQ(palette.PaletteTop(), 256);
    EXPECT_EQ(palette.RawPalette(), raw);
    EXPECT_EQ(palette.DisplayPalette(), display);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(PaletteTest, PictureColoursBeforeAnyLoadAddOnlyWhatIsMissing) {
    // Red is missing and takes entry 0. Black is already shown by the untouched zero entries, so
    // it is not added, and the two repeats are found as well: one add, top 1. Black is then first
    // seen at entry 1, because entry 0 has turned red.
    for (DisplayColour pixel : {Red, Black, Red, Black}) {
        if (!palette.Contains(pixel)) {
            ASSERT_TRUE(palette.AddColour(pixel));
        }
    }
    EXPECT_EQ(palette.PaletteTop(), 1);
    EXPECT_EQ(palette.DisplayPalette()[0], Red);
    EXPECT_EQ(palette.IndexOf(Red), 0);
    EXPECT_EQ(palette.IndexOf(Black), 1);
}

TEST_F(PaletteTest, NearestOpaqueColourTakesTheLowestIndexOnTies) {
    PaletteEntries entries{};
    entries.fill(Grey(200, 0)); // transparent everywhere but below
    entries[40] = Grey(100);    // distance 3 x 10^2 from grey 110
    entries[30] = Grey(120);    // the same distance: the lower index wins
    entries[20] = Grey(109, 0); // nearest, but transparent
    entries[50] = Grey(10);
    palette.LoadPalette(entries);
    // Pure red shows that all three channels count: its squared distance is 155^2 + 2 x 100^2 =
    // 44025 to grey 100, 47025 to grey 120 and 60225 to grey 10, so entry 40 wins.
    const struct {
        DisplayColour colour;
        int index;
    } cases[] = {
        {MakeDisplayColour(110, 110, 110), 30},
        {MakeDisplayColour(0, 0, 0), 50},
        {MakeDisplayColour(100, 100, 100), 40},
        {MakeDisplayColour(255, 0, 0), 40},
    };
    for (const auto& c : cases)
        EXPECT_EQ(palette.IndexOfNearest(c.colour), c.index) << std::hex << c.colour;

    entries.fill(Grey(5, 0));
    palette.LoadPalette(entries);
    EXPECT_EQ(palette.IndexOfNearest(Red), 0) << "no opaque entry";
}

TEST_F(PaletteTest, SetColourConvertsAndLeavesTheCountsAlone) {
    PaletteEntries entries = DistinctGreys();
    entries[10] = Grey(3);
    palette.LoadPalette(entries);
    recorder.events.clear();

    palette.SetColour(5, MakeDisplayColour(255, 255, 255));
    palette.SetColour(6, Red);
    palette.SetColour(7, Red); // a new duplicate is not counted until the next load
    // Indices outside 0 to 255 are ignored without an event, so the list below ends with entry 7.
    palette.SetColour(256, Red);
    palette.SetColour(-1, Red);

    EXPECT_EQ(palette.RawPalette()[5], 0xFF8080FFu);
    // Red converts to Y 0x4C (76), Cb 0x54 (84) and Cr 0xFF, under the flag FF that the entry
    // already had.
    EXPECT_EQ(palette.RawPalette()[6], 0xFFFF544Cu);
    EXPECT_EQ(palette.DisplayPalette()[6], Red);
    EXPECT_EQ(palette.OriginalPalette()[6], Grey(6));
    EXPECT_EQ(palette.PaletteTop(), 255);
    EXPECT_EQ(palette.SameColourCount(), 1);
    EXPECT_EQ(recorder.events,
              (std::vector<Event>{
                  {Event::Swatch, 5, 0xFFFFFF}, {Event::Swatch, 6, Red}, {Event::Swatch, 7, Red}}));
}

TEST_F(PaletteTest, ResetRestoresTheLoadedEntriesAsTheLoadShowedThem) {
    PaletteEntries entries = DistinctGreys();
    entries[3] = 0x00800080u; // transparent, and the Reset formula would show it otherwise
    entries[9] = Grey(9, 0);
    entries[255] = entries[254]; // one free entry
    palette.LoadPalette(entries);
    // Entries 254 and 255 are equal, so the top is 254 and Red goes to 255, which raises the top
    // to 255. The reset below restores the entry but not the top.
    ASSERT_TRUE(palette.AddColour(Red));
    palette.SetColour(3, Red);
    recorder.events.clear();

    palette.ResetPalette();

    EXPECT_EQ(palette.RawPalette(), entries);
    EXPECT_EQ(palette.DisplayPalette()[3], MakeDisplayColour(128, 171, 162));
    for (int i = 0; i < PaletteSize; ++i)
        ASSERT_EQ(palette.DisplayPalette()[i], RawToDisplay(entries[i])) << i;
    EXPECT_EQ(palette.PaletteTop(), 255); // left as it was
    // A reset reports all 256 swatches, changed or not, plus the two transparent entries. Each
    // transparent event shifts the later ones by one place: the swatch of entry 9 is at position
    // 10 and its transparent event at 11.
    ASSERT_EQ(recorder.events.size(), 258u);
    EXPECT_EQ(recorder.events[3], (Event{Event::Swatch, 3, MakeDisplayColour(128, 171, 162)}));
    EXPECT_EQ(recorder.events[4], (Event{Event::Transparent, 3, MakeDisplayColour(128, 171, 162)}));
    EXPECT_EQ(recorder.events[11], (Event{Event::Transparent, 9, MakeDisplayColour(9, 9, 9)}));
    EXPECT_EQ(palette.IndexOf(Red), 0);
    EXPECT_FALSE(palette.Contains(Red));
}

// Near-black and saturated colours convert to raw values that would load wrapped; the dialog's
// edits and the added colours are stored as values that load back near them.
TEST_F(PaletteTest, EditedAndAddedColoursLoadBackNearTheColourChosen) {
    const DisplayColour colours[] = {MakeDisplayColour(1, 0, 0), MakeDisplayColour(0, 0, 1),
                                     MakeDisplayColour(0, 0, 127)};
    // Two steps a channel leave room for the rounding of the conversion and still catch a wrapped
    // channel: a blue of 0 that came back as 255 would be far outside.
    const auto near = [](DisplayColour a, DisplayColour b) {
        return std::abs(RedOf(a) - RedOf(b)) <= 2 && std::abs(GreenOf(a) - GreenOf(b)) <= 2 &&
               std::abs(BlueOf(a) - BlueOf(b)) <= 2;
    };
    PaletteEntries entries = DistinctGreys();
    entries[255] = entries[254]; // one free entry at a time
    for (const DisplayColour colour : colours) {
        SCOPED_TRACE(testing::Message() << std::hex << colour);
        // Loading again frees entry 255, which the add of the round before had filled; without it
        // the next add would find no entry.
        palette.LoadPalette(entries);
        palette.SetColour(5, colour);
        EXPECT_EQ(palette.DisplayPalette()[5], colour) << "the swatch shows what was chosen";
        EXPECT_TRUE(near(RawToDisplay(palette.RawPalette()[5]), colour));
        ASSERT_TRUE(palette.AddColour(colour));
        EXPECT_TRUE(near(RawToDisplay(palette.RawPalette()[255]), colour));
        EXPECT_EQ(palette.RawPalette()[255] >> 24, 0xFFu);
    }
}

TEST_F(PaletteTest, ResetKeepsOnlyAddedEntriesAskedFor) {
    PaletteEntries entries = DistinctGreys();
    for (int i = 100; i < 256; ++i)
        entries[i] = entries[99];
    palette.LoadPalette(entries);
    const DisplayColour added[] = {Red, MakeDisplayColour(0, 255, 0), MakeDisplayColour(1, 2, 3)};
    for (const DisplayColour colour : added)
        ASSERT_TRUE(palette.AddColour(colour));
    palette.SetColour(5, Red);
    const std::uint32_t raw100 = palette.RawPalette()[100];
    EntryMask keep;
    keep.set(5); // edited, not added: reset all the same
    keep.set(100);

    // The result is the overlap of what was asked for, 5 and 100, with what was added, 100 to 102.
    // It also becomes the new set of added entries.
    const EntryMask kept = palette.ResetPalette(keep);

    EXPECT_EQ(kept, EntryMask().set(100));
    EXPECT_EQ(palette.AddedSinceLoad(), kept);
    EXPECT_EQ(palette.RawPalette()[100], raw100);
    EXPECT_EQ(palette.DisplayPalette()[100], Red);
    for (int i : {5, 101, 102}) {
        EXPECT_EQ(palette.RawPalette()[i], entries[i]) << i;
        EXPECT_EQ(palette.DisplayPalette()[i], RawToDisplay(entries[i])) << i;
    }
    // Entry 5 was red too, so an answer of 100 shows that the lookup has dropped it. NextFree
    // stays at 103 although 101 and 102 were restored; moving it back is left to GiveBack.
    EXPECT_EQ(palette.IndexOf(Red), 100);
    EXPECT_EQ(palette.NextFree(), 103);
    palette.LoadPalette(entries);
    EXPECT_TRUE(palette.AddedSinceLoad().none()) << "a load forgets what was added";
}

// Entries 100 on are free but for the transparent 102; three colours go to 100, 101 and 103.
TEST_F(PaletteTest, GiveBackRestoresEntriesAndNextFreeUpToTheLastOneStillHeld) {
    PaletteEntries entries = DistinctGreys();
    for (int i = 100; i < 256; ++i)
        entries[i] = entries[99];
    entries[102] = Grey(99, 0);
    palette.LoadPalette(entries);
    palette.SetColour(101, Red); // what an entry held before it was handed out comes back
    // Taken after the edit of 101 and before any add, because giving back returns to this point
    // and not to the load.
    const Palette::State before = palette.state();
    const DisplayColour added[] = {MakeDisplayColour(1, 2, 3), MakeDisplayColour(4, 5, 6),
                                   MakeDisplayColour(7, 8, 9)};
    for (const DisplayColour colour : added)
        ASSERT_TRUE(palette.AddColour(colour));
    ASSERT_EQ(palette.NextFree(), 104);

    palette.GiveBack(EntryMask().set(101).set(103).set(50)); // 50 was never added
    EXPECT_EQ(palette.RawPalette()[101], before.Raw[101]);
    EXPECT_EQ(palette.DisplayPalette()[101], Red);
    EXPECT_EQ(palette.RawPalette()[103], entries[103]);
    EXPECT_EQ(palette.RawPalette()[50], entries[50]);
    EXPECT_EQ(palette.AddedSinceLoad(), EntryMask().set(100));
    EXPECT_EQ(palette.NextFree(), 101) << "back over 103, the transparent 102 and 101";
    // Three adds raised the top by 3 and the two entries given back lower it by 2. The request for
    // 50 does not count.
    EXPECT_EQ(palette.PaletteTop(), before.Top + 1);
    EXPECT_EQ(palette.IndexOf(Red), 101);

    palette.GiveBack(EntryMask().set(100));
    EXPECT_EQ(palette.state(), before) << "everything added given back";
}

// IndexOf and Contains come from a lookup kept up to date; a plain scan says what they must be.
TEST_F(PaletteTest, LookupAgreesWithAScanAfterRandomEdits) {
    // With the recorder attached, about a thousand loads and resets would pile up more than
    // 250,000 events that nobody reads.
    palette.setListener(nullptr);
    // The fixed seed and plain remainders, with no standard distribution whose results vary
    // between libraries, give the same sequence of edits everywhere.
    std::mt19937_64 rng(42);
    // Few colours, so that entries share them and first indices move often.
    const DisplayColour colours[] = {Black, Red, 0x00FFFFFF, 0x00102030, 0x0000FF00};
    const auto pick = [&] { return colours[rng() % std::size(colours)]; };
    const auto check = [&](int step) {
        std::vector<DisplayColour> probes(std::begin(colours), std::end(colours));
        // A load converts raw words back to display colours, which may come out slightly off the
        // five in the list, so a colour now on show is probed as well.
        probes.push_back(palette.DisplayPalette()[rng() % 256]);
        for (DisplayColour c : probes) {
            const auto& shown = palette.DisplayPalette();
            // The scan stops at the first match, so IndexOf has to give the lowest index of a
            // shared colour.
            const auto at = std::find(shown.begin(), shown.end(), c);
            const bool present = at != shown.end();
            ASSERT_EQ(palette.Contains(c), present) << "step " << step;
            ASSERT_EQ(palette.IndexOf(c), present ? at - shown.begin() : 0) << "step " << step;
        }
    };
    for (int step = 0; step < 20000; ++step) {
        // One step in 40 each goes to a load, a reset and an add; the other 37 edit single
        // entries, where the lookup must be updated piece by piece.
        switch (rng() % 40) {
        case 0: {
            PaletteEntries entries{};
            for (auto& e : entries)
                e = DisplayToRaw(pick(), 0xFF000000u);
            palette.LoadPalette(entries);
            break;
        }
        case 1:
            palette.ResetPalette();
            break;
        case 2:
            // The result is dropped on purpose: with no entry free the add returns false, and the
            // lookup must agree with the scan either way.
            palette.AddColour(pick());
            break;
        default:
            palette.SetColour(static_cast<int>(rng() % 256), pick());
            break;
        }
        check(step);
    }
}

} // namespace
} // namespace tessaline
