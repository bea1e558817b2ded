/*
 * Tests for SetupCellClip, which fills an outer clip for the label's outline and an inner clip for
 * its hole. On a regular sheet it reads the designer's sheet style, hole style and label shape. In
 * a free layout it reads the mixed-label entry of the label being printed, with numbers stored as
 * text. Results are compared field by field to within 1e-12.
 */
#include "designlib/objects/cellclip.h"
#include "designlib/objects/tests/fakedesignhost.h"

#include <gtest/gtest.h>

namespace {

// These are the Kind values the tests expect in TVLPClipShape. For kNone, expectShape checks
// nothing but the kind.
constexpr std::uint8_t kRound = 0;
constexpr std::uint8_t kEllipse = 1;
constexpr std::uint8_t kNone = 2;

struct Shape
{
    // The default kind is kNone, so a case written as {kNone} expects no clip.
    std::uint8_t kind = 2;
    Extended x1 = 0, y1 = 0, x2 = 0, y2 = 0, rw = 0, rh = 0;
};

void expectShape(const TVLPClipShape &actual, const Shape &expected, const char *what)
{
    EXPECT_EQ(actual.Kind, expected.kind) << what;
    if (expected.kind == kNone)
        return;
    const Extended got[] = {actual.X1, actual.Y1,         actual.X2,
                            actual.Y2, actual.RoundWidth, actual.RoundHeight};
    const Extended want[] = {expected.x1, expected.y1, expected.x2, expected.y2, expected.rw, expected.rh};
    // Fields are checked in the order corners first, then the corner rounding sizes; the failure
    // message names the field by its index.
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(static_cast<double>(got[i]), static_cast<double>(want[i]), 1e-12)
            << what << " field " << i;
}

// In the cases below, label type "1" gives a round rectangle, "3" an ellipse and "0" nothing. Hole
// type "2" gives a round rectangle, "3" an ellipse and "0" nothing.
TVLMixLBLInfo entry(const char *labelType, const char *holeType)
{
    TVLMixLBLInfo e;
    e.LABL_TYPE = QString::fromLatin1(labelType);
    e.MAGN_LEFT = QStringLiteral("10");
    e.MAGN_TOPX = QStringLiteral("20");
    e.LABL_WIDT = QStringLiteral("60");
    e.LABL_HIGT = QStringLiteral("40");
    e.ROND_WIDT = QStringLiteral("3");
    e.ROND_HIGT = QStringLiteral("2");
    e.HOLE_TYPE = QString::fromLatin1(holeType);
    e.HOLE_LEFT = QStringLiteral("25");
    e.HOLE_TOPX = QStringLiteral("15");
    e.HOLE_WIDT = QStringLiteral("10");
    e.HOLE_HIGT = QStringLiteral("8");
    e.HOLO_WIDT = QStringLiteral("1.5");
    e.HOLO_HIGT = QStringLiteral("1");
    return e;
}

} // namespace

TEST(CellClip, RegularSheetGrowsTheLabelAndShrinksTheHole)
{
    FakeDesignHost host;
    host.shape.Left = 33; // the cell's corner counts, not the shape's place on the surface
    host.shape.Top = 44;
    host.shape.Width = 90;
    host.shape.Height = 50;
    host.shape.RoundWidth = 4;
    host.shape.RoundHeight = 3;
    host.shape.HoleLeft = 40;
    host.shape.HoleTop = 20;
    host.shape.HoleWidth = 10;
    host.shape.HoleHeight = 10;
    host.shape.HoleRoundWidth = 2;
    host.shape.HoleRoundHeight = 1;

    const struct
    {
        const char *name;
        TVLSheetStyle style;
        TVLHoleStyle hole;
        Shape outer, inner;
    } cases[] = {
        {"rectangle without hole",
         TVLSheetStyle::stRectangle,
         TVLHoleStyle::hsNone,
         {kRound, 4.5L, 9.75L, 95.5L, 60.25L, 4, 3},
         {kNone}},
        {"ellipse with round hole",
         TVLSheetStyle::stEllipse,
         TVLHoleStyle::hsEllipse,
         {kEllipse, 4.5L, 9.75L, 95.5L, 60.25L, 4, 3},
         {kEllipse, 45.5L, 30.25L, 54.5L, 39.75L, 2, 1}},
        {"picture paper with rectangular hole",
         TVLSheetStyle::stImage,
         TVLHoleStyle::hsRectangle,
         {kRound, 4.5L, 9.75L, 95.5L, 60.25L, 4, 3},
         {kRound, 45.5L, 30.25L, 54.5L, 39.75L, 2, 1}},
    };
    for (const auto &c : cases) {
        host.sheetStyle = c.style;
        host.sheetHole = c.hole;
        TVLPClipShape outer, inner;
        // The cell corner (5, 10) is added and the label grows by (0.5, 0.25): X1 = 5 - 0.5 = 4.5
        // and X2 = 5 + 90 + 0.5 = 95.5. The hole shrinks: 5 + 40 + 0.5 = 45.5 and 5 + 40 + 10 -
        // 0.5 = 54.5.
        SetupCellClip(host, outer, inner, 5, 10, 0.5L, 0.25L);
        expectShape(outer, c.outer, c.name);
        expectShape(inner, c.inner, c.name);
    }
}

TEST(CellClip, FreeLayoutTakesTheEntryOfTheLabelBeingPrinted)
{
    FakeDesignHost host;
    // One entry has a non-numeric left margin and another a non-numeric hole width. For each, both
    // clips come out as none.
    TVLMixLBLInfo failed = entry("1", "1");
    failed.MAGN_LEFT = QStringLiteral("melong");
    TVLMixLBLInfo notANumber = entry("1", "1");
    notANumber.HOLE_WIDT = QStringLiteral("1O");
    host.mixEntries = {entry("1", "2"), entry("3", "0"), entry("0", "3"), failed, notANumber};

    const struct
    {
        const char *name;
        int label;
        Shape outer, inner;
    } cases[] = {
        {"rounded label, rounded hole", 1, {kRound, 4, 9, 66, 51, 3, 2}, {kRound, 31, 26, 39, 32, 1.5L, 1}},
        {"ellipse without hole", 2, {kEllipse, 4, 9, 66, 51, 3, 2}, {kNone}},
        {"no label shape, elliptic hole", 3, {kNone}, {kEllipse, 31, 26, 39, 32, 1.5L, 1}},
        {"entry that failed to parse", 4, {kNone}, {kNone}},
        {"value that is not a number", 5, {kNone}, {kNone}},
    };
    for (const auto &c : cases) {
        host.printingLabel = c.label;
        TVLPClipShape outer, inner;
        // Kind is set to 0 before the call, so an expected kNone proves the function wrote it.
        outer.Kind = 0;
        inner.Kind = 0;
        // Here the offsets are subtracted: X1 = 10 - 5 - 1 = 4 and X2 = 10 + 60 - 5 + 1 = 66. The
        // hole, measured from the label, is 10 + 25 - 5 + 1 = 31 to 10 + 25 + 10 - 5 - 1 = 39.
        SetupCellClip(host, outer, inner, 5, 10, 1, 1);
        expectShape(outer, c.outer, c.name);
        expectShape(inner, c.inner, c.name);
    }
}
