#include "image/Extended80.h"

#include <bit>

namespace tessaline {

struct Extended80::Parts {
    bool negative;
    int exponent;
    std::uint64_t significand;
};

namespace {

using Parts = Extended80::Parts;

__extension__ typedef unsigned __int128 Wide;

int BitLength(Wide m) {
    const auto high = static_cast<std::uint64_t>(m >> 64);
    if (high != 0)
        return 128 - std::countl_zero(high);
    return 64 - std::countl_zero(static_cast<std::uint64_t>(m));
}

std::uint64_t Magnitude(std::int64_t v) {
    const auto bits = static_cast<std::uint64_t>(v);
    return v < 0 ? ~bits + 1 : bits;
}

// The value nearest to (m + f) * 2^e, where f is 0 when `sticky` is false and lies strictly
// between 0 and 1 when it is true (bits already dropped below the last place of m).
Parts Round(bool negative, Wide m, int e, bool sticky) {
    if (m == 0)
        return {false, 0, 0};
    const int top = BitLength(m) - 1;
    if (top <= 63) {
        // Fits as it is; every caller that sets `sticky` hands over at least 126 bits.
        const int shift = 63 - top;
        return {negative, e - shift, static_cast<std::uint64_t>(m << shift)};
    }
    const int shift = top - 63;
    Wide kept = m >> shift;
    const Wide rest = m & ((Wide{1} << shift) - 1);
    const Wide half = Wide{1} << (shift - 1);
    const bool roundUp = rest > half || (rest == half && (sticky || (kept & 1) != 0));
    int exponent = e + shift;
    if (roundUp)
        ++kept;
    if ((kept >> 64) != 0) {
        kept >>= 1;
        ++exponent;
    }
    return {negative, exponent, static_cast<std::uint64_t>(kept)};
}

bool MagnitudeBelow(const Extended80& a, const Extended80& b) {
    if (a.exponent() != b.exponent())
        return a.exponent() < b.exponent();
    return a.significand() < b.significand();
}

} // namespace

Extended80::Extended80(std::int64_t value) {
    *this = FromParts(value < 0, 0, Magnitude(value));
}

Extended80 Extended80::Assemble(const Parts& p) {
    Extended80 x;
    x.negative_ = p.negative;
    x.exponent_ = p.exponent;
    x.significand_ = p.significand;
    return x;
}

Extended80 Extended80::FromParts(bool negative, int exponent, std::uint64_t significand) {
    return Extended80::Assemble(Round(negative, significand, exponent, false));
}

Extended80 Extended80::Quotient(std::int64_t numerator, std::int64_t denominator) {
    // Both integers are exact in 64 bits, so the division is the only rounding.
    return Extended80(numerator) / Extended80(denominator);
}

Extended80 Extended80::operator-() const {
    Extended80 x = *this;
    if (x.significand_ != 0)
        x.negative_ = !x.negative_;
    return x;
}

Extended80 operator+(const Extended80& a, const Extended80& b) {
    if (b.significand_ == 0)
        return a;
    if (a.significand_ == 0)
        return b;
    const Extended80& big = MagnitudeBelow(a, b) ? b : a;
    const Extended80& small = &big == &a ? b : a;

    // 63 spare bits below both significands: with an alignment of up to 63 places nothing is
    // lost, and beyond that the lost bits only matter as "some", for which the cut point is
    // far enough away.
    const Wide bigBits = Wide{big.significand_} << 63;
    const Wide smallBits = Wide{small.significand_} << 63;
    const long distance = static_cast<long>(big.exponent_) - small.exponent_;
    Wide aligned = 0;
    bool sticky = true;
    if (distance < 128) {
        const int d = static_cast<int>(distance);
        aligned = d == 0 ? smallBits : smallBits >> d;
        sticky = d != 0 && (smallBits & ((Wide{1} << d) - 1)) != 0;
    }

    Wide sum;
    if (big.negative_ == small.negative_) {
        sum = bigBits + aligned;
    } else {
        // bigBits - (aligned + f) = (bigBits - aligned - 1) + (1 - f), and 1 - f is again
        // strictly between 0 and 1.
        sum = bigBits - aligned - (sticky ? 1 : 0);
    }
    return Extended80::Assemble(Round(big.negative_, sum, big.exponent_ - 63, sticky));
}

Extended80 operator-(const Extended80& a, const Extended80& b) {
    return a + -b;
}

Extended80 operator*(const Extended80& a, const Extended80& b) {
    if (a.significand_ == 0 || b.significand_ == 0)
        return Extended80();
    const Wide product = Wide{a.significand_} * b.significand_;
    return Extended80::Assemble(
        Round(a.negative_ != b.negative_, product, a.exponent_ + b.exponent_, false));
}

Extended80 operator/(const Extended80& a, const Extended80& b) {
    if (a.significand_ == 0 || b.significand_ == 0)
        return Extended80();
    // Two steps of long division give a quotient of at least 127 bits and its remainder.
    const Wide first = (Wide{a.significand_} << 64) / b.significand_;
    const Wide firstRest = (Wide{a.significand_} << 64) % b.significand_;
    const Wide second = (firstRest << 64) / b.significand_;
    const Wide secondRest = (firstRest << 64) % b.significand_;
    const Wide quotient = (first << 62) | (second >> 2);
    const bool sticky = (second & 3) != 0 || secondRest != 0;
    return Extended80::Assemble(
        Round(a.negative_ != b.negative_, quotient, a.exponent_ - b.exponent_ - 126, sticky));
}

std::int64_t NearestInteger(const Extended80& x) {
    const std::uint64_t sig = x.significand();
    const int e = x.exponent();
    std::uint64_t magnitude = 0;
    if (sig == 0) {
        magnitude = 0;
    } else if (e >= 0) {
        magnitude = e < 64 ? sig << e : 0; // outside the contract; wraps instead of failing
    } else if (e >= -64) {
        const int shift = -e;
        const Wide bits = sig;
        const auto kept = static_cast<std::uint64_t>(bits >> shift);
        const Wide rest = bits & ((Wide{1} << shift) - 1);
        const Wide half = Wide{1} << (shift - 1);
        magnitude = kept + ((rest > half || (rest == half && (kept & 1) != 0)) ? 1 : 0);
    }
    // Below 2^-65 * 2^64 the value is under one half and rounds to 0.
    const auto value = static_cast<std::int64_t>(magnitude);
    return x.negative() ? -value : value;
}

} // namespace tessaline
