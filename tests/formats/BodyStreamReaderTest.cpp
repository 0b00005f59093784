/*
 * Checks how palette entries, graphic records and the YTS block are read out of a raw body stream.
 * The streams are joined from hand-made blocks, so offsets, lengths and cut ends are known to the
 * byte. Palette and YTS block are found by searching for their tag at any offset, whereas records
 * are scanned on a four-byte grid that starts at the first record. Much of the input is cut short
 * or claims too much, and the expected results fix how far reading still goes.
 */
#include "formats/BodyStream.h"
#include "formats/Error.h"
#include "support/SectionBuilder.h"
#include "support/TestBytes.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tessaline {
namespace {

using testsupport::Concat;
using testsupport::CraftedRecord;

// The tags as Bytes, so that Concat can join them with other blocks.
const Bytes XFG(tags::XFG.begin(), tags::XFG.end());
const Bytes TLP(tags::TLP.begin(), tags::TLP.end());
const Bytes YTS(tags::YTS.begin(), tags::YTS.end());

// A palette block whose entry i is 0xE0000000 + i.
Bytes Palette() {
    Bytes block = TLP;
    AppendLE32(block, 0x01000100);
    // The length of the whole block: 12 bytes of head and 256 entries of 4 bytes.
    AppendLE32(block, 1036);
    for (std::uint32_t i = 0; i < 256; ++i)
        AppendLE32(block, 0xE0000000 + i);
    return block;
}

// A well-formed record of length 28: 4 data bytes, no fill.
Bytes Record28(std::uint32_t id) {
    // The head takes 24 bytes. With 4 data bytes the length stays a multiple of 4, so a record
    // appended directly lands on the grid.
    return CraftedRecord({.RecordLength = 28, .ID = id, .DataLength = 4}, Bytes{1, 2, 3, 4});
}

TEST(FindTag, FindsTheFirstOccurrenceAtAnyOffset) {
    // The tags start at 3 and 7, so the expected 3 shows both that the first one wins and that no
    // alignment is required.
    const Bytes stream = Concat(Bytes{0x01, 'Y', 0x01}, TLP, TLP);
    EXPECT_EQ(FindTag(stream, tags::TLP), 3u);
    EXPECT_EQ(FindTag(stream, tags::XFG), std::nullopt);
    // Three bytes are fewer than the tag has, so the search must end without reading past them.
    EXPECT_EQ(FindTag(ByteView(TLP).first(3), tags::TLP), std::nullopt);
}

TEST(ReadPaletteEntries, ReadsTheEntriesAfterTheFirstTag) {
    // Three leading bytes put the block off any four-byte boundary.
    const Bytes stream = Concat(Bytes{7, 7, 7}, Palette(), Palette());
    const auto entries = ReadPaletteEntries(stream);
    ASSERT_TRUE(entries);
    for (std::uint32_t i = 0; i < 256; ++i)
        ASSERT_EQ((*entries)[i], 0xE0000000 + i) << i;
}

TEST(ReadPaletteEntries, CountsAMissingOrCutBlockAsNoPalette) {
    const Bytes block = Palette();
    EXPECT_TRUE(ReadPaletteEntries(block));
    // One byte less than the 1036 of a full block: a cut palette is rejected as a whole, not read
    // in part.
    EXPECT_EQ(ReadPaletteEntries(ByteView(block).first(1035)), std::nullopt);
    EXPECT_EQ(ReadPaletteEntries(Bytes(2000, 0x01)), std::nullopt);
}

struct ScanCase {
    std::string name;
    Bytes stream;
    std::vector<std::uint32_t> ids; // of the records read, in order
};

// A record's length leads to the next position, and where no tag stands there the scan moves on by
// 4. In the YTS case the count of 1 claims 32 bytes that include record 2, which is read all the
// same. A length of 56 that ends exactly at the stream's end skips the record inside it, and a
// head of 23 bytes is not read.
std::vector<ScanCase> ScanCases() {
    // No RecordLength is given, so it is 0 and a jump by it would never advance. The case with
    // length 8 jumps into its own head instead: the ID 0x47465801 is stored as 01 58 46 47, the
    // XFG tag, so a second record starts at byte 8 and takes its ID from the zero data length.
    Bytes zeroLength = CraftedRecord({.ID = 1});
    return {
        {"no record", Concat(Palette(), Bytes{0x01, 'D', 'N', 'E'}), {}},
        {"length 28 then a second tag", Concat(Record28(1), Record28(2)), {1, 2}},
        {"leading bytes set the grid", Concat(Bytes{9, 9, 9}, Record28(1), Record28(2)), {1, 2}},
        {"tag 2 bytes off the grid", Concat(Record28(1), Bytes{0, 0}, Record28(2)), {1}},
        {"palette between records", Concat(Record28(1), Palette(), Record28(2)), {1, 2}},
        {"palette before and after",
         Concat(Palette(), Record28(1), Record28(2), Palette()),
         {1, 2}},
        {"tag on the grid inside a YTS block",
         Concat(Record28(1), YTS, Bytes{0, 0, 1, 0}, Bytes(4, 0), Record28(2)),
         {1, 2}},
        {"length 0 steps on by 4", Concat(zeroLength, Record28(2)), {1, 2}},
        {"length below 24 scans into the record",
         Concat(CraftedRecord({.RecordLength = 8, .ID = 0x47465801}), Bytes(12, 0)),
         {0x47465801, 0}},
        {"length past the end",
         Concat(CraftedRecord({.RecordLength = 0xFFFFFFFC, .ID = 1}), Record28(2)),
         {1}},
        {"length exactly to the end",
         Concat(CraftedRecord({.RecordLength = 28 + 28, .ID = 1}), Bytes(4, 0), Record28(2)),
         {1}},
        {"head cut short",
         Concat(Record28(1), ByteView(CraftedRecord({.RecordLength = 24, .ID = 2})).first(23)),
         {1}},
    };
}

TEST(ReadGraphicRecords, ScansFromTheFirstRecordOnTheFourByteGrid) {
    for (const ScanCase& c : ScanCases()) {
        std::vector<std::uint32_t> ids;
        for (const GraphicRecord& record : ReadGraphicRecords(c.stream))
            ids.push_back(record.ID);
        EXPECT_EQ(ids, c.ids) << c.name;
    }
}

TEST(ReadGraphicRecords, ReadsTheHeadFieldsLittleEndian) {
    // Differing bytes in each field expose a swapped byte order or swapped fields. The record
    // length leaves 8 bytes after the head, but only the 5 that DataLength names belong to the
    // data.
    const Bytes stream = CraftedRecord({.RecordLength = 32,
                                        .ID = 0x04030201,
                                        .PixelCount = 0x0000AB00,
                                        .DataLength = 5,
                                        .Height = 0x0102,
                                        .Width = 0x0A0B},
                                       Bytes{5, 6, 7, 8, 9, 0, 0, 0});
    const auto records = ReadGraphicRecords(stream);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].ID, 0x04030201u);
    EXPECT_EQ(records[0].PixelCount, 0xAB00u);
    EXPECT_EQ(records[0].DataLength, 5u);
    EXPECT_EQ(records[0].Height, 0x0102);
    EXPECT_EQ(records[0].Width, 0x0A0B);
    EXPECT_EQ(records[0].Data, (Bytes{5, 6, 7, 8, 9}));
}

