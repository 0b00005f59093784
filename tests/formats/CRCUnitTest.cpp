#include "formats/CRCUnit.h"

#include "support/TestBytes.h"

#include <gtest/gtest.h>
#include <string_view>

namespace tessaline {
namespace {

using testsupport::FromText;
using testsupport::RandomBytes;

struct CheckValue {
    std::string_view text;
    std::uint32_t crc;
};

// CRC-32/MPEG-2 is not zlib's CRC-32: "123456789" gives 0xCBF43926 there.
constexpr CheckValue CheckValues[] = {
    {"", 0xFFFFFFFF},
    {"123456789", 0x0376E6E7},
};

TEST(CRCUnit, MatchesTheCheckValues) {
    for (const auto& [text, crc] : CheckValues) {
        EXPECT_EQ(ComputeChecksum(FromText(text)), crc) << '"' << text << '"';
        EXPECT_EQ(ComputeChecksumBytewise(FromText(text)), crc) << '"' << text << '"';
    }
}

// The sliced routine works in blocks; every length around the block size and every start
// offset within a block must agree with the one-byte-at-a-time routine.
TEST(CRCUnit, SlicedEqualsBytewiseForEveryLengthAndAlignment) {
    const Bytes data = RandomBytes(4096, 7);
    const ByteView all(data);
    for (std::size_t offset = 0; offset < 17; ++offset)
        for (std::size_t length = 0; length <= 300; ++length) {
            const ByteView part = all.subspan(offset, length);
            ASSERT_EQ(ComputeChecksum(part), ComputeChecksumBytewise(part))
                << "offset " << offset << ", length " << length;
        }
}

TEST(CRCUnit, SlicedEqualsBytewiseOnLongInputs) {
    for (const std::size_t length : {4096u, 65536u, 65536u + 13u, 1u << 20}) {
        const Bytes data = RandomBytes(length, static_cast<std::uint32_t>(length));
        EXPECT_EQ(ComputeChecksum(data), ComputeChecksumBytewise(data)) << "length " << length;
    }
}

} // namespace
} // namespace tessaline
