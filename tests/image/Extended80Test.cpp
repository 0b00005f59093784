/*
 * Holds the emulated 80-bit arithmetic to the processor's own long double, bit for bit.
 * FromHardware turns a native result into an Extended80, so both sides are compared in the
 * emulated type and no rounding can hide a difference. Operands feeds the arithmetic test from a
 * fixed seed, while ConversionSweep runs the three colour conversions over all 2^24 inputs. The
 * tests rely on FromHardware, which is itself checked first against values built from integers.
 */
#include "image/Extended80.h"

#include "image/ColourFormulas.h"

#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>

// The emulated arithmetic only runs where long double is not the x87 format, so here, where it
// is, every operation and every conversion is held against the hardware.

namespace tessaline {
namespace {

// The significand width tells the formats apart: x87 has 64 bits, a long double that is merely a
// double has 53, and IEEE quad has 113.
constexpr bool HardwareExtended = std::numeric_limits<long double>::digits == 64;

// Takes the number apart by its stored bytes, so it holds only for the little-endian x87 layout:
// eight bytes of significand, then two of sign and exponent. Infinities and NaNs get no special
// treatment, so callers must pass finite values.
Extended80 FromHardware(long double x) {
    // The type is usually padded to 12 or 16 bytes; the value occupies the first ten and the rest
    // is ignored.
    std::uint8_t bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &x, sizeof x);
    std::uint64_t significand = 0;
    for (int i = 7; i >= 0; --i)
        significand = significand << 8 | bytes[i];
    const int signAndExponent = bytes[8] | bytes[9] << 8;
    // 16383 is the format's exponent bias, and a further 63 comes off because the significand is
    // read as a whole number. For 1.0 the stored exponent is 16383 and the significand 2^63,
    // giving 2^63 * 2^-63.
    const int exponent = (signAndExponent & 0x7FFF) - 16383 - 63;
    return Extended80::FromParts((signAndExponent & 0x8000) != 0, exponent, significand);
}

// Operands of all magnitudes within a modest range, with significands that reach the corner
// cases of rounding: all ones, a lone top bit, few set bits, random bits.
class Operands {
public:
    explicit Operands(std::uint64_t seed) : rng_(seed) {}

    // Results are finite and nonzero, so they can serve as divisors and be passed to ilogb.
    long double next() {
        std::uint64_t significand = rng_();
        switch (rng_() % 6) {
        case 0:
            // A run of ones from the top bit down: shift 0 gives all ones, shift 63 the top bit
            // alone.
            significand = ~std::uint64_t{0} << (rng_() % 64);
            break;
        case 1:
            significand = std::uint64_t{1} << 63 | (rng_() % 4);
            break;
        case 2:
            // Clearing low bits can leave nothing when the surviving high bits happen to be zero,
            // which the check after the switch catches.
            significand &= ~std::uint64_t{0} << (rng_() % 64);
            break;
        case 3:
            significand = rng_() % 100000 + 1;
            break;
        default:
            break;
        }
        if (significand == 0)
            significand = 1;
        // The exponent lies between -143 and 17, so a full-width significand gives a magnitude
        // from 2^-80 to just under 2^81. Products and quotients stay far from overflow and
        // underflow.
        const int exponent = static_cast<int>(rng_() % 161) - 80 - 63;
        // Exact: 64 bits fit the long double significand, and ldexp changes just the exponent.
        const long double magnitude = std::ldexp(static_cast<long double>(significand), exponent);
        return (rng_() & 1) != 0 ? -magnitude : magnitude;
    }