// DataLength is reduced to what is present, here from 100 to 7, so it agrees with the size of
// Data.
TEST(ReadGraphicRecords, KeepsTheDataThatIsThereWhenItRunsPastTheEnd) {
    const Bytes stream = CraftedRecord({.RecordLength = 124, .ID = 1, .DataLength = 100},
                                       Bytes{1, 2, 3, 4, 5, 6, 7});
    const auto records = ReadGraphicRecords(stream);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].DataLength, 7u);
    EXPECT_EQ(records[0].Data, (Bytes{1, 2, 3, 4, 5, 6, 7}));

    // Both lengths are the largest 32-bit value, where adding an offset in 32 bits would wrap
    // around. The record is still returned, with no data.
    const auto noData = ReadGraphicRecords(
        CraftedRecord({.RecordLength = 0xFFFFFFFF, .ID = 2, .DataLength = 0xFFFFFFFF}));
    ASSERT_EQ(noData.size(), 1u);
    EXPECT_EQ(noData[0].DataLength, 0u);
}

// "01 58 46 47 08 00 00 00" over and over: a record every 8 bytes, each claiming about
// 1.2 GB of data and so copying the rest of the stream.
Bytes OverlappingRecords(std::size_t bytes) {
    // The next unit supplies the rest of the head: its tag is read as the ID, and the one after
    // that as the data length.
    const Bytes unit{0x01, 'X', 'F', 'G', 0x08, 0x00, 0x00, 0x00};
    Bytes stream;
    while (stream.size() < bytes)
        stream.insert(stream.end(), unit.begin(), unit.end());
    return stream;
}

