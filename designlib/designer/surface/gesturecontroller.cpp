/*
 * Turns presses, moves and releases from the surface, its objects and the grab handles into
 * selection changes, moves, resizes, rubber-band selection and the creation of objects of the
 * model's drawing kind. A left press records the start point and, from the object under it and the
 * modifiers, decides whether the drag that follows moves the selection, draws a band or draws a
 * new object. Each move erases the previous feedback figure by drawing it again, then draws the
 * new one. The release finishes the gesture through the model and resets the shared drag state,
 * while handle presses fill the same drag list for a resize.
 */
#include "designlib/designer/surface/gesturecontroller.h"

#include "designlib/designer/surface/designermodel.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/textlabel.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The corners are kept as given, not ordered: a drag from (50,40) up-left to (10,20) gives left 50
// and right 10.
DeviceRect spanOf(QPoint from, QPoint to)
{
    return {from.x(), from.y(), to.x(), to.y()};
}

bool isLine(TObjectType kind)
{
    return kind == TObjectType::otLine || kind == TObjectType::otArrow;
}

// Kinds whose box is a text box: a click gives them wrapped, fixed-size text.
bool wrapsOnClick(TObjectType kind)
{
    using enum TObjectType;
    return kind == otLabel || kind == otData || kind == otDF || kind == otAutoCD || kind == otVLabel;
}

// Corner size, in design units, of the round-rectangle feedback figure; UnitsToPixels converts it
// when the figure is drawn.
constexpr Extended kFeedbackCorner = 4;

} // namespace

GestureController::GestureController(TVLDesignerModel &model) : QObject(nullptr), m_model(model) {}

bool GestureController::drawing() const
{
    return m_model.DrawObjectType() != TObjectType::otNone;
}

bool GestureController::constrainsLine(Qt::KeyboardModifiers shift) const
{
    return isLine(m_model.DrawObjectType()) && shift.testFlag(Qt::ShiftModifier);
}

QList<TVLGraphic *> GestureController::liveDragList() const
{
    QList<TVLGraphic *> live;
    for (TVLGraphic *object : m_dragList)
        if (m_model.holdsObject(*object))
            live.append(object);
    return live;
}

// --- the surface and the objects ---

void GestureController::HandleMouseDown(TVLGraphic *sender, Qt::MouseButton button,
                                        Qt::KeyboardModifiers shift, int x, int y, TObjectType source)
{
    // Set by HandleDblClick; only the one press that follows is swallowed, since the flag is
    // cleared here.
    if (m_skipMouseDown) {
        m_skipMouseDown = false;
        return;
    }
    // A press inside a text that is being typed belongs to its editor.
    if (sender && editsInPlace(source)) {
        const auto *label = dynamic_cast<const TVLEditableLabel *>(sender);
        if (label && label->IsEditing())
            return;
    }
    m_model.SetShiftDown(shift.testFlag(Qt::ShiftModifier));
    // Start and current are made equal: the release tells a click from a drag by comparing them,
    // and the Move* helpers use the equality to know that no old figure is on screen yet.
    m_dragStart = m_dragCurrent = QPoint(x, y);
    if (button == Qt::LeftButton)
        leftDown(shift, x, y);
    else if (button == Qt::RightButton)
        rightDown(x, y);
}

void GestureController::leftDown(Qt::KeyboardModifiers shift, int x, int y)
{
    m_mouseState = MouseStates::LeftDown;
    // While a drawing kind is set, a press leaves the selection alone.
    if (drawing())
        return; // the drag or click that follows creates the object
    TVLGraphic *found = m_model.ObjectAt(QPoint(x, y));
    // A press on no object but inside the selection still falls through and moves the selection.
    if (!found && !m_model.PointInSelection(x, y)) {
        // Empty surface: the drag that follows draws a rubber band.
        if (!shift.testFlag(Qt::ControlModifier))
            m_model.ClearSelection();
        return;
    }
    if (found) {
        // Shift toggles the object; without Shift an unselected object becomes the only selection,
        // while a selected one keeps the whole selection so that all of it is dragged.
        if (shift.testFlag(Qt::ShiftModifier)) {
            if (m_model.IsSelected(found))
                m_model.UnselectObject(found);
            else
                m_model.SelectObject(found);
        } else if (!m_model.IsSelected(found)) {
            m_model.ClearSelection();
            m_model.SelectObject(found);
        }
    }
    // Control never starts a move, and neither does an empty selection, for example after Shift
    // toggled off the last selected object.
    if (shift.testFlag(Qt::ControlModifier) || m_model.Selection().isEmpty())
        return;
    m_moving = true;
    // The selection is captured at the press; later moves and the release work on this list,
    // filtered by liveDragList.
    m_dragList = m_model.GetSelectedObjects();
    for (TVLGraphic *object : m_dragList)
        object->BeginMove(x, y);
}

