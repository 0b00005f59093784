// The tool's export giving up on a folder another export holds. It runs in this process,
// through the command's own entry with a wait of a fraction of a second in place of the
// program's 10 s, so that the give-up costs the suite no more than that fraction.
#include "Files.h"
#include "SmallSection.h"
#include "cli/Commands.h"
#include "support/SectionBuilder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace tessaline::clitest {
namespace {

using testsupport::SectionBuilder;

// What this process writes on stderr while it lives, as the tool's messages go there.
class CapturedStderr {
public:
    CapturedStderr() {
        if (!file_.open())
            return;
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        dup2(file_.handle(), STDERR_FILENO);
    }
    ~CapturedStderr() { restore(); }
    CapturedStderr(const CapturedStderr&) = delete;
    CapturedStderr& operator=(const CapturedStderr&) = delete;

    QString text() {
        restore();
        file_.seek(0);
        return QString::fromUtf8(file_.readAll());
    }

private:
    void restore() {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }

    QTemporaryFile file_;
    int saved_ = -1;
};

// While the folder's lock is held (here by the test, as another export holds it), the export
// waits the whole wait, then stops with the reason and exit status 1: the earlier file of the
// folder as it was, nothing written beside it.
TEST(ExportLock, AHeldFolderIsWaitedForThenGivenUp) {
    QTemporaryDir dir;
    const SmallSection small = MakeSmallSection();
    const QString input = dir.filePath(QStringLiteral("small.GUI"));
    WriteBytes(input, SectionBuilder().graphics(small.Graphics).palette(small.Palette).stream());
    const QString out = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    const Bytes earlier{'o', 'l', 'd'};
    WriteBytes(out + QStringLiteral("/palette.bmp"), earlier);
    const int held = open(QFile::encodeName(out + QStringLiteral("/.tessaline.lock")).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);

    constexpr std::chrono::milliseconds Wait(300);
    CapturedStderr err;
    const auto start = std::chrono::steady_clock::now();
    const int status = cli::RunExportWaiting({input, out}, Wait);
    const auto waited = std::chrono::steady_clock::now() - start;
    const QString printed = err.text();
    close(held);

    EXPECT_EQ(status, 1);
    EXPECT_EQ(printed, QStringLiteral("True Tessaline\nCannot write into \"%1\": another export is "
                                      "writing there\n")
                           .arg(out));
    EXPECT_GE(waited, Wait);
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden),
              (QStringList{".tessaline.lock", "palette.bmp"}));
    EXPECT_EQ(ReadBytes(out + QStringLiteral("/palette.bmp")), earlier);

    // Once the lock is free, the same export goes through.
    CapturedStderr quiet;
    EXPECT_EQ(cli::RunExportWaiting({input, out}, Wait), 0);
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/Im_ID_16.bmp")));
}

} // namespace
} // namespace tessaline::clitest
