// Every file the tool reads has a largest size; past it the tool says so, exits 1 and writes
// nothing, without reading (or holding) the file.

#include "Files.h"
#include "SmallSection.h"
#include "ToolRun.h"
#include "support/SectionBuilder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tessaline::clitest {
namespace {

constexpr qint64 MiB = qint64{1} << 20;
constexpr qint64 GiB = qint64{1} << 30;

// A file that states its size but holds no blocks: reading it whole would take seconds and
// the whole size in memory.
void WriteSparse(const QString& path, qint64 size) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(size));
}

TEST(InputLimit, TooLargeInputsAreRefusedAndNothingIsWritten) {
    QTemporaryDir dir;
    const QString small = dir.filePath("small.GUI");
    const SmallSection section = MakeSmallSection();
    WriteBytes(
        small,
        testsupport::SectionBuilder().graphics(section.Graphics).palette(section.Palette).stream());
    WriteSparse(dir.filePath("huge.act"), 3 * GiB);
    WriteSparse(dir.filePath("over.gpl"), MiB + 1);
    WriteSparse(dir.filePath("huge.bin"), GiB + 1);
    // A device reports no size and never ends.
    ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("zero.pal")));
    const QString out = dir.filePath("out.bin");
    const QString huge = dir.filePath("huge.bin");

    const struct {
        QStringList arguments;
        QString message; // the last line of stderr
    } cases[] = {
        {{"build", small, "--palette", dir.filePath("huge.act"), "-o", out},
         "Cannot read \"huge.act\": larger than 1 MiB"},
        {{"build", small, "--palette", dir.filePath("over.gpl"), "-o", out},
         "Cannot read \"over.gpl\": larger than 1 MiB"},
        {{"build", small, "--palette", dir.filePath("zero.pal"), "-o", out},
         "Cannot read \"zero.pal\": larger than 1 MiB"},
        {{"info", huge}, "Cannot read \"huge.bin\": larger than 1 GiB"},
        {{"build", huge, "-o", out}, "Cannot read \"huge.bin\": larger than 1 GiB"},
        {{"build", small, "--into", huge, "-o", out},
         "Cannot read \"huge.bin\": larger than 1 GiB"},
        {{"export", huge, dir.filePath("exported")}, "Cannot read \"huge.bin\": larger than 1 GiB"},
        {{"palette", huge, dir.filePath("out.gpl")}, "Cannot read \"huge.bin\": larger than 1 GiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ToolResult result = RunTool(c.arguments);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(Lines(result.err).value(Lines(result.err).size() - 1), c.message)
            << result.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
        EXPECT_FALSE(QFile::exists(dir.filePath("exported")));
        EXPECT_FALSE(QFile::exists(dir.filePath("out.gpl")));
    }
}

} // namespace
} // namespace tessaline::clitest
