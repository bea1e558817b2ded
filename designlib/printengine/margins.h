#pragma once

#include "designlib/printengine/measures.h"
#include "platform/graphics/canvasrecords.h"

// What shows the margins (the page control): told of every change that
// shows, so that it repaints.  The margins belong to the page model, which
// knows no widget.
class TVLPMarginsView
{
public:
    virtual ~TVLPMarginsView() = default;
    virtual void MarginsChanged() = 0;
};

// The page margins: where the header and footer sit, and the dotted box the
// page control can show.  15 mm left and right, 20 mm top, 25 mm bottom.
class TVLPMargins
{
public:
    TVLPMargins();
    TVLPMargins(const TVLPMargins &) = delete;
    TVLPMargins &operator=(const TVLPMargins &) = delete;

    TVLPValue &Left() { return m_left; }
    TVLPValue &Top() { return m_top; }
    TVLPValue &Right() { return m_right; }
    TVLPValue &Bottom() { return m_bottom; }
    const TVLPValue &Left() const { return m_left; }
    const TVLPValue &Top() const { return m_top; }
    const TVLPValue &Right() const { return m_right; }
    const TVLPValue &Bottom() const { return m_bottom; }

    // Silver and dotted at creation.
    const CanvasPen &Pen() const { return m_pen; }
    void SetPen(const CanvasPen &pen);
    bool Visible() const { return m_visible; }
    // Every assignment repaints the page control, also an unchanged one.
    void SetVisible(bool visible);

    // The page control that shows the margins (not owned); it links itself
    // when it is made with them and unlinks itself when it goes.
    TVLPMarginsView *Page() const { return m_page; }
    void SetPage(TVLPMarginsView *page) { m_page = page; }

private:
    void repaint();

    TVLPMarginsView *m_page = nullptr;
    TVLPValue m_bottom;
    TVLPValue m_left;
    CanvasPen m_pen;
    TVLPValue m_right;
    TVLPValue m_top;
    bool m_visible = true;
};
