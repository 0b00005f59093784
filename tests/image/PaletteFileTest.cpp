/*
 * Exercises palette files in five formats: GIMP text, JASC text, raw colour table, hex lines and
 * PNG. Round trips send colours through WritePaletteFile and back through ReadPaletteFile, and
 * separate tests fix the exact bytes written, since a writer and reader sharing a mistake would
 * still agree. Hand-made files cover the variations that other programs produce. Refused input is
 * listed in tables of MalformedCase, where the whole error message is compared, so a change of
 * wording or of reported position fails here.
 */
#include "image/PaletteFile.h"

#include "formats/Error.h"
#include "image/ColourConversion.h"
#include "image/PngPicture.h"
#include "support/PngFiles.h"
#include "support/TestBytes.h"
#include "support/TestPalettes.h"

#include <gtest/gtest.h>
#include <string>

namespace tessaline {
namespace {

using testsupport::DistinctColours;
using testsupport::Grey;

// Takes the length from the string, so embedded NUL bytes survive as long as the string itself was
// built with them.
Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

std::string AsText(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// A 772-byte colour table whose entry i is (i, i, i), with the given trailer.
Bytes TrailedAct(std::uint16_t count, std::uint16_t transparent) {
    Bytes bytes;
    for (int i = 0; i < 256; ++i)
        bytes.insert(bytes.end(), 3, static_cast<std::uint8_t>(i));
    // Both trailer fields are stored high byte first: a count of 3 with 0xFFFF gives 00 03 FF FF
    // at offset 768.
    for (const std::uint16_t v : {count, transparent}) {
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
        bytes.push_back(static_cast<std::uint8_t>(v));
    }
    return bytes;
}

class PaletteFileRoundTrip : public testing::TestWithParam<PaletteFormat> {};

TEST_P(PaletteFileRoundTrip, ReadsBackTheColoursItWrote) {
    // All colours differ, so entries that are swapped, dropped or merged show in the comparison.
    const std::array<DisplayColour, 256> colours = DistinctColours();
    // A line break in the name must not end the Name: line and break the file.
    const Bytes file = WritePaletteFile(GetParam(), colours, "Board\r\nrev 2");
    const std::vector<DisplayColour> read = ReadPaletteFile(GetParam(), file);
    EXPECT_EQ(read, std::vector<DisplayColour>(colours.begin(), colours.end()));
}

// Transparent entries change what .act and .png hold, never the colours read back.
TEST_P(PaletteFileRoundTrip, ReadsBackTheColoursItWroteBesideTransparentEntries) {
    const std::array<DisplayColour, 256> colours = DistinctColours();
    // The greys in the entries are unlike the display colours, so a writer that took its colours
    // from the entries would fail; they are there to say which entries are transparent.
    PaletteEntries entries{};
    entries.fill(Grey(9));
    entries[3] = entries[200] = Grey(9, 0);
    const std::vector<DisplayColour> read =
        ReadPaletteFile(GetParam(), WritePaletteFile(GetParam(), colours, entries, "Board"));
    EXPECT_EQ(read, std::vector<DisplayColour>(colours.begin(), colours.end()));
}

// Runs both round-trip tests for each format. A new format belongs in this list too.
INSTANTIATE_TEST_SUITE_P(EachFormat, PaletteFileRoundTrip,
                         testing::Values(PaletteFormat::Gpl, PaletteFormat::Pal, PaletteFormat::Act,
                                         PaletteFormat::Hex, PaletteFormat::Png));

TEST(PaletteFile, WritesTheLayoutOtherEditorsExpect) {
    // Everything but the entries set below is black, so the expected text can be written out by
    // hand.
    std::array<DisplayColour, 256> colours{};
    colours[0] = MakeDisplayColour(255, 8, 16);

    const std::string gpl = AsText(WritePaletteFile(PaletteFormat::Gpl, colours, "Main"));
    // GIMP components are padded to three columns, and each line ends in a tab and the entry's
    // name, numbered from 0.
    EXPECT_TRUE(
        gpl.starts_with("GIMP Palette\nName: Main\nColumns: 16\n#\n255   8  16\tIndex 0\n"));
    EXPECT_TRUE(gpl.ends_with("  0   0   0\tIndex 255\n"));

    const std::string pal = AsText(WritePaletteFile(PaletteFormat::Pal, colours, "Main"));
    // The third line is the colour count; unlike the GIMP form, components are not padded.
    EXPECT_TRUE(pal.starts_with("JASC-PAL\n0100\n256\n255 8 16\n0 0 0\n"));

    for (const std::string& text : {gpl, pal})
        EXPECT_EQ(text.find('\r'), std::string::npos);

    const Bytes act = WritePaletteFile(PaletteFormat::Act, colours, "Main");
    // 256 entries of three bytes. With no transparent entry there is no trailer.
    ASSERT_EQ(act.size(), 768u);
    EXPECT_EQ(act[0], 255);
    EXPECT_EQ(act[1], 8);
    EXPECT_EQ(act[2], 16);

    // The last component, 0x0E, checks that a leading zero is kept and that the digits are lower
    // case.
    colours[255] = MakeDisplayColour(0xAB, 0xCD, 0x0E);
    const std::string hex = AsText(WritePaletteFile(PaletteFormat::Hex, colours, "Main"));
    // Six digits and a line feed for each entry.
    EXPECT_EQ(hex.size(), 7u * 256);
    EXPECT_TRUE(hex.starts_with("ff0810\n000000\n"));
    EXPECT_TRUE(hex.ends_with("000000\nabcd0e\n"));
}

// The colour table's trailer and the PNG's tRNS carry which entries are transparent, the
// colour table's as the see-through entry: the highest-numbered one.
TEST(PaletteFile, TransparentEntriesGoWhereOtherEditorsLookForThem) {
    const std::array<DisplayColour, 256> colours = DistinctColours();
    PaletteEntries entries{};
    entries.fill(Grey(40));
    // Serves as the reference for the colour bytes, which must stay the same once entries turn
    // transparent.
    const Bytes opaqueAct = WritePaletteFile(PaletteFormat::Act, colours, entries, "x");
    EXPECT_EQ(opaqueAct.size(), 768u);
    entries[5] = entries[77] = Grey(40, 0);
    const Bytes act = WritePaletteFile(PaletteFormat::Act, colours, entries, "x");
    ASSERT_EQ(act.size(), 772u);
    EXPECT_TRUE(Bytes(act.begin(), act.begin() + 768) == opaqueAct);
    // The trailer reads as count 0x0100 = 256 and index 77. It has room for one index, so entry 5
    // is not recorded there.
    EXPECT_TRUE(Bytes(act.begin() + 768, act.end()) == (Bytes{0x01, 0x00, 0x00, 77}));

    // Unlike the colour table, the PNG keeps every transparent entry, so both 5 and 77 must come
    // back with alpha 0.
    const PngPicture png = ReadPngPicture(
        WritePaletteFile(PaletteFormat::Png, colours, entries, "x"), {256, 256, 4096, 1 << 20});
    ASSERT_EQ(png.Width, 256u);
    ASSERT_EQ(png.Height, 1u);
    ASSERT_EQ(png.Table.size(), 256u);
    for (std::size_t i = 0; i < 256; ++i) {
        // Pixel i holds index i, so the picture lists the table in order when its pixels are read.
        EXPECT_EQ(png.Pixels[i], i);
        EXPECT_EQ(png.Table[i],
                  (PngColour{RedOf(colours[i]), GreenOf(colours[i]), BlueOf(colours[i]),
                             static_cast<std::uint8_t>(i == 5 || i == 77 ? 0 : 255)}))
            << i;
    }
}

TEST(PaletteFile, FormatFollowsTheExtensionInAnyCase) {
    EXPECT_EQ(PaletteFormatOf("colours.GPL"), PaletteFormat::Gpl);
    // The directory has a palette extension as well; the one on the file name decides.
    EXPECT_EQ(PaletteFormatOf("dir.act/colours.Pal"), PaletteFormat::Pal);
    EXPECT_EQ(PaletteFormatOf("C:\\palettes\\main.act"), PaletteFormat::Act);
    EXPECT_EQ(PaletteFormatOf("lospec.HEX"), PaletteFormat::Hex);
    EXPECT_EQ(PaletteFormatOf("strip.Png"), PaletteFormat::Png);
    // An extension needs a dot, must belong to the last path component and must be the final one,
    // so a bare gpl, a dotted directory and a trailing .txt are all refused.
    for (const char* name : {"picture.bmp", "gpl", "dir.gpl/colours", "colours.gpl.txt", ""})
        EXPECT_THROW(PaletteFormatOf(name), Error) << name;
}

TEST(PaletteFile, ReadsTextFilesFromOtherEditors) {
    const std::vector<DisplayColour> expected{MakeDisplayColour(1, 2, 3),
                                              MakeDisplayColour(250, 0, 9)};
    // Mixes CRLF ends, a comment, a blank line, padded and unpadded numbers, and a colour name
    // containing spaces, all of which the reader must tolerate.
    const Bytes gpl = Text("GIMP Palette\r\nName: From elsewhere\r\nColumns: 4\r\n#\r\n"
                           "# a comment\r\n\r\n  1   2   3\tdark red-ish\r\n250 0 9 Some name\r\n");
    EXPECT_EQ(ReadPaletteFile(PaletteFormat::Gpl, gpl), expected);

    // Tabs separate components as well as spaces do, and the last line counts even without a line
    // end.
    const Bytes pal = Text("JASC-PAL\r\n0100\r\n2\r\n1 2 3\r\n250\t0\t9"); // no final line end
    EXPECT_EQ(ReadPaletteFile(PaletteFormat::Pal, pal), expected);

    // GIMP's old palettes have no Name: line.
    const Bytes oldGpl = Text("GIMP Palette\n# Old style\n  1   2   3\tUntitled\n250 0 9\n");
    EXPECT_EQ(ReadPaletteFile(PaletteFormat::Gpl, oldGpl), expected);

    // Blank lines and surrounding spaces are skipped, the # is optional, and digits may be of
    // either case.
    const Bytes hex = Text("\n010203\r\n\n  #FA0009  \n");
    EXPECT_EQ(ReadPaletteFile(PaletteFormat::Hex, hex), expected);
    EXPECT_EQ(ReadPaletteFile(PaletteFormat::Hex, Text("#aBcDeF")),
              std::vector<DisplayColour>{MakeDisplayColour(0xAB, 0xCD, 0xEF)});
}

// Any PNG of at most 256 pixels gives its pixels' colours left to right and top to bottom;
// alpha is not read.
TEST(PaletteFile, PicturesGiveTheirPixelsInReadingOrder) {
    using namespace testsupport;
    // Alpha values of 0 and 128 sit beside opaque ones, and each pixel must still give its colour
    // unchanged.
    const Bytes rgba = Concat(
        PngSignature(), PngHeader(2, 2, 8, PngRgba),
        PngImageData({{1, 2, 3, 255, 4, 5, 6, 0}, {7, 8, 9, 128, 250, 0, 9, 255}}), PngEnd());
    EXPECT_EQ(
        ReadPaletteFile(PaletteFormat::Png, rgba),
        (std::vector<DisplayColour>{MakeDisplayColour(1, 2, 3), MakeDisplayColour(4, 5, 6),
                                    MakeDisplayColour(7, 8, 9), MakeDisplayColour(250, 0, 9)}));
    // The pixels 1, 0, 1 decide the result, not the two-entry table: three colours come back, the
    // second table entry twice. The tRNS chunk makes entry 0 transparent, which has no effect.
    const Bytes indexed = Concat(PngSignature(), PngHeader(3, 1, 8, PngPalette),
                                 PngChunk("PLTE", Bytes{10, 20, 30, 40, 50, 60}),
                                 PngChunk("tRNS", Bytes{0}), PngImageData({{1, 0, 1}}), PngEnd());
    EXPECT_EQ(
        ReadPaletteFile(PaletteFormat::Png, indexed),
        (std::vector<DisplayColour>{MakeDisplayColour(40, 50, 60), MakeDisplayColour(10, 20, 30),
                                    MakeDisplayColour(40, 50, 60)}));
    // 16 x 16 is exactly the limit of 256 pixels. Equal colours are kept, not merged, and a grey
    // sample fills all three components.
    const Bytes grey = Concat(PngSignature(), PngHeader(16, 16, 8, PngGrey),
                              PngImageData(std::vector<Bytes>(16, Bytes(16, 77))), PngEnd());
    const std::vector<DisplayColour> greys = ReadPaletteFile(PaletteFormat::Png, grey);
    EXPECT_EQ(greys, std::vector<DisplayColour>(256, MakeDisplayColour(77, 77, 77)));
}

TEST(PaletteFile, TrailedColourTableKeepsTheColoursItsCountStates) {
    // The table still has 256 entries, but the count of 3 cuts the result to the first three.
    EXPECT_EQ(ReadPaletteFile(PaletteFormat::Act, TrailedAct(3, 0xFFFF)),
              (std::vector<DisplayColour>{0, 0x010101, 0x020202}));
    // The transparent index 7 neither removes nor alters a colour.
    const std::vector<DisplayColour> all = ReadPaletteFile(PaletteFormat::Act, TrailedAct(256, 7));
    ASSERT_EQ(all.size(), 256u);
    EXPECT_EQ(all[255], 0xFFFFFFu);
    // A count of 0 states nothing: the whole table is read.
    EXPECT_EQ(ReadPaletteFile(PaletteFormat::Act, TrailedAct(0, 0xFFFF)), all);
}

// One refused input: the format it is read as, its bytes, and the complete message expected.
struct MalformedCase {
    PaletteFormat format;
    Bytes file;
    std::string message;
};

// Makes count valid lines, so a count of 257 goes wrong on the limit alone.
Bytes HexLines(int count) {
    std::string lines;
    for (int i = 0; i < count; ++i)
        lines += "00ff00\n";
    return Bytes(lines.begin(), lines.end());
}

// A grey PNG of the size, every pixel 0.
Bytes SolidPng(std::uint32_t width, std::uint32_t height) {
    using namespace testsupport;
    return Concat(PngSignature(), PngHeader(width, height, 8, PngGrey),
                  PngImageData(std::vector<Bytes>(height, Bytes(width, 0))), PngEnd());
}

// by must not exceed the size, or the unsigned subtraction wraps to a huge length.
Bytes CutShort(Bytes bytes, std::size_t by) {
    bytes.resize(bytes.size() - by);
    return bytes;
}

// Lines of this shape suit both GIMP and JASC bodies.
std::string ColourLines(int count) {
    std::string lines;
    for (int i = 0; i < count; ++i)
        lines += "0 0 0\n";
    return lines;
}

// Files that are no palette text of the kind read, or no text at all, say what they are:
// each would otherwise fail on its first line as if it held nothing of a palette.
TEST(PaletteFile, FileOfAnotherFormSaysWhatItIs) {
    using enum PaletteFormat;
    using namespace std::string_literals;
    // The s suffix matters: without it the string would end at its first NUL. This one opens with
    // a byte-order mark, while the big-endian one below has none and must be recognised all the
    // same.
    const std::string utf16le = "\xFF\xFEG\0I\0M\0P\0 \0P\0a\0l\0\n\0"s;
    const std::string utf16be = "\0J\0A\0S\0C\0-\0P\0A\0L\0\n"s;
    // A minimal RIFF palette with one colour. The outer size 0x14 = 20 covers the form name, the
    // data tag, its size field and 8 bytes of data: version, count and one four-byte entry, which
    // is appended next.
    Bytes riff = Text("RIFF\x14\0\0\0PAL data\x08\0\0\0\0\x03\x01\0"s);
    riff.insert(riff.end(), {0x10, 0x20, 0x30, 0});
    const std::vector<MalformedCase> cases{
        {Pal, Text("JASC-PAL\n0100\n3\n0 0 0\n0 0 0\n0 0 0\0\n"s), "line 6: a NUL byte"},
        {Gpl, Text("GIMP Palette\n# made by\0 hand\n0 0 0\n"s), "line 2: a NUL byte"},
        {Gpl, Text("GIMP Palette\0\n0 0 0\n"s), "line 1: a NUL byte"},
        {Gpl, Text(utf16le), "UTF-16 text: save the palette as UTF-8"},
        {Pal, Text(utf16be), "UTF-16 text: save the palette as UTF-8"},
        {Gpl, Text("\xEF\xBB\xBFGIMP Palette\n0 0 0\n"),
         "a UTF-8 byte-order mark: save the palette without it"},
        {Pal, Text("\xEF\xBB\xBFJASC-PAL\r\n0100\r\n1\r\n0 0 0\r\n"),
         "a UTF-8 byte-order mark: save the palette without it"},
        {Gpl, Text("GIMP Palette\rName: old Mac\r0 0 0\r"), "line ends are CR only"},
        {Pal, Text("JASC-PAL\r0100\r1\r0 0 0\r"), "line ends are CR only"},
        {Pal, riff, "a RIFF palette, not JASC-PAL text"},
        {Pal, Bytes(768, 0x41), "a raw 768-byte colour table: name it .act"},
        {Pal, TrailedAct(256, 0), "a raw 768-byte colour table: name it .act"},
    };
    for (const MalformedCase& c : cases) {
        try {
            ReadPaletteFile(c.format, c.file);
            // Reached when the file was read without complaint; the message tells which case it
            // was.
            ADD_FAILURE() << "accepted, expected: " << c.message;
        } catch (const Error& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST(PaletteFile, MalformedFileErrorNamesThePlaceAndTheFault) {
    using enum PaletteFormat;
    const std::string gimp = "GIMP Palette\nName: x\n";
    const std::string jasc = "JASC-PAL\n0100\n";
    const std::vector<MalformedCase> cases{
        {Gpl, Text(""), "line 1: not a GIMP palette"},
        {Gpl, Text("JASC-PAL\n0100\n1\n0 0 0\n"), "line 1: not a GIMP palette"},
        {Gpl, Text(gimp + "# none\n"), "line 4: no colours"},
        {Gpl, Text("GIMP Palette\n" + ColourLines(257)), "line 258: more than 256 colours"},
        {Gpl, Text(gimp + "0 0 0\n1 300 2\n"), "line 4: 300 is above 255"},
        {Gpl, Text(gimp + "99999999999999999999 0 0\n"),
         "line 3: 99999999999999999999 is above 255"},
        {Gpl, Text(gimp + "0 -1 0\n"), "line 3: -1 is below 0"},
        {Gpl, Text(gimp + "0 0\n"), "line 3: expected three numbers"},
        {Gpl, Text(gimp + "0 x 0\n"), "line 3: expected three numbers"},
        {Gpl, Text(gimp + "0 0 0x10\n"), "line 3: expected three numbers"},
        {Gpl, Text(gimp + "0 0 0\nColumns: 16\n"), "line 4: expected three numbers"},
        {Pal, Text("GIMP Palette\n"), "line 1: not a JASC-PAL palette"},
        {Pal, Text("JASC-PAL\n0200\n1\n0 0 0\n"), "line 2: expected version 0100"},
        {Pal, Text(jasc), "line 3: expected the colour count"},
        {Pal, Text(jasc + "-1\n"), "line 3: expected the colour count"},
        {Pal, Text(jasc + "0\n"), "line 3: colour count 0"},
        {Pal, Text(jasc + "300\n" + ColourLines(300)), "line 3: colour count 300 is above 256"},
        {Pal, Text(jasc + "3\n0 0 0\n\n0 0 0\n"), "line 7: truncated: 2 of 3 colours"},
        {Pal, Text(jasc + "2\n0 0 0\n0 0 0\n0 0 0\n"), "line 6: more than the 2 colours of line 3"},
        {Pal, Text(jasc + "1\n0 0 0 255\n"), "line 4: expected three numbers"},
        {Pal, Text(jasc + "2\n0 0 0\n256 0 0\n"), "line 5: 256 is above 255"},
        {Act, Bytes(700), "truncated: 700 bytes, expected 768 or 772"},
        {Act, Bytes(770), "truncated: 770 bytes, expected 768 or 772"},
        {Act, Bytes(), "truncated: 0 bytes, expected 768 or 772"},
        {Act, Bytes(800), "byte 772: more than a colour table (800 bytes, expected 768 or 772)"},
        {Act, TrailedAct(257, 0xFFFF), "byte 768: colour count 257 is above 256"},
        {Hex, Text(""), "line 1: no colours"},
        {Hex, Text("\n\n"), "line 3: no colours"},
        {Hex, Text("ff0000\n00ff0\n"), "line 2: expected RRGGBB"},
        {Hex, Text("ff0000\n0x00ff00\n"), "line 2: expected RRGGBB"},
        {Hex, Text("ff00g0\n"), "line 1: expected RRGGBB"},
        {Hex, Text("##ff0000\n"), "line 1: expected RRGGBB"},
        {Hex, Text("ff 00 00\n"), "line 1: expected RRGGBB"},
        {Hex, HexLines(257), "line 257: more than 256 colours"},
        {Hex,
         Text("\xEF\xBB\xBF"
              "ff0000\n"),
         "a UTF-8 byte-order mark: save the palette without it"},
        {Png, Text("GIMP Palette\n"), "Not a PNG file"},
        {Png, SolidPng(257, 1), "257 x 1 pixels: a palette picture holds at most 256"},
        {Png, SolidPng(16, 17), "16 x 17 pixels: a palette picture holds at most 256"},
        {Png, CutShort(SolidPng(4, 4), 20), "the file ends before its PNG data does"},
    };
    for (const MalformedCase& c : cases) {
        try {
            ReadPaletteFile(c.format, c.file);
            ADD_FAILURE() << "accepted, expected: " << c.message;
        } catch (const Error& error) {
            // An exact match, so a case also fails if a different check rejects the file first.
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

} // namespace
} // namespace tessaline
