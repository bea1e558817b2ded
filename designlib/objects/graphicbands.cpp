// The rubber-band protocol of design objects: moving and resizing with the
// mouse.  Bands are figures drawn in an inverting mode on the designer, so
// a band is removed by drawing it once more exactly where it was.

#include "designlib/objects/graphic.h"

#include <cstdlib>

void TVLGraphic::DrawDragShape(const DeviceRect &r)
{
    if (m_designer)
        m_designer->drawBandShape({BandShapeKind::Rectangle, r});
}

void TVLGraphic::drawMoveBand(QPoint offset)
{
    DrawDragShape(
        DeviceRect{m_left, m_top, m_left + m_width, m_top + m_height}.translated(offset.x(), offset.y()));
}

// --- moving ---

void TVLGraphic::BeginMove(int x, int y)
{
    if (m_locked)
        return;
    m_bandHidden = true;
    m_dragStart = QPoint(x, y);
    m_lastBandPoint = m_dragStart;
}

void TVLGraphic::DragMove(int x, int y)
{
    if (m_locked)
        return;
    // The first move after the press only records its point; the band
    // appears with the next one.
    if (m_lastBandPoint != m_dragStart || !m_bandHidden) {
        if (!m_bandHidden)
            drawMoveBand(m_lastBandPoint - m_dragStart);
        m_bandHidden = false;
        drawMoveBand(QPoint(x, y) - m_dragStart);
    }
    m_lastBandPoint = QPoint(x, y);
}

void TVLGraphic::EndMove(int x, int y)
{
    // Only a band that is on the screen is removed: after a click without
    // movement there is none, and drawing one would leave it behind.
    if (!m_bandHidden)
        drawMoveBand(m_lastBandPoint - m_dragStart);
    m_bandHidden = true;
    if (m_locked)
        return;
    const QPoint d = QPoint(x, y) - m_dragStart;
    SetBoundsRect(DeviceRect{m_left, m_top, m_left + m_width, m_top + m_height}.translated(d.x(), d.y()));
}

void TVLGraphic::CancelMove()
{
    if (!m_bandHidden)
        drawMoveBand(m_lastBandPoint - m_dragStart);
    m_bandHidden = true;
}

void TVLGraphic::ApplyShiftConstraint(int &x, int &y) const
{
    if (!ShiftDown())
        return;
    const int ex = std::abs(x - m_dragStart.x());
    const int ey = std::abs(y - m_dragStart.y());
    if (ex < ey)
        y = y >= m_dragStart.y() ? m_dragStart.y() + ex : m_dragStart.y() - ex;
    else
        x = x < m_dragStart.x() ? m_dragStart.x() - ey : m_dragStart.x() + ey;
}

// --- resizing ---

void TVLGraphic::setEdgeFactors()
{
    // An ungrouped object moves only the edges of the handle.
    m_edgeLeft = 1;
    m_edgeTop = 1;
    m_edgeRight = 0;
    m_edgeBottom = 0;
    // A member scales with its group about the group's fixed opposite side.
    // A group number without a group (normal after a label switch) counts
    // as ungrouped, and so does a group without width or height on that
    // axis: there is no proportion to keep.
    const bool grouped = m_groupId != 0 && m_designer && m_designer->groupExists(m_groupId);
    if (grouped) {
        const DeviceRect &g = m_groupBounds;
        const int gw = g.right - g.left;
        const int gh = g.bottom - g.top;
        if (gw != 0) {
            m_edgeLeft = static_cast<Extended>(g.right - m_left) / gw;
            m_edgeRight = static_cast<Extended>(g.right - (m_left + m_width)) / gw;
        }
        if (gh != 0) {
            m_edgeTop = static_cast<Extended>(g.bottom - m_top) / gh;
            m_edgeBottom = static_cast<Extended>(g.bottom - (m_top + m_height)) / gh;
        }
    }
    switch (m_resizeHandle) {
    case 3:
    case 5:
        m_edgeLeft = 1 - m_edgeLeft;
        m_edgeRight = 1 - m_edgeRight;
        break;
    case 6:
    case 7:
        m_edgeTop = 1 - m_edgeTop;
        m_edgeBottom = 1 - m_edgeBottom;
        break;
    case 8:
        m_edgeLeft = 1 - m_edgeLeft;
        m_edgeTop = 1 - m_edgeTop;
        m_edgeRight = 1 - m_edgeRight;
        m_edgeBottom = 1 - m_edgeBottom;
        break;
    default:
        break;
    }
}

