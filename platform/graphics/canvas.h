#pragma once

#include "platform/graphics/canvasrecords.h"

#include <QFont>
#include <QList>
#include <QPoint>
#include <QRegion>
#include <memory>

class MetafilePicture;
class QImage;
class QPaintDevice;
class QPainter;

// The drawing surface everything printable draws on: an image, a recorded
// page (QPicture), a printer or PDF, or a widget in its paint event.
//
// It keeps the rules stored designs were made under rather than Qt's own:
// no antialiasing; a pen, brush and font given as plain records; shapes
// given by their bounding box whose right and bottom edges lie just outside
// the shape; thin lines that leave out their end point; rounded rectangles
// whose corner size is the corner ellipse's width and height; clip regions
// built from rectangles, rounded rectangles and ellipses.  Every coordinate
// is a device pixel; every conversion to Qt's conventions happens in here.
class Canvas
{
public:
    // Opens a painter of its own on device and ends it when destroyed.
    explicit Canvas(QPaintDevice *device);
    // Draws with a painter that someone else has begun (a widget's paint
    // event, a print job that turns its own pages) and switches its
    // antialiasing off.  The painter must outlive the canvas.
    explicit Canvas(QPainter *painter);
    ~Canvas();
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    bool isActive() const;
    // For what the canvas does not wrap (replaying a picture, turning a
    // printer page).  Leave the painter's pen, brush and clip as found.
    QPainter &painter() { return *m_painter; }

    // Horizontal pixels per inch: the target's unless set (0 returns to it).
    int dpi() const;
    void setDpi(int dpi) { m_dpi = dpi; }
    // The device page in pixels: the target's size unless set.  A target
    // without a size of its own (a picture being recorded) reports an
    // empty rectangle until one is set.
    DeviceRect pageRect() const;
    void setPageRect(const DeviceRect &rect)
    {
        m_pageRect = rect;
        m_pageRectSet = true;
    }

    const CanvasPen &pen() const { return m_pen; }
    void setPen(const CanvasPen &pen) { m_pen = pen; }
    void setPenColor(TColor color) { m_pen.color = color; }
    void setPenStyle(PenStyle style) { m_pen.style = style; }
    void setPenWidth(int width) { m_pen.width = width; }

    const CanvasBrush &brush() const { return m_brush; }
    void setBrush(const CanvasBrush &brush) { m_brush = brush; }
    void setBrushColor(TColor color) { m_brush.color = color; }
    void setBrushStyle(BrushStyle style) { m_brush.style = style; }

    // The font record is kept for text drawing; a point size becomes pixels
    // at fontPixelsPerInch (the canvas's dpi unless set, 0 returns to it),
    // so text keeps its physical size at any resolution.
    const CanvasFont &font() const { return m_font; }
    void setFont(const CanvasFont &font) { m_font = font; }
    int fontPixelsPerInch() const { return m_fontPpi > 0 ? m_fontPpi : dpi(); }
    void setFontPixelsPerInch(int ppi) { m_fontPpi = ppi; }
    QFont qtFont() const;

    // Lines: from the current position to (x, y), end point left out for a
    // thin pen; the current position moves to (x, y).
    void moveTo(int x, int y) { m_penPos = QPoint(x, y); }
    void lineTo(int x, int y);
    QPoint penPos() const { return m_penPos; }
    // Joined lines through the points, the last point left out.
    void polyline(const QList<QPoint> &points);
    // A closed figure filled with the brush (odd-even rule) and outlined.
    void polygon(const QList<QPoint> &points);

    // Shapes over a bounding box: outlined with the pen, filled with the brush.
    void rectangle(const DeviceRect &box);
    void ellipse(const DeviceRect &box);
    void roundRect(const DeviceRect &box, int cornerWidth, int cornerHeight);
    // The box filled with the brush alone; a clear brush fills nothing.
    void fillRect(const DeviceRect &box);

    void stretchDraw(const DeviceRect &box, const QImage &image);
    void stretchDraw(const DeviceRect &box, const MetafilePicture &picture);

    static QRegion rectRegion(const DeviceRect &box);
    static QRegion ellipticRegion(const DeviceRect &box);
    static QRegion roundRectRegion(const DeviceRect &box, int cornerWidth, int cornerHeight);
    // The region stays selected for everything drawn after it.
    void setClipRegion(const QRegion &region);
    void removeClipRegion();
    bool hasClipRegion() const;

private:
    enum class Fill { Brush, None };
    void applyPen();
    void applyBrush(Fill fill);
    bool thinPen() const;
    void strokeLine(QPoint from, QPoint to);

    std::unique_ptr<QPainter> m_ownPainter;
    QPainter *m_painter = nullptr;
    int m_dpi = 0;
    DeviceRect m_pageRect;
    bool m_pageRectSet = false;
    CanvasPen m_pen;
    CanvasBrush m_brush;
    CanvasFont m_font;
    int m_fontPpi = 0;
    QPoint m_penPos;
};
