/*
 * Tests conversions between millimetres, inches and pixels at a given resolution and zoom, and the
 * parser for typed numbers. Object conversion rounds to the nearest pixel and saturates at the int
 * range. Designer-unit conversion rounds halves to even and clamps negatives to 0. Conversions
 * that would divide by a zero resolution or zoom give 0.
 */
#include "designlib/objects/sheettypes.h"
#include "designlib/objects/units.h"

#include <gtest/gtest.h>

TEST(Units, ObjectConversionAtScreenResolutionAndZoom)
{
    const struct
    {
        Extended mm;
        int dpi, zoom, px;
    } cases[] = {
        {25.4L, 96, 100, 96},         {25.4L, 96, 50, 48},    {10, 96, 100, 38},
        {25.4L, 300, 100, 300},       {-25.4L, 96, 100, -96}, {0, 96, 100, 0},
        {1e30L, 96, 100, 2147483647},
    };
    // 10 mm is 37.8 pixels at 96 dpi, giving 38, and 1e30 mm lies far past the int range, so the
    // result stops at 2147483647.
    for (const auto &c : cases)
        EXPECT_EQ(MMToPixels(c.mm, c.dpi, c.zoom), c.px) << static_cast<double>(c.mm) << " " << c.zoom;

    EXPECT_NEAR(static_cast<double>(PixelsToMM(96, 96, 100)), 25.4, 1e-15);
    EXPECT_NEAR(static_cast<double>(PixelsToMM(48, 96, 50)), 25.4, 1e-15);
    // A view without resolution or zoom gives 0 rather than dividing by it.
    EXPECT_EQ(PixelsToMM(96, 96, 0), 0);
    EXPECT_EQ(PixelsToMM(96, 0, 100), 0);
}

TEST(Units, DesignerUnitsRoundHalvesToEvenAndClampAtZero)
{
    const struct
    {
        Extended x;
        TRulerUnit unit;
        int zoom, px;
    } cases[] = {
        {0, TRulerUnit::ruMM, 100, 0},           {-3, TRulerUnit::ruMM, 100, 0},
        {25.4L, TRulerUnit::ruMM, 100, 96},      {10, TRulerUnit::ruMM, 100, 38},
        {40, TRulerUnit::ruMM, 100, 151},        {8, TRulerUnit::ruMM, 100, 30},
        {1, TRulerUnit::ruInch, 100, 96},        {1, TRulerUnit::ruInch, 150, 144},
        {1.0L / 64, TRulerUnit::ruInch, 100, 2}, // 1.5
        {3.0L / 64, TRulerUnit::ruInch, 100, 4}, // 4.5
        {5.0L / 64, TRulerUnit::ruInch, 100, 8}, // 7.5
        {-1, TRulerUnit::ruInch, 100, 0},
    };
    // The inch fractions land exactly on halves: 1/64 inch is 1.5 pixels and becomes 2, 3/64 is
    // 4.5 and becomes 4, and 5/64 is 7.5 and becomes 8. By contrast 40 mm is 151.2 pixels and 8 mm
    // is 30.2.
    for (const auto &c : cases)
        EXPECT_EQ(UnitsToPixels(c.x, c.unit, 96, c.zoom), c.px) << static_cast<double>(c.x);

    EXPECT_EQ(PixelsToUnits(-5, TRulerUnit::ruMM, 96, 100), 0);
    EXPECT_EQ(PixelsToUnits(0, TRulerUnit::ruInch, 96, 100), 0);
    EXPECT_NEAR(static_cast<double>(PixelsToUnits(96, TRulerUnit::ruMM, 96, 100)), 25.4, 1e-15);
    EXPECT_EQ(PixelsToUnits(96, TRulerUnit::ruInch, 96, 100), 1);
    EXPECT_EQ(PixelsToUnits(96, TRulerUnit::ruInch, 96, 0), 0);
}

TEST(Units, InchesRoundTripThroughMillimetres)
{
    EXPECT_EQ(UnitsToMM(1, TRulerUnit::ruInch), 25.4L);
    EXPECT_EQ(MMToUnits(UnitsToMM(1, TRulerUnit::ruInch), TRulerUnit::ruInch), 1);
    EXPECT_EQ(UnitsToMM(2, TRulerUnit::ruInch), 50.8L);
    EXPECT_EQ(MMToUnits(50.8L, TRulerUnit::ruInch), 2);
    EXPECT_EQ(UnitsToMM(7.5L, TRulerUnit::ruMM), 7.5L);
}

TEST(MixValues, ReadsPlainNumbersOnly)
{
    const struct
    {
        const char *text;
        bool ok;
        Extended value;
    } cases[] = {
        {"40", true, 40},  {" 12.5 ", true, 12.5L}, {"0", true, 0},   {"-3", true, -3},  {"", false, 0},
        {"abc", false, 0}, {"1,5", false, 0},       {"4O", false, 0}, {"inf", false, 0}, {"nan", false, 0},
    };
    for (const auto &c : cases) {
        // Starting at 99 shows that a failed read still sets the value to 0 rather than leaving
        // it.
        Extended v = 99;
        EXPECT_EQ(MixValueToExtended(QString::fromUtf8(c.text), v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    Extended wide = 0;
    // Only ASCII digits are read, so these fail like the comma, the letter O, inf and nan above.
    EXPECT_FALSE(MixValueToExtended(QStringLiteral("４０"), wide)); // full-width digits
}
