// tessaline-editor [FILE]: the FILE argument loads as "&Load File" would, and --help and
// --version answer without a display.

#include "ModalAnswer.h"
#include "WindowFixture.h"
#include "ui/EditorCommandLine.h"
#include "ui/RecentFiles.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace tessaline::uitest {
namespace {

using CommandLine = WindowTest;

// Follows a file argument from the parsed command line, through the load in a running window, to
// the exit code and output of the separate program. In the parser table a row yields an exit
// status, a file, or neither, which stands for a plain start. A relative name is resolved against
// the current directory, an absolute one is kept, and "-h" with a file answers 0 and drops the
// file.
TEST_F(CommandLine, TakesOneFileMadeAbsoluteAndRefusesTheRest) {
    const struct {
        QStringList arguments;
        std::optional<int> exitStatus;
        std::optional<QString> file;
    } cases[] = {
        {{"tessaline-editor"}, std::nullopt, std::nullopt},
        {{"tessaline-editor", "samples/fw.bin"},
         std::nullopt,
         QDir::current().absoluteFilePath("samples/fw.bin")},
        {{"tessaline-editor", "/abs/fw.GUI"}, std::nullopt, QString("/abs/fw.GUI")},
        {{"tessaline-editor", "a.bin", "b.bin"}, 2, std::nullopt},
        {{"tessaline-editor", "--bogus"}, 2, std::nullopt},
        {{"tessaline-editor", "--version"}, 0, std::nullopt},
        {{"tessaline-editor", "-h", "a.bin"}, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const EditorCommandLine line = ParseEditorCommandLine(c.arguments);
        EXPECT_EQ(line.ExitStatus, c.exitStatus);
        EXPECT_EQ(line.File, c.file);
    }
}

TEST_F(CommandLine, TheFileLoadsOnceTheWindowRunsWithTheMessagesOfTheLoadDialog) {
    const QString path = writeFile(
        "start.GUI", SectionBuilder().filled(0xE0, 4, 4, 5).palette(DistinctGreys()).stream());
    {
        // Set up before the event loop runs, because the load and its message box happen inside
        // the waits below.
        ModalAnswers boxes({ModalAnswers::Click(QMessageBox::Yes)});
        LoadAtStart(window(), path);
        EXPECT_EQ(document().graphics().count(), 0); // not before the event loop runs
        // Polls for up to 500 times 10 ms, about five seconds, and stops as soon as the graphic
        // arrives. The assertion after it reports a load that never came.
        for (int i = 0; i < 500 && document().graphics().count() != 1; ++i)
            QTest::qWait(10);
        ASSERT_EQ(document().graphics().count(), 1);
        ASSERT_EQ(boxes.seen().size(), 1u);
        EXPECT_EQ(boxes.seen()[0].text, "True Tessaline");
    }
    EXPECT_EQ(document().paths().ReadFilePath, path);
    EXPECT_EQ(window().recentFiles().files().front(), path);

    // A file that cannot be read is reported as the dialog's choice would be.
    ModalAnswers error({ModalAnswers::Click(QMessageBox::Yes)});
    LoadAtStart(window(), folder.filePath("missing.bin"));
    // A failed load adds no graphic to wait for, so the message box itself marks the end.
    for (int i = 0; i < 500 && error.seen().empty(); ++i)
        QTest::qWait(10);
    ASSERT_EQ(error.seen().size(), 1u);
    EXPECT_TRUE(error.seen()[0].text.startsWith("Cannot open \""))
        << error.seen()[0].text.toStdString();
}

struct EditorRun {
    // Stays at -1 when the program did not finish normally, which matches neither of the expected
    // codes 0 and 2.
    int exitCode = -1;
    QString out, err;
};

// Runs the built editor to its end in a copy of this process's environment, with the display
// variables taken out and the Qt platform forced.
EditorRun RunEditor(const QStringList& arguments, const QString& platform) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both variables go, so that a test started from a desktop session does not lend its display
    // to the program.
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", platform);
    process.setProcessEnvironment(environment);
    process.start(TESSALINE_EDITOR_EXE, arguments);
    // A program that fails to start, runs past 30 seconds or crashes gives the default result, so
    // the caller's exit code check fails.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

TEST(EditorProgram, AnswersHelpAndVersionWithoutADisplay) {
    // "xcb" without a display would abort: these answers come before the platform opens.
    const EditorRun version = RunEditor({"--version"}, "xcb");
    EXPECT_EQ(version.exitCode, 0);
    // Compared whole, so any extra line on standard output would fail the test.
    EXPECT_EQ(version.out, "Tessaline Editor 0.6\n");
    const EditorRun help = RunEditor({"--help"}, "xcb");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: tessaline-editor [options] [FILE]"))
        << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("--version"));

    const EditorRun wrong = RunEditor({"--bogus"}, "offscreen");
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(wrong.err.contains("Unknown option 'bogus'.")) << wrong.err.toStdString();
    // The complaint goes to standard error alone, and the status is the 2 that the parser table
    // expects for the same argument.
    EXPECT_EQ(wrong.out, "");
}

} // namespace
} // namespace tessaline::uitest
