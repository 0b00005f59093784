// tessaline watch: the first export, then a build of OUT after every save in the folder, with
// build's messages; a failed build keeps OUT and the watch; Ctrl+C between builds ends it well.
#include "Files.h"
#include "ToolRun.h"
#include "support/SectionBuilder.h"
#include "support/TestPalettes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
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
    void start(const QStringList& options = {}) {
        process.start(QStringLiteral(TESSALINE_EXE),
                      QStringList{"watch", QStringLiteral(TESSALINE_SAMPLE), path("pics"), "-o",
                                  path("out.bin")} +
                          options);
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

// A save of the palette file the build takes (--palette) builds too, though no picture changed.
TEST(Watch, BuildsAfterASaveOfThePaletteFileItTakes) {
    Watch w;
    ASSERT_EQ(
        RunTool({"palette", QStringLiteral(TESSALINE_SAMPLE), w.path("colours.hex")}).exitCode, 0);
    w.start({"--palette", w.path("colours.hex")});
    ASSERT_TRUE(w.waitFor("Watching ")) << w.err.toStdString();
    Bytes colours = ReadBytes(w.path("colours.hex"));
    ASSERT_GE(colours.size(), 6u);
    std::copy_n("123456", 6, colours.begin());
    WriteBytes(w.path("colours.hex"), colours);
    ASSERT_TRUE(w.waitFor("Wrote ")) << w.err.toStdString();
    EXPECT_TRUE(QFile::exists(w.path("out.bin")));
}

// A write's temporaries: the program's own, beside the file they will replace.
bool HasTemporaries(const QString& folder) {
    return !QDir(folder)
                .entryList({QStringLiteral(".*.tessaline-*")},
                           QDir::Files | QDir::Hidden | QDir::System)
                .isEmpty();
}

bool WaitForTemporaries(QProcess& tool, const QString& folder) {
    for (int i = 0; i < 200000 && tool.state() == QProcess::Running; ++i) {
        if (HasTemporaries(folder))
            return true;
        QThread::usleep(100);
    }
    return false;
}

// Ctrl+C while the first export writes, and while a build writes OUT (a large firmware, so
// that its temporary is there long enough to be seen): stopped before anything is replaced,
// no temporary left, status 130.
TEST(Watch, CtrlCDuringTheExportOrABuildExits130AndKeepsOut) {
    const Bytes earlier{'o', 'l', 'd'};
    {
        Watch w;
        WriteBytes(w.path("many.GUI"), testsupport::SectionBuilder()
                                           .graphics(3000)
                                           .palette(testsupport::GreyPalette(7))
                                           .stream());
        WriteBytes(w.path("out.GUI"), earlier);
        w.process.start(QStringLiteral(TESSALINE_EXE),
                        {"watch", w.path("many.GUI"), w.path("pics"), "-o", w.path("out.GUI")});
        ASSERT_TRUE(w.process.waitForStarted());
        ASSERT_TRUE(WaitForTemporaries(w.process, w.path("pics")));
        ::kill(static_cast<pid_t>(w.process.processId()), SIGINT);
        ASSERT_TRUE(w.process.waitForFinished(60000));
        EXPECT_EQ(w.process.exitCode(), 130);
        EXPECT_FALSE(HasTemporaries(w.path("pics")));
        EXPECT_EQ(ReadBytes(w.path("out.GUI")), earlier);
    }
    {
        Watch w;
        const Bytes firmware = testsupport::SectionBuilder()
                                   .graphics(2)
                                   .palette(testsupport::GreyPalette(7))
                                   .firmware(true, 256, std::size_t{64} << 20);
        WriteBytes(w.path("fw.bin"), firmware);
        WriteBytes(w.path("out.bin"), earlier);
        w.process.start(QStringLiteral(TESSALINE_EXE),
                        {"watch", w.path("fw.bin"), w.path("pics"), "-o", w.path("out.bin")});
        ASSERT_TRUE(w.waitFor("Watching ")) << w.err.toStdString();
        Watch::edit({"pixels", "1"}, w.path("pics/Im_ID_1.png"));
        ASSERT_TRUE(WaitForTemporaries(w.process, w.dir.path()));
        ::kill(static_cast<pid_t>(w.process.processId()), SIGINT);
        ASSERT_TRUE(w.process.waitForFinished(60000));
        EXPECT_EQ(w.process.exitCode(), 130);
        EXPECT_FALSE(HasTemporaries(w.dir.path()));
        const Bytes out = ReadBytes(w.path("out.bin"));
        // A signal in the instant after the rename finds OUT written whole.
        EXPECT_TRUE(out == earlier || out.size() == firmware.size());
    }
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
    // Every graphic has its picture in the folder: a sheet would name each a second time.
    const ToolResult sheet =
        RunTool({"watch", "fw.bin", "pics", "--sheet", "sheet.json", "-o", "out"});
    EXPECT_EQ(sheet.exitCode, 2);
    EXPECT_TRUE(sheet.err.contains("watch cannot take --sheet")) << sheet.err.toStdString();
}

// A watch started again on the folder an earlier one edited stops before it writes anything,
// as export does, and --force replaces the pictures.
TEST(Watch, StartsAgainOnItsEditedFolderOnlyWithForce) {
    Watch w;
    w.start();
    ASSERT_TRUE(w.waitFor("Watching ")) << w.err.toStdString();
    Watch::edit({"pixels", "5"}, w.path("pics/Im_ID_512.png"));
    ASSERT_TRUE(w.waitFor("Wrote ")) << w.err.toStdString();
    ::kill(static_cast<pid_t>(w.process.processId()), SIGINT);
    ASSERT_TRUE(w.process.waitForFinished(5000));
    const Bytes edited = ReadBytes(w.path("pics/Im_ID_512.png"));

    const ToolResult again = RunTool(
        {"watch", QStringLiteral(TESSALINE_SAMPLE), w.path("pics"), "-o", w.path("out.bin")});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains("use --force to replace it")) << again.err.toStdString();
    EXPECT_EQ(ReadBytes(w.path("pics/Im_ID_512.png")), edited);

    w.err.clear();
    w.start({"--force"});
    ASSERT_TRUE(w.waitFor("Watching ")) << w.err.toStdString();
    EXPECT_NE(ReadBytes(w.path("pics/Im_ID_512.png")), edited);
}

// A build that could not write OUT (here its folder is missing) is tried again at the next
// save, though the pictures hold what they held then.
TEST(Watch, AFailedBuildIsTriedAgainAtTheNextSave) {
    Watch w;
    w.process.start(QStringLiteral(TESSALINE_EXE), {"watch", QStringLiteral(TESSALINE_SAMPLE),
                                                    w.path("pics"), "-o", w.path("later/out.bin")});
    ASSERT_TRUE(w.process.waitForStarted());
    ASSERT_TRUE(w.waitFor("Watching ")) << w.err.toStdString();
    Watch::edit({"pixels", "5"}, w.path("pics/Im_ID_512.png"));
    ASSERT_TRUE(w.waitFor("Cannot ")) << w.err.toStdString();
    ASSERT_TRUE(QDir().mkpath(w.path("later")));
    WriteBytes(w.path("pics/Im_ID_512.png"), ReadBytes(w.path("pics/Im_ID_512.png")));
    ASSERT_TRUE(w.waitFor("Wrote ")) << w.err.toStdString();
    EXPECT_TRUE(QFile::exists(w.path("later/out.bin")));
}

} // namespace
} // namespace tessaline::clitest
