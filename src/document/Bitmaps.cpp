/*
 * Turns palettes and graphics into pictures: a sheet of all 256 colours, a 32-bit bitmap of a
 * graphic, and a palette PNG of it. The two graphic routines refuse empty or oversized graphics
 * with an Error naming the ID and size, before any picture memory is claimed. The routines keep no
 * state between calls.
 */
#include "document/Bitmaps.h"

#include "document/QtColour.h"
#include "formats/Error.h"
#include "image/IndexedPng.h"

#include <QImageReader>
#include <cstdint>
#include <string>

namespace tessaline {

namespace {

// Squares start 16 pixels apart and cover 14, leaving a gap of 2. The last one spans 240 to 253,
// so the sheet must be at least 254 pixels a side.
constexpr int SquareStep = 16;
constexpr int SquareSize = 14;

// Bitmaps are held to the same memory ceiling as the pictures Qt reads, so a crafted
// record of 65535 x 65535 pixels is refused instead of claiming gigabytes.
bool WithinAllocationLimit(int width, int height, int bytesPerPixel = 4) {
    // Qt gives the limit in megabytes. Widening before the multiplication matters: 65535 x 65535 x
    // 4 is 17179344900, far beyond 32 bits.
    const std::uint64_t limitBytes =
        static_cast<std::uint64_t>(QImageReader::allocationLimit()) * 1024 * 1024;
    const std::uint64_t bytes = static_cast<std::uint64_t>(width) * height * bytesPerPixel;
    // In Qt a limit of 0 switches the check off. A size equal to the limit passes: 8192 x 8192 x 4
    // is exactly 256 MB.
    return limitBytes == 0 || bytes <= limitBytes;
}

void FillSquare(QImage& sheet, int left, int top, QRgb colour) {
    for (int y = top; y < top + SquareSize; ++y) {
        auto* line = reinterpret_cast<QRgb*>(sheet.scanLine(y));
        for (int x = left; x < left + SquareSize; ++x)
            line[x] = colour;
    }
}

[[noreturn]] void CannotMake(const TGFX& graphic) {
    throw Error("Cannot make the bitmap of graphic ID " + std::to_string(graphic.ID) + " (" +
                std::to_string(graphic.Width) + " x " + std::to_string(graphic.Height) + ")");
}

[[noreturn]] void CannotMakePng(const TGFX& graphic) {
    throw Error("Cannot make the PNG of graphic ID " + std::to_string(graphic.ID) + " (" +
                std::to_string(graphic.Width) + " x " + std::to_string(graphic.Height) + ")");
}

} // namespace

QImage MakePaletteSheet(const std::array<DisplayColour, 256>& colours) {
    QImage sheet(PaletteSheetSize, PaletteSheetSize, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, and the squares do not cover the gaps.
    sheet.fill(ToQRgb(0));
    for (int column = 0; column < 16; ++column)
        for (int row = 0; row < 16; ++row) {
            // Entries run along the rows: entry 35 is row 2, column 3, drawn from x 48, y 32.
            const int entry = 16 * row + column;
            FillSquare(sheet, SquareStep * column, SquareStep * row,
                       ToQRgb(colours[static_cast<std::size_t>(entry)]));
        }
    return sheet;
}

QImage MakeGraphicBitmap(const TGFX& graphic, const std::array<DisplayColour, 256>& colours) {
    const int width = graphic.Width;
    const int height = graphic.Height;
    if (width == 0 || height == 0 || !WithinAllocationLimit(width, height))
        CannotMake(graphic);
    QImage bitmap(width, height, QImage::Format_RGB32);
    // QImage reports a failed allocation as a null image, not as an exception.
    if (bitmap.isNull())
        CannotMake(graphic);

    // Rows in Pixels carry fill bytes. With Width 5 and RowFill 3 the stride is 8, so pixel x 2 of
    // row 1 is at 10.
    const std::size_t stride = static_cast<std::size_t>(width) + graphic.RowFill;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
        const std::size_t rowStart = static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            const std::size_t at = rowStart + static_cast<std::size_t>(x);
            // Pixels may be shorter than the size promises; positions past its end show entry 0.
            const std::uint8_t index = at < graphic.Pixels.size() ? graphic.Pixels[at] : 0;
            line[x] = ToQRgb(colours[index]);
        }
    }
    return bitmap;
}

Bytes MakeGraphicPng(const TGFX& graphic, const Palette& palette) {
    // Qt's palette pictures hold rows of Width bytes padded to 4, as Pixels does.
    const int stride = graphic.Width + ComputeRowFill(graphic.Width);
    // Counts one byte a pixel over the padded row, so 5 x 10 pixels count as 80 bytes.
    if (HasNoPixel(graphic) || !WithinAllocationLimit(stride, graphic.Height, 1))
        CannotMakePng(graphic);
    return WriteIndexedPng(graphic, palette.DisplayPalette(), palette.RawPalette());
}

} // namespace tessaline
