// Writes that really fail, without privileges: the earlier file of that name stays as it
// was and nothing half-written is left beside it. Each goes through a document command
// ("&Extract Tessaline"), which writes like every other output.
#include "RecordingInterface.h"
#include "document/Document.h"
#include "document/RunCommand.h"
#include "document/commands/Commands.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <sys/mount.h>
#include <sys/resource.h>

namespace tessaline::hostile {
namespace {

const QByteArray Earlier = QByteArrayLiteral("earlier contents");
constexpr std::size_t StreamSize = 256 * 1024;

// Writes beyond 4 KiB fail with EFBIG while the limit is in force; SIGXFSZ is ignored so
// that the write reports the error instead of ending the process.
class FileSizeLimit {
public:
    FileSizeLimit() {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

struct FailingWrite {
    const char* Name;
    // Folder below the temporary folder that receives the output; "plain.txt" is made a
    // regular file instead.
    const char* OutputFolder;
    bool UnderFileSizeLimit;
    bool OnFullTmpfs;
    // The error box, with the system's reason.
    const char* Error;
    // Whether an earlier file of the output's name exists to be kept.
    bool HasEarlierFile;
};

void PrintTo(const FailingWrite& w, std::ostream* out) {
    *out << w.Name;
}

class WriteFailureTest : public ::testing::TestWithParam<FailingWrite> {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    void TearDown() override {
        if (mounted_)
            umount2(mountPoint_.toLocal8Bit().constData(), MNT_DETACH);
    }

    // A 64 KiB tmpfs, when this process may mount one.
    bool mountSmallTmpfs(const QString& path) {
        if (mount("tmpfs", path.toLocal8Bit().constData(), "tmpfs", 0, "size=64k") != 0)
            return false;
        mounted_ = true;
        mountPoint_ = path;
        return true;
    }

    QTemporaryDir folder_;
    bool mounted_ = false;
    QString mountPoint_;
};

TEST_P(WriteFailureTest, KeepsTheEarlierFileAndLeavesNoPartialOne) {
    const FailingWrite& w = GetParam();
    QString output = folder_.path() + QLatin1Char('/') + QString::fromLatin1(w.OutputFolder);
    if (QString::fromLatin1(w.OutputFolder) == QStringLiteral("plain.txt")) {
        QFile plain(output);
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        plain.write("a file, not a folder");
    } else {
        ASSERT_TRUE(QDir().mkpath(output));
    }
    if (w.OnFullTmpfs && !mountSmallTmpfs(output))
        GTEST_SKIP() << "mounting a 64 KiB tmpfs is not permitted here";
    const QString target = output + QStringLiteral("/out.GUI");
    if (w.HasEarlierFile) {
        QFile earlier(target);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write(Earlier);
    }
    const QStringList before = QDir(output).entryList(QDir::Files | QDir::Hidden);

    RecordingInterface ui;
    Document document(ui);
    ui.attach(&document);
    // A stream loaded as if from out.bin there, bare: its extract goes to out.GUI beside it.
    document.chooseFileToLoad(output + QStringLiteral("/out.bin"));
    document.dropToolFolder();
    document.loadStream(Bytes(StreamSize, 0x5A));
    ui.clear();
    {
        std::optional<FileSizeLimit> limit;
        if (w.UnderFileSizeLimit)
            limit.emplace();
        EXPECT_FALSE(RunCommand(ui, [&] { commands::ExtractTessaline(document, ui); }));
    }

    EXPECT_EQ(ui.summary(), w.Error);
    if (w.HasEarlierFile) {
        QFile earlier(target);
        ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
        EXPECT_EQ(earlier.readAll(), Earlier);
    }
    EXPECT_EQ(QDir(output).entryList(QDir::Files | QDir::Hidden), before);
}

INSTANTIATE_TEST_SUITE_P(
    Failing, WriteFailureTest,
    ::testing::Values(FailingWrite{"parent_is_a_regular_file", "plain.txt", false, false,
                                   "error: Cannot create \"out.GUI\": Not a directory", false},
                      FailingWrite{"file_size_limit", "out", true, false,
                                   "error: Cannot write \"out.GUI\": File too large", true},
                      FailingWrite{"full_tmpfs", "tmpfs", false, true,
                                   "error: Cannot write \"out.GUI\": No space left on device",
                                   true}),
    [](const auto& test) { return std::string(test.param.Name); });

} // namespace
} // namespace tessaline::hostile
