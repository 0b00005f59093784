/*
 * Builds the binary and picture inputs of document tests and runs commands on them. Shapes and a
 * palette become a body stream in MakeStream, MakeFirmware sets that stream's slot between 0xFF
 * bytes, and Session writes the result below its own folder, from which load opens it by name.
 * Failed writes throw, whereas a failed read gives empty bytes.
 */
#include "document/SectionFixtures.h"

#include "document/QtColour.h"
#include "document/RunCommand.h"
#include "document/commands/Commands.h"
#include "formats/SectionContainer.h"
#include "image/Graphic.h"
#include "image/RunLengthCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace tessaline::testing {

PaletteEntries GreyPalette(std::optional<int> transparent, int shift) {
    PaletteEntries entries{};
    for (int i = 0; i < 256; ++i) {
        const auto grey = static_cast<std::uint32_t>((i + shift) % 256);
        // With transparent 7 and shift 0, entry 7 is 0x00808007 and entry 8 is 0xFF808008; with
        // shift 3, entry 255 wraps to grey 2. A negative i + shift would spill into the upper
        // bytes, so shift has to be 0 or more.
        const std::uint32_t flag = transparent && *transparent == i ? 0x00 : 0xFF;
        entries[static_cast<std::size_t>(i)] = flag << 24 | 0x80u << 16 | 0x80u << 8 | grey;
    }
    return entries;
}

PaletteEntries OneFreeEntry() {
    PaletteEntries entries = GreyPalette(7);
    entries[255] = entries[254];
    return entries;
}

Bytes MakeStream(const StreamContents& contents) {
    std::vector<Bytes> records;
    for (const GraphicShape& g : contents.Graphics) {
        // The stride includes the row's fill bytes, which stay 0 because the loops below write
        // only the first Width bytes of a row.
        const std::size_t stride = g.Width + ComputeRowFill(g.Width);
        Bytes pixels(stride * g.Height, 0);
        for (std::size_t y = 0; y < g.Height; ++y)
            for (std::size_t x = 0; x < g.Width; ++x)
                pixels[y * stride + x] = g.Index;
        // The size given is that of the pixels before encoding, fill bytes included.
        records.push_back(BuildGraphicRecord(g.Id, static_cast<std::uint32_t>(pixels.size()),
                                             g.Height, g.Width, EncodeForCompile(pixels)));
    }
    Bytes yts;
    if (contents.WithYts) {
        yts = {0x01, 'Y', 'T', 'S', 0, 0, 1, 0, 0, 0, 0, 0};
        // Keeps the 12 bytes above and appends 32 of 0x5A, 44 in all.
        yts.resize(12 + 32, 0x5A);
    }
    const Bytes palette = contents.Palette ? BuildPaletteBlock(*contents.Palette) : Bytes{};
    return BuildStream(records, palette, yts);
}

std::vector<GraphicShape> NumberedGraphics(int count, std::uint32_t first) {
    std::vector<GraphicShape> graphics;
    for (int i = 0; i < count; ++i)
        graphics.push_back({first + static_cast<std::uint32_t>(i), 4, 2, 1});
    return graphics;
}

Bytes MakeFirmware(ByteView stream, bool compress, std::size_t bytesBefore,
                   std::size_t bytesAfter) {
    Bytes firmware(bytesBefore, 0xFF);
    const Bytes slot = BuildSlot(stream, compress);
    firmware.insert(firmware.end(), slot.begin(), slot.end());
    firmware.insert(firmware.end(), bytesAfter, 0xFF);
    return firmware;
}

QString Session::write(const QString& name, ByteView bytes) const {
    const QString full = path(name);
    QDir().mkpath(QFileInfo(full).path());
    QFile file(full);
    // A sub-folder that could not be made shows up here as a failed open. A short write throws
    // too, so no test goes on with half a file.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        throw std::runtime_error("cannot write test file");
    return full;
}

QString Session::writePicture(const QString& name, const QImage& picture,
                              const char* format) const {
    const QString full = path(name);
    QDir().mkpath(QFileInfo(full).path());
    if (!picture.save(full, format))
        throw std::runtime_error("cannot write test picture");
    return full;
}

Bytes Session::read(const QString& name) const {
    QFile file(path(name));
    // An unreadable file gives the same result as an empty one; exists tells them apart.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    return Bytes(data.begin(), data.end());
}

bool Session::exists(const QString& name) const {
    return QFileInfo::exists(path(name));
}

bool Session::run(const std::function<void()>& command) {
    return RunCommand(ui, command);
}

bool Session::load(const QString& name) {
    return run([&] { commands::LoadFileAt(doc, ui, path(name)); });
}

QImage PictureOf(const std::vector<std::vector<std::uint32_t>>& rows) {
    const int height = static_cast<int>(rows.size());
    // The first row sets the width, so the other rows need at least as many colours. No rows at
    // all give a 0 x 0 picture.
    const int width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(
                x, y, ToQRgb(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]));
    return picture;
}

} // namespace tessaline::testing
