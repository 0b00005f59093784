/*
 * Holds the tool's command line to its contract: a wrong one exits with 2 and prints the usage on
 * stderr, while help and version exit with 0 and print on stdout alone. Wrong command lines come
 * from a table of patterns whose placeholders are filled with paths in a temporary folder, and
 * each is run as a process of its own.
 */
#include "Files.h"
#include "ToolRun.h"
#include "generators/SyntheticSection.h"
#include "support/SectionBuilder.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tessaline::clitest {
namespace {

// "{stream}" stands for a bare body stream, "{out}" for a file that must not appear.
const QStringList UsageErrors[] = {
    {},
    {"frob"},
    {"info"},
    {"info", "a.bin", "b.bin"},
    {"info", "--bogus", "a.bin"},
    {"export", "a.bin"},
    {"build", "{stream}"},
    {"build", "{stream}", "-o"},
    {"build", "{stream}", "--compress", "--plain", "--into", "{stream}", "-o", "{out}"},
    {"build", "{stream}", "--compress", "-o", "{out}"},
    {"build", "{stream}", "--plain", "-o", "{out}"},
    {"build", "{stream}", "{stream}", "-o", "{out}"},
    {"build", "{stream}", "--palette", "", "-o", "{out}"},
    {"palette", "{stream}"},
    {"palette", "{stream}", "{out}"},
    {"diff", "{stream}"},
    {"diff", "{stream}", "{stream}", "{stream}"},
    {"diff", "{stream}", "{stream}", "--bogus"},
    {"patch", "{stream}", "{stream}"},
    {"patch", "{stream}", "-o", "{out}"},
    {"apply", "{stream}", "{stream}"},
    {"apply", "{stream}", "-o", "{out}"},
};

TEST(Usage, WrongCommandLinesExitWithTwoAndWriteNothing) {
    QTemporaryDir dir;
    const QString stream = dir.filePath("section.GUI");
    const QString out = dir.filePath("out.GUI");
    // A real section, so that patterns made only of "{stream}" and "{out}" fail for their
    // arguments and not for an input that cannot be read.
    WriteBytes(stream,
               testsupport::SectionBuilder(generators::MakeSection({.GraphicCount = 2})).stream());
    for (const QStringList& pattern : UsageErrors) {
        QStringList arguments;
        // Works on a copy, as replace changes the string in place and the table is const.
        for (const QString& a : pattern)
            arguments += QString(a).replace("{stream}", stream).replace("{out}", out);
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const ToolResult result = RunTool(arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.err.contains("Usage: tessaline")) << result.err.toStdString();
        EXPECT_EQ(result.out, "");
        // The patterns share one output path, so a file written by one of them would fail the
        // later ones too.
        EXPECT_FALSE(QFile::exists(out));
    }
}

TEST(Usage, HelpGoesToStdoutOnEveryCommand) {
    // Covers both spellings, --help and -h, though each command is tried with just one of them.
    const QStringList helps[] = {{"--help"},          {"info", "--help"}, {"export", "-h"},
                                 {"build", "--help"}, {"palette", "-h"},  {"diff", "--help"},
                                 {"patch", "-h"},     {"apply", "--help"}};
    for (const QStringList& arguments : helps) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const ToolResult result = RunTool(arguments);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_TRUE(result.out.startsWith("Usage: tessaline")) << result.out.toStdString();
        EXPECT_EQ(result.err, "");
    }
}

TEST(Usage, VersionGoesToStdout) {
    for (const QString& option : {QString("--version"), QString("-v")}) {
        const ToolResult result = RunTool({option});
        EXPECT_EQ(result.exitCode, 0);
        // Compared in full, so this line has to change together with the tool's version.
        EXPECT_EQ(result.out, "tessaline 0.6\n");
        EXPECT_EQ(result.err, "");
    }
}

} // namespace
} // namespace tessaline::clitest
