/*
 * Draws and streams line and arrow objects. A line turns its pen record into the canvas pen,
 * applies the pen width for dpi, clears the brush and draws between its two device positions
 * shifted back by offset. An arrow draws that line first, then a head at each end, aimed from the
 * opposite end. Saving adds X2, Y2 and the pen to the value list before the base class writes it,
 * and loading reads them back before the base class loads its own values.
 */
#include "designlib/printengine/lineobjects.h"

#include "platform/core/bytestream.h"
#include "platform/graphics/canvas.h"

#include <cmath>
#include <numbers>

void TVLPLineObject::Draw(Canvas &canvas, int dpi, const PrintObjectHost *, QPoint offset)
{
    CanvasPen pen = canvas.pen();
    VLPRecToPen(Pen, pen);
    canvas.setPen(pen);
    VLPApplyPenWidth(canvas, dpi, PenWidth);
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.moveTo(VLPDevicePosition(X1, dpi, offset.x()), VLPDevicePosition(Y1, dpi, offset.y()));
    canvas.lineTo(VLPDevicePosition(X2, dpi, offset.x()), VLPDevicePosition(Y2, dpi, offset.y()));
}

void TVLPArrowObject::Draw(Canvas &canvas, int dpi, const PrintObjectHost *preview, QPoint offset)
{
    TVLPLineObject::Draw(canvas, dpi, preview, offset);
    // The brush takes the pen's colour after the line is drawn, so solid heads and ellipses fill
    // in the line's colour.
    canvas.setBrush({canvas.pen().color, BrushStyle::Solid});
    const QPoint start(VLPDevicePosition(X1, dpi, offset.x()), VLPDevicePosition(Y1, dpi, offset.y()));
    const QPoint end(VLPDevicePosition(X2, dpi, offset.x()), VLPDevicePosition(Y2, dpi, offset.y()));
    // Head sizes go from inches to device pixels, e.g. 0.1 in at 300 dpi gives 30.
    const int startSize = static_cast<int>(Round(dpi * StartSize.GetInches()));
    const int endSize = static_cast<int>(Round(dpi * EndSize.GetInches()));
    drawHead(canvas, StartKind, start, end, startSize);
    drawHead(canvas, EndKind, end, start, endSize);
}

void TVLPArrowObject::drawHead(Canvas &canvas, std::uint8_t kind, QPoint tip, QPoint other, int size)
{
    switch (static_cast<TArrowStyle>(kind)) {
    case TArrowStyle::asArrow:
    case TArrowStyle::asSolidArrow:
    case TArrowStyle::asSolidArrow2:
        break;
    case TArrowStyle::asEllipse: {
        // The ellipse is a circle of diameter size centred on the tip, e.g. size 30 gives the box
        // from tip-15 to tip+15.
        const int h = size / 2;
        canvas.ellipse({tip.x() - h, tip.y() - h, tip.x() + h, tip.y() + h});
        return;
    }
    // asNone, asDiamond and any unknown kind draw nothing and leave HeadPoints as it was.
    default:
        return;
    }

    // The head is 2S long and S wide: its base corners lie L away from the
    // tip, t either side of the line.
    const Extended s = size;
    // The distance from the tip to a corner is sqrt(S²/4 + (2S)²), e.g. S = 30 gives sqrt(225 +
    // 3600), about 61.85.
    const Extended length = std::sqrt(s * s / 4 + (2 * s) * (2 * s));
    // The angle between the axis and each corner is atan((S/2)/(2S)) = atan(1/4), about 14.04
    // degrees.
    const Extended half = std::atan(1.0L / 4);
    // The direction runs from the tip toward the other end, so the corners fall back along the
    // line.
    const int dx = other.x() - tip.x();
    const int dy = other.y() - tip.y();
    Extended theta;
    // A vertical line gets its angle directly. When both ends coincide, dy is 0 and theta is pi/2.
    if (dx == 0)
        theta = dy < 0 ? -std::numbers::pi_v<Extended> / 2 : std::numbers::pi_v<Extended> / 2;
    else
        theta = std::atan2(static_cast<Extended>(dy), static_cast<Extended>(dx));
    // With the tip at (0,0), the other end at (100,0) and S = 30, theta is 0, p1 is (60,15) and p2
    // is (60,-15): a head 60 long and 30 wide.
    const QPoint p1 = tip + QPoint(static_cast<int>(Round(length * std::cos(theta + half))),
                                   static_cast<int>(Round(length * std::sin(theta + half))));
    const QPoint p2 = tip + QPoint(static_cast<int>(Round(length * std::cos(theta - half))),
                                   static_cast<int>(Round(length * std::sin(theta - half))));
    // Each computed head overwrites this, so after Draw it holds the end head's points if that
    // head computed any.
    HeadPoints = {tip, p1, p2};

    // An open arrow is two strokes through the tip, and a solid arrow is a triangle filled with
    // the brush.
    if (kind == static_cast<std::uint8_t>(TArrowStyle::asArrow))
        canvas.polyline({p1, tip, p2});
    else if (kind == static_cast<std::uint8_t>(TArrowStyle::asSolidArrow))
        canvas.polygon({tip, p1, p2});
}

void TVLPLineObject::SaveToStream(ByteWriter &out)
{
    // These values go into the list before the base class writes it, so they are saved inside the
    // object's block.
    Values.AddInt(X2, VLPKey::X2);
    Values.AddInt(Y2, VLPKey::Y2);
    Values.PutPen(Pen);
    TVLPBaseObject::SaveToStream(out);
}

void TVLPLineObject::LoadFromValues(const TVLPExtValueList &list)
{
    X2 = list.FindInt(VLPKey::X2);
    Y2 = list.FindInt(VLPKey::Y2);
    Pen = VLPGetPen(list);
    TVLPBaseObject::LoadFromValues(list);
}

void TVLPLineObject::LoadFromOldStream(ByteReader &in)
{
    // Every field is read before any is kept, so a short stream changes nothing.
    const std::int32_t x1 = in.readInt32();
    const std::int32_t y1 = in.readInt32();
    const std::int32_t x2 = in.readInt32();
    const std::int32_t y2 = in.readInt32();
    // The pen record follows the four coordinates in the old stream layout.
    const TVLPPenRec pen = VLPReadPen(in);
    X1 = x1;
    Y1 = y1;
    X2 = x2;
    Y2 = y2;
    Pen = pen;
}
