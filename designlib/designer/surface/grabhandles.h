#pragma once

#include "designlib/designer/surface/groups.h"

#include <QPoint>
#include <QRect>
#include <Qt>
#include <array>
#include <cstdint>

class Canvas;
class TVLDesignerModel;

// Where a handle sits on its item, row by row from the top-left corner.
enum class THandlePosition : std::uint8_t {
    TopLeft = 1,
    TopMiddle = 2,
    TopRight = 3,
    MiddleLeft = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomMiddle = 7,
    BottomRight = 8,
};

// How a handle looks and whether it reacts.
enum class TCHShowMode : std::uint8_t {
    smActive,   // white square with a black frame
    smInActive, // grey square with a black frame, ignores the mouse
    smGrayed,   // grey square without frame
    smInvisible,
};

// One grab handle: a 7 × 7 pixel square centred on a corner or an edge
// midpoint of its item.  The designer draws it above the objects and hands
// it the mouse when the pointer is over it; everything else it knows is
// plain data that tests read.
class TGrabHandle
{
public:
    static constexpr int kSize = 7;

    TGrabHandle() = default;
    TGrabHandle(const TGrabHandle &) = delete;
    TGrabHandle &operator=(const TGrabHandle &) = delete;

    THandlePosition Position() const { return m_position; }
    void SetPosition(THandlePosition position);
    TCHShowMode ShowMode() const { return m_showMode; }
    void SetShowMode(TCHShowMode mode);
    const DesignItem &Item() const { return m_item; }
    void SetItem(const DesignItem &item);
    TVLDesignerModel *Designer() const { return m_designer; }
    void SetDesigner(TVLDesignerModel *designer) { m_designer = designer; }

    bool Enabled() const { return m_enabled; }
    bool Capturing() const { return m_capturing; }
    // The sizing cursor of the position, the arrow while disabled.
    Qt::CursorShape Cursor() const { return m_cursor; }
    // The cursor over the handle: its own while it is enabled and visible.
    Qt::CursorShape EffectiveCursor() const;
    static Qt::CursorShape SizingCursor(THandlePosition position);

    // The square in designer client pixels, and the item's bounds
    // (left, top, width, height) when it was last placed.
    QRect WindowRect() const { return m_rect; }
    QRect ItemBounds() const { return m_itemBounds; }
    bool IsShown() const { return m_shown; }

    // Places the square on the item's current bounds and shows it.
    void Reposition();
    void Show() { m_shown = true; }
    void Hide() { m_shown = false; }
    void Paint(Canvas &canvas) const;

    // The mouse over the handle; points are designer client pixels.
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void MouseMove(Qt::KeyboardModifiers modifiers, QPoint pos);

private:
    THandlePosition m_position = THandlePosition::TopLeft;
    TCHShowMode m_showMode = TCHShowMode::smInvisible;
    bool m_enabled = true;
    bool m_capturing = false;
    bool m_shown = false;
    Qt::CursorShape m_cursor = Qt::SizeFDiagCursor;
    TVLDesignerModel *m_designer = nullptr;
    DesignItem m_item;
    QRect m_rect{0, 0, 1, 1};
    QRect m_itemBounds;
};

// The eight handles of one selected item.
class TGrabHandles
{
public:
    explicit TGrabHandles(TVLDesignerModel *designer = nullptr);
    TGrabHandles(const TGrabHandles &) = delete;
    TGrabHandles &operator=(const TGrabHandles &) = delete;

    TVLDesignerModel *Designer() const { return m_designer; }
    const DesignItem &Item() const { return m_item; }
    void SetItem(const DesignItem &item);
    TCHShowMode ShowMode() const { return m_showMode; }
    void SetShowMode(TCHShowMode mode);
    bool Visible() const { return m_visible; }
    void SetVisible(bool value);
    QRect ItemBounds() const { return m_itemBounds; }

    void Reposition();
    void UpdateBounds();

    TGrabHandle &Handle(THandlePosition position) { return m_handles[index(position)]; }
    const TGrabHandle &Handle(THandlePosition position) const { return m_handles[index(position)]; }
    // Whether a handle shows on the surface: the set and the handle are
    // shown and the handle is not invisible.  A hidden set stays hidden
    // when its item moves meanwhile (in-place editing hides the handles and
    // still reports geometry changes).
    bool HandleShows(const TGrabHandle &handle) const;
    // The showing handle under the point, null when none.
    TGrabHandle *HandleAt(QPoint pos);
    void Paint(Canvas &canvas) const;

private:
    static std::size_t index(THandlePosition p) { return static_cast<std::size_t>(p) - 1; }

    std::array<TGrabHandle, 8> m_handles;
    TCHShowMode m_showMode = TCHShowMode::smInvisible;
    bool m_visible = true;
    TVLDesignerModel *m_designer = nullptr;
    DesignItem m_item;
    QRect m_itemBounds;
};
