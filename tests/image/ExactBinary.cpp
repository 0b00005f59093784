/*
 * Provides exact binary arithmetic for the image tests without floating point. A Natural is an
 * unsigned number of unlimited length, held in 32-bit limbs with the lowest first; a Dyadic adds a
 * sign and a power of two to it. Sums and products are exact and grow as needed, and rounding is a
 * separate step, half to even, either to 64 significant bits or to a whole number. All of it
 * relies on the top limb never being zero, so operations trim their results.
 */
#include "ExactBinary.h"

#include <algorithm>

namespace tessaline::imagetest {

Natural::Natural(std::uint64_t v) {
    limbs_ = {static_cast<std::uint32_t>(v), static_cast<std::uint32_t>(v >> 32)};
    trim();
}

// Zero is the empty vector. bitLength and Compare give wrong answers if a zero limb is left on
// top.
void Natural::trim() {
    while (!limbs_.empty() && limbs_.back() == 0)
        limbs_.pop_back();
}

int Natural::bitLength() const {
    if (limbs_.empty())
        return 0;
    int top = 31;
    // Ends because the top limb of a trimmed number has a set bit. For 5 it stops at top = 2,
    // giving 3 bits.
    while ((limbs_.back() >> top & 1) == 0)
        --top;
    return static_cast<int>(limbs_.size() - 1) * 32 + top + 1;
}

bool Natural::bit(int i) const {
    const auto limb = static_cast<std::size_t>(i / 32);
    // Positions below 0 or past the top read as 0; the range tests must stand before the access.
    return i >= 0 && limb < limbs_.size() && (limbs_[limb] >> (i % 32) & 1) != 0;
}

bool Natural::anyBitBelow(int i) const {
    for (int k = 0; k < i; ++k)
        if (bit(k))
            return true;
    return false;
}

Natural Natural::shiftedLeft(int n) const {
    Natural r;
    if (isZero())
        return r;
    r.limbs_.assign(static_cast<std::size_t>(n / 32), 0);
    std::uint32_t carry = 0;
    const int s = n % 32;
    for (std::uint32_t limb : limbs_) {
        // A shift by a multiple of 32 is handled apart, since limb >> 32 would be undefined for a
        // 32-bit value.
        r.limbs_.push_back(s == 0 ? limb : (limb << s | carry));
        carry = s == 0 ? 0 : limb >> (32 - s);
    }
    r.limbs_.push_back(carry);
    r.trim();
    return r;
}

Natural Natural::shiftedRight(int n) const {
    Natural r;
    const int length = bitLength();
    // Goes from the top bit down, so the first step already gives the result its full size. Bits
    // below n are discarded without rounding.
    for (int i = length - 1; i >= n; --i) {
        const int target = i - n;
        const auto limb = static_cast<std::size_t>(target / 32);
        if (r.limbs_.size() <= limb)
            r.limbs_.resize(limb + 1, 0);
        if (bit(i))
            r.limbs_[limb] |= 1u << (target % 32);
    }
    r.trim();
    return r;
}

std::uint32_t Natural::divideSmall(std::uint32_t divisor) {
    std::uint64_t rest = 0;
    for (auto it = limbs_.rbegin(); it != limbs_.rend(); ++it) {
        // The remainder is smaller than the divisor, so it fits above the next limb in 64 bits and
        // each quotient fits in one limb. The number itself becomes the quotient; the divisor must
        // not be 0.
        const std::uint64_t current = rest << 32 | *it;
        *it = static_cast<std::uint32_t>(current / divisor);
        rest = current % divisor;
    }
    trim();
    return static_cast<std::uint32_t>(rest);
}

std::uint64_t Natural::low64() const {
    std::uint64_t v = 0;
    // Takes at most the two lowest limbs; anything above 64 bits is cut off.
    for (std::size_t i = std::min<std::size_t>(limbs_.size(), 2); i-- > 0;)
        v = v << 32 | limbs_[i];
    return v;
}

Natural operator+(const Natural& a, const Natural& b) {
    Natural r;
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < std::max(a.limbs_.size(), b.limbs_.size()); ++i) {
        const std::uint64_t sum = carry + (i < a.limbs_.size() ? a.limbs_[i] : 0) +
                                  (i < b.limbs_.size() ? b.limbs_[i] : 0);
        r.limbs_.push_back(static_cast<std::uint32_t>(sum));
        carry = sum >> 32;
    }
    r.limbs_.push_back(static_cast<std::uint32_t>(carry));
    r.trim();
    return r;
}

// Needs a >= b, because a borrow left after the top limb is dropped. ExactSum compares first for
// this reason.
Natural operator-(const Natural& a, const Natural& b) {
    Natural r;
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
        std::int64_t d = static_cast<std::int64_t>(a.limbs_[i]) - borrow -
                         (i < b.limbs_.size() ? static_cast<std::int64_t>(b.limbs_[i]) : 0);
        borrow = d < 0 ? 1 : 0;
        if (d < 0)
            d += std::int64_t{1} << 32;
        r.limbs_.push_back(static_cast<std::uint32_t>(d));
    }
    r.trim();
    return r;
}

