/*
 * Converts lengths between millimetres, inches and view pixels at a resolution and zoom percent.
 * Every pixel result goes through RoundToPixel, so it is held to the 32-bit range. PixelsPerMM is
 * the factor shared by PixelsToMM and the millimetre branch of UnitsToPixels, while the inch
 * branches work from dpi × zoom directly. The inverse conversions return 0 instead of dividing by
 * a zero view setting.
 */
#include "designlib/objects/units.h"

#include <algorithm>
#include <limits>

std::int32_t RoundToPixel(Extended x)
{
    // The rounded value is kept in 64 bits so it can be compared before narrowing: 3e9 comes out
    // as 2147483647 instead of wrapping.
    const std::int64_t r = Round(x);
    if (r > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (r < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

std::int32_t SaturatedAdd(std::int64_t a, std::int64_t b)
{
    // For operands in the 32-bit range the 64-bit sum cannot overflow: 2147483647 + 10 gives
    // 2147483647.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(a + b, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

Extended PixelsPerMM(int dpi, int zoom)
{
    // At 96 dpi and 100% this is 96 / 25.4 ≈ 3.78 pixels per millimetre.
    return static_cast<Extended>(dpi) / kMMPerInch * zoom / 100;
}

std::int32_t MMToPixels(Extended mm, int dpi, int zoom)
{
    // Kept in this order of operations: the order decides which side of a
    // half the 80-bit product lands on.
    return RoundToPixel(mm * dpi / kMMPerInch * zoom / 100);
}

Extended PixelsToMM(std::int32_t px, int dpi, int zoom)
{
    const Extended factor = PixelsPerMM(dpi, zoom);
    // The negated test also returns 0 when the factor is NaN.
    if (!(factor > 0))
        return 0;
    return px / factor;
}

std::int32_t UnitsToPixels(Extended x, TRulerUnit unit, int dpi, int zoom)
{
    // Unlike MMToPixels, negative and NaN lengths give 0 here.
    if (!(x > 0))
        return 0;
    if (unit == TRulerUnit::ruInch)
        return RoundToPixel(x * (static_cast<Extended>(dpi) * zoom / 100));
    return RoundToPixel(x * PixelsPerMM(dpi, zoom));
}

Extended PixelsToUnits(std::int32_t n, TRulerUnit unit, int dpi, int zoom)
{
    if (n <= 0 || dpi <= 0 || zoom <= 0)
        return 0;
    if (unit == TRulerUnit::ruInch)
        return static_cast<Extended>(n) * 100 / (static_cast<Extended>(dpi) * zoom);
    // 96 pixels at 96 dpi and 100% give 100 / 378 × 96 = 25.4 mm.
    return 100 / (static_cast<Extended>(dpi) / kMMPerInch * zoom) * n;
}

Extended UnitsToMM(Extended x, TRulerUnit unit)
{
    return unit == TRulerUnit::ruInch ? x * kMMPerInch : x;
}

Extended MMToUnits(Extended mm, TRulerUnit unit)
{
    return unit == TRulerUnit::ruInch ? mm / kMMPerInch : mm;
}
