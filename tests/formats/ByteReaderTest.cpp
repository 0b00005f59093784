/*
 * Checks ByteReader's integer reads, bounds and slices on five fixed bytes, then compares its
 * search with std::search on 2000 short random buffers. Out-of-range integer reads give nullopt,
 * slices are shortened to what is left, and a failed search gives npos.
 */
#include "formats/ByteReader.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>

namespace tessaline {
namespace {

TEST(ByteReader, ReadsIntegersByteByByteAndNothingPastTheEnd) {
    const Bytes bytes{0x01, 0x02, 0x03, 0x04, 0x05};
    const ByteReader reader(bytes);
    EXPECT_EQ(reader.le16(0), 0x0201);
    EXPECT_EQ(reader.le32(1), 0x05040302u);
    EXPECT_EQ(reader.be16(3), 0x0405);
    EXPECT_EQ(reader.be32(0), 0x01020304u);
    EXPECT_EQ(reader.be16(4), std::nullopt);
    EXPECT_EQ(reader.le32(2), std::nullopt);
    EXPECT_EQ(reader.u8(5), std::nullopt);
    // SIZE_MAX + 2 wraps round to 1, so a check that added position and length would accept this
    // range.
    EXPECT_FALSE(reader.has(SIZE_MAX, 2)); // no overflow for any position
    EXPECT_EQ(reader.slice(3, 100).size(), 2u);
    EXPECT_TRUE(reader.slice(9, 1).empty());
}

// The search must agree with std::search everywhere: data dense in the needle's first byte,
// partial matches just before real ones, needles at the very end, starts past matches.
TEST(ByteReader, FindAgreesWithAPlainSearch) {
    std::mt19937 random(7);
    const Bytes needle{0x01, 'X', 'F', 'G'};
    for (int round = 0; round < 2000; ++round) {
        Bytes data(random() % 64);
        for (auto& b : data) {
            // Half the bytes are drawn from the needle's first three, which makes partial matches
            // common. The seed is fixed, so a failing round can be repeated.
            const unsigned pick = random() % 6;
            b = pick < 3 ? needle[pick] : static_cast<std::uint8_t>(random());
        }
        if (round % 3 == 0 && data.size() >= 4)
            std::copy(needle.begin(), needle.end(), data.end() - 4);
        // The start can be as far as one past the end, where find must give npos.
        const std::size_t from = data.empty() ? 0 : random() % (data.size() + 2);
        const ByteReader reader(data);
        // The start is capped at the size because moving an iterator beyond end() is undefined.
        const auto start = data.begin() + static_cast<std::ptrdiff_t>(std::min(from, data.size()));
        const auto it = std::search(start, data.end(), needle.begin(), needle.end());
        const std::size_t expected = from >= data.size() || it == data.end()
                                         ? ByteReader::npos
                                         : static_cast<std::size_t>(it - data.begin());
        ASSERT_EQ(reader.find(needle, from), expected) << "round " << round;
    }
    EXPECT_EQ(ByteReader(Bytes{}).find(needle), ByteReader::npos);
    // std::search would report an empty needle as found at the start, but find gives npos, so this
    // case stands outside the comparison.
    EXPECT_EQ(ByteReader(needle).find(Bytes{}), ByteReader::npos);
}

} // namespace
} // namespace tessaline
