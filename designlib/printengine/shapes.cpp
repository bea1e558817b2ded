/*
 * Draws and stores the box-shaped print objects. Each Draw first applies the stored pen and brush
 * records and the pen width, then converts the box from hundredths of a millimetre to device
 * pixels at the given dpi. Ellipse, rectangle and rounded rectangle each end in one canvas
 * primitive, while the gradient rectangle fills bands through VLPGradientFill. Saving adds each
 * shape's keys to Values before calling up to the base class, and loading reads the same keys
 * back.
 */
#include "designlib/printengine/shapes.h"

#include "platform/core/bytestream.h"
#include "platform/graphics/canvas.h"

#include <algorithm>
#include <utility>

DeviceRect TVLPSimpleShape::deviceRect(int dpi, QPoint offset) const
{
    return {VLPDevicePosition(X1, dpi, offset.x()), VLPDevicePosition(Y1, dpi, offset.y()),
            VLPDevicePosition(X2, dpi, offset.x()), VLPDevicePosition(Y2, dpi, offset.y())};
}

// The canvas's current pen and brush are taken as the starting point, and the records are written
// over them. The width comes last, because a later setPen would replace it.
void TVLPSimpleShape::applyRecords(Canvas &canvas, int dpi) const
{
    CanvasPen pen = canvas.pen();
    VLPRecToPen(Pen, pen);
    canvas.setPen(pen);
    CanvasBrush brush = canvas.brush();
    VLPRecToBrush(Brush, brush);
    canvas.setBrush(brush);
    VLPApplyPenWidth(canvas, dpi, PenWidth);
}

void TVLPEllipseShape::Draw(Canvas &canvas, int dpi, const PrintObjectHost *, QPoint offset)
{
    applyRecords(canvas, dpi);
    canvas.ellipse(deviceRect(dpi, offset));
}

void TVLPRectangleShape::Draw(Canvas &canvas, int dpi, const PrintObjectHost *, QPoint offset)
{
    applyRecords(canvas, dpi);
    canvas.rectangle(deviceRect(dpi, offset));
}

void TVLPRoundRectShape::Draw(Canvas &canvas, int dpi, const PrintObjectHost *, QPoint offset)
{
    applyRecords(canvas, dpi);
    // Hundredths become pixels through dpi / 2540, since an inch is 2540 hundredths of a
    // millimetre. For example, RoundWidth 500 at 254 dpi gives 50 pixels before clamping.
    const int cornerWidth = VLPClampDevice(Round(static_cast<Extended>(dpi) * RoundWidth / 2540));
    const int cornerHeight = VLPClampDevice(Round(static_cast<Extended>(dpi) * RoundHeight / 2540));
    canvas.roundRect(deviceRect(dpi, offset), cornerWidth, cornerHeight);
}

void TVLPGradRectShape::Draw(Canvas &canvas, int dpi, const PrintObjectHost *, QPoint offset)
{
    applyRecords(canvas, dpi);
    const DeviceRect rect = deviceRect(dpi, offset);
    VLPGradientFill(canvas, rect, StartColor, EndColor, Direction, Steps);
    // The brush is cleared, so the frame draws only an outline, using the applied pen, over the
    // bands.
    if (ShowFrame) {
        canvas.setBrushStyle(BrushStyle::Clear);
        canvas.rectangle(rect);
    }
}

// Interpolates each channel in a straight line. For example, red 0 towards red 200 with m 4 and n
// 1 gives 0 + MulDiv(1, 200, 4) = 50.
TColor VLPBlendColor(TColor c1, TColor c2, std::int32_t m, std::int32_t n)
{
    if (m <= 1 || n <= 1)
        return c1;
    if (n >= m)
        return c2;
    const TColor a = ColorToRGB(c1);
    const TColor b = ColorToRGB(c2);
    return RGB(GetRValue(a) + MulDiv(n, GetRValue(b) - GetRValue(a), m),
               GetGValue(a) + MulDiv(n, GetGValue(b) - GetGValue(a), m),
               GetBValue(a) + MulDiv(n, GetBValue(b) - GetBValue(a), m));
}

