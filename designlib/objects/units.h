#pragma once

#include "platform/core/numbers.h"

#include <cstdint>

// Conversions between the lengths a design keeps (millimetres, or inches
// when the user works in inches) and the pixels of a view at a screen
// resolution and zoom.  The designer, its rulers and the design objects all
// convert through here, so a length lands on the same pixel everywhere.

// The unit in which the user reads and types lengths; stored in designs as
// a byte.
enum class TRulerUnit : std::uint8_t {
    ruMM = 0,
    ruInch = 1,
};

inline constexpr Extended kMMPerInch = 25.4L;
// The logical resolution assumed when no screen is known (and in tests).
inline constexpr int kDefaultScreenDpi = 96;

// Pixels per millimetre at dpi and zoom percent: dpi / 25.4 × zoom / 100.
Extended PixelsPerMM(int dpi, int zoom);

// A design object's conversion: mm × dpi / 25.4 × zoom / 100, halves to
// even.  Negative lengths (an object left of the origin) convert as they
// are.
std::int32_t MMToPixels(Extended mm, int dpi, int zoom);
// The inverse, not rounded; 0 when dpi or zoom is not positive, so a bad
// view setting never divides by zero.
Extended PixelsToMM(std::int32_t px, int dpi, int zoom);

// The designer's conversion of lengths in its ruler unit: 0 for values not
// greater than 0; otherwise x × (dpi / 25.4 × zoom / 100) for millimetres,
// x × (dpi × zoom / 100) for inches, halves to even.
std::int32_t UnitsToPixels(Extended x, TRulerUnit unit, int dpi, int zoom);
// The inverse: 0 for n ≤ 0 (and for a view without dpi or zoom).
Extended PixelsToUnits(std::int32_t n, TRulerUnit unit, int dpi, int zoom);

// Lengths in the ruler unit to stored millimetres and back.
Extended UnitsToMM(Extended x, TRulerUnit unit);
Extended MMToUnits(Extended mm, TRulerUnit unit);

// A pixel count from an unrounded value, halves to even, held to the 32-bit
// range that pixel coordinates live in.
std::int32_t RoundToPixel(Extended x);
// a + b held within the 32-bit range: pixel positions of huge lengths stay
// at the edge of the range instead of wrapping round.
std::int32_t SaturatedAdd(std::int64_t a, std::int64_t b);
