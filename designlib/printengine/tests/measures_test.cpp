/*
 * Tests the measure helpers: unit codes to hundredths of a millimetre, hundredths to and from
 * device pixels with halves rounded to even, the change notice of TVLPValue, the screen-resolution
 * and printer-offset hooks installed as callbacks, and the round trip between stored pen, brush
 * and font records and live canvas state. ScreenDpi installs a fixed resolution and resets the
 * hook when it goes out of scope, so a test must keep it alive across the checks that depend on
 * it.
 */
#include "designlib/printengine/measures.h"

#include "platform/core/numbers.h"
#include "platform/graphics/canvas.h"

#include <QImage>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

// Pins the screen resolution for one test and gives the real one back.
struct ScreenDpi
{
    explicit ScreenDpi(int dpi)
    {
        VLPSetScreenDpiSource([dpi] { return dpi; });
    }
    // Resetting to an empty source keeps the pinned resolution from reaching later tests.
    ~ScreenDpi() { VLPSetScreenDpiSource({}); }
};

} // namespace

TEST(Measures, UnitCodesConvertWithHalvesToEven)
{
    struct Case
    {
        std::uint8_t units;
        Extended x;
        std::int32_t hundredths;
    };
    // Code 1 scales by 100: 0.125 gives 12.5, rounded to the even 12, and 0.375 gives 37.5,
    // rounded to 38. Code 3 scales by 2540 and code 2 by 1000, while codes 0, 7 and 255 keep the
    // value as hundredths, only rounded: 2.5 to 2, 3.5 to 4.
    const Case cases[] = {
        {3, 8.5L, 21590}, {2, 1.25L, 1250},  {0, 123.6L, 124}, {1, 0.125L, 12},
        {1, 0.375L, 38},  {1, -0.125L, -12}, {2, 0.0625L, 62}, {3, 1, 2540},
        {7, 2.5L, 2},     {255, 3.5L, 4},    {1, 210, 21000},  {3, 0.5L, 1270},
    };
    for (const Case &c : cases)
        EXPECT_EQ(UnitsToHundredthMM(c.units, c.x), c.hundredths) << int(c.units) << " " << double(c.x);
    // The enum overload agrees with the byte code 3 used above for inches.
    EXPECT_EQ(UnitsToHundredthMM(VLPUnitCode::Inches, 1), 2540);
}

TEST(Measures, ValueSettersFireEvenWhenUnchanged)
{
    TVLPValue value;
    std::vector<TVLPValue *> senders;
    value.OnChange = [&](TVLPValue *sender) { senders.push_back(sender); };
    value.SetMillimeters(10);
    // The same value set twice still notifies, so OnChange cannot be read as a real change.
    value.SetMillimeters(10);
    EXPECT_EQ(value.Value(), 1000);
    // One centimetre stores the same 1000 hundredths and notifies all the same.
    value.SetCentimeters(1);
    EXPECT_EQ(value.Value(), 1000);
    value.SetInches(1);
    EXPECT_EQ(value.Value(), 2540);
    value.SetValue(2540);
    // Five setter calls give five notices, each naming the value itself as sender.
    ASSERT_EQ(senders.size(), 5u);
    for (TVLPValue *s : senders)
        EXPECT_EQ(s, &value);
    EXPECT_DOUBLE_EQ(double(value.GetMillimeters()), 25.4);
    EXPECT_DOUBLE_EQ(double(value.GetCentimeters()), 2.54);
    EXPECT_DOUBLE_EQ(double(value.GetInches()), 1.0);
}

