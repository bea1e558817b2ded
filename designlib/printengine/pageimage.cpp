/*
 * Draws the magnifier cursors and runs the preview page's mouse handling. Each input event records
 * the Shift and Ctrl state, and UpdateCursor turns those keys, the right button and the preview's
 * options into one mode and its cursor. Press, move and release then act on that mode: a left
 * click zooms in or out, a right drag pans the scroll bars, and a left drag under Ctrl grows a
 * rubber band that the release turns into a zoom. Every press, move and release inside the border
 * is also emitted to the preview, once in pixels from the border and once as lengths on the paper.
 */
#include "designlib/printengine/pageimage.h"

#include "designlib/printengine/measures.h"
#include "designlib/printengine/preview.h"
#include "platform/core/numbers.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <algorithm>
#include <cstdlib>

namespace {

// A magnifier, 32 × 32, hot spot in the middle of the lens; with plus it
// carries a plus sign, otherwise a minus.
QCursor magnifierCursor(bool plus)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // The wide white strokes go down first, under the black outline and handle, so the lens
        // stays visible on dark pages as well as light ones.
        p.setPen(QPen(Qt::white, 5));
        p.drawEllipse(QRectF(3, 3, 18, 18));
        p.drawLine(QPointF(19, 19), QPointF(28, 28));
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(3, 3, 18, 18));
        p.setPen(QPen(Qt::black, 3));
        p.drawLine(QPointF(19, 19), QPointF(28, 28));
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(QPointF(8, 12), QPointF(16, 12));
        if (plus)
            p.drawLine(QPointF(12, 8), QPointF(12, 16));
    }
    // The hot spot (12, 12) is the centre of the lens circle, 3 + 18 / 2.
    return QCursor(pixmap, 12, 12);
}

} // namespace

const QCursor &VLPZoomInCursor()
{
    // Built once, on the first call, and then shared by every caller.
    static const QCursor cursor = magnifierCursor(true);
    return cursor;
}

const QCursor &VLPZoomOutCursor()
{
    static const QCursor cursor = magnifierCursor(false);
    return cursor;
}

TVLPPageImage::TVLPPageImage(TVLPPreview *preview, TVLPMargins *margins, QWidget *parent)
    : TVLPCustomPage(preview, margins, parent)
{
    // Moves without a button pressed pick the cursor, as the keys change.
    setMouseTracking(true);
    move(0, 0);
}

TVLPPageImage::~TVLPPageImage() = default;

TVLPUnits TVLPPageImage::PageLength(int v) const
{
    const TVLPPreview *preview = Preview();
    // Zoom is in percent; without a preview the page counts as shown at 100.
    const Extended zoom = static_cast<Extended>(preview ? preview->Zoom() : 100) / 100;
    const Extended inches = static_cast<Extended>(v - Border()) / VLPScreenPixelsPerInch();
    // Screen inches times 25.4 × 100 give hundredths of a millimetre on screen, and dividing by
    // the zoom gives the paper: at 96 pixels per inch and zoom 200, 96 pixels past the border give
    // 2540 / 2 = 1270.
    return VLPMakeUnits(static_cast<std::int32_t>(Round(inches * 25.4L * 100 / zoom)));
}

bool TVLPPageImage::inActiveArea(QPoint p) const
{
    const int b = Border();
    // The bounds are strict: with a border of 10 on a control 200 wide, only x from 11 to 189
    // counts, and the border itself does not.
    return b < p.x() && p.x() < width() - b && b < p.y() && p.y() < height() - b;
}

void TVLPPageImage::UpdateCursor()
{
    TVLPPreview *preview = Preview();
    if (!preview || preview->PreviewState() != TPreviewState::VLPIdle)
        return;
    if (!m_inside) {
        unsetCursor();
        m_mouseMode = ModeNone;
        return;
    }
    const TVLPPreviewOptions &options = preview->Options();
    // The first match wins: right button with panning, then Ctrl with drag zoom, then Shift with
    // zoom out, then plain zoom in. When no option allows any of these, mode and cursor stay as
    // they were.
    if (m_rightDown && options.AllowPanning) {
        setCursor(Qt::PointingHandCursor);
        m_mouseMode = ModePan;
    } else if (!m_ctrlUp && options.AllowDragZoom) {
        setCursor(VLPZoomInCursor());
        m_mouseMode = ModeDragZoom;
    } else if (!m_shiftUp && options.AllowMouseZoom) {
        setCursor(VLPZoomOutCursor());
        m_mouseMode = ModeZoomOut;
    } else if (options.AllowMouseZoom) {
        setCursor(VLPZoomInCursor());
        m_mouseMode = ModeZoomIn;
    }
}

bool TVLPPageImage::event(QEvent *event)
{
    // The keys are sampled from the event itself, so that the mode follows
    // the modifiers the event was sent with.  Only input can change them;
    // other events (the cursor change among them) leave the mode alone.
    auto *input = dynamic_cast<QInputEvent *>(event);
    if (input) {
        m_shiftUp = !(input->modifiers() & Qt::ShiftModifier);
        m_ctrlUp = !(input->modifiers() & Qt::ControlModifier);
    }
    switch (event->type()) {
    case QEvent::Enter:
        m_inside = true;
        break;
    case QEvent::Leave:
        m_inside = false;
        m_mouseMode = ModeNone;
        unsetCursor();
        break;
    default:
        break;
    }
    const bool handled = TVLPCustomPage::event(event);
    // This runs after the base handler so the cursor follows this event's keys. Enter is included
    // because it has just set m_inside.
    if (input || event->type() == QEvent::Enter)
        UpdateCursor();
    return handled;
}

