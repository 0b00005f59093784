#include "formats/Error.h"
#include "formats/SectionContainer.h"
#include "support/TestBytes.h"

#include <gtest/gtest.h>
#include <string>

namespace tessaline {
namespace {

// Mostly zeros: the body is far smaller than a quarter of what it inflates to.
Bytes Sparse(std::size_t n) {
    Bytes out(n, 0x00);
    for (std::size_t i = 0; i < n; i += 997)
        out[i] = static_cast<std::uint8_t>(i);
    return out;
}

std::string ErrorOf(ByteView body, std::size_t maxSize) {
    try {
        InflateBody(body, maxSize);
    } catch (const Error& e) {
        return e.what();
    }
    return "no error";
}

// Output arrives in pieces of a fixed size: lengths on each side of a piece boundary, for
// bodies that inflate within their first reservation and far beyond it, with the bound at the
// exact length and one byte below it.
TEST(InflateBody, JoinsPiecesOnEachSideOfTheirBoundaries) {
    const std::size_t lengths[] = {2, 32767, 32768, 32769, 65536, 98305, 131071, 300001};
    for (std::size_t n : lengths) {
        for (const Bytes& data :
             {Sparse(n), testsupport::RandomBytes(n, static_cast<std::uint32_t>(n))}) {
            SCOPED_TRACE(::testing::Message() << n << " bytes");
            const Bytes body = testsupport::Zlib(data);
            EXPECT_EQ(InflateBody(body), data);
            EXPECT_EQ(InflateBody(body, n), data);
            EXPECT_EQ(ErrorOf(body, n - 1), "The decompressed Tessaline is larger than " +
                                                std::to_string(n - 1) + " bytes!");
        }
    }
}

} // namespace
} // namespace tessaline
