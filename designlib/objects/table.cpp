/*
 * A grid object whose rows and columns live in m_items, each either fixed in millimetres or
 * sharing the leftover space. distribute works out the shared size for a pixel extent, lineEnds
 * turns running sums into pixel positions, and drawGrid fills colours and strokes the outline and
 * inner lines. Paint, DrawToCanvas and DrawDragShape feed these three different extents and pixel
 * conversions. PrintTo leaves the sharing to the print engine.
 */
#include "designlib/objects/table.h"

#include "designlib/objects/shapes.h"
#include "designlib/objects/textlabelhost.h"
#include "designlib/objects/texttable.h"
#include "designlib/printengine/document.h"
#include "designlib/printengine/recordingcanvas.h"
#include "platform/graphics/canvas.h"

#include <vector>

namespace {

constexpr std::uint32_t kTextTable = 27;
constexpr int kHitTolerance = 4;
constexpr int kInitialLines = 3;

// Fixed items keep their own millimetre size, and every free item takes the distribution's shared
// size.
Extended lineSize(const TVLPTableItem *item, const TVLTable::Distribution &d)
{
    return item->Fixed ? item->Size : d.FreeSize;
}

// The pixels a grid is laid over: the control less its pen, which sits
// half outside the first and last line.
int gridSpace(int extent, int pen)
{
    // Example: a 100-pixel extent with pen 3 leaves 98 pixels, while pen 0 or 1 leaves all 100.
    return pen == 0 ? extent : extent - pen + 1;
}

} // namespace

TVLTable::TVLTable(DesignHost *owner) : TVLGraphic(owner)
{
    SetObjectType(TObjectType::otTable);
    SetKindName(GetLanguageText(kTextTable));
    SetBrush({Brush().color, BrushStyle::Clear});
    m_items.SetRowCount(kInitialLines);
    m_items.SetColCount(kInitialLines);
}

// The count is passed on only when it differs, so setting the current count leaves the items
// untouched.
void TVLTable::SetRowCount(int count)
{
    if (count != m_items.RowCount())
        m_items.SetRowCount(count);
}

void TVLTable::SetColCount(int count)
{
    if (count != m_items.ColCount())
        m_items.SetColCount(count);
}

// Sums the fixed sizes, then splits the rest of the available space evenly among the free items.
// Example: with two 5 mm fixed rows, two free rows and 100 px equal to 30 mm, FreeSize is (30 -
// 10) / 2 = 10 and Total is 30. If the fixed items already reach the space, the free items get no
// share.
TVLTable::Distribution TVLTable::distribute(int available, int count, ItemAt at, int freeCount) const
{
    Distribution d;
    for (int i = 0; i < count; ++i)
        if (const TVLPTableItem *item = (m_items.*at)(i); item->Fixed)
            d.Total += item->Size;
    if (freeCount > 0 && MMToPixels(d.Total) < available) {
        d.FreeSize = (PixelsToMM(available) - d.Total) / freeCount;
        d.Total += freeCount * d.FreeSize;
    }
    return d;
}

TVLTable::Distribution TVLTable::CalcRowHeights(int available) const
{
    return distribute(available, m_items.RowCount(), &TVLPTableList::Row, m_items.FreeRowCount());
}

TVLTable::Distribution TVLTable::CalcColWidths(int available) const
{
    return distribute(available, m_items.ColCount(), &TVLPTableList::Column, m_items.FreeColCount());
}

template <typename ToPixels>
std::vector<int> TVLTable::lineEnds(bool rows, const Distribution &d, int origin, ToPixels toPixels) const
{
    const int count = rows ? m_items.RowCount() : m_items.ColCount();
    std::vector<int> ends;
    ends.reserve(static_cast<std::size_t>(count));
    // Running sums converted afresh, so rounding does not add up along the
    // grid.
    Extended sum = 0;
    for (int i = 0; i < count; ++i) {
        sum += lineSize(rows ? m_items.Row(i) : m_items.Column(i), d);
        // Example: three 3.3 mm rows end at the conversions of 3.3, 6.6 and 9.9 mm, so the last
        // end follows the 9.9 mm total.
        ends.push_back(origin + toPixels(sum));
    }
    return ends;
}

template <typename ToPixels>
void TVLTable::drawGrid(Canvas &canvas, int x0, int y0, const Distribution &rows, const Distribution &cols,
                        ToPixels toPixels) const
{
    const int right = x0 + toPixels(cols.Total);
    const int bottom = y0 + toPixels(rows.Total);
    const std::vector<int> colEnds = lineEnds(false, cols, x0, toPixels);
    const std::vector<int> rowEnds = lineEnds(true, rows, y0, toPixels);

    canvas.setBrushStyle(BrushStyle::Solid);
    for (int i = 0; i < m_items.ColCount(); ++i) {
        if (const TVLPTableItem *col = m_items.Column(i); !col->Transparent) {
            canvas.setBrushColor(col->Color);
            // Each column fills from the previous column's end, or x0 for the first, to its own
            // end, over the grid's whole height.
            canvas.fillRect({i == 0 ? x0 : colEnds[i - 1], y0, colEnds[i], bottom});
        }
    }
    // Rows after columns: a row's colour covers a column's where they cross.
    for (int i = 0; i < m_items.RowCount(); ++i) {
        if (const TVLPTableItem *row = m_items.Row(i); !row->Transparent) {
            canvas.setBrushColor(row->Color);
            canvas.fillRect({x0, i == 0 ? y0 : rowEnds[i - 1], right, rowEnds[i]});
        }
    }

    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.rectangle({x0, y0, right, bottom});
    // Only inner lines are drawn here; the last end of each list is skipped because the outline
    // already draws that edge.
    for (std::size_t i = 0; i + 1 < rowEnds.size(); ++i) {
        canvas.moveTo(x0, rowEnds[i]);
        canvas.lineTo(right, rowEnds[i]);
    }
    for (std::size_t i = 0; i + 1 < colEnds.size(); ++i) {
        canvas.moveTo(colEnds[i], y0);
        canvas.lineTo(colEnds[i], bottom);
    }
}

