// Word art: turned text and text on a circle, with flat or stepped shadows.

#include "designlib/printengine/measures.h"
#include "designlib/printengine/shapes.h"
#include "designlib/printengine/textobjects.h"
#include "designlib/printengine/wordartfigure.h"
#include "platform/graphics/canvas.h"

void TVLPWordArtObject::Draw(Canvas &canvas, int dpi, const PrintObjectHost *, QPoint offset)
{
    if (IsBlankWordArtText(Text))
        return;
    applyTextRecords(canvas, dpi);
    CanvasPen pen = canvas.pen();
    VLPRecToPen(Pen, pen);
    canvas.setPen(pen);
    const DeviceRect rect{VLPDevicePosition(X1, dpi, offset.x()), VLPDevicePosition(Y1, dpi, offset.y()),
                          VLPDevicePosition(X2, dpi, offset.x()), VLPDevicePosition(Y2, dpi, offset.y())};
    canvas.setBrushStyle(BrushStyle::Clear);
    if (WordartType == static_cast<std::uint8_t>(VLPWordArtType::Line))
        DrawLine(canvas, rect, Text);
    else if (WordartType == static_cast<std::uint8_t>(VLPWordArtType::Arc))
        DrawArc(canvas, rect, Text);
}

WordArtFigure TVLPWordArtObject::figure(const Canvas &canvas) const
{
    WordArtFigure f;
    f.Angle = Angle;
    f.RotateAngle = RotateAngle;
    f.CounterClockwise = ArcDirection != static_cast<std::uint8_t>(VLPArcDirection::Clockwise);
    f.Shadow = {ShowShadow, ShadowColor, ShadowAngle, ShadowDistance, Shadow3D, Shadow3DColor, Total3DStep};
    // The resolution the object is drawn at, which Draw gave the font; the
    // canvas's own may differ (a zoomed view).
    const int dpi = canvas.fontPixelsPerInch();
    f.Distance = [dpi](Extended mm) { return static_cast<Extended>(VLPMillimetersToDevice(dpi, mm)); };
    // Letters on the circle may reach past the box on the page.
    f.ClipArc = false;
    return f;
}

void TVLPWordArtObject::DrawLine(Canvas &canvas, const DeviceRect &rect, const QString &text)
{
    DrawWordArtLine(canvas, rect, text, figure(canvas));
}

void TVLPWordArtObject::DrawArc(Canvas &canvas, const DeviceRect &rect, const QString &text)
{
    DrawWordArtArc(canvas, rect, text, figure(canvas));
}
