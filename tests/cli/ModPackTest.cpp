// tessaline pack and pack-apply on the sample: a mod carried over to the sample's next version
// (the section moved, another graphic redrawn with new colours), conflicts, and the exit
// statuses, which are diff's.

#include "Files.h"
#include "ToolRun.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tessaline::clitest {
namespace {

const QString SamplePath = QStringLiteral(TESSALINE_SAMPLE);

// The palette keeps a colour as luma and chroma bytes, so this one comes back slightly changed: it
// is stored as raw FF214897 (flag FF, Cr 21, Cb 48, Y 97) and shows as #15EC36, the value the
// tests below look for.
constexpr QColor ModColour(0x12, 0xEE, 0x34);

// The sample with graphic 0x200 (Im_ID_512) given two pixels of a colour the palette lacks,
// built by the tool as a user would.
QString BuildWithEditedFirstGraphic(const QTemporaryDir& dir, const QString& name, QPoint pixel,
                                    QColor colour = ModColour) {
    // The name prefixes both the folder and the file, so a mod and an upstream build can share one
    // directory. EXPECT is used because ASSERT needs a function that returns void.
    const QString pictures = dir.filePath(name + "-pictures");
    const QString built = dir.filePath(name + ".bin");
    EXPECT_EQ(RunTool({"export", SamplePath, pictures}).exitCode, 0);
    const QString first = pictures + "/Im_ID_512.bmp";
    QImage picture(first);
    // setPixelColor cannot paint a palette image, so the export has to be the plain one, without
    // --indexed. Pixel (10, 12) is painted for every caller; the given pixel must be another one
    // for the diff below to count 2 pixels changed.
    picture.setPixelColor(pixel, colour);
    picture.setPixelColor(10, 12, colour);
    EXPECT_TRUE(picture.save(first, "BMP"));
    EXPECT_EQ(RunTool({"build", SamplePath, "--graphics", pictures, "-o", built}).exitCode, 0);
    return built;
}

QString MakeNextVersion(const QTemporaryDir& dir) {
    const QString next = dir.filePath("next.bin");
    EXPECT_EQ(RunProgram(QStringLiteral(TESSALINE_MAKE_SAMPLE), {"--next-version", next}).exitCode,
              0);
    return next;
}

// One graphic of a file as the tool exports it.
Bytes ExportedBitmap(const QTemporaryDir& dir, const QString& file, const QString& bitmap) {
    // baseName stops at the first dot: next-mod.bin goes to next-mod-export, apart from the
    // -pictures folders. A second call for the same file exports into the same folder again.
    const QString folder = dir.filePath(QFileInfo(file).baseName() + "-export");
    EXPECT_EQ(RunTool({"export", file, folder}).exitCode, 0);
    return ReadBytes(folder + "/" + bitmap);
}

// Packs the difference between the sample and the mod, then applies it to that same sample, which
// has to give the mod's exact bytes.
TEST(ModPackTool, APackOfTheSampleGivesTheModBackFromTheSample) {
    QTemporaryDir dir;
    const QString mod = BuildWithEditedFirstGraphic(dir, "mod", {3, 3});
    const QString pack = dir.filePath("mod.tessmod");
    const ToolResult made = RunTool({"pack", SamplePath, mod, "-o", pack});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_TRUE(made.out.startsWith("mod.tessmod: 1 graphic and 1 palette entry, "))
        << made.out.toStdString();

    const QString applied = dir.filePath("applied.bin");
    const ToolResult result = RunTool({"pack-apply", SamplePath, pack, "-o", applied});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.err, "");
    // The pack has two parts, the added colour and the graphic that uses it. This palette is the
    // one the pack was made against, so pack entry 200 lands on entry 200 again.
    EXPECT_EQ(
        Lines(result.out),
        (QStringList{"applied   added colour #15EC36 (entry 200 in the pack): entry 200, "
                     "raw FF214897",
                     "applied   graphic ID 00000200 (001): 39 x 37", "result: all 2 applied"}));
    EXPECT_TRUE(ReadBytes(applied) == ReadBytes(mod));
    EXPECT_EQ(RunTool({"diff", mod, applied}).exitCode, 0);
}

