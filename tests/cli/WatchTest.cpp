// tessaline watch: the first export, then a build of OUT after every save in the folder, with
// build's messages; a failed build keeps OUT and the watch; Ctrl+C between builds ends it well.
#include "Files.h"
#include "ToolRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>

namespace tessaline::clitest {
namespace {

const QString Editor = QStringLiteral(TESSALINE_SCRIPTED_EDITOR);

// The watch running in the background, its stderr gathered as it comes.
struct Watch {
    QTemporaryDir dir;
    QProcess process;
    QString err;

    QString path(const QString& name) const { return dir.path() + "/" + name; }
    void start() {
        process.start(QStringLiteral(TESSALINE_EXE), {"watch", QStringLiteral(TESSALINE_SAMPLE),
                                                      path("pics"), "-o", path("out.bin")});
        ASSERT_TRUE(process.waitForStarted());
    }
    // Waits until stderr holds part count times, for at most ten seconds.
    bool waitFor(const QString& part, int count = 1) {
        QElapsedTimer clock;
        clock.start();
        while (err.count(part) < count && clock.elapsed() < 10000) {
            process.waitForReadyRead(50);
            err += QString::fromUtf8(process.readAllStandardError());
        }
        return err.count(part) >= count;
    }
    static void edit(const QStringList& mode, const QString& file) {
        ASSERT_EQ(QProcess::execute(Editor, mode + QStringList{file}), 0);
    }
    ~Watch() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
};

TEST(Watch, BuildsAfterEverySaveKeepsOutThroughAFailureAndEndsOnCtrlC) {
    Watch w;
    w.start();
    ASSERT_TRUE(w.waitFor("Watching ")) << w.err.toStdString();
    ASSERT_TRUE(QFile::exists(w.path("pics/Im_ID_512.png")));
    EXPECT_FALSE(QFile::exists(w.path("out.bin")));

    Watch::edit({"pixels", "5"}, w.path("pics/Im_ID_512.png"));
    ASSERT_TRUE(w.waitFor("Wrote ")) << w.err.toStdString();
    const Bytes first = ReadBytes(w.path("out.bin"));

    // A picture that cannot be read: build's own error, OUT as it was.
    QFile::copy(w.path("pics/Im_ID_513.png"), w.path("side.png"));
    Watch::edit({"garbage"}, w.path("pics/Im_ID_513.png"));
    ASSERT_TRUE(w.waitFor("Cannot read picture \"Im_ID_513.png\"")) << w.err.toStdString();
    EXPECT_EQ(ReadBytes(w.path("out.bin")), first);

    // Saved through a temporary and a rename: built again.
    Watch::edit({"pixels", "3"}, w.path("side.png"));
    ASSERT_TRUE(QFile::copy(w.path("side.png"), w.path("pics/Im_ID_513.png.part")));
    ASSERT_EQ(std::rename(QFile::encodeName(w.path("pics/Im_ID_513.png.part")).constData(),
                          QFile::encodeName(w.path("pics/Im_ID_513.png")).constData()),
              0);
    ASSERT_TRUE(w.waitFor("Wrote ", 2)) << w.err.toStdString();
    EXPECT_NE(ReadBytes(w.path("out.bin")), first);

    ::kill(static_cast<pid_t>(w.process.processId()), SIGINT);
    ASSERT_TRUE(w.process.waitForFinished(5000));
    EXPECT_EQ(w.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(w.process.exitCode(), 0);
}

TEST(Watch, NamesItsFolderItselfAndTakesBuildsOptions) {
    const ToolResult both = RunTool({"watch", "fw.bin", "pics", "--graphics", "x", "-o", "out"});
    EXPECT_EQ(both.exitCode, 2);
    const ToolResult noOut = RunTool({"watch", "fw.bin", "pics"});
    EXPECT_EQ(noOut.exitCode, 2);
    EXPECT_TRUE(noOut.err.contains("Missing -o OUT.")) << noOut.err.toStdString();
    const ToolResult help = RunTool({"watch", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("--allow-size-change")) << help.out.toStdString();
}

} // namespace
} // namespace tessaline::clitest