Natural operator*(const Natural& a, const Natural& b) {
    Natural r;
    r.limbs_.assign(a.limbs_.size() + b.limbs_.size() + 1, 0);
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
            // Cannot overflow: the largest product plus two full limbs is exactly 2^64 - 1.
            const std::uint64_t t =
                std::uint64_t{a.limbs_[i]} * b.limbs_[j] + r.limbs_[i + j] + carry;
            r.limbs_[i + j] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        for (std::size_t k = i + b.limbs_.size(); carry != 0; ++k) {
            const std::uint64_t t = std::uint64_t{r.limbs_[k]} + carry;
            r.limbs_[k] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
    }
    r.trim();
    return r;
}

int Compare(const Natural& a, const Natural& b) {
    // With no zero limbs on top, the longer number is the larger.
    if (a.limbs_.size() != b.limbs_.size())
        return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;)
        if (a.limbs_[i] != b.limbs_[i])
            return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    return 0;
}

Dyadic Whole(std::int64_t v) {
    // Negating as unsigned also works for the smallest int64, whose magnitude has no signed
    // counterpart.
    const std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : v;
    return {v < 0, Natural(magnitude), 0};
}

Dyadic Negated(Dyadic a) {
    a.negative = !a.negative;
    return a;
}

Dyadic ExactSum(const Dyadic& a, const Dyadic& b) {
    // Both are brought to the smaller exponent, so the shifts are never negative. 3 * 2^1 + 1 *
    // 2^-1 becomes 12 + 1 at exponent -1, which is 6.5.
    const int e = std::min(a.exponent, b.exponent);
    const Natural x = a.magnitude.shiftedLeft(a.exponent - e);
    const Natural y = b.magnitude.shiftedLeft(b.exponent - e);
    if (a.negative == b.negative)
        return {a.negative, x + y, e};
    if (Compare(x, y) >= 0)
        return {a.negative, x - y, e};
    return {b.negative, y - x, e};
}

Dyadic ExactProduct(const Dyadic& a, const Dyadic& b) {
    return {a.negative != b.negative, a.magnitude * b.magnitude, a.exponent + b.exponent};
}

namespace {

// Drop `shift` low bits of the magnitude, rounding half to even.
Dyadic DropBits(const Dyadic& x, int shift) {
    Natural kept = x.magnitude.shiftedRight(shift);
    const bool half = x.magnitude.bit(shift - 1);
    const bool more = x.magnitude.anyBitBelow(shift - 1);
    // Dropping 2 bits, 1010 (2.5) stays at 2, 1110 (3.5) goes to 4, and 1011 (2.75) goes to 3
    // because a bit lies below the half.
    if (half && (more || kept.bit(0)))
        kept = kept + Natural(1);
    return {x.negative, kept, x.exponent + shift};
}

} // namespace

Dyadic RoundTo64Bits(const Dyadic& x) {
    const int excess = x.magnitude.bitLength() - 64;
    return excess > 0 ? DropBits(x, excess) : x;
}

Dyadic NearestTo(std::uint64_t numerator, std::uint32_t denominator) {
    // Scale so that the integer quotient has 66 bits, then round those as any other value:
    // the remainder only tells whether something lies below the last kept bit.
    int scale = 0;
    Natural q;
    std::uint32_t rest = 0;
    for (;; ++scale) {
        // Rebuilt from the numerator each time, as divideSmall overwrites it. The numerator must
        // not be 0, or the quotient would never reach 66 bits.
        q = Natural(numerator).shiftedLeft(scale);
        rest = q.divideSmall(denominator);
        if (q.bitLength() >= 66)
            break;
    }
    // A non-zero remainder is a bit far below the ones kept: append it as a sticky bit.
    Dyadic exact{false, q.shiftedLeft(1) + Natural(rest != 0 ? 1 : 0), -scale - 1};
    // The value has 67 bits here, so three are rounded away: two of the quotient and the sticky
    // one, which keeps an inexact quotient from passing as a tie.
    return RoundTo64Bits(exact);
}

std::int64_t NearestWhole(const Dyadic& x) {
    // A negative exponent is rounded up to 0, so the shift below is never negative: 45 * 2^-1 =
    // 22.5 gives 22. The sign is applied afterwards, so -22.5 gives -22.
    const Dyadic whole = x.exponent >= 0 ? x : DropBits(x, -x.exponent);
    const auto magnitude =
        static_cast<std::int64_t>(whole.magnitude.shiftedLeft(whole.exponent).low64());
    return x.negative ? -magnitude : magnitude;
}

} // namespace tessaline::imagetest
