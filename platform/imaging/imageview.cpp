/*
 * Shows an Image in a scrolling viewport and lets the user mark a region on it with the mouse. In
 * Normal mode the picture is drawn one picture pixel per view pixel; in other modes the source
 * rectangle m_src is stretched onto the destination m_dst. Every setter goes through changed(),
 * which repaints only when auto-repaint is on. paintEvent converts only the picture pixels under
 * the exposed area and caches them in m_tile, keyed by picture generation, piece and size. It then
 * draws the floater, and on top of that either the shape being dragged or the marked region's
 * frame.
 */
#include "platform/imaging/imageview.h"

#include "platform/imaging/fileio.h"
#include "platform/imaging/qtedge.h"
#include "platform/imaging/region.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>
#include <cstring>

namespace imaging {

ImageView::ImageView(QWidget *parent) : QAbstractScrollArea(parent)
{
    // The viewport fills itself white, so any area the picture does not cover shows white.
    viewport()->setAutoFillBackground(true);
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(p);
    // The dash offset runs 0..7 because the dashes are 4 pixels long, so 8 steps make one full
    // cycle. The timer stops itself once there is no region, the view is hidden or the frame type
    // is no longer 2; paintFrame starts it again.
    m_frameTimer.setInterval(200);
    connect(&m_frameTimer, &QTimer::timeout, this, [this] {
        m_dashOffset = (m_dashOffset + 1) % 8;
        if (m_image.hasRegion() && isVisible() && m_frameType == 2)
            viewport()->update();
        else
            m_frameTimer.stop();
    });
}

void ImageView::setPicture(Image image)
{
    m_image = std::move(image);
    // Setting all four rectangles to the picture's rect makes the other modes start at 1:1.
    // Bumping the generation invalidates the cached tile even when the new picture gives the same
    // piece and size.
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
    // Returning early skips a repaint when nothing changes.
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
    // changed() does nothing while auto-repaint is off, so turning it on catches up at once with
    // the changes made meanwhile.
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
    // A null picture gives an empty rect. Normal mode shows the whole picture; other modes show
    // the destination cut by its clip.
    if (m_image.isNull())
        return {};
    if (m_sizeMode == PaintSizeMode::Normal)
        return m_image.rect();
    return m_dst & m_dstClip;
}

QSize ImageView::displaySize() const
{
    const QRect r = displayRect();
    // The size reaches from the origin to the rect's far corner, so space left of or above the
    // destination counts as content. For example, a display rect of (100, 50, 200×100) gives
    // 300×150.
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
    // The range is the amount of content beyond the viewport. For example, 300 wide content in a
    // 200 wide viewport gives 0..100.
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - view.width()));
    verticalScrollBar()->setRange(0, std::max(0, content.height() - view.height()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setPageStep(view.height());
}

void ImageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A resize changes the viewport size, so the ranges are recomputed even while auto-repaint is
    // off.
    updateScrollBars();
}

QPoint ImageView::scrollOffset() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

QPoint ImageView::viewToPicture(QPoint view) const
{
    if (m_sizeMode == PaintSizeMode::Normal || m_dst.isEmpty())
        return view;
    // Maps a view coordinate back through dst onto src. For example, with dst x 100, width 200 and
    // src x 0, width 50: view 104 gives 4×50/200 = 1; view 99 gives n = −50, which floors to −1,
    // where plain division would give 0.
    const auto map = [](int v, int dst, int dstSize, int src, int srcSize) {
        const qint64 n = qint64(v - dst) * srcSize;
        // Floor division, so points left of the destination map left of it.
        return src + int(n >= 0 ? n / dstSize : -((-n + dstSize - 1) / dstSize));
    };
    return {map(view.x(), m_dst.x(), m_dst.width(), m_src.x(), m_src.width()),
            map(view.y(), m_dst.y(), m_dst.height(), m_src.y(), m_src.height())};
}

QPoint ImageView::pictureToView(QPoint picture) const
{
    if (m_sizeMode == PaintSizeMode::Normal || m_src.isEmpty())
        return picture;
    // The middle of the picture pixel's cell in the view.
    const auto map = [](int p, int src, int srcSize, int dst, int dstSize) {
        // Lands on the middle of the pixel's cell. For example, pixel 1 with src 0..50 onto dst
        // width 200 gives (2+1)×200/100 = 6, the middle of the cell spanning 4..8.
        return dst + int((qint64(2 * (p - src) + 1) * dstSize) / (2 * qint64(srcSize)));
    };
    return {map(picture.x(), m_src.x(), m_src.width(), m_dst.x(), m_dst.width()),
            map(picture.y(), m_src.y(), m_src.height(), m_dst.y(), m_dst.height())};
}

void ImageView::setRegionFrameType(int type)
{
    if (type == m_frameType)
        return;
    m_frameType = type;
    // Outside the animated type the dashes keep a fixed phase.
    if (m_frameType != 2)
        m_dashOffset = 0;
    viewport()->update();
}

