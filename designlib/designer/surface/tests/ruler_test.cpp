/*
 * Checks how a RulerScale becomes a list of ticks, and how the TVLRuler widget keeps its size,
 * paints its scale and moves its marker. RulerTicks is a pure function: each tick has an offset
 * from the zero point and a position on the ruler. That position is the zero point plus the
 * offset, or minus it for a mirrored tick lying before the zero point. The zero point is indent
 * minus scroll plus origin. The widget tests fix the screen resolution with ScreenDpi before
 * painting, so that pixel rows and columns can be compared exactly.
 */
#include "designlib/designer/surface/ruler.h"

#include "designlib/printengine/measures.h"
#include "platform/core/tcolor.h"

#include <QApplication>
#include <QGridLayout>
#include <QImage>
#include <QSignalSpy>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Installs a fixed screen resolution for as long as it lives, so painted tick positions do not
// depend on the machine's screen.
struct ScreenDpi
{
    explicit ScreenDpi(int dpi)
    {
        VLPSetScreenDpiSource([dpi] { return dpi; });
    }
    // Hands back an empty source on destruction, so later tests do not keep this fixed resolution.
    ~ScreenDpi() { VLPSetScreenDpiSource({}); }
};

// The colour the painting tests expect on tick pixels, compared as a TColor through at().
constexpr TColor kTickColor = 9136990;

// Keeps the ticks at or after the zero point, in the order RulerTicks gave them.
QList<RulerTick> mainTicks(const QList<RulerTick> &ticks)
{
    QList<RulerTick> result;
    for (const RulerTick &t : ticks)
        if (!t.mirrored)
            result << t;
    return result;
}

// Keeps the ticks before the zero point, in their original order, so index 0 is the one nearest
// the zero point.
QList<RulerTick> mirroredTicks(const QList<RulerTick> &ticks)
{
    QList<RulerTick> result;
    for (const RulerTick &t : ticks)
        if (t.mirrored)
            result << t;
    return result;
}

// Reads a pixel as a TColor, so it compares with kTickColor and clBlue in a single type.
TColor at(const QImage &image, int x, int y)
{
    return fromQColor(image.pixelColor(x, y));
}

} // namespace

