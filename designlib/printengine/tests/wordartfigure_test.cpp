#include "designlib/printengine/wordartfigure.h"

#include <gtest/gtest.h>
#include <limits>
#include <numbers>

namespace {

// Shadow distances as the designer measures them at 96 dpi and 100 %.
Extended screenPixels(Extended mm)
{
    return static_cast<Extended>(Round(mm * 96 / 25.4L));
}

WordArtShadow steppedShadow(std::int32_t steps, Extended mm)
{
    WordArtShadow s;
    s.Show = true;
    s.Stepped = true;
    s.TotalSteps = steps;
    s.Distance = mm;
    s.Color = clBlue;
    s.SteppedColor = clRed;
    return s;
}

// The copies' offsets from the text along the x axis (shadow angle 0).
QList<int> offsets(const QList<ShadowCopy> &copies, QPoint anchor)
{
    QList<int> out;
    for (const ShadowCopy &c : copies)
        out << c.at.x() - anchor.x();
    return out;
}

} // namespace

TEST(WordArtFigure, AnglesKeepOneTurn)
{
    const std::pair<std::int64_t, std::int32_t> cases[] = {
        {-30, 330},
        {725, 5},
        {450, 90},
        {360, 0},
        {-360, 0},
        {359, 359},
        {std::numeric_limits<std::int32_t>::min(), 232},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(NormalizeDegrees(in), out) << in;
}

TEST(WordArtFigure, StraightTextIsCentredInItsBox)
{
    // 80 x 20 pixels of text in a 200 x 100 box at (10, 20).
    const DeviceRect box{10, 20, 210, 120};
    const std::pair<std::int32_t, QPoint> cases[] = {
        {0, {70, 60}}, {30, {70, 81}}, {90, {100, 110}}, {150, {139, 98}}, {300, {98, 30}},
    };
    for (const auto &[angle, start] : cases)
        EXPECT_EQ(WordArtLineStart(box, angle, 80, 20), start) << angle;

    // The turned box runs from the start along the text, then down its height.
    EXPECT_EQ(WordArtLineQuad(box, 90, 80, 20), QPolygon({{100, 110}, {100, 30}, {120, 30}, {120, 110}}));
}

TEST(WordArtFigure, ArcCharactersStandOnTheCircle)
{
    // Radius 100, letters 20 high: 565.5 pixels round the middle of the
    // letters, three letters 20 wide.
    const DeviceRect box{0, 0, 200, 300};
    const QList<int> widths{20, 20, 20};
    // Clockwise at the top: upright in the middle, read left to right.
    EXPECT_EQ(WordArtArcLayout(box, widths, 60, 20, 0, false),
              QList<ArcGlyph>({{{67, 6}, 127}, {{89, 1}, 0}, {{111, 1}, -127}}));
    // Counterclockwise at the bottom, on the inner circle: upright there too.
    EXPECT_EQ(WordArtArcLayout(box, widths, 60, 20, 180, true),
              QList<ArcGlyph>({{{74, 176}, -126}, {{91, 180}, 1}, {{109, 180}, 128}}));
    // An angle beyond a turn is the same place.
    EXPECT_EQ(WordArtArcLayout(box, widths, 60, 20, 360, false),
              WordArtArcLayout(box, widths, 60, 20, 0, false));
}

TEST(WordArtFigure, ArcWithoutLengthLaysNothing)
{
    // Radius 10: letters 20 high leave no middle circle, taller ones less.
    for (int th : {20, 21, 40})
        EXPECT_TRUE(WordArtArcLayout({0, 0, 20, 20}, {5, 5}, 10, th, 0, false).isEmpty()) << th;
    EXPECT_EQ(WordArtArcLayout({0, 0, 20, 20}, {5, 5}, 10, 19, 0, false).size(), 2);
}

TEST(WordArtFigure, SteppedShadowDrawsItsDistinctDistancesFarFirst)
{
    const QPoint anchor(50, 50);
    // 1 mm is 4 pixels: a hundred steps come down to five positions.
    QPoint last;
    const QList<ShadowCopy> hundred =
        WordArtShadowCopies(steppedShadow(100, 1), anchor, 0, screenPixels, last);
    EXPECT_EQ(offsets(hundred, anchor), QList<int>({4, 3, 2, 1, 0}));
    EXPECT_EQ(hundred.first().color, clBlue);
    EXPECT_EQ(last, hundred.last().at);

    struct Case
    {
        std::int32_t steps;
        QList<ShadowCopy> copies;
    };
    // 10 mm is 38 pixels; the shadow points up (angle 90 degrees).
    const Case cases[] = {
        {std::numeric_limits<std::int32_t>::min(), {}},
        {-1, {}},
        {0, {}},
        {1, {}},
        {2, {{{50, 12}, clRed}}},
        {3, {{{50, 12}, clBlue}, {{50, 31}, clRed}}},
        {5,
         {{{50, 12}, clBlue}, {{50, 22}, RGB(64, 0, 191)}, {{50, 31}, RGB(127, 0, 128)}, {{50, 41}, clRed}}},
    };
    for (const Case &k : cases) {
        QPoint none;
        EXPECT_EQ(WordArtShadowCopies(steppedShadow(k.steps, 10), anchor, std::numbers::pi_v<Extended> / 2,
                                      screenPixels, none),
                  k.copies)
            << k.steps;
    }

    // A flat shadow: one copy in the shadow colour, whatever was drawn last.
    WordArtShadow flat = steppedShadow(5, 10);
    flat.Stepped = false;
    QPoint here(50, 12);
    EXPECT_EQ(WordArtShadowCopies(flat, anchor, std::numbers::pi_v<Extended> / 2, screenPixels, here),
              QList<ShadowCopy>({{{50, 12}, clBlue}}));
    flat.Show = false;
    EXPECT_TRUE(WordArtShadowCopies(flat, anchor, 0, screenPixels, here).isEmpty());
}

TEST(WordArtFigure, StepCountFromAFileIsHeldToTheDialogsRange)
{
    // Two billion steps are drawn as the largest count the dialog takes:
    // the copies are the same, the far one still in the shadow colour.
    QPoint a, b;
    const QList<ShadowCopy> huge = WordArtShadowCopies(
        steppedShadow(std::numeric_limits<std::int32_t>::max(), 2), {0, 0}, 0, screenPixels, a);
    EXPECT_EQ(huge, WordArtShadowCopies(steppedShadow(kWordArtMaxSteps, 2), {0, 0}, 0, screenPixels, b));
    EXPECT_EQ(offsets(huge, {0, 0}), QList<int>({8, 7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(huge.first().color, clBlue);
}

TEST(WordArtFigure, StraightTextRegionIsItsTurnedBox)
{
    const DeviceRect box{0, 0, 200, 100};
    struct Case
    {
        std::int32_t angle;
        int tw;
        QPoint p;
        bool inside;
    };
    const Case cases[] = {
        {0, 80, {100, 50}, true},   {0, 80, {65, 45}, true},      {0, 80, {50, 50}, false},
        {0, 80, {100, 30}, false},  {90, 80, {100, 20}, true},    {90, 80, {150, 50}, false},
        {90, 160, {100, 50}, true}, {90, 160, {100, 110}, false}, // cut off at the bounds
        {0, 0, {5, 5}, true},                                     // no text: the whole box
        {45, 80, {100, 50}, true},  {45, 80, {20, 20}, false},
    };
    for (const Case &k : cases)
        EXPECT_EQ(WordArtLineRegion(box, k.angle, k.tw, 20).contains(k.p), k.inside)
            << k.angle << " " << k.tw << " (" << k.p.x() << "," << k.p.y() << ")";
}

TEST(WordArtFigure, ArcRegionIsTheRingSectorOfTheText)
{
    // Radius 100 in the top-left square of a 300 x 200 box; the ring band
    // is 20 pixels deep; 60 pixels of text cover 38 degrees.
    const DeviceRect box{0, 0, 300, 200};
    const QPoint top(100, 10), bottom(100, 190), left(10, 100), right(190, 100), centre(100, 100);
    struct Case
    {
        std::int32_t rotate;
        int tw;
        QPoint p;
        bool inside;
    };
    const Case cases[] = {
        {0, 60, top, true},         {0, 60, bottom, false},
        {0, 60, centre, false},     {0, 60, left, false},
        {0, 60, {80, 15}, true},    {0, 60, {55, 25}, false}, // 30 degrees off the middle
        {180, 60, bottom, true},    {180, 60, top, false},
        {270, 60, right, true},     {270, 60, top, false}, // across 0 degrees
        {0, 0, bottom, true},       {0, 0, centre, false}, // no text: the whole ring
        {0, 1, bottom, true},                              // a sector of 0 degrees runs all round
        {0, 1000, left, true},                             // text longer than the circle
        {0, 60, {250, 100}, false},                        // outside the circle's square
    };
    for (const Case &k : cases)
        EXPECT_EQ(WordArtArcRegion(box, k.rotate, k.tw, 20).contains(k.p), k.inside)
            << k.rotate << " " << k.tw << " (" << k.p.x() << "," << k.p.y() << ")";
}
