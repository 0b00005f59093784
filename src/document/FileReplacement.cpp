#include "document/FileReplacement.h"

#include "document/FileError.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tessaline {

namespace {

constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int SuffixLength = 8;
constexpr char BatchMarker[] = ".tessaline-";
constexpr char SingleMarker[] = ".tessaline-write-";

// Hidden, never the name of an output, and distinct from any other writer's temporary for
// the same file (created with O_EXCL, so a meeting is retried rather than shared).
QByteArray TemporaryPath(const QByteArray& folder, const QByteArray& name,
                         FileReplacement::Temporary kind) {
    quint64 random = QRandomGenerator::global()->generate64();
    QByteArray path = folder + '.' + name +
                      (kind == FileReplacement::Temporary::Batch ? BatchMarker : SingleMarker);
    for (int i = 0; i < SuffixLength; ++i) {
        path += Letters[random % (sizeof(Letters) - 1)];
        random /= sizeof(Letters) - 1;
    }
    return path;
}

// Where a user's name leads: the end of its chain of links, or the name itself for a chain
// too long to follow.
QString FollowLinks(const QString& path) {
    QFileInfo link(path);
    int depth = 128;
    while (--depth > 0 && link.isSymLink())
        link.setFile(link.symLinkTarget());
    return depth > 0 ? link.filePath() : path;
}

} // namespace

bool IsBatchTemporaryName(const QByteArray& name) {
    const qsizetype suffix = name.size() - SuffixLength;
    const qsizetype marker = suffix - qsizetype(sizeof(BatchMarker) - 1);
    // A hidden name with at least one character before the marker.
    if (marker < 2 || !name.startsWith('.') || name.mid(marker, suffix - marker) != BatchMarker)
        return false;
    for (qsizetype i = suffix; i < name.size(); ++i)
        if (!QByteArray::fromRawData(Letters, sizeof(Letters) - 1).contains(name[i]))
            return false;
    return true;
}

FileReplacement::FileReplacement(const QString& path, LinkRule links, Durability& durability,
                                 Temporary kind)
    : path_(path), durability_(&durability) {
    const QString resolved = links == LinkRule::Follow ? FollowLinks(path) : path;
    target_ = QFile::encodeName(resolved);
    struct stat info {};
    const bool exists = lstat(target_.constData(), &info) == 0;
    const bool regular = exists && S_ISREG(info.st_mode);
    // The checks and texts QSaveFile had, which the messages keep; a read-only file system is
    // named as such, not as an unwritable file.
    if (exists && S_ISDIR(info.st_mode))
        ThrowFileError(QStringLiteral("Cannot create"), path,
                       QSaveFile::tr("Filename refers to a directory"));
    if (regular && access(target_.constData(), W_OK) != 0) {
        if (errno == EROFS)
            fail(QStringLiteral("Cannot create"), EROFS);
        ThrowFileError(QStringLiteral("Cannot create"), path,
                       QSaveFile::tr("Existing file %1 is not writable").arg(path));
    }
    if (regular)
        replacedMode_ = info.st_mode & 07777;

    const qsizetype nameStart = target_.lastIndexOf('/') + 1;
    const QByteArray folder = target_.left(nameStart);
    const QByteArray name = target_.mid(nameStart);
    // Until its permissions are copied, a file that replaces another is private.
    const mode_t mode = replacedMode_ ? 0600 : 0666;
    constexpr int Attempts = 100;
    for (int attempt = 1;; ++attempt) {
        QByteArray temporary = TemporaryPath(folder, name, kind);
        const int error = durability.createFile(temporary, mode, descriptor_);
        if (error == 0) {
            temporary_ = std::move(temporary);
            return;
        }
        if (error != EEXIST || attempt == Attempts)
            fail(QStringLiteral("Cannot create"), error);
    }
}

FileReplacement::~FileReplacement() {
    discard();
}

FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : path_(std::move(other.path_)), target_(std::move(other.target_)),
      temporary_(std::exchange(other.temporary_, QByteArray())),
      descriptor_(std::exchange(other.descriptor_, -1)), replacedMode_(other.replacedMode_),
      replaced_(other.replaced_), durability_(other.durability_) {}

void FileReplacement::fail(const QString& what, int error) const {
    ThrowFileError(what, path_, qt_error_string(error));
}

int FileReplacement::tryWrite(ByteView bytes) {
    // A full disk first shows as a short write; writing on until a write fails outright
    // keeps the system's reason ("No space left on device").
    const std::uint8_t* data = bytes.data();
    for (std::size_t left = bytes.size(); left > 0;) {
        const ssize_t written = ::write(descriptor_, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : ENOSPC;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return 0;
}

void FileReplacement::write(ByteView bytes) {
    if (const int error = tryWrite(bytes))
        fail(QStringLiteral("Cannot write"), error);
}

void FileReplacement::flush() {
    if (const int error = durability_->flushFile(descriptor_))
        fail(QStringLiteral("Cannot write"), error);
}

int FileReplacement::tryClose() {
    if (replacedMode_ && fchmod(descriptor_, *replacedMode_) != 0)
        return errno;
    // A close that fails may have lost data the file system had not written yet.
    return ::close(std::exchange(descriptor_, -1)) == 0 ? 0 : errno;
}

void FileReplacement::close() {
    if (const int error = tryClose())
        fail(QStringLiteral("Cannot write"), error);
}

int FileReplacement::tryReplaceTarget() {
    if (const int error = durability_->rename(temporary_, target_))
        return error;
    replaced_ = true;
    temporary_.clear();
    return 0;
}

void FileReplacement::replaceTarget() {
    if (const int error = tryReplaceTarget())
        fail(QStringLiteral("Cannot write"), error);
}

void FileReplacement::syncFolder() {
    if (const int error = durability_->syncFolder(folder()))
        fail(QStringLiteral("Cannot write"), error);
}

void FileReplacement::commit() {
    flush();
    close();
    replaceTarget();
    syncFolder();
}

void FileReplacement::discard() noexcept {
    if (descriptor_ >= 0)
        ::close(std::exchange(descriptor_, -1));
    if (!temporary_.isEmpty())
        unlink(temporary_.constData());
    temporary_.clear();
}

} // namespace tessaline
