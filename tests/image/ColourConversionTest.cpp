/*
 * Checks the conversions between raw palette entries, which pack flag, Cr, Cb and Y, and display
 * colours, along with the hint text for a colour. Each conversion is tested against listed values
 * first and then against a second computation over many inputs. Load and Reset are compared with
 * plain double arithmetic. Storing an edit is compared with exact integer arithmetic from
 * ExactBinary, since some colours fall so close to a half that the precision of the intermediate
 * results decides the stored byte.
 */
#include "image/ColourConversion.h"

#include "ExactBinary.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace tessaline {
namespace {

using imagetest::Dyadic;

// Nothing is masked, so each argument must lie in 0 to 255 or it spills into its neighbours.
// Raw(76, 84, 255, 255) is 0xFFFF544C.
constexpr std::uint32_t Raw(int y, int cb, int cr, int flag) {
    return static_cast<std::uint32_t>(flag) << 24 | static_cast<std::uint32_t>(cr) << 16 |
           static_cast<std::uint32_t>(cb) << 8 | static_cast<std::uint32_t>(y);
}

constexpr std::uint32_t Opaque = 0xFF000000u;

TEST(RawToDisplay, LoadsTheListedEntries) {
    // In the last case Cb - 128 is -44 and Cr - 128 is 127, so red is 76 + 174.08, green 76 -
    // 88.65 + 14.86 and blue 76 - 76.23, which round to 250, 2 and 0.
    const struct {
        std::uint32_t raw;
        DisplayColour colour;
    } cases[] = {
        {Raw(16, 128, 128, 0), MakeDisplayColour(16, 16, 16)},
        {Raw(235, 128, 128, 255), MakeDisplayColour(235, 235, 235)},
        {Raw(128, 0, 128, 0), MakeDisplayColour(128, 171, 162)}, // blue -94 wraps to 162
        {Raw(76, 84, 255, 255), MakeDisplayColour(250, 2, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RawToDisplay(c.raw), c.colour) << std::hex << c.raw;
}

TEST(ResetToDisplay, UsesItsOwnCoarserFormula) {
    // Cb 0 becomes -127 and Cr 128 becomes 0: blue is 128 - 127 = 1, and green 128 - 0.114 * 127 /
    // 0.587 = 103.3.
    EXPECT_EQ(ResetToDisplay(Raw(128, 0, 128, 0)), MakeDisplayColour(128, 103, 1));
    EXPECT_NE(ResetToDisplay(Raw(128, 0, 128, 0)), RawToDisplay(Raw(128, 0, 128, 0)));
    // Offsets are truncated toward zero on both sides of 127.5, so 127 and 128 are neutral.
    EXPECT_EQ(ResetToDisplay(Raw(90, 127, 128, 255)), MakeDisplayColour(90, 90, 90));
    EXPECT_EQ(ResetToDisplay(Raw(90, 128, 127, 255)), MakeDisplayColour(90, 90, 90));
}

TEST(DisplayToRaw, StoresTheListedEdits) {
    const struct {
        DisplayColour colour;
        std::uint32_t previous;
        std::uint32_t raw;
    } cases[] = {
        {MakeDisplayColour(255, 255, 255), Opaque, Raw(255, 128, 128, 255)},
        {MakeDisplayColour(255, 0, 0), Opaque, Raw(76, 84, 255, 255)},
        {MakeDisplayColour(127, 127, 127), Opaque, Raw(127, 127, 127, 255)},
        {MakeDisplayColour(0, 36, 12), Opaque, Raw(23, 122, 111, 255)},
        // The flag byte comes from the entry edited, whatever it holds.
        {MakeDisplayColour(255, 255, 255), 0x00ABCDEFu, Raw(255, 128, 128, 0)},
        {MakeDisplayColour(0, 0, 0), 0x7F000000u, Raw(0, 128, 128, 0x7F)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayToRaw(c.colour, c.previous), c.raw) << std::hex << c.colour;
    // Storing and loading is not an identity, as the factors are not inverses: 0.713 * 1.370705 is
    // about 0.977, so pure red comes back weaker.
    EXPECT_EQ(RawToDisplay(DisplayToRaw(MakeDisplayColour(255, 0, 0), Opaque)),
              MakeDisplayColour(250, 2, 0));
}

// For a grey the colour differences cancel and leave the offset 127.5. An exact tie rounds to the
// even 128; only a luma that comes out a trace above v pulls the sum under the half and gives 127.
TEST(DisplayToRaw, GreysStoreNeutralDifferencesOf127Or128) {
    std::vector<int> both127;
    for (int v = 0; v < 256; ++v) {
        const std::uint32_t raw = DisplayToRaw(MakeDisplayColour(v, v, v), Opaque);
        const int cb = raw >> 8 & 0xFF;
        const int cr = raw >> 16 & 0xFF;
        EXPECT_EQ(raw & 0xFF, static_cast<std::uint32_t>(v));
        EXPECT_EQ(cb, cr) << v;
        EXPECT_TRUE(cb == 127 || cb == 128) << v;
        if (cb == 127)
            both127.push_back(v);
    }
    // Pins how many greys land on 127, which would shift if the precision or the order of the
    // operations changed.
    EXPECT_EQ(both127.size(), 32u);
    for (int v : {127, 254})
        EXPECT_NE(std::find(both127.begin(), both127.end(), v), both127.end()) << v;
    for (int v : {0, 255})
        EXPECT_EQ(std::find(both127.begin(), both127.end(), v), both127.end()) << v;
}

// The edit conversion worked out exactly, rounding to a 64-bit significand after every
// operation, with no floating-point type involved.
std::uint32_t ExactDisplayToRaw(int r, int g, int b) {
    using namespace imagetest;
    const Dyadic kr = NearestTo(299, 1000), kg = NearestTo(587, 1000), kb = NearestTo(114, 1000);
    const Dyadic scaleB = NearestTo(564, 1000), scaleR = NearestTo(713, 1000);
    const Dyadic offset = NearestTo(1275, 10);
    const Dyadic red = Whole(r), green = Whole(g), blue = Whole(b);
    // The grouping matters: red and green are summed before blue is added, and another order could
    // round differently in the last bit.
    const Dyadic yf = Add(Add(Mul(kr, red), Mul(kg, green)), Mul(kb, blue));
    const std::int64_t y = NearestWhole(yf);
    // The differences use the unrounded luma yf, not y.
    const std::int64_t cb = NearestWhole(Add(Mul(Sub(blue, yf), scaleB), offset));
    const std::int64_t cr = NearestWhole(Add(Mul(Sub(red, yf), scaleR), offset));
    // The flag byte is left 0, so callers either pass 0 as the previous entry or add the flag
    // themselves.
    return static_cast<std::uint32_t>((cr & 0xFF) << 16 | (cb & 0xFF) << 8 | (y & 0xFF));
}

// The same formula in double precision, there to show that it fails on the halfway colours.
// nearbyint rounds ties to even in the default mode.
std::uint32_t DoubleDisplayToRaw(int r, int g, int b) {
    const double yf = 0.299 * r + 0.587 * g + 0.114 * b;
    const auto y = static_cast<std::int64_t>(std::nearbyint(yf));
    const auto cb = static_cast<std::int64_t>(std::nearbyint((b - yf) * 0.564 + 127.5));
    const auto cr = static_cast<std::int64_t>(std::nearbyint((r - yf) * 0.713 + 127.5));
    return static_cast<std::uint32_t>((cr & 0xFF) << 16 | (cb & 0xFF) << 8 | (y & 0xFF));
}

// Colours whose decimal value lies on a half: the 64-bit significand decides, and double
// precision lands on the other side.
struct HalfwayColour {
    int r, g, b;
    std::uint32_t raw; // Cr Cb Y
};

// For 0, 36, 12 the luma is 21.132 + 1.368 = 22.5 in decimal. A tie would give the even 22, but
// the listed Y is 0x17 = 23, because the 64-bit sum ends up just above the half.
const HalfwayColour HalfwayColours[] = {
    {0, 36, 12, 0x6F7A17},     {30, 190, 0, 0x3F3C79},    {182, 44, 11, 0xC75851},
    {166, 234, 22, 0x6F21BD},  {211, 183, 35, 0x9A31AF},  {134, 126, 48, 0x8A5778},
    {165, 109, 63, 0x9F5F79},  {118, 14, 0, 0xB5672B},    {173, 59, 10, 0xBC5458},
    {97, 97, 97, 0x7F7F61},    {107, 107, 107, 0x7F7F6B}, {127, 127, 127, 0x7F7F7F},
    {254, 254, 254, 0x7F7FFE},
};

TEST(DisplayToRaw, HalfwayColoursFollowTheExtendedFormat) {
    for (const auto& c : HalfwayColours) {
        SCOPED_TRACE(testing::Message() << c.r << ' ' << c.g << ' ' << c.b);
        EXPECT_EQ(ExactDisplayToRaw(c.r, c.g, c.b), c.raw);
        // Guards the table itself: a colour on which double precision agreed would prove nothing
        // about the extended format.
        EXPECT_NE(DoubleDisplayToRaw(c.r, c.g, c.b), c.raw);
        EXPECT_EQ(DisplayToRaw(MakeDisplayColour(c.r, c.g, c.b), Opaque), c.raw | Opaque);
    }
}

TEST(DisplayToRaw, MatchesExactArithmeticOnGreysAndASample) {
    // The fixed seed makes a failure repeatable.
    std::mt19937_64 rng(5);
    std::vector<DisplayColour> colours;
    colours.reserve(256);
    for (int v = 0; v < 256; ++v)
        colours.push_back(MakeDisplayColour(v, v, v));
    for (int i = 0; i < 2000; ++i)
        colours.push_back(static_cast<DisplayColour>(rng() & 0xFFFFFF));
    for (DisplayColour c : colours)
        ASSERT_EQ(DisplayToRaw(c, 0), ExactDisplayToRaw(RedOf(c), GreenOf(c), BlueOf(c)))
            << std::hex << c;
}

// Load and Reset never come near a half, so double precision, computed here on its own, must
// agree with them everywhere; every seventh entry is checked.
DisplayColour PackWrapped(double r, double g, double b) {
    // Wraps instead of clamping, as the conversions do: -94 becomes 162.
    const auto low = [](double v) { return static_cast<std::uint8_t>(std::llrint(v) & 0xFF); };
    return MakeDisplayColour(low(r), low(g), low(b));
}

TEST(RawToDisplay, AgreesWithDoublePrecisionOnASeventhOfAllEntries) {
    // The step 7 is odd, so the low byte runs through all 256 values while the higher ones
    // advance, in about 2.4 million entries.
    for (std::uint32_t raw = 0; raw < (1u << 24); raw += 7) {
        const int y = raw & 0xFF, cb = (raw >> 8 & 0xFF) - 128, cr = (raw >> 16 & 0xFF) - 128;
        const DisplayColour expected =
            PackWrapped(y + 1.370705 * cr, y - 0.698001 * cr - 0.337663 * cb, y + 1.732446 * cb);
        // The flag is set here although the expected colour is worked out without it, so it must
        // not influence the result.
        ASSERT_EQ(RawToDisplay(raw | Opaque), expected) << std::hex << raw;
    }
}

TEST(ResetToDisplay, AgreesWithDoublePrecisionOnASeventhOfAllEntries) {
    // This is v - 127.5 cut toward zero, in integers: 0 gives -127, 127 and 128 give 0, 255 gives
    // 127.
    const auto truncated = [](int v) { return v >= 128 ? v - 128 : v - 127; };
    for (std::uint32_t raw = 0; raw < (1u << 24); raw += 7) {
        const int y = raw & 0xFF;
        const int dcb = truncated(raw >> 8 & 0xFF), dcr = truncated(raw >> 16 & 0xFF);
        const DisplayColour expected =
            PackWrapped(y + dcr, y - (0.299 * dcr - 0.114 * dcb) / 0.587, y + dcb);
        ASSERT_EQ(ResetToDisplay(raw), expected) << std::hex << raw;
    }
}

TEST(HintText, IsEightUpperCaseHexDigits) {
    EXPECT_EQ(HintText(0x00FF0000), "00FF0000");
    EXPECT_EQ(HintText(0x00ABCDEF), "00ABCDEF");
    EXPECT_EQ(HintText(0), "00000000");
}

} // namespace
} // namespace tessaline