// Each case pins ticks by index. At 96 dpi a millimetre is 3.78 px, so at zoom 100 the 2 mm step
// lands at 7.56 → 8, 15.12 → 15 and 22.68 → 23, and 10 mm at 37.8 → 38. At zoom 69 the 5 mm step
// is 13.04 → 13, at zoom 70 the 2 mm step is 5.29 → 5, and at zoom 150 the 1 mm step is 5.67 → 6.
TEST(RulerTicks, ZoomBandsChooseStepsMarksAndNumbers)
{
    using K = RulerTickKind;
    struct Tick
    {
        int step; // index among the ticks from the zero point
        // Pixels from the zero point, already rounded.
        int offset;
        K kind;
        const char *number;
    };
    struct Case
    {
        TRulerUnit unit;
        int zoom;
        int dpi;
        std::vector<Tick> ticks;
    };
    const TRulerUnit mm = TRulerUnit::ruMM, inch = TRulerUnit::ruInch;
    const Case cases[] = {
        // A short tick every 2 mm, a number every 10 mm, 37.8 pixels apart.
        {mm,
         100,
         96,
         {{0, 0, K::Numbered, "0"},
          {1, 8, K::Short, ""},
          {2, 15, K::Short, ""},
          {3, 23, K::Short, ""},
          {5, 38, K::Numbered, "1"},
          {10, 76, K::Numbered, "2"}}},
        // Every 5 mm, numbered every 10 mm.
        {mm, 50, 96, {{1, 9, K::Short, ""}, {2, 19, K::Numbered, "1"}, {4, 38, K::Numbered, "2"}}},
        {mm, 69, 96, {{1, 13, K::Short, ""}, {2, 26, K::Numbered, "1"}}},
        {mm, 70, 96, {{1, 5, K::Short, ""}, {5, 26, K::Numbered, "1"}}},
        {mm, 149, 96, {{1, 11, K::Short, ""}, {5, 56, K::Numbered, "1"}}},
        // A tick per millimetre, medium at 5, numbered at 10.
        {mm,
         150,
         96,
         {{1, 6, K::Short, ""},
          {4, 23, K::Short, ""},
          {5, 28, K::Medium, ""},
          {10, 57, K::Numbered, "1"},
          {15, 85, K::Medium, ""}}},
        // Inches: tenths, with the bands at 30 and 69.
        {inch, 29, 96, {{1, 14, K::Short, ""}, {2, 28, K::Numbered, "1"}}},
        {inch, 30, 96, {{1, 6, K::Short, ""}, {5, 29, K::Numbered, "1"}}},
        {inch, 69, 96, {{1, 13, K::Short, ""}, {5, 66, K::Numbered, "1"}}},
        {inch, 70, 96, {{1, 7, K::Short, ""}, {5, 34, K::Medium, ""}, {10, 67, K::Numbered, "1"}}},
        {inch, 100, 96, {{1, 10, K::Short, ""}, {5, 48, K::Medium, ""}, {10, 96, K::Numbered, "1"}}},
        // 7.5 pixels a step: halves go to the even neighbour.
        {inch, 75, 100, {{1, 8, K::Short, ""}, {3, 22, K::Short, ""}, {5, 38, K::Medium, ""}}},
    };
    for (const Case &c : cases) {
        RulerScale scale;
        scale.unit = c.unit;
        scale.zoom = c.zoom;
        scale.pixelsPerInch = c.dpi;
        // Long enough for the farthest tick listed, which is 85 px out at zoom 150.
        scale.length = 1000;
        const QList<RulerTick> ticks = RulerTicks(scale);
        ASSERT_TRUE(mirroredTicks(ticks).isEmpty());
        for (const Tick &t : c.ticks) {
            SCOPED_TRACE(testing::Message()
                         << (c.unit == mm ? "mm" : "inch") << " zoom " << c.zoom << " tick " << t.step);
            ASSERT_LT(t.step, ticks.size());
            const RulerTick &tick = ticks[t.step];
            EXPECT_EQ(tick.offset, t.offset);
            // Indent and scroll are left at zero, so the zero point is the top ruler's origin
            // itself.
            EXPECT_EQ(tick.position, t.offset + kTopRulerOrigin);
            EXPECT_EQ(tick.kind, t.kind);
            EXPECT_EQ(tick.number, QString::fromLatin1(t.number));
        }
        // No tick may reach past the ruler's length.
        EXPECT_LT(ticks.last().position, scale.length);
    }
}

// The zero point is 100 − 50 + 22 = 72. At the default scale the 10 mm tick is 38 px out, so
// after[5] sits at 110 and before[4] at 34.
TEST(RulerTicks, TheScrollMovesTheTicksOnBothSidesOfTheZeroPoint)
{
    RulerScale scale;
    scale.indent = 100;
    scale.scroll = 50;
    scale.length = 400;
    // The label's edge shows at 100 − 50 past the origin 22.
    const QList<RulerTick> ticks = RulerTicks(scale);
    const QList<RulerTick> after = mainTicks(ticks);
    ASSERT_FALSE(after.isEmpty());
    EXPECT_EQ(after.first().position, 72);
    EXPECT_EQ(after.first().number, "0");
    for (const RulerTick &t : after)
        EXPECT_EQ(t.position, 72 + t.offset);
    EXPECT_EQ(after[5].offset, 38);
    EXPECT_EQ(after[5].number, "1");

    // Before the zero point: as far as the origin, no farther.
    const QList<RulerTick> before = mirroredTicks(ticks);
    // Mirrored ticks at 2 to 12 mm have offsets 8, 15, 23, 30, 38 and 45. The one at 14 mm would
    // be 72 − 53 = 19, which is left of the origin 22, so there are exactly six of them.
    ASSERT_EQ(before.size(), 6);
    for (const RulerTick &t : before)
        EXPECT_EQ(t.position, 72 - t.offset);
    EXPECT_EQ(before.last().position, 27);
    EXPECT_EQ(before[4].offset, 38);
    EXPECT_EQ(before[4].number, "1");
}

