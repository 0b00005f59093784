// What build reads as pictures stays within the tool's memory, and every PNG export --indexed
// writes builds back.
#include "Files.h"
#include "ToolRun.h"
#include "support/PngFiles.h"
#include "support/SectionBuilder.h"
#include "support/TestBytes.h"
#include "support/TestPalettes.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace tessaline::clitest {
namespace {

using namespace testsupport;

constexpr long Headroom = 64L * 1024 * 1024;

#ifdef TESSALINE_SANITIZED
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif

// The largest child this process has waited for.
long PeakOfChildren() {
    rusage usage{};
    EXPECT_EQ(getrusage(RUSAGE_CHILDREN, &usage), 0);
    return usage.ru_maxrss * 1024;
}

// A 1 x 1 palette PNG whose one chunk of `type` claims a gigabyte and then the file ends, as a
// few dozen bytes of a hostile file can.
Bytes ClaimingAGigabyte(const char* type) {
    return Concat(PngSignature(), PngHeader(1, 1, 1, PngPalette), PngChunk("PLTE", Bytes{0, 0, 0}),
                  PngChunkClaiming(type, 1u << 30), PngEnd());
}

TEST(PictureReading, AChunkClaimingAGigabyteFailsWithItsReasonWithinTheToolsMemory) {
    if (Sanitized)
        GTEST_SKIP() << "the sanitizers change the memory a process holds";
    QTemporaryDir dir;
    const QString input = dir.filePath("section.GUI");
    WriteBytes(input, SectionBuilder().filled(0x10, 1, 1, 0).palette(OneFreeEntry()).stream());
    const QString pictures = dir.filePath("pictures");
    QDir().mkpath(pictures);
    WriteBytes(pictures + "/Im_ID_16.png",
               Concat(PngSignature(), PngHeader(1, 1, 1, PngPalette),
                      PngChunk("PLTE", Bytes{0, 0, 0}), PngImageData({{0}}), PngEnd()));
    const ToolResult normal =
        RunTool({"build", input, "--graphics", pictures, "-o", dir.filePath("out.GUI")});
    ASSERT_EQ(normal.exitCode, 0) << normal.err.toStdString();
    const long base = PeakOfChildren();

    for (const char* type : {"tEXt", "zTXt", "iTXt", "pCAL", "sCAL", "sPLT", "iCCP", "juNk"}) {
        SCOPED_TRACE(type);
        WriteBytes(pictures + "/Im_ID_16.png", ClaimingAGigabyte(type));
        const QString out = dir.filePath(QStringLiteral("%1.GUI").arg(type));
        const ToolResult result = RunTool({"build", input, "--graphics", pictures, "-o", out});
        EXPECT_EQ(result.exitCode, 1);
        // libpng's own words are in the message, and nowhere else on stderr.
        EXPECT_EQ(result.err.toStdString(),
                  QStringLiteral("True Tessaline\nCannot read picture \"Im_ID_16.png\": the file "
                                 "ends before its PNG data does (first warning: %1: chunk data "
                                 "is too large)\n")
                      .arg(type)
                      .toStdString());
        EXPECT_FALSE(QFile::exists(out));
    }
    EXPECT_LT(PeakOfChildren(), base + Headroom) << "base " << base / 1024 << " KiB";
}

// Qt's reader counted four bytes a pixel, so a picture the export writes within its limit at
// one byte a pixel came back refused: at Qt's 128 MiB, a graphic of 8192 x 4200. The tool's
// limit is lowered to 8 MiB here, which makes the same case of 2048 x 1100 pixels.
TEST(PictureReading, APalettePngTheExportWritesWithinTheLimitBuildsBack) {
    struct Limit {
        Limit() { qputenv("QT_IMAGEIO_MAXALLOC", "8"); }
        ~Limit() { qunsetenv("QT_IMAGEIO_MAXALLOC"); }
    } eightMiB;
    QTemporaryDir dir;
    const QString input = dir.filePath("section.GUI");
    WriteBytes(input,
               SectionBuilder().filled(0x10, 2048, 1100, 3).palette(DistinctGreys()).stream());
    const QString pictures = dir.filePath("pictures");
    const ToolResult exported = RunTool({"export", input, pictures, "--indexed"});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    ASSERT_TRUE(QFile::exists(pictures + "/Im_ID_16.png"));

    const QString out = dir.filePath("out.GUI");
    const ToolResult built = RunTool({"build", input, "--graphics", pictures, "-o", out});
    ASSERT_EQ(built.exitCode, 0) << built.err.toStdString();
    EXPECT_EQ(built.err, "True Tessaline\n");
    EXPECT_TRUE(ReadBytes(out) == ReadBytes(input));

    // Past the limit at a byte a pixel, the export writes no PNG of the graphic.
    WriteBytes(input,
               SectionBuilder().filled(0x10, 4096, 2100, 3).palette(DistinctGreys()).stream());
    const ToolResult tooLarge = RunTool({"export", input, dir.filePath("large"), "--indexed"});
    EXPECT_NE(tooLarge.err.indexOf("Cannot make the PNG of graphic ID 16 (4096 x 2100)"), -1)
        << tooLarge.err.toStdString();
}

} // namespace
} // namespace tessaline::clitest
