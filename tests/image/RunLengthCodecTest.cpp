/*
 * Checks two run-length encoders and the decoder that reads what both write. A control byte of 01
 * to 7F repeats the value after it that many times; 81 to FF announces 1 to 127 literal bytes, the
 * count in the low 7 bits. Tables pin exact codes and how the decoder treats odd or cut-off ones.
 * Generated pictures then go through ExpectRoundTrips, which compares the compile code with a
 * simple second implementation and decodes both codes back to the pixels.
 */
#include "image/RunLengthCodec.h"

#include "image/Graphic.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace tessaline {
namespace {

Bytes Repeat(std::size_t n, std::uint8_t v) {
    return Bytes(n, v);
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The length must be read before the move empties code. pixelCount is free of it, so a case can
// claim more or fewer pixels than its code makes.
TGFX WithCode(Bytes code, std::uint32_t pixelCount) {
    TGFX g;
    g.DataLength = static_cast<std::uint32_t>(code.size());
    g.Data = std::move(code);
    g.PixelCount = pixelCount;
    return g;
}

struct EncoderExample {
    Bytes pixels;
    Bytes compile;
    Bytes import; // stored, padded
};

// The encoders part ways on short stretches. In the second row compile keeps the 1 apart and
// writes four 2s as a run, while import puts 1 and the first 2 in a literal and has a run of 3
// left. Four equal bytes that are the whole input are a literal for compile and a run for import,
// and a lone last byte is 01 v for compile but 81 v for import.
const EncoderExample EncoderExamples[] = {
    {{5, 5, 5, 5, 5, 7, 8, 9}, {0x05, 0x05, 0x83, 7, 8, 9}, {0x05, 0x05, 0x83, 7, 8, 9, 0, 0}},
    {{1, 2, 2, 2, 2, 3}, {0x81, 1, 0x04, 2, 0x01, 3}, {0x82, 1, 2, 0x03, 2, 0x81, 3, 0}},
    {{9, 9, 9, 9}, {0x84, 9, 9, 9, 9}, {0x04, 9, 0, 0}},
    {{1}, {0x01, 1}, {0x81, 1, 0, 0}},
    {Repeat(130, 4), {0x7F, 4, 0x83, 4, 4, 4}, {0x7F, 4, 0x03, 4}},
    {{}, {}, {0, 0, 0, 0}},
};

TEST(Encoders, GiveTheListedCodes) {
    for (const auto& e : EncoderExamples) {
        SCOPED_TRACE(testing::PrintToString(e.pixels));
        EXPECT_EQ(EncodeForCompile(e.pixels), e.compile);
        const ImportCode import = EncodeImport(e.pixels);
        EXPECT_EQ(import.Code, e.import);
        EXPECT_EQ(import.Length, e.import.size());
    }
}

TEST(Encoders, ImportLengthIsRoundedUpToFour) {
    // Two-byte literals: 81 v for a lone last byte, 82 a b otherwise.
    const struct {
        Bytes pixels;
        std::uint32_t length;
    } cases[] = {{{1, 2}, 4}, {{1, 2, 3}, 4}, {{1, 2, 3, 4}, 8}, {{1, 1, 2, 2}, 4}, {{1, 1, 2}, 4}};
    for (const auto& c : cases) {
        const ImportCode import = EncodeImport(c.pixels);
        EXPECT_EQ(import.Length, c.length) << testing::PrintToString(c.pixels);
        EXPECT_EQ(import.Code.size(), c.length);
    }
}

struct DecodeCase {
    const char* name;
    Bytes code;
    std::uint32_t dataLength; // of code.size() when kWhole
    std::uint32_t pixelCount;
    std::uint64_t produced;
    Bytes pixels;
};

constexpr std::uint32_t kWhole = 0xFFFFFFFF;

// A block cut off by the end of the code adds nothing at all: in {2, 5, 84, 1, 2} the literal
// announces 4 bytes but only 2 follow, so the count stays at 2 and neither byte is stored.
const DecodeCase DecodeCases[] = {
    {"leading zero bytes are skipped", {0, 0, 5, 7}, kWhole, 5, 5, Repeat(5, 7)},
    {"overflow past PixelCount is counted, not stored",
     {5, 7, 0x82, 1, 2},
     kWhole,
     4,
     7,
     Repeat(4, 7)},
    {"trailing 80", {3, 9, 0x80}, kWhole, 3, 3, Repeat(3, 9)},
    {"trailing zero fill", {3, 9, 0, 0, 0}, kWhole, 3, 3, Repeat(3, 9)},
    {"positions not reached stay 00", {2, 9}, kWhole, 4, 2, {9, 9, 0, 0}},
    {"run control without its value ends the code", {2, 5, 3}, kWhole, 3, 2, {5, 5, 0}},
    {"literal shorter than announced ends the code",
     {2, 5, 0x84, 1, 2},
     kWhole,
     6,
     2,
     {5, 5, 0, 0, 0, 0}},
    {"only DataLength bytes are code", {2, 5, 2, 6}, 2, 4, 2, {5, 5, 0, 0}},
    {"DataLength past the data stops at its end", {2, 5}, 1000, 2, 2, {5, 5}},
    {"literal then run", {0x83, 1, 2, 3, 2, 4}, kWhole, 5, 5, {1, 2, 3, 4, 4}},
};

TEST(DecodeGraphic, HandlesEdgeCases) {
    for (const auto& c : DecodeCases) {
        TGFX g = WithCode(c.code, c.pixelCount);
        if (c.dataLength != kWhole)
            g.DataLength = c.dataLength;
        // DecodeGraphic has to replace these bytes; if it appended to them or kept them, EE would
        // show up in the result.
        g.Pixels = Repeat(3, 0xEE); // left over from an earlier decode
        EXPECT_EQ(DecodeGraphic(g), c.produced) << c.name;
        EXPECT_EQ(g.Pixels, c.pixels) << c.name;
    }
}

TEST(DecodeGraphic, CapsPixelsButCountsEverything) {
    // 0xFFFFFFFF pixels claimed; the code makes 127 * 40000 bytes, more than the cap allows
    // only in the count it returns.
    Bytes code;
    for (int i = 0; i < 40000; ++i)
        code.insert(code.end(), {0x7F, 0x11});
    TGFX g = WithCode(code, 0xFFFFFFFF);
    EXPECT_EQ(DecodeGraphic(g), 127u * 40000u);
    EXPECT_EQ(g.Pixels.size(), MaxPixelBytes);
    EXPECT_EQ(g.Pixels[std::size_t{127} * 40000 - 1], 0x11);
    EXPECT_EQ(g.Pixels[std::size_t{127} * 40000], 0);
}

// A plain transcription of the compile algorithm, searching each window from scratch.
Bytes ReferenceCompileCode(const Bytes& s) {
    Bytes out;
    std::size_t pos = 0;
    while (pos < s.size()) {
        // 131 is 127 + 4: in a full window a quad can start at 0 to 126, so the length of a
        // literal before it fits in 7 bits.
        const std::size_t w = std::min<std::size_t>(131, s.size() - pos);
        const auto W = [&](std::size_t i) { return s[pos + i]; };
        std::size_t a = 0;
        bool found = false;
        // A quad counts only if at least one more byte follows it in the window, hence w - 5. The
        // test w > 4 must come first, since w is unsigned and w - 5 would wrap to a huge number.
        for (; w > 4 && a <= w - 5; ++a)
            if (W(a) == W(a + 1) && W(a) == W(a + 2) && W(a) == W(a + 3)) {
                found = true;
                break;
            }
        std::size_t consumed = 0;
        if (!found) {
            // consumed is 1 only when a single byte of input is left, and that byte is written as
            // a run of one. Window bytes past 127 wait for the next round.
            consumed = std::min<std::size_t>(127, w);
            if (consumed == 1)
                out.push_back(1);
            else
                out.push_back(static_cast<std::uint8_t>(consumed | 0x80));
            out.insert(out.end(), s.begin() + pos, s.begin() + pos + consumed);
        } else if (a == 0) {
            consumed = 4;
            while (consumed < std::min<std::size_t>(127, w) && W(consumed) == W(0))
                ++consumed;
            out.push_back(static_cast<std::uint8_t>(consumed));
            out.push_back(W(0));
        } else {
            // The literal stops just before the quad, which the next round finds at a == 0. A
            // single byte is 81 v here, unlike the lone last byte above.
            consumed = a;
            out.push_back(static_cast<std::uint8_t>(a | 0x80));
            out.insert(out.end(), s.begin() + pos, s.begin() + pos + a);
        }
        pos += consumed;
    }
    return out;
}

// Test pictures of the kinds graphics are made of.
enum class Kind { Random, Runs, Mixed, FewValues };

Bytes Generate(Kind kind, std::size_t length, std::mt19937_64& rng) {
    Bytes out;
    while (out.size() < length) {
        const std::size_t left = length - out.size();
        switch (kind) {
        case Kind::Random:
            out.push_back(static_cast<std::uint8_t>(rng()));
            break;
        case Kind::Runs:
            out.resize(out.size() + std::min<std::size_t>(left, 1 + rng() % 300),
                       static_cast<std::uint8_t>(rng()));
            break;
        case Kind::Mixed:
            if (rng() % 2 == 0)
                out.resize(out.size() + std::min<std::size_t>(left, 1 + rng() % 8),
                           static_cast<std::uint8_t>(rng() % 3));
            else
                out.push_back(static_cast<std::uint8_t>(rng()));
            break;
        case Kind::FewValues:
            out.push_back(static_cast<std::uint8_t>(rng() % 2));
            break;
        }
    }
    return out;
}

// A failed assert leaves only this helper, so the caller's loop goes on. The import code has no
// reference to match; it is held to its padding and to decoding back, where the padding must add
// nothing to the count.
void ExpectRoundTrips(const Bytes& pixels) {
    const Bytes compile = EncodeForCompile(pixels);
    ASSERT_EQ(compile, ReferenceCompileCode(pixels));
    TGFX g = WithCode(compile, static_cast<std::uint32_t>(pixels.size()));
    ASSERT_EQ(DecodeGraphic(g), pixels.size());
    ASSERT_EQ(g.Pixels, pixels);

    const ImportCode import = EncodeImport(pixels);
    ASSERT_EQ(import.Length % 4, 0u);
    ASSERT_EQ(import.Code.size(), import.Length);
    g = WithCode(import.Code, static_cast<std::uint32_t>(pixels.size()));
    ASSERT_EQ(DecodeGraphic(g), pixels.size());
    ASSERT_EQ(g.Pixels, pixels);
}

TEST(Codec, EveryCodeDecodesBackToItsInput) {
    std::mt19937_64 rng(1);
    for (Kind kind : {Kind::Random, Kind::Runs, Kind::Mixed, Kind::FewValues}) {
        for (std::size_t length = 0; length <= 300; ++length) {
            SCOPED_TRACE(testing::Message()
                         << "kind " << static_cast<int>(kind) << " length " << length);
            ExpectRoundTrips(Generate(kind, length, rng));
        }
        for (std::size_t length : {4096u, 65536u, 1000003u}) {
            SCOPED_TRACE(testing::Message()
                         << "kind " << static_cast<int>(kind) << " length " << length);
            ExpectRoundTrips(Generate(kind, length, rng));
        }
    }
    // Quads placed at every offset around the 127/131 window edges.
    for (std::size_t offset = 120; offset < 140; ++offset)
        for (std::size_t run = 3; run <= 6; ++run) {
            // 0 and 1 alternate, so the prefix holds no quad and the 7s start exactly at offset.
            // Three 7s are too few for a quad, and four make one only when 1, 2 follow them.
            Bytes pixels(offset);
            for (std::size_t i = 0; i < offset; ++i)
                pixels[i] = static_cast<std::uint8_t>(i % 2);
            ExpectRoundTrips(Concat({pixels, Repeat(run, 7), {1, 2}}));
            ExpectRoundTrips(Concat({pixels, Repeat(run, 7)}));
        }
}

// The fill reaches the next multiple of four: 5 + 3 = 8, and 65535 + 1 = 65536, which no longer
// fits in 16 bits.
TEST(RowFill, PadsRowsToAMultipleOfFour) {
    const struct {
        std::uint16_t width;
        std::uint8_t fill;
    } cases[] = {{4, 0}, {5, 3}, {6, 2}, {7, 1}, {0, 0}, {65535, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(ComputeRowFill(c.width), c.fill) << c.width;
}

} // namespace
} // namespace tessaline
