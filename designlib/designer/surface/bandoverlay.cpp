#include "designlib/designer/surface/bandoverlay.h"

#include <QPainter>
#include <QtMath>

namespace {

// Qt's angle (sixteenths of a degree, counterclockwise from three o'clock)
// of a point seen from the centre of box.
int angleOf(const QRectF &box, QPoint p)
{
    const QPointF c = box.center();
    return qRound(qRadiansToDegrees(std::atan2(c.y() - p.y(), p.x() - c.x())) * 16);
}

} // namespace

void BandOverlay::Toggle(const BandShape &shape)
{
    if (!m_shapes.removeOne(shape))
        m_shapes.append(shape);
}

void BandOverlay::Paint(QPainter &painter) const
{
    if (m_shapes.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Black drawn as "not source xor destination" inverts what is beneath,
    // so a figure shows on the grey surface, on white labels and on objects.
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    painter.setBrush(Qt::NoBrush);
    for (const BandShape &shape : m_shapes) {
        painter.setPen(QPen(Qt::black, 1, shape.solid ? Qt::SolidLine : Qt::DotLine));
        const DeviceRect n = shape.rect.normalized();
        // Outlines cover the box without its right and bottom edge.
        const QRect box(n.left, n.top, std::max(0, n.width() - 1), std::max(0, n.height() - 1));
        switch (shape.kind) {
        case BandShapeKind::Rectangle:
            painter.drawRect(box);
            break;
        case BandShapeKind::Line:
            painter.drawLine(shape.rect.left, shape.rect.top, shape.rect.right, shape.rect.bottom);
            break;
        case BandShapeKind::Ellipse:
            painter.drawEllipse(box);
            break;
        case BandShapeKind::RoundRect:
            painter.drawRoundedRect(box, shape.cornerWidth / 2.0, shape.cornerHeight / 2.0);
            break;
        case BandShapeKind::Pie:
        case BandShapeKind::Arc: {
            const int from = angleOf(box, shape.start);
            int span = angleOf(box, shape.end) - from;
            if (span <= 0)
                span += 360 * 16;
            if (shape.kind == BandShapeKind::Pie)
                painter.drawPie(box, from, span);
            else
                painter.drawArc(box, from, span);
            break;
        }
        }
    }
    painter.restore();
}