void VLPGradientFill(Canvas &canvas, const DeviceRect &rect, TColor startColor, TColor endColor,
                     std::uint8_t direction, std::int32_t steps)
{
    if (rect.isEmpty())
        return;
    // One step or fewer gives a single solid fill in startColor, whatever the direction.
    if (steps <= 1) {
        canvas.setBrush({startColor, BrushStyle::Solid});
        canvas.fillRect(rect);
        return;
    }
    TColor from = ColorToRGB(startColor);
    TColor to = ColorToRGB(endColor);
    // Directions 1 and 3 run the same axis as 0 and 2, but from the end colour.
    if (direction == 1 || direction == 3)
        std::swap(from, to);

    const bool across = direction == 0 || direction == 1;
    const bool down = direction == 2 || direction == 3;
    canvas.setPenStyle(PenStyle::Solid);
    if (!across && !down) {
        // Every band of an unknown direction covers the whole rectangle, so
        // only the last one shows, in the end colour: it is drawn alone, as
        // the step count (read from a file) must not decide how long we loop.
        canvas.setBrush({to, BrushStyle::Solid});
        canvas.fillRect(rect);
        return;
    }
    // The band count lies between 2 and the pixel extent. Steps 256 across 100 pixels gives 100
    // bands; steps 5 across a 1-pixel extent still gives 2.
    const std::int64_t extent = across ? rect.width() : rect.height();
    const auto n =
        static_cast<std::int32_t>(std::max<std::int64_t>(2, std::min<std::int64_t>(steps, extent)));

    // Only the bands that meet the device page are drawn: a stored
    // rectangle may be kilometres wide, with a band for every pixel.
    std::int32_t first = 0;
    std::int32_t last = n - 1;
    const DeviceRect page = canvas.pageRect();
    // The page edges, measured from the rect's start, are mapped to band indices, and one band is
    // added on each side to cover truncation. For example, rect.left -1000, extent 3000, n 300 and
    // page 0..500 give lo 1000 and hi 1500, so bands 99 to 151 are drawn.
    if (!page.isEmpty() && extent > 0) {
        const std::int64_t start = across ? rect.left : rect.top;
        const std::int64_t lo = (across ? page.left : page.top) - start;
        const std::int64_t hi = (across ? page.right : page.bottom) - start;
        first = static_cast<std::int32_t>(std::clamp<std::int64_t>(lo * n / extent - 1, 0, n - 1));
        last = static_cast<std::int32_t>(std::clamp<std::int64_t>(hi * n / extent + 1, 0, n - 1));
    }
    const int dr = GetRValue(to) - GetRValue(from);
    const int dg = GetGValue(to) - GetGValue(from);
    const int db = GetBValue(to) - GetBValue(from);
    for (std::int32_t i = first; i <= last; ++i) {
        DeviceRect band = rect;
        if (across) {
            // Each band's edges come from extent * i / n in 64 bits. Neighbouring bands therefore
            // meet with no gap, and the last band ends exactly at the far edge.
            band.left = rect.left + static_cast<int>(extent * i / n);
            band.right = rect.left + static_cast<int>(extent * (i + 1) / n);
        } else {
            band.top = rect.top + static_cast<int>(extent * i / n);
            band.bottom = rect.top + static_cast<int>(extent * (i + 1) / n);
        }
        // Band 0 gets the start colour and band n - 1 the end colour, because the step divides by
        // n - 1.
        const TColor color =
            RGB(GetRValue(from) + MulDiv(i, dr, n - 1), GetGValue(from) + MulDiv(i, dg, n - 1),
                GetBValue(from) + MulDiv(i, db, n - 1));
        canvas.setBrush({color, BrushStyle::Solid});
        canvas.fillRect(band);
    }
}

void TVLPSimpleShape::SaveToStream(ByteWriter &out)
{
    Values.AddInt(X2, VLPKey::X2);
    Values.AddInt(Y2, VLPKey::Y2);
    Values.PutBrush(Brush);
    Values.PutPen(Pen);
    TVLPBaseObject::SaveToStream(out);
}

// Reads back the keys that SaveToStream adds, then lets the base class read its own.
void TVLPSimpleShape::LoadFromValues(const TVLPExtValueList &list)
{
    X2 = list.FindInt(VLPKey::X2);
    Y2 = list.FindInt(VLPKey::Y2);
    Brush = VLPGetBrush(list);
    Pen = VLPGetPen(list);
    TVLPBaseObject::LoadFromValues(list);
}

// Unlike the keyed format, this layout also carries X1 and Y1, in the order x1, y1, x2, y2, brush,
// pen.
void TVLPSimpleShape::LoadFromOldStream(ByteReader &in)
{
    // Every field is read before any is kept, so a short stream changes nothing.
    const std::int32_t x1 = in.readInt32();
    const std::int32_t y1 = in.readInt32();
    const std::int32_t x2 = in.readInt32();
    const std::int32_t y2 = in.readInt32();
    const TVLPBrushRec brush = VLPReadBrush(in);
    const TVLPPenRec pen = VLPReadPen(in);
    X1 = x1;
    Y1 = y1;
    X2 = x2;
    Y2 = y2;
    Brush = brush;
    Pen = pen;
}

// The corner keys are added before the simple shape's, which then adds its own and calls the base
// class.
void TVLPRoundRectShape::SaveToStream(ByteWriter &out)
{
    Values.AddInt(RoundWidth, VLPKey::CornerWidth);
    Values.AddInt(RoundHeight, VLPKey::CornerHeight);
    TVLPSimpleShape::SaveToStream(out);
}

void TVLPRoundRectShape::LoadFromValues(const TVLPExtValueList &list)
{
    RoundWidth = list.FindInt(VLPKey::CornerWidth);
    RoundHeight = list.FindInt(VLPKey::CornerHeight);
    TVLPSimpleShape::LoadFromValues(list);
}
