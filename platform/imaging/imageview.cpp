#include "platform/imaging/imageview.h"

#include "platform/imaging/fileio.h"
#include "platform/imaging/qtedge.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace imaging {

ImageView::ImageView(QWidget *parent) : QAbstractScrollArea(parent)
{
    viewport()->setAutoFillBackground(true);
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(p);
}

void ImageView::setPicture(Image image)
{
    m_image = std::move(image);
    m_src = m_srcClip = m_dst = m_dstClip = m_image.rect();
    ++m_generation;
    changed();
    emit pictureChanged();
}

void ImageView::load(const QString &path)
{
    setPicture(imaging::load(path));
}

void ImageView::clear()
{
    setPicture(Image());
}

void ImageView::setPaintSizeMode(PaintSizeMode mode)
{
    if (mode == m_sizeMode)
        return;
    m_sizeMode = mode;
    changed();
}

void ImageView::setSrcRect(const QRect &r)
{
    m_src = r;
    changed();
}

void ImageView::setSrcClipRect(const QRect &r)
{
    m_srcClip = r;
    changed();
}

void ImageView::setDstRect(const QRect &r)
{
    m_dst = r;
    changed();
}

void ImageView::setDstClipRect(const QRect &r)
{
    m_dstClip = r;
    changed();
}

void ImageView::setAutoRepaint(bool on)
{
    m_autoRepaint = on;
    if (on)
        forceRepaint();
}

void ImageView::forceRepaint()
{
    updateScrollBars();
    viewport()->update();
}

int ImageView::hScrollStep() const
{
    return horizontalScrollBar()->singleStep();
}

int ImageView::vScrollStep() const
{
    return verticalScrollBar()->singleStep();
}

void ImageView::setScrollSteps(int horizontal, int vertical)
{
    horizontalScrollBar()->setSingleStep(horizontal);
    verticalScrollBar()->setSingleStep(vertical);
}

QRect ImageView::displayRect() const
{
    if (m_image.isNull())
        return {};
    if (m_sizeMode == PaintSizeMode::Normal)
        return m_image.rect();
    return m_dst & m_dstClip;
}

QSize ImageView::displaySize() const
{
    const QRect r = displayRect();
    return r.isEmpty() ? QSize() : QSize(r.right() + 1, r.bottom() + 1);
}

void ImageView::changed()
{
    if (m_autoRepaint)
        forceRepaint();
}

void ImageView::updateScrollBars()
{
    const QSize content = displaySize(), view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - view.width()));
    verticalScrollBar()->setRange(0, std::max(0, content.height() - view.height()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setPageStep(view.height());
}

void ImageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void ImageView::scrollContentsBy(int, int)
{
    viewport()->update();
}

void ImageView::paintEvent(QPaintEvent *event)
{
    if (m_image.isNull())
        return;
    const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // The destination and source of the mapping, and the view part to fill.
    const QRect dst = m_sizeMode == PaintSizeMode::Normal ? m_image.rect() : m_dst;
    const QRect src = (m_sizeMode == PaintSizeMode::Normal ? m_image.rect() : m_src) & m_image.rect();
    const QRect visible = event->rect().translated(scroll) & displayRect() & dst;
    if (visible.isEmpty() || src.isEmpty() || dst.isEmpty())
        return;

    const double sx = double(src.width()) / dst.width(), sy = double(src.height()) / dst.height();
    // The picture pixels under the visible part, widened to whole pixels.
    const int left = int(std::floor(src.x() + (visible.left() - dst.x()) * sx));
    const int top = int(std::floor(src.y() + (visible.top() - dst.y()) * sy));
    const int right = int(std::ceil(src.x() + (visible.right() + 1 - dst.x()) * sx));
    const int bottom = int(std::ceil(src.y() + (visible.bottom() + 1 - dst.y()) * sy));
    const QRect piece = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)) & src;
    if (piece.isEmpty())
        return;
    // Where that piece lands in the view.
    const QRectF target(dst.x() + (piece.x() - src.x()) / sx, dst.y() + (piece.y() - src.y()) / sy,
                        piece.width() / sx, piece.height() / sy);
    const QSize size(std::max(1, int(std::lround(target.width()))),
                     std::max(1, int(std::lround(target.height()))));

    if (m_tile.generation != m_generation || m_tile.source != piece || m_tile.target != size ||
        m_tile.image.isNull()) {
        m_tile = {piece, size, m_generation, displayTile(m_image, piece, size)};
    }
    QPainter painter(viewport());
    painter.setClipRect(visible.translated(-scroll));
    painter.drawImage(QPointF(target.topLeft() - QPointF(scroll)), m_tile.image);
}

} // namespace imaging
