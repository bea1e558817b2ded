/*
 * A Qt frame that draws a ruler scale and a marker line. Each setter ignores an unchanged value,
 * otherwise stores it and schedules a repaint; all except SetOrigin also emit changed. paintEvent
 * builds the ticks with RulerTicks from Scale(), draws their numbers, then their lines, then the
 * marker. m_painted keeps SetMarker from taking effect until the scale has been painted once.
 */
#include "designlib/designer/surface/ruler.h"

#include "designlib/printengine/measures.h"
#include "platform/graphics/canvas.h"

#include <QPainter>

namespace {

constexpr TColor kTickColor = 9136990; // a dark slate blue
constexpr TColor kMarkerColor = clBlue;

} // namespace

TVLRuler::TVLRuler(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    // A new ruler is a top one, so it starts 200 wide and 20 high.
    resize(kDefaultWidth, kDefaultHeight);
    applySizePolicy();
    QFont f = font();
    f.setPointSize(8);
    setFont(f);
}

void TVLRuler::SetZoom(int zoom)
{
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    update();
    emit changed();
}

void TVLRuler::SetRulerKind(TRulerKind kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    if (kind == TRulerKind::rkTop || width() > kDefaultHeight)
        resize(height(), width());
    // The policy follows the orientation so that a layout stretches only the ruler's length.
    // updateGeometry tells the layout that sizeHint has changed.
    applySizePolicy();
    updateGeometry();
    update();
    emit changed();
}

QSize TVLRuler::sizeHint() const
{
    return m_kind == TRulerKind::rkTop ? QSize(kDefaultWidth, kDefaultHeight)
                                       : QSize(kDefaultHeight, kDefaultWidth);
}

void TVLRuler::applySizePolicy()
{
    if (m_kind == TRulerKind::rkTop)
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    else
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void TVLRuler::SetRulerUnit(TRulerUnit unit)
{
    if (unit == m_unit)
        return;
    m_unit = unit;
    update();
    emit changed();
}

void TVLRuler::SetIndent(int indent)
{
    if (indent == m_indent)
        return;
    m_indent = indent;
    update();
    emit changed();
}

int TVLRuler::Origin() const
{
    return m_origin.value_or(m_kind == TRulerKind::rkTop ? kTopRulerOrigin : kLeftRulerOrigin);
}

void TVLRuler::SetOrigin(int origin)
{
    // An unset optional never equals an int, so the first SetOrigin is always stored, even when it
    // matches the default. This setter does not emit changed.
    if (m_origin == origin)
        return;
    m_origin = origin;
    update();
}

void TVLRuler::SetScroll(int scroll)
{
    if (scroll == m_scroll)
        return;
    m_scroll = scroll;
    update();
    emit changed();
}

void TVLRuler::SetMarker(int position)
{
    if (!m_painted || position == m_marker || position < 0)
        return;
    // The marker is drawn over the scale on every paint, so moving it is a
    // repaint without the old line.
    m_marker = position;
    update();
}

RulerScale TVLRuler::Scale() const
{
    RulerScale scale;
    scale.unit = m_unit;
    scale.zoom = m_zoom;
    scale.pixelsPerInch = VLPScreenPixelsPerInch();
    scale.indent = m_indent;
    scale.scroll = m_scroll;
    // The length is the end bound for ticks: the width of a top ruler, the height of a left one.
    scale.length = m_kind == TRulerKind::rkTop ? width() : height();
    scale.kind = m_kind;
    scale.origin = Origin();
    return scale;
}

void TVLRuler::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    // The flag becomes true only after the first scale is drawn, which lets SetMarker start moving
    // the marker.
    m_painted = false;
    QPainter painter(this);
    paintTicks(painter);
    m_painted = true;
    // The marker is drawn after the ticks so that it lies over them.
    if (m_marker >= 0)
        paintMarker(painter);
}

void TVLRuler::paintTicks(QPainter &painter)
{
    const bool top = m_kind == TRulerKind::rkTop;
    const QList<RulerTick> ticks = RulerTicks(Scale());

    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics(font());
    for (const RulerTick &tick : ticks) {
        // Only numbered ticks get text in this pass; every tick gets a line in the next one.
        if (tick.number.isEmpty())
            continue;
        // A top ruler puts numbers 2 pixels from its top edge, right of the line; a left ruler
        // puts them at its left edge, below the line.
        const QPoint at =
            top ? QPoint(tick.position + kRulerNumberGap, 2) : QPoint(0, tick.position + kRulerNumberGap);
        // The box is one pixel wider than the text, and TextDontClip keeps a number from being cut
        // off where it overruns the box.
        painter.drawText(QRect(at, QSize(metrics.horizontalAdvance(tick.number) + 1, metrics.height())),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, tick.number);
    }

    Canvas canvas(&painter);
    canvas.setPen(CanvasPen{kTickColor, PenStyle::Solid, 1});
    for (const RulerTick &tick : ticks) {
        // Lines run from this start to the far edge. On a 20-pixel ruler a numbered tick is 15
        // pixels long, a medium one 12 and a short one 8.
        const int start = RulerTickStart(tick.kind);
        if (top) {
            canvas.moveTo(tick.position, start);
            canvas.lineTo(tick.position, height());
        } else {
            canvas.moveTo(start, tick.position);
            canvas.lineTo(width(), tick.position);
        }
    }
}

void TVLRuler::paintMarker(QPainter &painter)
{
    Canvas canvas(&painter);
    canvas.setPen(CanvasPen{kMarkerColor, PenStyle::Solid, 1});
    // The marker is given in designer client pixels, so Origin converts it to ruler pixels. For
    // example, marker 100 on a top ruler with the default origin of 22 is drawn at 122.
    const int at = m_marker + Origin();
    if (m_kind == TRulerKind::rkTop) {
        canvas.moveTo(at, 0);
        canvas.lineTo(at, height());
    } else {
        canvas.moveTo(0, at);
        canvas.lineTo(width(), at);
    }
}
