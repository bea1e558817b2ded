#pragma once

#include "designlib/printengine/shapes.h"

#include <memory>
#include <vector>

// One row or column of a printed table.
struct TVLPTableItem
{
    bool Fixed = false;
    Extended Size = 0; // millimetres, used only when Fixed
    bool Transparent = true;
    TColor Color = clWhite;
};

// The rows, then the columns, of a printed table; the list owns its items.
class TVLPTableList
{
public:
    // More rows or columns than any label can show; counts beyond it, as a
    // damaged file may carry, are cut to it.
    static constexpr int MaxLines = 1000;

    TVLPTableItem *AddRow();
    TVLPTableItem *AddColumn();
    // Removes item n (0-based); an index past the end removes the last one.
    void DeleteRow(int n);
    void DeleteColumn(int n);
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    int ColCount() const { return static_cast<int>(m_cols.size()); }
    // Null for an index outside the list.
    TVLPTableItem *Row(int n) const;
    TVLPTableItem *Column(int n) const;
    // Appends or deletes from the end; n is clamped to 0..MaxLines.
    void SetRowCount(int n);
    void SetColCount(int n);
    bool AllRowsFixed() const;
    bool AllColsFixed() const;
    int FreeRowCount() const;
    int FreeColCount() const;
    // The same counts and a copy of every item of source.
    void Assign(const TVLPTableList &source);

private:
    using Items = std::vector<std::unique_ptr<TVLPTableItem>>;
    static void deleteItem(Items &items, int n);
    static void setCount(Items &items, int n);
    static TVLPTableItem *item(const Items &items, int n);
    Items m_rows;
    Items m_cols;
};

// The size of one free row or column and the total size the rows or
// columns take, both in millimetres.
struct TableLayout
{
    Extended FreeSize = 0;
    Extended UsedSize = 0;
};

// A grid: fixed rows and columns keep their size, the free ones share the
// rest of the box.  Rows that do not fit run past the box.
class TVLPTableShape : public TVLPSimpleShape
{
public:
    TVLPTableShape() : TVLPSimpleShape(VLPTypeCode::Table) {}
    void Draw(Canvas &canvas, int dpi, const PrintObjectHost *preview, QPoint offset) override;

    int GetRowCount() const { return Items.RowCount(); }
    void SetRowCount(int n);
    int GetColCount() const { return Items.ColCount(); }
    void SetColCount(int n);
    TableLayout LayoutRows() const;
    TableLayout LayoutColumns() const;

    TVLPTableList Items;
};