void TVLGraphic::BeginResize(int x, int y, int handle)
{
    if (m_locked)
        return;
    m_bandHidden = true;
    m_resizeHandle = handle;
    m_dragStart = QPoint(x, y);
    m_lastBandPoint = m_dragStart;
    setEdgeFactors();
}

TVLGraphic::EdgeShift TVLGraphic::EdgeDeltas(int dx1, int dy1, int dx2, int dy2) const
{
    return {RoundToPixel(dx1 * m_edgeLeft), RoundToPixel(dy1 * m_edgeTop), RoundToPixel(dx2 * m_edgeRight),
            RoundToPixel(dy2 * m_edgeBottom)};
}

bool TVLGraphic::ResizeRectFor(int &x, int &y, DeviceRect &rect) const
{
    const int sx = m_dragStart.x();
    const int sy = m_dragStart.y();
    EdgeShift d;
    switch (m_resizeHandle) {
    case 2:
    case 7:
        d = EdgeDeltas(0, y - sy, 0, y - sy);
        break;
    case 4:
    case 5:
        d = EdgeDeltas(x - sx, 0, x - sx, 0);
        break;
    case 1:
    case 3:
    case 6:
    case 8:
        ApplyShiftConstraint(x, y);
        d = EdgeDeltas(x - sx, y - sy, x - sx, y - sy);
        break;
    default:
        return false;
    }
    rect = {m_left + d.left, m_top + d.top, m_left + m_width + d.right, m_top + m_height + d.bottom};
    return true;
}

void TVLGraphic::ResizeDrag(int x, int y)
{
    if (m_locked)
        return;
    const bool corner =
        m_resizeHandle == 1 || m_resizeHandle == 3 || m_resizeHandle == 6 || m_resizeHandle == 8;
    if (corner)
        ApplyShiftConstraint(x, y);
    if (m_lastBandPoint != m_dragStart || !m_bandHidden) {
        DeviceRect band;
        if (ResizeRectFor(x, y, band)) {
            if (!m_bandHidden)
                DrawDragShape(m_lastBandRect);
            m_bandHidden = false;
            DrawDragShape(band);
            m_lastBandRect = band;
        }
    }
    m_lastBandPoint = QPoint(x, y);
}

void TVLGraphic::EndResize(int x, int y)
{
    if (!m_bandHidden)
        DrawDragShape(m_lastBandRect);
    m_bandHidden = true;
    if (m_locked)
        return;
    DeviceRect r;
    if (ResizeRectFor(x, y, r))
        SetBoundsRect(r);
}

void TVLGraphic::CancelResize()
{
    if (!m_bandHidden)
        DrawDragShape(m_lastBandRect);
    m_bandHidden = true;
}

// --- mouse forwarding ---

void TVLGraphic::ObjectMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint local)
{
    if (m_designer)
        m_designer->objectMouseDown(*this, button, shift, local + QPoint(m_left, m_top));
}

void TVLGraphic::ObjectMouseMove(Qt::KeyboardModifiers shift, QPoint local)
{
    if (m_designer)
        m_designer->objectMouseMove(*this, shift, local + QPoint(m_left, m_top));
}

void TVLGraphic::ObjectMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint local)
{
    if (m_designer)
        m_designer->objectMouseUp(*this, button, shift, local + QPoint(m_left, m_top));
}

void TVLGraphic::ObjectDblClick(Qt::KeyboardModifiers shift, QPoint local)
{
    if (m_designer)
        m_designer->objectDblClick(*this, shift, local + QPoint(m_left, m_top));
}
