#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// The number rules every design and print computation depends on.  Stored
// designs were computed with 80-bit extended floats and banker's rounding, so
// positions only come out identical when we keep exactly those rules.

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended must be the x87 80-bit format (64-bit significand)");

// Nearest integer, halves to the even neighbour (the FPU's default mode).
// Non-finite input gives 0; values beyond the 64-bit range saturate.
std::int64_t Round(Extended x);

// Round for a value that is a double already (a Qt measure, a device
// coordinate): the same result, halves to even, without going through the
// 80-bit unit.  Widening a double is exact, so both give the same integer.
inline std::int64_t RoundDouble(double x)
{
    if (!std::isfinite(x))
        return 0;
    const double r = std::nearbyint(x);
    // 2^63 is the first double above the 64-bit range.
    if (r >= 9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::max();
    if (r <= -9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(r);
}

// Fraction cut toward zero; non-finite input gives 0, out-of-range saturates.
std::int64_t Trunc(Extended x);

// (a * b) / c with a 64-bit intermediate, rounded half away from zero.
// A zero divisor, or a result outside the 32-bit range, gives -1.
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c);

// Integer division toward zero that never traps: a zero divisor gives 0.
// Geometry code divides by sizes the user can shrink to nothing.
inline std::int64_t SafeDiv(std::int64_t a, std::int64_t b) { return b == 0 ? 0 : a / b; }

// The 10-byte little-endian image of an Extended, as design files store it:
// 64-bit significand with its explicit integer bit, then 15-bit biased
// exponent and the sign bit.
struct ExtendedBytes
{
    unsigned char b[10];
};
ExtendedBytes EncodeExtended(Extended x);
Extended DecodeExtended(const unsigned char bytes[10]);
