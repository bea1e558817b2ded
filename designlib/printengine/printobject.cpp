/*
 * Holds the pen-width rule shared by lines and shapes, and the base part of each print object's
 * value-list saving and loading, which each kind extends with its own keys.
 */
#include "designlib/printengine/printobject.h"

#include "platform/core/bytestream.h"
#include "platform/graphics/canvas.h"

// If the millimetre width converts to 0 pixels, a solid pen is still drawn one pixel wide.
void VLPApplyPenWidth(Canvas &canvas, int dpi, Extended penWidthMm)
{
    if (canvas.pen().style == PenStyle::Solid) {
        const int width = VLPMillimetersToDevice(dpi, penWidthMm);
        canvas.setPenWidth(width == 0 ? 1 : width);
    } else {
        canvas.setPenWidth(1);
    }
}

void TVLPBaseObject::SaveToStream(ByteWriter &out)
{
    Values.AddInt(10, VLPKey::Constant);
    Values.AddInt(TypeCode, VLPKey::TypeCode);
    Values.AddInt(PageNumber, VLPKey::PageNumber);
    Values.AddInt(X1, VLPKey::X1);
    Values.AddInt(Y1, VLPKey::Y1);
    // Values must already hold the kind's own keys, because the kind adds them before handing on
    // to this method.
    Values.WriteTo(out);
}

void TVLPBaseObject::LoadFromValues(const TVLPExtValueList &list)
{
    // TypeCode is not read back; it keeps the value that the kind's constructor set.
    PageNumber = list.FindInt(VLPKey::PageNumber);
    X1 = list.FindInt(VLPKey::X1);
    Y1 = list.FindInt(VLPKey::Y1);
}

void TVLPBaseObject::LoadFromOldStream(ByteReader &)
{
    // The base has no fields of its own in the older layout.
}
