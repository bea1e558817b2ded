#pragma once

#include "platform/graphics/canvasrecords.h"

#include <QList>
#include <QMetaType>
#include <QRect>
#include <cstdint>
#include <memory>
#include <vector>

class TVLGraphic;
class TGroupInfo;

// One thing the user selects, groups and ungroups: a design object or a
// group.  Exactly one of the two pointers is set (none for a null item).
class DesignItem
{
public:
    DesignItem() = default;
    DesignItem(TVLGraphic *object) : m_object(object) {}
    DesignItem(TGroupInfo *group) : m_group(group) {}

    TVLGraphic *Object() const { return m_object; }
    TGroupInfo *Group() const { return m_group; }
    bool IsObject() const { return m_object != nullptr; }
    bool IsGroup() const { return m_group != nullptr; }
    bool IsNull() const { return !m_object && !m_group; }

    // (left, top, width, height) in designer client pixels.
    QRect Bounds() const;

    friend bool operator==(const DesignItem &, const DesignItem &) = default;

private:
    TVLGraphic *m_object = nullptr;
    TGroupInfo *m_group = nullptr;
};

Q_DECLARE_METATYPE(DesignItem)

// A group of design objects and nested groups.  It does not own its
// members: the designer owns the objects and TGroups owns the groups.
class TGroupInfo
{
public:
    TGroupInfo() = default;
    explicit TGroupInfo(std::int32_t id, std::int32_t parentId = 0) : m_id(id), m_parentId(parentId) {}
    TGroupInfo(const TGroupInfo &) = delete;
    TGroupInfo &operator=(const TGroupInfo &) = delete;

    std::int32_t Id() const { return m_id; }
    void SetId(std::int32_t id) { m_id = id; }
    std::int32_t ParentId() const { return m_parentId; }
    void SetParentId(std::int32_t id) { m_parentId = id; }

    // Appends a member: an object takes the group's number as its group
    // number, a nested group takes it as its parent id.  A group cannot
    // contain itself: the group itself, or a group that already contains
    // this one, is refused (false) and left as it was.
    bool Add(const DesignItem &member);
    int Count() const { return static_cast<int>(m_members.size()); }
    DesignItem Items(int n) const { return m_members.value(n); }
    const QList<DesignItem> &Members() const { return m_members; }

    // The design objects, members from the last to the first, nested
    // groups expanded in place.
    QList<TVLGraphic *> GetObjects() const;
    // The nested groups at every depth, deepest first, members from the
    // last to the first.
    QList<TGroupInfo *> GetSubGroups() const;
    bool ContainsObject(const TVLGraphic *object) const;
    bool ContainsGroup(const TGroupInfo *group) const;
    // The union of the objects' bounds, (0, 0, 0, 0) without objects:
    // (left, top, width, height) and (left, top, right, bottom).
    QRect GetBounds() const;
    DeviceRect GetBoundsRect() const;

    // Drops the object from the members (it is going away).
    void ForgetObject(const TVLGraphic *object);

private:
    friend class TGroups;
    QList<DesignItem> m_members;
    std::int32_t m_id = 0;
    std::int32_t m_parentId = 0;
};

// One group as a design stream lists it, its numbers already those of the
// design being read into.
struct GroupRecord
{
    std::int32_t id = 0;
    std::int32_t parentId = 0;
    friend bool operator==(const GroupRecord &, const GroupRecord &) = default;
};

// Every group of a design, nested ones included; a top-level group comes
// after its nested groups.  Owns the groups it lists.
class TGroups
{
public:
    TGroups() = default;
    ~TGroups();
    TGroups(const TGroups &) = delete;
    TGroups &operator=(const TGroups &) = delete;

    TGroupInfo *Add(std::unique_ptr<TGroupInfo> group);
    void Clear();
    int Count() const { return static_cast<int>(m_groups.size()); }
    TGroupInfo *Items(int n) const;
    // Unlists the group and hands it back (null when it was not listed).
    std::unique_ptr<TGroupInfo> Remove(TGroupInfo *group);
    // Unlists and frees the group and all its nested groups; answers the
    // design objects of the group, which the caller frees.
    QList<TVLGraphic *> DeleteGroup(TGroupInfo *group);
    // The outermost group holding the object; null when none does.
    TGroupInfo *FindTopGroup(const TVLGraphic *object) const;
    bool Exists(std::int32_t id) const;
    // Drops the object from every group (it is going away).
    void ForgetObject(const TVLGraphic *object);
    // The replacement takes the object's place in every group.
    void ReplaceObject(const TVLGraphic *object, TVLGraphic *replacement);

    // Builds groups from stream records: each record's group receives the
    // objects whose group number is its id (in the order given) and the
    // groups whose parent id is its id (in record order); then every group
    // is listed in record order.  A record naming itself as parent, or
    // whose parents lead back to it, would make a group contain itself:
    // its parent is dropped and it becomes a top-level group; a number
    // listed twice keeps its first record.  Linear in records and objects.
    // Answers the groups listed.
    QList<TGroupInfo *> AddFromRecords(const QList<GroupRecord> &records, const QList<TVLGraphic *> &objects);

private:
    std::vector<std::unique_ptr<TGroupInfo>> m_groups;
};

// The records with self or cyclic parents broken (see TGroups::AddFromRecords).
QList<GroupRecord> BreakParentCycles(QList<GroupRecord> records);
