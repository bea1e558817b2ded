#include "designlib/printengine/graphicobject.h"

#include "platform/graphics/canvas.h"

void TVLPGraphicObject::Draw(Canvas &canvas, int dpi, const PrintObjectHost *preview, QPoint offset)
{
    const DeviceRect rect{VLPDevicePosition(X1, dpi, offset.x()), VLPDevicePosition(Y1, dpi, offset.y()),
                          VLPDevicePosition(X2, dpi, offset.x()), VLPDevicePosition(Y2, dpi, offset.y())};
    if (Bitmap) {
        if (preview && preview->printingState() != 0 && preview->imagePrintMode() != 0)
            VLPStretchBitmap(canvas, rect, *Bitmap);
        else
            canvas.stretchDraw(rect, *Bitmap);
    } else if (Metafile) {
        canvas.stretchDraw(rect, *Metafile);
    }
}

void VLPStretchBitmap(Canvas &canvas, const DeviceRect &rect, const QImage &bitmap)
{
    if (bitmap.isNull())
        return;
    // The bits go over as plain RGB: a palette is resolved, alpha is
    // ignored rather than blended, so a pixel keeps the colour it stores.
    QImage bits = bitmap.convertToFormat(QImage::Format_ARGB32);
    bits.reinterpretAsFormat(QImage::Format_RGB32);
    canvas.stretchDraw(rect, bits);
}
