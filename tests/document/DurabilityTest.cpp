// The order of the system calls behind every safe write, and what a failed flush leaves: each
// writer runs on a Durability that records its calls and can fail any of them, over both
// the POSIX calls and the portable fallback.
#include "document/Durability.h"

#include "document/ExportFolder.h"
#include "document/FileBatch.h"
#include "document/FileReplacement.h"
#include "document/OutputFiles.h"
#include "formats/Error.h"
#include "support/FolderFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tessaline::testing {
namespace {

using testsupport::Listing;
using testsupport::ReadFile;
using testsupport::WriteFile;

const Bytes Earlier{'o', 'l', 'd'};

// One call as the recorder saw it: what, and on which temporary or folder.
struct Call {
    std::string What; // "create", "flush file", "flush file system", "rename", "sync folder"
    QByteArray Path;  // the temporary, or the folder; empty for a file system
};

// Forwards every call to a real Durability and records it; fails the flushes when asked.
class RecordingDurability : public Durability {
public:
    explicit RecordingDurability(std::unique_ptr<PosixDurability> real) : real_(std::move(real)) {}

    std::vector<Call> Calls;
    int FlushFailure = 0; // the errno value every flush returns instead, or 0
    int LockFailure = 0;  // the errno value every lock returns instead, or 0

    int createFile(const QByteArray& path, mode_t mode, int& descriptor) override {
        const int error = real_->createFile(path, mode, descriptor);
        if (error == 0)
            files_[descriptor] = path;
        Calls.push_back({"create", path});
        return error;
    }
    int flushFile(int descriptor) override {
        Calls.push_back({"flush file", files_[descriptor]});
        return FlushFailure != 0 ? FlushFailure : real_->flushFile(descriptor);
    }
    int flushFileSystem(int folderDescriptor) override {
        Calls.push_back({"flush file system", {}});
        return FlushFailure != 0 ? FlushFailure : real_->flushFileSystem(folderDescriptor);
    }
    bool flushesFileSystems() const override { return real_->flushesFileSystems(); }
    int rename(const QByteArray& from, const QByteArray& to) override {
        Calls.push_back({"rename", from});
        return real_->rename(from, to);
    }
    int syncFolder(const QByteArray& folder) override {
        Calls.push_back({"sync folder", folder});
        return real_->syncFolder(folder);
    }
    int openLockFile(const QByteArray& path, int& descriptor) override {
        return real_->openLockFile(path, descriptor);
    }
    int tryLockFile(int descriptor) override {
        return LockFailure != 0 ? LockFailure : real_->tryLockFile(descriptor);
    }
    void catchInterruptions() override { real_->catchInterruptions(); }
    void releaseInterruptions() override { real_->releaseInterruptions(); }

private:
    std::unique_ptr<PosixDurability> real_;
    std::map<int, QByteArray> files_;
};

enum class System { Posix, Portable };

std::unique_ptr<PosixDurability> Make(System system) {
    if (system == System::Portable)
        return std::make_unique<PortableDurability>();
    return std::make_unique<PosixDurability>();
}

class DurabilityTest : public ::testing::TestWithParam<System> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir().mkpath(path("sub")));
    }
    QString path(const QString& name) const { return dir_.filePath(name); }

    RecordingDurability durability_{Make(GetParam())};
    QTemporaryDir dir_;
};

// Every rename comes after a flush that covers its file: a flush of that very file, or of the
// file system after every file was created; and each folder is synced after its last rename.
void ExpectFlushedBeforeRenamed(const std::vector<Call>& calls) {
    std::map<QByteArray, bool> flushed;
    std::map<QByteArray, std::size_t> lastRename;
    bool renamed = false;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const Call& call = calls[i];
        if (call.What == "create") {
            EXPECT_FALSE(renamed) << "a file was created after the renames began";
            flushed[call.Path] = false;
        } else if (call.What == "flush file") {
            flushed[call.Path] = true;
        } else if (call.What == "flush file system") {
            for (auto& [file, done] : flushed)
                done = true;
        } else if (call.What == "rename") {
            renamed = true;
            EXPECT_TRUE(flushed[call.Path]) << call.Path.toStdString() << " renamed unflushed";
            lastRename[call.Path.left(call.Path.lastIndexOf('/') + 1)] = i;
        } else if (call.What == "sync folder") {
            EXPECT_TRUE(lastRename.count(call.Path)) << call.Path.toStdString();
            EXPECT_GT(i, lastRename[call.Path]);
            lastRename.erase(call.Path);
        }
    }
    EXPECT_TRUE(renamed);
    EXPECT_TRUE(lastRename.empty()) << "a folder with renames was never synced";
}

