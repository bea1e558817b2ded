#pragma once

#include "designlib/objects/sheettypes.h"
#include "platform/core/numbers.h"
#include "platform/core/tcolor.h"

#include <QString>
#include <cstdint>

// The paper record: paper size, the grid of labels, margins and gaps, the
// label shape and its hole, and the per-label lists of a free-layout sheet.
// Field order is the order design files store them in.
//
// LabelRows counts labels ACROSS the paper and LabelCols labels DOWN it;
// DistRows is the horizontal gap that goes with LabelRows, DistCols the
// vertical one.
struct TVLSheetInfo
{
    QString LabelName;
    QString LabelDescription;
    TVLSheetStyle LabelStyle = TVLSheetStyle::stRectangle;
    QString LabelGubun;
    QString SheetCode;
    Extended SheetWidth = 0;
    Extended SheetHeight = 0;
    Extended RoundWidth = 0;
    Extended RoundHeight = 0;
    TColor SheetColor = 0;
    TColor LabelColor = 0;
    std::int32_t LabelRows = 0;
    std::int32_t LabelCols = 0;
    Extended LeftMargin = 0;
    Extended TopMargin = 0;
    Extended RightMargin = 0;
    Extended BottomMargin = 0;
    Extended DistRows = 0;
    Extended DistCols = 0;
    QString ImagePath;
    // Album revision only: the frame names of the album's pages.
    QString FrameList;
    TVLHoleStyle HoleStyle = TVLHoleStyle::hsRectangle;
    Extended HoleLeft = 0;
    Extended HoleTop = 0;
    Extended HoleWidth = 0;
    Extended HoleHeight = 0;
    Extended HoleRoundWidth = 0;
    Extended HoleRoundHeight = 0;
    Extended ClipAdjustX = 0;
    Extended ClipAdjustY = 0;
    QString ProtectCode;
    // Copied with the record, never written into design files.
    TColor ShadowColor = 0;
    // The first print position of the start-position preview: column
    // (across) and row (down), zero-based.  Copied with the record, never
    // written into design files.
    std::int32_t FirstLabelPosX = 0;
    std::int32_t FirstLabelPosY = 0;
    // 0 (or less) for a regular grid.
    std::int32_t MixedLabelCnt = 0;
    TVLMixLBLInfo MixedLabelInfo;

    friend bool operator==(const TVLSheetInfo &, const TVLSheetInfo &) = default;
};

// Label size of a regular grid in millimetres.  0 when the grid has no
// labels in that direction, so a record that was never filled in cannot
// divide by zero.
Extended GetLabelWidth(const TVLSheetInfo &info);
Extended GetLabelHeight(const TVLSheetInfo &info);

// Why a paper record cannot be applied; None when it can.
enum class SheetInfoFault : std::uint8_t {
    None,
    NoColumns,    // LabelRows below 1 on a regular sheet
    NoRows,       // LabelCols below 1 on a regular sheet
    NoPaperSize,  // SheetWidth or SheetHeight not a positive number
    TooManyLabels // more labels than a sheet holds (LabelRows × LabelCols or MixedLabelCnt)
};

// The most labels one sheet holds: per-label designs are numbered 1 to it.
constexpr std::int64_t kMaxSheetLabels = 500;
SheetInfoFault CheckSheetInfo(const TVLSheetInfo &info);

// Entry n (1-based) of the free-layout lists: the n-th value of every list,
// "0" where a list has fewer values (or n is below 1).  The hole values are
// taken only when the entry has a hole (HOLE_TYPE not "0").  An entry whose
// lengths are not all plain numbers has MAGN_LEFT "melong".
TVLMixLBLInfo ExtractMixLabelInfo(const TVLMixLBLInfo &lists, int n);

// One entry with its lengths converted, in millimetres.
struct MixLabelEntry
{
    bool failed = true; // "melong": the entry is left alone by every user
    QString labelType;  // "1"/"2" rounded rectangle, "3" ellipse
    QString holeType;   // "0" none, "3" ellipse, other: rounded rectangle
    Extended left = 0;
    Extended top = 0;
    Extended height = 0;
    Extended width = 0;
    Extended roundHeight = 0;
    Extended roundWidth = 0;
    Extended holeLeft = 0;
    Extended holeTop = 0;
    Extended holeHeight = 0;
    Extended holeWidth = 0;
    Extended holeRoundHeight = 0;
    Extended holeRoundWidth = 0;
};
MixLabelEntry ParseMixLabelEntry(const TVLMixLBLInfo &entry);

// The data-source description a designer stores after its paper record.
// The library keeps and restores it; only DataFileName has a meaning here
// (a design with a data file is a single-label document).
struct TVLDataSourceInfo
{
    QString DataKind;
    QString DataFileName;
    std::int32_t DataNumber1 = 0;
    std::int32_t DataNumber2 = 0;
    QString DataText;
    friend bool operator==(const TVLDataSourceInfo &, const TVLDataSourceInfo &) = default;
};
