#include "document/FileBatch.h"

#include "document/FileError.h"
#include "document/Interruption.h"
#include "formats/Error.h"

#include <QBuffer>
#include <cerrno>
#include <exception>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

// One flush for the whole batch, because a flush per file is what made large exports slow.
// Measured on an ext4 disk of a virtual machine, from the start of the writes to the last
// folder sync:
//
//   files               syncfs    fdatasync each   sync_file_range each,   no flush
//                                                  then fdatasync each
//   60000 x 78 bytes    3.7-4.0 s     64.6 s          8.7-12.5 s           3.2-3.8 s
//   120 x 225 KiB       0.03 s        0.26 s          0.03 s               0.02 s
//   the same, with 1 GiB of another program's unwritten data on the disk:
//   120 x 225 KiB       0.36 s        0.28 s          0.03 s
//
// QSaveFile per file took 63-68 s for the 60000; SaveBitmap of 60000 4 x 2 pictures takes 64 s
// one at a time and 5.6-6.3 s through one batch. syncfs also writes out whatever else is
// waiting on that file system, which the last row shows; it still wins by far for the exports
// of many small graphics this serves, and any batch costs at most one flush of the disk.

namespace tessaline {

namespace {

QString SystemReason(int error = errno) {
    return qt_error_string(error);
}

} // namespace

FileBatch::~FileBatch() {
    discard();
}

void FileBatch::add(const QString& path, ByteView bytes) {
    FileReplacement file = createTemporary(path);
    finish(file, bytes);
}

void FileBatch::add(const QString& path, const std::function<bool(QIODevice&)>& writeBody) {
    FileReplacement file = createTemporary(path);
    QBuffer device(&memory_);
    device.open(QIODevice::WriteOnly);
    if (!writeBody(device)) {
        const QString reason = device.errorString();
        file.discard();
        failAt(path, QStringLiteral("Cannot write"), reason);
    }
    device.close();
    finish(file, ByteView(reinterpret_cast<const std::uint8_t*>(memory_.constData()),
                          static_cast<std::size_t>(memory_.size())));
}

FileReplacement FileBatch::createTemporary(const QString& path) {
    stopIfInterrupted();
    try {
        return FileReplacement(path, LinkRule::Replace, durability_,
                               FileReplacement::Temporary::Batch);
    } catch (const Error&) {
        // The files before this one are written; a failure of that commit is the one reported.
        const std::exception_ptr failure = std::current_exception();
        commit();
        std::rethrow_exception(failure);
    }
}

void FileBatch::finish(FileReplacement& file, ByteView bytes) {
    const auto fail = [&](int error) {
        const QString reason = SystemReason(error);
        file.discard();
        failAt(file.path(), QStringLiteral("Cannot write"), reason);
    };
    // Before the first byte is written, so that the flush sees every error of this file.
    folderOf(file);
    if (const int error = file.tryWrite(bytes))
        fail(error);
    if (!durability_.flushesFileSystems())
        if (const int error = durability_.flushFile(file.descriptor()))
            fail(error);
    if (const int error = file.tryClose())
        fail(error);
    pending_.push_back(std::move(file));
}

std::size_t FileBatch::folderOf(const FileReplacement& file) {
    const QByteArray folder = file.folder();
    if (const auto it = folderIndex_.find(folder); it != folderIndex_.end())
        return it->second;
    if (durability_.flushesFileSystems()) {
        struct stat info {};
        if (fstat(file.descriptor(), &info) != 0)
            failAt(file.path(), QStringLiteral("Cannot write"), SystemReason());
        bool known = false;
        for (const FileSystem& fs : fileSystems_)
            known = known || fs.device == info.st_dev;
        if (!known) {
            const int fd = open(folder.isEmpty() ? "." : folder.constData(),
                                O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0)
                failAt(file.path(), QStringLiteral("Cannot create"), SystemReason());
            fileSystems_.push_back({info.st_dev, fd, pending_.size()});
        }
    }
    folders_.push_back({folder, pending_.size()});
    folderIndex_.emplace(folder, folders_.size() - 1);
    return folders_.size() - 1;
}

void FileBatch::commit() {
    committed_ = 0;
    // The first file, in the order they were added, that cannot be committed; the files
    // before it are, no file from it on is.
    std::optional<std::size_t> failed;
    QString reason;
    const auto note = [&](std::size_t index, int error) {
        if (index < pending_.size() && (!failed || index < *failed)) {
            failed = index;
            reason = SystemReason(error);
        }
    };
    // A file system that could not write everything out may hold any of its files damaged.
    for (const FileSystem& fs : fileSystems_)
        if (fs.firstFile < pending_.size())
            if (const int error = durability_.flushFileSystem(fs.descriptor))
                note(fs.firstFile, error);
    if (!failed)
        stopIfInterrupted();
    const std::size_t durable = failed.value_or(pending_.size());
    std::size_t renamed = 0;
    for (; renamed < durable; ++renamed)
        if (const int error = pending_[renamed].tryReplaceTarget()) {
            note(renamed, error);
            break;
        }
    for (const Folder& folder : folders_)
        if (folder.firstFile < renamed)
            if (const int error = durability_.syncFolder(folder.path))
                note(folder.firstFile, error);

    committed_ = renamed;
    const QString failedPath = failed ? pending_[*failed].path() : QString();
    discard();
    if (failed)
        ThrowFileError(QStringLiteral("Cannot write"), failedPath, reason);
}

void FileBatch::failAt(const QString& path, const QString& what, const QString& reason) {
    commit();
    ThrowFileError(what, path, reason);
}

void FileBatch::stopIfInterrupted() {
    const int reason = PendingInterruption();
    if (reason == 0)
        return;
    ClearInterruption();
    const std::size_t planned = pending_.size();
    discard();
    throw Interrupted(reason, 0, planned);
}

void FileBatch::discard() noexcept {
    // Each temporary not renamed is removed with its replacement.
    pending_.clear();
    for (const FileSystem& fs : fileSystems_)
        close(fs.descriptor);
    fileSystems_.clear();
    folders_.clear();
    folderIndex_.clear();
}

} // namespace tessaline
