/*
 * Draws artificial pictures from a random number generator and packs them as graphics with their
 * encoded data. MakeGraphic clamps the size, lets the routine for the kind paint a Canvas, and
 * hands the canvas's bytes to Finish, which derives the remaining fields from them; KeepRows goes
 * through Finish too, so a cropped graphic is encoded afresh. All routines advance the caller's
 * Rng, so adding, removing or moving a draw changes everything generated after it from the same
 * seed.
 */
#include "generators/SyntheticGraphic.h"

#include "generators/SyntheticPalette.h"
#include "image/RunLengthCodec.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <functional>

namespace tessaline::generators {

namespace {

// Pixels in the section's row layout; writes outside the picture are dropped, and the spare
// index is never stored.
class Canvas {
public:
    // A row is the width plus its fill: 3 pixels take 1 fill byte, so a 3 x 3 picture holds 12
    // bytes. set never reaches the fill bytes, which therefore stay 0.
    Canvas(std::uint16_t width, std::uint16_t height)
        : width_(width), height_(height), stride_(width + ComputeRowFill(width)),
          pixels_(static_cast<std::size_t>(height) * stride_, 0) {}

    int width() const { return width_; }
    int height() const { return height_; }

    void set(int x, int y, std::uint8_t index) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_)
            return;
        pixels_[static_cast<std::size_t>(y) * stride_ + static_cast<std::size_t>(x)] =
            index == SpareIndex ? static_cast<std::uint8_t>(SpareIndex + 1) : index;
    }

    // Unlike set, this does no bounds check: x and y must lie inside the picture.
    std::uint8_t at(int x, int y) const {
        return pixels_[static_cast<std::size_t>(y) * stride_ + static_cast<std::size_t>(x)];
    }

    void fill(std::uint8_t index) { rect(0, 0, width_ - 1, height_ - 1, index); }

    void rect(int x0, int y0, int x1, int y1, std::uint8_t index) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                set(x, y, index);
    }

    // Takes one step per pixel of the longer axis, so the line has no gaps. From (0,0) to (4,2)
    // there are 4 steps and y runs 0, 0, 1, 1, 2. A line of one point has 0 steps, which must not
    // be divided by.
    void line(int x0, int y0, int x1, int y1, std::uint8_t index) {
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i <= steps; ++i) {
            const int x = steps == 0 ? x0 : x0 + (x1 - x0) * i / steps;
            const int y = steps == 0 ? y0 : y0 + (y1 - y0) * i / steps;
            set(x, y, index);
        }
    }

    Bytes take() { return std::move(pixels_); }

private:
    // Members are initialised in this order, and pixels_ is sized from stride_, so stride_ has to
    // stay ahead of it.
    int width_, height_;
    std::size_t stride_;
    Bytes pixels_;
};

std::uint8_t Background(Rng& rng, bool transparent) {
    if (transparent)
        return TransparentKeyIndex;
    return rng.percent(50) ? GreyIndex(rng.between(0, GreyCount - 1))
                           : RampIndex(rng.between(0, RampCount - 1), rng.between(0, 2));
}

// A shape given by its inside test: pixels on its border take the outline colour, the inside
// is shaded top to bottom through one ramp.
void DrawShape(Canvas& c, const std::function<bool(int, int)>& inside, int top, int bottom,
               int ramp, std::uint8_t outline) {
    const int span = std::max(1, bottom - top);
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            if (!inside(x, y))
                continue;
            const bool border =
                !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            // Runs from step 12 at the top down to 4 at the bottom: with a span of 8, the row 4
            // below the top gets 12 - 32 / 8 = 8.
            const int step = 12 - 8 * (y - top) / span;
            c.set(x, y, border ? outline : RampIndex(ramp, std::clamp(step, 1, RampLength - 1)));
        }
    }
}

