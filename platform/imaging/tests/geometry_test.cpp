/*
 * Checks geometry operations on tiny, known pictures by exact pixel lists: flips, quarter turns,
 * an arbitrary turn with and without a grown canvas, shears, nearest-pixel resizing, and regions
 * carried through turns and mirrors.
 */
#include "platform/imaging/colour.h"
#include "platform/imaging/geometry.h"
#include "platform/imaging/region.h"
#include "platform/imaging/tests/imagingtest.h"

#include <gtest/gtest.h>

using namespace imaging;
using imaging::test::picture;
using imaging::test::pixels;

namespace {

// 3 × 2:  1 2 3
//         4 5 6
Image sixPixels()
{
    return picture({{1, 2, 3}, {4, 5, 6}});
}

TEST(Geometry, FlipsAndQuarterTurnsMovePixelsExactly)
{
    struct Case
    {
        const char *name;
        Image (*op)(const Image &);
        int width, height;
        std::vector<unsigned> expected;
    };
    // pixels lists values row by row. A clockwise quarter turn of the 3 x 2 picture gives a 2 x 3
    // one whose top row is 4 1, because the bottom-left pixel moves to the top. A turn of -9000
    // equals 27000.
    const Case cases[] = {
        {"reverse", [](const Image &i) { return reverse(i); }, 3, 2, {3, 2, 1, 6, 5, 4}},
        {"flip", [](const Image &i) { return flip(i); }, 3, 2, {4, 5, 6, 1, 2, 3}},
        {"clockwise",
         [](const Image &i) { return rotate(i, 9000, true, clWhite); },
         2,
         3,
         {4, 1, 5, 2, 6, 3}},
        {"half turn",
         [](const Image &i) { return rotate(i, 18000, true, clWhite); },
         3,
         2,
         {6, 5, 4, 3, 2, 1}},
        {"anticlockwise",
         [](const Image &i) { return rotate(i, 27000, true, clWhite); },
         2,
         3,
         {3, 6, 2, 5, 1, 4}},
        {"minus quarter",
         [](const Image &i) { return rotate(i, -9000, true, clWhite); },
         2,
         3,
         {3, 6, 2, 5, 1, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Image out = c.op(sixPixels());
        EXPECT_EQ(out.width(), c.width);
        EXPECT_EQ(out.height(), c.height);
        EXPECT_EQ(pixels(out), c.expected);
    }
}

} // namespace

namespace {

TEST(Geometry, ArbitraryTurnIsClockwiseAndGrowsTheCanvasOnlyWhenAsked)
{
    // A red dot right of centre on white: a clockwise eighth turn moves it
    // down and to the right.
    Image dot = blankImage(41, 41, clWhite);
    // The fill reaches only the region's 2 x 2 pixels; freeRegion then drops the region so later
    // turns treat the whole picture alike.
    dot = fill(setRegion(dot, rectRegion({30, 20, 2, 2})), clRed);
    dot = freeRegion(dot);
    // With a grown canvas the corners that no part of the turned picture covers take the fill
    // colour, here black.
    const Image grown = rotate(dot, 4500, true, clBlack);
    EXPECT_GT(grown.width(), 41);
    EXPECT_EQ(grown.pixel(0, 0), qRgb(0, 0, 0)); // uncovered corner takes the fill
    const Image kept = rotate(dot, 4500, false, clWhite);
    ASSERT_EQ(kept.width(), 41);
    ASSERT_EQ(kept.height(), 41);
    // 10 px right of centre turned 45° clockwise: about (28, 28).
    EXPECT_EQ(qRed(kept.pixel(28, 28)), 255);
    EXPECT_LT(qGreen(kept.pixel(28, 28)), 128);
}

TEST(Geometry, ShearGrowsAlongItsDirection)
{
    const Image in = blankImage(100, 50, clBlack);
    // Shearing by 45 degrees shifts the bottom row by the height, so the width grows by 50: 100 +
    // 50 = 150.
    const Image h = shear(in, 4500, true, clWhite);
    EXPECT_EQ(h.width(), 150);
    EXPECT_EQ(h.height(), 50);
    // Positive: the bottom row moves right, so the top right corner is fill.
    EXPECT_EQ(h.pixel(149, 0), qRgb(255, 255, 255));
    EXPECT_EQ(h.pixel(148, 49), qRgb(0, 0, 0));
    // The negative angle shears vertically instead: the height grows by the width, 50 + 100 = 150.
    const Image v = shear(in, -4500, false, clWhite);
    EXPECT_EQ(v.width(), 100);
    EXPECT_EQ(v.height(), 150);
    // 4501 is just over 45 degrees, which is refused.
    EXPECT_THROW(shear(in, 4501, true, clWhite), ImagingError);
}

TEST(Geometry, PlainSizeRepeatsAndDropsPixels)
{
    // Doubling repeats each pixel; halving keeps the first pixel of each pair, so 1 2 3 4 becomes
    // 1 3.
    const Image doubled = size(picture({{1, 2}, {3, 4}}), 4, 2);
    EXPECT_EQ(pixels(doubled), (std::vector<unsigned>{1, 1, 2, 2, 3, 3, 4, 4}));
    const Image halved = size(picture({{1, 2, 3, 4}}), 2, 1);
    EXPECT_EQ(pixels(halved), (std::vector<unsigned>{1, 3}));
    // A zero side is refused, and so is an area of 900 million pixels.
    EXPECT_THROW(size(doubled, 0, 5), ImagingError);
    EXPECT_THROW(size(doubled, 30000, 30000), ImagingError);
}

TEST(Geometry, RegionTurnsWithThePicture)
{
    // The work image of a 200 × 100 rectangle, turned a quarter: its region
    // becomes 100 × 200.
    Image work = regionWorkCopy(setRegion(blankImage(400, 300, clSilver), rectRegion({50, 60, 200, 100})));
    ASSERT_EQ(regionBounds(work), QRect(0, 0, 200, 100));
    const Image turned = rotate(work, 9000, true, clWhite);
    EXPECT_EQ(regionBounds(turned), QRect(0, 0, 100, 200));

    // A shape carried by a flip lands mirrored.
    const Image base = setRegion(blankImage(10, 10, clWhite), rectRegion({1, 2, 3, 4}));
    // Mirroring in a width of 10 moves x to 10 - 1 - 3 = 6. Flipping in a height of 10 moves y to
    // 10 - 2 - 4 = 4.
    EXPECT_EQ(regionBounds(reverse(base)), QRect(6, 2, 3, 4));
    EXPECT_EQ(regionBounds(flip(base)), QRect(1, 4, 3, 4));
}

} // namespace
