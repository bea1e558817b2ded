#pragma once

#include <cstdint>

// The kinds of design objects.  An object record's type byte is its kind's
// ordinal, so the order is fixed: never reorder or insert.  otArrow,
// otRoundRect, otClipArt and otCalClipArt are only creation modes (a line,
// a rectangle and picture objects); otSheet and otDesigner name the source
// of a mouse event; otGroupInfo marks a group record.
enum class TObjectType : std::uint8_t {
    otLabel,
    otMemo,
    otLine,
    otArrow,
    otRect,
    otEllipse,
    otData,
    otBarcode,
    otZipBarcode,
    otImage,
    otWordArt,
    otFxLabel,
    otClipArt,
    otRoundRect,
    otGradRect,
    otTable,
    ot2DBarcode,
    otCalClipArt,
    otCDDisc,
    otDF,
    otAutoCD,
    otCustomWord,
    otVLabel,
    otSheet,
    otDesigner,
    otGroupInfo,
    otNone,
};