void DrawIcon(Rng& rng, Canvas& c, bool transparent) {
    c.fill(Background(rng, transparent));
    const int w = c.width(), h = c.height();
    // At most a sixth of the shorter side goes on each edge, so x1 and y1 never fall below x0 and
    // y0, even in a picture one pixel wide.
    const int margin = rng.between(0, std::max(0, std::min(w, h) / 6));
    const int x0 = margin, y0 = margin, x1 = w - 1 - margin, y1 = h - 1 - margin;
    const int ramp = rng.between(0, RampCount - 1);
    const std::uint8_t outline = rng.percent(50) ? GreyIndex(0) : RampIndex(ramp, 0);
    const double cx = (x0 + x1) / 2.0, cy = (y0 + y1) / 2.0;
    // A shape one pixel across would have radius 0; the floor of 0.5 keeps the ellipse test from
    // dividing by it.
    const double rx = std::max(0.5, (x1 - x0) / 2.0), ry = std::max(0.5, (y1 - y0) / 2.0);
    const int corner = std::max(1, std::min(w, h) / 5);

    const int shape = rng.between(0, 2);
    auto inside = [=](int x, int y) {
        if (x < x0 || x > x1 || y < y0 || y > y1)
            return false;
        if (shape == 0)
            return true;
        if (shape == 1) {
            const double dx = (x - cx) / rx, dy = (y - cy) / ry;
            return dx * dx + dy * dy <= 1.0;
        }
        // Rounded rectangle: cut the corners diagonally.
        const int ex = std::min(x - x0, x1 - x), ey = std::min(y - y0, y1 - y);
        // ex and ey are the distances to the nearest sides. With a corner of 6, the row at ey = 0
        // starts at ex = 6 and the row at ey = 4 at ex = 2.
        return ex + ey >= corner;
    };
    DrawShape(c, inside, y0, y1, ramp, outline);

    // A highlight and a small symbol of another hue make the flat areas less uniform.
    const int hx = x0 + (x1 - x0) / 4, hy = y0 + (y1 - y0) / 4;
    c.rect(hx, hy, hx + std::max(1, w / 8), hy + std::max(0, h / 12), RampIndex(ramp, 15));
    if (w >= 16 && h >= 16 && rng.percent(60)) {
        // The offset is at least 1 and less than RampCount, so the wrapped sum can't come back to
        // the same ramp.
        const int other = (ramp + rng.between(1, RampCount - 1)) % RampCount;
        const int s = std::min(w, h) / 4;
        c.rect(static_cast<int>(cx) - s / 2, static_cast<int>(cy) - s / 2,
               static_cast<int>(cx) + s / 2, static_cast<int>(cy) + s / 2, RampIndex(other, 9));
    }
}

void DrawGradient(Rng& rng, Canvas& c) {
    const int ramp = rng.between(0, RampCount - 1);
    const bool horizontal = c.width() >= c.height();
    const int length = horizontal ? c.width() : c.height();
    // A progress bar fills part of its length; the rest is flat.
    const int filled = rng.percent(40) ? rng.between(length / 4, length) : length;
    const std::uint8_t rest = GreyIndex(rng.between(3, 8));
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const int t = horizontal ? x : y;
            // Scaled to the whole length, not to the filled part, so a partly filled bar breaks
            // off midway through the ramp. A length of 1 would divide by zero.
            const int step = length > 1 ? t * (RampLength - 1) / (length - 1) : 0;
            c.set(x, y, t < filled ? RampIndex(ramp, step) : rest);
        }
    }
    if (rng.percent(50)) {
        const std::uint8_t frame = GreyIndex(rng.between(0, 2));
        c.rect(0, 0, c.width() - 1, 0, frame);
        c.rect(0, c.height() - 1, c.width() - 1, c.height() - 1, frame);
        c.rect(0, 0, 0, c.height() - 1, frame);
        c.rect(c.width() - 1, 0, c.width() - 1, c.height() - 1, frame);
    }
}

// One character cell: a few strokes out of a seven-segment-like set plus two diagonals.
void DrawCharacter(Rng& rng, Canvas& c, int left, int top, int w, int h, std::uint8_t ink) {
    const int r = left + w - 1, b = top + h - 1, m = top + h / 2;
    const int strokes[9][4] = {{left, top, r, top},  {left, m, r, m},    {left, b, r, b},
                               {left, top, left, m}, {left, m, left, b}, {r, top, r, m},
                               {r, m, r, b},         {left, b, r, top},  {left, top, r, b}};
    // One bit for each of the nine strokes, 0 to 511. Bits 0 and 2 are the top and bottom bars, so
    // an empty mask becomes 0b101 below, while 0b10 becomes 0b111.
    unsigned mask = rng.below(1u << 9);
    if (std::popcount(mask) < 2)
        mask |= 0b101; // at least a top and a bottom bar
    for (int i = 0; i < 9; ++i)
        if (mask & (1u << i))
            c.line(strokes[i][0], strokes[i][1], strokes[i][2], strokes[i][3], ink);
}

void DrawGlyphs(Rng& rng, Canvas& c, bool transparent) {
    const std::uint8_t paper = transparent ? TransparentKeyIndex : GreyIndex(GreyCount - 1);
    const std::uint8_t ink = rng.percent(70) ? GreyIndex(0) : RampIndex(rng.between(0, 14), 2);
    const std::uint8_t shade = GreyIndex(rng.between(6, 10));
    c.fill(paper);
    const int cellW = rng.between(3, 6);
    // Leaves a blank row above and below the characters. In a picture one row high the cell starts
    // at row 1, outside it, and set drops the strokes.
    const int cellH = std::max(1, c.height() - 2);
    // Only whole cells are drawn: at width 20 with cells of 5 and gaps of 1, they start at 1, 7
    // and 13. A picture under 4 pixels wide gets none.
    for (int left = 1; left + cellW <= c.width(); left += cellW + rng.between(1, 2))
        if (rng.percent(90)) // the odd space between words
            DrawCharacter(rng, c, left, 1, cellW, cellH, ink);
    // Anti-aliasing: some paper pixels beside ink take an in-between shade.
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x + 1 < c.width(); ++x)
            if (c.at(x, y) == paper && c.at(x + 1, y) == ink && rng.percent(40))
                c.set(x, y, shade);
}

