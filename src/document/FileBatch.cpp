#include "document/FileBatch.h"

#include "document/FileError.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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

// Hidden, never the name of an output, and distinct from another batch's temporary for the
// same file (created with O_EXCL, so a meeting is retried rather than shared).
QByteArray TemporaryPath(const QByteArray& folder, const QByteArray& name) {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    constexpr int SuffixLength = 8;
    quint64 random = QRandomGenerator::global()->generate64();
    QByteArray path = folder + '.' + name + '.';
    for (int i = 0; i < SuffixLength; ++i) {
        path += Letters[random % (sizeof(Letters) - 1)];
        random /= sizeof(Letters) - 1;
    }
    return path;
}

const char* FolderForOpen(const QByteArray& folder) {
    return folder.isEmpty() ? "." : folder.constData();
}

// Makes the renames in a folder durable. A file system that cannot sync a folder says EINVAL;
// there the renames are as durable as it makes them.
bool SyncFolder(const QByteArray& folder) {
    const int fd = open(FolderForOpen(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = fsync(fd) == 0 || errno == EINVAL;
    const int error = errno;
    close(fd);
    errno = error;
    return synced;
}

} // namespace

// A temporary file that is removed again unless the batch takes it over.
class FileBatch::Temporary {
public:
    Temporary(int descriptor, QByteArray path, QByteArray target,
              std::optional<mode_t> replacedMode)
        : descriptor_(descriptor), path_(std::move(path)), target_(std::move(target)),
          replacedMode_(replacedMode) {}
    ~Temporary() { remove(); }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    int descriptor() const { return descriptor_; }
    const QByteArray& target() const { return target_; }
    QByteArray folder() const { return target_.left(target_.lastIndexOf('/') + 1); }
    std::optional<mode_t> replacedMode() const { return replacedMode_; }

    bool close() { return ::close(std::exchange(descriptor_, -1)) == 0; }
    const QByteArray& path() const { return path_; }
    // The batch has taken the file over.
    void keep() { path_.clear(); }

    void remove() noexcept {
        if (descriptor_ >= 0)
            ::close(std::exchange(descriptor_, -1));
        if (!path_.isEmpty())
            unlink(path_.constData());
        path_.clear();
    }

private:
    int descriptor_;
    QByteArray path_;
    QByteArray target_;
    std::optional<mode_t> replacedMode_;
};

FileBatch::~FileBatch() {
    discard();
}

void FileBatch::add(const QString& path, ByteView bytes) {
    Temporary file = createTemporary(path);
    finish(file, path, bytes);
}

void FileBatch::add(const QString& path, const std::function<bool(QIODevice&)>& writeBody) {
    Temporary file = createTemporary(path);
    QBuffer device(&memory_);
    device.open(QIODevice::WriteOnly);
    if (!writeBody(device)) {
        const QString reason = device.errorString();
        file.remove();
        failAt(path, QStringLiteral("Cannot write"), reason);
    }
    device.close();
    finish(file, path,
           ByteView(reinterpret_cast<const std::uint8_t*>(memory_.constData()),
                    static_cast<std::size_t>(memory_.size())));
}

FileBatch::Temporary FileBatch::createTemporary(const QString& path) {
    // QSaveFile's checks and texts, so that a batch refuses what a single write refuses.
    QString resolved = path;
    struct stat info {};
    bool exists = lstat(QFile::encodeName(path).constData(), &info) == 0;
    if (exists && S_ISLNK(info.st_mode)) {
        QFileInfo link(path);
        int depth = 128;
        while (--depth > 0 && link.isSymLink())
            link.setFile(link.symLinkTarget());
        if (depth > 0)
            resolved = link.filePath();
        exists = stat(QFile::encodeName(resolved).constData(), &info) == 0;
    }
    const QByteArray target = QFile::encodeName(resolved);
    if (exists && S_ISDIR(info.st_mode))
        failAt(path, QStringLiteral("Cannot create"),
               QSaveFile::tr("Filename refers to a directory"));
    if (exists && access(target.constData(), W_OK) != 0)
        failAt(path, QStringLiteral("Cannot create"),
               QSaveFile::tr("Existing file %1 is not writable").arg(path));

    const qsizetype nameStart = target.lastIndexOf('/') + 1;
    const QByteArray folder = target.left(nameStart);
    const QByteArray name = target.mid(nameStart);
    // Until its permissions are copied, a file that replaces another is private.
    const mode_t mode = exists ? 0600 : 0666;
    constexpr int Attempts = 100;
    for (int attempt = 1;; ++attempt) {
        QByteArray temporary = TemporaryPath(folder, name);
        const int fd = open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0)
            return Temporary(fd, std::move(temporary), target,
                             exists ? std::optional<mode_t>(info.st_mode & 07777) : std::nullopt);
        if (errno != EEXIST || attempt == Attempts)
            failAt(path, QStringLiteral("Cannot create"), SystemReason());
    }
}

