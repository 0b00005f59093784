/*
 * Runs the built tool on the sample firmware and on a generated section, and holds it to exact
 * bytes. One test reads what info prints, one makes the sample again with its generator program,
 * and the last takes each input through info, export, build and info again. The files travel
 * between those steps through a temporary folder that goes away with the test.
 */
#include "Files.h"
#include "ToolRun.h"
#include "generators/SyntheticSection.h"
#include "support/SectionBuilder.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tessaline::clitest {
namespace {

const QString SamplePath = QStringLiteral(TESSALINE_SAMPLE);

TEST(Sample, LoadsWithoutAnyMessage) {
    const ToolResult result = RunTool({"info", SamplePath});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    const QStringList lines = Lines(result.out);
    // An ASSERT, because lines[0] and lines[5] are indexed below: a shorter output has to end the
    // test here.
    ASSERT_GT(lines.size(), 9);
    EXPECT_TRUE(lines[0].startsWith("Kind: firmware image at offset ")) << lines[0].toStdString();
    EXPECT_EQ(lines[5], "Compressed GUI Data: yes");
    EXPECT_GE(lines.size() - 9, 24) << "a few dozen graphics";
}

TEST(Sample, IsWhatItsGeneratorMakes) {
    QTemporaryDir dir;
    const QString made = dir.filePath("sample.bin");
    ASSERT_EQ(RunProgram(QStringLiteral(TESSALINE_MAKE_SAMPLE), {made}).exitCode, 0);
    EXPECT_TRUE(ReadBytes(made) == ReadBytes(SamplePath));
}

// Exporting every graphic and building them back in changes nothing the window shows, and
// nothing in the file either: the pictures map back to the very same indices.
TEST(RoundTrip, ExportThenBuildFromThePicturesGivesTheSameSection) {
    QTemporaryDir dir;
    const QString bareStream = dir.filePath("plain.GUI");
    WriteBytes(bareStream,
               testsupport::SectionBuilder(generators::MakeSection({.Seed = 5, .GraphicCount = 12}))
                   .stream());
    for (const QString& input : {SamplePath, bareStream}) {
        SCOPED_TRACE(input.toStdString());
        const QString pictures = dir.filePath("pictures");
        const QString out = dir.filePath("rebuilt.bin");
        const ToolResult before = RunTool({"info", input});
        ASSERT_EQ(before.exitCode, 0);
        ASSERT_EQ(RunTool({"export", input, pictures}).exitCode, 0);
        const ToolResult build = RunTool({"build", input, "--graphics", pictures, "-o", out});
        ASSERT_EQ(build.exitCode, 0) << build.err.toStdString();
        const ToolResult after = RunTool({"info", out});
        EXPECT_EQ(after.exitCode, 0);
        EXPECT_EQ(after.out, before.out);
        EXPECT_TRUE(ReadBytes(out) == ReadBytes(input));
        // Both inputs export into this one folder, so pictures left from the first would be among
        // those handed to the second build.
        QDir(pictures).removeRecursively();
    }
}

} // namespace
} // namespace tessaline::clitest
