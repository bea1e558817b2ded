#pragma once

#include "designlib/designer/sheetinfo.h"

// 2 labels across, 8 down, each 40 × 22.5 mm inside 10 mm margins.
inline TVLSheetInfo twoBySixteen()
{
    TVLSheetInfo info;
    info.SheetWidth = 100;
    info.SheetHeight = 200;
    info.LabelRows = 2;
    info.LabelCols = 8;
    info.LeftMargin = info.TopMargin = info.RightMargin = info.BottomMargin = 10;
    info.HoleStyle = TVLHoleStyle::hsNone;
    return info;
}

// 2 × 2 labels of 50 × 30 mm on a white paper without margins.
inline TVLSheetInfo twoByTwo()
{
    TVLSheetInfo info;
    info.SheetWidth = 100;
    info.SheetHeight = 60;
    info.LabelRows = 2;
    info.LabelCols = 2;
    info.SheetColor = clWhite;
    return info;
}
