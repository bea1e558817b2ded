/*
 * Keeps a design's group tree. TGroupInfo holds ordered members, each a DesignItem that is either
 * an object or a nested group, and stamps its own id on every member it takes in. TGroups owns all
 * groups in one flat list. Queries such as GetObjects, GetSubGroups and the Contains checks
 * flatten a group with an explicit-stack walk. Groups from a stream pass through BreakParentCycles
 * and AddFromRecords, which link them all before listing them. DeleteGroup removes a group with
 * its nested groups, unlinks it from any holder and hands back the objects it covered.
 */
#include "designlib/designer/groups.h"

#include "designlib/objects/graphic.h"

#include <QSet>
#include <algorithm>

// An object's bounds come first, then a group's, and an item holding neither yields an empty
// QRect.
QRect DesignItem::Bounds() const
{
    if (m_object)
        return m_object->GetObjectBounds();
    if (m_group)
        return m_group->GetBounds();
    return {};
}

namespace {

// Walks the members of root from the last to the first, nested groups in
// place, without recursion: a design stream decides how deep groups nest,
// and the stack must not.  onObject gets every object met; onGroupDone
// every nested group once its own members have been walked.
template <typename OnObject, typename OnGroupDone>
void walkMembers(const TGroupInfo &root, OnObject onObject, OnGroupDone onGroupDone)
{
    struct Frame
    {
        const TGroupInfo *group;
        int next;
    };
    // An empty root starts at −1 and is popped on the first pass. For members [A, G{B, C}, D],
    // objects are met as D, C, B, A, and G is reported after C and B.
    std::vector<Frame> stack{{&root, root.Count() - 1}};
    while (!stack.empty()) {
        Frame &top = stack.back();
        if (top.next < 0) {
            const TGroupInfo *done = top.group;
            stack.pop_back();
            // The root itself is never reported: the stack is already empty once it is popped.
            if (!stack.empty())
                onGroupDone(const_cast<TGroupInfo *>(done));
            continue;
        }
        // The item is copied and top.next is moved on before push_back, because top is not used
        // after push_back may move the stack's storage.
        const DesignItem item = top.group->Items(top.next--);
        if (item.IsObject())
            onObject(item.Object());
        else if (item.IsGroup())
            stack.push_back({item.Group(), item.Group()->Count() - 1});
    }
}

} // namespace

bool TGroupInfo::Add(const DesignItem &member)
{
    if (member.IsNull())
        return false;
    if (TGroupInfo *group = member.Group()) {
        // Taking in a group that already holds this one would close a circle, so Add refuses it,
        // as it refuses a null item.
        if (group == this || group->ContainsGroup(this))
            return false;
        group->SetParentId(m_id);
    } else {
        // Objects take the group's id as their group id; nested groups take it as their parent id.
        member.Object()->SetGroupID(m_id);
    }
    m_members.append(member);
    return true;
}

QList<TVLGraphic *> TGroupInfo::GetObjects() const
{
    QList<TVLGraphic *> list;
    walkMembers(
        *this, [&](TVLGraphic *object) { list.append(object); }, [](TGroupInfo *) {});
    return list;
}

QList<TGroupInfo *> TGroupInfo::GetSubGroups() const
{
    QList<TGroupInfo *> list;
    walkMembers(
        *this, [](TVLGraphic *) {}, [&](TGroupInfo *group) { list.append(group); });
    return list;
}

bool TGroupInfo::ContainsObject(const TVLGraphic *object) const
{
    // Each call flattens the whole tree, so the cost grows with the group's size.
    return object && GetObjects().contains(object);
}

bool TGroupInfo::ContainsGroup(const TGroupInfo *group) const
{
    return group && GetSubGroups().contains(group);
}

// Objects at (0,0,10,10) and (5,5,10,10) give left 0, top 0, right 15 and bottom 15. A group
// without objects gives a default DeviceRect.
DeviceRect TGroupInfo::GetBoundsRect() const
{
    const QList<TVLGraphic *> objects = GetObjects();
    if (objects.isEmpty())
        return {};
    DeviceRect r;
    bool first = true;
    for (const TVLGraphic *object : objects) {
        const QRect b = object->GetObjectBounds();
        const DeviceRect o{b.x(), b.y(), b.x() + b.width(), b.y() + b.height()};
        if (first) {
            r = o;
            first = false;
            continue;
        }
        r.left = std::min(r.left, o.left);
        r.top = std::min(r.top, o.top);
        r.right = std::max(r.right, o.right);
        r.bottom = std::max(r.bottom, o.bottom);
    }
    return r;
}

