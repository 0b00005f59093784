#include "document/FileAccess.h"

#include "document/FileBatch.h"
#include "document/FileError.h"
#include "document/PathNames.h"
#include "formats/Error.h"
#include "formats/SizeText.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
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
        std::array<std::uint8_t, 16 * 1024> probe;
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

QImage ReadPictureBytes(ByteView bytes, const char* format, int width, int height) {
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    if (!reader.canRead())
        throw Error("it is not a " + QString::fromLatin1(format).toStdString() + " picture");
    // The size its header states, checked before any pixel is decoded.
    const QSize stated = reader.size();
    if (!stated.isValid())
        throw Error("its header states no size");
    if (stated != QSize(width, height))
        throw Error("it is " + std::to_string(stated.width()) + " x " +
                    std::to_string(stated.height()) + ", not " + std::to_string(width) + " x " +
                    std::to_string(height));
    QImage picture = reader.read();
    if (picture.isNull())
        throw Error(reader.errorString().toStdString());
    if (picture.size() != stated)
        throw Error("it decodes to another size than its header states");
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

void RefuseToOverwriteInputs(const QString& outPath, std::initializer_list<QString> inputs) {
    for (const QString& input : inputs)
        if (IsSameFile(outPath, input))
            throw Error(QStringLiteral("\"%1\" is one of the files read: write to another file")
                            .arg(FileNameOf(outPath))
                            .toStdString());
}

} // namespace tessaline
