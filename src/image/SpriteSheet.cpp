#include "image/SpriteSheet.h"

#include <algorithm>
#include <cstring>

namespace tessaline {

SheetLayout LaySheet(GraphicSpan graphics) {
    SheetLayout layout;
    layout.Width = MinSheetWidth;
    for (const TGFX& graphic : graphics)
        if (!HasNoPixel(graphic))
            layout.Width = std::max<std::uint32_t>(layout.Width, graphic.Width);

    std::uint32_t x = 0;
    for (std::size_t k = 0; k < graphics.size(); ++k) {
        const TGFX& graphic = graphics[k];
        if (HasNoPixel(graphic))
            continue;
        const bool rowFull = x + graphic.Width > layout.Width;
        if (layout.Shelves.empty() || rowFull) {
            const std::uint64_t top =
                layout.Shelves.empty()
                    ? 0
                    : layout.Shelves.back().Top + layout.Shelves.back().Height + SheetGap;
            layout.Shelves.push_back({top, 0, layout.Frames.size(), layout.Frames.size()});
            x = 0;
        }
        SheetShelf& shelf = layout.Shelves.back();
        layout.Frames.push_back({static_cast<int>(k), x, shelf.Top, graphic.Width, graphic.Height});
        shelf.End = layout.Frames.size();
        shelf.Height = std::max<std::uint32_t>(shelf.Height, graphic.Height);
        x += graphic.Width + SheetGap;
    }
    if (!layout.Shelves.empty())
        layout.Height = layout.Shelves.back().Top + layout.Shelves.back().Height;
    return layout;
}

void FillSheetRow(const SheetLayout& layout, GraphicSpan graphics, std::uint8_t background,
                  std::uint64_t y, std::uint8_t* row) {
    std::memset(row, background, layout.Width);
    // The last shelf that begins at or above the row is the only one that can hold it.
    const auto after = std::upper_bound(
        layout.Shelves.begin(), layout.Shelves.end(), y,
        [](std::uint64_t value, const SheetShelf& shelf) { return value < shelf.Top; });
    if (after == layout.Shelves.begin())
        return;
    const SheetShelf& shelf = *std::prev(after);
    const std::uint64_t line = y - shelf.Top;
    for (std::size_t f = shelf.First; f < shelf.End; ++f) {
        const SheetFrame& frame = layout.Frames[f];
        if (line >= frame.Height)
            continue;
        const TGFX& graphic = graphics[static_cast<std::size_t>(frame.Position)];
        const std::size_t stride = std::size_t{graphic.Width} + graphic.RowFill;
        const std::size_t start = static_cast<std::size_t>(line) * stride;
        const std::size_t available =
            start < graphic.Pixels.size()
                ? std::min<std::size_t>(graphic.Width, graphic.Pixels.size() - start)
                : 0;
        if (available != 0)
            std::memcpy(row + frame.X, graphic.Pixels.data() + start, available);
        std::memset(row + frame.X + available, 0, graphic.Width - available);
    }
}

} // namespace tessaline
