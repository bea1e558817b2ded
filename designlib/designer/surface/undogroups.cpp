// What undo brings back besides the objects themselves: the groups with
// their numbers and nesting, the selection, an object's place in the
// drawing order, and an object replaced by its earlier self.
#include "designlib/designer/surface/designermodel.h"

#include <algorithm>

std::shared_ptr<const UndoGroupLayout> TVLDesignerModel::groupLayout() const
{
    auto layout = std::make_shared<UndoGroupLayout>();
    for (int i = 0; i < m_groups.Count(); ++i) {
        const TGroupInfo *group = m_groups.Items(i);
        // A member is either an object (key set, groupId 0) or a nested group (key 0, id set), and
        // restoreGroupLayout tells them apart by a non-zero key.
        UndoGroupLayout::Group g{group->Id(), group->ParentId(), {}};
        for (const DesignItem &member : group->Members()) {
            if (member.IsObject())
                g.members.append({KeyOf(member.Object()), 0});
            else if (member.IsGroup())
                g.members.append({0, member.Group()->Id()});
        }
        layout->groups.push_back(std::move(g));
    }
    for (const auto &object : m_objects)
        layout->groupIds.append({KeyOf(object.get()), object->GroupID()});
    for (const DesignItem &item : m_selection) {
        if (item.IsObject())
            layout->selection.append({KeyOf(item.Object()), 0});
        else if (item.IsGroup())
            layout->selection.append({0, item.Group()->Id()});
    }
    return layout;
}

void TVLDesignerModel::restoreGroupLayout(const UndoGroupLayout &layout)
{
    // No handle or selection item may outlive the groups it names.
    ClearSelection();
    // Every group is rebuilt from the layout, so groups made after the snapshot are dropped.
    m_groups.Clear();
    QHash<std::int32_t, TGroupInfo *> byId;
    std::vector<TGroupInfo *> made;
    // All groups exist before any member is added, so a member may name a nested group that comes
    // later in the list.
    for (const UndoGroupLayout::Group &g : layout.groups) {
        TGroupInfo *group = m_groups.Add(std::make_unique<TGroupInfo>(g.id, g.parentId));
        byId.insert(g.id, group);
        made.push_back(group);
    }
    // made[i] matches layout.groups[i] because both were filled in the same order.
    for (std::size_t i = 0; i < made.size(); ++i)
        for (const UndoGroupLayout::Member &member : layout.groups[i].members) {
            // Objects gone since are left out; a group no longer there too.
            if (member.object != 0) {
                if (TVLGraphic *object = ObjectOfKey(member.object))
                    made[i]->Add(object);
            } else if (TGroupInfo *nested = byId.value(member.groupId)) {
                made[i]->Add(nested);
            }
        }
    for (const auto &[key, groupId] : layout.groupIds)
        if (TVLGraphic *object = ObjectOfKey(key))
            object->SetGroupID(groupId);
    // Keeps m_lastGroupId at least the highest restored id: with groups 3 and 7 restored and
    // m_lastGroupId at 5, it becomes 7.
    for (const TGroupInfo *group : made)
        m_lastGroupId = std::max(m_lastGroupId, group->Id());
    for (const UndoGroupLayout::Member &item : layout.selection) {
        if (item.object != 0)
            SelectObject(ObjectOfKey(item.object));
        else
            SelectGroup(byId.value(item.groupId));
    }
    // Handles are placed only after the selection is complete.
    RepositionHandles();
}

void TVLDesignerModel::moveObjectTo(TVLGraphic *object, int index)
{
    const auto it = std::find_if(m_objects.begin(), m_objects.end(),
                                 [object](const auto &owned) { return owned.get() == object; });
    if (it == m_objects.end())
        return;
    // Taken out first, so index counts positions among the other objects. With 4 others, index 9
    // is clamped to 4 (the end) and -2 to 0.
    std::unique_ptr<TVLGraphic> owned = std::move(*it);
    m_objects.erase(it);
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(m_objects.size())));
    m_objects.insert(m_objects.begin() + static_cast<std::ptrdiff_t>(at), std::move(owned));
    emit contentChanged();
    emit repaintRequested();
}

TVLGraphic *TVLDesignerModel::replaceObject(TVLGraphic *object, std::unique_ptr<TVLGraphic> replacement)
{
    const auto it = std::find_if(m_objects.begin(), m_objects.end(),
                                 [object](const auto &owned) { return owned.get() == object; });
    if (it == m_objects.end() || !replacement)
        return nullptr;
    // Read before ClearSelection, which would lose it. Clearing also drops any handle that still
    // points at the old object.
    const bool selected = IsSelected(object);
    ClearSelection();
    TVLGraphic *raw = replacement.get();
    raw->SetDesigner(this);
    raw->SetZoom(m_zoom);
    m_groups.ReplaceObject(object, raw);
    // The key moves to the replacement, so any undo step naming it now finds the new object. The
    // insert overwrites the key's old entry.
    const ObjectKey key = m_keyOf.take(object);
    m_keyOf.insert(raw, key);
    m_objectOfKey.insert(key, raw);
    // The old object leaves the list here, and it is freed when this function returns.
    std::unique_ptr<TVLGraphic> old = std::exchange(*it, std::move(replacement));
    old->SetDesigner(nullptr);
    if (selected)
        SelectObject(raw);
    emit contentChanged();
    emit repaintRequested();
    return raw;
}
