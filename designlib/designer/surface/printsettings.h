#pragma once

#include "platform/core/numbers.h"
#include "platform/core/tcolor.h"

#include <QString>
#include <cstdint>

// What the user chose in the print dialog: which labels, how many, in what
// order, where on the paper.  The designer keeps one; the page builders
// read it (and write back the record range they settled on).
struct TVLPrintSettings
{
    bool PrintLabelDesigns = false;
    bool SingleLabelDocument = false;
    std::int32_t PrintDirection = 1; // 1 rows first, 2 columns first
    std::int32_t QuantityMode = 1;   // 1 labels, 2 sheets, 3 data records
    std::int32_t LabelCount = 1;
    std::int32_t SheetCount = 1;
    std::int32_t StartRow = 0; // 0-based, down the paper
    std::int32_t StartCol = 0; // 0-based, across the paper
    bool AllRecords = true;
    std::int32_t FirstRecord = 1;
    std::int32_t RecordLimit = 1;
    bool RepeatRecords = false;
    std::int32_t RepeatCount = 2;
    bool GroupRepeats = false;
    bool CountFromField = false;
    QString CountFieldName;
    std::int32_t FieldCountTotal = 0;
    std::int32_t FieldCountMode = -1; // 1 parcel counts (landscape, rows first)
    Extended PrinterOffsetX = 0;
    Extended PrinterOffsetY = 0;
    Extended OutlineWidth = 0;
    TColor OutlineColor = 0;
    bool PrintAborted = false;
};
