#include "document/PixelTools.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessaline {

namespace {

std::size_t Stride(const TGFX& graphic) {
    return std::size_t{graphic.Width} + graphic.RowFill;
}

// The pixels of row y that Pixels holds, from the row's start: Width, or fewer in a short array.
int HeldWidth(const TGFX& graphic, int y) {
    const std::size_t start = static_cast<std::size_t>(y) * Stride(graphic);
    if (start >= graphic.Pixels.size())
        return 0;
    return static_cast<int>(std::min<std::size_t>(graphic.Width, graphic.Pixels.size() - start));
}

std::uint8_t* Row(TGFX& graphic, int y) {
    return graphic.Pixels.data() + static_cast<std::size_t>(y) * Stride(graphic);
}

// The first position in [from, to) that holds value, else to.
int Find(const std::uint8_t* row, int from, int to, std::uint8_t value) {
    if (from >= to)
        return to;
    const void* found = std::memchr(row + from, value, static_cast<std::size_t>(to - from));
    return found != nullptr ? static_cast<int>(static_cast<const std::uint8_t*>(found) - row) : to;
}

// Fills from at, which holds seed, rightwards up to the first pixel that does not, or to;
// returns where it stopped. Each pixel is read and written in one pass, 64 bytes a step where
// it can: on a large area of one index this is where a fill spends its time.
int FillRun(std::uint8_t* row, int at, int to, std::uint8_t seed, std::uint8_t entry) {
#if defined(__SSE2__)
    const __m128i same = _mm_set1_epi8(static_cast<char>(seed));
    const __m128i fill = _mm_set1_epi8(static_cast<char>(entry));
    for (; at + 64 <= to; at += 64) {
        auto* block = reinterpret_cast<__m128i*>(row + at);
        const __m128i all =
            _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(_mm_loadu_si128(block), same),
                                        _mm_cmpeq_epi8(_mm_loadu_si128(block + 1), same)),
                          _mm_and_si128(_mm_cmpeq_epi8(_mm_loadu_si128(block + 2), same),
                                        _mm_cmpeq_epi8(_mm_loadu_si128(block + 3), same)));
        if (_mm_movemask_epi8(all) != 0xFFFF)
            break;
        for (int i = 0; i < 4; ++i)
            _mm_storeu_si128(block + i, fill);
    }
    for (; at + 16 <= to; at += 16) {
        auto* block = reinterpret_cast<__m128i*>(row + at);
        const auto equal =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(block), same)));
        if (equal != 0xFFFFu) {
            const int run = std::countr_one(equal);
            std::memset(row + at, entry, static_cast<std::size_t>(run));
            return at + run;
        }
        _mm_storeu_si128(block, fill);
    }
#endif
    for (; at < to && row[at] == seed; ++at)
        row[at] = entry;
    return at;
}

// The last position at or before from whose run of value reaches from, going left.
int RunStart(const std::uint8_t* row, int from, std::uint8_t value) {
    while (from > 0 && row[from - 1] == value)
        --from;
    return from;
}

void Count(PixelEdit& edit, std::uint8_t before, std::uint8_t after, std::int64_t pixels) {
    edit.Shift[before] -= pixels;
    edit.Shift[after] += pixels;
}

PixelEdit Whole(const TGFX& graphic) {
    PixelEdit edit;
    edit.Right = graphic.Width;
    edit.Bottom = graphic.Height;
    return edit;
}

} // namespace

void PixelEdit::include(int x, int y) {
    if (!changedAny()) {
        Left = x;
        Top = y;
        Right = x + 1;
        Bottom = y + 1;
        return;
    }
    Left = std::min(Left, x);
    Top = std::min(Top, y);
    Right = std::max(Right, x + 1);
    Bottom = std::max(Bottom, y + 1);
}

void PixelEdit::include(const PixelEdit& other) {
    for (std::size_t i = 0; i < Shift.size(); ++i)
        Shift[i] += other.Shift[i];
    if (!other.changedAny())
        return;
    include(other.Left, other.Top);
    include(other.Right - 1, other.Bottom - 1);
}

int PixelIndexAt(const TGFX& graphic, int x, int y) {
    if (x < 0 || y < 0 || y >= graphic.Height || x >= HeldWidth(graphic, y))
        return -1;
    return graphic
        .Pixels[static_cast<std::size_t>(y) * Stride(graphic) + static_cast<std::size_t>(x)];
}

PixelEdit DrawLine(TGFX& graphic, int x0, int y0, int x1, int y1, std::uint8_t entry) {
    PixelEdit edit;
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int stepX = x0 < x1 ? 1 : -1;
    const int stepY = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        const int held = PixelIndexAt(graphic, x0, y0);
        if (held >= 0 && held != entry) {
            Row(graphic, y0)[x0] = entry;
            Count(edit, static_cast<std::uint8_t>(held), entry, 1);
            edit.include(x0, y0);
        }
        if (x0 == x1 && y0 == y1)
            break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y0 += stepY;
        }
    }
    return edit;
}

