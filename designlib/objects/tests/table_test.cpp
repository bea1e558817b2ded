/*
 * Tests the table object on the fake designer at 96 dpi and 100 percent. They cover how free rows
 * share the height the fixed rows leave, and the bounds on row and column counts. They check
 * painting of row and column colours and of grid lines, a fixed grid smaller than its box when
 * painted and hit-tested, the shape it prints onto a page, and its drag outline. setLines rebuilds
 * a row list from a list of sizes.
 */
#include "designlib/objects/table.h"
#include "designlib/objects/tests/shapetesthost.h"
#include "designlib/printengine/page.h"
#include "designlib/printengine/preview.h"
#include "designlib/printengine/recordingcanvas.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// 96 dpi, 100 percent: 30 mm is 113 pixels, the 0.2 mm pen 1 pixel.
void setLines(TVLTableList &items, std::initializer_list<Extended> rows)
{
    // The count is set first so that Row(i) exists for every size in the list.
    items.SetRowCount(static_cast<int>(rows.size()));
    int i = 0;
    for (Extended size : rows) {
        TVLPTableItem *row = items.Row(i++);
        // Zero leaves a row free, and any positive size fixes it at that many millimetres.
        row->Fixed = size > 0;
        row->Size = size;
    }
}

} // namespace

TEST(Table, FreeRowsShareWhatTheFixedRowsLeave)
{
    struct Case
    {
        const char *name;
        std::initializer_list<Extended> rows; // 0: a free row
        Extended freeRow;
        Extended total;
    };
    // The box less the pen, converted back from pixels: 112 + 1 pixels.
    const Extended space = 113 * 25.4L / 96;
    const Case cases[] = {
        {"three free rows fill the box", {0, 0, 0}, space / 3, space},
        {"a free row takes the rest", {5, 5, 0}, space - 10, space},
        {"fixed rows past the box leave it nothing", {20, 15, 0}, 0, 35},
        {"all fixed, smaller than the box", {5, 5, 5}, 0, 15},
        {"no rows", {}, 0, 0},
    };
    ShapeTestHost host;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TVLTable table(&host);
        table.SetObjectBounds(0, 0, 30, 30);
        setLines(table.Items(), c.rows);
        // 30 mm at 96 dpi is 113.4 pixels, kept as 113; every expected value below depends on this
        // and on the 1-pixel pen.
        ASSERT_EQ(table.Height(), 113);
        ASSERT_EQ(table.Pen().width, 1);
        // 113 − 1 + 1 = 113 pixels, the space the cases expect. With rows {5, 5, 0} the free row
        // gets space − 10 mm and Total equals space, while fixed rows of 20 and 15 push Total past
        // the box to 35.
        const TVLTable::Distribution d = table.CalcRowHeights(table.Height() - table.Pen().width + 1);
        EXPECT_NEAR(static_cast<double>(d.FreeSize), static_cast<double>(c.freeRow), 1e-9);
        EXPECT_NEAR(static_cast<double>(d.Total), static_cast<double>(c.total), 1e-9);
    }
}

TEST(Table, ListCountsAreBoundedAndDeletionTakesTheLastForAnIndexPastTheEnd)
{
    TVLTableList items;
    items.DeleteRow(0); // empty: nothing
    setLines(items, {1, 2, 3});
    // Index 7 is past the end of three rows, so the last row (size 3) goes and sizes 1 and 2
    // remain.
    items.DeleteRow(7);
    ASSERT_EQ(items.RowCount(), 2);
    EXPECT_EQ(items.Row(1)->Size, 2);

    // Counts from a damaged file or a bad caller end, and in bounded memory.
    TVLTable table;
    // A new table starts with three rows and three columns.
    EXPECT_EQ(table.GetRowCount(), 3);
    EXPECT_EQ(table.GetColCount(), 3);
    table.SetRowCount(-5);
    EXPECT_EQ(table.GetRowCount(), 0);
    table.SetColCount(std::numeric_limits<int>::max());
    // An oversized count is cut to MaxLines rather than allocating that many lines, and a negative
    // one becomes 0.
    EXPECT_EQ(table.GetColCount(), TVLTableList::MaxLines);
    items.SetColCount(std::numeric_limits<int>::min());
    EXPECT_EQ(items.ColCount(), 0);
}

