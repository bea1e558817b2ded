#pragma once

#include "designlib/designer/surface/designermodel.h"

// The sheet the page benchmarks lay their labels on: A4, 5 across by
// 13 down white labels of 38.1 × 21.2 mm.
inline TVLSheetInfo a4SixtyFive()
{
    TVLSheetInfo info;
    info.SheetWidth = 210;
    info.SheetHeight = 297;
    info.LabelColor = clWhite;
    info.LabelRows = 5;
    info.LabelCols = 13;
    info.LeftMargin = info.RightMargin = 9.75L;
    info.TopMargin = info.BottomMargin = 10.7L;
    info.DistRows = 0;
    info.DistCols = 0;
    info.RoundWidth = info.RoundHeight = 2;
    info.HoleStyle = TVLHoleStyle::hsNone;
    return info;
}