// The colour cannot keep its place here, so the graphic's pixels have to follow it from entry 200
// to 205. That is why the outcome is compared through exported bitmaps, by colour: the indices
// differ between the mod and the applied file.
TEST(ModPackTool, APackOfTheSampleCarriesOverToItsNextVersion) {
    QTemporaryDir dir;
    const QString mod = BuildWithEditedFirstGraphic(dir, "mod", {3, 3});
    const QString pack = dir.filePath("mod.tessmod");
    ASSERT_EQ(RunTool({"pack", SamplePath, mod, "-o", pack}).exitCode, 0);
    const QString next = MakeNextVersion(dir);
    const QString applied = dir.filePath("next-mod.bin");

    const ToolResult result = RunTool({"pack-apply", next, pack, "-o", applied});
    ASSERT_EQ(result.exitCode, 0) << result.out.toStdString() << result.err.toStdString();
    // Entries 200 to 203 hold the next version's own new colours; 204 is its last.
    EXPECT_TRUE(
        Lines(result.out)
            .contains(
                "applied   added colour #15EC36 (entry 200 in the pack): entry 205, raw FF214897"))
        << result.out.toStdString();

    // Exit 1 is the wanted answer: as with diff(1), it means that the files differ.
    const ToolResult diff = RunTool({"diff", next, applied});
    EXPECT_EQ(diff.exitCode, 1);
    const QStringList lines = Lines(diff.out);
    EXPECT_TRUE(lines.contains("A: " + next + " (firmware image at offset 8192, 76800 bytes)"));
    EXPECT_TRUE(lines.contains("graphics: 36 in both, 1 graphic differs"));
    EXPECT_TRUE(lines.contains("  changed  ID 00000200 (001): 39 x 37, 2 pixels changed"));
    EXPECT_TRUE(lines.contains("palette: 1 entry differs"));
    EXPECT_TRUE(lines.contains("outside the section: identical"));
    // The mod's graphic shows as in the mod; the graphic the next version redrew stays so.
    EXPECT_TRUE(ExportedBitmap(dir, applied, "Im_ID_512.bmp") ==
                ExportedBitmap(dir, mod, "Im_ID_512.bmp"));
    EXPECT_TRUE(ExportedBitmap(dir, applied, "Im_ID_517.bmp") ==
                ExportedBitmap(dir, next, "Im_ID_517.bmp"));
}

// Both builds start from the sample and repaint graphic 0x200, so the fingerprint the pack expects
// for it does not fit upstream's.
TEST(ModPackTool, AConflictWritesNothingUnlessSkipped) {
    QTemporaryDir dir;
    const QString mod = BuildWithEditedFirstGraphic(dir, "mod", {3, 3});
    const QString pack = dir.filePath("mod.tessmod");
    ASSERT_EQ(RunTool({"pack", SamplePath, mod, "-o", pack}).exitCode, 0);
    // Upstream drew on the same graphic, in a colour of its own.
    const QString upstream =
        BuildWithEditedFirstGraphic(dir, "upstream", {5, 20}, QColor(0x80, 0x10, 0xC0));
    const QString out = dir.filePath("out.bin");
    const QString conflict =
        "conflict  graphic ID 00000200 (001): changed upstream (another fingerprint)";

    // Has to come before the skipping run, which writes to the same path: only then does the
    // missing file show that nothing was written. The added colour has no conflict, yet it is held
    // back as well.
    const ToolResult refused = RunTool({"pack-apply", upstream, pack, "-o", out});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(Lines(refused.out).contains(conflict)) << refused.out.toStdString();
    EXPECT_TRUE(refused.out.endsWith("\nresult: 1 conflict, nothing applied: nothing written\n"));
    EXPECT_FALSE(QFile::exists(out));

    const ToolResult skipped =
        RunTool({"pack-apply", upstream, pack, "--skip-conflicts", "-o", out});
    // A skipped conflict still sets the exit status to 1, although the file is written. The one
    // part applied is the palette entry.
    EXPECT_EQ(skipped.exitCode, 1);
    EXPECT_TRUE(Lines(skipped.out).contains(conflict));
    EXPECT_TRUE(skipped.out.endsWith("\nresult: 1 applied, 1 conflict skipped\n"))
        << skipped.out.toStdString();
    ASSERT_TRUE(QFile::exists(out));
    // The added colour came in; the graphic stayed as upstream drew it.
    const ToolResult diff = RunTool({"diff", upstream, out});
    EXPECT_TRUE(Lines(diff.out).contains("graphics: 36 in both, identical"));
    EXPECT_TRUE(Lines(diff.out).contains("palette: 1 entry differs"));
}

TEST(ModPackTool, AnErrorOrAWrongCommandLineExitsWith2) {
    QTemporaryDir dir;
    const QString damaged = dir.filePath("damaged.tessmod");
    // Bytes of 0x50 give the P that zip signatures begin with, but not the K (0x4B) after it.
    WriteBytes(damaged, Bytes(100, 0x50));
    const QString out = dir.filePath("out.bin");
    const ToolResult error = RunTool({"pack-apply", SamplePath, damaged, "-o", out});
    EXPECT_EQ(error.exitCode, 2);
    EXPECT_EQ(error.err, "Cannot read the mod pack \"damaged.tessmod\": Not a zip archive\n");
    EXPECT_EQ(error.out, "");
    EXPECT_FALSE(QFile::exists(out));

    // The first command lacks -o, the second lacks the pack, and the third names the file being
    // read as its output.
    EXPECT_EQ(RunTool({"pack-apply", SamplePath, damaged}).exitCode, 2);
    EXPECT_EQ(RunTool({"pack-apply", SamplePath, "-o", out}).exitCode, 2);
    EXPECT_EQ(RunTool({"pack-apply", SamplePath, damaged, "-o", SamplePath}).exitCode, 2);
    const ToolResult help = RunTool({"pack-apply", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("Exit status as diff(1), unlike the other commands: 0 when "
                                  "everything applied, 1\nwhen something conflicts"));
    // pack's own statuses are the other commands'.
    EXPECT_EQ(RunTool({"pack", SamplePath, SamplePath, "-o", SamplePath}).exitCode, 1);
    // A missing -o gives 2 for pack as well, while an output over its own input, just above, gives
    // 1.
    EXPECT_EQ(RunTool({"pack", SamplePath, SamplePath}).exitCode, 2);
}

} // namespace
} // namespace tessaline::clitest
