#pragma once

#include "platform/core/numbers.h"

#include <QString>
#include <cstdint>

// The parts of a paper record that label shapes, printing and design files
// share.  Ordinals are stored in design files: never reorder.

enum class TVLSheetStyle : std::uint8_t {
    stRectangle,
    stEllipse,
    stImage,
    stCDDisc,
    stFree,
};

enum class TVLHoleStyle : std::uint8_t {
    hsRectangle, // a rounded rectangle
    hsEllipse,
    hsNone,
};

// Per-label lists of a free-layout sheet: each string holds one value per
// label, each value followed by "/".  One entry of the record (the values of
// one label) has the same type with a single value in each string.
struct TVLMixLBLInfo
{
    QString LABL_TYPE; // "1" or "2" rounded rectangle, "3" ellipse
    QString MAGN_LEFT; // left of the label on the paper
    QString MAGN_TOPX; // top of the label on the paper
    QString LABL_HIGT;
    QString LABL_WIDT;
    QString ROND_HIGT; // corner radii
    QString ROND_WIDT;
    QString HOLE_TYPE; // "0" no hole, "3" ellipse, other: rounded rectangle
    QString HOLE_LEFT; // hole within the label
    QString HOLE_TOPX;
    QString HOLE_HIGT;
    QString HOLE_WIDT;
    QString HOLO_HIGT; // corner radii of the hole
    QString HOLO_WIDT;
    friend bool operator==(const TVLMixLBLInfo &, const TVLMixLBLInfo &) = default;
};

// The MAGN_LEFT text of an entry whose values could not be taken apart;
// every user of an entry checks for it and then leaves the label alone.
QString MixEntryFailedMark();
bool IsFailedMixEntry(const TVLMixLBLInfo &entry);

// One value of an entry as millimetres: surrounding blanks ignored, a point
// as the decimal separator whatever the locale.  False for anything that is
// not a plain number, or a number beyond any paper's size (value left 0).
bool MixValueToExtended(const QString &text, Extended &value);
