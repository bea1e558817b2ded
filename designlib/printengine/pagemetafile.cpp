/*
 * Replays a recorded page scaled so its whole recorded size fills the target. clone copies picture
 * and size into a new object.
 */
#include "designlib/printengine/pagemetafile.h"

#include <QPainter>

void PageMetafile::draw(QPainter &painter, const QRect &target) const
{
    if (m_size.isEmpty() || target.isEmpty() || m_picture.isNull())
        return;
    painter.save();
    painter.translate(target.topLeft());
    // A page of 800 × 1000 drawn into a 400 × 500 target is scaled by 0.5 on both axes.
    painter.scale(qreal(target.width()) / m_size.width(), qreal(target.height()) / m_size.height());
    painter.drawPicture(0, 0, m_picture);
    painter.restore();
}

std::unique_ptr<MetafilePicture> PageMetafile::clone() const
{
    return std::make_unique<PageMetafile>(*this);
}
