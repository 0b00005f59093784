#include "document/FileAccess.h"

#include "document/PathNames.h"
#include "formats/Error.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <sys/stat.h>

namespace tessaline {

namespace {

[[noreturn]] void Fail(const QString& what, const QString& path, const QString& reason) {
    throw Error((what + QStringLiteral(" \"") + FileNameOf(path) + QStringLiteral("\": ") + reason)
                    .toStdString());
}

// Writes through a temporary file that replaces the target only once it is complete.
template <typename WriteBody> void WriteThroughSaveFile(const QString& path, WriteBody writeBody) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        Fail(QStringLiteral("Cannot create"), path, file.errorString());
    if (!writeBody(file)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        Fail(QStringLiteral("Cannot write"), path, reason);
    }
    if (!file.commit())
        Fail(QStringLiteral("Cannot write"), path, file.errorString());
}

} // namespace

Bytes ReadWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("Cannot open"), path, file.errorString());
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        Fail(QStringLiteral("Cannot read"), path, file.errorString());
    return Bytes(data.begin(), data.end());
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
        Fail(QStringLiteral("Cannot read picture"), path, reader.errorString());
    return picture;
}

void SaveBitmap(const QString& path, const QImage& image) {
    // Qt keeps indexed pictures indexed (4-bit for 16 colours or fewer); true colour
    // comes out as 24 bits per pixel.
    const QImage trueColour = image.convertToFormat(QImage::Format_RGB32);
    WriteThroughSaveFile(path, [&](QSaveFile& file) { return trueColour.save(&file, "BMP"); });
}

Bytes EncodeBitmap(const QImage& image) {
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP"))
        throw Error("Cannot encode the bitmap");
    return Bytes(encoded.begin(), encoded.end());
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
