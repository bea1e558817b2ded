#pragma once

#include "designlib/designer/surface/sheetinfo.h"
#include "platform/graphics/canvasrecords.h"

#include <QPoint>
#include <QString>
#include <vector>

// How a whole paper is fitted into a small box by the sheet views, and
// where its labels land in pixels.  Trunc cuts toward zero and Round is
// round-half-to-even, as the label images of the designer are drawn.

// The paper in a box of BW × BH pixels, 3 pixels left for the shadow.
struct SheetFit
{
    static constexpr int kShadow = 3;
    bool valid = false; // false: no positive, finite paper size to fit
    int PW = 0;         // paper width and height in pixels
    int PH = 0;
    int OX = 0; // paper origin in the box
    int OY = 0;
    Extended S = 0; // pixels per millimetre

    // A millimetre position across and down as a pixel.  Every edge is
    // converted from its own millimetre sum, never as left plus width.
    int X(Extended mm) const;
    int Y(Extended mm) const;
    // A length as a whole number of pixels (a corner ellipse).
    int Len(Extended mm) const;
    // The box from (x, y) to (x + w, y + h) millimetres.
    DeviceRect Box(Extended x, Extended y, Extended w, Extended h) const;
};
SheetFit FitSheet(int boxWidth, int boxHeight, Extended sheetWidth, Extended sheetHeight);

// The labels of the grid that are drawn and can be hit: LabelRows across
// times LabelCols down, or none when either is below 1 or the grid holds
// more labels than a sheet can (the designer keeps 500).
struct SheetGrid
{
    int across = 0;
    int down = 0;
    int count() const { return across * down; }
};
SheetGrid GridOf(const TVLSheetInfo &info);

// Grid label (c across, r down) in millimetres and in pixels.
struct GridLabel
{
    Extended x = 0;
    Extended y = 0;
    DeviceRect box;
};
GridLabel GridLabelAt(const TVLSheetInfo &info, const SheetFit &fit, int c, int r);

// The hole of a label whose top-left corner is at (x, y) millimetres.
DeviceRect HoleBox(const TVLSheetInfo &info, const SheetFit &fit, Extended x, Extended y);

// The grid cell (column, row) under a pixel point, edges included on all
// four sides; where two labels touch, the lower number wins.  (-1, -1) for
// no label.
QPoint CellAtPoint(const TVLSheetInfo &info, int boxWidth, int boxHeight, int x, int y);

// The paper as it lies on a landscape page, turned a quarter to the left:
// width and height, corners, labels across and down, gaps, hole and clip
// adjustments exchanged, the margins turned (the top margin becomes the
// left one, the right the top, the bottom the right, the left the bottom).
TVLSheetInfo TurnedSheetInfo(const TVLSheetInfo &info);

// One label of a free-layout sheet as the lists give it.  A list hands out
// its values in turn; its last value repeats for all further labels, and a
// list without "/" gives 0 (or no code).
struct FreeLabel
{
    bool ok = false;           // every length a number: the label can be drawn
    bool hasShapeCode = false; // LABL_TYPE held a value
    QString shapeCode;         // trimmed, upper case: "1"/"2" rounded rectangle, "3" ellipse
    bool hasHoleCode = false;
    QString holeCode;
    Extended x = 0, y = 0, height = 0, width = 0, roundHeight = 0, roundWidth = 0;
    Extended holeLeft = 0, holeTop = 0, holeHeight = 0, holeWidth = 0, holeRoundHeight = 0,
             holeRoundWidth = 0;
};
// The first count labels (at most the 500 a sheet holds).
std::vector<FreeLabel> TakeFreeLabels(const TVLMixLBLInfo &lists, int count);
int FreeLabelCount(const TVLSheetInfo &info);
