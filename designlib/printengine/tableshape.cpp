/*
 * Keeps the rows and columns of a printed table and draws them as a grid. The list owns its items;
 * a pointer it hands out stays valid until that item is deleted, the count shrinks past it, or
 * Assign replaces the list. The layout subtracts the fixed sizes from the box's height or width
 * and shares what remains among the free items. Draw fills the used area with the brush, paints
 * each non-transparent column and then each row over it, and finally draws the frame and the inner
 * lines.
 */
#include "designlib/printengine/tableshape.h"

#include "platform/graphics/canvas.h"

#include <algorithm>

TVLPTableItem *TVLPTableList::AddRow()
{
    m_rows.push_back(std::make_unique<TVLPTableItem>());
    return m_rows.back().get();
}

TVLPTableItem *TVLPTableList::AddColumn()
{
    m_cols.push_back(std::make_unique<TVLPTableItem>());
    return m_cols.back().get();
}

// A negative index or an empty list does nothing. An index past the end is clamped, so with 3
// items n = 7 removes item 2.
void TVLPTableList::deleteItem(Items &items, int n)
{
    if (items.empty() || n < 0)
        return;
    const auto index = std::min<std::size_t>(static_cast<std::size_t>(n), items.size() - 1);
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
}

void TVLPTableList::DeleteRow(int n)
{
    deleteItem(m_rows, n);
}

void TVLPTableList::DeleteColumn(int n)
{
    deleteItem(m_cols, n);
}

TVLPTableItem *TVLPTableList::item(const Items &items, int n)
{
    if (n < 0 || static_cast<std::size_t>(n) >= items.size())
        return nullptr;
    return items[static_cast<std::size_t>(n)].get();
}

TVLPTableItem *TVLPTableList::Row(int n) const
{
    return item(m_rows, n);
}

TVLPTableItem *TVLPTableList::Column(int n) const
{
    return item(m_cols, n);
}

// The count is clamped first, so 1500 becomes 1000 and -2 becomes 0. The loop appends default
// items, and resize can then only drop items from the end.
void TVLPTableList::setCount(Items &items, int n)
{
    const auto count = static_cast<std::size_t>(std::clamp(n, 0, MaxLines));
    while (items.size() < count)
        items.push_back(std::make_unique<TVLPTableItem>());
    items.resize(count);
}

void TVLPTableList::SetRowCount(int n)
{
    setCount(m_rows, n);
}

void TVLPTableList::SetColCount(int n)
{
    setCount(m_cols, n);
}

int TVLPTableList::FreeRowCount() const
{
    return static_cast<int>(
        std::count_if(m_rows.begin(), m_rows.end(), [](const auto &i) { return !i->Fixed; }));
}

int TVLPTableList::FreeColCount() const
{
    return static_cast<int>(
        std::count_if(m_cols.begin(), m_cols.end(), [](const auto &i) { return !i->Fixed; }));
}

bool TVLPTableList::AllRowsFixed() const
{
    return FreeRowCount() == 0;
}

bool TVLPTableList::AllColsFixed() const
{
    return FreeColCount() == 0;
}

// Each item is copied into a new allocation. The self-check is needed because clearing this list
// would otherwise destroy the source before it is read.
void TVLPTableList::Assign(const TVLPTableList &source)
{
    if (&source == this)
        return;
    auto copy = [](Items &to, const Items &from) {
        to.clear();
        for (const auto &i : from)
            to.push_back(std::make_unique<TVLPTableItem>(*i));
    };
    copy(m_rows, source.m_rows);
    copy(m_cols, source.m_cols);
}

void TVLPTableShape::SetRowCount(int n)
{
    if (n != Items.RowCount())
        Items.SetRowCount(n);
}

void TVLPTableShape::SetColCount(int n)
{
    if (n != Items.ColCount())
        Items.SetColCount(n);
}

namespace {

// Every i below count is in range, so each item is non-null. If there are no free items, or the
// fixed sizes fill the total, the free size is 0 and the used size is the fixed sum, which may
// exceed the box. For example, total 100, fixed 20 + 30 and 2 free items give 25 each and 100
// used.
TableLayout layout(Extended total, int count, TVLPTableItem *(TVLPTableList::*at)(int) const,
                   const TVLPTableList &list, int freeCount)
{
    Extended fixed = 0;
    for (int i = 0; i < count; ++i)
        if (const TVLPTableItem *item = (list.*at)(i); item->Fixed)
            fixed += item->Size;
    if (freeCount == 0 || total <= fixed)
        return {0, fixed};
    const Extended free = (total - fixed) / freeCount;
    return {free, free * freeCount + fixed};
}

} // namespace

