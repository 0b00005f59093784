#include "image/Graphic.h"
#include "image/RunLengthCodec.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace tessaline {
namespace {

struct Decoded {
    std::uint64_t produced = 0;
    Bytes pixels;
};

// The decoder as plainly as it can be written: one byte at a time, every index checked.
Decoded ReferenceDecode(const Bytes& data, std::uint32_t dataLength, std::size_t pixelBytes) {
    const std::size_t end = std::min<std::size_t>(dataLength, data.size());
    Decoded d;
    d.pixels.assign(pixelBytes, 0);
    const auto put = [&](std::uint8_t v) {
        if (d.produced < d.pixels.size())
            d.pixels[d.produced] = v;
        ++d.produced;
    };
    std::size_t p = 0;
    while (p < end) {
        const std::uint8_t c = data[p];
        if (c == 0x00 || c == 0x80) {
            p += 1;
        } else if (c < 0x80) {
            if (p + 1 >= end)
                break; // the run's value is missing: the item is dropped
            for (int i = 0; i < c; ++i)
                put(data[p + 1]);
            p += 2;
        } else {
            const std::size_t n = c - 0x80;
            if (p + 1 + n > end)
                break; // the literal is cut short: dropped whole
            for (std::size_t i = 0; i < n; ++i)
                put(data[p + 1 + i]);
            p += 1 + n;
        }
    }
    return d;
}

// Codes of the kinds that matter here: mostly short items, some of the longest, control
// bytes 00 and 80 in between.
Bytes RandomCode(std::mt19937_64& rng, std::size_t length) {
    Bytes code;
    while (code.size() < length) {
        const auto roll = rng() % 20;
        std::size_t count = roll < 14 ? 1 + rng() % 20 : 1 + rng() % 127;
        if (roll == 19) {
            code.push_back(rng() % 2 == 0 ? 0x00 : 0x80);
            continue;
        }
        if (rng() % 2 == 0) {
            code.push_back(static_cast<std::uint8_t>(count));
            code.push_back(static_cast<std::uint8_t>(rng()));
        } else {
            code.push_back(static_cast<std::uint8_t>(0x80 | count));
            for (std::size_t i = 0; i < count; ++i)
                code.push_back(static_cast<std::uint8_t>(rng()));
        }
    }
    return code;
}

struct Setup {
    const char* name;
    bool stale;          // Pixels holds bytes of an earlier decode
    std::ptrdiff_t size; // their count, relative to the new size
};

// A fresh array has exactly the room the decoder is given, so that the sanitizer catches a
// write past it; a stale one must come out with no byte of its old content left.
const Setup Setups[] = {
    {"fresh", false, 0},
    {"stale, shorter", true, -7},
    {"stale, same size", true, 0},
    {"stale, longer", true, 300},
};

void ExpectSameAsReference(const Bytes& data, std::uint32_t dataLength, std::size_t pixelCount,
                           std::size_t budget = MaxPixelBytes) {
    const Decoded expected =
        ReferenceDecode(data, dataLength, std::min({pixelCount, MaxPixelBytes, budget}));
    for (const Setup& setup : Setups) {
        TGFX g;
        g.Data = data; // an exact allocation: reading past it trips the sanitizer
        g.DataLength = dataLength;
        g.PixelCount = static_cast<std::uint32_t>(pixelCount);
        if (setup.stale)
            g.Pixels.assign(
                static_cast<std::size_t>(std::max<std::ptrdiff_t>(
                    0, static_cast<std::ptrdiff_t>(expected.pixels.size()) + setup.size)),
                0xEE);
        const std::uint64_t produced =
            budget == MaxPixelBytes ? DecodeGraphic(g) : DecodeGraphic(g, budget);
        ASSERT_EQ(produced, expected.produced)
            << setup.name << ", code length " << dataLength << ", pixels " << pixelCount;
        ASSERT_EQ(g.Pixels, expected.pixels)
            << setup.name << ", code length " << dataLength << ", pixels " << pixelCount;
    }
}

// Every cut of the code, so that it ends at every position and in the middle of every kind of
// item, with Pixels ending just before, at and after the output, and near a full item's reach.
TEST(DecodeGraphic, AgreesWithAPlainDecoderOnEveryCutOfRandomCodes) {
    std::mt19937_64 rng(2024);
    const std::ptrdiff_t pixelOffsets[] = {-300, -129, -128, -127, -16, -1,
                                           0,    1,    15,   127,  128, 129};
    for (int round = 0; round < 12; ++round) {
        const Bytes code = RandomCode(rng, 200 + rng() % 400);
        for (std::size_t cut = 0; cut <= code.size(); ++cut) {
            const Bytes data(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(cut));
            const auto produced =
                ReferenceDecode(data, static_cast<std::uint32_t>(cut), 0).produced;
            for (std::ptrdiff_t offset : pixelOffsets) {
                const std::ptrdiff_t pixels = static_cast<std::ptrdiff_t>(produced) + offset;
                if (pixels >= 0)
                    ExpectSameAsReference(data, static_cast<std::uint32_t>(cut),
                                          static_cast<std::size_t>(pixels));
            }
        }
    }
}

// DataLength shorter than the data (bytes after it must not count) or longer (the data ends
// the code), and Pixels of every size from empty to past the output.
TEST(DecodeGraphic, AgreesWithAPlainDecoderOnLengthsAndSizes) {
    std::mt19937_64 rng(7);
    for (int round = 0; round < 6; ++round) {
        Bytes code = RandomCode(rng, 700);
        const std::size_t total = ReferenceDecode(code, 0xFFFFFFFF, 0).produced;
        for (std::size_t pixels = 0; pixels <= total + 200; pixels += 1 + pixels / 64)
            ExpectSameAsReference(code, static_cast<std::uint32_t>(code.size()), pixels);
        for (std::size_t length = 0; length <= code.size(); length += 37) {
            ExpectSameAsReference(code, static_cast<std::uint32_t>(length), total);
            ExpectSameAsReference(code, static_cast<std::uint32_t>(code.size() + length), total);
        }
    }
}

TEST(DecodeGraphic, AgreesWithAPlainDecoderUnderAPixelBudget) {
    std::mt19937_64 rng(11);
    const Bytes code = RandomCode(rng, 900);
    const std::size_t total = ReferenceDecode(code, 0xFFFFFFFF, 0).produced;
    for (std::size_t budget : {std::size_t{0}, std::size_t{1}, std::size_t{127}, std::size_t{128},
                               std::size_t{129}, total / 2, total, total + 1})
        ExpectSameAsReference(code, static_cast<std::uint32_t>(code.size()), total + 50, budget);
}

} // namespace
} // namespace tessaline
