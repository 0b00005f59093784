#include "TestBytes.h"
#include "formats/Error.h"
#include "formats/SectionContainer.h"

#include <gtest/gtest.h>
#include <string>
#include <zlib.h>

namespace tessaline {
namespace {

using testing::Concat;
using testing::FromText;
using testing::RandomBytes;

Bytes Compress(ByteView data, int level = 6) {
    uLongf length = compressBound(static_cast<uLong>(data.size()));
    Bytes out(length);
    EXPECT_EQ(compress2(out.data(), &length, data.data(), static_cast<uLong>(data.size()), level),
              Z_OK);
    out.resize(length);
    return out;
}

// A zlib stream of `length` zero bytes, deflated piecewise so the input never sits in memory.
Bytes CompressZeros(std::size_t length) {
    z_stream zs{};
    EXPECT_EQ(deflateInit(&zs, Z_BEST_SPEED), Z_OK);
    const Bytes zeros(1 << 16, 0x00);
    Bytes chunk(1 << 16);
    Bytes out;
    std::size_t left = length;
    for (;;) {
        if (zs.avail_in == 0 && left > 0) {
            const std::size_t n = std::min(left, zeros.size());
            zs.next_in = const_cast<Bytef*>(zeros.data());
            zs.avail_in = static_cast<uInt>(n);
            left -= n;
        }
        zs.next_out = chunk.data();
        zs.avail_out = static_cast<uInt>(chunk.size());
        const int rc = deflate(&zs, left == 0 ? Z_FINISH : Z_NO_FLUSH);
        out.insert(out.end(), chunk.data(), zs.next_out);
        if (rc == Z_STREAM_END || rc == Z_STREAM_ERROR)
            break;
    }
    deflateEnd(&zs);
    return out;
}

template <typename Inflate> std::string ErrorOf(Inflate inflate) {
    try {
        inflate();
    } catch (const Error& e) {
        return e.what();
    }
    return "no error";
}

std::string InflateError(ByteView body) {
    return ErrorOf([&] { InflateBody(body); });
}

const Bytes Text =
    FromText(std::string(2000, 'a') + "the body stream of a section" + std::string(3000, 'b'));

TEST(InflateBody, RestoresTheDeflatedBytes) {
    for (const Bytes& data : {Bytes{}, Text, RandomBytes(200000, 3)})
        EXPECT_EQ(InflateBody(Compress(data)), data);
}

TEST(InflateBody, IgnoresBytesAfterTheEndOfTheStream) {
    EXPECT_EQ(InflateBody(Concat(Compress(Text), Bytes(100, 0xFF))), Text);
    EXPECT_EQ(InflateBody(Concat(Compress(Text), Compress(FromText("second")))), Text);
}

TEST(InflateBody, ReportsCorruptDataWithZlibsText) {
    Bytes badHeader = Compress(Text);
    badHeader[0] ^= 0x01;
    EXPECT_EQ(InflateError(badHeader), "data error");

    Bytes badChecksum = Compress(Text);
    badChecksum.back() ^= 0x01;
    EXPECT_EQ(InflateError(badChecksum), "data error");

    EXPECT_EQ(InflateError(RandomBytes(500, 11)), "data error");
}

// A stream cut anywhere, even before its first byte, runs out of input before its end.
TEST(InflateBody, ReportsATruncatedStreamAsABufferError) {
    const Bytes whole = Compress(Text);
    for (std::size_t cut = 0; cut < whole.size(); ++cut)
        ASSERT_EQ(InflateError(ByteView(whole).first(cut)), "buffer error") << "cut at " << cut;
}

TEST(InflateBody, FailsOnAStreamThatNeedsAPresetDictionary) {
    const Bytes dictionary = FromText("the body stream");
    z_stream zs{};
    ASSERT_EQ(deflateInit(&zs, 1), Z_OK);
    ASSERT_EQ(deflateSetDictionary(&zs, dictionary.data(), static_cast<uInt>(dictionary.size())),
              Z_OK);
    Bytes out(deflateBound(&zs, static_cast<uLong>(Text.size())));
    zs.next_in = const_cast<Bytef*>(Text.data());
    zs.avail_in = static_cast<uInt>(Text.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    ASSERT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    out.resize(zs.total_out);
    deflateEnd(&zs);

    EXPECT_EQ(InflateError(out), "need dictionary");
}

TEST(InflateBody, StopsAtTheOutputBound) {
    const Bytes data = RandomBytes(100000, 5);
    EXPECT_EQ(InflateBody(Compress(data), data.size()), data);
    EXPECT_EQ(ErrorOf([&] { InflateBody(Compress(data), data.size() - 1); }),
              "The decompressed Tessaline is larger than 99999 bytes!");
}

TEST(InflateBody, RefusesToGrowPastTwoHundredFiftySixMiB) {
    EXPECT_EQ(InflateError(CompressZeros(MaxInflatedSize + 1)),
              "The decompressed Tessaline is larger than 256 MiB!");
}

} // namespace
} // namespace tessaline
