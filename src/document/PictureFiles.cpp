#include "document/PictureFiles.h"

#include "document/FileError.h"
#include "document/PictureImport.h"
#include "formats/Error.h"
#include "image/Graphic.h"
#include "image/PngPicture.h"
#include "image/TableIndices.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <utility>

namespace tessaline {

namespace {

constexpr std::uint32_t MaxGraphicSide = std::numeric_limits<decltype(TGFX::Width)>::max();

// Far above what the chunks the reader keeps (PLTE, tRNS) can hold; every other chunk is
// skipped unread, so its size costs nothing but a warning past this.
constexpr std::size_t MaxPngChunkBytes = std::size_t{8} * 1024 * 1024;

// The one memory ceiling of every picture read, Qt's or the program's own.
std::uint64_t PixelByteLimit() {
    const int mebibytes = QImageReader::allocationLimit();
    return mebibytes > 0 ? std::uint64_t(mebibytes) * 1024 * 1024
                         : std::numeric_limits<std::uint64_t>::max();
}

[[noreturn]] void NoMemoryFor(std::uint32_t width, std::uint32_t height) {
    throw Error("Not enough memory for the picture (" + std::to_string(width) + " x " +
                std::to_string(height) + ")");
}

QImage FromPalettePng(const PngPicture& png) {
    const int width = static_cast<int>(png.Width);
    const int height = static_cast<int>(png.Height);
    QImage picture(width, height, QImage::Format_Indexed8);
    if (picture.isNull())
        NoMemoryFor(png.Width, png.Height);
    QList<QRgb> table;
    table.reserve(static_cast<qsizetype>(png.Table.size()));
    for (const PngColour& c : png.Table)
        table.append(qRgba(c.Red, c.Green, c.Blue, c.Alpha));
    picture.setColorTable(table);
    for (int y = 0; y < height; ++y)
        std::memcpy(picture.scanLine(y), png.Pixels.data() + std::size_t(y) * png.Width, png.Width);
    return picture;
}

// The decoded pixels become the picture's own memory, each RGBA quadruple turned into a QRgb
// where it lies: a picture at the memory ceiling is never held twice.
QImage FromTrueColourPng(PngPicture&& png) {
    auto pixels = std::make_unique<Bytes>(std::move(png.Pixels));
    std::uint8_t* at = pixels->data();
    for (std::uint8_t* const end = at + pixels->size(); at != end; at += 4) {
        const QRgb colour = qRgba(at[0], at[1], at[2], at[3]);
        std::memcpy(at, &colour, sizeof colour);
    }
    const QImage::Format format = png.HasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    QImage picture(
        pixels->data(), static_cast<int>(png.Width), static_cast<int>(png.Height),
        static_cast<qsizetype>(png.Width) * 4, format,
        [](void* held) { delete static_cast<Bytes*>(held); }, pixels.get());
    if (picture.isNull())
        NoMemoryFor(png.Width, png.Height);
    static_cast<void>(pixels.release()); // the picture frees it with its last copy
    return picture;
}

// libpng reads the file as it goes: only the pixels are ever held.
class FileInput : public PngInput {
public:
    explicit FileInput(QFile& file) : file_(file) {}

    std::ptrdiff_t read(std::uint8_t* into, std::size_t length) override {
        const qint64 got = file_.read(reinterpret_cast<char*>(into), static_cast<qint64>(length));
        if (got < 0)
            keepFailure();
        return static_cast<std::ptrdiff_t>(got);
    }
    const char* failure() const override { return failure_.c_str(); }

private:
    void keepFailure() noexcept {
        try {
            failure_ = file_.errorString().toStdString();
        } catch (...) {
            failure_.clear();
        }
    }

