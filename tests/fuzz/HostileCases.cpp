/*
 * Builds broken or extreme inputs as byte strings and pairs each with the outcome expected from
 * the core, the document and the command-line tool. Most builders start from ValidStream or from a
 * palette-first section and falsify one field, so a wrong result points at one cause. The table
 * keeps function pointers, so no input is built until a test calls Make. Its expected texts must
 * match the wording of CoreOutcome and RecordingInterface exactly, and they depend on the bytes
 * chosen here, so a builder and its row change together.
 */
#include "HostileCases.h"

#include "formats/BodyStream.h"
#include "formats/SectionContainer.h"
#include "image/Graphic.h"
#include "support/BitmapFiles.h"
#include "support/SectionBuilder.h"
#include "support/TestBytes.h"
#include "support/TestPalettes.h"

#include <algorithm>
#include <string>

namespace tessaline::hostile {

using namespace testsupport;

namespace {

constexpr std::size_t MiB = std::size_t{1} << 20;

// The ID of the graphic a case breaks, unless it says otherwise.
constexpr std::uint32_t CraftedId = 0x10057;

Bytes Marker() {
    return Bytes(ContainerMarker.begin(), ContainerMarker.end());
}

// A bare stream whose palette comes first, before the records a case adds.
SectionBuilder WithPalette() {
    SectionBuilder section;
    section.palette(TintedGreys());
    return section;
}

// The well-formed record that follows a broken one, to show that reading goes on.
Bytes ValidSecondRecord() {
    // Graphic 7 states 8 pixels in 2 rows of 4, and its code 08 22 is one run of eight pixels of
    // value 0x22, which fills them exactly.
    return BuildGraphicRecord(7, 8, 2, 4, Bytes{0x08, 0x22});
}

// One graphic of 4 x 4 pixels whose record states every field itself.
Bytes StreamWithCode(std::uint32_t pixelCount, const Bytes& code) {
    // Both lengths are derived from the code, so only the pixel count or the code itself can be at
    // fault. A record without code takes 24 bytes; two bytes of code make it 26.
    const auto length = static_cast<std::uint32_t>(code.size());
    return WithPalette()
        .crafted({.RecordLength = 24 + length,
                  .ID = CraftedId,
                  .PixelCount = pixelCount,
                  .DataLength = length,
                  .Height = 4,
                  .Width = 4},
                 code)
        .stream();
}

// Only the record length lies: the true one is 28, and 10 05 fills all 16 pixels. The graphic
// itself thus decodes without a mismatch, and the count of graphics shows whether the second
// record was reached.
Bytes StreamWithRecordLength(std::uint32_t recordLength) {
    return WithPalette()
        .crafted({.RecordLength = recordLength,
                  .ID = CraftedId,
                  .PixelCount = 16,
                  .DataLength = 4,
                  .Height = 4,
                  .Width = 4},
                 Bytes{0x10, 0x05, 0x00, 0x00})
        .bytes(ValidSecondRecord())
        .stream();
}

Bytes EmptyFile() {
    return {};
}

Bytes MarkerAlone() {
    return Marker();
}

// The filler puts the marker at offset 300. Unlike the cases whose marker opens the file, this one
// expects no info box before the error.
Bytes MarkerNearEnd() {
    // Size 144: a 32-byte body that is never there.
    return Concat(Bytes(300, 0x55), Marker(), Bytes{0x00, 0x00, 0x00, 0x90}, Bytes(50, 0xFF));
}

// The stated size includes a header of 112 bytes, so subtracting that from 0 would go below zero.
// The row expects the same buffer error as for an empty body.
Bytes SizeZero() {
    return ContainerWith(0, Zlib(ValidStream()));
}
// The smallest size that covers the header, which leaves exactly zero bytes for the body.
Bytes Size112() {
    return ContainerWith(112, Zlib(ValidStream()));
}
// The zlib stream is whole and is followed by 20 stray bytes. All three graphics are expected, so
// neither the excessive size nor the trailing bytes may count as an error.
Bytes SizePastEnd() {
    return ContainerWith(0xFFFF, Concat(Zlib(ValidStream()), Bytes(20, 0xEE)));
}

Bytes ZlibCorrupt() {
    Bytes body = Zlib(ValidStream());
    // Flipping bits keeps the length, so inflate meets bad data instead of running out of input.
    // Starting a third of the way in spares the zlib header. The body needs at least 11 bytes for
    // the eight changed ones to fit.
    for (std::size_t i = body.size() / 3; i < body.size() / 3 + 8; ++i)
        body[i] ^= 0xA5;
    return ContainerWith(body);
}

Bytes ZlibTruncated() {
    Bytes body = Zlib(ValidStream());
    // What remains is intact, so inflate simply runs out of input: a buffer error, not a data
    // error.
    body.resize(body.size() / 2);
    return ContainerWith(body);
}

// A zlib stream made with a preset dictionary says so in its header, and inflate stops there to
// ask for it before giving any output.
Bytes ZlibPresetDictionary() {
    return ContainerWith(Zlib(ValidStream(), 1, FromText("Tessaline")));
}

Bytes TextsWithoutTerminator() {
    Bytes container = ContainerWith(ValidStream());
    // No zero byte is left from offset 16 to the end of the header, so reading a text up to its
    // terminator would run on into the body. The first 16 bytes stay, and the container is still
    // recognised.
    std::fill(container.begin() + 16, container.begin() + ContainerHeaderSize, 'A');
    return container;
}

// The tag is there but only the first 100 bytes of the block follow it. The whole graphic before
// it does not save the load: a section without a usable palette is an error.
Bytes PaletteTagNearEnd() {
    const Bytes palette = BuildPaletteBlock(TintedGreys());
    return SectionBuilder()
        .record(1, 8, 2, 4, Bytes{0x08, 0x11})
        .bytes(ByteView(palette).first(100))
        .stream();
}

// Stepping on by this length would stay on the same record for good. The second record must still
// be found.
Bytes RecordLengthZero() {
    return StreamWithRecordLength(0);
}
// Shorter than the record's own head, so a plain step would land inside it. Two graphics are
// expected here too.
Bytes RecordLengthFour() {
    return StreamWithRecordLength(4);
}
// In 32-bit arithmetic this equals minus 4, so adding it to an offset could step backwards. Only
// the first graphic is expected, as the second lies within the claimed length.
Bytes RecordLengthNear4GiB() {
    return StreamWithRecordLength(0xFFFFFFFC);
}

Bytes RecordHeadCutShort() {
    const Bytes head = CraftedRecord({.RecordLength = 28,
                                      .ID = CraftedId,
                                      .PixelCount = 4,
                                      .DataLength = 4,
                                      .Height = 1,
                                      .Width = 4});
    // Fourteen of the 24 bytes of a head: the tag can be recognised, but later fields would be
    // read past the end.
    return Concat(WithPalette().stream(), ByteView(head).first(14));
}

// The two bytes present already fill the 16 pixels, yet a decode error is expected because the
// stated data runs far past the end.
Bytes DataLengthPastEnd() {
    return WithPalette()
        .crafted({.RecordLength = 40,
                  .ID = CraftedId,
                  .PixelCount = 16,
                  .DataLength = 0x7FFFFFF0,
                  .Height = 4,
                  .Width = 4},
                 Bytes{0x10, 0x05})
        .stream();
}

// The code yields one run of 127 pixels against a claim of 4,294,967,295.
Bytes PixelCountMax() {
    return StreamWithCode(0xFFFFFFFF, {0x7F, 0x01});
}

// Each record is 24 bytes and claims 4 GiB: without a load-wide ceiling a few kilobytes
// would ask for hundreds of gigabytes.
Bytes ManyHugePixelCounts() {
    SectionBuilder section = WithPalette();
    for (std::uint32_t i = 0; i < 200; ++i)
        section.crafted(
            {.RecordLength = 24, .ID = i, .PixelCount = 0xFFFFFFFF, .Height = 4, .Width = 4}, {});
    return section.container(true);
}

// A code that fills all of a pixel count above the one-graphic ceiling: the graphic is held
// to the ceiling, which must show as a decode error although the code itself is whole.
Bytes PixelCountPastLimitDecodedWhole() {
    const std::uint32_t pixelCount = MaxPixelBytes + std::size_t{127} * 1000;
    Bytes code;
    // 127 is the longest run, since a set top bit marks literals instead. With 200 pixels left,
    // the loop writes runs of 127 and 73, then stops.
    for (std::uint32_t left = pixelCount; left > 0;) {
        const auto run = static_cast<std::uint8_t>(std::min<std::uint32_t>(left, 127));
        code.insert(code.end(), {run, 0x02});
        left -= run;
    }
    return ContainerWith(Zlib(WithPalette().record(4, pixelCount, 4, 4, code).stream(), 9));
}

// 65535 x 65535 is 4,294,836,225, beyond a signed 32-bit integer. The code fills the 16 stated
// pixels and no mismatch is expected, so decoding must go by the pixel count and not by this
// product.
Bytes Square65535() {
    return WithPalette()
        .crafted({.RecordLength = 28,
                  .ID = CraftedId,
                  .PixelCount = 16,
                  .DataLength = 2,
                  .Height = 0xFFFF,
                  .Width = 0xFFFF},
                 Bytes{0x10, 0x03, 0x00, 0x00})
        .bytes(ValidSecondRecord())
        .stream();
}

// Width is zero in the first record and height in the second, so dividing by either would fail.
// Both share an ID and both are still counted.
Bytes ZeroWidthAndHeight() {
    return WithPalette()
        .crafted({.RecordLength = 24, .ID = CraftedId, .Height = 4}, {})
        .crafted({.RecordLength = 24, .ID = CraftedId, .Width = 4}, {})
        .bytes(ValidSecondRecord())
        .stream();
}

Bytes RunWithoutValue() {
    return StreamWithCode(16, {0x10});
}
// 0x90 is the literal bit plus 16, but only two values follow.
Bytes LiteralShort() {
    return StreamWithCode(16, {0x90, 0x01, 0x02});
}
// A run of 127 into 16 pixels would write 111 too many.
Bytes CodeOverflows() {
    return StreamWithCode(16, {0x7F, 0x01});
}

// Every record has the same ID and no pixels, and all 60000 must be kept.
Bytes TinyRecords60000() {
    SectionBuilder section = WithPalette();
    for (int i = 0; i < 60000; ++i)
        section.crafted({.RecordLength = 24, .ID = CraftedId}, {});
    return section.container(true);
}

// "01 58 46 47 08 00 00 00" repeated: a record every 8 bytes, each claiming about 1.2 GB of
// data, so each would copy the rest of the megabyte.
Bytes OverlappingRecords() {
    // The claimed length is the tag read little-endian, 0x47465801 or 1,195,792,385. Copying the
    // rest of the file for each of the 131072 records would take about 64 GiB; the 256 MiB ceiling
    // is met after some 256 of them.
    Bytes pattern;
    for (int i = 0; i < (1 << 17); ++i)
        pattern.insert(pattern.end(), {0x01, 'X', 'F', 'G', 0x08, 0x00, 0x00, 0x00});
    return Concat(WithPalette().stream(), pattern);
}

Bytes YtsCountNearEnd() {
    Bytes yts{0x01, 'Y', 'T', 'S', 0x00, 0x00, 0xFF, 0xFF};
    // The block ends after 28 bytes, whatever its count says, and the row expects just those 28.
    yts.resize(28, 0x5A);
    return Concat(WithPalette().bytes(ValidSecondRecord()).stream(), yts);
}

Bytes MarkerInsideBody() {
    return Concat(
        Bytes(64, 0x33),
        WithPalette().record(9, 4, 1, 4, Bytes{0x84, 0x0E, 0xF1, 0x01, 0x00}).container(false));
}

// Deflate packs zeros about a thousand to one, so 40 MiB shrink to some 40 KB and fit the stated
// size. The graphics come after the zeros, so inflating must go all the way.
Bytes InflatesToTensOfMB() {
    return ContainerWith(0xFFFF, ZlibOfZerosThen(40 * MiB, ValidStream()));
}

Bytes NotAPicture() {
    return FromText("This is a note about the palette, not a picture.\n");
}

// The header claims 1.6 billion pixels with 64 bytes behind it.
Bytes BitmapClaimingHugeSize() {
    return Concat(BitmapHeaderClaiming(40000, 40000), Bytes(64, 0x7F));
}

} // namespace

// The table is built on the first call and the reference stays valid until the program ends. Names
// must be unique and made of letters, digits and underscores, as they serve as test names and as
// keys of the input cache.
const std::vector<HostileCase>& HostileCases() {
    using K = InputKind;
    const std::string binary = "info: Binary Tessaline";
    const std::string bare = "info: True Tessaline";
    // The document shows this text in a plain box while the tool prints it bare, hence the two
    // forms.
    const std::string decode = "plain: Erreur de d\u00e9compression";
    const std::string decodeText = "Erreur de d\u00e9compression";
    const std::string overlap =
        "The graphic records of this Tessaline hold more than 256 MiB of data!";
    // clang-format off
    static const std::vector<HostileCase> cases{
        // name, kind, input,
        //   core, document messages, tool status, tool stderr[, slow]
        {"empty_file", K::SectionFile, EmptyFile,
           "no section", "error: No Tessaline in this file!", 1, "No Tessaline in this file!"},
        {"marker_alone", K::SectionFile, MarkerAlone,
           "inflate: buffer error", binary + " | error: buffer error", 1, "buffer error"},
        {"marker_near_end", K::SectionFile, MarkerNearEnd,
           "inflate: buffer error", "error: buffer error", 1, "buffer error"},
        {"size_zero", K::SectionFile, SizeZero,
           "inflate: buffer error", binary + " | error: buffer error", 1, "buffer error"},
        {"size_112", K::SectionFile, Size112,
           "inflate: buffer error", binary + " | error: buffer error", 1, "buffer error"},
        {"size_past_end", K::SectionFile, SizePastEnd,
           "graphics 3, mismatches 0, yts 44", binary, 0, "Binary Tessaline"},
        {"zlib_corrupt", K::SectionFile, ZlibCorrupt,
           "inflate: data error", binary + " | error: data error", 1, "data error"},
        {"zlib_truncated", K::SectionFile, ZlibTruncated,
           "inflate: buffer error", binary + " | error: buffer error", 1, "buffer error"},
        {"zlib_preset_dictionary", K::SectionFile, ZlibPresetDictionary,
           "inflate: need dictionary", binary + " | error: need dictionary", 1, "need dictionary"},
        {"texts_without_terminator", K::SectionFile, TextsWithoutTerminator,
           "graphics 3, mismatches 0, yts 44", binary, 0, "Binary Tessaline"},
        {"palette_tag_near_end", K::SectionFile, PaletteTagNearEnd,
           "no palette", bare + " | error: No palette!", 1, "No palette!"},
        {"record_length_zero", K::SectionFile, RecordLengthZero,
           "graphics 2, mismatches 0, yts 0", bare, 0, "True Tessaline"},
        {"record_length_four", K::SectionFile, RecordLengthFour,
           "graphics 2, mismatches 0, yts 0", bare, 0, "True Tessaline"},
        {"record_length_near_4gib", K::SectionFile, RecordLengthNear4GiB,
           "graphics 1, mismatches 0, yts 0", bare, 0, "True Tessaline"},
        {"record_head_cut_short", K::SectionFile, RecordHeadCutShort,
           "no graphics", bare + " | error: No graphics!", 1, "No graphics!"},
        {"data_length_past_end", K::SectionFile, DataLengthPastEnd,
           "graphics 1, mismatches 1, yts 0", bare + " | " + decode, 0, decodeText},
        {"pixel_count_max", K::SectionFile, PixelCountMax,
           "graphics 1, mismatches 1, yts 0", bare + " | " + decode, 0, decodeText},
        {"many_huge_pixel_counts", K::SectionFile, ManyHugePixelCounts,
           "graphics 200, mismatches 200, yts 0", binary + " | " + decode + " x200", 0, decodeText},
        {"pixel_count_past_limit_decoded_whole", K::SectionFile, PixelCountPastLimitDecodedWhole,
           "graphics 1, mismatches 1, yts 0", binary + " | " + decode, 0, decodeText, true},
        {"size_65535_square", K::SectionFile, Square65535,
           "graphics 2, mismatches 0, yts 0", bare, 0, "True Tessaline"},
        {"zero_width_and_height", K::SectionFile, ZeroWidthAndHeight,
           "graphics 3, mismatches 0, yts 0", bare, 0, "True Tessaline"},
        {"run_without_value", K::SectionFile, RunWithoutValue,
           "graphics 1, mismatches 1, yts 0", bare + " | " + decode, 0, decodeText},
        {"literal_short", K::SectionFile, LiteralShort,
           "graphics 1, mismatches 1, yts 0", bare + " | " + decode, 0, decodeText},
        {"code_overflows_pixel_count", K::SectionFile, CodeOverflows,
           "graphics 1, mismatches 1, yts 0", bare + " | " + decode, 0, decodeText},
        {"tiny_records_60000", K::SectionFile, TinyRecords60000,
           "graphics 60000, mismatches 0, yts 0", binary, 0, "Binary Tessaline"},
        {"overlapping_records", K::SectionFile, OverlappingRecords,
           "records: " + overlap, bare + " | error: " + overlap, 1, overlap, true},
        {"yts_count_near_end", K::SectionFile, YtsCountNearEnd,
           "graphics 1, mismatches 0, yts 28", bare, 0, "True Tessaline"},
        {"marker_inside_body", K::SectionFile, MarkerInsideBody,
           "graphics 1, mismatches 0, yts 0", "", 0, ""},
        {"inflates_to_tens_of_mb", K::SectionFile, InflatesToTensOfMB,
           "graphics 3, mismatches 0, yts 44", binary, 0, "Binary Tessaline", true},
        {"not_a_picture", K::PictureFile, NotAPicture,
           "picture: unreadable", "error: Cannot read picture", 1, "Cannot read picture"},
        {"bitmap_claiming_huge_size", K::PictureFile, BitmapClaimingHugeSize,
           "picture: unreadable", "error: Cannot read picture", 1, "Cannot read picture"},
    };
    // clang-format on
    return cases;
}

// Rows are padded to a multiple of four. In the first graphic 85 gives five literals and 03 00
// three fill pixels, so 3 rows of 8 make 24. The lone pixel is padded to 4. Rows expecting
// "graphics 3, mismatches 0, yts 44" depend on this content.
Bytes ValidStream() {
    // 5 x 3 with fill (stride 8), 4 x 2 without, and a lone pixel.
    return SectionBuilder()
        .record(0x10057, 24, 3, 5,
                Bytes{0x85, 1, 2, 3, 4, 5, 0x03, 0, 0x05, 7, 0x03, 0, 0x05, 9, 0x03, 0})
        .record(2, 8, 2, 4, Bytes{0x08, 0x11})
        .record(3, 4, 1, 1, Bytes{0x81, 0xFE, 0x03, 0x00})
        .palette(TintedGreys())
        .yts(0xA5)
        .stream();
}

} // namespace tessaline::hostile
