#pragma once

// Small helpers shared by the print-object tests: draw onto a white image
// at a chosen resolution and look at the pixels.

#include "designlib/printengine/printobject.h"
#include "platform/graphics/canvas.h"

#include <QImage>
#include <functional>

constexpr QRgb kWhitePx = 0xFFFFFFFF;
constexpr QRgb kBlackPx = 0xFF000000;
constexpr QRgb kRedPx = 0xFFFF0000;
constexpr QRgb kBluePx = 0xFF0000FF;

inline std::int32_t mm(Extended v)
{
    return static_cast<std::int32_t>(Round(v * 100));
}

inline QImage renderAt(int dpi, QSize size, const std::function<void(Canvas &)> &paint)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    Canvas canvas(&img);
    canvas.setDpi(dpi);
    paint(canvas);
    return img;
}

inline QImage drawObject(TVLPBaseObject &object, int dpi, QSize size, QPoint offset = {},
                         const PrintObjectHost *host = nullptr)
{
    return renderAt(dpi, size, [&](Canvas &c) { object.Draw(c, dpi, host, offset); });
}

// Bounding box (edges exclusive) of the pixels that are not white; empty
// when there are none.
inline DeviceRect inkBox(const QImage &img, QRgb background = kWhitePx)
{
    DeviceRect r{img.width(), img.height(), 0, 0};
    for (int y = 0; y < img.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (line[x] != background) {
                r.left = std::min(r.left, x);
                r.top = std::min(r.top, y);
                r.right = std::max(r.right, x + 1);
                r.bottom = std::max(r.bottom, y + 1);
            }
    }
    return r.isEmpty() ? DeviceRect{} : r;
}

inline bool isBlank(const QImage &img)
{
    return inkBox(img).isEmpty();
}
