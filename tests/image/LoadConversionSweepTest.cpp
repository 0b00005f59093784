#include "image/ColourConversion.h"
#include "image/ColourFormulas.h"

#include <gtest/gtest.h>
#include <string>

// The load conversion computes in double. That is sound only because it gives the bytes of
// the extended format for every raw entry, which is checked here entry by entry.

namespace tessaline {
namespace {

TEST(NearestInteger, DoubleTiesGoToTheEvenNeighbour) {
    const struct {
        double x;
        std::int64_t nearest;
    } cases[] = {{0.5, 0},     {1.5, 2},
                 {2.5, 2},     {-0.5, 0},
                 {-1.5, -2},   {-2.5, -2},
                 {0.49, 0},    {-93.75, -94},
                 {254.5, 254}, {255.5, 256},
                 {-0.51, -1},  {1e-30, 0},
                 {0.0, 0},     {1e15 + 0.5, 1000000000000000}};
    for (const auto& c : cases)
        EXPECT_EQ(NearestInteger(c.x), c.nearest) << c.x;
}

constexpr std::uint32_t SliceSize = 1u << 20;

class LoadConversionSweep : public testing::TestWithParam<std::uint32_t> {};

TEST_P(LoadConversionSweep, DoubleGivesTheExtendedBytes) {
    const std::uint32_t first = GetParam();
    int failures = 0;
    for (std::uint32_t raw = first; raw < first + SliceSize && failures < 10; ++raw) {
        const DisplayColour extended = RawToDisplayIn<ConversionReal>(raw);
        const DisplayColour loaded = RawToDisplay(raw);
        if (loaded != extended) {
            ++failures;
            ADD_FAILURE() << std::hex << "entry " << raw << ": " << loaded << " vs " << extended;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllEntries, LoadConversionSweep, testing::Range(0u, 1u << 24, SliceSize),
                         [](const testing::TestParamInfo<std::uint32_t>& slice) {
                             return std::to_string(slice.param / SliceSize);
                         });

} // namespace
} // namespace tessaline
