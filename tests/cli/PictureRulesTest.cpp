// build --graphics gives back what the user did not touch, whatever an outside editor did to
// the pictures' colour tables, and says how it took each picture.

#include "Files.h"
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
#include <string>

namespace tessaline::clitest {
namespace {

using namespace testsupport;

// Entry 0 is the see-through entry and entry 1 an opaque entry of its colour; entries 2 and 3
// share a colour. Entries 12 to 255 repeat entry 11 and are free.
PaletteEntries TwinPalette() {
    PaletteEntries palette{};
    palette[0] = Raw(60, 100, 160, 0);
    palette[1] = Raw(60, 100, 160, 0xFF);
    palette[2] = Raw(200, 90, 140, 0xFF);
    palette[3] = palette[2];
    for (int i = 4; i < 256; ++i)
        palette[static_cast<std::size_t>(i)] =
            Raw(static_cast<std::uint8_t>(std::min(i, 11) * 20), 128, 128, 0xFF);
    return palette;
}

const Rows Seven{{2, 3, 3, 5, 0, 0}, {0, 1, 1, 4, 3, 0}, {6, 6, 3, 2, 6, 6}};
const Rows Eight{{5, 3, 9, 9, 5}, {1, 9, 5, 2, 0}};

struct Scene {
    PaletteEntries palette = TwinPalette();
    QTemporaryDir dir;
    QString input = dir.filePath("section.GUI");
    QString pictures = dir.filePath("pictures");
    QString out = dir.filePath("out.GUI");

