#include "document/FileAccess.h"

#include "document/FileBatch.h"
#include "document/FileError.h"
#include "formats/Error.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <array>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaline {

namespace {

// Writes through a temporary file that replaces the target only once it is complete.
template <typename WriteBody> void WriteThroughSaveFile(const QString& path, WriteBody writeBody) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        ThrowFileError(QStringLiteral("Cannot create"), path, file.errorString());
    if (!writeBody(file)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        ThrowFileError(QStringLiteral("Cannot write"), path, reason);
    }
    if (!file.commit())
        ThrowFileError(QStringLiteral("Cannot write"), path, file.errorString());
}

// Qt keeps indexed pictures indexed (4-bit for 16 colours or fewer); true colour comes out as
// 24 bits per pixel.
QImage TrueColour(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

Bytes ReadWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        ThrowFileError(QStringLiteral("Cannot open"), path, file.errorString());
    const int fd = file.handle();
    struct stat info {};
    if (fstat(fd, &info) != 0)
        ThrowFileError(QStringLiteral("Cannot read"), path, qt_error_string(errno));

    // The kernel copies straight into the result. The size is only a first guess: a file that
    // shrinks ends early, and one that grows (or reports no size) is read on to its end, which
    // a small probe read tells without growing the result for the usual exact fit.
    Bytes bytes(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0);
    std::size_t done = 0;
    for (;;) {
        std::array<std::uint8_t, std::size_t{16} * 1024> probe;
        const bool full = done == bytes.size();
        std::uint8_t* const into = full ? probe.data() : bytes.data() + done;
        const std::size_t room = full ? probe.size() : bytes.size() - done;
        const ssize_t got = read(fd, into, room);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ThrowFileError(QStringLiteral("Cannot read"), path, qt_error_string(errno));
        if (got == 0)
            break;
        if (full)
            bytes.insert(bytes.end(), probe.begin(), probe.begin() + got);
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

void WriteFileAtomically(const QString& path, ByteView bytes) {
    WriteThroughSaveFile(path, [&](QSaveFile& file) {
        // A full disk first shows as a short write with no error set; writing on until a
        // write fails outright keeps the system's reason ("No space left on device").
        const auto size = static_cast<qint64>(bytes.size());
        const auto* data = reinterpret_cast<const char*>(bytes.data());
        for (qint64 done = 0; done < size;) {
            const qint64 written = file.write(data + done, size - done);
            if (written <= 0)
                return false;
            done += written;
        }
        return true;
    });
}

QImage LoadPicture(const QString& path) {
    QImageReader reader(path);
    QImage picture = reader.read();
    if (picture.isNull())
        ThrowFileError(QStringLiteral("Cannot read picture"), path, reader.errorString());
    return picture;
}

void SaveBitmap(const QString& path, const QImage& image) {
    const QImage trueColour = TrueColour(image);
    WriteThroughSaveFile(path, [&](QSaveFile& file) { return trueColour.save(&file, "BMP"); });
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
    if (path.isEmpty() || QFileInfo(path).isDir())
        return;
    QDir().mkdir(path);
}

bool FileExists(const QString& path) {
    return QFileInfo::exists(path);
}

std::optional<FileIdentity> IdentityOf(const QString& path) {
    struct stat status {};
    if (path.isEmpty() || stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                        static_cast<std::uint64_t>(status.st_ino)};
}

bool IsSameFile(const QString& a, const QString& b) {
    const auto first = IdentityOf(a);
    return first && first == IdentityOf(b);
}

} // namespace tessaline
