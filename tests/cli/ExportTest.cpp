/*
 * Runs the tool's export command on sections built in temporary folders and checks the exit
 * status, the messages, the exact set of files left behind and the pictures pixel by pixel.
 * Expected colours are worked out from the raw palette with the program's own conversion, so the
 * picture checks are about layout and palette lookup rather than about the conversion. The later
 * tests cover inputs that allow only part of the output, outputs that would land on the input, and
 * a folder that cannot be made.
 */
#include "Files.h"
#include "SmallSection.h"
#include "ToolRun.h"
#include "document/QtColour.h"
#include "generators/SyntheticSection.h"
#include "image/ColourConversion.h"
#include "support/SectionBuilder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

namespace tessaline::clitest {
namespace {

using namespace testsupport;

// Takes a palette index through the raw entry and its display colour to a QRgb, the form that
// QImage::pixel returns.
QRgb Shown(const PaletteEntries& palette, std::uint8_t index) {
    return ToQRgb(RawToDisplay(palette[index]));
}

// Counts the pixels that differ, so one failure does not print a whole picture.
void ExpectPaletteSheet(const QString& path, const PaletteEntries& palette) {
    // A file that is missing or unreadable gives a null image of size 0 x 0, so the size check
    // catches that too. A failed ASSERT leaves only this helper; the calling test goes on.
    const QImage sheet(path);
    ASSERT_EQ(sheet.size(), QSize(255, 255)) << path.toStdString();
    int wrong = 0;
    for (int y = 0; y < 255; ++y)
        for (int x = 0; x < 255; ++x) {
            // Cells are 16 pixels wide and high: a square of 14, then 2 black. Pixel (35, 18) has
            // remainders 3 and 2, so it is inside a square, and its entry is 16 * 1 + 2 = 18. The
            // last squares end at 253, which leaves one black line at 254.
            const bool inSquare = x % 16 < 14 && y % 16 < 14;
            const QRgb expected =
                inSquare ? Shown(palette, static_cast<std::uint8_t>(16 * (y / 16) + x / 16))
                         : qRgb(0, 0, 0);
            wrong += sheet.pixel(x, y) != expected;
        }
    EXPECT_EQ(wrong, 0) << path.toStdString();
}

void ExpectGraphicBitmap(const QString& path, const TGFX& graphic, const PaletteEntries& palette) {
    const QImage bitmap(path);
    ASSERT_EQ(bitmap.size(), QSize(graphic.Width, graphic.Height)) << path.toStdString();
    // Rows in Pixels carry RowFill extra bytes at their end, so the step from row to row is longer
    // than the picture is wide. The bitmap must have the bare Width, without the filler.
    const int stride = graphic.Width + graphic.RowFill;
    int wrong = 0;
    for (int y = 0; y < graphic.Height; ++y)
        for (int x = 0; x < graphic.Width; ++x)
            wrong += bitmap.pixel(x, y) !=
                     Shown(palette, graphic.Pixels[static_cast<std::size_t>(y) * stride +
                                                   static_cast<std::size_t>(x)]);
    EXPECT_EQ(wrong, 0) << path.toStdString();
}

// A set makes the comparison independent of the listing order. QDir::Hidden is needed for the lock
// and the export record, whose names begin with a dot.
std::set<QString> FilesIn(const QString& folder) {
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    return {names.begin(), names.end()};
}

// The ID is written in decimal, so graphic 0x10 is in Im_ID_16.bmp.
QString BitmapName(std::uint32_t id) {
    return QStringLiteral("Im_ID_%1.bmp").arg(id);
}

TEST(Export, WritesSheetGraphicsAndStreamIntoOneFolderReplacingFiles) {
    const auto section = generators::MakeSection({.Seed = 11, .GraphicCount = 7});
    QTemporaryDir dir;
    // The name has two dots on purpose: the stream is expected as fw_v1.GUI, so the base name ends
    // at the first dot.
    const QString input = dir.filePath(QStringLiteral("fw_v1.2_GUI.bin"));
    WriteBytes(input, SectionBuilder(section).firmware(true, 300, 20));
    // Three levels that do not exist yet, so the export has to make the parent folders as well.
    const QString out = dir.filePath(QStringLiteral("not/yet/there"));

    std::set<QString> outputs{"palette.bmp", "fw_v1.GUI"};
    for (const TGFX& g : section.Graphics)
        outputs.insert(BitmapName(g.ID));
    // The record and the lock are kept out of outputs, because the second run overwrites just the
    // names in outputs with old bytes.
    std::set<QString> expectedFiles = outputs;
    expectedFiles.insert({".tessaline-export.json", ".tessaline.lock"});

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "into a missing folder" : "over files of the same names");
        // Files no export recorded are replaced without a word.
        if (run == 1) {
            // Without the record, the second run meets files that no export has claimed. The
            // assertion also proves that the first run wrote the record.
            ASSERT_TRUE(QFile::remove(out + "/.tessaline-export.json"));
            for (const QString& name : outputs)
                WriteBytes(out + "/" + name, Bytes{'o', 'l', 'd'});
        }
        const ToolResult result = RunTool({"export", input, out});
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err, "");
        // The whole set is compared, so a temporary file left behind would fail the test.
        EXPECT_EQ(FilesIn(out), expectedFiles);
        ExpectPaletteSheet(out + "/palette.bmp", section.RawPalette);
        for (const TGFX& g : section.Graphics)
            ExpectGraphicBitmap(out + "/" + BitmapName(g.ID), g, section.RawPalette);
        // The input holds the section compressed inside firmware, while the output has to be the
        // plain stream.
        EXPECT_EQ(ReadBytes(out + "/fw_v1.GUI"), SectionBuilder(section).stream());
    }
}

