/*
 * Runs ReadPngPicture on small PNG files put together in memory chunk by chunk, so that each case
 * controls the bytes it depends on. Most reads go through ReadQuietly, which also insists that
 * nothing reaches stderr, or through FailureOf, which turns the outcome into a string to compare;
 * one test feeds the reader from a PngInput of its own. A palette picture is expected as one index
 * byte a pixel plus a table of colours with alpha, and other pictures as four RGBA bytes a pixel.
 */
#include "image/PngPicture.h"

#include "image/IndexedPng.h"
#include "support/PngFiles.h"
#include "support/TestBytes.h"
#include "support/TestPalettes.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tessaline {
namespace {

using namespace testsupport;

constexpr std::size_t MiB = std::size_t{1024} * 1024;
// The first two values bound the sides and the last one the memory for the pixels. All are far
// above what the small files here need, so a failure under these limits has some other cause.
const PngLimits Roomy{65535, 65535, 8 * MiB, 64 * MiB};

// Chunk text with its NUL separators.
template <std::size_t N> Bytes Text(const char (&text)[N]) {
    // N counts the NUL that ends the literal, so N - 1 drops that one and keeps those inside:
    // "a\0b" gives 3 bytes, where a length taken from strlen would be 1.
    return Bytes(text, text + N - 1);
}

// Serves for any chunk data made of single bytes, such as the alphas of a palette's tRNS, and not
// just for colours.
Bytes Rgb(std::initializer_list<std::uint8_t> bytes) {
    return Bytes(bytes);
}

// PNG stores 16-bit numbers high byte first: 0x1234 becomes 12 34. The samples in the tRNS of a
// grey or RGB picture have this form even at 8 bits or fewer, so grey 7 is written as 00 07.
Bytes Be16(std::initializer_list<std::uint16_t> values) {
    Bytes out;
    for (const std::uint16_t v : values)
        out.insert(out.end(), {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
    return out;
}

// Every read of this file goes through libpng's callbacks; nothing may reach stderr.
PngPicture ReadQuietly(ByteView file, const PngLimits& limits = Roomy) {
    ::testing::internal::CaptureStderr();
    // GetCapturedStderr also ends the capture, so it has to run on both ways out; GoogleTest
    // aborts if a second capture starts while one is open. The exception is passed on for the
    // caller to judge.
    try {
        PngPicture picture = ReadPngPicture(file, limits);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        return picture;
    } catch (...) {
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        throw;
    }
}

// Gives "read" on success, so one comparison covers both outcomes. PngTooLarge is caught first to
// keep it apart from the failures that are told by their message.
std::string FailureOf(ByteView file, const PngLimits& limits = Roomy) {
    try {
        ReadQuietly(file, limits);
    } catch (const PngTooLarge&) {
        return "too large";
    } catch (const Error& e) {
        return e.what();
    }
    return "read";
}

TEST(PngPicture, APalettePictureKeepsItsIndicesAndItsTableWithTheAlphaOfTrns) {
    // 2 bits a pixel, three colours, the first of them half see-through.
    const Bytes file = Concat(PngSignature(), PngHeader(4, 2, 2, PngPalette),
                              PngChunk("PLTE", Rgb({10, 20, 30, 40, 50, 60, 70, 80, 90})),
                              PngChunk("tRNS", Rgb({0x40})),
                              PngImageData({{0b00'01'10'01}, {0b10'10'00'00}}), PngEnd());
    const PngPicture picture = ReadQuietly(file);
    ASSERT_TRUE(picture.isPalette());
    EXPECT_EQ(picture.Width, 4u);
    EXPECT_EQ(picture.Height, 2u);
    // Each row packs four pixels into one byte, the leftmost in the highest bits: 00 01 10 01
    // unpacks to 0, 1, 2, 1. The tRNS chunk has one alpha for three colours, and the entries it
    // does not reach are opaque.
    EXPECT_EQ(picture.Pixels, (Bytes{0, 1, 2, 1, 2, 2, 0, 0}));
    EXPECT_EQ(picture.Table,
              (std::vector<PngColour>{{10, 20, 30, 0x40}, {40, 50, 60, 255}, {70, 80, 90, 255}}));
}

// What the PNG export writes comes back index for index, whatever colours the entries share.
TEST(PngPicture, ReadsBackEveryIndexThePngExportWrites) {
    TGFX graphic;
    graphic.ID = 7;
    graphic.Width = 255;
    graphic.Height = 2;
    graphic.RowFill = 1;
    // Each row takes 256 bytes, 255 pixels and one fill byte set to 0. As 7 is odd, the steps of 7
    // modulo 256 give every pixel of a row a different index.
    for (int i = 0; i < 2 * 256; ++i)
        graphic.Pixels.push_back(static_cast<std::uint8_t>(i % 256 == 255 ? 0 : (i * 7) % 256));
    PaletteEntries entries = GreyPalette(256);
    entries[3] = Raw(0, 0, 0, 0); // transparent
    std::array<DisplayColour, 256> colours{};
    // With a single colour throughout, an index cannot be recovered by looking up its colour, and
    // merging equal entries would show at once. Red is the lowest byte, so the table reads 0x56,
    // 0x34, 0x12.
    colours.fill(0x123456); // every entry shows one colour

    const PngPicture picture = ReadQuietly(WriteIndexedPng(graphic, colours, entries));
    ASSERT_EQ(picture.Table.size(), 256u);
    EXPECT_EQ(picture.Table[3], (PngColour{0x56, 0x34, 0x12, 0}));
    EXPECT_EQ(picture.Table[4], (PngColour{0x56, 0x34, 0x12, 255}));
    // The picture's rows have no fill byte, so its stride is 255 against 256 in the graphic.
    for (std::size_t y = 0; y < 2; ++y)
        for (std::size_t x = 0; x < 255; ++x)
            ASSERT_EQ(picture.Pixels[y * 255 + x], graphic.Pixels[y * 256 + x]) << x << "," << y;
}

// The treatment of tRNS differs by format, and the cases pin that down: a matching 8-bit grey
// turns into black with alpha 0, while a matching 1-bit grey keeps its 255 and an RGB match keeps
// its colour.
TEST(PngPicture, TrueColourComesAsRgbaWithTheColoursTheImportHasAlwaysSeen) {
    const struct {
        const char* name;
        Bytes file;
        // True for an alpha channel and for a tRNS chunk. Where it is false the pixels still have
        // four bytes, with alpha 255.
        bool alpha;
        std::vector<PngColour> pixels;
    } cases[] = {
        // (v x 255 + 32767) / 65535: 128 rounds down, 129 up, 32767 and 32768 to 127 and 128.
        {"16-bit grey is scaled by rounding",
         Concat(PngSignature(), PngHeader(5, 1, 16, PngGrey),
                PngImageData({Be16({128, 129, 32767, 32768, 65535})}), PngEnd()),
         false,
         {{0, 0, 0, 255},
          {1, 1, 1, 255},
          {127, 127, 127, 255},
          {128, 128, 128, 255},
          {255, 255, 255, 255}}},
        {"2-bit grey is spread over 0 to 255",
         Concat(PngSignature(), PngHeader(4, 1, 2, PngGrey), PngImageData({{0b00'01'10'11}}),
                PngEnd()),
         false,
         {{0, 0, 0, 255}, {85, 85, 85, 255}, {170, 170, 170, 255}, {255, 255, 255, 255}}},
        {"grey of tRNS is transparent black",
         Concat(PngSignature(), PngHeader(2, 1, 8, PngGrey), PngChunk("tRNS", Be16({7})),
                PngImageData({{7, 8}}), PngEnd()),
         true,
         {{0, 0, 0, 0}, {8, 8, 8, 255}}},
        {"at 1 bit, the grey of tRNS keeps its colour",
         Concat(PngSignature(), PngHeader(2, 1, 1, PngGrey), PngChunk("tRNS", Be16({1})),
                PngImageData({{0b10'000000}}), PngEnd()),
         true,
         {{255, 255, 255, 0}, {0, 0, 0, 255}}},
        {"grey and alpha",
         Concat(PngSignature(), PngHeader(1, 1, 8, PngGreyAlpha), PngImageData({{90, 33}}),
                PngEnd()),
         true,
         {{90, 90, 90, 33}}},
        {"the colour of tRNS is see-through and keeps its colour",
         Concat(PngSignature(), PngHeader(2, 1, 8, PngRgb), PngChunk("tRNS", Be16({10, 20, 30})),
                PngImageData({{10, 20, 30, 10, 20, 31}}), PngEnd()),
         true,
         {{10, 20, 30, 0}, {10, 20, 31, 255}}},
        // Matched on the 16-bit samples: the second pixel scales to the same colour.
        {"16-bit tRNS is matched before scaling",
         Concat(PngSignature(), PngHeader(2, 1, 16, PngRgb),
                PngChunk("tRNS", Be16({0x1234, 0x5678, 0x9ABC})),
                PngImageData({Be16({0x1234, 0x5678, 0x9ABC, 0x1235, 0x5678, 0x9ABC})}), PngEnd()),
         true,
         {{0x12, 0x56, 0x9A, 0}, {0x12, 0x56, 0x9A, 255}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PngPicture picture = ReadQuietly(c.file);
        ASSERT_FALSE(picture.isPalette());
        EXPECT_EQ(picture.HasAlpha, c.alpha);
        // Ends the test on a wrong size, because the loop below reads up to byte 4 * i + 3 of the
        // picture.
        ASSERT_EQ(picture.Pixels.size(), c.pixels.size() * 4);
        for (std::size_t i = 0; i < c.pixels.size(); ++i) {
            const PngColour got{picture.Pixels[4 * i], picture.Pixels[4 * i + 1],
                                picture.Pixels[4 * i + 2], picture.Pixels[4 * i + 3]};
            // The casts print the channels as numbers; a byte sent to a stream would appear as a
            // character.
            EXPECT_EQ(got, c.pixels[i])
                << "pixel " << i << ": " << int(got.Red) << " " << int(got.Green) << " "
                << int(got.Blue) << " " << int(got.Alpha);
        }
    }
}

TEST(PngPicture, FailuresSayWhyInLibpngsWordsOrTheReadersOwn) {
    const Bytes twoColours = PngChunk("PLTE", Rgb({1, 2, 3, 4, 5, 6}));
    // Also the source of the "cut short" case: dropping 20 bytes removes the 12-byte IEND chunk
    // and the last 8 bytes of the image data chunk, its CRC among them.
    const Bytes valid = Concat(PngSignature(), PngHeader(2, 1, 8, PngPalette), twoColours,
                               PngImageData({{0, 1}}), PngEnd());
    // Reasons are matched in full, so a change in libpng's wording shows up here. Pixel positions
    // are (x, y) from 0 and name the first bad pixel: of the indices 5 and 7 in row 1, the 5 at
    // (1, 1) is reported. A 2-bit pixel can hold 3, which a table of three colours does not have.
    const struct {
        const char* name;
        Bytes file;
        std::string reason;
    } cases[] = {
        {"an index beyond the table",
         Concat(PngSignature(), PngHeader(4, 2, 8, PngPalette), twoColours,
                PngImageData({{0, 1, 1, 0}, {1, 5, 7, 0}}), PngEnd()),
         "pixel (1, 1) has index 5, beyond its 2-colour table"},
        {"a packed index beyond the table",
         Concat(PngSignature(), PngHeader(4, 1, 2, PngPalette),
                PngChunk("PLTE", Rgb({1, 2, 3, 4, 5, 6, 7, 8, 9})), PngImageData({{0b00'01'10'11}}),
                PngEnd()),
         "pixel (3, 0) has index 3, beyond its 3-colour table"},
        {"no PLTE",
         Concat(PngSignature(), PngHeader(2, 1, 8, PngPalette), PngImageData({{0, 1}}), PngEnd()),
         "IDAT: Missing PLTE before IDAT"},
        {"a bad filter byte",
         Concat(PngSignature(), PngHeader(2, 1, 8, PngPalette), twoColours,
                PngImageData({{0, 1}}, 9), PngEnd()),
         "bad adaptive filter value"},
        {"cut short", Bytes(valid.begin(), valid.end() - 20),
         "the file ends before its PNG data does"},
        {"a text chunk claiming a gigabyte",
         Concat(PngSignature(), PngHeader(1, 1, 8, PngPalette), twoColours,
                PngChunkClaiming("tEXt", 1u << 30), PngEnd()),
         "the file ends before its PNG data does (first warning: tEXt: chunk data is too "
         "large)"},
        {"no PNG at all", FromText("BM not a PNG"), "Not a PNG file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FailureOf(c.file), c.reason);
    }
    // The uncut file reads, so the failure of its shortened copy comes from the cut alone.
    EXPECT_EQ(FailureOf(valid), "read");
}

// A file read as libpng asks for it: the input's own failure is the reason.
TEST(PngPicture, AReadThatFailsGivesTheInputsReason) {
    // Hands out its bytes and then fails, as a disk error in the middle of a file would.
    class FailingAfter : public PngInput {
    public:
        explicit FailingAfter(Bytes bytes) : bytes_(std::move(bytes)) {}
        std::ptrdiff_t read(std::uint8_t* into, std::size_t length) override {
            if (at_ == bytes_.size())
                return -1;
            // A request that runs past the end gets the bytes that are left, and the failure comes
            // with the next call. The reader therefore has to cope with a short count first.
            const std::size_t n = std::min(length, bytes_.size() - at_);
            std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), n, into);
            at_ += n;
            return static_cast<std::ptrdiff_t>(n);
        }
        const char* failure() const override { return "Input/output error"; }

    private:
        Bytes bytes_;
        std::size_t at_ = 0;
    };
    const Bytes file =
        Concat(PngSignature(), PngHeader(1, 1, 8, PngGrey), PngImageData({{1}}), PngEnd());
    // 10 bytes stop just after the 8-byte signature, inside the header chunk. 40 bytes stop 7
    // bytes past the end of that chunk, 8 + 25 = 33, so the failure comes once the header has been
    // read.
    for (const std::size_t kept : {std::size_t{10}, std::size_t{40}}) {
        SCOPED_TRACE(kept);
        FailingAfter input(Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(kept)));
        try {
            ReadPngPicture(input, Roomy);
            ADD_FAILURE() << "read";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "Input/output error");
        }
    }
}

// Text, a profile that is no profile, unknown chunks and a bad CRC in one of them: none of
// them stops the picture.
TEST(PngPicture, AncillaryChunksNeverStopARead) {
    Bytes badCrc = PngChunk("zTXt", Text("Comment\0\0x"));
    // The last byte belongs to the chunk's CRC, so flipping a bit there leaves the chunk's length
    // and data as they were.
    badCrc.back() ^= 1;
    const Bytes file =
        Concat(PngSignature(), PngHeader(1, 1, 8, PngGrey), PngChunk("tEXt", Text("a\0b")), badCrc,
               PngChunk("iCCP", RandomBytes(3000, 1)), PngChunk("prVt", Rgb({1})),
               PngChunk("gAMA", Be16({0, 1})), PngImageData({{200}}), PngEnd());
    // Grey 200 comes back as 200, so the gAMA chunk, whose value is 1, does not alter the pixels.
    EXPECT_EQ(ReadQuietly(file).Pixels, (Bytes{200, 200, 200, 255}));
}

// The pixels' memory is counted as it is held: one byte a pixel in a palette picture, four in
// true colour. Sides beyond the caller's limits are refused on the header, with their size.
TEST(PngPicture, LimitsComeFromTheCaller) {
    const PngLimits oneMiB{2000, 2000, 8 * MiB, 1 * MiB};
    // Both files share these rows. Zero is a valid index even in the table of one colour, so the
    // palette file fails no other check.
    const std::vector<Bytes> rows(1024, Bytes(1024, 0));
    const Bytes palette = Concat(PngSignature(), PngHeader(1024, 1024, 8, PngPalette),
                                 PngChunk("PLTE", Rgb({1, 2, 3})), PngImageData(rows), PngEnd());
    const Bytes grey =
        Concat(PngSignature(), PngHeader(1024, 1024, 8, PngGrey), PngImageData(rows), PngEnd());
    // 1024 x 1024 pixels at one byte each take exactly 1 MiB, so a picture that just meets the
    // limit is accepted. In true colour the same sides need 4 MiB.
    EXPECT_EQ(ReadQuietly(palette, oneMiB).Pixels.size(), 1024u * 1024u);
    EXPECT_EQ(FailureOf(grey, oneMiB),
              "the picture's 1024 x 1024 pixels need more than the 1 MiB it may take");

    // One pixel over the 2000 allowed, yet only 2001 x 4 = 8004 bytes of pixels, so the side alone
    // is what gets it refused.
    const Bytes wide = Concat(PngSignature(), PngHeader(2001, 1, 8, PngGrey),
                              PngImageData({Bytes(2001, 0)}), PngEnd());
    // FailureOf would reduce the exception to a word, and the test needs the size it carries.
    try {
        ReadQuietly(wide, oneMiB);
        ADD_FAILURE() << "read";
    } catch (const PngTooLarge& large) {
        EXPECT_EQ(large.Width, 2001u);
        EXPECT_EQ(large.Height, 1u);
    }
}

} // namespace
} // namespace tessaline
