#pragma once

#include "image/DisplayColour.h"
#include "image/Extended80.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#if defined(__FAST_MATH__)
#error "The colour conversions need exact IEEE rounding; build without -ffast-math."
#endif

// The three palette conversions, written once for any number type with a 64-bit significand
// and round-to-nearest-even operations. Every operation appears in the order the stored
// palettes were made with, left to right; a translation unit that instantiates these with
// long double must be compiled with -ffp-contract=off so that nothing is fused.

namespace tessaline {

// The hardware's own type where long double is the x87 extended format, the integer
// emulation everywhere else.
using ConversionReal =
    std::conditional_t<std::numeric_limits<long double>::digits == 64, long double, Extended80>;

namespace detail {

// 1.5 * 2^(p - 1) for a significand of p bits: next to it the spacing of Float is 1.
template <class Float> constexpr Float IntegerSpacingShift() {
    Float shift = 1.5;
    for (int i = 1; i < std::numeric_limits<Float>::digits; ++i)
        shift *= 2;
    return shift;
}

} // namespace detail

// The integer nearest to x, ties to the even neighbour, in the default rounding mode, which
// is also the one every operation of the conversions relies on. |x| must stay below 2^51.
inline std::int64_t NearestInteger(long double x) {
    // Where the spacing is 1 the addition itself rounds x to an integer and the subtraction
    // is exact. Passing through double (exact below 2^53) makes the integer conversion a
    // truncation of a whole number: on x87 a direct one switches the control word, which
    // costs more than the whole rounding.
    constexpr long double shift = detail::IntegerSpacingShift<long double>();
    const long double whole = (x + shift) - shift;
    return static_cast<std::int64_t>(static_cast<double>(whole));
}

inline std::int64_t NearestInteger(double x) {
    constexpr double shift = detail::IntegerSpacingShift<double>();
    return static_cast<std::int64_t>((x + shift) - shift);
}

template <class Real> struct ColourConstants;

template <> struct ColourConstants<long double> {
    static constexpr long double CrToRed() { return 1.370705L; }
    static constexpr long double CrToGreen() { return 0.698001L; }
    static constexpr long double CbToGreen() { return 0.337663L; }
    static constexpr long double CbToBlue() { return 1.732446L; }
    static constexpr long double RedWeight() { return 0.299L; }
    static constexpr long double GreenWeight() { return 0.587L; }
    static constexpr long double BlueWeight() { return 0.114L; }
    static constexpr long double BlueDifferenceScale() { return 0.564L; }
    static constexpr long double RedDifferenceScale() { return 0.713L; }
    static constexpr long double DifferenceOffset() { return 127.5L; }
};

// Only for the load conversion, whose values never come near a half: double gives the same
// bytes there for every raw entry.
template <> struct ColourConstants<double> {
    static constexpr double CrToRed() { return 1.370705; }
    static constexpr double CrToGreen() { return 0.698001; }
    static constexpr double CbToGreen() { return 0.337663; }
    static constexpr double CbToBlue() { return 1.732446; }
};

template <> struct ColourConstants<Extended80> {
    static const Extended80& CrToRed() { return Decimal<1370705, 1000000>(); }
    static const Extended80& CrToGreen() { return Decimal<698001, 1000000>(); }
    static const Extended80& CbToGreen() { return Decimal<337663, 1000000>(); }
    static const Extended80& CbToBlue() { return Decimal<1732446, 1000000>(); }
    static const Extended80& RedWeight() { return Decimal<299, 1000>(); }
    static const Extended80& GreenWeight() { return Decimal<587, 1000>(); }
    static const Extended80& BlueWeight() { return Decimal<114, 1000>(); }
    static const Extended80& BlueDifferenceScale() { return Decimal<564, 1000>(); }
    static const Extended80& RedDifferenceScale() { return Decimal<713, 1000>(); }
    static const Extended80& DifferenceOffset() { return Decimal<1275, 10>(); }

private:
    // A decimal literal's value in the format is the quotient of its digits by a power of
    // ten, rounded once.
    template <std::int64_t Numerator, std::int64_t Denominator> static const Extended80& Decimal() {
        static const Extended80 value = Extended80::Quotient(Numerator, Denominator);
        return value;
    }
};

namespace colourbytes {

constexpr std::int64_t Luma(std::uint32_t raw) {
    return raw & 0xFF;
}
constexpr std::int64_t BlueDifference(std::uint32_t raw) {
    return (raw >> 8) & 0xFF;
}
constexpr std::int64_t RedDifference(std::uint32_t raw) {
    return (raw >> 16) & 0xFF;
}

// Only the low 8 bits of a channel survive: out-of-range values wrap, they are not clamped.
constexpr std::uint32_t Low8(std::int64_t v) {
    return static_cast<std::uint32_t>(v) & 0xFF;
}

constexpr DisplayColour Pack(std::int64_t r, std::int64_t g, std::int64_t b) {
    return Low8(b) << 16 | Low8(g) << 8 | Low8(r);
}

// Cr - 127.5 truncated toward zero.
constexpr std::int64_t TruncatedOffset(std::int64_t v) {
    return v >= 128 ? v - 128 : v - 127;
}

} // namespace colourbytes

// A colour's channels as rounded, before only their low 8 bits are kept.
struct WholeChannels {
    std::int64_t Red = 0;
    std::int64_t Green = 0;
    std::int64_t Blue = 0;
};

template <class Real> WholeChannels RawToChannelsIn(std::uint32_t raw) {
    using K = ColourConstants<Real>;
    using namespace colourbytes;
    const Real y = Real(Luma(raw));
    const Real cb = Real(BlueDifference(raw) - 128);
    const Real cr = Real(RedDifference(raw) - 128);
    return {NearestInteger(y + K::CrToRed() * cr),
            NearestInteger(y - K::CrToGreen() * cr - K::CbToGreen() * cb),
            NearestInteger(y + K::CbToBlue() * cb)};
}

template <class Real> DisplayColour RawToDisplayIn(std::uint32_t raw) {
    const WholeChannels c = RawToChannelsIn<Real>(raw);
    return colourbytes::Pack(c.Red, c.Green, c.Blue);
}

template <class Real>
std::uint32_t DisplayToRawIn(DisplayColour colour, std::uint32_t previousRaw) {
    using K = ColourConstants<Real>;
    using namespace colourbytes;
    const Real r = Real(std::int64_t{RedOf(colour)});
    const Real g = Real(std::int64_t{GreenOf(colour)});
    const Real b = Real(std::int64_t{BlueOf(colour)});
    const Real yf = K::RedWeight() * r + K::GreenWeight() * g + K::BlueWeight() * b;
    const std::int64_t y = NearestInteger(yf);
    const std::int64_t cb =
        NearestInteger((b - yf) * K::BlueDifferenceScale() + K::DifferenceOffset());
    const std::int64_t cr =
        NearestInteger((r - yf) * K::RedDifferenceScale() + K::DifferenceOffset());
    // Editing a colour never changes whether the entry is the transparent one.
    return (previousRaw & 0xFF000000u) | Low8(cr) << 16 | Low8(cb) << 8 | Low8(y);
}

template <class Real> DisplayColour ResetToDisplayIn(std::uint32_t raw) {
    using K = ColourConstants<Real>;
    using namespace colourbytes;
    const Real y = Real(Luma(raw));
    const Real dcb = Real(TruncatedOffset(BlueDifference(raw)));
    const Real dcr = Real(TruncatedOffset(RedDifference(raw)));
    const std::int64_t r = NearestInteger(y + dcr);
    const std::int64_t g =
        NearestInteger(y - (K::RedWeight() * dcr - K::BlueWeight() * dcb) / K::GreenWeight());
    const std::int64_t b = NearestInteger(y + dcb);
    return Pack(r, g, b);
}

} // namespace tessaline
