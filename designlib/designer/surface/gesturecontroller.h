#pragma once

#include "designlib/objects/objecttype.h"
#include "platform/graphics/canvasrecords.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <cstdint>

class TGrabHandle;
class TVLDesignerModel;
class TVLGraphic;

// The designer's mouse editing, without a display: presses, moves and
// releases (with button, modifiers and a point in designer client pixels)
// select, move, resize, draw a rubber band, or create an object of the
// drawing kind.  It drives the model and asks the view, through
// TVLDesignerModel::drawBandShape, for the feedback figures of a drag; a
// figure asked for twice is gone again.  Each finished edit marks the
// design modified and records its undo step through the model, at one
// place per gesture (finishMove, finishResize, AddNewObject).
class GestureController : public QObject
{
    Q_OBJECT

public:
    enum class MouseStates : int { LeftDown = 0, RightDown = 1, Idle = 2 };
    enum class Popup : std::uint8_t { Designer, Object };
    Q_ENUM(Popup)

    explicit GestureController(TVLDesignerModel &model);

    // sender is the object the event came through (null for the surface);
    // source its kind, otSheet or otDesigner.
    void HandleMouseDown(TVLGraphic *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                         int y, TObjectType source);
    void HandleMouseMove(TVLGraphic *sender, Qt::KeyboardModifiers shift, int x, int y, TObjectType source);
    void HandleMouseUp(TVLGraphic *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y,
                       TObjectType source);
    // Text kinds open in place, the others their property dialog; the
    // press that comes with the double click is skipped.  The answer is
    // the object's (false over empty surface).
    bool HandleDblClick(TVLGraphic *sender, TObjectType source, QPoint cursor);

    void HandleGrabMouseDown(TGrabHandle &handle, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                             int y);
    void HandleGrabMouseMove(TGrabHandle &handle, Qt::KeyboardModifiers shift, int x, int y);
    void HandleGrabMouseUp(TGrabHandle &handle, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                           int y);

    // The cursor for the point (also announced through cursorChanged).
    Qt::CursorShape UpdateCursor(Qt::KeyboardModifiers shift, int x, int y);
    // A line end held to horizontal, vertical or 45° from DragStart.
    QPoint ConstrainLine(int x, int y) const;

    // Esc during a drag: the objects stay where they were.
    void CancelMove();
    void CancelResize();

    // Feedback figures; a figure drawn twice is removed.
    void DrawRubberBand(const DeviceRect &r);
    void MoveRubberBand(const DeviceRect &oldRect, const DeviceRect &newRect);
    void DrawFeedbackShape(const DeviceRect &r, TObjectType kind);
    void MoveFeedbackShape(const DeviceRect &oldRect, const DeviceRect &newRect, TObjectType kind);

    QPoint DragStart() const { return m_dragStart; }
    QPoint DragCurrent() const { return m_dragCurrent; }
    MouseStates MouseState() const { return m_mouseState; }
    bool Moving() const { return m_moving; }
    bool Resizing() const { return m_resizing; }
    const QList<TVLGraphic *> &DragList() const { return m_dragList; }
    bool SkipMouseDown() const { return m_skipMouseDown; }

signals:
    // A right click asks for the object's or the surface's menu at the
    // point (designer client pixels).
    void popupRequested(GestureController::Popup menu, QPoint pos);
    void cursorChanged(Qt::CursorShape cursor);
    // The gesture is over: no feedback figure of it may stay on the screen.
    void feedbackEnded();

private:
    void leftDown(Qt::KeyboardModifiers shift, int x, int y);
    void rightDown(int x, int y);
    void finishMove(int x, int y);
    void finishResize(int x, int y);
    void finishDrawing(Qt::KeyboardModifiers shift, int x, int y);
    void finishClick();
    bool drawing() const;
    bool constrainsLine(Qt::KeyboardModifiers shift) const;
    // The objects of the gesture that still lie on the designer: one
    // deleted meanwhile (by a key or a program) is left out.
    QList<TVLGraphic *> liveDragList() const;

    TVLDesignerModel &m_model;
    QPoint m_dragStart{0, 0};
    QPoint m_dragCurrent{-999, -999};
    MouseStates m_mouseState = MouseStates::Idle;
    bool m_moving = false;
    bool m_resizing = false;
    QList<TVLGraphic *> m_dragList;
    bool m_skipMouseDown = false;
};
