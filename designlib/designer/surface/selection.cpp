// The designer's selection, its grab handles and its groups.

#include "designlib/designer/surface/designermodel.h"
#include "platform/graphics/canvas.h"

// An object inside a group stands for its top group, so selection and handles always deal with
// whole top-level groups; an ungrouped object stands for itself.
DesignItem TVLDesignerModel::ItemOf(TVLGraphic *object) const
{
    if (TGroupInfo *group = m_groups.FindTopGroup(object))
        return group;
    return object;
}

// m_selection and m_handleList run in parallel: handle set i belongs to selection item i. Every
// add or remove must change both at the same index, or handles would be shown for the wrong item.
void TVLDesignerModel::appendToSelection(const DesignItem &item)
{
    m_selection.append(item);
    AddHandles(item);
}

// Selecting a grouped object selects its top group. Selecting an item that is already selected
// does nothing and emits nothing.
void TVLDesignerModel::SelectObject(TVLGraphic *object)
{
    if (!object)
        return;
    const DesignItem item = ItemOf(object);
    if (m_selection.contains(item))
        return;
    appendToSelection(item);
    SelectedChanged();
}

void TVLDesignerModel::SelectGroup(TGroupInfo *group)
{
    if (!group || m_selection.contains(DesignItem(group)))
        return;
    appendToSelection(group);
    SelectedChanged();
}

void TVLDesignerModel::SelectItem(const DesignItem &item)
{
    if (item.IsObject())
        SelectObject(item.Object());
    else if (item.IsGroup())
        SelectGroup(item.Group());
}

void TVLDesignerModel::UnselectObject(TVLGraphic *object)
{
    if (!object)
        return;
    // Unselecting any member of a group removes the whole top group and its handle set at the same
    // index.
    const int index = static_cast<int>(m_selection.indexOf(ItemOf(object)));
    if (index < 0)
        return;
    m_selection.removeAt(index);
    RemoveHandles(index);
    SelectedChanged();
}

void TVLDesignerModel::ClearSelection()
{
    m_selection.clear();
    m_handleList.clear();
    SelectedChanged();
}

// Several objects in one group give only one entry, because each distinct item is added once.
void TVLDesignerModel::SelectAll()
{
    m_selection.clear();
    m_handleList.clear();
    for (const auto &object : m_objects) {
        const DesignItem item = ItemOf(object.get());
        if (!m_selection.contains(item))
            appendToSelection(item);
    }
    SelectedChanged();
}

// The cycle follows object order, with each top group taking the place of its first object. With
// three items and the first one selected, stepping back gives (0 + 2) % 3 = 2, the last item. When
// nothing is selected, or the first selected item is not in the list, the step starts at either
// end. The result is false only when there are no objects.
bool TVLDesignerModel::StepSelection(bool forward)
{
    QList<DesignItem> items;
    for (const auto &object : m_objects)
        if (const DesignItem item = ItemOf(object.get()); !items.contains(item))
            items.append(item);
    if (items.isEmpty())
        return false;
    const qsizetype n = items.size();
    const qsizetype current = m_selection.isEmpty() ? -1 : items.indexOf(m_selection.first());
    qsizetype next = 0;
    if (current < 0)
        next = forward ? 0 : n - 1;
    else
        next = (current + (forward ? 1 : n - 1)) % n;
    m_selection.clear();
    m_handleList.clear();
    appendToSelection(items[next]);
    SelectedChanged();
    return true;
}

// Normalizing makes a drag in any direction work. SelectObject skips items that are already
// selected and emits once for each item it adds.
void TVLDesignerModel::SelectInRect(const DeviceRect &rect, bool touch)
{
    const DeviceRect r = rect.normalized();
    for (TVLGraphic *object : Objects())
        if (object->IntersectsRect(r, touch))
            SelectObject(object);
}

// Groups are expanded to their member objects, so IsSelected is also true for an object inside a
// selected group.
QList<TVLGraphic *> TVLDesignerModel::GetSelectedObjects() const
{
    QList<TVLGraphic *> list;
    for (const DesignItem &item : m_selection) {
        if (item.IsObject())
            list.append(item.Object());
        else if (item.IsGroup())
            list.append(item.Group()->GetObjects());
    }
    return list;
}

bool TVLDesignerModel::IsSelected(const TVLGraphic *object) const
{
    return object && GetSelectedObjects().contains(object);
}

// For example, an item at x 10 with width 5 covers x 10 to 14; x 15 is outside.
bool TVLDesignerModel::PointInSelection(int x, int y) const
{
    for (const DesignItem &item : m_selection) {
        const QRect b = item.Bounds();
        // Left and top edges inside, right and bottom edges outside.
        if (x >= b.x() && x < b.x() + b.width() && y >= b.y() && y < b.y() + b.height())
            return true;
    }
    return false;
}

