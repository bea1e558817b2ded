/*
 * Draws TVLPZipBarcode objects and checks their digit bit patterns, bars read back from the image
 * at several resolutions and offsets, the exact pixel geometry at 10 pixels per millimetre,
 * transparency, and the refusal of codes that hold non-digits.
 */
#include "designlib/printengine/zipbarcode.h"
#include "render.h"

#include <gtest/gtest.h>

namespace {

// The background colour as it reads back from the rendered image for clYellow.
constexpr QRgb kYellowPx = 0xFFFFFF00;

std::unique_ptr<TVLPZipBarcode> barcode(const QString &code)
{
    auto z = std::make_unique<TVLPZipBarcode>();
    z->X1 = mm(2), z->Y1 = mm(3), z->X2 = mm(80), z->Y2 = mm(8);
    z->SetZipCode(code);
    z->BackColor = clYellow;
    z->BarColor = clBlack;
    return z;
}

} // namespace

TEST(ZipBarcode, EveryDigitHasFourBarsOfSix)
{
    for (int d = 0; d <= 9; ++d) {
        const int p = TVLPZipBarcode::BarPattern(d);
        EXPECT_EQ(__builtin_popcount(p), 4) << d;
        EXPECT_EQ(p & ~0x3F, 0) << d;
    }
}

TEST(ZipBarcode, BarsReadBackIntoTheDigits)
{
    const QString codes[] = {QStringLiteral("0123456"), QStringLiteral("7890123"), QStringLiteral("4567")};
    for (int dpi : {96, 254, 600}) {
        for (const QString &code : codes) {
            for (QPoint offset : {QPoint(0, 0), QPoint(9, 4)}) {
                auto owned = barcode(code);
                TVLPZipBarcode &z = *owned;
                // The image is dpi*85/25 pixels wide, a little over 85 mm. Bars are read along a
                // row about 2 mm below the barcode's top, starting from its left edge after the
                // offset.
                const QImage img = drawObject(z, dpi, {dpi * 85 / 25, dpi * 12 / 25}, offset);
                const int x0 = VLPDevicePosition(z.X1, dpi, offset.x());
                const int y = VLPDevicePosition(z.Y1, dpi, offset.y()) + dpi * 2 / 25;
                EXPECT_EQ(readBars(img, y, dpi, x0), code) << dpi << " " << offset.x();
            }
        }
    }
}

TEST(ZipBarcode, GeometryAtTenPixelsPerMillimetre)
{
    auto owned = barcode(QStringLiteral("123456")); // six digits
    TVLPZipBarcode &z = *owned;
    const QImage img = drawObject(z, 254, {800, 120});
    // Background for seven digits: 69.02 mm from (20, 30), 4 mm high.
    EXPECT_EQ(inkBox(img), (DeviceRect{20, 30, 20 + 690, 70}));
    // x = 705 lies past the last bar but inside the background, so it reads yellow.
    EXPECT_EQ(img.pixel(705, 50), kYellowPx);
    // Digit 1 is 0x0F: its first bar is at position 2, 33.4 px in, 5.5 px
    // wide (rounded to 6 under halves-to-even), 40 px high.
    EXPECT_EQ(img.pixel(20 + 33, 50), kBlackPx);
    EXPECT_EQ(img.pixel(20 + 38, 50), kBlackPx);
    EXPECT_EQ(img.pixel(20 + 39, 50), kYellowPx);
    EXPECT_EQ(img.pixel(20 + 33, 30), kBlackPx);
    EXPECT_EQ(img.pixel(20 + 33, 69), kBlackPx);
    EXPECT_EQ(img.pixel(20 + 32, 50), kYellowPx);

    z.Transparent = true;
    const QImage clear = drawObject(z, 254, {800, 120});
    // With Transparent set the background is left unpainted, while the bars still draw and decode.
    EXPECT_EQ(clear.pixel(705, 50), kWhitePx);
    EXPECT_EQ(clear.pixel(20 + 33, 50), kBlackPx);
    EXPECT_EQ(readBars(clear, 50, 254, 20), QStringLiteral("123456"));
}

TEST(ZipBarcode, CodeWithANonDigitDrawsNothing)
{
    auto owned = barcode(QStringLiteral("123"));
    TVLPZipBarcode &z = *owned;
    EXPECT_TRUE(z.HasValidZipCode());
    for (const QString &bad : {QStringLiteral("12a4567"), QStringLiteral("123-456"), QStringLiteral(" 123"),
                               QStringLiteral("１２３")}) {
        EXPECT_FALSE(z.SetZipCode(bad)) << bad.toStdString();
        // A rejected code is still stored, and nothing is drawn while it is set.
        EXPECT_EQ(z.ZipCode(), bad);
        EXPECT_TRUE(isBlank(drawObject(z, 254, {800, 120}))) << bad.toStdString();
    }
    EXPECT_TRUE(z.SetZipCode(QString()));
    // An empty code is accepted and inks the same box as a seven-digit code.
    EXPECT_EQ(inkBox(drawObject(z, 254, {800, 120})), (DeviceRect{20, 30, 710, 70}));
}