    QFile& file_;
    std::string failure_;
};

PngLimits LimitsUpTo(std::uint32_t width, std::uint32_t height) {
    PngLimits limits;
    limits.MaxWidth = width;
    limits.MaxHeight = height;
    limits.MaxChunkBytes = MaxPngChunkBytes;
    limits.MaxPixelBytes = PixelByteLimit();
    return limits;
}

QImage AsImportPicture(PngPicture&& png) {
    return png.isPalette() ? FromPalettePng(png) : FromTrueColourPng(std::move(png));
}

QImage ReadPng(QFile& file) {
    FileInput input(file);
    return AsImportPicture(ReadPngPicture(input, LimitsUpTo(MaxGraphicSide, MaxGraphicSide)));
}

// Qt's BMP reader keeps an index its table does not hold, where QImage would show it as
// black and the import take it as entry 0.
void RefuseIndexBeyondTable(const QImage& picture) {
    if (picture.format() != QImage::Format_Indexed8)
        return;
    tessaline::RefuseIndexBeyondTable(
        picture.constBits(), static_cast<std::size_t>(picture.bytesPerLine()),
        static_cast<std::size_t>(picture.width()), static_cast<std::size_t>(picture.height()),
        static_cast<std::size_t>(picture.colorCount()));
}

const char* QtFormatName(PictureFormat format) {
    switch (format) {
    case PictureFormat::Bmp:
        return "bmp";
    case PictureFormat::Jpeg:
        return "jpeg";
    case PictureFormat::Gif:
        return "gif";
    case PictureFormat::Png:
        break;
    }
    return "png";
}

// Qt's reader of that one format, whatever the bytes look like; a scaled read when the
// picture is larger than fit (a valid size).
QImage ReadWithQt(const QString& path, PictureFormat format, QSize fit) {
    QImageReader reader(path, QtFormatName(format));
    reader.setAutoDetectImageFormat(false);
    const QSize full = reader.size();
    if (fit.isValid() && full.isValid() &&
        (full.width() > fit.width() || full.height() > fit.height()))
        reader.setScaledSize(full.scaled(fit, Qt::KeepAspectRatio));
    QImage picture = reader.read();
    if (picture.isNull())
        throw Error(reader.errorString().toStdString());
    RefuseIndexBeyondTable(picture);
    return picture;
}

// One picture from its file, by the reader of its format; Error carries the reason alone.
QImage Decode(const QString& path, PictureFormat format, QSize fit = {}) {
    if (format != PictureFormat::Png)
        return ReadWithQt(path, format, fit);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(file.errorString().toStdString());
    return ReadPng(file);
}

} // namespace

std::optional<PictureFormat> PictureFormatOf(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("bmp") || suffix == QLatin1String("dib"))
        return PictureFormat::Bmp;
    if (suffix == QLatin1String("png"))
        return PictureFormat::Png;
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") ||
        suffix == QLatin1String("jpe"))
        return PictureFormat::Jpeg;
    if (suffix == QLatin1String("gif"))
        return PictureFormat::Gif;
    return std::nullopt;
}

QImage LoadPicture(const QString& path) {
    const std::optional<PictureFormat> format = PictureFormatOf(path);
    if (!format)
        ThrowFileError(QStringLiteral("Cannot read picture"), path,
                       QStringLiteral("pictures are read as BMP, PNG, JPEG or GIF, by the "
                                      "extension .bmp, .dib, .png, .jpg, .jpeg, .jpe or .gif"));
    try {
        return Decode(path, *format);
    } catch (const PngTooLarge& large) {
        RefuseTooLargeForAGraphic(large.Width, large.Height);
        throw;
    } catch (const Error& failure) {
        ThrowFileError(QStringLiteral("Cannot read picture"), path,
                       QString::fromStdString(failure.what()));
    }
}

QImage ReadPngBytes(ByteView png, int width, int height) {
    const auto wrongSize = [&](std::uint32_t w, std::uint32_t h) {
        return Error("it is " + std::to_string(w) + " x " + std::to_string(h) + ", not " +
                     std::to_string(width) + " x " + std::to_string(height));
    };
    if (width <= 0 || height <= 0)
        throw wrongSize(0, 0);
    // Nothing larger than the graphic it stands for is decoded.
    try {
        PngPicture picture = ReadPngPicture(
            png, LimitsUpTo(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)));
        if (picture.Width != static_cast<std::uint32_t>(width) ||
            picture.Height != static_cast<std::uint32_t>(height))
            throw wrongSize(picture.Width, picture.Height);
        return AsImportPicture(std::move(picture));
    } catch (const PngTooLarge& large) {
        throw wrongSize(large.Width, large.Height);
    }
}

QImage LoadPicturePreview(const QString& path, QSize box) {
    const std::optional<PictureFormat> format = PictureFormatOf(path);
    if (!format)
        return {};
    try {
        QImage picture = Decode(path, *format, box);
        if (picture.width() > box.width() || picture.height() > box.height())
            return picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return picture;
    } catch (const Error&) {
        return {};
    }
}

} // namespace tessaline
