#include "platform/core/numbers.h"

#include <cfenv>
#include <cmath>
#include <cstring>

namespace {

std::int64_t saturate(Extended r)
{
    if (!std::isfinite(r))
        return 0;
    constexpr Extended lo = static_cast<Extended>(std::numeric_limits<std::int64_t>::min());
    constexpr Extended hi = static_cast<Extended>(std::numeric_limits<std::int64_t>::max());
    if (r <= lo)
        return std::numeric_limits<std::int64_t>::min();
    if (r >= hi)
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(r);
}

constexpr int kBias = 16383;
constexpr int kExpMax = 0x7FFF;

} // namespace

std::int64_t Round(Extended x)
{
    // rintl follows the current rounding mode, which nobody in this program
    // changes from round-to-nearest-even.  It gives what nearbyintl gives,
    // but without saving and restoring the floating-point environment on
    // every call (only the inexact flag differs, and nothing reads it).
    return saturate(std::rint(x));
}

std::int64_t Trunc(Extended x)
{
    return saturate(std::trunc(x));
}

std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c)
{
    if (c == 0)
        return -1;
    std::int64_t num = static_cast<std::int64_t>(a) * b;
    std::int64_t den = c;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const std::int64_t half = den / 2;
    const std::int64_t r = num >= 0 ? (num + half) / den : (num - half) / den;
    if (r > std::numeric_limits<std::int32_t>::max() || r < -std::numeric_limits<std::int32_t>::max())
        return -1;
    return static_cast<std::int32_t>(r);
}

ExtendedBytes EncodeExtended(Extended x)
{
    std::uint64_t mant = 0;
    int exp = 0;
    const bool neg = std::signbit(x);
    if (std::isnan(x)) {
        // A NaN goes out as the machine holds it, payload and signalling
        // bit included: what a file stored comes back bit for bit.
        ExtendedBytes out{};
        std::memcpy(out.b, &x, sizeof out.b);
        return out;
    }
    if (std::isinf(x)) {
        exp = kExpMax;
        mant = 0x8000000000000000ull;
    } else if (x != 0) {
        const Extended a = std::fabs(x);
        int e = 0;
        const Extended m = std::frexp(a, &e); // a = m * 2^e, m in [0.5, 1)
        const int biased = e - 1 + kBias;
        if (biased > 0) {
            exp = biased;
            mant = static_cast<std::uint64_t>(std::ldexp(m, 64));
        } else {
            // Denormal: exponent field 0 stands for 2^(1 - bias), no hidden bit.
            exp = 0;
            mant = static_cast<std::uint64_t>(std::ldexp(a, kBias - 1 + 63));
        }
    }
    ExtendedBytes out{};
    for (int i = 0; i < 8; ++i)
        out.b[i] = static_cast<unsigned char>(mant >> (8 * i));
    const unsigned se = static_cast<unsigned>(exp) | (neg ? 0x8000u : 0u);
    out.b[8] = static_cast<unsigned char>(se & 0xFF);
    out.b[9] = static_cast<unsigned char>(se >> 8);
    return out;
}

Extended DecodeExtended(const unsigned char bytes[10])
{
    std::uint64_t mant = 0;
    for (int i = 0; i < 8; ++i)
        mant |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    const unsigned se = bytes[8] | (static_cast<unsigned>(bytes[9]) << 8);
    const bool neg = (se & 0x8000u) != 0;
    const int exp = static_cast<int>(se & 0x7FFFu);
    Extended v = 0;
    if (exp == kExpMax) {
        if ((mant << 1) != 0) {
            // Kept bit for bit (the machine format is this one, see the
            // static_assert), so a signalling NaN or a payload survives.
            std::memcpy(&v, bytes, 10);
            return v;
        }
        v = std::numeric_limits<Extended>::infinity();
    } else if (exp == 0) {
        v = std::ldexp(static_cast<Extended>(mant), 1 - kBias - 63);
    } else {
        v = std::ldexp(static_cast<Extended>(mant), exp - kBias - 63);
    }
    return neg ? -v : v;
}