void GestureController::rightDown(int x, int y)
{
    m_mouseState = MouseStates::RightDown;
    TVLGraphic *found = m_model.ObjectAt(QPoint(x, y));
    const bool inSelection = m_model.PointInSelection(x, y);
    if (!found && !inSelection) {
        emit popupRequested(Popup::Designer, QPoint(x, y));
        return;
    }
    // A right press outside the selection makes the object under it the only selection; inside,
    // the selection stays, so the object menu applies to all of it.
    if (!inSelection) {
        m_model.ClearSelection();
        m_model.SelectObject(found);
    }
    emit popupRequested(Popup::Object, QPoint(x, y));
}

void GestureController::HandleMouseMove(TVLGraphic *, Qt::KeyboardModifiers shift, int x, int y, TObjectType)
{
    m_model.SetShiftDown(shift.testFlag(Qt::ShiftModifier));
    UpdateCursor(shift, x, y);
    // Only a left press leads to a drag; after a right press, moves change just the cursor.
    if (m_mouseState != MouseStates::LeftDown)
        return;
    const QPoint point(x, y);
    if (!drawing()) {
        if (m_moving) {
            for (TVLGraphic *object : liveDragList())
                object->DragMove(x, y);
        } else {
            // Erases the band from the start to the last point and draws the band to the new
            // point.
            MoveRubberBand(spanOf(m_dragStart, m_dragCurrent), spanOf(m_dragStart, point));
        }
        m_dragCurrent = point;
        return;
    }
    const TObjectType kind = m_model.DrawObjectType();
    const bool constrained = constrainsLine(shift);
    const QPoint end = constrained ? ConstrainLine(x, y) : point;
    MoveFeedbackShape(spanOf(m_dragStart, m_dragCurrent), spanOf(m_dragStart, end), kind);
    // The constrained end is kept so that the next move erases exactly the figure just drawn; an
    // end with negative x keeps the raw point instead.
    m_dragCurrent = constrained && end.x() >= 0 ? end : point;
}

void GestureController::HandleMouseUp(TVLGraphic *, Qt::MouseButton, Qt::KeyboardModifiers shift, int x,
                                      int y, TObjectType)
{
    m_model.SetShiftDown(shift.testFlag(Qt::ShiftModifier));
    if (m_mouseState == MouseStates::LeftDown) {
        // Equal points mean nothing moved since the press: a click.
        if (m_dragStart != m_dragCurrent) {
            if (drawing()) {
                finishDrawing(shift, x, y);
            } else if (m_moving) {
                finishMove(x, y);
            } else {
                const DeviceRect band = spanOf(m_dragStart, m_dragCurrent);
                // Drawing the last band a second time removes it from the screen before the
                // selection changes.
                DrawRubberBand(band);
                m_model.SelectInRect(band, shift.testFlag(Qt::ControlModifier));
            }
        } else if (drawing()) {
            // A click in drawing mode creates an object of its default size at the press point.
            finishClick();
        }
    }
    // The reset runs after every release, right presses included.
    m_mouseState = MouseStates::Idle;
    m_moving = false;
    m_resizing = false;
    m_dragList.clear();
    emit feedbackEnded();
    // In single-draw mode the tool returns to selecting after each release.
    if (m_model.SingleDrawMode && drawing())
        m_model.SetDrawObjectType(TObjectType::otNone);
    UpdateCursor(shift, x, y);
}

void GestureController::finishMove(int x, int y)
{
    // Objects deleted during the drag are skipped; undo is recorded before EndMove, and the model
    // is then told of the geometry change.
    const QList<TVLGraphic *> objects = liveDragList();
    m_model.recordGeometryUndo(objects);
    for (TVLGraphic *object : objects)
        object->EndMove(x, y);
    m_model.GeometryEdited();
    m_model.ModifiedAfterRender();
}

