/*
 * Runs the tool's build command on files made in a temporary folder and compares the exit code,
 * stderr and the bytes left on disk with what is expected. Inputs and expected outputs both come
 * from SectionBuilder, so each case states its result as a second build of the edited section. One
 * table covers the forms of input and output without pictures, PictureScene supplies the graphics
 * and pictures for the replacement tests, and a second table lists refusals, which must leave
 * nothing changed. Every run gets paths in a folder of its own test or case, so no state passes
 * between them.
 */
#include "Files.h"
#include "ToolRun.h"
#include "generators/SyntheticFirmware.h"
#include "generators/SyntheticSection.h"
#include "image/ColourConversion.h"
#include "support/BitmapFiles.h"
#include "support/PictureOf.h"
#include "support/PngFiles.h"
#include "support/SectionBuilder.h"
#include "support/TestBytes.h"
#include "support/TestPalettes.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace tessaline::clitest {
namespace {

using namespace testsupport;

// --- Without pictures: what OUT receives, byte for byte -----------------------------------

struct OutputCase {
    const char* name;
    // Written as input.bin, the FILE argument of the run.
    Bytes file;
    // Added after the input and -o, and before --into.
    QStringList options;
    std::optional<Bytes> into; // written as into.bin and passed with --into
    // The whole of out.bin, including the bytes around the section.
    Bytes expected;
};

// Each case pairs an input built from loaded with an output built from compiled. Both hold the
// same graphics, palette and YTS block and differ in how the graphics are coded.
std::vector<OutputCase> OutputCases() {
    const auto section = generators::MakeSection({.Seed = 21, .GraphicCount = 10});
    // The file holds other codes than Compile makes, so an output that merely copied its
    // input would not match.
    const SectionBuilder loaded = SectionBuilder()
                                      .importCoded(section.Graphics)
                                      .palette(section.RawPalette)
                                      .yts(section.YtsBlock);
    // Built from the same section without importCoded, so it carries the codes the tool is
    // expected to produce.
    const SectionBuilder compiled(section);
    // A compressed firmware with an empty palette and no graphics, so any of its section left in
    // the output would show. Its sizes 0x40 and 0x50 differ from those of the inputs, which shows
    // whose surroundings were kept.
    const Bytes otherFirmware = SectionBuilder().palette({}).firmware(true, 0x40, 0x50);

    // The --into cases fix where each property comes from. The surroundings are those of the other
    // firmware: an input made with 9 and 9 comes out with 0x40 and 0x50. Compression is not:
    // otherFirmware is compressed, yet a bare stream put into it comes out plain unless --compress
    // is given, while a compressed input stays compressed.
    return {
        {"CompressedFirmwareStaysCompressed",
         loaded.firmware(true, 0x300, 0x200),
         {},
         {},
         compiled.firmware(true, 0x300, 0x200)},
        {"PlainOverridesACompressedLoad",
         loaded.firmware(true, 0x300, 0x200),
         {"--plain"},
         {},
         compiled.firmware(false, 0x300, 0x200)},
        {"PlainFirmwareStaysPlain",
         loaded.firmware(false, 5, 7),
         {},
         {},
         compiled.firmware(false, 5, 7)},
        {"CompressAnswersTheQuestionYes",
         loaded.firmware(false, 5, 7),
         {"--compress"},
         {},
         compiled.firmware(true, 5, 7)},
        {"ShortBareContainerGetsTheSlotAlone", loaded.container(true), {}, {}, compiled.slot(true)},
        {"BareContainerWithMoreDataAfterIt",
         loaded.firmware(false, 0, 1000),
         {},
         {},
         compiled.firmware(false, 0, 1000)},
        {"BareStreamGetsTheCompiledStream", loaded.stream(), {}, {}, compiled.stream()},
        {"IntoFirmwareFromABareStreamIsPlain",
         loaded.stream(),
         {},
         otherFirmware,
         compiled.firmware(false, 0x40, 0x50)},
        {"IntoFirmwareCompressed",
         loaded.stream(),
         {"--compress"},
         otherFirmware,
         compiled.firmware(true, 0x40, 0x50)},
        {"IntoFirmwareKeepsACompressedLoad",
         loaded.firmware(true, 9, 9),
         {},
         otherFirmware,
         compiled.firmware(true, 0x40, 0x50)},
    };
}

TEST(Build, WritesTheCompiledSectionWhereItBelongs) {
    for (const OutputCase& c : OutputCases()) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, removed at the end of the pass, so an out.bin from an
        // earlier case can never satisfy a later one.
        QTemporaryDir dir;
        const QString file = dir.filePath("input.bin");
        const QString out = dir.filePath("out.bin");
        WriteBytes(file, c.file);
        QStringList arguments{"build", file, "-o", out};
        arguments += c.options;
        if (c.into) {
            WriteBytes(dir.filePath("into.bin"), *c.into);
            arguments += {"--into", dir.filePath("into.bin")};
        }
        const ToolResult result = RunTool(arguments);
        // ASSERT leaves the whole test, not just this case, so the cases after a failed run are
        // not tried. SCOPED_TRACE names the case in the message.
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_TRUE(ReadBytes(out) == c.expected);
        EXPECT_EQ(ReadBytes(file), c.file); // the input is never touched
        if (c.into) {
            // The firmware given with --into is only read; the result goes to OUT.
            EXPECT_EQ(ReadBytes(dir.filePath("into.bin")), *c.into);
        }
    }
}

