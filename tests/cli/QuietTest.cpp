// The tool prints its own messages only: what the libraries print on their own reaches
// stderr with --verbose alone.

#include "Files.h"
#include "SmallSection.h"
#include "ToolRun.h"
#include "image/ColourConversion.h"
#include "support/PictureOf.h"
#include "support/SectionBuilder.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tessaline::clitest {
namespace {

using namespace testsupport;

struct Scene {
    SmallSection small = MakeSmallSection();
    QTemporaryDir dir;
    QString input = dir.filePath("small.GUI");

    Scene() {
        WriteBytes(input,
                   SectionBuilder().graphics(small.Graphics).palette(small.Palette).stream());
    }
};

// The picture of graphic 0x10 as it is (four pixels of entry 2), as a PNG whose text chunk
// has a wrong checksum: libpng warns about it and reads the picture all the same.
Bytes PngWithBadTextChecksum(const SmallSection& small) {
    const DisplayColour colour = RawToDisplay(small.Palette[2]);
    QImage picture = PictureOf({{colour, colour, colour, colour}});
    picture.setText("Comment", "made elsewhere");
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // The chunk: its 4-byte length, "tEXt", the text, then the 4-byte checksum.
    const qsizetype type = png.indexOf("tEXt");
    if (type < 4)
        return {};
    const Bytes head(png.begin() + type - 4, png.begin() + type);
    const auto length =
        static_cast<qsizetype>(head[0] << 24 | head[1] << 16 | head[2] << 8 | head[3]);
    png[type + 4 + length] = static_cast<char>(png[type + 4 + length] ^ 0x5A);
    return Bytes(png.begin(), png.end());
}

TEST(Quiet, LibraryWarningsReachStderrOnlyWithVerbose) {
    const Scene scene;
    const QString pictures = scene.dir.filePath("pictures");
    QDir().mkpath(pictures);
    WriteBytes(pictures + "/Im_ID_16.png", PngWithBadTextChecksum(scene.small));
    const QString out = scene.dir.filePath("out.GUI");

    const ToolResult quiet = RunTool({"build", scene.input, "--graphics", pictures, "-o", out});
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err.toStdString();
    EXPECT_EQ(quiet.err, "True Tessaline\n");
    const Bytes built = ReadBytes(out);

    const ToolResult verbose =
        RunTool({"build", scene.input, "--graphics", pictures, "--verbose", "-o", out});
    ASSERT_EQ(verbose.exitCode, 0) << verbose.err.toStdString();
    EXPECT_TRUE(verbose.err.contains("libpng warning: tEXt: CRC error"))
        << verbose.err.toStdString();
    EXPECT_TRUE(Lines(verbose.err).contains("True Tessaline"));
    EXPECT_EQ(ReadBytes(out), built);
}

TEST(Quiet, EveryCommandTakesVerbose) {
    const Scene scene;
    const QString folder = scene.dir.filePath("exported");
    const QStringList runs[] = {
        {"info", scene.input},
        {"export", scene.input, folder},
        {"palette", scene.input, scene.dir.filePath("colours.gpl")},
        {"build", scene.input, "-o", scene.dir.filePath("built.GUI")},
    };
    for (const QStringList& arguments : runs) {
        SCOPED_TRACE(arguments.first().toStdString());
        const ToolResult plain = RunTool(arguments);
        const ToolResult verbose = RunTool(arguments + QStringList{"--verbose"});
        ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
        EXPECT_EQ(verbose.exitCode, 0) << verbose.err.toStdString();
        EXPECT_EQ(verbose.out, plain.out);
        EXPECT_EQ(verbose.err, plain.err);
    }
}

} // namespace
} // namespace tessaline::clitest