TGrabHandles *TVLDesignerModel::HandlesAt(int index) const
{
    if (index < 0 || index >= HandleCount())
        return nullptr;
    return m_handleList[static_cast<std::size_t>(index)].get();
}

void TVLDesignerModel::AddHandles(const DesignItem &item)
{
    auto handles = std::make_unique<TGrabHandles>(this);
    handles->SetItem(item);
    m_handleList.push_back(std::move(handles));
}

void TVLDesignerModel::RemoveHandles(int index)
{
    if (index < 0 || index >= HandleCount())
        return;
    m_handleList.erase(m_handleList.begin() + index);
}

// For an ungrouped object that is not selected, indexOf gives -1, HandlesAt returns null, and
// nothing is applied.
template <typename Apply> void TVLDesignerModel::forHandlesOf(TVLGraphic *object, Apply apply)
{
    if (!object)
        return;
    // A grouped object may sit deep inside the selected group's tree:
    // every set is served rather than searched for it.
    if (m_groups.FindTopGroup(object)) {
        for (const auto &handles : m_handleList)
            apply(*handles);
        return;
    }
    const int index = static_cast<int>(m_selection.indexOf(DesignItem(object)));
    if (TGrabHandles *handles = HandlesAt(index))
        apply(*handles);
}

void TVLDesignerModel::ShowHandlesOf(TVLGraphic *object)
{
    forHandlesOf(object, [](TGrabHandles &handles) { handles.SetVisible(true); });
    emit handlesUpdateRequested(object);
}

void TVLDesignerModel::HideHandlesOf(TVLGraphic *object)
{
    forHandlesOf(object, [](TGrabHandles &handles) { handles.SetVisible(false); });
    emit handlesUpdateRequested(object);
}

void TVLDesignerModel::UpdateHandlesOf(TVLGraphic *object)
{
    forHandlesOf(object, [](TGrabHandles &handles) { handles.Reposition(); });
    emit handlesUpdateRequested(object);
}

void TVLDesignerModel::RepositionHandles()
{
    for (const auto &handles : m_handleList)
        handles->Reposition();
}

TGrabHandle *TVLDesignerModel::GrabHandleAt(QPoint pos) const
{
    // Sets made later lie above the earlier ones.
    for (auto it = m_handleList.rbegin(); it != m_handleList.rend(); ++it)
        if (TGrabHandle *handle = (*it)->HandleAt(pos))
            return handle;
    return nullptr;
}

// Each set is scanned at handle positions 1 to 8; the first capturing handle found wins.
TGrabHandle *TVLDesignerModel::CapturingHandle() const
{
    for (const auto &handles : m_handleList)
        for (int p = 1; p <= 8; ++p)
            if (TGrabHandle &handle = handles->Handle(static_cast<THandlePosition>(p)); handle.Capturing())
                return &handle;
    return nullptr;
}

// While a handle captures, every event goes to it and is reported as handled wherever the mouse
// is; a press during capture is consumed without a call. Without capture, only presses and double
// clicks are hit-tested, and false leaves the event to other handling.
bool TVLDesignerModel::RouteGrabHandleMouse(DesignerMouseAction action, QPoint pos, Qt::MouseButton button,
                                            Qt::KeyboardModifiers modifiers)
{
    if (TGrabHandle *captured = CapturingHandle()) {
        if (action == DesignerMouseAction::Move)
            captured->MouseMove(modifiers, pos);
        else if (action == DesignerMouseAction::Up)
            captured->MouseUp(button, modifiers, pos);
        return true;
    }
    if (action != DesignerMouseAction::Down && action != DesignerMouseAction::DoubleClick)
        return false;
    TGrabHandle *handle = GrabHandleAt(pos);
    if (!handle)
        return false;
    // The second press of a double click is one more press on a handle.
    handle->MouseDown(button, modifiers, pos);
    return true;
}

std::optional<Qt::CursorShape> TVLDesignerModel::GrabHandleCursorAt(QPoint pos) const
{
    if (const TGrabHandle *handle = GrabHandleAt(pos))
        return handle->EffectiveCursor();
    return std::nullopt;
}

void TVLDesignerModel::PaintGrabHandles(Canvas &canvas) const
{
    for (const auto &handles : m_handleList)
        handles->Paint(canvas);
}

void TVLDesignerModel::SelectedChanged()
{
    emit AfterSelectedChange(m_selection, static_cast<int>(m_selection.size()));
}

