#include "image/RunLengthCodec.h"

#include "formats/ByteReader.h"

#include <algorithm>
#include <cstring>

namespace tessaline {

namespace {

constexpr std::uint8_t LiteralFlag = 0x80;
constexpr std::size_t LongestItem = 127;

// Output positions at or past the end of Pixels are counted but not stored.
void StoreRun(Bytes& pixels, std::uint64_t at, std::size_t count, std::uint8_t value) {
    if (at >= pixels.size())
        return;
    const std::size_t room = pixels.size() - static_cast<std::size_t>(at);
    std::memset(pixels.data() + at, value, std::min(count, room));
}

void StoreLiteral(Bytes& pixels, std::uint64_t at, ByteView bytes) {
    if (at >= pixels.size())
        return;
    const std::size_t room = pixels.size() - static_cast<std::size_t>(at);
    std::memcpy(pixels.data() + at, bytes.data(), std::min(bytes.size(), room));
}

void Append(Bytes& out, ByteView bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

} // namespace

std::uint64_t DecodeGraphic(TGFX& graphic) {
    return DecodeGraphic(graphic, MaxPixelBytes);
}

std::uint64_t DecodeGraphic(TGFX& graphic, std::size_t maxPixelBytes) {
    // DataLength comes from the file and may claim more than the record held.
    const std::size_t codeLength = std::min<std::size_t>(graphic.DataLength, graphic.Data.size());
    const ByteReader code(ByteView(graphic.Data.data(), codeLength));
    Bytes& pixels = graphic.Pixels;
    pixels.assign(std::min({std::size_t{graphic.PixelCount}, MaxPixelBytes, maxPixelBytes}), 0);

    std::uint64_t produced = 0;
    std::size_t p = 0;
    while (p < codeLength) {
        const std::uint8_t control = *code.u8(p);
        if (control == 0 || control == LiteralFlag) {
            ++p;
        } else if (control < LiteralFlag) {
            const auto value = code.u8(p + 1);
            if (!value)
                break; // a run control without its value ends the code
            StoreRun(pixels, produced, control, *value);
            produced += control;
            p += 2;
        } else {
            const std::size_t count = control - LiteralFlag;
            if (!code.has(p + 1, count))
                break; // so does a literal cut short
            StoreLiteral(pixels, produced, code.slice(p + 1, count));
            produced += count;
            p += 1 + count;
        }
    }
    return produced;
}

ImportCode EncodeImport(ByteView pixels) {
    constexpr std::size_t LongestScan = 126;
    const std::size_t length = pixels.size();
    Bytes code;
    code.reserve(length + length / LongestItem + 8);

    std::size_t j = 0;
    while (j < length) {
        if (j == length - 1) {
            code.push_back(LiteralFlag | 1);
            code.push_back(pixels[j]);
            ++j;
            continue;
        }
        // Runs and literals are both cut where the equal/unequal pattern of neighbours changes,
        // so a literal keeps the first byte of the run after it.
        const bool same = pixels[j] == pixels[j + 1];
        std::size_t l = 0;
        while (l < LongestScan && j + l + 1 < length &&
               (pixels[j + l] == pixels[j + l + 1]) == same)
            ++l;
        const auto itemLength = static_cast<std::uint8_t>(l + 1);
        if (same) {
            code.push_back(itemLength);
            code.push_back(pixels[j]);
        } else {
            code.push_back(itemLength | LiteralFlag);
            Append(code, pixels.subspan(j, l + 1));
        }
        j += l + 1;
    }

    const std::size_t stored = code.empty() ? 4 : (code.size() + 3) / 4 * 4;
    code.resize(stored, 0);
    ImportCode result;
    result.Length = static_cast<std::uint32_t>(stored);
    result.Code = std::move(code);
    return result;
}

Bytes EncodeForCompile(ByteView pixels) {
    constexpr std::size_t WindowSize = 131;
    constexpr std::size_t Quad = 4;
    const std::size_t length = pixels.size();
    Bytes code;
    code.reserve(length + length / LongestItem + 8);

    const auto quadAt = [&](std::size_t i) {
        const std::uint8_t v = pixels[i];
        return pixels[i + 1] == v && pixels[i + 2] == v && pixels[i + 3] == v;
    };

    // Whether four equal bytes start at a position does not depend on the window, and windows
    // only move forward: one cursor that never goes back finds every window's first quad, so
    // the whole encoding stays linear.
    std::size_t quadCursor = 0;

    std::size_t pos = 0;
    while (pos < length) {
        const std::size_t window = std::min(WindowSize, length - pos);
        const std::size_t take = std::min(LongestItem, window);

        // A quad counts only with at least one more byte after it inside the window.
        bool found = false;
        if (window > Quad) {
            const std::size_t lastStart = pos + window - (Quad + 1);
            quadCursor = std::max(quadCursor, pos);
            while (quadCursor <= lastStart && !quadAt(quadCursor))
                ++quadCursor;
            found = quadCursor <= lastStart;
        }

        std::size_t consumed = 0;
        if (!found) {
            consumed = take;
            if (consumed == 1) {
                code.push_back(1);
                code.push_back(pixels[pos]);
            } else {
                code.push_back(static_cast<std::uint8_t>(consumed) | LiteralFlag);
                Append(code, pixels.subspan(pos, consumed));
            }
        } else if (quadCursor == pos) {
            consumed = Quad;
            while (consumed < take && pixels[pos + consumed] == pixels[pos])
                ++consumed;
            code.push_back(static_cast<std::uint8_t>(consumed));
            code.push_back(pixels[pos]);
        } else {
            consumed = quadCursor - pos;
            code.push_back(static_cast<std::uint8_t>(consumed) | LiteralFlag);
            Append(code, pixels.subspan(pos, consumed));
        }
        pos += consumed;
    }
    return code;
}

} // namespace tessaline
