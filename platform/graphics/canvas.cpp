#include "platform/graphics/canvas.h"

#include "platform/core/numbers.h"
#include "platform/graphics/metafilepicture.h"
#include "platform/graphics/screenpainting.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Dash patterns of a thin styled pen, in pixels (on, off, ...).
QList<qreal> dashPattern(PenStyle style)
{
    switch (style) {
    case PenStyle::Dash:
        return {18, 6};
    case PenStyle::Dot:
        return {3, 3};
    case PenStyle::DashDot:
        return {9, 6, 3, 6};
    case PenStyle::DashDotDot:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

Qt::BrushStyle hatchStyle(BrushStyle style)
{
    switch (style) {
    case BrushStyle::Solid:
        return Qt::SolidPattern;
    case BrushStyle::Clear:
        return Qt::NoBrush;
    case BrushStyle::Horizontal:
        return Qt::HorPattern;
    case BrushStyle::Vertical:
        return Qt::VerPattern;
    case BrushStyle::FDiagonal:
        return Qt::FDiagPattern;
    case BrushStyle::BDiagonal:
        return Qt::BDiagPattern;
    case BrushStyle::Cross:
        return Qt::CrossPattern;
    case BrushStyle::DiagCross:
        return Qt::DiagCrossPattern;
    }
    return Qt::SolidPattern;
}

// Centre of a pixel, where wide pens are laid so that they spread evenly
// to both sides of the thin outline.
QPointF centre(QPoint p)
{
    return QPointF(p.x() + 0.5, p.y() + 0.5);
}

// Where a wide pen's middle runs, from a pixel's top-left corner.  Drawn
// exactly, a pen laid along pixel centres covers whole pixels whatever its
// width (an even one takes the extra pixel to the right and below).
// Smoothed, an even width laid there would end on half pixels and shade the
// rows and columns beside a straight stretch; laid along the pixel's far
// edge it covers the very pixels the exact drawing fills.
qreal widePenShift(bool smooth, int width)
{
    return smooth && width % 2 == 0 ? 1.0 : 0.5;
}

// The painters marked as painting the screen, on this thread.
thread_local std::vector<const QPainter *> screenPainters;

// Antialiasing stays off as the base: only the figures that have curved or
// slanted edges switch it on for themselves (SmoothFigure), so that
// straight edges keep their sharp pixels on the screen too.
void setQualityHints(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    const bool screen = ScreenPainting::holds(&painter);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, screen);
    if (screen)
        painter.setRenderHint(QPainter::TextAntialiasing, true);
}

// Antialiasing for one curved or slanted figure on the screen, put back
// when the figure is drawn; nothing on an exact painter.
class SmoothFigure
{
public:
    SmoothFigure(QPainter &painter, bool on) : m_painter(painter), m_on(on)
    {
        if (!on)
            return;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
    }
    ~SmoothFigure()
    {
        if (m_on)
            m_painter.restore();
    }
    SmoothFigure(const SmoothFigure &) = delete;
    SmoothFigure &operator=(const SmoothFigure &) = delete;

private:
    QPainter &m_painter;
    bool m_on;
};

bool slanted(QPoint from, QPoint to)
{
    return from.x() != to.x() && from.y() != to.y();
}

bool anySlanted(const QList<QPoint> &points)
{
    for (qsizetype i = 0; i < points.size(); ++i)
        if (slanted(points[i], points[(i + 1) % points.size()]))
            return true;
    return false;
}

} // namespace

ScreenPainting::ScreenPainting(QPainter &painter) : m_painter(painter)
{
    screenPainters.push_back(&painter);
}

ScreenPainting::~ScreenPainting()
{
    const auto it = std::find(screenPainters.rbegin(), screenPainters.rend(), &m_painter);
    if (it != screenPainters.rend())
        screenPainters.erase(std::next(it).base());
}

bool ScreenPainting::holds(const QPainter *painter)
{
    return std::find(screenPainters.begin(), screenPainters.end(), painter) != screenPainters.end();
}

Canvas::Canvas(QPaintDevice *device) : m_ownPainter(std::make_unique<QPainter>(device))
{
    m_painter = m_ownPainter.get();
    setQualityHints(*m_painter);
}

Canvas::Canvas(QPainter *painter) : m_painter(painter)
{
    setQualityHints(*m_painter);
}

Canvas::~Canvas()
{
    if (m_ownPainter && m_ownPainter->isActive())
        m_ownPainter->end();
}

bool Canvas::isActive() const
{
    return m_painter && m_painter->isActive();
}

int Canvas::dpi() const
{
    if (m_dpi > 0)
        return m_dpi;
    const QPaintDevice *device = m_painter ? m_painter->device() : nullptr;
    return device ? device->logicalDpiX() : 96;
}

