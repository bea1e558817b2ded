#pragma once

// Small helpers shared by the print-object tests: draw onto a white image
// at a chosen resolution and look at the pixels.

#include "designlib/printengine/printobject.h"
#include "designlib/printengine/zipbarcode.h"
#include "platform/graphics/canvas.h"

#include <QImage>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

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

// Reads the digits back from one pixel row through the bars: every bar's
// left edge gives its position (1.67 mm apart), six positions a digit.
inline QString readBars(const QImage &img, int y, int dpi, int x0)
{
    const double pitch = dpi * 1.67 / 25.4;
    std::vector<int> positions;
    for (int x = 0; x < img.width(); ++x)
        if (img.pixel(x, y) == kBlackPx && (x == 0 || img.pixel(x - 1, y) != kBlackPx))
            positions.push_back(int(std::lround((x - x0) / pitch)));
    std::map<int, int> patterns;
    for (int p : positions)
        patterns[p / 6] |= 0x20 >> (p % 6);
    QString digits;
    for (const auto &[index, pattern] : patterns) {
        int digit = -1;
        for (int d = 0; d <= 9; ++d)
            if (TVLPZipBarcode::BarPattern(d) == pattern)
                digit = d;
        digits += digit < 0 ? QChar('?') : QChar('0' + digit);
    }
    return digits;
}
