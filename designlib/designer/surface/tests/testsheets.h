#pragma once

#include "designlib/designer/surface/sheetinfo.h"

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

// A4 with 2 labels across and 8 down, 98.75 × 34.125 mm each: margins 5,
// 14, 5 and 10, a 2.5 mm gap across.  White paper and labels.
inline TVLSheetInfo a4TwoByEight()
{
    TVLSheetInfo i;
    i.SheetCode = QStringLiteral("A4");
    i.SheetWidth = 210;
    i.SheetHeight = 297;
    i.LabelRows = 2;
    i.LabelCols = 8;
    i.LeftMargin = 5;
    i.TopMargin = 14;
    i.RightMargin = 5;
    i.BottomMargin = 10;
    i.DistRows = 2.5L;
    i.RoundWidth = i.RoundHeight = 2.5L;
    i.SheetColor = clWhite;
    i.LabelColor = clWhite;
    i.HoleStyle = TVLHoleStyle::hsNone;
    return i;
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

// A free-layout sheet of three labels 40 × 30 mm: a rounded rectangle, an
// ellipse and a shape of no known kind, one below the other.
inline TVLSheetInfo freeSheet()
{
    TVLSheetInfo i = a4TwoByEight();
    i.LabelStyle = TVLSheetStyle::stFree;
    i.MixedLabelCnt = 3;
    TVLMixLBLInfo &m = i.MixedLabelInfo;
    m.LABL_TYPE = QStringLiteral("1/ 3 /4/");
    m.MAGN_LEFT = QStringLiteral("5/10/"); // the last value repeats
    m.MAGN_TOPX = QStringLiteral("10/60/110/");
    m.LABL_HIGT = QStringLiteral("30/");
    m.LABL_WIDT = QStringLiteral("40/");
    m.ROND_HIGT = m.ROND_WIDT = QStringLiteral("2/");
    m.HOLE_TYPE = QStringLiteral("3/");
    m.HOLE_LEFT = m.HOLE_TOPX = QStringLiteral("10/");
    m.HOLE_HIGT = m.HOLE_WIDT = QStringLiteral("10/");
    return i;
}
