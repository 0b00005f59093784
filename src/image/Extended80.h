#pragma once

#include <cstdint>

namespace tessaline {

// A binary floating-point number with a 64-bit significand, rounded to nearest with ties to
// even after every operation: the arithmetic of the x87 80-bit extended format, done in
// integers so that a machine whose long double is something else still gets the same bytes.
//
// Only finite values are modelled. The exponent is a plain int, so nothing overflows or
// underflows for any value the colour conversions meet; there are no infinities, NaNs,
// subnormals or negative zero, and a division by zero gives zero.
class Extended80 {
public:
    Extended80() = default; // zero
    explicit Extended80(std::int64_t value);

    // The value nearest to (negative ? -1 : 1) * significand * 2^exponent.
    static Extended80 FromParts(bool negative, int exponent, std::uint64_t significand);
    // The value nearest to numerator / denominator, with one rounding: how decimal constants
    // such as 0.299 get the value the format holds for them.
    static Extended80 Quotient(std::int64_t numerator, std::int64_t denominator);

    // The value is (negative() ? -1 : 1) * significand() * 2^exponent(); the significand has
    // its top bit set, or is 0 for zero (then exponent() is 0 and negative() false).
    bool negative() const { return negative_; }
    int exponent() const { return exponent_; }
    std::uint64_t significand() const { return significand_; }

    friend Extended80 operator+(const Extended80& a, const Extended80& b);
    friend Extended80 operator-(const Extended80& a, const Extended80& b);
    friend Extended80 operator*(const Extended80& a, const Extended80& b);
    friend Extended80 operator/(const Extended80& a, const Extended80& b);
    Extended80 operator-() const;
    friend bool operator==(const Extended80& a, const Extended80& b) = default;

    struct Parts; // a rounded result on its way into a value; defined with the arithmetic

private:
    static Extended80 Assemble(const Parts& p);

    bool negative_ = false;
    int exponent_ = 0;
    std::uint64_t significand_ = 0;
};

// The integer nearest to x, ties to the even neighbour. |x| must stay below 2^62.
std::int64_t NearestInteger(const Extended80& x);

} // namespace tessaline