void ImageView::setFloater(Image floater, const QRect &displayRect)
{
    m_floater = std::move(floater);
    m_floaterRect = displayRect;
    // Clearing the converted image makes paintFloater rebuild it. setFloaterRect keeps it, since
    // drawing scales it into the rect.
    m_floaterImage = QImage();
    changed();
}

void ImageView::setFloaterRect(const QRect &displayRect)
{
    m_floaterRect = displayRect;
    changed();
}

void ImageView::setFloaterVisible(bool visible)
{
    m_floaterVisible = visible;
    changed();
}

void ImageView::dropFloater()
{
    // Returning early skips a repaint when there is no floater to drop.
    if (m_floater.isNull() && !m_floaterVisible)
        return;
    m_floater = Image();
    m_floaterImage = QImage();
    m_floaterRect = {};
    m_floaterVisible = false;
    changed();
}

QPainterPath ImageView::markPath() const
{
    QPainterPath path;
    // The shape needs the start point and the current point; a press alone draws nothing.
    if (m_marking.size() < 2)
        return path;
    // Normalising lets the drag go up or to the left.
    const QRect box = QRect(m_marking.first(), m_marking.last()).normalized();
    switch (m_markMode) {
    case RegionMarkMode::Rectangle:
        path.addRect(box);
        break;
    case RegionMarkMode::RoundRect:
        // The corner radii are an eighth of the box's sides.
        path.addRoundedRect(box, box.width() / 8.0, box.height() / 8.0);
        break;
    case RegionMarkMode::Ellipse:
        path.addEllipse(box);
        break;
    case RegionMarkMode::FreeHand:
        path.addPolygon(QPolygonF(m_marking));
        path.closeSubpath();
        break;
    case RegionMarkMode::None:
        break;
    }
    return path;
}

void ImageView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_markMode == RegionMarkMode::None || m_image.isNull()) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // The viewport position plus the scroll offset gives content coordinates, which are then
    // mapped to picture coordinates. A new press starts a new one-point polygon.
    m_marking = {viewToPicture(event->position().toPoint() + scrollOffset())};
    m_markingActive = true;
}

void ImageView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_markingActive) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    const QPoint p = viewToPicture(event->position().toPoint() + scrollOffset());
    // Freehand keeps every point. The other shapes hold exactly two: the first move appends the
    // second point and later moves replace it.
    if (m_markMode == RegionMarkMode::FreeHand || m_marking.size() < 2)
        m_marking.append(p);
    else
        m_marking.last() = p;
    viewport()->update();
}

void ImageView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_markingActive || event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    m_markingActive = false;
    const QPoint p = viewToPicture(event->position().toPoint() + scrollOffset());
    if (m_markMode == RegionMarkMode::FreeHand || m_marking.size() < 2)
        m_marking.append(p);
    else
        m_marking.last() = p;
    // This takes the points and leaves m_marking empty for the next press.
    const QPolygon points = std::exchange(m_marking, {});
    // Clipping to the picture can leave the box empty when the drag lies wholly outside the
    // picture.
    const QRect box = QRect(points.first(), points.last()).normalized() & m_image.rect();
    std::optional<Region> region;
    try {
        switch (m_markMode) {
        case RegionMarkMode::Rectangle:
            // The shape needs more than one pixel in width or height, so a plain click (1×1) gives
            // no region.
            if (box.width() > 1 || box.height() > 1)
                region = rectRegion(box);
            break;
        case RegionMarkMode::RoundRect:
            if (box.width() > 1 || box.height() > 1)
                region = roundRectRegion(box, box.size() / 4);
            break;
        case RegionMarkMode::Ellipse:
            if (box.width() > 1 || box.height() > 1)
                region = ellipseRegion(box);
            break;
        case RegionMarkMode::FreeHand: {
            // Freehand points are clamped onto the picture's edge pixels. The shape then needs at
            // least three points and a bounding box wider and taller than one pixel.
            QPolygon inside;
            for (const QPoint &q : points)
                inside.append(
                    {std::clamp(q.x(), 0, m_image.width() - 1), std::clamp(q.y(), 0, m_image.height() - 1)});
            if (inside.boundingRect().width() > 1 && inside.boundingRect().height() > 1 && inside.size() > 2)
                region = polygonRegion(inside);
            break;
        }
        case RegionMarkMode::None:
            break;
        }
    } catch (const ImagingError &) {
        // A shape that cannot be built leaves no region, just as a click does.
        region.reset();
    }
    // A click without a shape clears the region.
    m_image.setRegion(std::move(region));
    changed();
    // regionMarked is emitted whether a region was set or cleared.
    emit regionMarked();
}