// --- With pictures ---------------------------------------------------------------------

// Ten greys (entry 0 transparent), entries 10 to 255 repeating entry 9: 9 colours, entry 9
// the last of them, so the first new colour goes to entry 10 and the second to entry 11.
PaletteEntries TenGreys() {
    PaletteEntries palette{};
    for (int i = 0; i < 256; ++i) {
        // Entry 3 gets 10 + 20 * 3 = 70 and entry 9 gets 190; entry 200 is held at 9 and gets 190
        // as well. The largest value fits a byte.
        const int grey = std::min(i, 9);
        palette[static_cast<std::size_t>(i)] =
            Raw(static_cast<std::uint8_t>(10 + 20 * grey), 128, 128, i == 0 ? 0 : 0xFF);
    }
    return palette;
}

// Pictures hold display colours while the palette holds raw ones. Converting the entry itself
// gives exactly the colour that has to be matched back to it.
DisplayColour ColourOf(const PaletteEntries& palette, int index) {
    return RawToDisplay(palette[static_cast<std::size_t>(index)]);
}

// Neither colour is a grey, so no entry of TenGreys matches them and each has to be added to the
// palette.
const DisplayColour NewRed = MakeDisplayColour(200, 30, 40);
const DisplayColour NewGreen = MakeDisplayColour(10, 220, 90);

// The members build on each other in this order: graphics use palette indices, and firmware is
// made from both. Moving firmware up would read members that are not yet initialised.
struct PictureScene {
    PaletteEntries palette = TenGreys();
    // The arguments are ID, width, height and the palette index that fills the graphic: ID 8 is 5
    // x 2 pixels of index 3.
    TTGFX graphics{FilledGraphic(7, 6, 3, 2), FilledGraphic(8, 5, 2, 3), FilledGraphic(9, 3, 3, 4)};
    Bytes firmware = SectionBuilder().graphics(graphics).palette(palette).firmware(false, 64, 64);