TEST(ReadGraphicRecords, BoundsTheDataThatOverlappingRecordsCopy) {
    const Bytes small = OverlappingRecords(4096);
    // Within the bound, every overlapping record is read with the rest of the stream.
    const auto records = ReadGraphicRecords(small);
    // The last record starts at byte 4072, where exactly the 24 bytes of a head remain: 4072 / 8 +
    // 1 = 510 records.
    ASSERT_EQ(records.size(), (4096 - 24) / 8 + 1);
    EXPECT_EQ(records[1].Data.size(), 4096u - 8 - 24);

    try {
        // The bound applies to the sum over all records. The first holds 4072 bytes and each later
        // one 8 fewer, so the total passes 100000 at the 26th.
        ReadGraphicRecords(small, 100000);
        FAIL() << "a stream past the bound was read";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(),
                     "The graphic records of this Tessaline hold more than 100000 bytes of data!");
    }
    // A megabyte of this would copy about 64 GB without the bound.
    EXPECT_THROW(ReadGraphicRecords(OverlappingRecords(1 << 20)), Error);
}

// The count is the two little-endian bytes after the first six, here 2, so the block has 12 + 2 *
// 32 = 76 bytes. The other head bytes are arbitrary and must be copied unchanged.
TEST(CopyYtsBlock, CopiesTwelvePlusThirtyTwoBytesPerEntry) {
    Bytes block = Concat(YTS, Bytes{0xAA, 0xBB, 2, 0, 0xCC, 0xDD, 0xEE, 0xFF},
                         testsupport::RandomBytes(64, 8));
    const Bytes stream = Concat(Record28(1), block, Bytes{0x01, 'D', 'N', 'E'});
    EXPECT_EQ(CopyYtsBlock(stream), block);
}

TEST(CopyYtsBlock, StopsAtTheEndOfTheStream) {
    // A count of 65535 claims over 2 MB, but only 110 bytes follow the two leading ones, and all
    // of them are copied.
    const Bytes cut = Concat(Bytes{1, 2}, YTS, Bytes{0, 0, 0xFF, 0xFF, 0, 0}, Bytes(100, 0x11));
    EXPECT_EQ(CopyYtsBlock(cut), Bytes(cut.begin() + 2, cut.end()));
    // The stream ends before the count, so what there is of the block is copied: the tag and one
    // byte.
    const Bytes noCount = Concat(Bytes{1, 2}, YTS, Bytes{0});
    EXPECT_EQ(CopyYtsBlock(noCount), Bytes(noCount.begin() + 2, noCount.end()));
    EXPECT_TRUE(CopyYtsBlock(Record28(1)).empty());
}

} // namespace
} // namespace tessaline
