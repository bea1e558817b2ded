#include "designlib/designer/surface/groups.h"

#include "designlib/objects/graphic.h"

#include <QHash>
#include <QSet>
#include <algorithm>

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
    std::vector<Frame> stack{{&root, root.Count() - 1}};
    while (!stack.empty()) {
        Frame &top = stack.back();
        if (top.next < 0) {
            const TGroupInfo *done = top.group;
            stack.pop_back();
            if (!stack.empty())
                onGroupDone(const_cast<TGroupInfo *>(done));
            continue;
        }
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
        if (group == this || group->ContainsGroup(this))
            return false;
        group->SetParentId(m_id);
    } else {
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
    return object && GetObjects().contains(object);
}

bool TGroupInfo::ContainsGroup(const TGroupInfo *group) const
{
    return group && GetSubGroups().contains(group);
}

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
    return std::any_of(m_groups.begin(), m_groups.end(),
                       [id](const auto &group) { return group->Id() == id; });
}

void TGroups::ForgetObject(const TVLGraphic *object)
{
    for (const auto &group : m_groups)
        group->ForgetObject(object);
}

void TGroups::ReplaceObject(const TVLGraphic *object, TVLGraphic *replacement)
{
    for (const auto &group : m_groups)
        for (DesignItem &member : group->m_members)
            if (member.Object() == object)
                member = DesignItem(replacement);
}

QList<GroupRecord> BreakParentCycles(QList<GroupRecord> records)
{
    // Parents form a function from a record to the first record of its
    // parent's number, so each walk stops at a record already walked: every
    // record is visited once.  A walk that meets its own path has found a
    // circle; its record that comes first in the list loses its parent.
    QHash<std::int32_t, int> firstOf;
    for (int i = records.size() - 1; i >= 0; --i)
        firstOf[records[i].id] = i;
    auto parentOf = [&](int i) {
        return records[i].parentId == 0 ? -1 : firstOf.value(records[i].parentId, -1);
    };
    enum : std::uint8_t { Unseen, OnPath, Done };
    std::vector<std::uint8_t> state(static_cast<std::size_t>(records.size()), Unseen);
    std::vector<int> path;
    for (int start = 0; start < records.size(); ++start) {
        path.clear();
        int at = start;
        while (at >= 0 && state[static_cast<std::size_t>(at)] == Unseen) {
            state[static_cast<std::size_t>(at)] = OnPath;
            path.push_back(at);
            at = parentOf(at);
        }
        if (at >= 0 && state[static_cast<std::size_t>(at)] == OnPath) {
            const auto circle = std::find(path.begin(), path.end(), at);
            records[*std::min_element(circle, path.end())].parentId = 0;
        }
        for (int walked : path)
            state[static_cast<std::size_t>(walked)] = Done;
    }
    return records;
}

QList<TGroupInfo *> TGroups::AddFromRecords(const QList<GroupRecord> &records,
                                            const QList<TVLGraphic *> &objects)
{
    // A number listed twice would put one group into two and could close a
    // circle through them: the first record of a number stands.
    QList<GroupRecord> unique;
    QSet<std::int32_t> seen;
    for (const GroupRecord &r : records)
        if (!seen.contains(r.id)) {
            seen.insert(r.id);
            unique.append(r);
        }
    const QList<GroupRecord> sound = BreakParentCycles(unique);

    // Members by number, in the order given, so that building is linear.
    QHash<std::int32_t, QList<TVLGraphic *>> objectsOf;
    for (TVLGraphic *object : objects)
        if (object && seen.contains(object->GroupID()))
            objectsOf[object->GroupID()].append(object);
    QHash<std::int32_t, QList<int>> childrenOf;
    for (int i = 0; i < sound.size(); ++i)
        if (sound[i].parentId != 0)
            childrenOf[sound[i].parentId].append(i);

    std::vector<std::unique_ptr<TGroupInfo>> made;
    made.reserve(static_cast<std::size_t>(sound.size()));
    for (const GroupRecord &r : sound)
        made.push_back(std::make_unique<TGroupInfo>(r.id, r.parentId));
    for (const auto &group : made) {
        // Numbers are unique and parents free of circles, so no member can
        // contain its group: no containment test is needed.
        for (TVLGraphic *object : objectsOf.value(group->Id()))
            group->m_members.append(DesignItem(object));
        for (int child : childrenOf.value(group->Id()))
            group->m_members.append(DesignItem(made[static_cast<std::size_t>(child)].get()));
    }
    QList<TGroupInfo *> listed;
    for (auto &group : made)
        listed.append(Add(std::move(group)));
    return listed;
}
