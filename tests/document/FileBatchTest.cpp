/*
 * Checks that `FileBatch` stages several files and puts them in place in the order they were
 * added. `add` leaves the target untouched, `commit` makes the new content visible, and a batch
 * destroyed without a commit cleans up after itself. When a file fails, those before it must be in
 * place, those after it must not appear, and no temporary may remain. The parameterised half
 * provokes such failures through the file system, a file size limit or a null picture. Folder
 * listings are compared whole, so a stray temporary fails a test.
 */
#include "document/FileBatch.h"

#include "document/FileAccess.h"
#include "formats/Error.h"
#include "support/FileSizeLimit.h"
#include "support/FolderFiles.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace tessaline::testing {
namespace {

using testsupport::Listing;
using testsupport::ReadFile;
using testsupport::WriteFile;

const Bytes Earlier{'o', 'l', 'd'};

class FileBatchTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its folder.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
};

TEST_F(FileBatchTest, CommitsEveryFileWithItsBytesAndLeavesNoTemporary) {
    ASSERT_TRUE(QDir().mkpath(path("sub")));
    WriteFile(path("old.bin"), Earlier);
    // The mode is set explicitly so that the check after the commit does not depend on the umask.
    // Replacing a file must carry its old permissions over to the new one.
    ASSERT_EQ(chmod(QFile::encodeName(path("old.bin")).constData(), 0640), 0);
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(1, 2, 3));
    picture.setPixel(1, 0, qRgb(200, 100, 50));
    const Bytes large(300000, 0xA5);

    FileBatch batch;
    batch.add(path("a.bin"), Bytes{1, 2, 3});
    batch.add(path("sub/large.bin"), large);
    batch.add(path("old.bin"), Bytes{4, 5});
    batch.add(path("empty.bin"), Bytes{});
    SaveBitmap(batch, path("picture.bmp"), picture);
    // Five files have been added by now, yet no new name is visible and the old content is still
    // readable.
    EXPECT_FALSE(QFile::exists(path("a.bin")));
    EXPECT_EQ(ReadFile(path("old.bin")), Earlier);
    batch.commit();

    EXPECT_EQ(ReadFile(path("a.bin")), (Bytes{1, 2, 3}));
    EXPECT_EQ(ReadFile(path("sub/large.bin")), large);
    EXPECT_EQ(ReadFile(path("old.bin")), (Bytes{4, 5}));
    EXPECT_TRUE(QFile::exists(path("empty.bin")));
    EXPECT_EQ(ReadFile(path("empty.bin")), Bytes{});
    EXPECT_EQ(QImage(path("picture.bmp")).pixel(1, 0), qRgb(200, 100, 50));
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(path("old.bin")).constData(), &info), 0);
    // The mask 07777 strips the file type from `st_mode` and keeps the permission bits together
    // with setuid, setgid and sticky.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(Listing(dir_.path()),
              (QStringList{"a.bin", "empty.bin", "old.bin", "picture.bmp", "sub"}));
    EXPECT_EQ(Listing(path("sub")), QStringList{"large.bin"});
}

// Two batches for the same names never share a temporary, and the one never committed
// replaces nothing, not even after the other has.
TEST_F(FileBatchTest, AnUncommittedBatchRemovesOnlyItsOwnTemporaries) {
    WriteFile(path("old.bin"), Earlier);
    {
        // Locals are destroyed in reverse order, so `dropped` goes after `committed` has replaced
        // both files. Its cleanup then runs with the final files in place and must not touch them.
        // The inner block makes this happen before the checks.
        FileBatch dropped;
        dropped.add(path("old.bin"), Bytes{1});
        dropped.add(path("new.bin"), Bytes{2});
        FileBatch committed;
        committed.add(path("old.bin"), Bytes{3});
        committed.add(path("new.bin"), Bytes{4});
        committed.commit();
    }
    EXPECT_EQ(ReadFile(path("old.bin")), Bytes{3});
    EXPECT_EQ(ReadFile(path("new.bin")), Bytes{4});
    EXPECT_EQ(Listing(dir_.path()), (QStringList{"new.bin", "old.bin"}));
}

// A target that turned into a folder after it was added: the renames stop there.
TEST_F(FileBatchTest, CommitStopsAtAFileThatCannotReplaceItsTarget) {
    FileBatch batch;
    batch.add(path("a.bin"), Bytes{1});
    batch.add(path("b.bin"), Bytes{2});
    batch.add(path("c.bin"), Bytes{3});
    // The folder has to appear after the adds, because `add` itself refuses a target that is
    // already a folder.
    ASSERT_TRUE(QDir().mkdir(path("b.bin")));
    try {
        batch.commit();
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Cannot write \"b.bin\": Is a directory");
    }
    EXPECT_EQ(ReadFile(path("a.bin")), Bytes{1});
    // `batch` is still alive here, so the temporaries for b.bin and c.bin must have been removed
    // by the failed commit and not by the destructor.
    EXPECT_EQ(Listing(dir_.path()), (QStringList{"a.bin", "b.bin"}));
    EXPECT_TRUE(Listing(path("b.bin")).isEmpty());
}

using testsupport::FileSizeLimit;