void FileBatch::finish(Temporary& file, const QString& path, ByteView bytes) {
    const auto fail = [&](const QString& what, int error) {
        const QString reason = SystemReason(error);
        file.remove();
        failAt(path, what, reason);
    };
    // Before the first byte is written, so that the flush sees every error of this file.
    const std::size_t folder = folderOf(file, path);
    const int fd = file.descriptor();
    // A full disk first shows as a short write; writing on until a write fails outright
    // keeps the system's reason ("No space left on device").
    const std::uint8_t* data = bytes.data();
    for (std::size_t left = bytes.size(); left > 0;) {
        const ssize_t written = write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            fail(QStringLiteral("Cannot write"), written < 0 ? errno : ENOSPC);
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (const auto mode = file.replacedMode(); mode && fchmod(fd, *mode) != 0)
        fail(QStringLiteral("Cannot write"), errno);
    if (!file.close())
        fail(QStringLiteral("Cannot write"), errno);
    pending_.push_back({path, file.path(), file.target(), folder});
    file.keep();
}

std::size_t FileBatch::folderOf(const Temporary& file, const QString& path) {
    const QByteArray folder = file.folder();
    if (const auto it = folderIndex_.find(folder); it != folderIndex_.end())
        return it->second;
    struct stat info {};
    if (fstat(file.descriptor(), &info) != 0)
        failAt(path, QStringLiteral("Cannot write"), SystemReason());
    bool known = false;
    for (const FileSystem& fs : fileSystems_)
        known = known || fs.device == info.st_dev;
    if (!known) {
        const int fd = open(FolderForOpen(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            failAt(path, QStringLiteral("Cannot create"), SystemReason());
        fileSystems_.push_back({info.st_dev, fd, pending_.size()});
    }
    folders_.push_back({folder, pending_.size()});
    folderIndex_.emplace(folder, folders_.size() - 1);
    return folders_.size() - 1;
}

void FileBatch::commit() {
    // The first file, in the order they were added, that cannot be committed; the files
    // before it are, no file from it on is.
    std::optional<std::size_t> failed;
    QString reason;
    const auto note = [&](std::size_t index, const QString& why) {
        if (index < pending_.size() && (!failed || index < *failed)) {
            failed = index;
            reason = why;
        }
    };
    // A file system that could not write everything out may hold any of its files damaged.
    for (const FileSystem& fs : fileSystems_)
        if (fs.firstFile < pending_.size() && syncfs(fs.descriptor) != 0)
            note(fs.firstFile, SystemReason());
    const std::size_t durable = failed.value_or(pending_.size());
    std::size_t renamed = 0;
    for (; renamed < durable; ++renamed) {
        const Pending& file = pending_[renamed];
        if (rename(file.temporary.constData(), file.target.constData()) != 0) {
            note(renamed, SystemReason());
            break;
        }
    }
    for (std::size_t i = renamed; i < pending_.size(); ++i)
        unlink(pending_[i].temporary.constData());
    for (const Folder& folder : folders_)
        if (folder.firstFile < renamed && !SyncFolder(folder.path))
            note(folder.firstFile, SystemReason());

    const QString failedPath = failed ? pending_[*failed].path : QString();
    pending_.clear();
    discard();
    if (failed)
        ThrowFileError(QStringLiteral("Cannot write"), failedPath, reason);
}

void FileBatch::failAt(const QString& path, const QString& what, const QString& reason) {
    commit();
    ThrowFileError(what, path, reason);
}

void FileBatch::discard() noexcept {
    for (const Pending& file : pending_)
        unlink(file.temporary.constData());
    pending_.clear();
    for (const FileSystem& fs : fileSystems_)
        close(fs.descriptor);
    fileSystems_.clear();
    folders_.clear();
    folderIndex_.clear();
}

} // namespace tessaline