DeviceRect Canvas::pageRect() const
{
    if (m_pageRectSet)
        return m_pageRect;
    const QPaintDevice *device = m_painter ? m_painter->device() : nullptr;
    if (!device || device->devType() == QInternal::Picture)
        return {};
    return {0, 0, device->width(), device->height()};
}

std::optional<DeviceRect> Canvas::visibleRect() const
{
    const DeviceRect page = pageRect();
    if (page.isEmpty() || !m_painter)
        return std::nullopt;
    bool invertible = false;
    const QTransform toLogical = m_painter->combinedTransform().inverted(&invertible);
    if (!invertible)
        return std::nullopt;
    QRectF shown = toLogical.mapRect(QRectF(page.toQRect()));
    if (m_painter->hasClipping())
        shown &= m_painter->clipBoundingRect();
    // Nothing can show: an empty rectangle.
    if (shown.isEmpty())
        return DeviceRect{};
    // Whole pixels, a pixel more on each side for the rounding of edges,
    // held to what a pixel position holds.
    constexpr qreal kFar = 1 << 30;
    const auto held = [&](qreal v) { return static_cast<int>(std::clamp(v, -kFar, kFar)); };
    return DeviceRect{held(std::floor(shown.left())) - 1, held(std::floor(shown.top())) - 1,
                      held(std::ceil(shown.right())) + 1, held(std::ceil(shown.bottom())) + 1};
}