void DrawNoise(Rng& rng, Canvas& c) {
    const int ramp = rng.between(0, RampCount - 1);
    int previous = RampLength / 2;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            // Subtracting the ramp's first index turns a stored pixel back into its step, which
            // relies on a ramp's indices being consecutive. The first row has nothing above and
            // uses the pixel before it instead.
            const int above = y > 0 ? c.at(x, y - 1) - RampIndex(ramp, 0) : previous;
            // Averaging both neighbours keeps the noise smooth: 8 and 10 give 9, then 7 to 11
            // after the random shift.
            const int step =
                std::clamp((previous + above) / 2 + rng.between(-2, 2), 0, RampLength - 1);
            c.set(x, y, RampIndex(ramp, step));
            previous = step;
        }
    }
}

// A side of 0 becomes 1, so the drawing routines always have at least one pixel.
std::uint16_t ClampSide(std::uint16_t side) {
    return std::clamp<std::uint16_t>(side, 1, MaxGraphicSide);
}

TGFX Finish(std::uint32_t id, std::uint16_t width, std::uint16_t height, Bytes pixels) {
    TGFX g;
    g.ID = id;
    g.Width = width;
    g.Height = height;
    g.RowFill = ComputeRowFill(width);
    // The count includes the row fill, and must be taken before the pixels are moved out.
    g.PixelCount = static_cast<std::uint32_t>(pixels.size());
    g.Pixels = std::move(pixels);
    g.Data = EncodeForCompile(g.Pixels);
    g.DataLength = static_cast<std::uint32_t>(g.Data.size());
    return g;
}

} // namespace

GraphicKind RandomKind(Rng& rng) {
    // The thresholds add up: 40 in 100 are icons, 30 glyphs, 15 gradients and 15 noise.
    const int roll = rng.between(0, 99);
    if (roll < 40)
        return GraphicKind::Icon;
    if (roll < 70)
        return GraphicKind::Glyph;
    if (roll < 85)
        return GraphicKind::Gradient;
    return GraphicKind::Noise;
}

GraphicSize RandomSize(Rng& rng, GraphicKind kind) {
    auto side = [&](int lo, int hi) { return static_cast<std::uint16_t>(rng.between(lo, hi)); };
    switch (kind) {
    case GraphicKind::Icon: {
        const auto w = side(12, 64);
        // Icons stay nearly square: a width of 62 with a shift of 4 gives 66, held to 64.
        return {w, static_cast<std::uint16_t>(std::clamp(w + rng.between(-4, 4), 8, 64))};
    }
    case GraphicKind::Gradient:
        // Braces evaluate left to right, so the width is drawn before the height on every
        // compiler; a call with parentheses would not promise that.
        return rng.percent(70) ? GraphicSize{side(40, 240), side(4, 24)}
                               : GraphicSize{side(8, 48), side(40, 200)};
    case GraphicKind::Glyph:
        return {side(20, 200), side(9, 18)};
    case GraphicKind::Noise:
        return {side(16, 96), side(16, 96)};
    }
    return {16, 16};
}

TGFX MakeGraphic(Rng& rng, GraphicKind kind, GraphicSize size, std::uint32_t id,
                 bool transparentBackground) {
    const std::uint16_t width = ClampSide(size.Width), height = ClampSide(size.Height);
    Canvas canvas(width, height);
    switch (kind) {
    case GraphicKind::Icon:
        DrawIcon(rng, canvas, transparentBackground);
        break;
    case GraphicKind::Gradient:
        DrawGradient(rng, canvas);
        break;
    case GraphicKind::Glyph:
        DrawGlyphs(rng, canvas, transparentBackground);
        break;
    case GraphicKind::Noise:
        DrawNoise(rng, canvas);
        break;
    }
    return Finish(id, width, height, canvas.take());
}

TGFX KeepRows(const TGFX& graphic, std::uint16_t rows) {
    const std::uint16_t height = std::min(rows, graphic.Height);
    const std::size_t stride = graphic.Width + graphic.RowFill;
    // Width 3 with 1 fill byte and 2 rows keeps 8 bytes; a graphic holding fewer keeps what it
    // has. The cut uses the graphic's own RowFill while Finish computes it from the width, so the
    // two must agree.
    const std::size_t keep = std::min(graphic.Pixels.size(), height * stride);
    return Finish(
        graphic.ID, graphic.Width, height,
        Bytes(graphic.Pixels.begin(), graphic.Pixels.begin() + static_cast<std::ptrdiff_t>(keep)));
}

} // namespace tessaline::generators
