/*
 * Tests the table shape's row and column list, and how the shape lays out and draws its grid. The
 * list tests cover a new item's defaults, resizing, deletion at out-of-range indices, and an
 * Assign that gives the copy its own items. The layout cases check how free rows share whatever
 * height the fixed rows leave. The drawing tests render a 10 mm table at 254 dpi through render.h
 * and read grid-line positions, cell colours and the ink box straight off the pixels.
 */
#include "designlib/printengine/tableshape.h"
#include "render.h"

#include <gtest/gtest.h>

TEST(TableList, CountsAndDeletion)
{
    TVLPTableList list;
    EXPECT_TRUE(list.AllRowsFixed()); // also when empty
    EXPECT_TRUE(list.AllColsFixed());
    list.DeleteRow(0); // empty list left alone
    // A new row starts free, zero-sized, transparent and white.
    TVLPTableItem *first = list.AddRow();
    EXPECT_FALSE(first->Fixed);
    EXPECT_EQ(first->Size, 0);
    EXPECT_TRUE(first->Transparent);
    EXPECT_EQ(first->Color, clWhite);
    list.SetRowCount(4);
    EXPECT_EQ(list.RowCount(), 4);
    // Growing the list keeps existing items, so the first row is still the same object.
    EXPECT_EQ(list.Row(0), first);
    list.Row(1)->Size = 1, list.Row(2)->Size = 2, list.Row(3)->Size = 3;
    list.Row(3)->Fixed = true;
    // Rows 0 to 2 are free and row 3 is fixed, which gives three free rows and not all fixed.
    EXPECT_EQ(list.FreeRowCount(), 3);
    EXPECT_FALSE(list.AllRowsFixed());

    list.DeleteRow(99); // past the end: the last one
    EXPECT_EQ(list.RowCount(), 3);
    // Deleting index 99 removed row 3 (size 3), leaving sizes 0, 1, 2.
    EXPECT_EQ(list.Row(2)->Size, 2);
    list.DeleteRow(1);
    // Removing index 1 shifts the size-2 row down into its place.
    EXPECT_EQ(list.Row(1)->Size, 2);
    list.DeleteRow(-1); // no such item: nothing happens
    EXPECT_EQ(list.RowCount(), 2);
    // Index 2 is now past the end and -1 is before the start; both give null rather than failing.
    EXPECT_EQ(list.Row(2), nullptr);
    EXPECT_EQ(list.Row(-1), nullptr);
    list.SetRowCount(0);
    EXPECT_EQ(list.RowCount(), 0);

    list.SetColCount(2);
    list.Column(0)->Fixed = true;
    list.Column(1)->Fixed = true;
    EXPECT_TRUE(list.AllColsFixed());
    EXPECT_EQ(list.FreeColCount(), 0);
    // An out-of-range column index removes the last column, as it does for rows.
    list.DeleteColumn(5);
    EXPECT_EQ(list.ColCount(), 1);

    TVLPTableList copy;
    copy.AddRow();
    // Assign replaces the copy's own row rather than appending to it, and the copy gets its own
    // column items instead of sharing the source's pointers.
    copy.Assign(list);
    EXPECT_EQ(copy.RowCount(), 0);
    ASSERT_EQ(copy.ColCount(), 1);
    EXPECT_TRUE(copy.Column(0)->Fixed);
    EXPECT_NE(copy.Column(0), list.Column(0));
}

TEST(TableShape, Layout)
{
    struct Case
    {
        std::vector<Extended> fixed; // sizes of fixed rows; others free
        int freeRows;
        Extended height;
        Extended freeSize, used;
    };
    // Free rows split the height left after the fixed rows: 20 mm minus 6 gives 14, so 7 each.
    // When the fixed rows alone reach or pass the height, free rows get 0 and the used size is the
    // fixed sum (25 here), even past the box. With no free rows the used size is just the fixed
    // sum (7), not the height.
    const Case cases[] = {
        {{}, 4, 20, 5, 20},       {{6}, 2, 20, 7, 20},   {{10, 15}, 1, 20, 0, 25},
        {{10, 10}, 1, 20, 0, 20}, {{3, 4}, 0, 20, 0, 7}, {{}, 0, 20, 0, 0},
    };
    for (const Case &c : cases) {
        TVLPTableShape t;
        // mm() turns millimetres into the hundredths the coordinates are stored in.
        t.Y2 = mm(c.height);
        for (Extended s : c.fixed) {
            TVLPTableItem *i = t.Items.AddRow();
            i->Fixed = true;
            i->Size = s;
        }
        for (int i = 0; i < c.freeRows; ++i)
            t.Items.AddRow()->Size = 99; // ignored: not fixed
        const TableLayout l = t.LayoutRows();
        EXPECT_DOUBLE_EQ(double(l.FreeSize), double(c.freeSize)) << c.fixed.size() << " " << c.freeRows;
        EXPECT_DOUBLE_EQ(double(l.UsedSize), double(c.used)) << c.fixed.size() << " " << c.freeRows;
    }
    TVLPTableShape t;
    t.SetColCount(3);
    t.X2 = mm(9);
    EXPECT_EQ(t.GetColCount(), 3);
    // Three free columns in 9 mm get 3 mm each.
    EXPECT_DOUBLE_EQ(double(t.LayoutColumns().FreeSize), 3.0);
}