void TVLPPageImage::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    // A press on the border is neither passed on nor emitted.
    if (!inActiveArea(p))
        return;
    TVLPCustomPage::mousePressEvent(event);
    TVLPPreview *preview = Preview();
    const int b = Border();
    if (preview) {
        emit preview->OnMouseDown(event->button(), event->modifiers(), p.x() - b, p.y() - b);
        emit preview->OnPageMouseDown(event->button(), event->modifiers(), PageLength(p.x()),
                                      PageLength(p.y()));
    }
    m_press = p;
    m_bandStart = p;
    m_bandEnd = p;
    // m_firstBand stays set until a drag moves the band, so a plain click never zooms to a band.
    m_firstBand = true;
    m_rightDown = event->buttons() & Qt::RightButton;
    UpdateCursor();

    if (!preview || event->button() != Qt::LeftButton)
        return;
    if (m_mouseMode != ModeZoomIn && m_mouseMode != ModeZoomOut)
        return;
    // This puts the clicked point mid-view before the zoom: a click at x 600 in a preview 400 wide
    // sets the bar to 400.
    if (preview->Options().CenterOnMouseZoom) {
        preview->horizontalScrollBar()->setValue(p.x() - preview->width() / 2);
        preview->verticalScrollBar()->setValue(p.y() - preview->height() / 2);
    }
    if (m_mouseMode == ModeZoomIn)
        preview->ZoomIn();
    else
        preview->ZoomOut();
}

void TVLPPageImage::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    // Moving onto the border counts as leaving. The band is hidden, but its points are kept.
    if (!inActiveArea(p)) {
        m_inside = false;
        if (m_mouseMode == ModeDragZoom && m_bandVisible) {
            m_bandVisible = false;
            update();
        }
        return;
    }
    TVLPCustomPage::mouseMoveEvent(event);
    TVLPPreview *preview = Preview();
    const int b = Border();
    if (preview) {
        emit preview->OnMouseMove(event->modifiers(), p.x() - b, p.y() - b);
        emit preview->OnPageMouseMove(event->modifiers(), PageLength(p.x()), PageLength(p.y()));
    }
    m_inside = true;
    m_rightDown = event->buttons() & Qt::RightButton;
    UpdateCursor();

    if (m_mouseMode == ModePan && preview) {
        // The press point stays where it was, so the page keeps moving
        // while the mouse is held away from it.
        QScrollBar *h = preview->horizontalScrollBar();
        QScrollBar *v = preview->verticalScrollBar();
        // With the press at x 100 and the mouse at 130, every move event scrolls the bar back by
        // 30.
        h->setValue(h->value() - (p.x() - m_press.x()));
        v->setValue(v->value() - (p.y() - m_press.y()));
    } else if (m_mouseMode == ModeDragZoom && (event->buttons() & Qt::LeftButton)) {
        m_firstBand = false;
        m_bandEnd = p;
        m_bandVisible = true;
        update();
    }
}

void TVLPPageImage::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (!inActiveArea(p))
        return;
    TVLPCustomPage::mouseReleaseEvent(event);
    TVLPPreview *preview = Preview();
    const int b = Border();
    if (preview) {
        emit preview->OnMouseUp(event->button(), event->modifiers(), p.x() - b, p.y() - b);
        emit preview->OnPageMouseUp(event->button(), event->modifiers(), PageLength(p.x()),
                                    PageLength(p.y()));
    }
    // This is checked before the mode is cleared below.
    if (m_mouseMode == ModeDragZoom)
        zoomToBand();
    if (m_bandVisible) {
        m_bandVisible = false;
        update();
    }
    m_rightDown = false;
    m_mouseMode = ModeNone;
    UpdateCursor();
}

void TVLPPageImage::zoomToBand()
{
    TVLPPreview *preview = Preview();
    const int w = std::abs(m_bandEnd.x() - m_bandStart.x());
    const int h = std::abs(m_bandEnd.y() - m_bandStart.y());
    // A band without width or height (a click) gives no scale: nothing.
    if (!preview || m_firstBand || w == 0 || h == 0 || width() <= 40 || height() <= 40)
        return;
    // Each fraction is the band corner's place across the page after a 20-pixel margin at each
    // side: a band left at 220 on a control 1040 wide gives (220 - 20) / 1000 = 0.2.
    const Extended fh =
        static_cast<Extended>(std::min(m_bandStart.y(), m_bandEnd.y()) - 20) / (height() - 40);
    const Extended fw = static_cast<Extended>(std::min(m_bandStart.x(), m_bandEnd.x()) - 20) / (width() - 40);
    // The smaller ratio makes the whole band fit: a preview of 800 × 600 and a band of 200 × 100
    // give min(6, 4) = 4, so zoom 100 becomes 400.
    const Extended factor =
        std::min(static_cast<Extended>(preview->height()) / h, static_cast<Extended>(preview->width()) / w);
    preview->SetZoom(static_cast<int>(Round(preview->Zoom() * factor)));
    // The band's corner goes to the top left of the view.
    QScrollBar *hb = preview->horizontalScrollBar();
    QScrollBar *vb = preview->verticalScrollBar();
    // Maximum plus page step is the full scroll length: with 4000 and fw 0.2 the bar goes to 800 +
    // 20 = 820.
    hb->setValue(static_cast<int>(Round((hb->maximum() + hb->pageStep()) * fw)) + 20);
    vb->setValue(static_cast<int>(Round((vb->maximum() + vb->pageStep()) * fh)) + 20);
}

void TVLPPageImage::paintEvent(QPaintEvent *event)
{
    TVLPCustomPage::paintEvent(event);
    if (!m_bandVisible)
        return;
    QPainter painter(this);
    // XOR with the page keeps the white dotted line visible over any colour.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(Band());
}