// Scan lines: a run of the seed's index is filled whole as soon as it is found, then queued
// so that the rows above and below it are searched, except where the run it was found from
// lies, which is filled already.
PixelEdit FloodFill(TGFX& graphic, int x, int y, std::uint8_t entry) {
    PixelEdit edit;
    const int seedIndex = PixelIndexAt(graphic, x, y);
    if (seedIndex < 0 || seedIndex == entry)
        return edit;
    const auto seed = static_cast<std::uint8_t>(seedIndex);
    struct Run {
        int Left; // [Left, Right) of Row, filled
        int Right;
        int Row;
        int From; // the row it was found from (Row - 1 or Row + 1), or Row for the first
        int FromLeft;
        int FromRight; // the run there
    };
    std::int64_t filled = 0;
    int left = x;
    int right = x + 1;
    int top = y;
    int bottom = y + 1;
    std::vector<Run> queued;
    queued.reserve(64);
    // The run through (at, row), which holds the seed's index, filled and queued.
    const auto fillRun = [&](int at, int row, const Run* from) {
        std::uint8_t* pixels = Row(graphic, row);
        const int start = RunStart(pixels, at, seed);
        std::memset(pixels + start, entry, static_cast<std::size_t>(at - start));
        const int end = FillRun(pixels, at, HeldWidth(graphic, row), seed, entry);
        filled += end - start;
        left = std::min(left, start);
        right = std::max(right, end);
        top = std::min(top, row);
        bottom = std::max(bottom, row + 1);
        if (from != nullptr)
            queued.push_back({start, end, row, from->Row, from->Left, from->Right});
        else
            queued.push_back({start, end, row, row, start, start});
        return end;
    };
    const auto search = [&](int row, int from, int to, const Run& run) {
        if (row < 0 || row >= graphic.Height)
            return;
        to = std::min(to, HeldWidth(graphic, row));
        const std::uint8_t* pixels = Row(graphic, row);
        for (int at = Find(pixels, from, to, seed); at < to; at = Find(pixels, at, to, seed))
            at = fillRun(at, row, &run);
    };
    fillRun(x, y, nullptr);
    while (!queued.empty()) {
        const Run run = queued.back();
        queued.pop_back();
        for (const int next : {run.Row - 1, run.Row + 1}) {
            if (next != run.From) {
                search(next, run.Left, run.Right, run);
                continue;
            }
            search(next, run.Left, std::min(run.Right, run.FromLeft), run);
            search(next, std::max(run.Left, run.FromRight), run.Right, run);
        }
    }
    Count(edit, seed, entry, filled);
    edit.Left = left;
    edit.Right = right;
    edit.Top = top;
    edit.Bottom = bottom;
    return edit;
}

PixelEdit ReplaceEntry(TGFX& graphic, std::uint8_t from, std::uint8_t to) {
    PixelEdit edit;
    if (from == to)
        return edit;
    std::int64_t replaced = 0;
    for (int y = 0; y < graphic.Height; ++y) {
        std::uint8_t* pixels = Row(graphic, y);
        const int held = HeldWidth(graphic, y);
        for (int x = Find(pixels, 0, held, from); x < held; x = Find(pixels, x + 1, held, from)) {
            pixels[x] = to;
            ++replaced;
            edit.include(x, y);
        }
    }
    Count(edit, from, to, replaced);
    return edit;
}

PixelEdit FlipHorizontal(TGFX& graphic) {
    for (int y = 0; y < graphic.Height; ++y) {
        std::uint8_t* pixels = Row(graphic, y);
        const int held = HeldWidth(graphic, y);
        if (held == graphic.Width) {
            std::reverse(pixels, pixels + held);
            continue;
        }
        // A row cut short: only the pairs whose both pixels are held swap.
        for (int x = 0; x < graphic.Width / 2; ++x) {
            const int mirror = graphic.Width - 1 - x;
            if (mirror < held)
                std::swap(pixels[x], pixels[mirror]);
        }
    }
    return HasNoPixel(graphic) ? PixelEdit{} : Whole(graphic);
}

PixelEdit FlipVertical(TGFX& graphic) {
    for (int y = 0; y < graphic.Height / 2; ++y) {
        const int mirror = graphic.Height - 1 - y;
        const int held = std::min(HeldWidth(graphic, y), HeldWidth(graphic, mirror));
        std::swap_ranges(Row(graphic, y), Row(graphic, y) + held, Row(graphic, mirror));
    }
    return HasNoPixel(graphic) ? PixelEdit{} : Whole(graphic);
}

} // namespace tessaline
