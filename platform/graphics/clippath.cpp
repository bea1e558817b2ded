/*
 * Turns device rectangles, normalized first, into QPainterPath outlines and installs one as the
 * canvas clip; the elliptic and rounded shapes fall back to the plain rectangle, and an empty box
 * gives an empty path.
 */
#include "platform/graphics/clippath.h"

#include "platform/graphics/canvas.h"

#include <QPainter>
#include <algorithm>

QPainterPath RectClipPath(const DeviceRect &box)
{
    QPainterPath path;
    const DeviceRect b = box.normalized();
    if (!b.isEmpty())
        path.addRect(b.toQRect());
    return path;
}

QPainterPath EllipticClipPath(const DeviceRect &box)
{
    const DeviceRect b = box.normalized();
    return RoundRectClipPath(b, b.width(), b.height());
}

QPainterPath RoundRectClipPath(const DeviceRect &box, int cornerWidth, int cornerHeight)
{
    const DeviceRect b = box.normalized();
    if (b.isEmpty() || cornerWidth <= 0 || cornerHeight <= 0)
        return RectClipPath(b);
    QPainterPath path;
    const QRectF r(b.left, b.top, b.width(), b.height());
    // Corner sizes covering both sides give an ellipse; otherwise the radii are half of each
    // corner size clamped to its side, e.g. 40 by 20 corners on a 100 by 50 box give radii 20 and
    // 10.
    if (cornerWidth >= b.width() && cornerHeight >= b.height())
        path.addEllipse(r);
    else
        path.addRoundedRect(r, std::min(cornerWidth, b.width()) / 2.0,
                            std::min(cornerHeight, b.height()) / 2.0);
    return path;
}

void SelectClipPath(Canvas &canvas, const QPainterPath &path)
{
    canvas.painter().setClipPath(path, Qt::ReplaceClip);
}
