#pragma once

#include "image/Graphic.h"
#include "image/GraphicSpan.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tessaline {

// A sheet is never narrower than this, so that small graphics share rows.
inline constexpr std::uint32_t MinSheetWidth = 1024;
// Pixels of the background between two graphics, beside and below each other, so that an
// editor's selection or a filter at a graphic's edge never takes a neighbour's pixel.
inline constexpr std::uint32_t SheetGap = 1;

// Where one graphic lies on a sprite sheet.
struct SheetFrame {
    int Position = 0; // in the graphic list
    std::uint32_t X = 0;
    std::uint64_t Y = 0;
    std::uint16_t Width = 0;
    std::uint16_t Height = 0;
    bool operator==(const SheetFrame&) const = default;
};

// One row of graphics: frames First to End - 1 of the layout, all with Y = Top.
struct SheetShelf {
    std::uint64_t Top = 0;
    std::uint32_t Height = 0; // of its tallest graphic
    std::size_t First = 0;
    std::size_t End = 0;
};

struct SheetLayout {
    std::uint32_t Width = 0;
    std::uint64_t Height = 0; // may pass what a picture can hold; the caller decides
    std::vector<SheetFrame> Frames;
    std::vector<SheetShelf> Shelves;
};

// Every graphic that has pixels, in list order, placed by shelf packing: left to right with
// SheetGap between them, a new row (SheetGap below the tallest of the row before) begun
// before the graphic that would pass the width, which is the widest graphic's width and at
// least MinSheetWidth. Graphics without pixels get no frame. Height is 0 when no graphic has
// pixels.
SheetLayout LaySheet(GraphicSpan graphics);

// Row y of the sheet, Width indices at row: background wherever no graphic lies, the
// graphics' own indices where they do (fill bytes not drawn; pixels missing from a short
// Pixels array read as 0). graphics are those the layout was made of.
void FillSheetRow(const SheetLayout& layout, GraphicSpan graphics, std::uint8_t background,
                  std::uint64_t y, std::uint8_t* row);

} // namespace tessaline
