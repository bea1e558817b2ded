#include "designlib/objects/graphic.h"

#include "designlib/printengine/preview.h"
#include "designlib/printengine/recordingcanvas.h"

void TVLGraphic::PrintTo(TVLPPreview &preview, Extended, Extended, Extended, Extended)
{
    TVLPCanvas *canvas = preview.Canvas();
    if (!canvas)
        return;
    canvas->Brush = m_brush;
    CanvasPen pen = m_pen.toCanvasPen();
    // The pen's pixel width as it is on the screen at 100 percent; what
    // prints is the millimetre width beside it.
    pen.width = RoundToPixel(static_cast<Extended>(ScreenDpi()) / kMMPerInch * m_penWidth);
    canvas->Pen = pen;
    canvas->PenWidth = m_penWidth;
}