void GestureController::finishDrawing(Qt::KeyboardModifiers shift, int x, int y)
{
    const TObjectType kind = m_model.DrawObjectType();
    // The end is the last move's point, not the release point, unless a line is being constrained,
    // where the release point is constrained afresh.
    const QPoint end = constrainsLine(shift) ? ConstrainLine(x, y) : m_dragCurrent;
    // What is on the screen goes: the figure up to the last move.
    DrawFeedbackShape(spanOf(m_dragStart, m_dragCurrent), kind);
    TVLGraphic *object = m_model.AddNewObject(kind, spanOf(m_dragStart, end));
    // AddNewObject may return null; text kinds then open their in-place editor.
    if (object && editsInPlace(kind))
        object->Edit(EditAction::InPlace);
}

void GestureController::finishClick()
{
    const TObjectType kind = m_model.DrawObjectType();
    const QSizeF size = TVLDesignerModel::DefaultObjectSize(kind);
    const int sx = m_dragStart.x();
    const int sy = m_dragStart.y();
    // The default size is converted from units to pixels: a press at (100,50) with a size of 80 ×
    // 20 pixels gives the rectangle 100,50 to 180,70.
    TVLGraphic *object = m_model.AddNewObject(
        kind, {sx, sy, sx + m_model.UnitsToPixels(size.width()), sy + m_model.UnitsToPixels(size.height())});
    if (!object)
        return;
    if (wrapsOnClick(kind)) {
        // The kinds of wrapsOnClick and otFxLabel are taken to be TVLCustomLabel objects; the cast
        // does not check.
        auto *label = static_cast<TVLCustomLabel *>(object);
        label->SetAutoSize(false);
        label->SetWordWrap(true);
        // The handles are refreshed after the label's sizing rules change.
        m_model.UpdateHandlesOf(object);
    } else if (kind == TObjectType::otFxLabel) {
        static_cast<TVLCustomLabel *>(object)->SetAlignment(TAlignment::taCenter);
    }
    if (editsInPlace(kind))
        object->Edit(EditAction::InPlace);
}

bool GestureController::HandleDblClick(TVLGraphic *, TObjectType, QPoint cursor)
{
    // The press the double click brings with it must not start a gesture
    // on what has just been opened.
    m_skipMouseDown = true;
    return m_model.HandleDblClick(cursor);
}

// --- grab handles ---

void GestureController::HandleGrabMouseDown(TGrabHandle &handle, Qt::MouseButton, Qt::KeyboardModifiers shift,
                                            int x, int y)
{
    m_model.SetShiftDown(shift.testFlag(Qt::ShiftModifier));
    // The resize covers every selected object, not only the handle's item.
    m_resizing = true;
    m_dragList = m_model.GetSelectedObjects();
    for (TVLGraphic *object : m_dragList) {
        // A member scales with its group only when the group is really
        // there; a number without a group (or an empty group) resizes the
        // object alone.
        const TGroupInfo *group = m_model.Groups().FindTopGroup(object);
        // An empty DeviceRect is passed when the object has no top group.
        object->SetGroupBounds(group ? group->GetBoundsRect() : DeviceRect());
        // The handle position goes over as its enum number, 1 to 8.
        object->BeginResize(x, y, static_cast<int>(handle.Position()));
    }
}

void GestureController::HandleGrabMouseMove(TGrabHandle &, Qt::KeyboardModifiers shift, int x, int y)
{
    m_model.SetShiftDown(shift.testFlag(Qt::ShiftModifier));
    // Moves without a handle press, or after CancelResize, are ignored.
    if (!m_resizing)
        return;
    for (TVLGraphic *object : liveDragList())
        object->ResizeDrag(x, y);
}

void GestureController::HandleGrabMouseUp(TGrabHandle &, Qt::MouseButton, Qt::KeyboardModifiers shift, int x,
                                          int y)
{
    m_model.SetShiftDown(shift.testFlag(Qt::ShiftModifier));
    if (!m_resizing)
        return;
    // Cleared first, so a release that arrives again does nothing.
    m_resizing = false;
    finishResize(x, y);
    m_dragList.clear();
    emit feedbackEnded();
}

void GestureController::finishResize(int x, int y)
{
    const QList<TVLGraphic *> objects = liveDragList();
    m_model.recordGeometryUndo(objects);
    for (TVLGraphic *object : objects)
        object->EndResize(x, y);
    m_model.GeometryEdited();
    m_model.ModifiedAfterRender();
}

// Only the move state is reset; a resize is ended by CancelResize.
void GestureController::CancelMove()
{
    m_mouseState = MouseStates::Idle;
    m_moving = false;
    for (TVLGraphic *object : liveDragList())
        object->CancelMove();
    m_dragList.clear();
    emit feedbackEnded();
    emit cursorChanged(Qt::ArrowCursor);
}

