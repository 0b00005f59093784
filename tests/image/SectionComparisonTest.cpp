// The comparison of two sections: what it pairs, what it counts, and what it calls a
// difference, on small sections built block by block.

#include "image/SectionComparison.h"

#include "formats/SectionContainer.h"
#include "image/ColourConversion.h"
#include "support/SectionBuilder.h"
#include "support/TestPalettes.h"

#include <gtest/gtest.h>

namespace tessaline {
namespace {

using testsupport::FilledGraphic;
using testsupport::Grey;
using testsupport::GreyPalette;
using testsupport::SectionBuilder;

// Each side is passed both as bytes and as parsed contents. Some callers give a temporary for b
// and read the result after it is gone, so what they read must not point into the input.
SectionComparison Compare(ByteView a, ByteView b) {
    return CompareSections(a, ReadSectionContents(a), b, ReadSectionContents(b));
}

// Sizes, PixelsChanged and CodeChanged keep their defaults, and a test sets just those it expects
// to differ from them. A position is the index in that section's list, and nullopt where the
// section lacks the graphic.
GraphicChange Change(GraphicChangeKind kind, std::uint32_t id, std::size_t occurrence,
                     std::optional<std::size_t> positionA, std::optional<std::size_t> positionB) {
    GraphicChange change;
    change.Kind = kind;
    change.ID = id;
    change.Occurrence = occurrence;
    change.PositionA = positionA;
    change.PositionB = positionB;
    return change;
}

// A: 3, 1, 2, 2, 5 and 6; B: 1 with three pixels changed, 2, 2 resized, 4 new, 5 the same
// pixels in another code, 6 unchanged. Listed by ID, then by occurrence.
TEST(SectionComparison, PairsGraphicsByIdAndOrderAndSaysHowEachChanged) {
    // The same graphic goes into both sections, through graphics() in A and importCoded() in B, so
    // its pixels agree and only its stored code can differ.
    TGFX recoded = FilledGraphic(5, 8, 2, 1);
    const Bytes a = SectionBuilder()
                        .filled(3, 2, 2, 1)
                        .filled(1, 4, 2, 1)
                        .filled(2, 4, 1, 1)
                        .filled(2, 4, 1, 2)
                        .graphics({recoded})
                        .filled(6, 3, 3, 3)
                        .palette(GreyPalette(10))
                        .stream();
    const std::uint8_t changedPixels[] = {1, 2, 1, 2, 1, 1, 2, 1}; // three of eight changed
    const Bytes b = SectionBuilder()
                        .pixels(1, 4, 2, changedPixels)
                        .filled(2, 4, 1, 1)
                        .filled(2, 5, 1, 2)
                        .filled(4, 1, 1, 1)
                        .importCoded({recoded})
                        .filled(6, 3, 3, 3)
                        .palette(GreyPalette(10))
                        .stream();

    const SectionComparison comparison = Compare(a, b);

    // ID 1 is second in A and first in B, hence positions 1 and 0. Moving alone is no change; what
    // counts is the three pixels and the new code.
    GraphicChange one = Change(GraphicChangeKind::Changed, 1, 0, 1, 0);
    one.WidthA = one.WidthB = 4;
    one.HeightA = one.HeightB = 2;
    one.PixelsChanged = 3;
    one.CodeChanged = true;
    // Occurrence 1 is the second graphic with ID 2, at index 3 in A and 2 in B. The first pair is
    // equal and not listed. For a resized graphic neither changed pixels nor a changed code is
    // reported.
    GraphicChange two = Change(GraphicChangeKind::Resized, 2, 1, 3, 2);
    two.WidthA = 4;
    two.WidthB = 5;
    two.HeightA = two.HeightB = 1;
    GraphicChange three = Change(GraphicChangeKind::Removed, 3, 0, 0, std::nullopt);
    three.WidthA = three.HeightA = 2;
    GraphicChange four = Change(GraphicChangeKind::Added, 4, 0, std::nullopt, 3);
    four.WidthB = four.HeightB = 1;
    // PixelsChanged stays at its default: a different code is enough to list a graphic as Changed
    // even when it decodes to the same pixels.
    GraphicChange five = Change(GraphicChangeKind::Changed, 5, 0, 4, 4);
    five.WidthA = five.WidthB = 8;
    five.HeightA = five.HeightB = 2;
    five.CodeChanged = true;
    // ID 6 is equal on both sides and so missing here, though it is still part of both counts of 6
    // below.
    EXPECT_EQ(comparison.Graphics, (std::vector{one, two, three, four, five}));
    EXPECT_EQ(comparison.A.GraphicCount, 6u);
    EXPECT_EQ(comparison.B.GraphicCount, 6u);
    EXPECT_FALSE(comparison.ContainersCompared);
    EXPECT_TRUE(comparison.Palette.empty());
    EXPECT_TRUE(comparison.differs());
}

TEST(SectionComparison, ListsPaletteEntriesRawAndShownAndTheYtsBlock) {
    PaletteEntries before = GreyPalette(10);
    PaletteEntries after = before;
    after[3] = Grey(30);
    after[200] = Grey(200, 0x00); // the same grey made transparent
    const Bytes a = SectionBuilder().graphics(1).palette(before).yts(0x11).stream();
    const Bytes b = SectionBuilder().graphics(1).palette(after).yts(0x12).stream();

    const SectionComparison comparison = Compare(a, b);

    // The shown colours are computed with RawToDisplay itself, so this checks which entries are
    // listed and with what raw values, not the conversion.
    const std::vector<PaletteEntryChange> expected{
        {3, before[3], after[3], RawToDisplay(before[3]), RawToDisplay(after[3])},
        {200, before[200], after[200], RawToDisplay(before[200]), RawToDisplay(after[200])}};
    EXPECT_EQ(comparison.Palette, expected);
    EXPECT_FALSE(comparison.YtsIdentical);
    EXPECT_TRUE(comparison.Graphics.empty());

    const Bytes withoutPalette = SectionBuilder().graphics(1).yts(0x11).stream();
    // A palette on one side only makes paletteDiffers() true, and the graphics are still compared.
    const SectionComparison missing = Compare(a, withoutPalette);
    EXPECT_TRUE(missing.A.HasPalette);
    EXPECT_FALSE(missing.B.HasPalette);
    EXPECT_TRUE(missing.paletteDiffers());
    EXPECT_TRUE(missing.Graphics.empty()) << "graphics are read without a palette too";
}

// A firmware image, the same section as a bare container and as a bare stream: the same
// section, whatever holds it. Only what both hold is compared.
TEST(SectionComparison, TheSameSectionInAnotherKindOfFileDiffersInNothing) {
    // One builder makes all three forms, so any difference found comes from what holds the
    // section, not from the section.
    const SectionBuilder section = SectionBuilder().graphics(3).palette(GreyPalette(5)).yts();
    const Bytes firmware = section.firmware(true);
    const Bytes container = section.container(true);
    const Bytes stream = section.stream();

    const SectionComparison withStream = Compare(firmware, stream);
    EXPECT_FALSE(withStream.differs());
    EXPECT_FALSE(withStream.ContainersCompared);
    EXPECT_EQ(withStream.Outside.Outcome, OutsideComparison::State::NotFirmware);

    const SectionComparison withContainer = Compare(firmware, container);
    EXPECT_FALSE(withContainer.differs());
    EXPECT_TRUE(withContainer.ContainersCompared);

    // The same stream stored plain: only the compression and the stored bytes differ.
    const SectionComparison plain = Compare(firmware, section.firmware(false));
    EXPECT_TRUE(plain.StreamIdentical);
    EXPECT_TRUE(plain.compressionDiffers());
    EXPECT_FALSE(plain.StoredIdentical);
    // The expected sizes are read back from containers built from the same section, because the
    // size depends on how the stream is stored. HeaderChange holds them as text, as it does the
    // name.
    EXPECT_EQ(plain.Header,
              (std::vector<HeaderChange>{
                  {"size", std::to_string(ReadContainer(section.container(true)).Size),
                   std::to_string(ReadContainer(section.container(false)).Size)}}));
    EXPECT_TRUE(plain.differs());
}

// Bytes of the container that no reading shows (here a reserved byte) still make the files
// differ, and a changed name shows as a header change.
TEST(SectionComparison, StoredBytesAndHeaderTextsCount) {
    const Bytes original = SectionBuilder().graphics(2).palette(GreyPalette(5)).firmware(true);
    const std::size_t marker = *LocateContainer(original);

    Bytes reserved = original;
    // This shows as a difference only because the builder leaves something other than 00 at this
    // place. The byte is inside the slot, so the comparison of the bytes outside still finds them
    // identical.
    reserved[marker + 100] = 0x00;
    const SectionComparison hidden = Compare(original, reserved);
    EXPECT_TRUE(hidden.Header.empty());
    EXPECT_TRUE(hidden.StreamIdentical);
    EXPECT_FALSE(hidden.StoredIdentical);
    EXPECT_EQ(hidden.Outside.Outcome, OutsideComparison::State::Identical);
    EXPECT_TRUE(hidden.differs());

    Bytes renamed = original;
    // Offset 16 from the marker is the first letter of the name, so Tessaline becomes Messaline.
    renamed[marker + 16] = 'M';
    EXPECT_EQ(Compare(original, renamed).Header,
              (std::vector<HeaderChange>{{"name", "Tessaline", "Messaline"}}));
}

TEST(SectionComparison, FindsTheRangesOutsideTheSlotOrSaysWhyItCannot) {
    const SectionBuilder section = SectionBuilder().graphics(2).palette(GreyPalette(5));
    // The two numbers are the bytes before and after the slot. The file lengths checked below give
    // the slot size: 73728 - 4096 - 4096 = 65536.
    const Bytes original = section.firmware(true, 4096, 4096);
    const std::size_t marker = 4096;
    const std::size_t after = marker + SlotSize;

    Bytes changed = original;
    changed[10] ^= 1;
    changed[11] ^= 1;
    // Bytes 10 and 11 touch and form one range of 2. These twelve are three apart and stay twelve
    // ranges, 13 in all. Count gives all of them while First stops at MaxReportedRanges; its entry
    // 9 is k = 8, at 100 + 24 = 124. Offsets are counted from the start of the file.
    for (std::size_t k = 0; k < 12; ++k)
        changed[after + 100 + 3 * k] ^= 1;
    const SectionComparison outside = Compare(original, changed);
    EXPECT_TRUE(outside.StoredIdentical);
    EXPECT_EQ(outside.Outside.Outcome, OutsideComparison::State::Different);
    EXPECT_EQ(outside.Outside.Ranges.Count, 13u);
    ASSERT_EQ(outside.Outside.Ranges.First.size(), MaxReportedRanges);
    EXPECT_EQ(outside.Outside.Ranges.First[0], (ByteRange{10, 2}));
    EXPECT_EQ(outside.Outside.Ranges.First[1], (ByteRange{after + 100, 1}));
    EXPECT_EQ(outside.Outside.Ranges.First[9], (ByteRange{after + 124, 1}));

    // 4000 + 4192 equals 4096 + 4096, so both files have the same length and only the place of the
    // slot can be the reason. The next case keeps the place and changes the length.
    const SectionComparison moved = Compare(original, section.firmware(true, 4000, 4192));
    EXPECT_EQ(moved.Outside.Outcome, OutsideComparison::State::NotComparable);
    EXPECT_EQ(moved.Outside.Reason, "the slots sit at offsets 4096 and 4000");
    EXPECT_TRUE(moved.differs());

    const SectionComparison longer = Compare(original, section.firmware(true, 4096, 5000));
    EXPECT_EQ(longer.Outside.Reason, "the files hold 73728 and 74632 bytes");
}

// Records that claim 65535 x 65535 pixels and hold no code: the comparison visits the pixels
// the graphics hold, not the ones they claim, so this ends at once rather than after trillions
// of steps.
TEST(SectionComparison, GraphicsThatClaimHugeSizesCostWhatTheyHold) {
    SectionBuilder huge;
    for (std::uint32_t id = 0; id < 64; ++id)
        huge.crafted({.RecordLength = 24, .ID = id, .Height = 65535, .Width = 65535}, {});
    // Each side extends its own copy of huge. The palettes differ in two entries, so the streams
    // are not equal byte for byte and the graphics cannot be passed over on that ground.
    const Bytes a = SectionBuilder(huge).palette(GreyPalette(0)).stream();
    const Bytes b = SectionBuilder(huge).palette(GreyPalette(1)).stream();

    const SectionComparison comparison = Compare(a, b);
    EXPECT_EQ(comparison.A.GraphicCount, 64u);
    EXPECT_TRUE(comparison.Graphics.empty());
    EXPECT_EQ(comparison.Palette.size(), 2u);
}

} // namespace
} // namespace tessaline
