// Every crafted hostile input through the three ways in: the core readers alone, the whole
// load in the document, and the command-line tool.
#include "CoreOutcome.h"
#include "HostileCases.h"
#include "RecordingInterface.h"
#include "document/Document.h"
#include "document/FileAccess.h"
#include "document/RunCommand.h"
#include "document/commands/Commands.h"
#include "image/Graphic.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <ostream>

namespace tessaline::hostile {

// Test names and failures show the case's name instead of its bytes.
void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.Name;
}

namespace {

// Makes each input once per process and shares it between the tests, as some take tens of
// megabytes or long loops. The key is the name alone, so two cases of one name would get the same
// bytes. References into a std::map survive later insertions, so the result stays valid.
const Bytes& InputOf(const HostileCase& c) {
    static std::map<std::string, Bytes> made;
    auto it = made.find(c.Name);
    if (it == made.end())
        it = made.emplace(c.Name, c.Make()).first;
    return it->second;
}

QString FileNameFor(const HostileCase& c) {
    return c.Kind == InputKind::PictureFile ? QStringLiteral("input.bmp")
                                            : QStringLiteral("input.bin");
}

// Gives each test its own temporary folder, deleted with the fixture, so no test sees files of
// another.
class HostileInputTest : public ::testing::TestWithParam<HostileCase> {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    QString writeInput() {
        const QString path = folder_.filePath(FileNameFor(GetParam()));
        const Bytes& bytes = InputOf(GetParam());
        QFile file(path);
        // ASSERT_TRUE would not compile here, as it returns without a value. The file is flushed
        // and closed when it goes out of scope, before the caller uses the path.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        return path;
    }

    QTemporaryDir folder_;
};

TEST_P(HostileInputTest, CoreReadsItWithinItsLimits) {
    const HostileCase& c = GetParam();
    if (c.Kind == InputKind::PictureFile) {
        const QString path = writeInput();
        QImageReader reader(path);
        // A null image is how QImageReader reports failure.
        EXPECT_EQ(reader.read().isNull() ? "picture: unreadable" : "picture: read", c.Core);
        return;
    }
    EXPECT_EQ(CoreOutcome(InputOf(c)), c.Core);
}

TEST_P(HostileInputTest, DocumentShowsItsMessagesAndStaysBounded) {
    const HostileCase& c = GetParam();
    const QString path = writeInput();
    RecordingInterface ui;
    Document document(ui);
    if (c.Kind == InputKind::PictureFile)
        RunCommand(ui, [&] { commands::LoadGraphicFrom(document, path); });
    else
        RunCommand(ui, [&] { commands::LoadFileAt(document, ui, path); });

    const std::string shown = ui.summary();
    if (c.Kind == InputKind::PictureFile) {
        // The reader's own reason follows the file name.
        EXPECT_EQ(shown.substr(0, c.Messages.size()), c.Messages) << shown;
    } else {
        EXPECT_EQ(shown, c.Messages);
    }

    // The cast turns a negative count into a huge one, which fails here too. The limits below are
    // checked after failed loads as well.
    ASSERT_LE(static_cast<std::size_t>(document.graphics().count()), document.graphics().held());
    // Summed in 64 bits, so that the total cannot wrap and slip under the ceiling.
    std::uint64_t pixelBytes = 0;
    for (const TGFX& graphic : document.graphics().all()) {
        EXPECT_LE(graphic.Pixels.size(), MaxPixelBytes);
        pixelBytes += graphic.Pixels.size();
    }
    EXPECT_LE(pixelBytes, MaxLoadedPixelBytes);
}

TEST_P(HostileInputTest, ToolReportsOnStderrWithItsStatus) {
#ifndef TESSALINE_TOOL
    GTEST_SKIP() << "the tessaline tool is not part of this build";
#else
    const HostileCase& c = GetParam();
    QStringList arguments;
    QString output;
    if (c.Kind == InputKind::SectionFile) {
        arguments = {QStringLiteral("info"), writeInput()};
    } else {
        // The picture stands in for the graphic of a valid section; nothing may be written.
        const QString section = folder_.filePath(QStringLiteral("section.GUI"));
        QFile file(section);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const Bytes stream = ValidStream();
        file.write(reinterpret_cast<const char*>(stream.data()),
                   static_cast<qint64>(stream.size()));
        // The tool is another process: bytes still in this buffer would be missing from what it
        // reads.
        file.close();
        const QString pictures = folder_.filePath(QStringLiteral("pictures"));
        ASSERT_TRUE(QDir().mkpath(pictures));
        const QString picture = writeInput();
        // 65623 is 0x10057, the ID of the first graphic in ValidStream, so the picture is matched
        // to a graphic that exists.
        ASSERT_TRUE(QFile::rename(picture, pictures + QStringLiteral("/Im_ID_65623.bmp")));
        output = folder_.filePath(QStringLiteral("out.GUI"));
        arguments = {QStringLiteral("build"), section, QStringLiteral("--graphics"), pictures,
                     QStringLiteral("-o"),    output};
    }
    QProcess tool;
    tool.start(QStringLiteral(TESSALINE_TOOL), arguments);
    // Also false when the tool did not start or took over 110 seconds; the exit code would then
    // mean nothing.
    ASSERT_TRUE(tool.waitForFinished(110000));
    const std::string err = tool.readAllStandardError().toStdString();
    // Checked apart from the code, which is not meaningful after a crash.
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tool.exitCode(), c.CliStatus) << err;
    // An empty text needs its own branch, because find would locate it in any output and hide
    // unexpected messages.
    if (c.CliStderr.empty()) {
        EXPECT_EQ(err, "");
    } else {
        EXPECT_NE(err.find(c.CliStderr), std::string::npos) << err;
    }
    // Set for picture cases alone: a failed build must leave no output file.
    if (!output.isEmpty()) {
        EXPECT_FALSE(QFile::exists(output));
    }
#endif
}

INSTANTIATE_TEST_SUITE_P(Crafted, HostileInputTest, ::testing::ValuesIn(HostileCases()),
                         [](const auto& test) { return test.param.Name; });

} // namespace
} // namespace tessaline::hostile