// Whether the zero point is on the ruler, before it or far past it, each tick must lie in [origin,
// length), match its offset, and leave no gap wider than one step.
TEST(RulerTicks, EveryTickOnTheRulerAndNoneOffItWhereverTheZeroPointLies)
{
    struct Case
    {
        int indent, scroll, zoom;
        TRulerKind kind;
        int origin;
    };
    const Case cases[] = {
        {100, 0, 100, TRulerKind::rkTop, 22},           // zero inside, unscrolled
        {300, 500, 200, TRulerKind::rkTop, 25},         // zero scrolled off the start
        {5000, 0, 150, TRulerKind::rkLeft, 0},          // zero far past the end
        {40, -3000, 50, TRulerKind::rkLeft, 2},         // zero far past the end, zoomed out
        {0, 5000, 100, TRulerKind::rkTop, 22},          // zero far before the start
        {1 << 30, 1 << 30, 800, TRulerKind::rkTop, 22}, // huge but cancelling
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.indent << " " << c.scroll << " zoom " << c.zoom);
        RulerScale scale;
        scale.indent = c.indent;
        scale.scroll = c.scroll;
        scale.zoom = c.zoom;
        scale.kind = c.kind;
        scale.origin = c.origin;
        scale.length = 640;
        // Computed in 64 bits, so the expected value cannot wrap even with the huge indent and
        // scroll.
        const qint64 zero = qint64(c.indent) - c.scroll + c.origin;
        const QList<RulerTick> ticks = RulerTicks(scale);
        for (const RulerTick &t : ticks) {
            EXPECT_GE(t.position, c.origin);
            EXPECT_LT(t.position, scale.length);
            EXPECT_EQ(t.position, t.mirrored ? zero - t.offset : zero + t.offset);
        }
        // No gap wider than a step of the band (and its rounding), at the
        // ends included: no tick that lands on the ruler is left out.
        QList<int> positions;
        for (const RulerTick &t : ticks)
            positions << t.position;
        std::sort(positions.begin(), positions.end());
        ASSERT_GE(positions.size(), 2);
        // The same zoom bands as in the first test: 1 mm above zoom 149, 5 mm below zoom 70, 2 mm
        // otherwise.
        const int band = c.zoom > 149 ? 1 : c.zoom < 70 ? 5 : 2;
        // One step in pixels at 96 dpi, rounded up, plus one pixel for the rounding of positions.
        // For example, zoom 50 gives 3.78 × 0.5 × 5 = 9.45 → 10, then 11.
        const int step = int(std::ceil(96 / 25.4 * c.zoom / 100 * band)) + 1;
        // Both ends are checked too: the first tick may lie at most one step past the origin, and
        // the last at most one step before the final pixel, length − 1.
        EXPECT_LE(positions.first() - c.origin, step);
        EXPECT_LE(scale.length - 1 - positions.last(), step);
        for (qsizetype i = 1; i < positions.size(); ++i)
            EXPECT_LE(positions[i] - positions[i - 1], step);
    }
}

// A zero or negative zoom, or a zero resolution, leaves no positive step, and the result is an
// empty list.
TEST(RulerTicks, ScaleWithoutAPositiveStepHasNoTicks)
{
    for (auto [zoom, dpi] : {std::pair{0, 96}, {-50, 96}, {100, 0}}) {
        RulerScale scale;
        scale.zoom = zoom;
        scale.pixelsPerInch = dpi;
        EXPECT_TRUE(RulerTicks(scale).isEmpty()) << zoom << " " << dpi;
    }
}

TEST(Ruler, StartsAsATopMillimetreRulerAndTurnsWithItsKind)
{
    TVLRuler ruler;
    EXPECT_EQ(ruler.size(), QSize(200, 20));
    EXPECT_EQ(ruler.font().pointSize(), 8);
    EXPECT_EQ(ruler.Zoom(), 100);
    EXPECT_EQ(ruler.RulerKind(), TRulerKind::rkTop);
    EXPECT_EQ(ruler.RulerUnit(), TRulerUnit::ruMM);
    EXPECT_EQ(ruler.Indent(), 0);
    EXPECT_EQ(ruler.Scroll(), 0);
    EXPECT_EQ(ruler.Marker(), -1);

    // The setters emit changed only when the value really changes, so setting the current zoom or
    // scroll emits nothing.
    QSignalSpy spy(&ruler, &TVLRuler::changed);
    ruler.SetZoom(100);
    ruler.SetScroll(0);
    EXPECT_EQ(spy.count(), 0);
    ruler.SetZoom(50);
    EXPECT_EQ(spy.count(), 1);

    // Turning the kind swaps width and height, and the scale's length follows the ruler's long
    // side.
    ruler.SetRulerKind(TRulerKind::rkLeft);
    EXPECT_EQ(ruler.size(), QSize(20, 200));
    EXPECT_EQ(ruler.Scale().length, 200);
    ruler.SetRulerKind(TRulerKind::rkTop);
    EXPECT_EQ(ruler.size(), QSize(200, 20));

    // Already as narrow as a left ruler: it keeps its shape.
    ruler.resize(20, 300);
    ruler.SetRulerKind(TRulerKind::rkLeft);
    EXPECT_EQ(ruler.size(), QSize(20, 300));
    ruler.SetRulerKind(TRulerKind::rkTop);
    EXPECT_EQ(ruler.size(), QSize(300, 20));
}

