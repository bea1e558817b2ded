#pragma once

#include "platform/core/tcolor.h"

#include <QPointer>

class TVLPCustomPage;

// The drop shadow the page control draws at the right and bottom of the page.
class TVLPShadow
{
public:
    explicit TVLPShadow(TVLPCustomPage *page = nullptr);
    TVLPShadow(const TVLPShadow &) = delete;
    TVLPShadow &operator=(const TVLPShadow &) = delete;

    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    // Pixels.
    int Width() const { return m_width; }
    void SetWidth(int width);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);

private:
    void repaint();

    TColor m_color = clBlack;
    QPointer<TVLPCustomPage> m_page;
    int m_width = 3;
    bool m_visible = true;
};
