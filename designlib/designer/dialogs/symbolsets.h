#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// One page of the symbol picker: its tab, its grid, the grid's hint, how
// many symbols a grid row holds, whether the grid scrolls, and the symbols
// in cell order.  Every symbol is one two-byte code of code page 949.
struct SymbolPage
{
    QString tab;
    QString gridName;
    QString hint;
    int columns = 22;
    bool scrolls = false;
    QStringList symbols;
};

// The six pages in tab order, built once.
const std::vector<SymbolPage> &SymbolPages();

// The characters of a text, one to a cell.
QStringList SplitSymbols(const QString &text);