    // Im_ID_7.bmp brings two new colours, Im_ID_9.png none; ID 8 has no picture.
    void writePictures(const QString& folder) const {
        const DisplayColour g2 = ColourOf(palette, 2), g3 = ColourOf(palette, 3),
                            g5 = ColourOf(palette, 5);
        // Six by three pixels, the size of graphic 7, so no size question arises. NewRed comes
        // before NewGreen, which is why expectedFirmware puts them in entries 10 and 11.
        PictureOf({{g2, g3, NewRed, NewRed, g2, g3},
                   {NewGreen, g2, g2, g2, g2, g2},
                   {g3, g3, g3, g3, NewRed, g5}})
            .save(folder + "/Im_ID_7.bmp", "BMP");
        // g0 is the colour of the transparent entry, and g9 is shared by entries 9 to 255. The
        // expected rows want them back as indices 0 and 9.
        const DisplayColour g0 = ColourOf(palette, 0), g4 = ColourOf(palette, 4),
                            g9 = ColourOf(palette, 9);
        PictureOf({{g0, g4, g0}, {g4, g4, g4}, {g0, g0, g9}}).save(folder + "/Im_ID_9.png", "PNG");
    }

    // What the window would compile after "Load Graphic" and "Replace" for both pictures.
    Bytes expectedFirmware() const {
        PaletteEntries edited = palette;
        // Entries 10 and 11 held repeats of entry 9 and are the ones overwritten. The old entry is
        // passed along with the new colour; entries from 12 on stay as they were.
        edited[10] = DisplayToRaw(NewRed, palette[10]);
        edited[11] = DisplayToRaw(NewGreen, palette[11]);
        // Entry 9 keeps its colour, and Im_ID_9's pixel of it still maps there.
        const TTGFX replaced{
            GraphicFromRows(7, {{2, 3, 10, 10, 2, 3}, {11, 2, 2, 2, 2, 2}, {3, 3, 3, 3, 10, 5}}),
            graphics[1], GraphicFromRows(9, {{0, 4, 0}, {4, 4, 4}, {0, 0, 9}})};
        return SectionBuilder().graphics(replaced).palette(edited).firmware(false, 64, 64);
    }
};

TEST(Build, PicturesReplaceTheirGraphicsAndGrowThePalette) {
    const PictureScene scene;
    QTemporaryDir dir;
    // The pictures get a folder of their own, so the listing at the end of the test can expect
    // fw.bin alone: QDir::Files leaves subfolders out.
    QDir().mkpath(dir.filePath("pictures"));
    scene.writePictures(dir.filePath("pictures"));
    const QString file = dir.filePath("fw.bin");
    WriteBytes(file, scene.firmware);

    // OUT may be FILE itself: it is replaced whole, and no temporary file stays behind.
    const ToolResult result =
        RunTool({"build", file, "--graphics", dir.filePath("pictures"), "-o", file});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Both pictures have the size of their graphics, so nothing is reported; a change of size
    // would print a line, as the next test shows.
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(ReadBytes(file) == scene.expectedFirmware());
    // Hidden files are listed too, so a leftover whose name starts with a dot would also fail the
    // test.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"fw.bin"});
}

