#include "document/ExportFolder.h"

#include "document/FileError.h"
#include "document/FileReplacement.h"
#include "formats/Error.h"

#include <QFile>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tessaline {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto LockPoll = std::chrono::milliseconds(50);

// A lock file that could not be created for these reasons means a folder the export cannot
// write into at all; its first file reports why, in the words every write uses.
bool FolderNotWritable(int error) {
    return error == ENOENT || error == ENOTDIR || error == EACCES || error == EPERM ||
           error == EROFS || error == ENOSPC || error == EDQUOT;
}

// The file system keeps no locks: the export goes on without one.
bool LocksRefused(int error) {
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOTSUP || error == ENOSYS;
}

} // namespace

const QString ExportFolder::LockName = QStringLiteral(".tessaline.lock");
int ExportFolder::held_ = 0;

QString ChangedFilesText(const QStringList& changed, const QString& folder) {
    bool pictures = true;
    for (const QString& name : changed)
        pictures = pictures && (name.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive) ||
                                name.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive));
    const bool one = changed.size() == 1;
    const QString kind = pictures ? QStringLiteral("picture") : QStringLiteral("file");
    constexpr int Shown = 3;
    QStringList names = changed.mid(0, Shown);
    if (changed.size() > Shown)
        names << QStringLiteral("…");
    return QStringLiteral("%1 %2%3%4 %5 changed since %6 exported (%7)")
        .arg(changed.size())
        .arg(kind, one ? QString() : QStringLiteral("s"),
             folder.isEmpty() ? QString()
                              : QStringLiteral(" in \"%1\"").arg(FolderForMessages(folder)),
             one ? QStringLiteral("was") : QStringLiteral("were"),
             one ? QStringLiteral("it was") : QStringLiteral("they were"),
             names.join(QStringLiteral(", ")));
}

QString ChangedFilesPronoun(const QStringList& changed) {
    return changed.size() == 1 ? QStringLiteral("it") : QStringLiteral("them");
}

ExportFolder::ExportFolder(const QString& folder, std::chrono::milliseconds wait,
                           Durability& durability)
    : folder_(folder), durability_(durability) {
    lock(wait);
    if (locked())
        removeStaleTemporaries();
    record_ = ExportRecord::Read(folder_);
    ++held_;
}

ExportFolder::~ExportFolder() {
    --held_;
    if (lock_ >= 0)
        close(lock_);
}

void ExportFolder::lock(std::chrono::milliseconds wait) {
    const QByteArray path = QFile::encodeName(folder_ + LockName);
    const Clock::time_point deadline = Clock::now() + wait;
    // A few rounds at most: each is lost only to another export replacing the lock file.
    for (int round = 0; round < 100; ++round) {
        int fd = -1;
        const int opened = durability_.openLockFile(path, fd);
        if (opened == ELOOP) {
            // A link in the lock's place is itself replaced by an empty lock file.
            FileReplacement replacement(folder_ + LockName, LinkRule::Replace, durability_);
            replacement.commit();
            continue;
        }
        if (opened != 0) {
            if (FolderNotWritable(opened))
                return;
            ThrowFolderError(folder_, qt_error_string(opened));
        }
        struct stat held {};
        if (fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            close(fd);
            ThrowFolderError(folder_, QStringLiteral("\"%1\" is not a regular file").arg(LockName));
        }
        int error = durability_.tryLockFile(fd);
        while (error == EWOULDBLOCK && Clock::now() < deadline) {
            std::this_thread::sleep_for(
                std::min<Clock::duration>(LockPoll, deadline - Clock::now()));
            error = durability_.tryLockFile(fd);
        }
        if (LocksRefused(error)) {
            close(fd);
            return;
        }
        if (error != 0) {
            close(fd);
            ThrowFolderError(folder_, error == EWOULDBLOCK
                                          ? QStringLiteral("another export is writing there")
                                          : qt_error_string(error));
        }
        // The file locked must still be the one of that name, not one replaced meanwhile.
        struct stat named {};
        if (lstat(path.constData(), &named) == 0 && named.st_dev == held.st_dev &&
            named.st_ino == held.st_ino) {
            lock_ = fd;
            return;
        }
        close(fd);
    }
    ThrowFolderError(folder_, QStringLiteral("another export is writing there"));
}

void ExportFolder::removeStaleTemporaries() {
    const QByteArray folder = QFile::encodeName(folder_);
    DIR* entries = opendir(folder.isEmpty() ? "." : folder.constData());
    if (entries == nullptr)
        return;
    while (const dirent* entry = readdir(entries)) {
        const QByteArray name(entry->d_name);
        if (!IsBatchTemporaryName(name))
            continue;
        const QByteArray path = folder + name;
        struct stat info {};
        // Only files: a folder or link of that pattern was not left by an export.
        if (lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
            unlink(path.constData()) == 0)
            ++staleRemoved_;
    }
    closedir(entries);
}

QStringList ExportFolder::changedFiles(const QStringList& names) const {
    return record_.changedFiles(folder_, names);
}

} // namespace tessaline
