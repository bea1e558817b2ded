/*
 * Turns stored style bytes into pen and brush styles, sending values outside each enum to Solid,
 * and swaps a rectangle's edges into order.
 */
#include "platform/graphics/canvasrecords.h"

#include <utility>

PenStyle penStyleFromByte(int value)
{
    if (value < 0 || value > static_cast<int>(PenStyle::InsideFrame))
        return PenStyle::Solid;
    return static_cast<PenStyle>(value);
}

BrushStyle brushStyleFromByte(int value)
{
    if (value < 0 || value > static_cast<int>(BrushStyle::DiagCross))
        return BrushStyle::Solid;
    return static_cast<BrushStyle>(value);
}

DeviceRect DeviceRect::normalized() const
{
    DeviceRect r = *this;
    // For example, left 10 and right 4 become left 4 and right 10; equal edges are left alone and
    // still give an empty rectangle.
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return r;
}
