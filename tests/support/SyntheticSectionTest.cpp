/*
 * Checks the generators that other tests take their sections, palettes, graphics and firmware
 * images from. The parameterised tests turn each generated section into bytes with SectionBuilder
 * and read it back with the program's own readers, so generator, writer and reader have to agree.
 * The later tests call the generators directly, with fixed seeds, and check the properties callers
 * count on: repeatable output, row layout, palette key and the place of the container.
 */
#include "generators/SyntheticSection.h"

#include "formats/BodyStream.h"
#include "formats/SectionContainer.h"
#include "generators/SyntheticFirmware.h"
#include "image/ColourConversion.h"
#include "image/RunLengthCodec.h"
#include "support/SectionBuilder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace tessaline::generators {
namespace {

using testsupport::SectionBuilder;

// One generated section: the name shown in the test's title, the options for the generator, and
// whether to fill a whole slot.
struct SectionCase {
    std::string Name;
    SectionOptions Options;
    bool FullSlot = false;
};

// Covers sections with and without key and YTS block, one without graphics, and IDs near the top
// of 16 bits: 65000 to 65039.
const SectionCase SectionCases[] = {
    {"SmallWithKeyAndYts", {.Seed = 3, .GraphicCount = 6}},
    {"NoKeyNoYts",
     {.Seed = 4, .GraphicCount = 20, .WithTransparentEntry = false, .WithYtsBlock = false}},
    {"HighIds", {.Seed = 5, .GraphicCount = 40, .FirstId = 65000}},
    {"Empty", {.Seed = 6, .GraphicCount = 0}},
    {"FullSlot", {.Seed = 7}, true},
};

class GeneratedSection : public ::testing::TestWithParam<SectionCase> {
protected:
    SyntheticSection make() const {
        const auto& c = GetParam();
        // Both generators take the same options; only the full-slot case goes on to the size check
        // in SlotHoldsTheStream.
        return c.FullSlot ? MakeFullSlotSection(c.Options) : MakeSection(c.Options);
    }
};

// The promise that callers build on: the reader finds exactly what was generated.
TEST_P(GeneratedSection, StreamReadsBackExactly) {
    const SyntheticSection section = make();
    const Bytes stream = SectionBuilder(section).stream();

    EXPECT_EQ(ReadPaletteEntries(stream), section.RawPalette);
    EXPECT_EQ(CopyYtsBlock(stream), section.YtsBlock);

    const auto records = ReadGraphicRecords(stream);
    // Has to stop the test on a mismatch, because the loop indexes both lists by the same i.
    ASSERT_EQ(records.size(), section.Graphics.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const TGFX& want = section.Graphics[i];
        const GraphicRecord& r = records[i];
        // IDs run on from FirstId without gaps: the third graphic of HighIds has 65002.
        EXPECT_EQ(r.ID, GetParam().Options.FirstId + i);
        EXPECT_EQ(r.Width, want.Width);
        EXPECT_EQ(r.Height, want.Height);
        EXPECT_EQ(r.PixelCount, want.PixelCount);
        // Only what the record holds is handed to the decoder. Pixels starts empty, so a match
        // below can come from decoding alone.
        TGFX decoded;
        decoded.Data = r.Data;
        decoded.DataLength = r.DataLength;
        decoded.PixelCount = r.PixelCount;
        EXPECT_EQ(DecodeGraphic(decoded), want.PixelCount) << "graphic " << i;
        EXPECT_EQ(decoded.Pixels, want.Pixels) << "graphic " << i;
    }
}

TEST_P(GeneratedSection, SlotHoldsTheStream) {
    const SyntheticSection section = make();
    const Bytes slot = SectionBuilder(section).slot(true);
    ASSERT_EQ(slot.size(), SlotSize);
    const ContainerInfo info = ReadContainer(slot);
    // Stops here if the body is not compressed, since the next line inflates it.
    ASSERT_FALSE(IsPlainBody(info.Body));
    EXPECT_EQ(InflateBody(info.Body), SectionBuilder(section).stream());
    if (GetParam().FullSlot) {
        EXPECT_LE(ContainerLengthOf(slot), SlotSize);
        // A full slot may miss the end by less than FullSlotSlack bytes; together with the line
        // above this bounds the length on both sides.
        EXPECT_GT(ContainerLengthOf(slot), SlotSize - FullSlotSlack);
    }
}

TEST_P(GeneratedSection, IsDeterministic) {
    // Each side generates its own section from the same options, so state kept between calls would
    // show as a difference.
    EXPECT_EQ(SectionBuilder(make()).stream(), SectionBuilder(make()).stream());
}

// The case names become part of the test names, so they must be unique and hold no spaces or
// hyphens.
INSTANTIATE_TEST_SUITE_P(Cases, GeneratedSection, ::testing::ValuesIn(SectionCases),
                         [](const auto& p) { return p.param.Name; });

// With one seed, asking for 25 graphics instead of 5 must leave the first five and the palette as
// they were. A test can then raise its count without changing the data it already relies on.
TEST(GeneratedSectionOptions, MoreGraphicsExtendFewer) {
    const auto few = MakeSection({.Seed = 9, .GraphicCount = 5});
    const auto many = MakeSection({.Seed = 9, .GraphicCount = 25});
    ASSERT_EQ(few.Graphics.size(), 5u);
    ASSERT_EQ(many.Graphics.size(), 25u);
    for (std::size_t i = 0; i < few.Graphics.size(); ++i)
        EXPECT_EQ(few.Graphics[i].Pixels, many.Graphics[i].Pixels) << "graphic " << i;
    EXPECT_EQ(few.RawPalette, many.RawPalette);
}

TEST(GeneratedSectionOptions, SeedsGiveDifferentSections) {
    EXPECT_NE(SectionBuilder(MakeSection({.Seed = 1})).stream(),
              SectionBuilder(MakeSection({.Seed = 2})).stream());
}

TEST(GeneratedPalette, MostlyDistinctWithOneKeyWhenAsked) {
    for (const bool withKey : {true, false}) {
        Rng rng(11);
        const PaletteEntries entries = MakePalette(rng, withKey);
        std::set<DisplayColour> colours;
        int keys = 0;
        for (std::uint32_t raw : entries) {
            colours.insert(RawToDisplay(raw));
            // An entry is a key when its flag, the top byte, is 0.
            keys += (raw >> 24) == 0;
        }
        // Leaves room for up to six repeats among the 256, as different raw entries can convert to
        // the same display colour.
        EXPECT_GE(colours.size(), 250u) << "withKey " << withKey;
        EXPECT_EQ(keys, withKey ? 1 : 0);
        // With the count of one above, this proves that the key is at TransparentKeyIndex and
        // nowhere else.
        EXPECT_EQ(entries[TransparentKeyIndex] >> 24 == 0, withKey);
    }
}

// Asked is the size requested and Made the size expected back; they differ only where a side is
// out of range.
struct GraphicCase {
    GraphicKind Kind;
    GraphicSize Asked;
    GraphicSize Made;
};

const GraphicCase GraphicCases[] = {
    {GraphicKind::Icon, {5, 5}, {5, 5}},
    {GraphicKind::Icon, {33, 30}, {33, 30}},
    {GraphicKind::Gradient, {201, 7}, {201, 7}},
    {GraphicKind::Gradient, {6, 90}, {6, 90}},
    {GraphicKind::Glyph, {150, 13}, {150, 13}},
    {GraphicKind::Glyph, {2, 1}, {2, 1}},
    {GraphicKind::Noise, {62, 255}, {62, 255}},
    {GraphicKind::Noise, {4, 4}, {4, 4}},
    {GraphicKind::Noise, {0, 300}, {1, MaxGraphicSide}},
};

// Row layout as a load would produce it, and no pixel that could help spell a tag.
TEST(GeneratedGraphic, RowLayoutFillAndCode) {
    Rng rng(13);
    for (const auto& c : GraphicCases) {
        SCOPED_TRACE(std::to_string(c.Asked.Width) + "x" + std::to_string(c.Asked.Height));
        const TGFX g = MakeGraphic(rng, c.Kind, c.Asked, 42, true);
        ASSERT_EQ(g.Width, c.Made.Width);
        ASSERT_EQ(g.Height, c.Made.Height);
        // A stored row is the pixels plus their fill; the counts and offsets below are in these
        // strides.
        const std::size_t stride = g.Width + ComputeRowFill(g.Width);
        EXPECT_EQ(g.RowFill, ComputeRowFill(g.Width));
        ASSERT_EQ(g.PixelCount, g.Height * stride);
        ASSERT_EQ(g.Pixels.size(), g.PixelCount);
        for (std::size_t y = 0; y < g.Height; ++y)
            for (std::size_t x = g.Width; x < stride; ++x)
                EXPECT_EQ(g.Pixels[y * stride + x], 0) << "fill at row " << y;
        // Counts over the fill bytes too, not just the visible pixels.
        EXPECT_EQ(std::count(g.Pixels.begin(), g.Pixels.end(), SpareIndex), 0);
        EXPECT_EQ(g.Data, EncodeForCompile(g.Pixels));
        EXPECT_EQ(g.DataLength, g.Data.size());
    }
}

TEST(GeneratedGraphic, KeepRowsCutsAndRecodes) {
    Rng rng(17);
    const TGFX tall = MakeGraphic(rng, GraphicKind::Noise, {30, 20}, 1, false);
    // Rows of 30 pixels take 32 bytes with their fill, so 7 rows keep the first 224 bytes, and the
    // code must be made anew from those. Asking for 99 of 20 rows keeps them all.
    const TGFX cut = KeepRows(tall, 7);
    EXPECT_EQ(cut.Height, 7);
    EXPECT_EQ(cut.Pixels, Bytes(tall.Pixels.begin(), tall.Pixels.begin() + std::ptrdiff_t{7} * 32));
    EXPECT_EQ(cut.Data, EncodeForCompile(cut.Pixels));
    EXPECT_EQ(KeepRows(tall, 99).Pixels, tall.Pixels);
}

struct FirmwareCase {
    std::size_t Before;
    std::size_t After;
};

// Places the slot at the very start, at an odd offset and deep inside a large image. The search
// must return the slot's own offset each time, so the bytes put before it may not look like a
// container.
TEST(GeneratedFirmware, SlotIsTheFirstContainer) {
    const Bytes slot = SectionBuilder(MakeSection({.Seed = 19, .GraphicCount = 4})).slot(true);
    for (const FirmwareCase c :
         {FirmwareCase{0, 0}, FirmwareCase{1, 3}, FirmwareCase{0x30000, 0x20000}}) {
        SCOPED_TRACE(std::to_string(c.Before));
        const Bytes image =
            FirmwareAround(slot, {.Seed = 23, .BytesBefore = c.Before, .BytesAfter = c.After});
        // Also keeps the comparison of the slot's bytes at the end within the image.
        ASSERT_EQ(image.size(), c.Before + slot.size() + c.After);
        EXPECT_EQ(LocateContainer(image), c.Before);
        EXPECT_FALSE(FindTag(ByteView(image).first(c.Before), tags::TMS));
        EXPECT_TRUE(std::equal(slot.begin(), slot.end(),
                               image.begin() + static_cast<std::ptrdiff_t>(c.Before)));
    }
}

} // namespace
} // namespace tessaline::generators
