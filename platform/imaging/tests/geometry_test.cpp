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
Image sixPixels() { return picture({{1, 2, 3}, {4, 5, 6}}); }

TEST(Geometry, FlipsAndQuarterTurnsMovePixelsExactly)
{
    struct Case
    {
        const char *name;
        Image (*op)(const Image &);
        int width, height;
        std::vector<unsigned> expected;
    };
    const Case cases[] = {
        {"reverse", [](const Image &i) { return reverse(i); }, 3, 2, {3, 2, 1, 6, 5, 4}},
        {"flip", [](const Image &i) { return flip(i); }, 3, 2, {4, 5, 6, 1, 2, 3}},
        {"clockwise", [](const Image &i) { return rotate(i, 9000, true, clWhite); }, 2, 3, {4, 1, 5, 2, 6, 3}},
        {"half turn", [](const Image &i) { return rotate(i, 18000, true, clWhite); }, 3, 2, {6, 5, 4, 3, 2, 1}},
        {"anticlockwise", [](const Image &i) { return rotate(i, 27000, true, clWhite); }, 2, 3, {3, 6, 2, 5, 1, 4}},
        {"minus quarter", [](const Image &i) { return rotate(i, -9000, true, clWhite); }, 2, 3, {3, 6, 2, 5, 1, 4}},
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
