#pragma once

#include "platform/imaging/image.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPainterPath>
#include <QPolygon>
#include <QTimer>

namespace imaging {

// How the view sizes the picture: Normal shows it pixel for pixel; Zoom maps
// the source rectangle of the picture onto the destination rectangle.
enum class PaintSizeMode { Normal, Zoom };
// The shape the user marks with the mouse (its file ordinals are the kit's).
enum class RegionMarkMode { None = 0, Rectangle = 1, RoundRect = 2, Ellipse = 3, FreeHand = 4 };

// The photo editors' picture view: holds one Image, shows it on a white
// background, scrolls when it is larger than the view, and paints only the
// visible part, scaled by libvips.  Its four rectangles are in picture pixels
// (source, source clip) and view pixels before scrolling (destination,
// destination clip); with automatic repaint off, changes wait until it is
// switched on again.
class ImageView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit ImageView(QWidget *parent = nullptr);

    bool hasBitmap() const { return !m_image.isNull(); }
    const Image &picture() const { return m_image; }
    // Takes the picture; the rectangles become the whole picture.
    void setPicture(Image image);
    // Loads a file as stored; throws ImagingError and keeps the old picture
    // when it cannot.
    void load(const QString &path);
    void clear();

    PaintSizeMode paintSizeMode() const { return m_sizeMode; }
    void setPaintSizeMode(PaintSizeMode mode);
    QRect srcRect() const { return m_src; }
    QRect srcClipRect() const { return m_srcClip; }
    QRect dstRect() const { return m_dst; }
    QRect dstClipRect() const { return m_dstClip; }
    void setSrcRect(const QRect &r);
    void setSrcClipRect(const QRect &r);
    void setDstRect(const QRect &r);
    void setDstClipRect(const QRect &r);

    bool autoRepaint() const { return m_autoRepaint; }
    // Switching it on repaints once.
    void setAutoRepaint(bool on);
    // Repaints now whatever the switch says.
    void forceRepaint();

    int hScrollStep() const;
    int vScrollStep() const;
    void setScrollSteps(int horizontal, int vertical);

    RegionMarkMode regionMarkMode() const { return m_markMode; }
    void setRegionMarkMode(RegionMarkMode mode) { m_markMode = mode; }
    // The region's outline: 0 none, 1 static dashes, 2 dashes that walk
    // along the edge (the kit's numbers).
    int regionFrameType() const { return m_frameType; }
    void setRegionFrameType(int type);
    bool autoFloater() const { return m_autoFloater; }
    void setAutoFloater(bool on) { m_autoFloater = on; }

    // Maps a point of the view (before scrolling) to picture pixels and back,
    // through the zoom rectangles.
    QPoint viewToPicture(QPoint view) const;
    QPoint pictureToView(QPoint picture) const;

    // The floating copy: a picture of the region's bounding rectangle that
    // carries the region's shape, drawn over the picture at a display
    // rectangle (view pixels before scrolling) while it is visible.
    bool hasFloater() const { return !m_floater.isNull(); }
    const Image &floater() const { return m_floater; }
    QRect floaterRect() const { return m_floaterRect; }
    bool floaterVisible() const { return m_floaterVisible; }
    void setFloater(Image floater, const QRect &displayRect);
    void setFloaterRect(const QRect &displayRect);
    void setFloaterVisible(bool visible);
    void dropFloater();

    // The size the picture takes in the view: the picture's own size, or the
    // destination rectangle's extent when zoomed.
    QSize displaySize() const;
    // The view pixels the picture covers, before scrolling.
    QRect displayRect() const;

signals:
    void pictureChanged();
    // The user finished marking: the picture now carries the new region.
    void regionMarked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void changed();
    void updateScrollBars();
    QPoint scrollOffset() const;
    // The shape being marked, in picture pixels.
    QPainterPath markPath() const;
    void paintFloater(QPainter &painter, const QPoint &scroll);
    void paintFrame(QPainter &painter, const QPoint &scroll);

    Image m_image;
    PaintSizeMode m_sizeMode = PaintSizeMode::Normal;
    QRect m_src, m_srcClip, m_dst, m_dstClip;
    bool m_autoRepaint = true;
    RegionMarkMode m_markMode = RegionMarkMode::Rectangle;
    int m_frameType = 2;
    bool m_autoFloater = true;

    // Marking in progress: picture points from the press on.
    QPolygon m_marking;
    bool m_markingActive = false;
    // The region's edge pixels in picture pixels, found once per region.
    QVector<QPoint> m_edges;
    vips::VImage m_outlineMask; // held, so its address stays its own
    QRect m_outlineBounds;
    // The moving frame: its dash offset steps on a timer.
    QTimer m_frameTimer;
    int m_dashOffset = 0;

    Image m_floater;
    QRect m_floaterRect;
    bool m_floaterVisible = false;
    QImage m_floaterImage; // the floater for drawing, with its shape as alpha

    // The last scaled tile, reused while the view only repaints.
    struct Tile
    {
        QRect source;
        QSize target;
        quint64 generation = 0;
        QImage image;
    } m_tile;
    quint64 m_generation = 0;
};

} // namespace imaging