void ImageView::scrollContentsBy(int, int)
{
    // paintEvent reads the scroll bar values directly, so scrolling just repaints the whole
    // viewport.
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
    // The exposed area in content coordinates, limited to what is displayed and to the
    // destination.
    const QRect visible = event->rect().translated(scroll) & displayRect() & dst;
    if (visible.isEmpty() || src.isEmpty() || dst.isEmpty())
        return;

    // Picture pixels per view pixel; for example, src 50 wide onto dst 200 wide gives sx = 0.25.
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

    // The tile is converted again only when the picture, piece or size has changed, so repaints of
    // the same area, such as the frame animation, reuse it.
    if (m_tile.generation != m_generation || m_tile.source != piece || m_tile.target != size ||
        m_tile.image.isNull()) {
        m_tile = {piece, size, m_generation, displayTile(m_image, piece, size)};
    }
    QPainter painter(viewport());
    painter.save();
    painter.setClipRect(visible.translated(-scroll));
    painter.drawImage(QPointF(target.topLeft() - QPointF(scroll)), m_tile.image);
    painter.restore();
    // The frame is drawn last so it stays above the floater.
    paintFloater(painter, scroll);
    paintFrame(painter, scroll);
}

void ImageView::paintFloater(QPainter &painter, const QPoint &scroll)
{
    if (!m_floaterVisible || m_floater.isNull() || m_floaterRect.isEmpty())
        return;
    if (m_floaterImage.isNull()) {
        // The converted image is kept until setFloater or dropFloater clears it.
        m_floaterImage = toQImage(m_floater).convertToFormat(QImage::Format_ARGB32);
        if (m_floater.hasRegion()) {
            // The shape's mask row by row as the image's alpha; parts of the
            // image outside the mask's bounds stay clear.
            const Region &r = *m_floater.region();
            QImage alpha(m_floaterImage.size(), QImage::Format_Alpha8);
            alpha.fill(0);
            size_t bytes = 0;
            // The mask is copied into a buffer of w bytes per row and freed with g_free below.
            // Only the rows and columns where the mask's bounds overlap the floater image are
            // copied; for example, negative bounds skip the mask's first columns.
            const auto *data = static_cast<const unsigned char *>(r.mask.write_to_memory(&bytes));
            const int w = r.mask.width(), h = r.mask.height();
            const QRect cover = QRect(r.bounds.topLeft(), QSize(w, h)) & alpha.rect();
            for (int y = cover.top(); y <= cover.bottom(); ++y)
                std::memcpy(alpha.scanLine(y) + cover.left(),
                            data + size_t(y - r.bounds.top()) * w + (cover.left() - r.bounds.left()),
                            size_t(cover.width()));
            g_free(const_cast<unsigned char *>(data));
            m_floaterImage.setAlphaChannel(alpha);
        }
    }
    painter.drawImage(m_floaterRect.translated(-scroll), m_floaterImage);
}

void ImageView::paintFrame(QPainter &painter, const QPoint &scroll)
{
    if (m_markingActive) {
        QTransform toView;
        // In Zoom the drag path, held in picture coordinates, is scaled from src onto dst;
        // otherwise it is only shifted by the scroll position.
        if (m_sizeMode == PaintSizeMode::Zoom && !m_src.isEmpty())
            toView.translate(m_dst.x() - scroll.x(), m_dst.y() - scroll.y())
                .scale(double(m_dst.width()) / m_src.width(), double(m_dst.height()) / m_src.height())
                .translate(-m_src.x(), -m_src.y());
        else
            toView.translate(-scroll.x(), -scroll.y());
        // A zero-width pen draws one pixel wide whatever the transform's scale.
        QPen pen(Qt::black, 0, Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(toView.map(markPath()));
        return;
    }
    // Frame type 0 shows no frame.
    if (!m_image.hasRegion() || m_frameType == 0)
        return;
    const Region &region = *m_image.region();
    // The edge pixels of the shape, found once per region.
    if (m_outlineMask.get_image() != region.mask.get_image() || m_outlineBounds != region.bounds) {
        m_outlineMask = region.mask;
        m_outlineBounds = region.bounds;
        m_edges.clear();
        size_t bytes = 0;
        const auto *data = static_cast<const unsigned char *>(region.mask.write_to_memory(&bytes));
        const int w = region.mask.width(), h = region.mask.height();
        const auto in = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < w && y < h && data[size_t(y) * w + x] != 0;
        };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (in(x, y) && (!in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1)))
                    m_edges.append(region.bounds.topLeft() + QPoint(x, y));
        g_free(const_cast<unsigned char *>(data));
    }
    // Only the animated type needs the timer, which stops itself when no longer needed.
    if (m_frameType == 2 && !m_frameTimer.isActive())
        m_frameTimer.start();
    // Dashes of four pixels that walk along the frame.
    for (const QPoint &p : std::as_const(m_edges)) {
        // Alternate 4-step bands run diagonally. With offset 0, x+y of 0..3 is black and 4..7 is
        // white; each tick of the offset shifts the pattern by one.
        painter.setPen(((p.x() + p.y() + m_dashOffset) / 4) % 2 ? Qt::white : Qt::black);
        // Each edge pixel becomes one dot at the middle of its cell in the view.
        painter.drawPoint(pictureToView(p) - scroll);
    }
}

} // namespace imaging
