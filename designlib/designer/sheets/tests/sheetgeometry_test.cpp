#include "designlib/designer/sheets/sheetgeometry.h"
#include "designlib/designer/surface/tests/testsheets.h"

#include <gtest/gtest.h>

namespace {

TEST(SheetGeometry, FitsThePaperIntoTheBoxLeavingRoomForTheShadow)
{
    struct Case
    {
        int bw, bh;
        Extended w, h;
        int pw, ph, ox, oy;
    };
    const Case cases[] = {
        {213, 300, 210, 297, 210, 297, 0, 0}, // exactly one pixel per millimetre
        {213, 300, 297, 210, 210, 148, 0, 74},
        {300, 213, 100, 100, 210, 210, 43, 0}, // centred across
    };
    for (const Case &c : cases) {
        const SheetFit f = FitSheet(c.bw, c.bh, c.w, c.h);
        ASSERT_TRUE(f.valid);
        EXPECT_EQ(f.PW, c.pw);
        EXPECT_EQ(f.PH, c.ph);
        EXPECT_EQ(f.OX, c.ox);
        EXPECT_EQ(f.OY, c.oy);
        EXPECT_EQ(f.S, c.pw / c.w);
    }
    // Nothing to fit for a paper without a size, or a box without room.
    for (Extended w : {Extended(0), Extended(-5), std::numeric_limits<Extended>::infinity()})
        EXPECT_FALSE(FitSheet(213, 300, w, 297).valid);
    EXPECT_FALSE(FitSheet(213, 300, 210, 0).valid);
    EXPECT_FALSE(FitSheet(3, 300, 210, 297).valid);
    // A hair-thin paper still fits, without overflowing the width.
    const SheetFit thin = FitSheet(213, 300, 1e30L, 1e-30L);
    EXPECT_TRUE(thin.valid);
    EXPECT_EQ(thin.PW, 210);
}

TEST(SheetGeometry, PlacesGridLabelsEdgeByEdgeRoundingHalvesToEven)
{
    const TVLSheetInfo info = a4TwoByEight();
    const SheetFit fit = FitSheet(213, 300, info.SheetWidth, info.SheetHeight);
    EXPECT_EQ(GetLabelWidth(info), 98.75L);
    EXPECT_EQ(GetLabelHeight(info), 34.125L);
    // Label 2 starts at 106.25 mm, label 3 at 48.125 mm.
    EXPECT_EQ(GridLabelAt(info, fit, 1, 0).box.left, 106);
    EXPECT_EQ(GridLabelAt(info, fit, 0, 1).box.top, 48);
    // Right edge from its own sum (5 + 98.75), not left plus a width.
    EXPECT_EQ(GridLabelAt(info, fit, 0, 0).box.right, 104);
    EXPECT_EQ(fit.X(2.5L), 2);
    EXPECT_EQ(fit.X(3.5L), 4);
}

TEST(SheetGeometry, HitsTheFirstLabelTriedOnSharedEdges)
{
    const TVLSheetInfo info = a4TwoByEight();
    struct Case
    {
        int x, y;
        QPoint cell;
    };
    const Case cases[] = {
        {10, 48, {0, 0}},    // the edge labels 1 and 3 share
        {10, 49, {0, 1}},    // label 3
        {106, 20, {1, 0}},   // label 2's left edge
        {105, 20, {-1, -1}}, // the gap between labels 1 and 2
        {2, 2, {-1, -1}},    // the margin
        {205, 287, {1, 7}},  // the last label's bottom-right corner
    };
    for (const Case &c : cases)
        EXPECT_EQ(CellAtPoint(info, 213, 300, c.x, c.y), c.cell) << c.x << "," << c.y;
}

TEST(SheetGeometry, GridsWithoutLabelsOrBeyondASheetAddressNone)
{
    struct Case
    {
        std::int32_t across, down;
        int count;
    };
    const Case cases[] = {{2, 8, 16},    {0, 8, 0},   {-2, 8, 0},       {-2, -8, 0},
                          {25, 20, 500}, {26, 20, 0}, {65536, 65536, 0}};
    for (const Case &c : cases) {
        TVLSheetInfo info = a4TwoByEight();
        info.LabelRows = c.across;
        info.LabelCols = c.down;
        EXPECT_EQ(GridOf(info).count(), c.count) << c.across << " x " << c.down;
        if (c.count == 0) {
            EXPECT_EQ(CellAtPoint(info, 213, 300, 100, 150), QPoint(-1, -1));
        }
    }
    TVLSheetInfo zero = a4TwoByEight();
    zero.SheetHeight = 0;
    EXPECT_EQ(CellAtPoint(zero, 213, 300, 10, 20), QPoint(-1, -1));
}

TEST(SheetGeometry, FreeLayoutListsHandOutValuesAndRepeatTheLast)
{
    TVLMixLBLInfo lists;
    lists.MAGN_LEFT = QStringLiteral("5/10/");
    lists.MAGN_TOPX = QStringLiteral("7/8"); // the value after the last "/" is never taken
    lists.LABL_WIDT = QStringLiteral("10/x/20/");
    lists.LABL_TYPE = QStringLiteral(" 3 /1/");
    const std::vector<FreeLabel> labels = TakeFreeLabels(lists, 3);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].x, 5);
    EXPECT_EQ(labels[1].x, 10);
    EXPECT_EQ(labels[2].x, 10);
    EXPECT_EQ(labels[0].y, 7);
    EXPECT_EQ(labels[1].y, 0);
    EXPECT_EQ(labels[2].y, 0);
    // A value that is no number spoils only its own label.
    EXPECT_TRUE(labels[0].ok);
    EXPECT_FALSE(labels[1].ok);
    EXPECT_TRUE(labels[2].ok);
    EXPECT_EQ(labels[2].width, 20);
    EXPECT_EQ(labels[0].shapeCode, QStringLiteral("3"));
    EXPECT_TRUE(labels[0].hasShapeCode);
    EXPECT_FALSE(labels[0].hasHoleCode); // a list without "/"
    EXPECT_EQ(labels[0].height, 0);
    // A sheet holds 500 labels at most.
    EXPECT_EQ(TakeFreeLabels(lists, 100000).size(), 500u);
    EXPECT_TRUE(TakeFreeLabels(lists, -4).empty());
}

} // namespace