void GestureController::CancelResize()
{
    m_mouseState = MouseStates::Idle;
    m_resizing = false;
    for (TVLGraphic *object : liveDragList())
        object->CancelResize();
    m_dragList.clear();
    emit feedbackEnded();
    emit cursorChanged(Qt::ArrowCursor);
}

// --- cursor and line constraint ---

Qt::CursorShape GestureController::UpdateCursor(Qt::KeyboardModifiers shift, int x, int y)
{
    const auto byLock = [](const TVLGraphic *object) {
        return object->Locked() ? Qt::ForbiddenCursor : Qt::SizeAllCursor;
    };
    Qt::CursorShape cursor = Qt::ArrowCursor;
    if (drawing()) {
        cursor = Qt::CrossCursor;
    } else if (!shift.testFlag(Qt::ControlModifier)) {
        const QList<DesignItem> &selection = m_model.Selection();
        if (const TVLGraphic *found = m_model.ObjectAt(QPoint(x, y)))
            cursor = byLock(found);
        else if (m_model.PointInSelection(x, y) && selection.size() == 1 && selection.first().IsObject())
            cursor = byLock(selection.first().Object());
    }
    emit cursorChanged(cursor);
    return cursor;
}

// Start (0,0): point (10,-2) gives dx 10 and dy 2, and 6 < 10, so the line is horizontal at
// (10,0); point (10,-5) fails both tests and becomes the diagonal (5,-5), its x taken from dy;
// point (10,4) in the lower right gives (4,4).
QPoint GestureController::ConstrainLine(int x, int y) const
{
    const int sx = m_dragStart.x();
    const int sy = m_dragStart.y();
    const int dx = std::abs(x - sx);
    const int dy = std::abs(y - sy);
    // Which of the two axes wins depends on the quarter the point is in;
    // on the boundaries the comparisons are not symmetric, as users know them.
    bool horizontal = false;
    bool vertical = false;
    int diagonalX = 0;
    if (x >= sx && y <= sy) {
        horizontal = dy < dx && 3 * dy < dx;
        vertical = dy >= dx && dy >= 3 * dx;
        diagonalX = sx + dy;
    } else if (x > sx && y > sy) {
        horizontal = dx >= dy && dx >= 3 * dy;
        vertical = dx < dy && 3 * dx < dy;
        diagonalX = sx + dy;
    } else if (x <= sx && y >= sy) {
        horizontal = dy < dx && 3 * dy < dx;
        vertical = dy >= dx && dy >= 3 * dx;
        diagonalX = sx - dy;
    } else {
        horizontal = dx >= dy && dx >= 3 * dy;
        vertical = dx < dy && 3 * dx < dy;
        diagonalX = sx - dy;
    }
    if (horizontal)
        return {x, sy};
    if (vertical)
        return {sx, y};
    return {diagonalX, y};
}

// --- feedback figures ---

void GestureController::DrawRubberBand(const DeviceRect &r)
{
    m_model.drawBandShape({BandShapeKind::Rectangle, r});
}

void GestureController::MoveRubberBand(const DeviceRect &oldRect, const DeviceRect &newRect)
{
    // An old figure exists only once the pointer has left the start point.
    if (m_dragStart != m_dragCurrent)
        DrawRubberBand(oldRect);
    DrawRubberBand(newRect);
}

void GestureController::DrawFeedbackShape(const DeviceRect &r, TObjectType kind)
{
    BandShape shape{BandShapeKind::Rectangle, r};
    // Every drawing kind gets a solid figure: line for lines and arrows, ellipse, rounded
    // rectangle, and a rectangle for any other kind.
    shape.solid = true;
    if (isLine(kind)) {
        shape.kind = BandShapeKind::Line;
    } else if (kind == TObjectType::otEllipse) {
        shape.kind = BandShapeKind::Ellipse;
    } else if (kind == TObjectType::otRoundRect) {
        shape.kind = BandShapeKind::RoundRect;
        shape.cornerWidth = shape.cornerHeight = m_model.UnitsToPixels(kFeedbackCorner);
    }
    m_model.drawBandShape(shape);
}

void GestureController::MoveFeedbackShape(const DeviceRect &oldRect, const DeviceRect &newRect,
                                          TObjectType kind)
{
    if (m_dragStart != m_dragCurrent)
        DrawFeedbackShape(oldRect, kind);
    DrawFeedbackShape(newRect, kind);
}