TEST(Table, PaintsRowColoursOverColumnColoursAndOneLinePerInnerEdge)
{
    ShapeTestHost host;
    TVLTable table(&host);
    table.SetObjectBounds(0, 0, 30, 30); // 113 pixels; rows and columns of 37.67
    table.Items().Row(1)->Transparent = false;
    table.Items().Row(1)->Color = clRed;
    table.Items().Column(1)->Transparent = false;
    table.Items().Column(1)->Color = clBlue;
    QImage img = paintObject(table, {130, 130}, {5, 5});

    // Offsets are from the table's top-left, which paintObject placed at (5, 5).
    auto at = [&](int x, int y) { return img.pixel(5 + x, 5 + y); };
    // (56, 56) lies in both the middle row and the middle column, each 37.67 pixels wide, so it
    // shows which fill is painted on top.
    EXPECT_EQ(at(56, 56), rgbOf(clRed)) << "the row covers the column where they cross";
    EXPECT_EQ(at(56, 15), rgbOf(clBlue));
    EXPECT_EQ(at(15, 56), rgbOf(clRed));
    EXPECT_EQ(at(15, 15), rgbOf(clWhite)) << "a clear brush leaves the cells alone";

    // Black pixels down a column inside the first column of cells: the frame
    // twice and the inner lines.
    auto linesDown = [&](const QImage &image) {
        int lines = 0;
        for (int y = 0; y < image.height(); ++y)
            lines += image.pixel(5 + 15, y) == rgbOf(clBlack);
        return lines;
    };
    // x = 20 crosses the frame's top and bottom edges and the two inner row lines, each one pixel
    // high with the 1-pixel pen.
    EXPECT_EQ(linesDown(img), 4);
    table.SetRowCount(1);
    table.SetColCount(1);
    EXPECT_EQ(linesDown(paintObject(table, {130, 130}, {5, 5})), 2) << "one cell: only the frame";
}

TEST(Table, FixedGridSmallerThanTheBoxIsDrawnAndHitOnlyWhereItIs)
{
    ShapeTestHost host;
    TVLTable table(&host);
    table.SetObjectBounds(0, 0, 30, 30);
    // Two fixed rows and two fixed columns of 5 mm make a 10 mm grid, about 38 pixels, inside the
    // 113-pixel box.
    setLines(table.Items(), {5, 5});
    table.Items().SetColCount(2);
    for (int i = 0; i < 2; ++i) {
        table.Items().Column(i)->Fixed = true;
        table.Items().Column(i)->Size = 5;
    }
    table.SetBrush({clYellow, BrushStyle::Solid});
    const QImage img = paintObject(table, {130, 130}, {0, 0});
    EXPECT_EQ(img.pixel(20, 20), rgbOf(clYellow));
    EXPECT_EQ(img.pixel(60, 60), rgbOf(clWhite)) << "the box past the grid stays undrawn";

    EXPECT_TRUE(table.HitTest(20, 20));
    // x = 40 is 2 pixels past the grid's right edge, inside the hit margin, while x = 60 is
    // outside it.
    EXPECT_TRUE(table.HitTest(40, 20)) << "within 4 pixels of the 38-pixel grid";
    EXPECT_FALSE(table.HitTest(60, 60));
}

TEST(Table, PrintsItsRowsAndColumnsIntoTheCell)
{
    ShapeTestHost host;
    host.shape.Left = 10;
    host.shape.Top = 20;
    TVLTable table(&host);
    table.SetObjectBounds(15, 25, 30, 20);
    setLines(table.Items(), {5, 0});
    table.Items().Column(2)->Transparent = false;
    table.Items().Column(2)->Color = clGreen;

    TVLPPreview preview;
    preview.Clear();
    // The offsets are added to the object's place within the host shape: X1 is (15 − 10) + 100 =
    // 105, times 100 gives 10500, and X2 adds the 30 width to give 13500.
    table.PrintTo(preview.Document(), 100, 200, 0, 0);
    const auto *shape = dynamic_cast<const TVLPTableShape *>(preview.Canvas()->LastObject());
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->X1, 10500);
    EXPECT_EQ(shape->Y1, 20500);
    EXPECT_EQ(shape->X2, 13500);
    EXPECT_EQ(shape->Y2, 22500);
    ASSERT_EQ(shape->GetRowCount(), 2);
    // setLines changed only the rows, so the default three columns remain and column 2 exists.
    ASSERT_EQ(shape->GetColCount(), 3);
    EXPECT_TRUE(shape->Items.Row(0)->Fixed);
    EXPECT_EQ(shape->Items.Column(2)->Color, clGreen);
    EXPECT_NE(shape->Items.Row(0), table.Items().Row(0)) << "the page keeps its own copy";
}

TEST(Table, DragOutlineShowsTheGridLines)
{
    ShapeTestHost host;
    TVLTable table(&host);
    table.SetObjectBounds(0, 0, 30, 30);
    // The rectangle is 114 pixels across, so the inner lines fall at 10 + 114 / 3 = 48 both across
    // and down.
    table.DrawDragShape({10, 10, 124, 124});
    ASSERT_EQ(host.bands.size(), 5) << "the frame, two row lines, two column lines";
    EXPECT_EQ(host.bands[0], (BandShape{BandShapeKind::Rectangle, {10, 10, 124, 124}}));
    EXPECT_EQ(host.bands[1], (BandShape{BandShapeKind::Line, {10, 48, 124, 48}}));
    EXPECT_EQ(host.bands[3], (BandShape{BandShapeKind::Line, {48, 10, 48, 124}}));

    host.bands.clear();
    table.SetRowCount(1);
    table.SetColCount(1);
    table.DrawDragShape({10, 10, 124, 124});
    EXPECT_EQ(host.bands.size(), 1);
}