// Selects how the failing file is made to fail; the test body prepares the folder accordingly.
enum class Setup { ParentIsAFile, TargetIsAFolder, FileSizeLimit, FullTmpfs, NoPicture };

struct FailingAdd {
    const char* Name;
    Setup How;
    const char* Failing; // below the output folder
    const char* Error;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `FailingAdd`. It makes reports show the case name instead of the raw bytes of the struct.
void PrintTo(const FailingAdd& f, std::ostream* out) {
    *out << f.Name;
}

class FailingBatchTest : public ::testing::TestWithParam<FailingAdd> {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // Runs before `dir_` is destroyed, so the temporary folder is no longer a mount point when it
    // is removed. MNT_DETACH detaches the mount even if something still has it in use.
    void TearDown() override {
        if (mounted_)
            umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }

    // A 64 KiB tmpfs over the folder, when this process may mount one.
    bool mountSmallTmpfs() {
        mounted_ =
            mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, "size=64k") == 0;
        return mounted_;
    }

    QString path(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
    bool mounted_ = false;
};

// The batch fails in its middle: the files before the failing one are committed, the failing
// one keeps what was there, the one after it is never written, and no temporary is left.
TEST_P(FailingBatchTest, CommitsWhatCameBeforeAndNothingAfter) {
    const FailingAdd& f = GetParam();
    // The mount hides whatever the folder held, so it comes before any file is written there.
    if (f.How == Setup::FullTmpfs && !mountSmallTmpfs())
        GTEST_SKIP() << "mounting a 64 KiB tmpfs is not permitted here";
    const QString failing = path(QString::fromLatin1(f.Failing));
    if (f.How == Setup::ParentIsAFile)
        WriteFile(path("plain.txt"), Earlier);
    else if (f.How == Setup::TargetIsAFolder)
        ASSERT_TRUE(QDir().mkdir(failing));
    else
        WriteFile(failing, Earlier);
    WriteFile(path("second.bin"), Earlier);
    // Only first.bin is a new name: second.bin already exists, and neither the failing file nor
    // after.bin may add an entry. With the file size limit, out.bin and second.bin become
    // first.bin, out.bin, second.bin once sorted.
    QStringList expected = Listing(dir_.path()) << QStringLiteral("first.bin");
    expected.sort();

    // 256 KiB cannot fit on the 64 KiB tmpfs, while the two 1000-byte files can.
    const Bytes first(1000, 1), second(1000, 2), tooLarge(std::size_t{256} * 1024, 3);
    FileBatch batch;
    std::string error = "no error";
    {
        // Held in an optional so that only one setup applies the limit, and scoped so that it is
        // lifted before the results are inspected.
        std::optional<FileSizeLimit> limit;
        if (f.How == Setup::FileSizeLimit)
            limit.emplace();
        try {
            batch.add(path("first.bin"), first);
            batch.add(path("second.bin"), second);
            if (f.How == Setup::NoPicture)
                SaveBitmap(batch, failing, QImage());
            else
                batch.add(failing, tooLarge);
            batch.add(path("after.bin"), Bytes{4});
            // When an `add` or `SaveBitmap` above throws, this line is not reached. The checks
            // still expect first.bin and second.bin in place, so the failing call itself has to
            // commit what came before it.
            batch.commit();
        } catch (const Error& e) {
            error = e.what();
        }
    }

    EXPECT_EQ(error, f.Error);
    // Nothing may stay pending after a failure, or a later commit could still write it.
    EXPECT_EQ(batch.pendingCount(), 0u);
    EXPECT_EQ(ReadFile(path("first.bin")), first);
    EXPECT_EQ(ReadFile(path("second.bin")), second);
    // With a regular file as the parent, the failing path cannot exist, so the parent's content is
    // checked instead. A folder as the target has no content to compare.
    if (f.How == Setup::ParentIsAFile) {
        EXPECT_EQ(ReadFile(path("plain.txt")), Earlier);
    } else if (f.How != Setup::TargetIsAFolder) {
        EXPECT_EQ(ReadFile(failing), Earlier);
    }
    EXPECT_EQ(Listing(dir_.path()), expected);
}

// The expected texts separate files that cannot be created at all from those whose writing fails
// later. The lambda turns `Name` into part of the test name, so names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Failing, FailingBatchTest,
    ::testing::Values(FailingAdd{"parent_is_a_regular_file", Setup::ParentIsAFile,
                                 "plain.txt/out.bin", "Cannot create \"out.bin\": Not a directory"},
                      FailingAdd{"target_is_a_folder", Setup::TargetIsAFolder, "out.bin",
                                 "Cannot create \"out.bin\": Filename refers to a directory"},
                      FailingAdd{"file_size_limit", Setup::FileSizeLimit, "out.bin",
                                 "Cannot write \"out.bin\": File too large"},
                      FailingAdd{"full_tmpfs", Setup::FullTmpfs, "out.bin",
                                 "Cannot write \"out.bin\": No space left on device"},
                      FailingAdd{"picture_not_saved", Setup::NoPicture, "out.bmp",
                                 "Cannot write \"out.bmp\": Unknown error"}),
    [](const auto& test) { return std::string(test.param.Name); });

} // namespace
} // namespace tessaline::testing
