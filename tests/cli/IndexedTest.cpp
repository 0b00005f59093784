// export --indexed writes palette PNGs, and build takes them back index for index after a
// second writer has edited them.

#include "Files.h"
#include "SmallSection.h"
#include "ToolRun.h"
#include "document/QtColour.h"
#include "image/ColourConversion.h"
#include "support/SectionBuilder.h"
#include "support/TestPalettes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

namespace tessaline::clitest {
namespace {

using namespace testsupport;

const QString SamplePath = QStringLiteral(TESSALINE_SAMPLE);

// Entry 0 is transparent and entry 1 an opaque entry of its colour; entries 2 and 3 share a
// colour. A reading by colour would send 1 to 0 and 3 to 2.
PaletteEntries TwinPalette() {
    PaletteEntries palette{};
    palette[0] = Raw(60, 100, 160, 0);
    palette[1] = Raw(60, 100, 160, 0xFF);
    palette[2] = Raw(200, 90, 140, 0xFF);
    palette[3] = palette[2];
    for (int i = 4; i < 256; ++i)
        palette[static_cast<std::size_t>(i)] =
            Raw(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(40 + i % 7),
                static_cast<std::uint8_t>(210 - i % 5), 0xFF);
    return palette;
}

struct Scene {
    PaletteEntries palette = TwinPalette();
    // ID 10 has no pixel: it gets no file.
    TTGFX graphics{GraphicFromRows(7, {{2, 4, 4, 5, 2, 2}, {0, 0, 4, 4, 0, 0}, {6, 6, 6, 6, 6, 6}}),
                   GraphicFromRows(8, {{5, 5, 9, 9, 5}, {9, 9, 5, 5, 9}}),
                   GraphicFromRows(10, Rows(2, std::vector<std::uint8_t>{}))};
    QTemporaryDir dir;
    QString input = dir.filePath("section.GUI");
    QString pictures = dir.filePath("pictures");

