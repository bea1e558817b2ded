/*
 * Gives each grab handle its position, cursor, look and 7 × 7 square, and keeps the eight handles
 * of one item together. TGrabHandles creates the handles in position order and passes the item,
 * the show mode and visibility down to each one. A handle computes its square from the item's
 * current bounds in Reposition. An enabled handle that is pressed starts capturing and forwards
 * its moves and the release to the designer model until the release. HandleAt and Paint both
 * consult HandleShows, so a handle reacts exactly where it is drawn.
 */
#include "designlib/designer/surface/grabhandles.h"

#include "designlib/designer/surface/designermodel.h"
#include "platform/graphics/canvas.h"

// Opposite corners share a diagonal cursor and opposite edges a straight one; a value outside the
// enum gets the arrow.
Qt::CursorShape TGrabHandle::SizingCursor(THandlePosition position)
{
    switch (position) {
    case THandlePosition::TopLeft:
    case THandlePosition::BottomRight:
        return Qt::SizeFDiagCursor;
    case THandlePosition::TopMiddle:
    case THandlePosition::BottomMiddle:
        return Qt::SizeVerCursor;
    case THandlePosition::TopRight:
    case THandlePosition::BottomLeft:
        return Qt::SizeBDiagCursor;
    case THandlePosition::MiddleLeft:
    case THandlePosition::MiddleRight:
        return Qt::SizeHorCursor;
    }
    return Qt::ArrowCursor;
}

void TGrabHandle::SetPosition(THandlePosition position)
{
    if (position == m_position)
        return;
    m_position = position;
    m_cursor = SizingCursor(position);
}

void TGrabHandle::SetShowMode(TCHShowMode mode)
{
    // A handle without an item ignores the mode and does not store it; smGrayed stays enabled,
    // with the sizing cursor.
    if (m_item.IsNull() || mode == m_showMode)
        return;
    m_showMode = mode;
    if (mode == TCHShowMode::smInActive || mode == TCHShowMode::smInvisible) {
        m_enabled = false;
        m_cursor = Qt::ArrowCursor;
    } else {
        m_enabled = true;
        m_cursor = SizingCursor(m_position);
    }
}

Qt::CursorShape TGrabHandle::EffectiveCursor() const
{
    return m_enabled && m_showMode != TCHShowMode::smInvisible ? m_cursor : Qt::ArrowCursor;
}

void TGrabHandle::SetItem(const DesignItem &item)
{
    if (item == m_item)
        return;
    m_item = item;
    if (!item.IsNull())
        Reposition();
}

void TGrabHandle::Reposition()
{
    if (m_item.IsNull())
        return;
    // Bounds are cached at placement; the halves truncate toward zero, so left 10 with width 15
    // puts a middle handle at x 17.
    m_itemBounds = m_item.Bounds();
    const int left = m_itemBounds.x();
    const int top = m_itemBounds.y();
    const int width = m_itemBounds.width();
    const int height = m_itemBounds.height();
    // Integer halves drop their fraction toward zero, as C++ division does.
    QPoint p;
    switch (m_position) {
    case THandlePosition::TopLeft:
        p = {left, top};
        break;
    case THandlePosition::TopMiddle:
        p = {left + width / 2, top};
        break;
    case THandlePosition::TopRight:
        p = {left + width, top};
        break;
    case THandlePosition::MiddleLeft:
        p = {left, top + height / 2};
        break;
    case THandlePosition::MiddleRight:
        p = {left + width, top + height / 2};
        break;
    case THandlePosition::BottomLeft:
        p = {left, top + height};
        break;
    case THandlePosition::BottomMiddle:
        p = {left + width / 2, top + height};
        break;
    case THandlePosition::BottomRight:
        p = {left + width, top + height};
        break;
    }
    // The offset of 3 is half of kSize rounded down, which centres the square: point (17,20) gives
    // a square from (14,17) to (20,23).
    m_rect = QRect(p.x() - 3, p.y() - 3, kSize, kSize);
    // Placing a handle shows it even while its set is hidden; HandleShows also checks the set's
    // visibility.
    m_shown = true;
}