TEST(Measures, OneInchAtEveryResolution)
{
    {
        ScreenDpi dpi(96);
        TVLPValue inch(2540);
        EXPECT_EQ(inch.GetScreenPixels(), 96);
        EXPECT_EQ(VLPHundredthsToScreenPixels(2540), 96);
        EXPECT_EQ(VLPHundredthsToScreenPixels(1270), 48);
    }
    {
        ScreenDpi dpi(120);
        EXPECT_EQ(VLPHundredthsToScreenPixels(2540), 120);
    }
    // The third argument is an offset in device pixels subtracted after scaling: 2540 hundredths
    // at 600 dpi is 600 pixels, less 50 gives 550.
    EXPECT_EQ(VLPDevicePosition(2540, 600, 0), 600);
    EXPECT_EQ(VLPDevicePosition(2540, 600, 50), 550);
    EXPECT_EQ(VLPDevicePosition(2540, 96, 0), 96);
    EXPECT_EQ(VLPDevicePosition(1000, 254, 0), 100); // 10 px per mm
    // 14 hundredths at 254 dpi is 1.4 pixels, rounding to 1.
    EXPECT_EQ(VLPDevicePosition(14, 254, 0), 1);
    // -16 hundredths is -1.6 pixels, rounding to -2, and the offset of 3 takes it to -5.
    EXPECT_EQ(VLPDevicePosition(-16, 254, 3), -5);
}

// The integer path must give the 80-bit product's rounding everywhere:
// ties (a position exactly half way, rounded to the even pixel), their
// neighbours, negative lengths and the ends of the 32-bit range, at the
// resolutions pages are drawn at.
TEST(Measures, DevicePositionsRoundAsTheExtendedProduct)
{
    // The reference pixel count, computed in Extended floating point and rounded by Round, which
    // the integer routine must match exactly.
    const auto extended = [](std::int32_t v, int dpi) { return Round(dpi * VLPHundredthsToInches(v)); };
    // 1270 and 3810 are half and one and a half inches, 2539 and 2541 sit either side of an inch,
    // and the 32-bit ends check that the product cannot overflow.
    std::vector<std::int32_t> lengths = {0,
                                         1,
                                         -1,
                                         1270,
                                         -1270,
                                         3810,
                                         6350,
                                         2539,
                                         2541,
                                         26,
                                         27,
                                         -27,
                                         std::numeric_limits<std::int32_t>::max(),
                                         std::numeric_limits<std::int32_t>::min()};
    // A sweep every 7 hundredths over plus or minus 300 mm fills the ground between the chosen
    // values.
    for (std::int32_t v = -30000; v <= 30000; v += 7)
        lengths.push_back(v);
    for (const int dpi : {1, 72, 96, 150, 254, 300, 360, 600, 720, 1200, 2400, 9600})
        for (const std::int32_t v : lengths) {
            // v and v +- 1 around the ties of this resolution as well
            for (const std::int64_t w : {std::int64_t{v}, std::int64_t{v} + 1, std::int64_t{v} - 1}) {
                // The neighbours of the 32-bit ends fall outside the type, so they are skipped.
                if (w < std::numeric_limits<std::int32_t>::min() ||
                    w > std::numeric_limits<std::int32_t>::max())
                    continue;
                const auto length = static_cast<std::int32_t>(w);
                ASSERT_EQ(VLPRoundedDevicePosition(length, dpi), extended(length, dpi))
                    << length << " at " << dpi << " dpi";
            }
        }
    // Exactly half way: 1270 hundredths at 1 dpi is 0.5 pixel, 3810 is 1.5.
    EXPECT_EQ(VLPRoundedDevicePosition(1270, 1), 0);
    EXPECT_EQ(VLPRoundedDevicePosition(3810, 1), 2);
    EXPECT_EQ(VLPRoundedDevicePosition(-1270, 1), 0);
}

TEST(Measures, PixelsBecomeHundredthsAsTheExtendedQuotient)
{
    // Every pixel count from -5000 to 20000 at six resolutions must equal the Extended quotient
    // rounded the same way.
    for (const int dpi : {72, 96, 150, 300, 600, 1200})
        for (std::int64_t pixels = -5000; pixels <= 20000; ++pixels)
            ASSERT_EQ(VLPPixelsToHundredths(pixels, dpi), Round(static_cast<Extended>(pixels) * 2540 / dpi))
                << pixels << " at " << dpi << " dpi";
    // 3 pixels at 96 dpi are 79.375 hundredths; 6 are 158.75 (no ties at
    // 96 dpi), and at 1016 dpi 1 pixel is 2.5, which goes to the even 2.
    EXPECT_EQ(VLPPixelsToHundredths(3, 96), 79);
    EXPECT_EQ(VLPPixelsToHundredths(1, 1016), 2);
    // 3 pixels at 1016 dpi are 7.5 hundredths, a tie that goes to the even 8.
    EXPECT_EQ(VLPPixelsToHundredths(3, 1016), 8);
}