TEST(Build, AllowSizeChangeTakesAPictureOfAnotherSize) {
    const PictureScene scene;
    QTemporaryDir dir;
    const QString file = dir.filePath("fw.bin");
    WriteBytes(file, scene.firmware);
    // Index 3 is what graphic 8 is already filled with, so no colour is added and only the width
    // changes.
    const DisplayColour g3 = ColourOf(scene.palette, 3);
    // Two rows of seven pixels against a graphic of 5 x 2. The picture lies beside fw.bin in the
    // folder given to --graphics, so the tool also has to pass over files that are not pictures.
    PictureOf(ColourRows(2, std::vector<DisplayColour>(7, g3)))
        .save(dir.filePath("Im_ID_8.bmp"), "BMP");

    const ToolResult result = RunTool({"build", file, "--graphics", dir.path(),
                                       "--allow-size-change", "-o", dir.filePath("out.bin")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The tool states what changed instead of printing the window's question.
    EXPECT_EQ(result.err, "graphic 002 (ID 00000008) changes size: 5 x 2 -> 7 x 2\n");
    // Graphics 7 and 9 have no picture here and must come out as they went in.
    const TTGFX resized{scene.graphics[0], FilledGraphic(8, 7, 2, 3), scene.graphics[2]};
    EXPECT_TRUE(ReadBytes(dir.filePath("out.bin")) ==
                SectionBuilder().graphics(resized).palette(scene.palette).firmware(false, 64, 64));
}

// --- Refusals: exit 1 and nothing written ---------------------------------------------

struct Refusal {
    const char* name;
    Bytes file;
    // Runs once per case, after input.bin has been written and before the tool starts.
    std::function<void(const QString& folder)> prepare; // pictures and other files
    QStringList options;                                // "{dir}" stands for the folder
    QString message;                                    // a line stderr must hold
};

// The functions in the table are called after this one has returned. They must not use scene, full
// or loaded by reference; what they need has to be global, made inside them or captured by value.
std::vector<Refusal> Refusals() {
    const PictureScene scene;
    // Its case stores this section compressed and then asks for --plain. Uncompressed it no longer
    // fits the 65536 bytes of the slot.
    const auto full = generators::MakeFullSlotSection({.Seed = 3});
    const SectionBuilder loaded = SectionBuilder().graphics(scene.graphics).palette(scene.palette);
    const auto noPictures = [](const QString&) {};
    return {
        {"PictureOfAnotherSize",
         scene.firmware,
         [&](const QString& folder) {
             // The colour is irrelevant: seven pixels against a width of five are refused, because
             // --allow-size-change is not among the options.
             PictureOf(ColourRows(2, std::vector<DisplayColour>(7, 0)))
                 .save(folder + "/Im_ID_8.bmp", "BMP");
         },
         {"--graphics", "{dir}"},
         "The graphics has not the same size! ID 8: graphic 5 x 2, picture 7 x 2"},
        {"PaletteOverflow",
         SectionBuilder().filled(3, 2, 1, 7).palette(GreyPalette()).stream(),
         [](const QString& folder) {
             // Graphic 3 was made 2 x 1, so the picture passes the size check and the refusal
             // comes from its two colours, for which the full palette has no entry left.
             PictureOf({{NewRed, NewGreen}}).save(folder + "/Im_ID_3.bmp", "BMP");
         },
         {"--graphics", "{dir}"},
         "Too much colors for the palette!"},
        {"UnreadablePicture",
         scene.firmware,
         [](const QString& folder) {
             // Only the two letters that mark a bitmap and two more bytes, too short for the file
             // header.
             WriteBytes(folder + "/Im_ID_9.bmp", Bytes{'B', 'M', 0, 1});
         },
         {"--graphics", "{dir}"},
         "Cannot read picture \"Im_ID_9.bmp\""},
        {"PngIndexBeyondItsTable",
         scene.firmware,
         [](const QString& folder) {
             // Six PLTE bytes make two colours, so 0 and 1 are the valid indices. The 9 in the
             // middle of the second row is the pixel (1, 1) of the message.
             WriteBytes(folder + "/Im_ID_9.png",
                        Concat(PngSignature(), PngHeader(3, 3, 8, PngPalette),
                               PngChunk("PLTE", Bytes{1, 2, 3, 4, 5, 6}),
                               PngImageData({{0, 1, 0}, {1, 9, 1}, {0, 0, 0}}), PngEnd()));
         },
         {"--graphics", "{dir}"},
         "Cannot read picture \"Im_ID_9.png\": pixel (1, 1) has index 9, beyond its 2-colour "
         "table"},
        {"BitmapIndexBeyondItsTable",
         scene.firmware,
         [](const QString& folder) {
             // The 2 stands in the third row, second column, and is reported as (1, 2): column
             // first, both counted from 0, rows from the top. It is the first index past the
             // two-colour table.
             WriteBytes(folder + "/Im_ID_9.bmp",
                        Bitmap8({0, 0xFFFFFF}, {{0, 1, 0}, {1, 1, 1}, {0, 2, 0}}));
         },
         {"--graphics", "{dir}"},
         "Cannot read picture \"Im_ID_9.bmp\": pixel (1, 2) has index 2, beyond its 2-colour "
         "table"},
        {"BitmapNamedPng",
         scene.firmware,
         [](const QString& folder) { WriteBytes(folder + "/Im_ID_9.png", Bitmap24(3, 3)); },
         {"--graphics", "{dir}"},
         "Cannot read picture \"Im_ID_9.png\": Not a PNG file"},
        {"MissingPictureFolder",
         scene.firmware,
         noPictures,
         {"--graphics", "{dir}/none"},
         "Cannot find the folder"},
        {"SlotRunsPastTheFirmware",
         generators::FirmwareAround(loaded.container(false), {.BytesBefore = 64, .BytesAfter = 10}),
         noPictures,
         {},
         "The Tessaline slot at offset 64 runs past the end of the firmware!"},
        {"SectionDoesNotFitItsSlot",
         SectionBuilder(full).firmware(true, 16, 16),
         noPictures,
         {"--plain"},
         "does not fit its 65536 bytes slot!"},
        {"IntoAFileWithoutSection",
         loaded.stream(),
         [](const QString& folder) { WriteBytes(folder + "/rom.bin", Bytes(70000, 0xA5)); },
         {"--into", "{dir}/rom.bin"},
         "No Tessaline in this file! (rom.bin)"},
        {"NoGraphicsInTheFile",
         SectionBuilder().palette(scene.palette).stream(),
         noPictures,
         {},
         "No graphics!"},
        {"NoSectionInTheFile", Bytes(100, 0xA5), noPictures, {}, "No Tessaline in this file!"},
    };
}

void ExpectRefused(const ToolResult& result, const QString& message) {
    EXPECT_EQ(result.exitCode, 1);
    // filter() keeps the lines that contain the message, so a line may say more, such as a path,
    // but exactly one line must hold it. A message printed twice fails.
    EXPECT_TRUE(Lines(result.err).filter(message).size() == 1)
        << "stderr: " << result.err.toStdString();
}

TEST(Build, RefusalsWriteNothing) {
    for (const Refusal& c : Refusals()) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString file = dir.filePath("input.bin");
        WriteBytes(file, c.file);
        // The picture folder is usually the one that holds input.bin, so these files come to lie
        // next to it.
        c.prepare(dir.path());
        QStringList options;
        // replace() changes the string in place, so it works on a copy and the table keeps its
        // placeholder.
        for (const QString& option : c.options)
            options += QString(option).replace("{dir}", dir.path());

        // OUT absent stays absent ...
        const QString out = dir.filePath("out.bin");
        // This run goes first and must leave the folder unchanged, because the second run starts
        // from the same input.bin.
        ExpectRefused(RunTool(QStringList{"build", file, "-o", out} + options), c.message);
        EXPECT_FALSE(QFile::exists(out));
        // ... and OUT == FILE leaves FILE as it was.
        ExpectRefused(RunTool(QStringList{"build", file, "-o", file} + options), c.message);
        // Compared with the bytes of the table, not with a copy read back, so damage done by the
        // first run would show here as well.
        EXPECT_TRUE(ReadBytes(file) == c.file);
    }
}

TEST(Build, UnreadableInputOrOutputIsAnError) {
    QTemporaryDir dir;
    const PictureScene scene;
    WriteBytes(dir.filePath("fw.bin"), scene.firmware);
    // One case fails on reading and the other on writing, with a valid firmware as input, so that
    // only the missing folder can stop it.
    const struct {
        const char* name;
        QString file, out;
    } cases[] = {
        {"missing input", dir.filePath("missing.bin"), dir.filePath("out.bin")},
        {"output folder missing", dir.filePath("fw.bin"), dir.filePath("no/out.bin")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolResult result = RunTool({"build", c.file, "-o", c.out});
        EXPECT_EQ(result.exitCode, 1);
        // The wording is left open, since only some explanation on stderr is required.
        EXPECT_FALSE(result.err.isEmpty());
        // For the second case this also means that the tool must not create the missing folder and
        // write there.
        EXPECT_FALSE(QFile::exists(c.out));
    }
}

} // namespace
} // namespace tessaline::clitest
