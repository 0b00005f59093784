/*
 * Deflates known data with the test helpers, sometimes damages, cuts or extends the result, and
 * checks what InflateBody returns or the text of the Error it throws. ErrorOf turns that exception
 * into a string, so each failure test is a plain comparison.
 */
#include "formats/Error.h"
#include "formats/SectionContainer.h"
#include "support/TestBytes.h"

#include <gtest/gtest.h>
#include <string>

namespace tessaline {
namespace {

using testsupport::Concat;
using testsupport::FromText;
using testsupport::RandomBytes;
using testsupport::Zlib;
using testsupport::ZlibOfZerosThen;

template <typename Inflate> std::string ErrorOf(Inflate inflate) {
    try {
        inflate();
    } catch (const Error& e) {
        return e.what();
    }
    // Returned when nothing was thrown, so an unexpected success fails the comparison with a
    // readable text.
    return "no error";
}

std::string InflateError(ByteView body) {
    return ErrorOf([&] { InflateBody(body); });
}

// The middle phrase also contains the preset dictionary used further down.
const Bytes Text =
    FromText(std::string(2000, 'a') + "the body stream of a section" + std::string(3000, 'b'));

TEST(InflateBody, RestoresTheDeflatedBytes) {
    for (const Bytes& data : {Bytes{}, Text, RandomBytes(200000, 3)})
        EXPECT_EQ(InflateBody(Zlib(data)), data);
}

TEST(InflateBody, IgnoresBytesAfterTheEndOfTheStream) {
    EXPECT_EQ(InflateBody(Concat(Zlib(Text), Bytes(100, 0xFF))), Text);
    // A second complete stream is ignored as well, not inflated and appended.
    EXPECT_EQ(InflateBody(Concat(Zlib(Text), Zlib(FromText("second")))), Text);
}

TEST(InflateBody, ReportsCorruptDataWithZlibsText) {
    Bytes badHeader = Zlib(Text);
    // This bit belongs to the compression method in the zlib header, so the header itself is
    // refused.
    badHeader[0] ^= 0x01;
    EXPECT_EQ(InflateError(badHeader), "data error");

    Bytes badChecksum = Zlib(Text);
    // The last byte is part of the checksum after the data, so this damage shows only once
    // everything has been inflated.
    badChecksum.back() ^= 0x01;
    EXPECT_EQ(InflateError(badChecksum), "data error");

    EXPECT_EQ(InflateError(RandomBytes(500, 11)), "data error");
}

// A stream cut anywhere, even before its first byte, runs out of input before its end.
TEST(InflateBody, ReportsATruncatedStreamAsABufferError) {
    const Bytes whole = Zlib(Text);
    for (std::size_t cut = 0; cut < whole.size(); ++cut)
        ASSERT_EQ(InflateError(ByteView(whole).first(cut)), "buffer error") << "cut at " << cut;
}

TEST(InflateBody, FailsOnAStreamThatNeedsAPresetDictionary) {
    EXPECT_EQ(InflateError(Zlib(Text, 1, FromText("the body stream"))), "need dictionary");
}

TEST(InflateBody, StopsAtTheOutputBound) {
    const Bytes data = RandomBytes(100000, 5);
    EXPECT_EQ(InflateBody(Zlib(data), data.size()), data);
    // The bound is inclusive: 100000 bytes fit a bound of 100000, while 99999 fails and is named
    // in the message.
    EXPECT_EQ(ErrorOf([&] { InflateBody(Zlib(data), data.size() - 1); }),
              "The decompressed Tessaline is larger than 99999 bytes!");
}

TEST(InflateBody, RefusesToGrowPastTwoHundredFiftySixMiB) {
    // InflateError passes no bound, so the default limit applies, and its message counts in MiB
    // instead of bytes.
    EXPECT_EQ(InflateError(ZlibOfZerosThen(MaxInflatedSize + 1, {}, 1)),
              "The decompressed Tessaline is larger than 256 MiB!");
}

} // namespace
} // namespace tessaline
