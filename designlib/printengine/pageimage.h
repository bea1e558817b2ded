#pragma once

#include "designlib/printengine/custompage.h"
#include "designlib/printengine/measures.h"

#include <QPoint>

class QCursor;

// The preview's own page control: shows the current page and turns the
// mouse into panning and zooming, reporting it to the preview in control
// pixels and in lengths on the paper.
class TVLPPageImage : public TVLPCustomPage
{
    Q_OBJECT

public:
    enum : std::uint8_t { ModeNone = 0, ModePan = 1, ModeZoomIn = 2, ModeZoomOut = 3, ModeDragZoom = 4 };

    TVLPPageImage(TVLPPreview *preview, TVLPMargins *margins, QWidget *parent = nullptr);
    ~TVLPPageImage() override;

    std::uint8_t MouseMode() const { return m_mouseMode; }
    bool Inside() const { return m_inside; }
    // The rubber band of a drag zoom, while one is shown.
    bool BandVisible() const { return m_bandVisible; }
    QRect Band() const { return QRect(m_bandStart, m_bandEnd).normalized(); }

    // Picks mode and cursor from the keys, the right button and the
    // preview's options; only while the preview is idle.
    void UpdateCursor();
    // The length on the paper of control position v (x or y).
    TVLPUnits PageLength(int v) const;

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool inActiveArea(QPoint p) const;
    void zoomToBand();

    std::uint8_t m_mouseMode = ModeNone;
    bool m_shiftUp = true;
    bool m_ctrlUp = true;
    bool m_inside = false;
    bool m_rightDown = false;
    bool m_firstBand = true;
    bool m_bandVisible = false;
    QPoint m_press;
    QPoint m_bandStart;
    QPoint m_bandEnd;
};

// The magnifier cursors of click zoom (with a plus) and zoom out (with a
// minus), drawn by the program itself.
const QCursor &VLPZoomInCursor();
const QCursor &VLPZoomOutCursor();