// In a grid layout each ruler keeps kDefaultHeight across its thin side and stretches along its
// long side.
TEST(Ruler, KeepsItsThicknessInALayout)
{
    QWidget window;
    auto *grid = new QGridLayout(&window);
    auto *top = new TVLRuler(&window);
    auto *left = new TVLRuler(&window);
    left->SetRulerKind(TRulerKind::rkLeft);
    grid->addWidget(top, 0, 1);
    grid->addWidget(left, 1, 0);
    grid->addWidget(new QWidget(&window), 1, 1);
    window.resize(600, 400);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(top->height(), TVLRuler::kDefaultHeight);
    EXPECT_GT(top->width(), 500);
    EXPECT_EQ(left->width(), TVLRuler::kDefaultHeight);
    EXPECT_GT(left->height(), 300);
}

// At zoom 150 the ticks are 5.67 px apart, so with zero at x = 22 the 1 mm tick falls at x 28 and
// the 5 mm medium tick at x 50. The rows checked show where each kind starts, and x 25, between
// two ticks, stays unpainted.
TEST(Ruler, PaintsTheScaleAtTheScreenResolution)
{
    ScreenDpi screen(96);
    TVLRuler ruler;
    ruler.SetZoom(150);
    const QImage image = ruler.grab().toImage();
    // Zero at x = 22: numbered from row 5; 6 px on a short tick from row 12;
    // 28 px on a medium one from row 8.
    EXPECT_EQ(at(image, 22, 5), kTickColor);
    EXPECT_EQ(at(image, 22, 19), kTickColor);
    EXPECT_NE(at(image, 22, 4), kTickColor);
    EXPECT_EQ(at(image, 28, 12), kTickColor);
    EXPECT_NE(at(image, 28, 11), kTickColor);
    EXPECT_EQ(at(image, 50, 8), kTickColor);
    EXPECT_NE(at(image, 50, 7), kTickColor);
    EXPECT_NE(at(image, 25, 15), kTickColor);
}

// The first SetMarker before any paint does not move the marker; once the ruler has been painted
// the same call does. A marker of 30 shows as column 30 + 22 = 52, and asking for −1 leaves the
// marker at 30.
TEST(Ruler, MarkerMovesOnlyAfterAPaintAndNeverToNone)
{
    ScreenDpi screen(96);
    // True only if every pixel of column x is blue, so a partly painted column does not count.
    auto blueColumn = [](const QImage &image, int x) {
        for (int y = 0; y < image.height(); ++y)
            if (at(image, x, y) != clBlue)
                return false;
        return true;
    };

    TVLRuler ruler;
    ruler.SetMarker(30);
    EXPECT_EQ(ruler.Marker(), -1);
    EXPECT_FALSE(blueColumn(ruler.grab().toImage(), 52));

    ruler.SetMarker(30);
    EXPECT_EQ(ruler.Marker(), 30);
    EXPECT_TRUE(blueColumn(ruler.grab().toImage(), 52));

    ruler.SetMarker(-1);
    ruler.SetMarker(30);
    EXPECT_EQ(ruler.Marker(), 30);

    ruler.SetMarker(40);
    const QImage moved = ruler.grab().toImage();
    EXPECT_TRUE(blueColumn(moved, 62));
    EXPECT_FALSE(blueColumn(moved, 52));

    // A left ruler's marker is a row at the position itself.
    ruler.SetRulerKind(TRulerKind::rkLeft);
    const QImage left = ruler.grab().toImage();
    for (int x = 0; x < left.width(); ++x)
        EXPECT_EQ(at(left, x, 40), clBlue) << x;
}
