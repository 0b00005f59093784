// tessaline palette writes the palette for other editors; build --palette brings it back.

#include "Files.h"
#include "ToolRun.h"
#include "image/ColourConversion.h"
#include "support/SectionBuilder.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace tessaline::clitest {
namespace {

using namespace testsupport;

// Raw entries whose colours do not convert back to the same bytes; entry 5 is transparent.
PaletteEntries DriftingPalette() {
    PaletteEntries palette{};
    // Y is i itself, so no two entries are equal; Cb and Cr are i times 37 and 91, modulo 256.
    // Entry 3 is FF116F03: Cr 273 - 256 = 17, Cb 111, Y 3. Entry 5 alone has flag 0.
    for (std::uint32_t i = 0; i < 256; ++i)
        palette[i] = (i == 5 ? 0u : 0xFFu) << 24 | (i * 91 % 256) << 16 | (i * 37 % 256) << 8 | i;
    return palette;
}

// Members are initialised in this order: input needs dir, and the constructor body needs the rest
// to write the section file. The folder is removed with the scene, so paths into it are good only
// while the scene lives.
struct Scene {
    PaletteEntries palette = DriftingPalette();
    TTGFX graphics{FilledGraphic(7, 6, 3, 2)};
    QTemporaryDir dir;
    QString input = dir.filePath("fw_v2.GUI");

