/*
 * Checks WriteIndexedPng by handing its output to libpng and comparing the stored palette,
 * transparency and pixel indices with the input. Decode owns the libpng structures and
 * ReadWithLibpng fills a DecodedPng, pulling bytes through ReadFromMemory. A libpng error goes
 * through OnError, which records the message and jumps back into ReadWithLibpng, so a broken file
 * becomes a test failure with its reason. OpaqueEntries and Graphic build the inputs that the
 * tests then alter.
 */
#include "image/IndexedPng.h"

#include "formats/Error.h"
#include "support/TestPalettes.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <png.h>
#include <string>
#include <utility>
#include <vector>

namespace tessaline {
namespace {

using testsupport::DistinctColours;

// What libpng itself reads back from a file, chunk fields as stored (no transformations).
struct DecodedPng {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    // Starts at -1 because 0 is a valid colour type, grey, and would look like something read from
    // the file.
    int colourType = -1;
    int bitDepth = -1;
    std::vector<DisplayColour> palette;
    bool hasTrns = false;
    // May be shorter than the palette: PNG lets tRNS stop early, and the entries beyond it are
    // opaque.
    std::vector<png_byte> alpha;
    std::vector<png_byte> pixels; // rows of width indices
    // A plain array, so OnError can fill it without allocating just before it jumps.
    char error[200] = {};
};

struct MemorySource {
    ByteView bytes;
    // Stays at or below bytes.size(); the bounds check in ReadFromMemory relies on that.
    std::size_t at = 0;
};

// libpng expects exactly length bytes and has no way to learn of a short read, so running out must
// end in png_error, which does not return.
void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    // Subtracting from the size avoids the overflow that adding length to the position could
    // cause.
    if (length > source->bytes.size() - source->at)
        png_error(png, "read past the end of the file");
    std::memcpy(out, source->bytes.data() + source->at, length);
    source->at += length;
}

// libpng requires its error handler not to return. The error pointer is the DecodedPng that Decode
// registered when it created the read structure.
void OnError(png_structp png, png_const_charp message) {
    auto* decoded = static_cast<DecodedPng*>(png_get_error_ptr(png));
    std::snprintf(decoded->error, sizeof decoded->error, "%s", message);
    png_longjmp(png, 1);
}

// Only trivially destructible objects live in this frame; the vectors it fills belong to the
// caller, so a longjmp out of libpng skips no destructor.
bool ReadWithLibpng(png_structp png, png_infop info, MemorySource* source, DecodedPng* out) {
    // Must come before the libpng calls below, as their errors jump here; setjmp then returns
    // nonzero and the read reports failure.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, source, ReadFromMemory);
    png_read_info(png, info);
    int interlace = 0;
    png_get_IHDR(png, info, &out->width, &out->height, &out->bitDepth, &out->colourType, &interlace,
                 nullptr, nullptr);
    png_colorp plte = nullptr;
    int plteCount = 0;
    // The returned pointer refers to libpng's own memory, which Decode frees, so the colours are
    // copied out. Without a PLTE chunk the palette stays empty.
    if (png_get_PLTE(png, info, &plte, &plteCount) != 0)
        for (int i = 0; i < plteCount; ++i)
            out->palette.push_back(MakeDisplayColour(plte[i].red, plte[i].green, plte[i].blue));
    png_bytep trns = nullptr;
    int trnsCount = 0;
    out->hasTrns = png_get_tRNS(png, info, &trns, &trnsCount, nullptr) != 0;
    if (out->hasTrns)
        out->alpha.assign(trns, trns + trnsCount);
    // With no transformations set, an 8-bit palette row takes one byte per pixel, so this equals
    // the width.
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    out->pixels.resize(rowBytes * out->height);
    for (png_uint_32 y = 0; y < out->height; ++y)
        png_read_row(png, out->pixels.data() + y * rowBytes, nullptr);
    // Reads on to the closing chunk, so a file cut off after its pixels counts as an error too.
    png_read_end(png, nullptr);
    return true;
}

DecodedPng Decode(const Bytes& file) {
    DecodedPng decoded;
    MemorySource source{file};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &decoded, OnError, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    const bool read = info != nullptr && ReadWithLibpng(png, info, &source, &decoded);
    // Reached after success and after a jump alike, so the structures are released either way.
    png_destroy_read_struct(&png, &info, nullptr);
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(read) << decoded.error;
    return decoded;
}

// Flag bytes other than 0 vary, so that only 0 may count as transparent.
PaletteEntries OpaqueEntries() {
    // Flags run from 1 at entry 0 to 255 at entry 254, then back to 1 at entry 255, so none is 0.
    PaletteEntries entries{};
    for (std::size_t i = 0; i < 256; ++i)
        entries[i] = static_cast<std::uint32_t>(1 + i % 255) << 24 | 0x808000u;
    return entries;
}

// Leaves Pixels empty for the test to fill. PixelCount includes the row fill: 13 x 5 with three
// fill bytes gives 5 * 16 = 80.
TGFX Graphic(std::uint16_t width, std::uint16_t height) {
    TGFX graphic;
    graphic.ID = 42;
    graphic.Width = width;
    graphic.Height = height;
    graphic.RowFill = ComputeRowFill(width);
    graphic.PixelCount = static_cast<std::uint32_t>(height) * (width + graphic.RowFill);
    return graphic;
}

std::vector<DisplayColour> AsVector(const std::array<DisplayColour, 256>& colours) {
    return {colours.begin(), colours.end()};
}

// An opaque grey ramp is what other writers turn into a grey PNG without PLTE.
TEST(IndexedPng, OpaqueGreyPaletteStaysAPaletteWithEveryIndexAsStored) {
    std::array<DisplayColour, 256> greys{};
    for (int i = 0; i < 256; ++i)
        greys[i] = MakeDisplayColour(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i),
                                     static_cast<std::uint8_t>(i));
    TGFX graphic = Graphic(13, 5); // three fill bytes per row
    ASSERT_EQ(graphic.RowFill, 3);
    const std::size_t stride = 16;
    graphic.Pixels.assign(graphic.PixelCount, 0xEE); // fill bytes keep this marker
    std::vector<png_byte> expected;
    for (std::size_t y = 0; y < graphic.Height; ++y)
        for (std::size_t x = 0; x < graphic.Width; ++x) {
            // The cast wraps the sum into a byte: in row 0, x = 1 gives 61 and x = 12 gives 732 +
            // 255 = 987, stored as 219.
            const auto index = static_cast<std::uint8_t>(x * 61 + y * 17 + (x == 12 ? 255 : 0));
            graphic.Pixels[y * stride + x] = index;
            expected.push_back(index);
        }