    Scene() { WriteBytes(input, built({GraphicFromRows(7, Seven), GraphicFromRows(8, Eight)})); }
    Bytes built(const TTGFX& graphics, const PaletteEntries& entries) const {
        return SectionBuilder().graphics(graphics).palette(entries).stream();
    }
    Bytes built(const TTGFX& graphics) const { return built(graphics, palette); }
    QString picture(const QString& name) const { return pictures + "/" + name; }
    ToolResult build(const QStringList& options = {}) const {
        return RunTool(QStringList{"build", input, "--graphics", pictures, "-o", out} + options);
    }
};

// The picture an editor in RGB mode saves: every pixel in its colour, see-through where the
// palette PNG's table said so.
QImage InRgbMode(const QImage& indexed) {
    return indexed.convertToFormat(QImage::Format_ARGB32);
}

// The picture an editor saves after moving table entry `to` to the front: the same look,
// other indices, a table that matches no palette entry by entry.
QImage Reordered(const QImage& indexed, int to) {
    QList<QRgb> table = indexed.colorTable();
    QImage moved = indexed;
    table.move(to, 0);
    moved.setColorTable(table);
    for (int y = 0; y < moved.height(); ++y)
        for (int x = 0; x < moved.width(); ++x) {
            const int i = indexed.pixelIndex(x, y);
            moved.setPixel(x, y, i == to ? 0 : i < to ? i + 1 : i);
        }
    return moved;
}

TEST(PictureRules, PicturesGivenBackAsOutsideEditorsLeaveThemKeepEveryIndex) {
    const struct {
        const char* what;
        QStringList exportOptions;
        std::function<void(const Scene&)> edit;
    } cases[] = {
        {"exported bitmaps, unchanged", {}, [](const Scene&) {}},
        {"palette PNGs saved in RGB mode, with alpha",
         {"--indexed"},
         [](const Scene& s) {
             for (const char* name : {"Im_ID_7.png", "Im_ID_8.png"})
                 ASSERT_TRUE(InRgbMode(QImage(s.picture(name))).save(s.picture(name), "PNG"));
         }},
        {"palette PNGs whose table an editor reordered",
         {"--indexed"},
         [](const Scene& s) {
             for (const char* name : {"Im_ID_7.png", "Im_ID_8.png"})
                 ASSERT_TRUE(Reordered(QImage(s.picture(name)), 3).save(s.picture(name), "PNG"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Scene scene;
        ASSERT_EQ(
            RunTool(QStringList{"export", scene.input, scene.pictures} + c.exportOptions).exitCode,
            0);
        c.edit(scene);
        const ToolResult result = scene.build();
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_TRUE(ReadBytes(scene.out) == ReadBytes(scene.input));
    }
}

// One pixel painted in a new colour, one in the see-through colour; the rest unchanged.
TEST(PictureRules, OnlyThePaintedPixelsGoByColour) {
    const Scene scene;
    ASSERT_EQ(RunTool({"export", scene.input, scene.pictures, "--indexed"}).exitCode, 0);
    QImage seven = InRgbMode(QImage(scene.picture("Im_ID_7.png")));
    seven.setPixel(0, 0, qRgb(250, 10, 10));
    seven.setPixel(1, 0, qRgba(0, 0, 0, 0));
    ASSERT_TRUE(seven.save(scene.picture("Im_ID_7.png"), "PNG"));

    const ToolResult result = scene.build({"--verbose"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.err, "True Tessaline\nIm_ID_7.png: by colour, 1 colour added\n"
                          "Im_ID_8.png: by index\n");
    PaletteEntries palette = scene.palette;
    const DisplayColour red = MakeDisplayColour(250, 10, 10);
    palette[12] = DisplayToRaw(red, palette[12]);
    Rows seven2 = Seven;
    seven2[0][0] = 12;
    seven2[0][1] = 0;
    EXPECT_TRUE(ReadBytes(scene.out) ==
                scene.built({GraphicFromRows(7, seven2), GraphicFromRows(8, Eight)}, palette));
}

// The README's palette workflow: pictures exported, the palette exported, an entry changed in
// the palette file, then both in one build. The change stands and every index stays.
TEST(PictureRules, APaletteFileAndTheExportedPicturesGoInOneBuild) {
    const Scene scene;
    const QString gpl = scene.dir.filePath("s.gpl");
    ASSERT_EQ(RunTool({"export", scene.input, scene.pictures, "--indexed"}).exitCode, 0);
    ASSERT_EQ(RunTool({"palette", scene.input, gpl}).exitCode, 0);
    Bytes text = ReadBytes(gpl);
    std::string palette(text.begin(), text.end());
    const DisplayColour five = RawToDisplay(scene.palette[5]);
    const std::string old = std::to_string(RedOf(five)) + " " + std::to_string(GreenOf(five)) +
                            " " + std::to_string(BlueOf(five)) + "\tIndex 5";
    ASSERT_NE(palette.find(old), std::string::npos) << palette;
    palette.replace(palette.find(old), old.size(), "10 200 30\tIndex 5");
    WriteBytes(gpl, Bytes(palette.begin(), palette.end()));

    const ToolResult result = scene.build({"--palette", gpl});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    PaletteEntries edited = scene.palette;
    edited[5] = DisplayToRaw(MakeDisplayColour(10, 200, 30), edited[5]);
    EXPECT_TRUE(ReadBytes(scene.out) ==
                scene.built({GraphicFromRows(7, Seven), GraphicFromRows(8, Eight)}, edited));
}

TEST(PictureRules, ExistingColoursOnlyAddsNoneAndApproximationsAreAlwaysSaid) {
    const Scene scene;
    QDir().mkpath(scene.pictures);
    QImage eight(5, 2, QImage::Format_RGB32);
    eight.fill(ToQRgb(RawToDisplay(scene.palette[9])));
    eight.setPixel(0, 0, qRgb(250, 10, 10));
    ASSERT_TRUE(eight.save(scene.picture("Im_ID_8.bmp"), "BMP"));
    ASSERT_TRUE(QImage(1, 1, QImage::Format_RGB32).save(scene.picture("Im_ID_999.bmp"), "BMP"));

    const ToolResult result = scene.build({"--existing-colours"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.err, "True Tessaline\nIm_ID_8.bmp: by colour, no colour added, 1 "
                          "approximated\n");
    const auto entries = ReadPaletteEntries(ReadBytes(scene.out));
    ASSERT_TRUE(entries);
    EXPECT_EQ(*entries, scene.palette);

    const ToolResult verbose = scene.build({"--existing-colours", "--verbose"});
    EXPECT_EQ(verbose.err, "True Tessaline\nIm_ID_8.bmp: by colour, no colour added, 1 "
                           "approximated\nIm_ID_999.bmp: no graphic with ID 999\n");
}

} // namespace
} // namespace tessaline::clitest
