#include "image/PaletteFile.h"

#include "formats/Error.h"
#include "support/TestPalettes.h"

#include <gtest/gtest.h>
#include <string>

namespace tessaline {
namespace {

using testsupport::DistinctColours;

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
    for (const std::uint16_t v : {count, transparent}) {
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
        bytes.push_back(static_cast<std::uint8_t>(v));
    }
    return bytes;
}

class PaletteFileRoundTrip : public testing::TestWithParam<PaletteFormat> {};

TEST_P(PaletteFileRoundTrip, ReadsBackTheColoursItWrote) {
    const std::array<DisplayColour, 256> colours = DistinctColours();
    // A line break in the name must not end the Name: line and break the file.
    const Bytes file = WritePaletteFile(GetParam(), colours, "Board\r\nrev 2");
    const std::vector<DisplayColour> read = ReadPaletteFile(GetParam(), file);
    EXPECT_EQ(read, std::vector<DisplayColour>(colours.begin(), colours.end()));
}

INSTANTIATE_TEST_SUITE_P(EachFormat, PaletteFileRoundTrip,
                         testing::Values(PaletteFormat::Gpl, PaletteFormat::Pal,
                                         PaletteFormat::Act));

TEST(PaletteFile, WritesTheLayoutOtherEditorsExpect) {
    std::array<DisplayColour, 256> colours{};
    colours[0] = MakeDisplayColour(255, 8, 16);

    const std::string gpl = AsText(WritePaletteFile(PaletteFormat::Gpl, colours, "Main"));
    EXPECT_TRUE(gpl.starts_with("GIMP Palette\nName: Main\nColumns: 16\n255   8  16\tIndex 0\n"));
    EXPECT_TRUE(gpl.ends_with("  0   0   0\tIndex 255\n"));

    const std::string pal = AsText(WritePaletteFile(PaletteFormat::Pal, colours, "Main"));
    EXPECT_TRUE(pal.starts_with("JASC-PAL\n0100\n256\n255 8 16\n0 0 0\n"));

    for (const std::string& text : {gpl, pal})
        EXPECT_EQ(text.find('\r'), std::string::npos);

    const Bytes act = WritePaletteFile(PaletteFormat::Act, colours, "Main");
    ASSERT_EQ(act.size(), 768u);
    EXPECT_EQ(act[0], 255);
    EXPECT_EQ(act[1], 8);
    EXPECT_EQ(act[2], 16);
}

TEST(PaletteFile, FormatFollowsTheExtensionInAnyCase) {
    EXPECT_EQ(PaletteFormatOf("colours.GPL"), PaletteFormat::Gpl);
    EXPECT_EQ(PaletteFormatOf("dir.act/colours.Pal"), PaletteFormat::Pal);
    EXPECT_EQ(PaletteFormatOf("C:\\palettes\\main.act"), PaletteFormat::Act);
    for (const char* name : {"picture.png", "gpl", "dir.gpl/colours", "colours.gpl.txt", ""})
        EXPECT_THROW(PaletteFormatOf(name), Error) << name;
}

TEST(PaletteFile, ReadsTextFilesFromOtherEditors) {
    const std::vector<DisplayColour> expected{MakeDisplayColour(1, 2, 3),
                                              MakeDisplayColour(250, 0, 9)};
    const Bytes gpl = Text("GIMP Palette\r\nName: From elsewhere\r\nColumns: 4\r\n#\r\n"
                           "# a comment\r\n\r\n  1   2   3\tdark red-ish\r\n250 0 9 Some name\r\n");
    EXPECT_EQ(ReadPaletteFile(PaletteFormat::Gpl, gpl), expected);

    const Bytes pal = Text("JASC-PAL\r\n0100\r\n2\r\n1 2 3\r\n250\t0\t9"); // no final line end
    EXPECT_EQ(ReadPaletteFile(PaletteFormat::Pal, pal), expected);
}

TEST(PaletteFile, TrailedColourTableKeepsTheColoursItsCountStates) {
    EXPECT_EQ(ReadPaletteFile(PaletteFormat::Act, TrailedAct(3, 0xFFFF)),
              (std::vector<DisplayColour>{0, 0x010101, 0x020202}));
    const std::vector<DisplayColour> all = ReadPaletteFile(PaletteFormat::Act, TrailedAct(256, 7));
    ASSERT_EQ(all.size(), 256u);
    EXPECT_EQ(all[255], 0xFFFFFFu);
    // A count of 0 states nothing: the whole table is read.
    EXPECT_EQ(ReadPaletteFile(PaletteFormat::Act, TrailedAct(0, 0xFFFF)), all);
}

struct MalformedCase {
    PaletteFormat format;
    Bytes file;
    std::string message;
};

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
    const std::string utf16le = "\xFF\xFEG\0I\0M\0P\0 \0P\0a\0l\0\n\0"s;
    const std::string utf16be = "\0J\0A\0S\0C\0-\0P\0A\0L\0\n"s;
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
    };
    for (const MalformedCase& c : cases) {
        try {
            ReadPaletteFile(c.format, c.file);
            ADD_FAILURE() << "accepted, expected: " << c.message;
        } catch (const Error& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

} // namespace
} // namespace tessaline
