#include "document/FileAccess.h"

#include "document/FileBatch.h"
#include "document/FileError.h"
#include "document/PathNames.h"
#include "document/VerifiedWrite.h"
#include "formats/Error.h"
#include "formats/SizeText.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaline {

namespace {

// Qt keeps indexed pictures indexed (4-bit for 16 colours or fewer); true colour comes out as
// 24 bits per pixel.
QImage TrueColour(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

namespace {

[[noreturn]] void ThrowTooLarge(const QString& path, std::size_t limit) {
    ThrowFileError(QStringLiteral("Cannot read"), path,
                   QStringLiteral("larger than ") + QString::fromStdString(SizeText(limit)));
}

} // namespace

Bytes ReadWholeFile(const QString& path, std::size_t limit) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        ThrowFileError(QStringLiteral("Cannot open"), path, file.errorString());
    const int fd = file.handle();
    struct stat info {};
    if (fstat(fd, &info) != 0)
        ThrowFileError(QStringLiteral("Cannot read"), path, qt_error_string(errno));
    const std::size_t stated = info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
    if (stated > limit)
        ThrowTooLarge(path, limit);

    // The kernel copies straight into the result. The size is only a first guess: a file that
    // shrinks ends early, and one that grows (or reports no size) is read on, which a small
    // probe read tells without growing the result for the usual exact fit. Past the stated
    // size it is read no further than limit + 1 bytes, enough to know that it is too large.
    Bytes bytes(stated);
    std::size_t done = 0;
    for (;;) {
        std::array<std::uint8_t, std::size_t{16} * 1024> probe;
        const bool full = done == bytes.size();
        std::uint8_t* const into = full ? probe.data() : bytes.data() + done;
        const std::size_t room =
            full ? std::min(probe.size(), limit + 1 - done) : bytes.size() - done;
        const ssize_t got = read(fd, into, room);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ThrowFileError(QStringLiteral("Cannot read"), path, qt_error_string(errno));
        if (got == 0)
            break;
        const auto count = static_cast<std::size_t>(got);
        if (full) {
            // Grown by doubling as a vector would, but never past what the limit lets in.
            if (bytes.capacity() - bytes.size() < count)
                bytes.reserve(std::min(limit + 1, std::max(2 * bytes.capacity(), done + count)));
            bytes.insert(bytes.end(), probe.begin(), probe.begin() + got);
        }
        done += count;
        if (done > limit)
            ThrowTooLarge(path, limit);
    }
    bytes.resize(done);
    return bytes;
}

void WriteFileAtomically(const QString& path, ByteView bytes, LinkRule links) {
    WriteVerifiedFile(path, bytes, links);
}

void SaveBitmap(const QString& path, const QImage& image) {
    // Made in memory first: a picture that cannot be encoded creates nothing.
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    if (!TrueColour(image).save(&buffer, "BMP"))
        ThrowFileError(QStringLiteral("Cannot write"), path, buffer.errorString());
    WriteFileAtomically(path,
                        ByteView(reinterpret_cast<const std::uint8_t*>(encoded.constData()),
                                 static_cast<std::size_t>(encoded.size())),
                        LinkRule::Replace);
}

Bytes EncodeBitmap(const QImage& image) {
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    if (!TrueColour(image).save(&buffer, "BMP"))
        throw Error("Cannot encode the bitmap");
    return Bytes(encoded.begin(), encoded.end());
}

void SaveBitmap(FileBatch& batch, const QString& path, const QImage& image) {
    const QImage trueColour = TrueColour(image);
    batch.add(path, [&](QIODevice& device) { return trueColour.save(&device, "BMP"); });
}

void CreateFolderIfMissing(const QString& path) {
    if (path.isEmpty())
        return;
    struct stat info {};
    // Without its trailing "/", which would have the link followed.
    if (lstat(QFile::encodeName(FolderForMessages(path)).constData(), &info) == 0) {
        if (S_ISLNK(info.st_mode))
            ThrowFolderError(path, QStringLiteral("it is a symbolic link"));
        return;
    }
    QDir().mkdir(path);
}

int CreateFolderPath(const QString& path) {
    const QByteArray folder = QFile::encodeName(QDir::cleanPath(path)) + '/';
    for (qsizetype end = folder.indexOf('/', 1); end > 0; end = folder.indexOf('/', end + 1)) {
        const QByteArray level = folder.left(end);
        if (mkdir(level.constData(), 0777) == 0)
            continue;
        const int error = errno;
        struct stat info {};
        if (error == EEXIST && stat(level.constData(), &info) == 0 && S_ISDIR(info.st_mode))
            continue;
        return error == EEXIST ? ENOTDIR : error;
    }
    return 0;
}

bool FileExists(const QString& path) {
    return QFileInfo::exists(path);
}

bool NameTaken(const QString& path) {
    struct stat info {};
    return !path.isEmpty() && lstat(QFile::encodeName(path).constData(), &info) == 0;
}

std::optional<FileIdentity> IdentityOf(const QString& path) {
    struct stat status {};
    if (path.isEmpty() || stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                        static_cast<std::uint64_t>(status.st_ino)};
}

QString OriginalCopyOf(const QString& path) {
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return OriginalCopyPath(resolved.isEmpty() ? path : resolved);
}

bool IsSameFile(const QString& a, const QString& b) {
    const auto first = IdentityOf(a);
    return first && first == IdentityOf(b);
}

void RefuseToOverwriteInputs(const QString& outPath, std::initializer_list<QString> inputs) {
    for (const QString& input : inputs)
        if (IsSameFile(outPath, input))
            throw Error(QStringLiteral("\"%1\" is one of the files read: write to another file")
                            .arg(FileNameOf(outPath))
                            .toStdString());
}

} // namespace tessaline