    Scene() { WriteBytes(input, SectionBuilder().graphics(graphics).palette(palette).stream()); }
    DisplayColour shown(std::size_t i) const { return RawToDisplay(palette[i]); }
};

std::string Text(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Three decimal numbers, red first, as both JASC-PAL and GIMP palette files hold them.
std::string Rgb(DisplayColour colour) {
    return std::to_string(RedOf(colour)) + " " + std::to_string(GreenOf(colour)) + " " +
           std::to_string(BlueOf(colour));
}

// Writes the palette in each format, checks the file against what is made here from the shown
// colours, then builds with it. Since these colours drift when converted, a build that converted
// every entry would change the section.
TEST(PaletteCommand, EachFormatHoldsTheColoursAndBuildsBackWithoutDrift) {
    const Scene scene;
    std::string pal = "JASC-PAL\n0100\n256\n";
    std::string hex;
    Bytes act;
    for (std::size_t i = 0; i < 256; ++i) {
        pal += Rgb(scene.shown(i)) + "\n";
        // Six hex digits, the newline and the closing null fill the 8 bytes exactly.
        char line[8];
        std::snprintf(line, sizeof line, "%02x%02x%02x\n", RedOf(scene.shown(i)),
                      GreenOf(scene.shown(i)), BlueOf(scene.shown(i)));
        hex += line;
        act.insert(act.end(),
                   {RedOf(scene.shown(i)), GreenOf(scene.shown(i)), BlueOf(scene.shown(i))});
    }
    // 256 colours, and entry 5 the transparent one.
    act.insert(act.end(), {0x01, 0x00, 0x00, 0x05});
    // The ending of the output's name is all that tells the tool which format to write.
    for (const char* name : {"out.gpl", "out.pal", "out.act", "out.hex", "out.png"}) {
        SCOPED_TRACE(name);
        const QString out = scene.dir.filePath(name);
        const ToolResult result = RunTool({"palette", scene.input, out});
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(result.err, "True Tessaline\n");
        const Bytes file = ReadBytes(out);
        if (QString(name).endsWith("pal")) {
            EXPECT_EQ(Text(file), pal);
        } else if (QString(name).endsWith("act")) {
            EXPECT_EQ(file, act);
        } else if (QString(name).endsWith("hex")) {
            EXPECT_EQ(Text(file), hex);
        } else if (QString(name).endsWith("png")) {
            const QImage png(out);
            ASSERT_EQ(png.format(), QImage::Format_Indexed8);
            // One pixel per entry, pixel i showing entry i; the flag 0 of entry 5 becomes alpha 0.
            ASSERT_EQ(png.size(), QSize(256, 1));
            for (int i = 0; i < 256; ++i)
                EXPECT_EQ(png.pixel(i, 0), qRgba(RedOf(scene.shown(i)), GreenOf(scene.shown(i)),
                                                 BlueOf(scene.shown(i)), i == 5 ? 0 : 255))
                    << i;
        } else {
            // The name is that of the input, fw_v2.GUI, without its ending. Four header lines come
            // before one line per entry.
            EXPECT_TRUE(Text(file).starts_with("GIMP Palette\nName: fw_v2\nColumns: 16\n#\n"));
            EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 4 + 256);
        }

        // Every entry already shows its colour: the stored bytes stay, and so does the section.
        const QString built = scene.dir.filePath("built.GUI");
        const ToolResult build = RunTool({"build", scene.input, "--palette", out, "-o", built});
        ASSERT_EQ(build.exitCode, 0) << build.err.toStdString();
        EXPECT_TRUE(ReadBytes(built) == ReadBytes(scene.input));
    }
}

// Files as other editors write them, shorter than the palette: only their entries change,
// each by the edit conversion with its flag kept, before the pictures are taken.
TEST(PaletteCommand, BuildGivesTheFirstEntriesTheFilesColours) {
    const Scene scene;
    const DisplayColour red = MakeDisplayColour(230, 20, 20);
    const DisplayColour blue = MakeDisplayColour(10, 20, 240);
    // 768 bytes of colours and a tail of 4: the count in bytes 768 and 769, high byte first, then
    // the transparent index. Here 00 06 leaves entries 0 to 5 in force.
    Bytes trailed(772, 0);
    for (std::size_t i = 0; i < 256; ++i) {
        const DisplayColour colour = i == 1 ? blue : i == 5 ? red : scene.shown(i);
        trailed[3 * i] = RedOf(colour);
        trailed[3 * i + 1] = GreenOf(colour);
        trailed[3 * i + 2] = BlueOf(colour);
    }
    trailed[21] = 255;   // entry 7, past the count: not one of the file's colours
    trailed[769] = 6;    // the count
    trailed[771] = 0xFF; // the transparent index, which is not read
    // Has what the tool's own file does not: CRLF line ends, no Name or Columns line, a tab or a
    // space before an optional colour name, and an empty line that must not count as an entry, or
    // red would land on 6 instead of 5.
    const std::string gpl = "GIMP Palette\r\n# from another editor\r\n" + Rgb(scene.shown(0)) +
                            "\tIndex 0\r\n" + Rgb(blue) + "\r\n\r\n" + Rgb(scene.shown(2)) +
                            "\r\n" + Rgb(scene.shown(3)) + "\r\n" + Rgb(scene.shown(4)) + "\r\n" +
                            Rgb(red) + " transparent\r\n";
    // The ending of six.GPL is in capitals, so its case must not matter either.
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"six.GPL", Bytes(gpl.begin(), gpl.end())},
        {"six.act", trailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = scene.dir.filePath(c.name);
        WriteBytes(path, c.file);
        const QString built = scene.dir.filePath("built.GUI");
        const ToolResult build = RunTool({"build", scene.input, "--palette", path, "-o", built});
        ASSERT_EQ(build.exitCode, 0) << build.err.toStdString();
        PaletteEntries expected = scene.palette;
        // The old raw value passed along supplies the flag, so entry 5 takes the red and keeps its
        // flag 0.
        expected[1] = DisplayToRaw(blue, scene.palette[1]);
        expected[5] = DisplayToRaw(red, scene.palette[5]);
        ASSERT_EQ(expected[5] >> 24, 0u);
        EXPECT_TRUE(ReadBytes(built) ==
                    SectionBuilder().graphics(scene.graphics).palette(expected).stream());
    }
}