TEST(Export, OfTwoGraphicsWithOneIdTheLaterStays) {
    SmallSection small = MakeSmallSection();
    // Both map to Im_ID_5.bmp. Their sizes differ, 4 x 1 and 3 x 2, so the size alone tells which
    // one was kept.
    small.Graphics = {FilledGraphic(5, 4, 1, 2), FilledGraphic(5, 3, 2, 1)};
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("twins.GUI"));
    WriteBytes(input, SectionBuilder().graphics(small.Graphics).palette(small.Palette).stream());
    const ToolResult result = RunTool({"export", input, dir.filePath("out")});
    EXPECT_EQ(result.exitCode, 0);
    ExpectGraphicBitmap(dir.filePath("out/Im_ID_5.bmp"), small.Graphics[1], small.Palette);
}

// A section without graphics gives status 1, yet its palette sheet is still written. Neither a
// bitmap nor a .GUI stream may appear.
TEST(Export, WritesWhatTheStateAllowsAfterAnError) {
    const SmallSection small = MakeSmallSection();
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("palette_only.GUI"));
    WriteBytes(input, SectionBuilder().palette(small.Palette).stream());
    const QString out = dir.filePath("out");
    const ToolResult result = RunTool({"export", input, out});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "True Tessaline\nNo graphics!\n");
    EXPECT_EQ(FilesIn(out),
              (std::set<QString>{".tessaline-export.json", ".tessaline.lock", "palette.bmp"}));
    ExpectPaletteSheet(out + "/palette.bmp", small.Palette);
}

// An output that is the input itself: a bare container exported into its own folder would
// be replaced by its stream, so nothing at all is written; a bare stream would get the bytes
// it holds, so it is left alone and the rest is written.
TEST(Export, NeverReplacesTheFileBeingRead) {
    const SmallSection small = MakeSmallSection();
    const SectionBuilder section = SectionBuilder().graphics(small.Graphics).palette(small.Palette);
    const Bytes stream = section.stream();
    const Bytes container = section.container(true);
    // The flag written says whether the graphics are expected beside the input; the input itself
    // must keep its bytes in both cases.
    const struct {
        const char* name;
        Bytes file;
        int exitCode;
        bool written;
    } cases[] = {
        {"bare container", container, 1, false},
        {"bare stream", stream, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        // The stream is named after the input with the ending .GUI, so exporting sec.GUI into its
        // own folder aims at the input.
        const QString input = dir.filePath(QStringLiteral("sec.GUI"));
        WriteBytes(input, c.file);
        const ToolResult result = RunTool({"export", input, dir.path()});
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err.toStdString();
        EXPECT_EQ(ReadBytes(input), c.file);
        EXPECT_EQ(QFile::exists(dir.filePath(BitmapName(0x10))), c.written);
        if (!c.written) {
            EXPECT_TRUE(result.err.endsWith(
                QStringLiteral("Cannot write \"%1\": it is the file being read\n").arg(input)))
                << result.err.toStdString();
            // Not even a lock or a record may be left, so the refusal has to come before the
            // folder is touched.
            EXPECT_EQ(FilesIn(dir.path()), std::set<QString>{"sec.GUI"});
        }
    }

    // A link counts as the file it leads to.
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("sec.bin"));
    WriteBytes(input, container);
    ASSERT_TRUE(QDir().mkpath(dir.filePath("out")));
    // The output path out/sec.GUI differs from the input's path as text but leads to the same
    // file, so comparing the names would not be enough.
    ASSERT_TRUE(QFile::link(input, dir.filePath("out/sec.GUI")));
    EXPECT_EQ(RunTool({"export", input, dir.filePath("out")}).exitCode, 1);
    EXPECT_EQ(ReadBytes(input), container);
}

TEST(Export, AFolderThatCannotBeMadeIsAnError) {
    const SmallSection small = MakeSmallSection();
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("small.GUI"));
    WriteBytes(input, SectionBuilder().graphics(small.Graphics).palette(small.Palette).stream());
    const QString plainFile = dir.filePath("a_file");
    WriteBytes(plainFile, Bytes{1});
    // A plain file stands where the parent folder should be, so making the folder fails whatever
    // rights the user running the tests has.
    const ToolResult result = RunTool({"export", input, plainFile + "/out"});
    EXPECT_EQ(result.exitCode, 1);
    // The heading alone is not enough: some reason has to be printed, but its wording is left
    // open.
    EXPECT_NE(result.err, "True Tessaline\n");
}

} // namespace
} // namespace tessaline::clitest