    Scene() { WriteBytes(input, SectionBuilder().graphics(graphics).palette(palette).stream()); }
    QString picture(const QString& name) const { return pictures + "/" + name; }
};

std::set<QString> FilesIn(const QString& folder) {
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    return {names.begin(), names.end()};
}

TEST(ExportIndexed, WritesEveryGraphicAsAPalettePngBesideTheUsualSheetAndStream) {
    const Scene scene;
    const ToolResult result = RunTool({"export", scene.input, scene.pictures, "--indexed"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.err, "True Tessaline\n");
    EXPECT_EQ(FilesIn(scene.pictures),
              (std::set<QString>{".tessaline-export.json", ".tessaline.lock", "palette.bmp",
                                 "section.GUI", "Im_ID_7.png", "Im_ID_8.png"}));

    for (const TGFX& graphic : {scene.graphics[0], scene.graphics[1]}) {
        const QString name = QStringLiteral("Im_ID_%1.png").arg(graphic.ID);
        SCOPED_TRACE(name.toStdString());
        const Bytes file = ReadBytes(scene.picture(name));
        ASSERT_GT(file.size(), 26u);
        EXPECT_EQ(file[24], 8) << "bit depth";
        EXPECT_EQ(file[25], 3) << "colour type";
        const QImage png(scene.picture(name));
        ASSERT_EQ(png.format(), QImage::Format_Indexed8);
        ASSERT_EQ(png.colorCount(), 256);
        for (int i = 0; i < 256; ++i) {
            const std::uint32_t raw = scene.palette[static_cast<std::size_t>(i)];
            EXPECT_EQ(png.color(i), ToQRgb(RawToDisplay(raw)) & (i == 0 ? 0x00FFFFFFu : ~0u))
                << "entry " << i;
        }
        const int stride = graphic.Width + graphic.RowFill;
        for (int y = 0; y < graphic.Height; ++y)
            for (int x = 0; x < graphic.Width; ++x)
                EXPECT_EQ(png.pixelIndex(x, y),
                          graphic.Pixels[static_cast<std::size_t>(y * stride + x)]);
    }

    // The sheet and the stream are those of a plain export.
    const QString plain = scene.dir.filePath("plain");
    ASSERT_EQ(RunTool({"export", scene.input, plain}).exitCode, 0);
    EXPECT_EQ(ReadBytes(scene.picture("palette.bmp")), ReadBytes(plain + "/palette.bmp"));
    EXPECT_EQ(ReadBytes(scene.picture("section.GUI")), ReadBytes(plain + "/section.GUI"));
}

// Qt's own writer stands for the outside editor: it reads the PNG as a palette picture, points
// pixels at the twins, and writes it again, once as PNG and once as an 8-bit bitmap.
TEST(ExportIndexed, IndicesEditedByASecondWriterComeBackExactly) {
    const Scene scene;
    ASSERT_EQ(RawToDisplay(scene.palette[0]), RawToDisplay(scene.palette[1]));
    ASSERT_EQ(RawToDisplay(scene.palette[2]), RawToDisplay(scene.palette[3]));
    ASSERT_EQ(RunTool({"export", scene.input, scene.pictures, "--indexed"}).exitCode, 0);

    QImage seven(scene.picture("Im_ID_7.png"));
    ASSERT_EQ(seven.format(), QImage::Format_Indexed8);
    seven.setPixel(0, 0, 3); // the second entry of a shared colour
    seven.setPixel(2, 1, 1); // the opaque twin of the transparent entry
    seven.setPixel(5, 2, 0); // the transparent entry
    ASSERT_TRUE(seven.save(scene.picture("Im_ID_7.png"), "PNG"));
    QImage eight(scene.picture("Im_ID_8.png"));
    eight.setPixel(4, 1, 3);
    eight.setPixel(0, 0, 1);
    ASSERT_TRUE(eight.save(scene.picture("Im_ID_8.bmp"), "BMP"));
    ASSERT_TRUE(QFile::remove(scene.picture("Im_ID_8.png")));
    ASSERT_EQ(QImage(scene.picture("Im_ID_8.bmp")).format(), QImage::Format_Indexed8);

    const QString out = scene.dir.filePath("out.GUI");
    const ToolResult result =
        RunTool({"build", scene.input, "--graphics", scene.pictures, "-o", out});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const TTGFX edited{
        GraphicFromRows(7, {{3, 4, 4, 5, 2, 2}, {0, 0, 1, 4, 0, 0}, {6, 6, 6, 6, 6, 0}}),
        GraphicFromRows(8, {{1, 5, 9, 9, 5}, {9, 9, 5, 5, 3}}), scene.graphics[2]};
    EXPECT_TRUE(ReadBytes(out) ==
                SectionBuilder().graphics(edited).palette(scene.palette).stream());
}

TEST(ExportIndexed, TheSampleComesBackByteForByte) {
    QTemporaryDir dir;
    const QString out = dir.filePath("rebuilt.bin");
    ASSERT_EQ(RunTool({"export", SamplePath, dir.filePath("pictures"), "--indexed"}).exitCode, 0);
    const ToolResult build =
        RunTool({"build", SamplePath, "--graphics", dir.filePath("pictures"), "-o", out});
    ASSERT_EQ(build.exitCode, 0) << build.err.toStdString();
    EXPECT_TRUE(ReadBytes(out) == ReadBytes(SamplePath));
}

// Which of the two the user edited cannot be known: nothing is built.
TEST(ExportIndexed, ABitmapAndAPngOfOneGraphicStopTheBuild) {
    const Scene scene;
    ASSERT_EQ(RunTool({"export", scene.input, scene.pictures}).exitCode, 0);
    ASSERT_EQ(RunTool({"export", scene.input, scene.pictures, "--indexed"}).exitCode, 0);
    const QString out = scene.dir.filePath("out.GUI");
    const ToolResult result =
        RunTool({"build", scene.input, "--graphics", scene.pictures, "-o", out});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.endsWith("Both \"Im_ID_7.bmp\" and \"Im_ID_7.png\" stand for graphic "
                                    "ID 7: remove the one that was not edited\n"))
        << result.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

// A bare container named like one of the PNGs, exported into its own folder.
TEST(ExportIndexed, NeverReplacesTheFileBeingRead) {
    const SmallSection small = MakeSmallSection();
    const Bytes container =
        SectionBuilder().graphics(small.Graphics).palette(small.Palette).container(true);
    QTemporaryDir dir;
    const QString input = dir.filePath("Im_ID_16.png");
    WriteBytes(input, container);
    const ToolResult result = RunTool({"export", input, dir.path(), "--indexed"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.endsWith(
        QStringLiteral("Cannot write \"%1\": it is the file being read\n").arg(input)))
        << result.err.toStdString();
    EXPECT_EQ(ReadBytes(input), container);
    EXPECT_EQ(FilesIn(dir.path()), std::set<QString>{"Im_ID_16.png"});
}

} // namespace
} // namespace tessaline::clitest