// Colours whose plain conversion would load back wrapped, (1, 0, 0) as bright blue, are
// written as values that load back within 2 of them.
TEST(PaletteCommand, BuildStoresNoColourThatLoadsWrapped) {
    const Scene scene;
    // These go to entries 0 to 2 in file order; the file has no more, so entries 3 to 255 have to
    // stay as they were.
    const DisplayColour wrapping[] = {MakeDisplayColour(1, 0, 0), MakeDisplayColour(0, 0, 1),
                                      MakeDisplayColour(0, 0, 127)};
    std::string gpl = "GIMP Palette\n";
    for (const DisplayColour colour : wrapping)
        gpl += Rgb(colour) + "\n";
    const QString path = scene.dir.filePath("wrapping.gpl");
    WriteBytes(path, Bytes(gpl.begin(), gpl.end()));
    const QString built = scene.dir.filePath("built.GUI");
    const ToolResult build = RunTool({"build", scene.input, "--palette", path, "-o", built});
    ASSERT_EQ(build.exitCode, 0) << build.err.toStdString();

    const auto entries = ReadPaletteEntries(ReadBytes(built));
    ASSERT_TRUE(entries);
    for (std::size_t i = 0; i < std::size(wrapping); ++i) {
        const DisplayColour loaded = RawToDisplay((*entries)[i]);
        // Compared channel by channel as signed numbers: a channel that wrapped from 0 to 255 is
        // off by 255, far beyond 2.
        for (const int shift : {0, 8, 16})
            EXPECT_LE(std::abs(static_cast<int>(loaded >> shift & 0xFF) -
                               static_cast<int>(wrapping[i] >> shift & 0xFF)),
                      2)
                << i << ": " << std::hex << loaded;
        EXPECT_EQ((*entries)[i] >> 24, scene.palette[i] >> 24);
    }
    for (std::size_t i = std::size(wrapping); i < 256; ++i)
        ASSERT_EQ((*entries)[i], scene.palette[i]) << i;
}

TEST(PaletteCommand, RefusalsWriteNothing) {
    const Scene scene;
    const QString bad = scene.dir.filePath("bad.pal");
    WriteBytes(bad, Bytes{'J', 'A',  'S', 'C',  '-', 'P', 'A', 'L', '\n', '0', '1', '0',
                          '0', '\n', '2', '\n', '1', ' ', '2', ' ', '3',  '0', '0', '\n'});
    const QString named = scene.dir.filePath("sec.act"); // a section file with a palette's name
    WriteBytes(named, ReadBytes(scene.input));
    const QString out = scene.dir.filePath("out.GUI");
    const struct {
        const char* name;
        QStringList arguments;
        QString message; // the last line of stderr
        // The path that must hold the same after the run as before: the output of a build, or the
        // input when palette is told to write over it.
        QString untouched;
    } cases[] = {
        {"malformed palette file",
         {"build", scene.input, "--palette", bad, "-o", out},
         "Cannot read palette \"bad.pal\": line 4: 300 is above 255",
         out},
        {"missing palette file",
         {"build", scene.input, "--palette", scene.dir.filePath("none.gpl"), "-o", out},
         "Cannot open \"none.gpl\": No such file or directory",
         out},
        {"palette over the file being read",
         {"palette", named, named},
         "Cannot write \"sec.act\": it is the file being read",
         named},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A missing file stands as no bytes, so one comparison serves both an output that was not
        // there and an input that has contents.
        const Bytes before = QFile::exists(c.untouched) ? ReadBytes(c.untouched) : Bytes{};
        const ToolResult result = RunTool(c.arguments);
        EXPECT_EQ(result.exitCode, 1);
        // Only the end is compared, as the tool can print the kind of the input first.
        EXPECT_TRUE(result.err.endsWith(c.message + "\n")) << result.err.toStdString();
        EXPECT_EQ(QFile::exists(c.untouched) ? ReadBytes(c.untouched) : Bytes{}, before);
    }
}

} // namespace
} // namespace tessaline::clitest