namespace {

// A 10 x 10 mm table at (1 mm, 1 mm): 254 dpi puts it at pixels 10..110.
std::unique_ptr<TVLPTableShape> table(int rows, int cols)
{
    // At 254 dpi one millimetre is 10 pixels, so mm(1) lands on pixel 10 and mm(11) on pixel 110.
    auto t = std::make_unique<TVLPTableShape>();
    t->X1 = mm(1), t->Y1 = mm(1), t->X2 = mm(11), t->Y2 = mm(11);
    t->SetRowCount(rows);
    t->SetColCount(cols);
    t->Pen = {clBlack, 0, 1};
    t->Brush = {clWhite, 0};
    return t;
}

// Collects the x positions of pure black pixels along one row, which is where the vertical lines
// and the frame cross it.
std::vector<int> inkAlongRow(const QImage &img, int y)
{
    std::vector<int> xs;
    for (int x = 0; x < img.width(); ++x)
        if (img.pixel(x, y) == kBlackPx)
            xs.push_back(x);
    return xs;
}

} // namespace

TEST(TableShape, GridLinesComeFromSumsNotFromAddedRoundedCells)
{
    auto tOwned = table(1, 3);
    TVLPTableShape &t = *tOwned; // three free columns of 3.333 mm
    // Each column is 33.33 px wide. Rounding each running sum (10 + 33.3 = 43, 10 + 66.7 = 77)
    // differs from adding rounded widths, which would put the second line at 76.
    const QImage img = drawObject(t, 254, {130, 130});
    // 33.3 and 66.7 pixels in, rounded each from its own sum; the frame's
    // right edge at 100 pixels.
    EXPECT_EQ(inkAlongRow(img, 50), (std::vector<int>{10, 43, 77, 109}));
    // The ink box's right edge is exclusive, so the frame line at pixel 109 gives 110.
    EXPECT_EQ(inkBox(img), (DeviceRect{10, 10, 110, 110}));
}

TEST(TableShape, RowColoursCoverColumnColours)
{
    auto tOwned = table(2, 2);
    TVLPTableShape &t = *tOwned;
    t.Items.Column(1)->Transparent = false, t.Items.Column(1)->Color = clBlue;
    t.Items.Row(1)->Transparent = false, t.Items.Row(1)->Color = clRed;
    const QImage img = drawObject(t, 254, {130, 130});
    // At the cell centres, the top-left cell has neither colour and the top-right shows only the
    // blue column. The bottom row is red whether or not its column is coloured.
    EXPECT_EQ(img.pixel(30, 30), kWhitePx);
    EXPECT_EQ(img.pixel(80, 30), kBluePx);
    EXPECT_EQ(img.pixel(30, 80), kRedPx);
    EXPECT_EQ(img.pixel(80, 80), kRedPx);
    // Pixel 60 is 5 mm into the 10 mm box, which is where the boundary between the two equal rows
    // falls.
    EXPECT_EQ(img.pixel(80, 60), kBlackPx); // the line between the rows
}

TEST(TableShape, FixedRowsPastTheBoxAndEmptyTables)
{
    auto tOwned = table(3, 1);
    TVLPTableShape &t = *tOwned;
    t.Items.Row(0)->Fixed = true, t.Items.Row(0)->Size = 7;
    t.Items.Row(2)->Fixed = true, t.Items.Row(2)->Size = 6;
    // 13 mm of fixed rows in a 10 mm box: the free row is 0 high and the
    // grid runs 3 mm past the box.
    const QImage img = drawObject(t, 254, {160, 160});
    // Rows of 7 + 0 + 6 = 13 mm starting at pixel 10 end at 140 (exclusive), below the box's 110.
    EXPECT_EQ(inkBox(img), (DeviceRect{10, 10, 110, 140}));
    std::vector<int> ys;
    for (int y = 0; y < img.height(); ++y)
        if (img.pixel(50, y) == kBlackPx)
            ys.push_back(y);
    // The lines fall at 10 (top), at 80 (after 7 mm, shared by the zero-high free row) and at 139
    // (the last pixel of the bottom edge).
    EXPECT_EQ(ys, (std::vector<int>{10, 80, 139}));

    auto emptyOwned = table(0, 0);
    TVLPTableShape &empty = *emptyOwned;
    empty.Brush = {clRed, 0};
    // With no rows or columns nothing is drawn, not even the red brush.
    EXPECT_TRUE(isBlank(drawObject(empty, 254, {130, 130})));
}
