#pragma once

#include "platform/core/tcolor.h"

#include <QRect>
#include <QString>
#include <cstdint>

// The drawing state a Canvas carries, as plain values so that recorded
// drawing operations can keep their own copies.  The numeric values of the
// styles are the ones stored designs use; keep them.

enum class PenStyle : std::uint8_t {
    Solid = 0,
    Dash = 1,
    Dot = 2,
    DashDot = 3,
    DashDotDot = 4,
    Clear = 5,
    InsideFrame = 6,
};

enum class BrushStyle : std::uint8_t {
    Solid = 0,
    Clear = 1,
    Horizontal = 2,
    Vertical = 3,
    FDiagonal = 4, // "\" lines
    BDiagonal = 5, // "/" lines
    Cross = 6,
    DiagCross = 7,
};

// Font style bits as one byte.
enum FontStyleFlag : std::uint8_t {
    FontBold = 1,
    FontItalic = 2,
    FontUnderline = 4,
    FontStrikeOut = 8,
};

// Stored bytes can hold anything; out-of-range values fall back to the first
// style rather than reaching a switch with no case for them.
PenStyle penStyleFromByte(int value);
BrushStyle brushStyleFromByte(int value);

struct CanvasPen
{
    TColor color = clBlack;
    PenStyle style = PenStyle::Solid;
    int width = 1; // device pixels; 0 and 1 both mean the thinnest line
    friend bool operator==(const CanvasPen &, const CanvasPen &) = default;
};

struct CanvasBrush
{
    TColor color = clWhite;
    BrushStyle style = BrushStyle::Solid;
    friend bool operator==(const CanvasBrush &, const CanvasBrush &) = default;
};

// Font sizes in points run from -MaxFontPoints to MaxFontPoints (a negative
// size is read as the same positive one).  A size from a file beyond that
// is held to the bound where it is read or set, so nothing downstream
// meets the lowest integer, whose absolute value does not exist.
constexpr int MaxFontPoints = 1638;
constexpr int clampFontPoints(std::int64_t points)
{
    return static_cast<int>(points < -MaxFontPoints ? -MaxFontPoints
                                                    : (points > MaxFontPoints ? MaxFontPoints : points));
}

struct CanvasFont
{
    TColor color = clWindowText;
    QString name = QStringLiteral("Arial");
    int size = 8;           // points
    std::uint8_t style = 0; // FontStyleFlag bits
    // Turn of the text line, tenths of a degree counter-clockwise, about
    // the reference point of textOut/textRect.  Not part of stored records.
    int escapement = 0;
    friend bool operator==(const CanvasFont &, const CanvasFont &) = default;
};

// A device rectangle given by its edges, the way every drawing call takes
// it: left and top are inside, right and bottom are the first pixels
// outside.  This is the one place where that rule meets QRect.
struct DeviceRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    // Left/right and top/bottom swapped into order, as shape calls accept them.
    DeviceRect normalized() const;
    QRect toQRect() const { return QRect(left, top, right - left, bottom - top); }
    static DeviceRect fromQRect(const QRect &r)
    {
        return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }
    DeviceRect translated(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    friend bool operator==(const DeviceRect &, const DeviceRect &) = default;
};
