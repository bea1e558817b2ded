#pragma once

#include "designlib/objects/graphic.h"
#include "designlib/printengine/tableshape.h"

#include <vector>

// The table's rows and columns: the print engine's own list, so printing
// hands it over as it is.
using TVLTableList = TVLPTableList;

// A ruled grid without cell text, on which other objects are placed.  Each
// row and column has a fixed size in millimetres or shares equally what the
// fixed ones leave of the box, and may carry a background colour; where a
// coloured row crosses a coloured column the row's colour shows.
class TVLTable : public TVLGraphic
{
public:
    explicit TVLTable(DesignHost *owner = nullptr);

    TVLTableList &Items() { return m_items; }
    const TVLTableList &Items() const { return m_items; }
    int GetRowCount() const { return m_items.RowCount(); }
    int GetColCount() const { return m_items.ColCount(); }
    // A count the list cannot hold (negative, or past its limit) is clamped.
    void SetRowCount(int count);
    void SetColCount(int count);

    // How the rows (columns) share available pixels at the object's zoom:
    // the size of one free row and the height of the whole grid, in
    // millimetres.  When the fixed rows fill the space the free ones get 0
    // and the grid is as tall as its fixed rows, past the box if need be.
    struct Distribution
    {
        Extended FreeSize = 0;
        Extended Total = 0;
    };
    Distribution CalcRowHeights(int available) const;
    Distribution CalcColWidths(int available) const;

    void Paint(Canvas &canvas) override;
    bool HitTest(int x, int y) const override;
    // Creation and properties open the property dialog; false when it was
    // cancelled or for any other action.
    bool Edit(EditAction action) override;
    void DrawToCanvas(Canvas &canvas, Extended scale) override;
    void PrintTo(TVLPDocument &document, Extended cellLeft, Extended cellTop, Extended clipAdjustX,
                 Extended clipAdjustY) override;
    void DrawDragShape(const DeviceRect &r) override;

private:
    using ItemAt = TVLPTableItem *(TVLPTableList::*)(int) const;
    Distribution distribute(int available, int count, ItemAt at, int freeCount) const;
    // Where each row (column) ends, from origin, lengths converted by
    // toPixels.
    template <typename ToPixels>
    std::vector<int> lineEnds(bool rows, const Distribution &d, int origin, ToPixels toPixels) const;
    // The grid drawn with origin (x0, y0) and lengths converted by toPixels.
    template <typename ToPixels>
    void drawGrid(Canvas &canvas, int x0, int y0, const Distribution &rows, const Distribution &cols,
                  ToPixels toPixels) const;

    TVLTableList m_items;
};