QRect TGroupInfo::GetBounds() const
{
    const DeviceRect r = GetBoundsRect();
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void TGroupInfo::ForgetObject(const TVLGraphic *object)
{
    // Only direct members are dropped here; TGroups::ForgetObject reaches the nested groups by
    // visiting every listed group.
    m_members.removeIf([object](const DesignItem &item) { return item.Object() == object; });
}

TGroups::~TGroups() = default;

TGroupInfo *TGroups::Add(std::unique_ptr<TGroupInfo> group)
{
    if (!group)
        return nullptr;
    m_groups.push_back(std::move(group));
    return m_groups.back().get();
}

void TGroups::Clear()
{
    m_groups.clear();
}

TGroupInfo *TGroups::Items(int n) const
{
    if (n < 0 || n >= Count())
        return nullptr;
    return m_groups[static_cast<std::size_t>(n)].get();
}

std::unique_ptr<TGroupInfo> TGroups::Remove(TGroupInfo *group)
{
    const auto it = std::find_if(m_groups.begin(), m_groups.end(),
                                 [group](const auto &owned) { return owned.get() == group; });
    if (it == m_groups.end())
        return nullptr;
    std::unique_ptr<TGroupInfo> taken = std::move(*it);
    m_groups.erase(it);
    return taken;
}

QList<TVLGraphic *> TGroups::DeleteGroup(TGroupInfo *group)
{
    if (!group)
        return {};
    // The objects are collected before any group is removed. The freed groups stay alive until
    // return, so the pointers in gone are still valid while holders are unlinked below.
    const QList<TVLGraphic *> objects = group->GetObjects();
    QList<TGroupInfo *> gone = group->GetSubGroups();
    gone.append(group);
    std::vector<std::unique_ptr<TGroupInfo>> freed; // freed on return
    for (TGroupInfo *g : gone)
        freed.push_back(Remove(g));
    // A group that held the deleted one must not keep it as a member.
    for (const auto &listed : m_groups)
        listed->m_members.removeIf([&gone](const DesignItem &item) { return gone.contains(item.Group()); });
    return objects;
}

TGroupInfo *TGroups::FindTopGroup(const TVLGraphic *object) const
{
    if (!object)
        return nullptr;
    // A top-level group is listed after its nested groups, so the last
    // group holding the object is the outermost one.
    for (auto it = m_groups.rbegin(); it != m_groups.rend(); ++it)
        if ((*it)->ContainsObject(object))
            return it->get();
    return nullptr;
}

bool TGroups::Exists(std::int32_t id) const
{
    // A linear scan over every listed group.
    return std::any_of(m_groups.begin(), m_groups.end(),
                       [id](const auto &group) { return group->Id() == id; });
}

void TGroups::ForgetObject(const TVLGraphic *object)
{
    for (const auto &group : m_groups)
        group->ForgetObject(object);
}

// For records 1→2 and 2→1, record 1 climbs to 2 and then back to 1, so its parent becomes 0.
// Record 2 then climbs to 1, finds parent 0 and keeps its parent 1. An unknown parent reads as 0,
// and seen stops a loop that does not pass through the record itself.
QList<GroupRecord> BreakParentCycles(QList<GroupRecord> records)
{
    auto parentOf = [&records](std::int32_t id) -> std::int32_t {
        for (const GroupRecord &r : records)
            if (r.id == id)
                return r.parentId;
        return 0;
    };
    for (GroupRecord &record : records) {
        QSet<std::int32_t> seen;
        for (std::int32_t up = record.parentId; up != 0 && !seen.contains(up); up = parentOf(up)) {
            if (up == record.id) {
                record.parentId = 0;
                break;
            }
            seen.insert(up);
        }
    }
    return records;
}

QList<TGroupInfo *> TGroups::AddFromRecords(const QList<GroupRecord> &records,
                                            const QList<TVLGraphic *> &objects)
{
    // All groups are built before any linking, so a parent can find a child listed after it.
    const QList<GroupRecord> sound = BreakParentCycles(records);
    std::vector<std::unique_ptr<TGroupInfo>> made;
    made.reserve(static_cast<std::size_t>(sound.size()));
    for (const GroupRecord &r : sound)
        made.push_back(std::make_unique<TGroupInfo>(r.id, r.parentId));
    for (const auto &group : made) {
        for (TVLGraphic *object : objects)
            if (object && object->GroupID() == group->Id())
                group->Add(object);
        // Records sharing a number could still close a circle; Add refuses
        // the member that would.
        for (const auto &child : made)
            if (child->ParentId() == group->Id())
                group->Add(child.get());
    }
    QList<TGroupInfo *> listed;
    for (auto &group : made)
        listed.append(Add(std::move(group)));
    return listed;
}
