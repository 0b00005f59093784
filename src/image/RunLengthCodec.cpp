#include "image/RunLengthCodec.h"

#include "formats/ByteReader.h"

#include <algorithm>
#include <cstring>

namespace tessaline {

namespace {

constexpr std::uint8_t LiteralFlag = 0x80;
constexpr std::size_t LongestItem = 127;

// Runs and literals are moved in whole chunks of Chunk bytes wherever an item's chunks fit
// in both the code and Pixels: a chunk is one vector load and store, while a copy of the
// exact item length (14 bytes on average) costs a string instruction's start-up every
// time. The chunks of an item may read past it inside the code and write past it inside
// Pixels; what they write there belongs to later items, which overwrite it, or lies past
// the last one, which the caller zeroes.
constexpr std::size_t Chunk = 16;

constexpr std::size_t InChunks(std::size_t count) {
    return (count + Chunk - 1) / Chunk * Chunk;
}

// Where the decoder stands: the next code byte and the number of bytes produced so far.
struct DecodePosition {
    std::size_t code = 0;
    std::uint64_t produced = 0;
};

// Pixels as the decoder writes it. A plain pointer and size rather than the vector: stores
// through a byte pointer may alias anything, and the vector's fields would be reloaded after
// every one.
struct Output {
    std::uint8_t* data;
    std::size_t size;

    // Room for count bytes at `at` rounded up to whole chunks. The sum cannot overflow: a
    // code is shorter than 2^32 bytes (DataLength is 32-bit) and no code byte yields more
    // than 64 output bytes.
    bool fitsChunks(std::uint64_t at, std::size_t count) const {
        return at + InChunks(count) <= size;
    }
    // Bytes from `at` on that still lie inside, at most count of them.
    std::size_t roomFor(std::uint64_t at, std::size_t count) const {
        return at >= size ? 0 : std::min(count, size - static_cast<std::size_t>(at));
    }
};

// Output positions at or past the end of Pixels are counted but not stored. count >= 1.
void StoreRun(const Output& out, std::uint64_t at, std::size_t count, std::uint8_t value) {
    if (out.fitsChunks(at, count)) {
        const std::uint64_t word = value * std::uint64_t{0x0101010101010101};
        std::size_t k = 0;
        do {
            std::memcpy(out.data + at + k, &word, sizeof word);
            std::memcpy(out.data + at + k + sizeof word, &word, sizeof word);
            k += Chunk;
        } while (k < count);
    } else if (const std::size_t room = out.roomFor(at, count); room > 0) {
        std::memset(out.data + at, value, room);
    }
}

// `from` holds the literal's bytes and what follows them in the code, if anything. count >= 1.
void StoreLiteral(const Output& out, std::uint64_t at, std::size_t count, ByteView from) {
    if (from.size() >= InChunks(count) && out.fitsChunks(at, count)) {
        std::size_t k = 0;
        do {
            std::memcpy(out.data + at + k, from.data() + k, Chunk);
            k += Chunk;
        } while (k < count);
    } else if (const std::size_t room = out.roomFor(at, count); room > 0) {
        std::memcpy(out.data + at, from.data(), room);
    }
}

// The reader is a local copy for the same reason as Output.
DecodePosition DecodeItems(const ByteReader code, const Output out) {
    // An item's control byte and as much of the code as its whole chunks may read.
    constexpr std::size_t ItemReach = 1 + InChunks(LongestItem);
    DecodePosition at;
    while (at.code < code.size()) {
        const ByteView item = code.slice(at.code, ItemReach);
        const std::uint8_t control = item[0];
        if (control == 0 || control == LiteralFlag) {
            ++at.code;
        } else if (control < LiteralFlag) {
            if (item.size() < 2)
                break; // a run control without its value ends the code
            StoreRun(out, at.produced, control, item[1]);
            at.produced += control;
            at.code += 2;
        } else {
            const std::size_t count = control - LiteralFlag;
            if (item.size() < 1 + count)
                break; // so does a literal cut short
            StoreLiteral(out, at.produced, count, item.subspan(1));
            at.produced += count;
            at.code += 1 + count;
        }
    }
    return at;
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
    // Whatever Pixels held before is overwritten or zeroed below, so only a longer array
    // needs filling now.
    pixels.resize(std::min({std::size_t{graphic.PixelCount}, MaxPixelBytes, maxPixelBytes}));

    const DecodePosition at = DecodeItems(code, Output{pixels.data(), pixels.size()});
    // Positions the code does not reach are 00, including any that the chunks wrote ahead.
    if (at.produced < pixels.size())
        std::fill(pixels.begin() + static_cast<std::ptrdiff_t>(at.produced), pixels.end(),
                  std::uint8_t{0});
    return at.produced;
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