TEST_P(DurabilityTest, ABatchFlushesBeforeItRenamesAndSyncsEachFolderAfter) {
    FileBatch batch(durability_);
    batch.add(path("a.bin"), Bytes{1});
    batch.add(path("sub/b.bin"), Bytes{2});
    batch.add(path("c.bin"), Bytes{3});
    batch.commit();
    ExpectFlushedBeforeRenamed(durability_.Calls);
    EXPECT_EQ(ReadFile(path("sub/b.bin")), Bytes{2});
}

TEST_P(DurabilityTest, ASingleWriteFlushesBeforeItRenamesAndSyncsItsFolderAfter) {
    FileReplacement file(path("one.bin"), LinkRule::Replace, durability_);
    file.write(Bytes{7});
    file.commit();
    ExpectFlushedBeforeRenamed(durability_.Calls);
    EXPECT_EQ(ReadFile(path("one.bin")), Bytes{7});
}

// A flush that fails: nothing replaced, nothing new created, no temporary left.
TEST_P(DurabilityTest, AFailedFlushChangesNoTargetAndLeavesNoTemporary) {
    WriteFile(path("a.bin"), Earlier);
    durability_.FlushFailure = EIO;
    const auto expectFailure = [](const std::function<void()>& write, const char* error) {
        try {
            write();
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), error);
        }
    };
    expectFailure(
        [&] {
            FileBatch batch(durability_);
            batch.add(path("a.bin"), Bytes{1});
            batch.add(path("sub/b.bin"), Bytes{2});
            batch.commit();
        },
        "Cannot write \"a.bin\": Input/output error");
    expectFailure(
        [&] {
            FileReplacement file(path("a.bin"), LinkRule::Replace, durability_);
            file.write(Bytes{1});
            file.commit();
        },
        "Cannot write \"a.bin\": Input/output error");
    EXPECT_EQ(ReadFile(path("a.bin")), Earlier);
    EXPECT_EQ(Listing(dir_.path()), (QStringList{"a.bin", "sub"}));
    EXPECT_TRUE(Listing(path("sub")).isEmpty());
}

// A file system that keeps no locks is written without one; with no lock held, a temporary
// of the export pattern may be another export's, so it stays.
TEST_P(DurabilityTest, AFolderWithoutLocksIsExportedUnlocked) {
    WriteFile(path(".a.bin.tessaline-a1b2c3d4"), Earlier);
    for (const int refusal : {ENOLCK, EOPNOTSUPP}) {
        durability_.LockFailure = refusal;
        ExportFolder folder(dir_.path() + QLatin1Char('/'), std::chrono::milliseconds(0),
                            durability_);
        EXPECT_FALSE(folder.locked());
        EXPECT_EQ(folder.staleTemporariesRemoved(), 0);
        WriteOutputFiles(folder, 1, [&, done = false]() mutable -> std::optional<OutputFile> {
            if (std::exchange(done, true))
                return std::nullopt;
            return OutputFile{path("a.bin"), Bytes{5}};
        });
        EXPECT_EQ(ReadFile(path("a.bin")), Bytes{5});
        EXPECT_TRUE(QFile::exists(path(".a.bin.tessaline-a1b2c3d4")));
    }
}

INSTANTIATE_TEST_SUITE_P(Systems, DurabilityTest,
                         ::testing::Values(System::Posix, System::Portable), [](const auto& test) {
                             return std::string(test.param == System::Posix ? "Posix" : "Portable");
                         });

} // namespace
} // namespace tessaline::testing