    const DecodedPng png = Decode(WriteIndexedPng(graphic, greys, OpaqueEntries()));
    EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_PALETTE);
    EXPECT_EQ(png.bitDepth, 8);
    EXPECT_EQ(png.width, 13u);
    EXPECT_EQ(png.height, 5u);
    EXPECT_EQ(png.palette, AsVector(greys));
    EXPECT_FALSE(png.hasTrns);
    // Holds 65 indices, not 80, so a fill byte written by mistake would show.
    EXPECT_EQ(png.pixels, expected);
}

TEST(IndexedPng, TransparencyIsAlphaZeroExactlyAtTheFlagZeroEntries) {
    const std::array<DisplayColour, 256> colours = DistinctColours();
    // Covers the first, inner and last entries. Each set must be in ascending order, because its
    // back() is taken as the highest transparent entry.
    const std::vector<std::vector<std::size_t>> transparentSets{{0}, {3, 200}, {255}, {17, 255}};
    for (const std::vector<std::size_t>& transparent : transparentSets) {
        PaletteEntries entries = OpaqueEntries();
        for (const std::size_t i : transparent)
            entries[i] = 0x00C0FFEEu; // flag 0, colour bytes set
        TGFX graphic = Graphic(3, 2);
        graphic.Pixels.assign(graphic.PixelCount, 0);

        const DecodedPng png = Decode(WriteIndexedPng(graphic, colours, entries));
        EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_PALETTE);
        EXPECT_EQ(png.palette, AsVector(colours));
        ASSERT_TRUE(png.hasTrns);
        // The chunk may end after the last transparent entry but not before it: for {3, 200} it
        // needs at least 201 bytes.
        ASSERT_GE(png.alpha.size(), transparent.back() + 1);
        for (std::size_t i = 0; i < png.alpha.size(); ++i) {
            const bool flagZero =
                std::find(transparent.begin(), transparent.end(), i) != transparent.end();
            EXPECT_EQ(png.alpha[i], flagZero ? 0 : 255) << "entry " << i;
        }
    }
}

TEST(IndexedPng, PixelsMissingFromAShortArrayAreIndexZero) {
    const std::array<DisplayColour, 256> colours = DistinctColours();
    TGFX graphic = Graphic(6, 4);                         // stride 8
    graphic.Pixels = {1, 2, 3, 4, 5, 6, 99, 99, 7, 8, 9}; // the second row stops after 3
    const DecodedPng png = Decode(WriteIndexedPng(graphic, colours, OpaqueEntries()));
    // Six by four pixels, preset to the index that missing ones must get. Row 0 then takes 1 to 6,
    // the two 99s are fill, and row 1 begins with 7, 8, 9.
    std::vector<png_byte> expected(24, 0);
    for (std::size_t i = 0; i < 6; ++i)
        expected[i] = static_cast<png_byte>(i + 1);
    expected[6] = 7;
    expected[7] = 8;
    expected[8] = 9;
    EXPECT_EQ(png.pixels, expected);

    graphic.Pixels.clear();
    EXPECT_EQ(Decode(WriteIndexedPng(graphic, colours, OpaqueEntries())).pixels,
              std::vector<png_byte>(24, 0));
}

TEST(IndexedPng, GraphicWithoutPixelsIsAnErrorNamingIt) {
    // A zero dimension is what gets refused here; an empty array with nonzero dimensions is
    // accepted in the test above.
    for (const auto& [width, height] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{0, 0}}) {
        const TGFX graphic =
            Graphic(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height));
        try {
            WriteIndexedPng(graphic, DistinctColours(), OpaqueEntries());
            // Reached only if nothing was thrown. An exception of another type leaves the loop and
            // fails the test as well.
            ADD_FAILURE() << width << " x " << height << " accepted";
        } catch (const Error& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Cannot write graphic ID 42 (" + std::to_string(width) + " x " +
                          std::to_string(height) + ") as a PNG: it has no pixels");
        }
    }
}

} // namespace
} // namespace tessaline