void TVLTable::Paint(Canvas &canvas)
{
    canvas.setPen(Pen().toCanvasPen());
    shapes::ClipToSheet(*this, canvas);
    const int p = Pen().width;
    const int x = p / 2;
    // The grid is shared over the control less its pen, and starts half a pen in from the corner.
    const Distribution rows = CalcRowHeights(gridSpace(Height(), p));
    const Distribution cols = CalcColWidths(gridSpace(Width(), p));
    canvas.setBrush(Brush());
    // The background runs to the grid's far corner measured from the
    // control's corner, not from the inset origin.
    canvas.fillRect({x, x, MMToPixels(cols.Total), MMToPixels(rows.Total)});
    drawGrid(canvas, x, x, rows, cols, [this](Extended mm) { return MMToPixels(mm); });
}

bool TVLTable::HitTest(int x, int y) const
{
    // The sizes are shared over the whole control, and the test is a solid, square-cornered
    // rectangle over the grid's extent.
    const Distribution rows = CalcRowHeights(Height());
    const Distribution cols = CalcColWidths(Width());
    return RoundRectHitTest({Left(), Top()},
                            {Left() + MMToPixels(cols.Total), Top() + MMToPixels(rows.Total)}, 0, 0, false,
                            kHitTolerance, {x, y});
}

bool TVLTable::Edit(EditAction action)
{
    // Answers false for any other action, with no host, or when the dialog is declined. Only on
    // acceptance is the style refreshed, the design marked modified and the label image rendered
    // again.
    if (action != EditAction::Create && action != EditAction::Properties)
        return false;
    auto *host = dynamic_cast<TextLabelHost *>(Designer());
    if (!host || !host->editProperties(*this))
        return false;
    StyleChanged();
    Designer()->setModified(true);
    host->renderCurrentLabelImage();
    return true;
}

void TVLTable::DrawToCanvas(Canvas &canvas, Extended scale)
{
    CanvasPen pen = Pen().toCanvasPen();
    const int q = RoundToPixel(scale * PenWidthMM());
    pen.width = q;
    canvas.setPen(pen);
    Extended left = 0;
    Extended top = 0;
    shapes::ThumbnailOrigin(*this, left, top);
    // The origin is inset by half the scaled pen, as Paint insets by half the designer pen.
    const int x0 = q / 2 + RoundToPixel(scale * (ObjectLeftMM() - left));
    const int y0 = q / 2 + RoundToPixel(scale * (ObjectTopMM() - top));
    // Shared sizes follow the designer's pixels, so the image shows the
    // grid the designer shows.
    const Distribution rows = CalcRowHeights(gridSpace(Height(), q));
    const Distribution cols = CalcColWidths(gridSpace(Width(), q));
    auto toPixels = [scale](Extended mm) { return RoundToPixel(scale * mm); };
    canvas.setBrush(Brush());
    canvas.fillRect({x0, y0, x0 + toPixels(cols.Total), y0 + toPixels(rows.Total)});
    drawGrid(canvas, x0, y0, rows, cols, toPixels);
}

void TVLTable::PrintTo(TVLPDocument &document, Extended cellLeft, Extended cellTop, Extended clipAdjustX,
                       Extended clipAdjustY)
{
    const CellPrint cell = BeginCellPrint(document, cellLeft, cellTop, clipAdjustX, clipAdjustY);
    if (!cell.canvas)
        return;
    // The print engine shares the rows and columns out over the printed box
    // itself.
    cell.canvas->TableClipped(m_items, VLPUnitCode::Millimeters, cell.box.X1, cell.box.Y1, cell.box.X2,
                              cell.box.Y2, cell.outer, cell.inner);
}

void TVLTable::DrawDragShape(const DeviceRect &r)
{
    if (!Designer())
        return;
    // The dragged rectangle stands in for the control, so the outline and inner lines preview the
    // grid at the new size.
    const Distribution rows = CalcRowHeights(r.bottom - r.top);
    const Distribution cols = CalcColWidths(r.right - r.left);
    const int right = r.left + MMToPixels(cols.Total);
    const int bottom = r.top + MMToPixels(rows.Total);
    auto toPixels = [this](Extended mm) { return MMToPixels(mm); };
    const std::vector<int> rowEnds = lineEnds(true, rows, r.top, toPixels);
    const std::vector<int> colEnds = lineEnds(false, cols, r.left, toPixels);
    Designer()->drawBandShape({BandShapeKind::Rectangle, {r.left, r.top, right, bottom}});
    for (std::size_t i = 0; i + 1 < rowEnds.size(); ++i)
        Designer()->drawBandShape({BandShapeKind::Line, {r.left, rowEnds[i], right, rowEnds[i]}});
    for (std::size_t i = 0; i + 1 < colEnds.size(); ++i)
        Designer()->drawBandShape({BandShapeKind::Line, {colEnds[i], r.top, colEnds[i], bottom}});
}
