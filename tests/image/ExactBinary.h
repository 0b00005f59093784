#pragma once

#include <cstdint>
#include <vector>

namespace tessaline::imagetest {

// Unbounded exact binary arithmetic, rounded only on request: an oracle for what a 64-bit
// significand with round-to-nearest-even must give, built without the arithmetic it checks.
class Natural {
public:
    Natural() = default;
    explicit Natural(std::uint64_t v);

    bool isZero() const { return limbs_.empty(); }
    int bitLength() const;
    bool bit(int i) const;
    bool anyBitBelow(int i) const; // some bit at a position < i is set
    Natural shiftedLeft(int n) const;
    Natural shiftedRight(int n) const;
    std::uint32_t divideSmall(std::uint32_t divisor); // in place; returns the remainder
    std::uint64_t low64() const;

    friend Natural operator+(const Natural& a, const Natural& b);
    friend Natural operator-(const Natural& a, const Natural& b); // a >= b
    friend Natural operator*(const Natural& a, const Natural& b);
    friend int Compare(const Natural& a, const Natural& b);

private:
    void trim();
    std::vector<std::uint32_t> limbs_; // little-endian, no leading zero limb
};

// (negative ? -1 : 1) * magnitude * 2^exponent, exactly.
struct Dyadic {
    bool negative = false;
    Natural magnitude;
    int exponent = 0;
};

Dyadic Whole(std::int64_t v);
Dyadic ExactSum(const Dyadic& a, const Dyadic& b);
Dyadic ExactProduct(const Dyadic& a, const Dyadic& b);
Dyadic Negated(Dyadic a);
// The nearest value with at most 64 significant bits, ties to an even last bit.
Dyadic RoundTo64Bits(const Dyadic& x);
// numerator / denominator rounded to 64 significant bits (both positive).
Dyadic NearestTo(std::uint64_t numerator, std::uint32_t denominator);
std::int64_t NearestWhole(const Dyadic& x); // ties to even

// The three operations, each rounded to 64 significant bits.
inline Dyadic Add(const Dyadic& a, const Dyadic& b) {
    return RoundTo64Bits(ExactSum(a, b));
}
inline Dyadic Sub(const Dyadic& a, const Dyadic& b) {
    return RoundTo64Bits(ExactSum(a, Negated(b)));
}
inline Dyadic Mul(const Dyadic& a, const Dyadic& b) {
    return RoundTo64Bits(ExactProduct(a, b));
}

} // namespace tessaline::imagetest
