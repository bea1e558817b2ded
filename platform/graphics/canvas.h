#pragma once

#include "platform/graphics/canvasrecords.h"

#include <QFlags>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QList>
#include <QPoint>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class MetafilePicture;
class QImage;
class QPaintDevice;
class QPainter;
class QPainterPath;

// How Canvas::drawText lays text into its rectangle.  Left alignment is the
// absence of Right and Center.
enum class TextFlag : unsigned {
    AlignLeft = 0,
    AlignRight = 1u << 0,
    AlignCenter = 1u << 1,
    // Lines longer than the rectangle break at blanks; a word that is wider
    // than the rectangle by itself keeps its line and is clipped.
    WordBreak = 1u << 2,
    // Tabs advance to the next stop, every eight average character widths.
    ExpandTabs = 1u << 3,
    // "&" is drawn as it is; without it "&&" draws one "&" and a single "&"
    // is left out (no underlined accelerator is drawn).
    NoPrefix = 1u << 4,
    // Draw nothing; set the rectangle's right and bottom to what the lines
    // need (right: left plus the widest line, so it may grow or shrink).
    CalcRect = 1u << 5,
    // Lines may run past the rectangle.
    NoClip = 1u << 6,
};
Q_DECLARE_FLAGS(TextFlags, TextFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TextFlags)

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

    // The part of the page that can show, in the painter's current
    // coordinates (its transform undone, cut to its clip), so a long fill
    // may leave out what lies outside; nothing when the target has no
    // page of its own (a picture being recorded), where anything may show.
    std::optional<DeviceRect> visibleRect() const;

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
    void setFont(const CanvasFont &font)
    {
        m_font = font;
        m_font.size = clampFontPoints(font.size);
    }
    int fontPixelsPerInch() const { return m_fontPpi > 0 ? m_fontPpi : dpi(); }
    void setFontPixelsPerInch(int ppi) { m_fontPpi = ppi; }
    QFont qtFont() const;

    // Text.  The font record gives colour, face, size, style and escapement.
    // A text's reference point is the top-left corner of its first character
    // cell before turning; every cell is textHeight() high (ascent plus
    // descent).  Advances are not kerned, so a text is as wide as the sum of
    // its characters, which fitting and per-character layout rely on.  A
    // character is one code point: a surrogate pair is never split.
    int textWidth(const QString &text) const;
    // The same for every text of the font, the empty one included.
    int textHeight(const QString &text = QString()) const;
    QSize textExtent(const QString &text) const { return {textWidth(text), textHeight(text)}; }
    int textAscent() const;

    // The text's width up to the end of each character, in order: text
    // holds `end` UTF-16 units up to there.
    struct CharExtent
    {
        qsizetype end = 0;
        int width = 0;
        friend bool operator==(const CharExtent &, const CharExtent &) = default;
    };
    QList<CharExtent> charExtents(const QString &text) const;
    // UTF-16 units of the longest run of whole characters from the start
    // that is at most maxWidth pixels wide (0 when not even the first is).
    qsizetype fitLength(const QString &text, int maxWidth) const;
    // The advance of every UTF-16 unit of the text, fractions kept: each
    // character's on its first unit, 0 on the second unit of a surrogate
    // pair.  Any run of the text is as wide (textWidth) as its advances
    // summed in order and rounded, so a line breaker measures each
    // character once and sums as it walks.
    QList<qreal> charAdvances(const QString &text) const;

    // Writes the text with its reference point at (x, y), turned by the
    // font's escapement about that point, in the font colour: over a box
    // of the brush colour when the brush is solid, transparent otherwise.
    void textOut(int x, int y, const QString &text);
    // The same, clipped to clip (which does not turn with the text).
    void textRect(const DeviceRect &clip, int x, int y, const QString &text);
    // Lines of text laid into rect: broken at CR, LF and CR LF (and at
    // blanks with WordBreak), each textHeight() below the one before,
    // aligned left, right or centre, clipped to rect unless NoClip.  The
    // escapement is ignored here.  Returns the height of the lines; with
    // CalcRect draws nothing and sets rect's right and bottom.  An empty
    // text is one empty line.
    int drawText(const QString &text, DeviceRect &rect, TextFlags flags);

    // Outlines: between beginPath and endPath the text calls add the
    // letters' outlines to a path instead of drawing (no background);
    // strokePath then draws it with the pen and discards it.  Only text
    // goes into a path.  Beginning again discards an unfinished path.
    void beginPath();
    void endPath();
    void strokePath();
    bool isRecordingPath() const { return m_pathOpen; }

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
    // The shapes' regions, cut to limit when it is not empty: a shape far
    // larger than the device costs no more than the device's rows.
    static QRegion ellipticRegion(const DeviceRect &box, const DeviceRect &limit = {});
    static QRegion roundRectRegion(const DeviceRect &box, int cornerWidth, int cornerHeight,
                                   const DeviceRect &limit = {});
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
    // The Qt font of the current record and its metrics on the painter's
    // device.  Texts come in runs of one font (a label's lines, a table's
    // cells), so the last font is kept until the record, the resolution or
    // the device changes: building a font and its metrics costs far more
    // than reading a width from them.
    struct FontCache
    {
        CanvasFont record;
        int ppi = 0;
        const QPaintDevice *device = nullptr;
        int deviceDpi = 0;
        QFont font;
        QFontMetricsF metricsF{font};
        QFontMetrics metrics{font};
    };
    const FontCache &fontCache() const;
    QFont makeQtFont() const;
    // Text helpers (canvastext.cpp).
    void writeText(int x, int y, const QString &text, int escapement, bool opaque);
    int tabStop() const;
    int lineAdvance(const QString &line, bool expandTabs) const;
    void writeLine(int x, int y, const QString &line, bool expandTabs);
    QStringList wrapAtBlanks(const QString &paragraph, int maxWidth, bool expandTabs) const;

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
    std::unique_ptr<QPainterPath> m_path;
    bool m_pathOpen = false;
    mutable std::unique_ptr<FontCache> m_fontCache;
};
