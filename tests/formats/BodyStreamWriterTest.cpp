/*
 * Builds graphic records, a palette block and whole body streams, and checks them against bytes
 * laid out by hand or against what the readers return. The single-block tests come first.
 * StreamParts then joins the output of those same builders with a made-up YTS block, so the
 * BuildStream tests need to check only the order of the parts, the total size and the end marker.
 * The last test passes a written stream to the three read functions, which holds writer and
 * readers to one layout.
 */
#include "formats/BodyStream.h"
#include "formats/ByteReader.h"
#include "support/TestBytes.h"

#include <gtest/gtest.h>
#include <vector>

namespace tessaline {
namespace {

using testsupport::Concat;

const Bytes DNE(tags::DNE.begin(), tags::DNE.end());

PaletteEntries SomeEntries() {
    PaletteEntries entries{};
    // Entry i carries i in its second byte and 255 - i in its lowest, so entry 1 is 0x800001FE.
    // All entries differ, and a shifted index or swapped bytes would show.
    for (std::uint32_t i = 0; i < entries.size(); ++i)
        entries[i] = 0x80000000u | i << 8 | (255 - i);
    return entries;
}

TEST(BuildGraphicRecord, LaysOutTheHeadCodeAndFill) {
    const Bytes code{0xC1, 0x02, 0x03, 0x04, 0x05};
    // Five code bytes after the 24-byte head make 29, filled to 32. The size at offset 4 counts
    // the fill, while the length at offset 16 stays 5.
    const Bytes record = BuildGraphicRecord(0x11223344, 0x0001E000, 0x0140, 0x00F0, code);
    const Bytes expected =
        Concat(Bytes{0x01, 'X',  'F',  'G',  32, 0, 0, 0, 0x44, 0x33, 0x22, 0x11,
                     0x00, 0xE0, 0x01, 0x00, 5,  0, 0, 0, 0x40, 0x01, 0xF0, 0x00},
               code, Bytes{0, 0, 0});
    EXPECT_EQ(record, expected);
}

TEST(BuildGraphicRecord, FillsEveryCodeLengthToAMultipleOfFour) {
    struct Case {
        std::size_t codeLength, fill;
    };
    constexpr Case cases[] = {{0, 0}, {1, 3}, {2, 2}, {3, 1}, {4, 0}, {5, 3}, {8, 0}, {1023, 1}};
    for (const auto& [codeLength, fill] : cases) {
        const Bytes record = BuildGraphicRecord(1, 2, 3, 4, Bytes(codeLength, 0xAB));
        const ByteReader reader(record);
        EXPECT_EQ(record.size(), 24 + codeLength + fill) << codeLength;
        EXPECT_EQ(reader.le32(4), record.size()) << codeLength;
        EXPECT_EQ(reader.le32(16), codeLength) << codeLength;
        // The slice asks for four bytes but stops at the record's end, so its size is the number
        // of fill bytes: one for 1023 code bytes, none for 8.
        EXPECT_EQ(reader.slice(24 + codeLength, 4).size(), fill) << codeLength;
        for (const std::uint8_t b : reader.slice(24 + codeLength, 4))
            EXPECT_EQ(b, 0) << codeLength;
    }
}

TEST(BuildPaletteBlock, WritesTagFormatLengthAndEntries) {
    const PaletteEntries entries = SomeEntries();
    const Bytes block = BuildPaletteBlock(entries);
    const ByteReader reader(block);
    ASSERT_EQ(block.size(), PaletteBlockSize);
    EXPECT_TRUE(reader.matches(0, Bytes{0x01, 'T', 'L', 'P', 0x00, 0x01, 0x00, 0x01}));
    // 12 bytes of head and 256 entries of four bytes make 1036.
    EXPECT_EQ(reader.le32(8), 1036u);
    for (std::size_t i = 0; i < 256; ++i)
        ASSERT_EQ(reader.le32(12 + 4 * i), entries[i]) << i;
}

struct StreamParts {
    // Code lengths 3 and 5 both need fill, so reading the second record back works only if the
    // fill after the first is stepped over.
    std::vector<Bytes> records{BuildGraphicRecord(7, 20, 4, 5, Bytes{1, 2, 3}),
                               BuildGraphicRecord(9, 1, 1, 1, Bytes{4, 5, 6, 7, 8})};
    Bytes palette = BuildPaletteBlock(SomeEntries());
    Bytes yts = Concat(Bytes{0x01, 'Y', 'T', 'S', 0, 0, 1, 0, 0, 0, 0, 0}, Bytes(32, 0x77));
};

TEST(BuildStream, WritesHeaderRecordsPaletteYtsAndEndInThatOrder) {
    const StreamParts parts;
    const Bytes stream = BuildStream(parts.records, parts.palette, parts.yts);
    const Bytes header{0x01, 'T', 'M', 'S', 12, 0, 0, 0};
    const Bytes body = Concat(parts.records[0], parts.records[1], parts.palette, parts.yts, DNE);
    const ByteReader reader(stream);
    EXPECT_TRUE(reader.matches(0, header));
    // The total counts the 12-byte header too, so it is compared with the finished stream rather
    // than written into the expected header.
    EXPECT_EQ(reader.le32(8), stream.size());
    EXPECT_EQ(Bytes(stream.begin() + 12, stream.end()), body);
}

TEST(BuildStream, PutsTheEndMarkerRightAfterThePaletteWithoutYts) {
    const StreamParts parts;
    const Bytes stream = BuildStream(parts.records, parts.palette, {});
    EXPECT_EQ(Bytes(stream.begin() + 12, stream.end()),
              Concat(parts.records[0], parts.records[1], parts.palette, DNE));
    EXPECT_EQ(ByteReader(stream).le32(8), stream.size());
}

TEST(BuildStream, ReadsBackWhatItWrote) {
    const StreamParts parts;
    const Bytes stream = BuildStream(parts.records, parts.palette, parts.yts);

    const auto records = ReadGraphicRecords(stream);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].ID, 7u);
    EXPECT_EQ(records[0].PixelCount, 20u);
    EXPECT_EQ(records[0].Height, 4);
    EXPECT_EQ(records[0].Width, 5);
    // The fill byte after these three code bytes must not come back as data.
    EXPECT_EQ(records[0].Data, (Bytes{1, 2, 3}));
    EXPECT_EQ(records[1].ID, 9u);
    EXPECT_EQ(records[1].Data, (Bytes{4, 5, 6, 7, 8}));
    EXPECT_EQ(ReadPaletteEntries(stream), SomeEntries());
    EXPECT_EQ(CopyYtsBlock(stream), parts.yts);
}

} // namespace
} // namespace tessaline
