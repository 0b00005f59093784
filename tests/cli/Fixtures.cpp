/*
 * Builds test data in memory: graphics from rows of palette indexes, streams from graphics, a
 * palette and a YTS block, firmware around a slot, and pictures from display colours. A graphic
 * made here holds both its padded pixels and their code, but the stream builders encode the pixels
 * again, so one graphic can be put into a stream with either coder.
 */
#include "Fixtures.h"

#include "image/RunLengthCodec.h"
#include "support/SyntheticSection.h"

#include <QFile>
#include <stdexcept>

namespace tessaline::clitest {

Bytes ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    const QByteArray data = file.readAll();
    return Bytes(data.begin(), data.end());
}

void WriteBytes(const QString& path, ByteView bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        throw std::runtime_error("cannot write " + path.toStdString());
}

// The first row sets the width, so all rows must have the same length. Without rows the width is 0
// and front() is not called.
TGFX GraphicFromRows(std::uint32_t id, const Rows& rows) {
    TGFX graphic;
    graphic.ID = id;
    graphic.Height = static_cast<std::uint16_t>(rows.size());
    graphic.Width = rows.empty() ? 0 : static_cast<std::uint16_t>(rows.front().size());
    graphic.RowFill = ComputeRowFill(graphic.Width);
    for (const auto& row : rows) {
        graphic.Pixels.insert(graphic.Pixels.end(), row.begin(), row.end());
        // Each row is filled up with zeros, so PixelCount becomes Height * (Width + RowFill) and
        // not just the visible pixels.
        graphic.Pixels.insert(graphic.Pixels.end(), graphic.RowFill, 0);
    }
    graphic.PixelCount = static_cast<std::uint32_t>(graphic.Pixels.size());
    graphic.Data = EncodeForCompile(graphic.Pixels);
    graphic.DataLength = static_cast<std::uint32_t>(graphic.Data.size());
    return graphic;
}

TGFX FilledGraphic(std::uint32_t id, std::uint16_t width, std::uint16_t height,
                   std::uint8_t index) {
    return GraphicFromRows(id, Rows(height, std::vector<std::uint8_t>(width, index)));
}

namespace {

// The coder gets Pixels and must return the code as Bytes; the Data already in the graphic is not
// used.
template <typename Coder>
Bytes StreamOf(const TTGFX& graphics, const PaletteEntries& palette, ByteView yts, Coder code) {
    std::vector<Bytes> records;
    for (const TGFX& g : graphics)
        records.push_back(
            BuildGraphicRecord(g.ID, g.PixelCount, g.Height, g.Width, code(g.Pixels)));
    return BuildStream(records, BuildPaletteBlock(palette), yts);
}

} // namespace

Bytes CompiledStreamOf(const TTGFX& graphics, const PaletteEntries& palette, ByteView yts) {
    return StreamOf(graphics, palette, yts, [](const Bytes& p) { return EncodeForCompile(p); });
}

Bytes ImportCodedStreamOf(const TTGFX& graphics, const PaletteEntries& palette, ByteView yts) {
    return StreamOf(graphics, palette, yts, [](const Bytes& p) { return EncodeImport(p).Code; });
}

// The filler counts through A0 to AF before the slot and B0 to BF after it, so a stray byte shows
// which side it came from. With before = 18 it ends in A0, A1.
Bytes FirmwareAround(ByteView slot, std::size_t before, std::size_t after) {
    Bytes firmware;
    for (std::size_t i = 0; i < before; ++i)
        firmware.push_back(static_cast<std::uint8_t>(0xA0 + i % 16));
    firmware.insert(firmware.end(), slot.begin(), slot.end());
    for (std::size_t i = 0; i < after; ++i)
        firmware.push_back(static_cast<std::uint8_t>(0xB0 + i % 16));
    return firmware;
}

// Drops whatever follows the container in its slot.
Bytes ContainerOnly(ByteView slot) {
    const auto length = testsupport::ContainerLengthOf(slot);
    return Bytes(slot.begin(), slot.begin() + static_cast<std::ptrdiff_t>(length));
}

// Colours go row by row: at width 4, pixel (1, 2) takes colour 9. Too few colours make at() throw.
QImage PictureOf(int width, int height, const std::vector<DisplayColour>& colours) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, ToRgb(colours.at(static_cast<std::size_t>(y * width + x))));
    return picture;
}

QRgb ToRgb(DisplayColour colour) {
    return qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

} // namespace tessaline::clitest

namespace tessaline::clitest {

SmallSection MakeSmallSection() {
    SmallSection section;
    // The fill has to come first, as the lines below replace single entries. Entry 2 keeps the
    // fill and is what the first graphic shows.
    section.Palette.fill(Raw(128, 0, 128, 0xFF));
    section.Palette[0] = Raw(16, 128, 128, 0);
    section.Palette[1] = Raw(235, 128, 128, 0xFF);
    section.Palette[3] = Raw(16, 128, 128, 0xFF);
    section.Graphics.push_back(FilledGraphic(0x10, 4, 1, 2));
    // This ID is above 65535, so it does not fit into 16 bits.
    section.Graphics.push_back(FilledGraphic(65623, 5, 2, 1));
    return section;
}

} // namespace tessaline::clitest
