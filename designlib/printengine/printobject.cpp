#include "designlib/printengine/printobject.h"

#include "platform/core/bytestream.h"
#include "platform/graphics/canvas.h"

namespace {

int clipPosition(int dpi, Extended mm, int offset)
{
    return VLPMillimetersToDevice(dpi, mm) - offset;
}

// The region of a clip shape, cut to the device page: only its rows there
// are ever built, however large the shape.
QRegion clipShapeRegion(const TVLPClipShape &shape, int dpi, QPoint offset, const DeviceRect &page)
{
    const DeviceRect box{clipPosition(dpi, shape.X1, offset.x()), clipPosition(dpi, shape.Y1, offset.y()),
                         clipPosition(dpi, shape.X2, offset.x()), clipPosition(dpi, shape.Y2, offset.y())};
    if (shape.Kind == static_cast<std::uint8_t>(VLPClipKind::Ellipse))
        return Canvas::ellipticRegion(box, page);
    const int cornerWidth = 2 * clipPosition(dpi, shape.RoundWidth, 0);
    const int cornerHeight = 2 * clipPosition(dpi, shape.RoundHeight, 0);
    return Canvas::roundRectRegion(box, cornerWidth, cornerHeight, page);
}

} // namespace

void VLPApplyPenWidth(Canvas &canvas, int dpi, Extended penWidthMm)
{
    if (canvas.pen().style == PenStyle::Solid) {
        const int width = VLPMillimetersToDevice(dpi, penWidthMm);
        canvas.setPenWidth(width == 0 ? 1 : width);
    } else {
        canvas.setPenWidth(1);
    }
}

void VLPApplyClipRegion(Canvas &canvas, int dpi, const TVLPBaseObject &object, bool useOuter, bool useInner,
                        QPoint offset)
{
    constexpr auto none = static_cast<std::uint8_t>(VLPClipKind::None);
    if (object.OuterClip.Kind == none) {
        canvas.removeClipRegion();
        return;
    }
    // The whole page of the device, however fine its resolution.  A target
    // that knows no page size yet gets a square of four feet.
    DeviceRect page = canvas.pageRect();
    const bool knownPage = !page.isEmpty();
    if (!knownPage)
        page = {0, 0, 48 * dpi, 48 * dpi};
    QRegion region;
    if (useOuter)
        region = clipShapeRegion(object.OuterClip, dpi, offset, page);
    else
        region = Canvas::rectRegion(page);
    if (useInner && object.InnerClip.Kind != none)
        region -= clipShapeRegion(object.InnerClip, dpi, offset, page);
    if (knownPage && region == Canvas::rectRegion(page))
        canvas.removeClipRegion();
    else
        canvas.setClipRegion(region);
}

void TVLPBaseObject::SaveToStream(ByteWriter &out)
{
    Values.AddInt(10, VLPKey::Constant);
    Values.AddInt(TypeCode, VLPKey::TypeCode);
    Values.AddInt(PageNumber, VLPKey::PageNumber);
    Values.AddInt(X1, VLPKey::X1);
    Values.AddInt(Y1, VLPKey::Y1);
    Values.WriteTo(out);
}

void TVLPBaseObject::LoadFromValues(const TVLPExtValueList &list)
{
    PageNumber = list.FindInt(VLPKey::PageNumber);
    X1 = list.FindInt(VLPKey::X1);
    Y1 = list.FindInt(VLPKey::Y1);
}

void TVLPBaseObject::LoadFromOldStream(ByteReader &)
{
    // The base has no fields of its own in the older layout.
}
