#include "ui/Thumbnail.h"

#include "ui/ImageTarget.h"

#include <algorithm>

namespace tessaline {

namespace {

constexpr int Divisors[] = {2, 4, 8};

bool FitsReduced(int width, int height, int divisor, int cell) {
    // Rounds up so that a partly filled last pixel counts: 65 wide at divisor 2 takes 33 and
    // misses a cell of 32.
    return (width + divisor - 1) / divisor <= cell && (height + divisor - 1) / divisor <= cell;
}

} // namespace

PlotPlacement ThumbnailPlacement(const TGFX& graphic, int cell) {
    // A zero side counts as 1, which keeps the divisions below defined.
    const int width = std::max<int>(graphic.Width, 1);
    const int height = std::max<int>(graphic.Height, 1);
    // A 10 by 20 graphic in a cell of 64 gets min(6, 3), so factor 3.
    if (width <= cell && height <= cell)
        return {QPoint(), std::min(cell / width, cell / height), 1, false};
    for (const int divisor : Divisors)
        if (FitsReduced(width, height, divisor, cell))
            return {QPoint(), 1, divisor, false};
    return {QPoint(), 1, Divisors[std::size(Divisors) - 1], false};
}

QImage DrawThumbnail(const TGFX& graphic, int cell, const PlotColours& colours,
                     GraphicPlotter& plotter) {
    if (HasNoPixel(graphic))
        return {};
    const PlotPlacement placement = ThumbnailPlacement(graphic, cell);
    const QRect shown =
        GraphicPlotter::Extent(graphic, placement).intersected(QRect(0, 0, cell, cell));
    QImage picture(shown.size(), QImage::Format_ARGB32_Premultiplied);
    ImageTarget target(picture, colours.BlackOpaque);
    plotter.plot(graphic, placement, shown, colours, target);
    return picture;
}

} // namespace tessaline
