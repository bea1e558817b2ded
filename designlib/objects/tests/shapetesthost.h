#pragma once

#include "designlib/objects/graphic.h"
#include "designlib/objects/tests/fakedesignhost.h"
#include "platform/graphics/canvas.h"

#include <QImage>
#include <QPainter>

// The fake designer with a label region that covers everything, so that
// on-screen clipping keeps what an object paints.
class ShapeTestHost : public FakeDesignHost
{
public:
    QRegion region{-10000, -10000, 20000, 20000};
    QRegion sheetRegion() const override { return region; }
};

// Paints object on a white image with the object's top-left pixel at origin.
inline QImage paintObject(TVLGraphic &object, QSize size, QPoint origin)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    painter.translate(origin);
    {
        Canvas canvas(&painter);
        object.Paint(canvas);
    }
    painter.end();
    return img;
}

inline QRgb rgbOf(TColor c)
{
    return toQColor(c).rgb();
}