QFont Canvas::makeQtFont() const
{
    QFont f(m_font.name);
    // Positive sizes are the letters' em height; a negative one (as older
    // designs may hold) is the same number of points taken as positive.
    const int pixels = MulDiv(std::abs(m_font.size), fontPixelsPerInch(), 72);
    f.setPixelSize(qMax(1, pixels));
    f.setBold(m_font.style & FontBold);
    f.setItalic(m_font.style & FontItalic);
    f.setUnderline(m_font.style & FontUnderline);
    f.setStrikeOut(m_font.style & FontStrikeOut);
    // Unhinted, unkerned advances scale with the pixel size, so a text
    // keeps its millimetres at any resolution and is as wide as the sum of
    // its characters.
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

bool Canvas::thinPen() const
{
    return m_pen.width <= 1;
}

void Canvas::applyPen()
{
    if (m_pen.style == PenStyle::Clear) {
        m_painter->setPen(Qt::NoPen);
        return;
    }
    QPen pen(toQColor(m_pen.color));
    if (thinPen()) {
        pen.setWidth(1);
        pen.setCosmetic(true);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        const QList<qreal> dashes = dashPattern(m_pen.style);
        if (!dashes.isEmpty())
            pen.setDashPattern(dashes);
    } else {
        // Wide pens draw solid whatever dash style they carry, with round
        // ends and joins (so a wide rectangle has rounded outer corners).
        // Qt refuses widths from 32768 on (keeping a one-pixel pen); a
        // stored width that large is held just below instead.
        pen.setWidth(std::min(m_pen.width, 32767));
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    m_painter->setPen(pen);
}

void Canvas::applyBrush(Fill fill)
{
    // Hatch brushes leave whatever lies under their gaps.  (Gaps of a
    // styled outline over a filled shape show the fill, which lies under
    // the whole box.)
    m_painter->setBackgroundMode(Qt::TransparentMode);
    if (fill == Fill::None || m_brush.style == BrushStyle::Clear)
        m_painter->setBrush(Qt::NoBrush);
    else
        m_painter->setBrush(QBrush(toQColor(m_brush.color), hatchStyle(m_brush.style)));
}

void Canvas::strokeLine(QPoint from, QPoint to)
{
    if (m_pen.style == PenStyle::Clear)
        return;
    applyPen();
    const bool smooth = ScreenPainting::holds(m_painter) && slanted(from, to);
    const SmoothFigure figure(*m_painter, smooth);
    if (!thinPen()) {
        m_painter->drawLine(centre(from), centre(to));
        return;
    }
    if (from == to)
        return;
    // On the screen a slanted thin line runs through the middles of the
    // pixels its exact form covers, its end shaded in rather than cut off.
    if (smooth) {
        m_painter->drawLine(centre(from), centre(to));
        return;
    }
    // A thin line covers its start pixel and stops one pixel short of its
    // end.  Qt leaves out the pixel at the far end of the major axis
    // instead, which is the end point only for lines running right or
    // down; for the others draw the whole line and clip the end pixel off.
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    const bool endIsFar = std::abs(dx) >= std::abs(dy) ? dx > 0 : dy > 0;
    if (endIsFar) {
        m_painter->drawLine(from, to);
        return;
    }
    m_painter->save();
    QPen pen = m_painter->pen();
    pen.setCapStyle(Qt::SquareCap);
    m_painter->setPen(pen);
    const QRect span = QRect(from, to).normalized().adjusted(-1, -1, 1, 1);
    const QRegion allButEnd = QRegion(span).subtracted(QRegion(to.x(), to.y(), 1, 1));
    m_painter->setClipRegion(allButEnd, m_painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    m_painter->drawLine(from, to);
    m_painter->restore();
}

void Canvas::lineTo(int x, int y)
{
    const QPoint to(x, y);
    strokeLine(m_penPos, to);
    m_penPos = to;
}

void Canvas::polyline(const QList<QPoint> &points)
{
    for (qsizetype i = 0; i + 1 < points.size(); ++i)
        strokeLine(points[i], points[i + 1]);
}

void Canvas::polygon(const QList<QPoint> &points)
{
    if (points.size() < 2)
        return;
    applyBrush(Fill::Brush);
    applyPen();
    const bool smooth = ScreenPainting::holds(m_painter) && anySlanted(points);
    const SmoothFigure figure(*m_painter, smooth);
    if (!smooth && (thinPen() || m_pen.style == PenStyle::Clear)) {
        m_painter->drawPolygon(QPolygon(points), Qt::OddEvenFill);
        return;
    }
    const bool wide = !thinPen() && m_pen.style != PenStyle::Clear;
    const qreal shift = wide ? widePenShift(smooth, m_pen.width) : 0.5;
    QPolygonF shifted;
    for (const QPoint &p : points)
        shifted << QPointF(p.x() + shift, p.y() + shift);
    m_painter->drawPolygon(shifted, Qt::OddEvenFill);
}

namespace {

enum class Shape { Rectangle, Ellipse, RoundRect };

QPainterPath shapePath(Shape shape, const QRectF &r, qreal cornerWidth, qreal cornerHeight)
{
    QPainterPath path;
    switch (shape) {
    case Shape::Rectangle:
        path.addRect(r);
        break;
    case Shape::Ellipse:
        path.addEllipse(r);
        break;
    case Shape::RoundRect:
        path.addRoundedRect(r, qMin(cornerWidth, r.width()) / 2, qMin(cornerHeight, r.height()) / 2);
        break;
    }
    return path;
}

// Qt's own thin outlines run along the first and last pixel of the box;
// a stroked path of the same shape would stop short at the right and bottom.
void strokeThin(QPainter &painter, Shape shape, const QRectF &r, qreal cornerWidth, qreal cornerHeight)
{
    switch (shape) {
    case Shape::Rectangle:
        painter.drawRect(r);
        break;
    case Shape::Ellipse:
        painter.drawEllipse(r);
        break;
    case Shape::RoundRect:
        painter.drawRoundedRect(r, qMin(cornerWidth, r.width()) / 2, qMin(cornerHeight, r.height()) / 2);
        break;
    }
}

// The pixels whose centres lie inside a box with rounded corners (an
// ellipse when the corners take the whole box), one run per row; only the
// rows and columns within limit (when it is not empty).
QRegion scanlineRegion(const DeviceRect &b, int cornerWidth, int cornerHeight, const DeviceRect &limit)
{
    const double rx = std::min(cornerWidth, b.width()) / 2.0;
    const double ry = std::min(cornerHeight, b.height()) / 2.0;
    const bool limited = !limit.isEmpty();
    const int fromRow = limited ? std::max(b.top, limit.top) : b.top;
    const int toRow = limited ? std::min(b.bottom, limit.bottom) : b.bottom;
    QList<QRect> rows;
    rows.reserve(std::max(0, toRow - fromRow));
    for (int y = fromRow; y < toRow; ++y) {
        const double py = y + 0.5;
        double v = 0;
        if (py < b.top + ry)
            v = (b.top + ry - py) / ry;
        else if (py > b.bottom - ry)
            v = (py - (b.bottom - ry)) / ry;
        const double inset = v > 0 ? rx - rx * std::sqrt(std::max(0.0, 1 - v * v)) : 0;
        int first = static_cast<int>(std::ceil(b.left + inset - 0.5));
        int last = static_cast<int>(std::floor(b.right - inset - 0.5));
        if (limited) {
            first = std::max(first, limit.left);
            last = std::min(last, limit.right - 1);
        }
        if (last >= first)
            rows.append(QRect(first, y, last - first + 1, 1));
    }
    QRegion region;
    region.setRects(rows.constData(), static_cast<int>(rows.size()));
    return region;
}

} // namespace

// One routine for the three box shapes: the fill stays inside the box, a
// thin outline runs along its first and last pixels, a wide one is centred
// on that outline, an inside-frame one lies wholly inside the box.  A shape
// without an outline is one pixel smaller to the right and bottom.
static void drawBoxShape(QPainter &painter, Shape shape, const DeviceRect &box, int cornerWidth,
                         int cornerHeight, const CanvasPen &pen, bool filled)
{
    const DeviceRect b = box.normalized();
    if (b.isEmpty())
        return;
    // On the screen a curved shape is smoothed; a thin outline then runs
    // through the middles of its exact pixels.
    const bool smooth = shape != Shape::Rectangle && ScreenPainting::holds(&painter);
    const SmoothFigure figure(painter, smooth);
    const qreal thinShift = smooth ? 0.5 : 0;
    const qreal l = b.left, t = b.top, w = b.width(), h = b.height();
    const bool outlined = pen.style != PenStyle::Clear;
    const QBrush brush = painter.brush();

    if (filled && brush.style() != Qt::NoBrush) {
        const QRectF area = outlined ? QRectF(l, t, w, h) : QRectF(l, t, w - 1, h - 1);
        if (!area.isEmpty())
            painter.fillPath(shapePath(shape, area, cornerWidth, cornerHeight), brush);
    }
    if (!outlined)
        return;

    painter.save();
    painter.setBrush(Qt::NoBrush);
    const int pw = pen.width;
    if (pw <= 1) {
        if (w <= 2 || h <= 2)
            painter.fillRect(b.toQRect(), painter.pen().color());
        else
            strokeThin(painter, shape, QRectF(l + thinShift, t + thinShift, w - 1, h - 1), cornerWidth,
                       cornerHeight);
    } else if (pen.style == PenStyle::InsideFrame) {
        if (w <= pw || h <= pw) {
            painter.fillPath(shapePath(shape, QRectF(l, t, w, h), cornerWidth, cornerHeight),
                             painter.pen().color());
        } else {
            const qreal half = pw / 2.0;
            painter.drawPath(shapePath(shape, QRectF(l + half, t + half, w - pw, h - pw), cornerWidth - pw,
                                       cornerHeight - pw));
        }
    } else {
        const qreal s = widePenShift(smooth, pw);
        painter.drawPath(shapePath(shape, QRectF(l + s, t + s, w - 1, h - 1), cornerWidth, cornerHeight));
    }
    painter.restore();
}

void Canvas::rectangle(const DeviceRect &box)
{
    applyBrush(Fill::Brush);
    applyPen();
    drawBoxShape(*m_painter, Shape::Rectangle, box, 0, 0, m_pen, true);
}

void Canvas::ellipse(const DeviceRect &box)
{
    applyBrush(Fill::Brush);
    applyPen();
    drawBoxShape(*m_painter, Shape::Ellipse, box, 0, 0, m_pen, true);
}

void Canvas::roundRect(const DeviceRect &box, int cornerWidth, int cornerHeight)
{
    applyBrush(Fill::Brush);
    applyPen();
    const bool square = cornerWidth <= 0 || cornerHeight <= 0;
    drawBoxShape(*m_painter, square ? Shape::Rectangle : Shape::RoundRect, box, cornerWidth, cornerHeight,
                 m_pen, true);
}

void Canvas::fillRect(const DeviceRect &box)
{
    if (box.isEmpty() || m_brush.style == BrushStyle::Clear)
        return;
    applyBrush(Fill::Brush);
    m_painter->fillRect(box.toQRect(), m_painter->brush());
}

void Canvas::stretchDraw(const DeviceRect &box, const QImage &image)
{
    const DeviceRect b = box.normalized();
    if (b.isEmpty() || image.isNull())
        return;
    m_painter->drawImage(b.toQRect(), image);
}

void Canvas::stretchDraw(const DeviceRect &box, const MetafilePicture &picture)
{
    const DeviceRect b = box.normalized();
    if (b.isEmpty())
        return;
    m_painter->save();
    picture.draw(*m_painter, b.toQRect());
    m_painter->restore();
}

QRegion Canvas::rectRegion(const DeviceRect &box)
{
    return QRegion(box.normalized().toQRect());
}

QRegion Canvas::ellipticRegion(const DeviceRect &box, const DeviceRect &limit)
{
    const DeviceRect b = box.normalized();
    if (b.isEmpty())
        return {};
    return scanlineRegion(b, b.width(), b.height(), limit.normalized());
}

QRegion Canvas::roundRectRegion(const DeviceRect &box, int cornerWidth, int cornerHeight,
                                const DeviceRect &limit)
{
    const DeviceRect b = box.normalized();
    if (b.isEmpty())
        return {};
    if (cornerWidth <= 0 || cornerHeight <= 0) {
        const QRegion whole = rectRegion(b);
        return limit.isEmpty() ? whole : whole.intersected(limit.normalized().toQRect());
    }
    return scanlineRegion(b, cornerWidth, cornerHeight, limit.normalized());
}

void Canvas::setClipRegion(const QRegion &region)
{
    m_painter->setClipRegion(region, Qt::ReplaceClip);
}

void Canvas::removeClipRegion()
{
    m_painter->setClipping(false);
}

bool Canvas::hasClipRegion() const
{
    return m_painter->hasClipping();
}