TableLayout TVLPTableShape::LayoutRows() const
{
    // The difference is taken in 64 bits so it cannot overflow, and dividing by 100 turns
    // hundredths into millimetres: Y1 1000 and Y2 11000 give 100 mm.
    return layout(static_cast<Extended>(std::int64_t{Y2} - Y1) / 100, Items.RowCount(), &TVLPTableList::Row,
                  Items, Items.FreeRowCount());
}

TableLayout TVLPTableShape::LayoutColumns() const
{
    return layout(static_cast<Extended>(std::int64_t{X2} - X1) / 100, Items.ColCount(),
                  &TVLPTableList::Column, Items, Items.FreeColCount());
}

void TVLPTableShape::Draw(Canvas &canvas, int dpi, const PrintObjectHost *, QPoint offset)
{
    const TableLayout rows = LayoutRows();
    const TableLayout cols = LayoutColumns();
    CanvasPen pen = canvas.pen();
    VLPRecToPen(Pen, pen);
    canvas.setPen(pen);
    VLPApplyPenWidth(canvas, dpi, PenWidth);

    // Positions inside the table come from running sums in millimetres, each
    // converted afresh, so rounding does not add up along the grid.
    const int x0 = VLPDevicePosition(X1, dpi, offset.x());
    const int y0 = VLPDevicePosition(Y1, dpi, offset.y());
    const int w = VLPMillimetersToDevice(dpi, cols.UsedSize);
    const int h = VLPMillimetersToDevice(dpi, rows.UsedSize);
    auto size = [](const TVLPTableItem *item, const TableLayout &l) {
        return item->Fixed ? item->Size : l.FreeSize;
    };

    CanvasBrush brush = canvas.brush();
    VLPRecToBrush(Brush, brush);
    canvas.setBrush(brush);
    // The brush fills only the used area, which may be smaller or larger than the stored box.
    canvas.fillRect({x0, y0, x0 + w, y0 + h});

    // Rows are painted after columns, so where a coloured row crosses a coloured column, the row's
    // colour shows.
    canvas.setBrushStyle(BrushStyle::Solid);
    Extended sum = 0;
    int edge = x0;
    for (int i = 0; i < Items.ColCount(); ++i) {
        const TVLPTableItem *col = Items.Column(i);
        sum += size(col, cols);
        const int next = x0 + VLPMillimetersToDevice(dpi, sum);
        if (!col->Transparent) {
            canvas.setBrushColor(col->Color);
            canvas.fillRect({edge, y0, next, y0 + h});
        }
        edge = next;
    }
    sum = 0;
    edge = y0;
    for (int i = 0; i < Items.RowCount(); ++i) {
        const TVLPTableItem *row = Items.Row(i);
        sum += size(row, rows);
        const int next = y0 + VLPMillimetersToDevice(dpi, sum);
        if (!row->Transparent) {
            canvas.setBrushColor(row->Color);
            canvas.fillRect({x0, edge, x0 + w, next});
        }
        edge = next;
    }

    // A clear brush makes the rectangle an outline only.
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.rectangle({x0, y0, x0 + w, y0 + h});
    sum = 0;
    // Lines are drawn only between items, so 3 rows give 2 lines; the frame already covers the
    // outer edges.
    for (int i = 0; i + 1 < Items.RowCount(); ++i) {
        sum += size(Items.Row(i), rows);
        const int y = y0 + VLPMillimetersToDevice(dpi, sum);
        canvas.moveTo(x0, y);
        canvas.lineTo(x0 + w, y);
    }
    sum = 0;
    for (int i = 0; i + 1 < Items.ColCount(); ++i) {
        sum += size(Items.Column(i), cols);
        const int x = x0 + VLPMillimetersToDevice(dpi, sum);
        canvas.moveTo(x, y0);
        canvas.lineTo(x, y0 + h);
    }
}
