/*
 * Stores the page's drop shadow settings; each setter repaints the page, and does neither when the
 * value is unchanged.
 */
#include "designlib/printengine/shadow.h"

#include "designlib/printengine/custompage.h"

TVLPShadow::TVLPShadow(TVLPCustomPage *page) : m_page(page) {}

void TVLPShadow::SetColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    repaint();
}

void TVLPShadow::SetWidth(int width)
{
    if (width == m_width)
        return;
    m_width = width;
    repaint();
}

void TVLPShadow::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    repaint();
}

// m_page is a QPointer, so it reads null once the page is destroyed and the update is skipped.
void TVLPShadow::repaint()
{
    if (m_page)
        m_page->update();
}
