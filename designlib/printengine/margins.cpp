/*
 * Holds the page margins and their outline pen. SetPen and SetVisible tell the linked page view to
 * repaint, and nothing is notified while no view is linked.
 */
#include "designlib/printengine/margins.h"

TVLPMargins::TVLPMargins()
{
    m_pen.color = clSilver;
    m_pen.style = PenStyle::Dot;
    m_left.SetMillimeters(15);
    m_top.SetMillimeters(20);
    m_right.SetMillimeters(15);
    m_bottom.SetMillimeters(25);
}

void TVLPMargins::SetPen(const CanvasPen &pen)
{
    // An equal pen returns early, so only a real change repaints.
    if (pen == m_pen)
        return;
    m_pen = pen;
    repaint();
}

void TVLPMargins::SetVisible(bool visible)
{
    m_visible = visible;
    repaint();
}

void TVLPMargins::repaint()
{
    if (m_page)
        m_page->MarginsChanged();
}
