#pragma once

#include "formats/BodyStream.h"
#include "formats/Bytes.h"
#include "image/DisplayColour.h"
#include "image/Graphic.h"

#include <QImage>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessaline::clitest {

Bytes ReadBytes(const QString& path);
void WriteBytes(const QString& path, ByteView bytes);

constexpr std::uint32_t Raw(std::uint8_t y, std::uint8_t cb, std::uint8_t cr, std::uint8_t flag) {
    return static_cast<std::uint32_t>(flag) << 24 | static_cast<std::uint32_t>(cr) << 16 |
           static_cast<std::uint32_t>(cb) << 8 | y;
}

using Rows = std::vector<std::vector<std::uint8_t>>;

// A graphic as a load leaves it: rows of indices, each followed by its 00 fill bytes.
TGFX GraphicFromRows(std::uint32_t id, const Rows& rows);
TGFX FilledGraphic(std::uint32_t id, std::uint16_t width, std::uint16_t height, std::uint8_t index);

// The stream Compile writes: every graphic coded by the compile encoder.
Bytes CompiledStreamOf(const TTGFX& graphics, const PaletteEntries& palette, ByteView yts = {});
// The same section with every record holding the import code of its pixels instead, so that a
// build has to code them again to match CompiledStreamOf.
Bytes ImportCodedStreamOf(const TTGFX& graphics, const PaletteEntries& palette, ByteView yts = {});

// Filler that holds neither the container marker nor the stream tag, around a slot.
Bytes FirmwareAround(ByteView slot, std::size_t before, std::size_t after);
// The container at the start of a slot image, without its zero fill.
Bytes ContainerOnly(ByteView slot);

// Pixel (x, y) has colours[y * width + x].
QImage PictureOf(int width, int height, const std::vector<DisplayColour>& colours);
QRgb ToRgb(DisplayColour colour);

} // namespace tessaline::clitest

namespace tessaline::clitest {

// A tiny section whose every shown number is known by hand:
//   palette: 0 dark grey (flag 0), 1 light grey, 2 (128, 171, 162), 3 dark grey again, 4..255
//   as 2, which makes 4 colours and 2 same-colour pairs;
//   graphics: ID 0x10, 4 x 1 of index 2 (compile code 84 02 02 02 02, 5 bytes), and ID 65623,
//   5 x 2 of index 1 (code 05 01 83 00 00 00 twice, 12 bytes, 16 pixels with fill).
struct SmallSection {
    PaletteEntries Palette{};
    TTGFX Graphics;
};
SmallSection MakeSmallSection();

} // namespace tessaline::clitest
