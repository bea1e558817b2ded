#include "designlib/designer/surface/rotatebitmap.h"

#include <cmath>
#include <numbers>

void RotateBitmap(const QImage &source, QImage &dest, int centerX, int centerY, Extended angle)
{
    const QImage src = source.convertToFormat(QImage::Format_RGB888);
    if (dest.format() != QImage::Format_RGB888)
        dest = dest.convertToFormat(QImage::Format_RGB888);
    const int cx = centerX == -1 ? src.width() / 2 : centerX;
    const int cy = centerY == -1 ? src.height() / 2 : centerY;
    const double theta = -static_cast<double>(angle) * std::numbers::pi / 180.0;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    // Pixel centres are on the half grid: work in doubled coordinates so
    // the centre of rotation may fall between two pixels.
    for (int y = dest.height() - 1; y >= 0; --y) {
        uchar *row = dest.scanLine(y);
        for (int x = dest.width() - 1; x >= 0; --x) {
            const double d = 2.0 * x - 2.0 * cx + 1;
            const double f = 2.0 * y - 2.0 * cy + 1;
            const long g = (std::lrint(c * d - s * f) - 1) / 2;
            const long h = (std::lrint(s * d + c * f) - 1) / 2;
            const long sx = cx + g;
            const long sy = cy + h;
            uchar *px = row + 3 * x;
            if (sx < 0 || sy < 0 || sx >= src.width() || sy >= src.height()) {
                px[0] = px[1] = px[2] = 255;
                continue;
            }
            const uchar *from = src.constScanLine(static_cast<int>(sy)) + 3 * sx;
            px[0] = from[0];
            px[1] = from[1];
            px[2] = from[2];
        }
    }
}

void RotateBitmap90(const QImage &source, QImage &dest)
{
    // The general turn about the centre shifts an odd-height image by a
    // row; a quarter turn has an exact mapping.
    const QImage src = source.convertToFormat(QImage::Format_RGB888);
    const int w = src.width();
    const int h = src.height();
    dest = QImage(h, w, QImage::Format_RGB888);
    for (int y = 0; y < w; ++y) {
        uchar *row = dest.scanLine(y);
        for (int x = 0; x < h; ++x) {
            const uchar *from = src.constScanLine(h - 1 - x) + 3 * y;
            row[3 * x] = from[0];
            row[3 * x + 1] = from[1];
            row[3 * x + 2] = from[2];
        }
    }
}