    std::uint64_t raw() { return rng_(); }

private:
    std::mt19937_64 rng_;
};

TEST(Extended80, ReadsHardwareValuesBack) {
    // On a platform without the format this fails, rather than passing with nothing compared.
    ASSERT_TRUE(HardwareExtended) << "these checks need the x87 format as reference";
    EXPECT_EQ(FromHardware(1.0L), Extended80(1));
    EXPECT_EQ(FromHardware(-3.0L), Extended80(-3));
    EXPECT_EQ(FromHardware(0.0L), Extended80());
    EXPECT_EQ(FromHardware(0.5L), Extended80::Quotient(1, 2));
}

TEST(Extended80, ArithmeticMatchesHardwareOnRandomOperands) {
    ASSERT_TRUE(HardwareExtended);
    Operands operands(20240611);
    int failures = 0;
    // The limit is tested between pairs, so one bad pair can report up to four failures and the
    // total can reach 13.
    for (int i = 0; i < 400000 && failures < 10; ++i) {
        long double a = operands.next();
        // Every third b is rescaled to an exponent 0 to 69 below that of a. That range runs past
        // the 64-bit significand, from full overlap down to a b that lies wholly under the last
        // bit of a.
        long double b = operands.next();
        // Operands near each other's magnitude exercise cancellation and exact ties.
        if (i % 3 == 0)
            b = std::ldexp(b,
                           std::ilogb(a) - std::ilogb(b) - static_cast<int>(operands.raw() % 70));
        const Extended80 x = FromHardware(a);
        const Extended80 y = FromHardware(b);
        const struct {
            const char* name;
            Extended80 emulated;
            long double hardware;
        } results[] = {
            {"+", x + y, a + b}, {"-", x - y, a - b}, {"*", x * y, a * b}, {"/", x / y, a / b}};
        for (const auto& r : results) {
            if (r.emulated != FromHardware(r.hardware)) {
                ++failures;
                ADD_FAILURE() << a << ' ' << r.name << ' ' << b;
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST(Extended80, IntegersAndQuotientsMatchHardware) {
    ASSERT_TRUE(HardwareExtended);
    Operands operands(7);
    for (int i = 0; i < 100000; ++i) {
        const auto n = static_cast<std::int64_t>(operands.raw());
        // The shift of 0 to 62 varies the size of the divisor, and setting the low bit keeps it
        // from being zero.
        const auto d = static_cast<std::int64_t>(operands.raw() >> (operands.raw() % 63)) | 1;
        ASSERT_EQ(Extended80(n), FromHardware(static_cast<long double>(n))) << n;
        // Both integers convert to long double exactly, so the reference quotient is rounded once,
        // as Quotient must be.
        ASSERT_EQ(Extended80::Quotient(n, d),
                  FromHardware(static_cast<long double>(n) / static_cast<long double>(d)))
            << n << " / " << d;
    }
}

TEST(Extended80, NearestIntegerTiesToEvenLikeHardwarePath) {
    ASSERT_TRUE(HardwareExtended);
    const struct {
        long double x;
        std::int64_t nearest;
    } cases[] = {{0.5L, 0},    {1.5L, 2},   {2.5L, 2},      {-0.5L, 0},    {-1.5L, -2},
                 {-2.5L, -2},  {0.49L, 0},  {-93.75L, -94}, {254.5L, 254}, {255.5L, 256},
                 {-0.51L, -1}, {1e-30L, 0}, {0.0L, 0}};
    // The table pins down the long double overload as well, because the random loop below uses it
    // as the reference.
    for (const auto& c : cases) {
        EXPECT_EQ(NearestInteger(c.x), c.nearest) << c.x;
        EXPECT_EQ(NearestInteger(FromHardware(c.x)), c.nearest) << c.x;
    }
    Operands operands(99);
    for (int i = 0; i < 200000; ++i) {
        // Multiples of 1/4 around zero and up to a few thousand hit every kind of tie.
        const long double x =
            static_cast<long double>(static_cast<std::int64_t>(operands.raw() % 40000) - 20000) /
                4.0L +
            (i % 2 == 0 ? 0.0L
                        : std::ldexp((operands.raw() & 1) != 0 ? 1.0L : -1.0L,
                                     -static_cast<int>(1 + operands.raw() % 60)));
        ASSERT_EQ(NearestInteger(FromHardware(x)), NearestInteger(x)) << x;
    }
}

TEST(Extended80, ConversionConstantsAreTheLiteralValues) {
    ASSERT_TRUE(HardwareExtended);
    using E = ColourConstants<Extended80>;
    using L = ColourConstants<long double>;
    // Compared directly, since a constant that is wrong in its last bit might change few or none
    // of the bytes in the sweep.
    const struct {
        Extended80 emulated;
        long double literal;
    } constants[] = {
        {E::CrToRed(), L::CrToRed()},
        {E::CrToGreen(), L::CrToGreen()},
        {E::CbToGreen(), L::CbToGreen()},
        {E::CbToBlue(), L::CbToBlue()},
        {E::RedWeight(), L::RedWeight()},
        {E::GreenWeight(), L::GreenWeight()},
        {E::BlueWeight(), L::BlueWeight()},
        {E::BlueDifferenceScale(), L::BlueDifferenceScale()},
        {E::RedDifferenceScale(), L::RedDifferenceScale()},
        {E::DifferenceOffset(), L::DifferenceOffset()},
    };
    for (const auto& c : constants)
        EXPECT_EQ(c.emulated, FromHardware(c.literal)) << c.literal;
}

// Every input of every conversion, in slices so that each slice stays quick.
enum class Conversion { Load, Edit, Reset };

struct Slice {
    Conversion conversion;
    std::uint32_t first;
};

// Must divide 2^24 so that the slices tile the inputs without gap or overlap: 16 slices for each
// conversion, 48 in all.
constexpr std::uint32_t SliceSize = 1u << 20;

class ConversionSweep : public testing::TestWithParam<Slice> {};

TEST_P(ConversionSweep, EmulationGivesTheHardwareBytes) {
    ASSERT_TRUE(HardwareExtended);
    const Slice slice = GetParam();
    int failures = 0;
    for (std::uint32_t v = slice.first; v < slice.first + SliceSize && failures < 10; ++v) {
        std::uint32_t emulated = 0;
        std::uint32_t hardware = 0;
        switch (slice.conversion) {
        case Conversion::Load:
            emulated = RawToDisplayIn<Extended80>(v);
            hardware = RawToDisplayIn<long double>(v);
            break;
        case Conversion::Edit:
            emulated = DisplayToRawIn<Extended80>(v, 0xFF000000u);
            hardware = DisplayToRawIn<long double>(v, 0xFF000000u);
            break;
        case Conversion::Reset:
            emulated = ResetToDisplayIn<Extended80>(v);
            hardware = ResetToDisplayIn<long double>(v);
            break;
        }
        if (emulated != hardware) {
            ++failures;
            ADD_FAILURE() << std::hex << "input " << v << ": " << emulated << " vs " << hardware;
        }
    }
}

std::vector<Slice> AllSlices() {
    std::vector<Slice> slices;
    for (Conversion c : {Conversion::Load, Conversion::Edit, Conversion::Reset})
        for (std::uint32_t first = 0; first < (1u << 24); first += SliceSize)
            slices.push_back({c, first});
    return slices;
}

// The names are indexed by enumerator value, so their order must follow Conversion. The slice of
// Load starting at 0x300000 becomes Load_3; test names must be unique.
std::string SliceName(const testing::TestParamInfo<Slice>& info) {
    static const char* const names[] = {"Load", "Edit", "Reset"};
    return std::string(names[static_cast<int>(info.param.conversion)]) + "_" +
           std::to_string(info.param.first / SliceSize);
}

INSTANTIATE_TEST_SUITE_P(AllInputs, ConversionSweep, testing::ValuesIn(AllSlices()), SliceName);

} // namespace
} // namespace tessaline