void TGrabHandle::Paint(Canvas &canvas) const
{
    const DeviceRect box = DeviceRect::fromQRect(m_rect);
    switch (m_showMode) {
    case TCHShowMode::smActive:
    case TCHShowMode::smInActive:
        canvas.setPen({clBlack, PenStyle::Solid, 1});
        canvas.setBrush({m_showMode == TCHShowMode::smActive ? clWhite : clGray, BrushStyle::Solid});
        canvas.rectangle(box);
        break;
    case TCHShowMode::smGrayed:
        canvas.setBrush({clGray, BrushStyle::Solid});
        canvas.fillRect(box);
        break;
    case TCHShowMode::smInvisible:
        break;
    }
}

void TGrabHandle::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos)
{
    // A disabled handle never starts capturing, so its later moves and release are ignored as
    // well.
    if (!m_enabled)
        return;
    m_capturing = true;
    if (m_designer)
        m_designer->HandleGrabMouseDown(*this, button, modifiers, pos.x(), pos.y());
}

void TGrabHandle::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos)
{
    if (!m_capturing)
        return;
    m_capturing = false;
    if (m_designer)
        m_designer->HandleGrabMouseUp(*this, button, modifiers, pos.x(), pos.y());
}

void TGrabHandle::MouseMove(Qt::KeyboardModifiers modifiers, QPoint pos)
{
    if (m_capturing && m_designer)
        m_designer->HandleGrabMouseMove(*this, modifiers, pos.x(), pos.y());
}

TGrabHandles::TGrabHandles(TVLDesignerModel *designer) : m_designer(designer)
{
    // Index i gets position i + 1, the same mapping that index() uses for lookups.
    for (int i = 0; i < 8; ++i) {
        m_handles[static_cast<std::size_t>(i)].SetPosition(static_cast<THandlePosition>(i + 1));
        m_handles[static_cast<std::size_t>(i)].SetDesigner(designer);
    }
}

void TGrabHandles::SetItem(const DesignItem &item)
{
    if (item == m_item)
        return;
    m_item = item;
    for (TGrabHandle &handle : m_handles) {
        // Each new item resets every handle to active.
        handle.SetDesigner(m_designer);
        handle.SetItem(item);
        handle.SetShowMode(TCHShowMode::smActive);
    }
}

void TGrabHandles::SetShowMode(TCHShowMode mode)
{
    m_showMode = mode;
    for (TGrabHandle &handle : m_handles)
        handle.SetShowMode(mode);
    Reposition();
}

void TGrabHandles::SetVisible(bool value)
{
    if (value == m_visible)
        return;
    m_visible = value;
    // With no item the flag is stored, but the handles are left as they are.
    if (m_item.IsNull())
        return;
    for (TGrabHandle &handle : m_handles) {
        if (value)
            handle.Show();
        else
            handle.Hide();
    }
    if (value)
        UpdateBounds();
}

void TGrabHandles::Reposition()
{
    for (TGrabHandle &handle : m_handles)
        handle.Reposition();
}

void TGrabHandles::UpdateBounds()
{
    if (m_item.IsNull())
        return;
    Reposition();
    m_itemBounds = m_item.Bounds();
}

bool TGrabHandles::HandleShows(const TGrabHandle &handle) const
{
    return m_visible && handle.IsShown() && handle.ShowMode() != TCHShowMode::smInvisible;
}

TGrabHandle *TGrabHandles::HandleAt(QPoint pos)
{
    // Searches from the last handle because Paint draws the last ones on top: where the squares of
    // a small item overlap, the handle seen on top is found.
    for (auto it = m_handles.rbegin(); it != m_handles.rend(); ++it)
        if (HandleShows(*it) && it->WindowRect().contains(pos))
            return &*it;
    return nullptr;
}

void TGrabHandles::Paint(Canvas &canvas) const
{
    for (const TGrabHandle &handle : m_handles)
        if (HandleShows(handle))
            handle.Paint(canvas);
}