// Every remaining set is repositioned whether or not the object was selected itself.
void TVLDesignerModel::forgetObject(TVLGraphic *object)
{
    m_groups.ForgetObject(object);
    const int index = static_cast<int>(m_selection.indexOf(DesignItem(object)));
    if (index >= 0) {
        m_selection.removeAt(index);
        RemoveHandles(index);
        SelectedChanged();
    }
    RepositionHandles();
}

// The undo step is recorded before anything changes. Ids are pre-incremented, so the first group
// gets 1; ungrouping uses 0 to mean no group. Afterwards only the new group is selected.
void TVLDesignerModel::GroupSelection()
{
    if (m_selection.size() < 2)
        return;
    RecordGroupsUndo();
    auto group = std::make_unique<TGroupInfo>(++m_lastGroupId);
    for (const DesignItem &item : m_selection)
        group->Add(item);
    TGroupInfo *made = m_groups.Add(std::move(group));
    ClearSelection();
    SelectGroup(made);
}

// Only a single selected group can be ungrouped. Its members lose their group or parent id and are
// then each selected in its place.
void TVLDesignerModel::UngroupSelection()
{
    if (m_selection.size() != 1 || !m_selection.first().IsGroup())
        return;
    RecordGroupsUndo();
    TGroupInfo *group = m_selection.first().Group();
    const QList<DesignItem> members = group->Members();
    for (const DesignItem &member : members) {
        if (member.IsObject())
            member.Object()->SetGroupID(0);
        else
            member.Group()->SetParentId(0);
    }
    // Kept alive until its handles are gone; nothing lists it afterwards.
    const std::unique_ptr<TGroupInfo> dissolved = m_groups.Remove(group);
    ClearSelection();
    for (const DesignItem &member : members)
        SelectItem(member);
}

// The group leaves the selection together with its handle set, then every object that
// m_groups.DeleteGroup returns is taken out.
void TVLDesignerModel::DeleteGroup(TGroupInfo *group)
{
    if (!group)
        return;
    const int index = static_cast<int>(m_selection.indexOf(DesignItem(group)));
    if (index >= 0) {
        m_selection.removeAt(index);
        RemoveHandles(index);
        SelectedChanged();
    }
    for (TVLGraphic *object : m_groups.DeleteGroup(group))
        TakeObject(object);
}

void TVLDesignerModel::HandleGrabMouseDown(TGrabHandle &handle, Qt::MouseButton button,
                                           Qt::KeyboardModifiers shift, int x, int y)
{
    // The gesture handler receives the event before the signal is emitted.
    m_gestures->HandleGrabMouseDown(handle, button, shift, x, y);
    emit grabHandleInput(DesignerMouseAction::Down, &handle, QPoint(x, y));
}

void TVLDesignerModel::HandleGrabMouseMove(TGrabHandle &handle, Qt::KeyboardModifiers shift, int x, int y)
{
    m_gestures->HandleGrabMouseMove(handle, shift, x, y);
    emit grabHandleInput(DesignerMouseAction::Move, &handle, QPoint(x, y));
}

void TVLDesignerModel::HandleGrabMouseUp(TGrabHandle &handle, Qt::MouseButton button,
                                         Qt::KeyboardModifiers shift, int x, int y)
{
    m_gestures->HandleGrabMouseUp(handle, button, shift, x, y);
    emit grabHandleInput(DesignerMouseAction::Up, &handle, QPoint(x, y));
}

void TVLDesignerModel::DeleteAllObjects()
{
    ClearSelection();
    m_groups.Clear();
    // Resetting the counter means the next group made gets id 1 again.
    m_lastGroupId = 0;
    // Top of the stack first.
    while (!m_objects.empty()) {
        TVLGraphic *object = m_objects.back().get();
        // The object's entries in both key maps are removed before the object itself is released.
        m_objectOfKey.remove(m_keyOf.take(object));
        m_objects.pop_back();
    }
    // Every step named objects that are gone now.
    ClearUndo();
    SetModified(false);
    emit contentChanged();
    emit repaintRequested();
}

void TVLDesignerModel::DeleteSelection()
{
    // Nothing to delete: no empty undo step, and the design stays as
    // unmodified as it was.
    if (m_selection.isEmpty())
        return;
    // The snapshot is recorded before anything is removed so that undo can restore it. The
    // selection is copied because DeleteGroup changes m_selection while it runs, and the copy is
    // walked from its end.
    RecordSnapshotUndo();
    const QList<DesignItem> items = m_selection;
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
        if (it->IsGroup())
            DeleteGroup(it->Group());
        else if (it->IsObject())
            TakeObject(it->Object());
    }
    ClearSelection();
    SetModified(true);
    RenderCurrentLabelImage();
    ModifiedAfterRender();
}