TEST(Measures, ConversionsAndUnitsRecord)
{
    EXPECT_DOUBLE_EQ(double(VLPHundredthsToMillimeters(1234)), 12.34);
    EXPECT_DOUBLE_EQ(double(VLPHundredthsToCentimeters(1234)), 1.234);
    EXPECT_DOUBLE_EQ(double(VLPHundredthsToInches(5080)), 2.0);
    // One call fills all four views of the same length.
    const TVLPUnits u = VLPMakeUnits(2540);
    EXPECT_EQ(u.Hundredths, 2540);
    EXPECT_DOUBLE_EQ(double(u.Millimeters), 25.4);
    EXPECT_DOUBLE_EQ(double(u.Centimeters), 2.54);
    EXPECT_DOUBLE_EQ(double(u.Inches), 1.0);
}

TEST(Measures, DeviceQueriesReadTheCanvas)
{
    QImage img(10, 10, QImage::Format_RGB32);
    // 10000 dots per metre is 254 dots per inch, ten per millimetre.
    img.setDotsPerMeterX(10000);
    img.setDotsPerMeterY(10000);
    EXPECT_EQ(VLPGetDeviceDPI(img), 254);
    Canvas canvas(&img);
    EXPECT_EQ(VLPGetDeviceDPI(canvas), 254);
    EXPECT_EQ(VLPMillimetersToDevice(canvas, 5), 50);
    EXPECT_EQ(VLPMillimetersToDevice(canvas, 0.125L), 1); // 1.25 px
    // The canvas's own resolution, once set, decides the conversion instead of the image's.
    canvas.setDpi(600);
    EXPECT_EQ(VLPMillimetersToDevice(canvas, 25.4L), 600);
}

TEST(Measures, PrinterOffsetsComeFromTheInstalledSource)
{
    // With no source installed both offsets are zero.
    EXPECT_EQ(VLPPrinterOffsetX(), 0);
    EXPECT_EQ(VLPPrinterOffsetY(), 0);
    VLPSetPrinterOffsetSource([] { return QPoint(50, 60); });
    EXPECT_EQ(VLPPrinterOffsetX(), 50);
    EXPECT_EQ(VLPPrinterOffsetY(), 60);
    // Clearing the source brings back zero offsets.
    VLPSetPrinterOffsetSource({});
    EXPECT_EQ(VLPPrinterOffsetX(), 0);
}

TEST(Measures, RecordsRoundTripThroughCanvasState)
{
    // The middle field is the style byte; 2 gives a dotted pen.
    const TVLPPenRec pen{clRed, 2, 3};
    CanvasPen livePen;
    VLPRecToPen(pen, livePen);
    EXPECT_EQ(livePen.style, PenStyle::Dot);
    EXPECT_EQ(VLPPenToRec(livePen), pen);

    // Brush style byte 5 gives the backward-diagonal hatch.
    const TVLPBrushRec brush{clBlue, 5};
    CanvasBrush liveBrush;
    VLPRecToBrush(brush, liveBrush);
    EXPECT_EQ(liveBrush.style, BrushStyle::BDiagonal);
    EXPECT_EQ(VLPBrushToRec(liveBrush), brush);

    // A non-Latin face name and two combined style flags must come back unchanged.
    const TVLPFont font{clGreen, QStringLiteral("굴림"), 14, FontBold | FontStrikeOut};
    CanvasFont liveFont;
    VLPRecToFont(font, liveFont);
    EXPECT_EQ(VLPFontToRec(liveFont), font);

    // A style byte no style has becomes the first one rather than garbage.
    VLPRecToPen({clBlack, 42, 1}, livePen);
    EXPECT_EQ(livePen.style, PenStyle::Solid);
}

TEST(Measures, MinAndMax)
{
    EXPECT_EQ(VLPMin(3, -4), -4);
    EXPECT_EQ(VLPMax(3, -4), 3);
    // The Extended form keeps fractional lengths that the integer form would not take.
    EXPECT_EQ(VLPMinExt(2.5L, 2.25L), 2.25L);
}
