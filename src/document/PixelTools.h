#pragma once

#include "image/EntryUseCounts.h"
#include "image/Graphic.h"

#include <cstdint>

namespace tessaline {

// What one tool did to a graphic's pixels: how many pixels each entry lost and gained, and
// the rectangle of graphic pixels that holds every changed one, so that a view repaints that
// and nothing else.
struct PixelEdit {
    EntryShift Shift{};
    int Left = 0;
    int Top = 0;
    int Right = 0; // exclusive
    int Bottom = 0;

    bool changedAny() const { return Right > Left && Bottom > Top; }
    // The rectangle grows to hold the pixel.
    void include(int x, int y);
    void include(const PixelEdit& other);
};

// The drawing tools, on the pixels of a graphic in place. They change only pixels that lie
// within the graphic's width and height and that Pixels holds (a short Pixels array keeps its
// length); the fill bytes after each row, the sizes and Data are never touched.

// The index of the pixel, or -1 where the graphic holds none.
int PixelIndexAt(const TGFX& graphic, int x, int y);

// A line from one pixel to another (Bresenham), both ends included, so that successive
// pointer positions leave no gap between them.
PixelEdit DrawLine(TGFX& graphic, int x0, int y0, int x1, int y1, std::uint8_t entry);

// The pixels 4-connected to (x, y) that hold its index take entry.
PixelEdit FloodFill(TGFX& graphic, int x, int y, std::uint8_t entry);

// Every pixel of entry from takes entry to.
PixelEdit ReplaceEntry(TGFX& graphic, std::uint8_t from, std::uint8_t to);

// Mirrored left to right, or top to bottom. A pixel whose mirror Pixels does not hold stays.
PixelEdit FlipHorizontal(TGFX& graphic);
PixelEdit FlipVertical(TGFX& graphic);

} // namespace tessaline
