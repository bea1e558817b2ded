/*
 * Tests the grouping model. A TGroupInfo holds objects and nested groups: each object added
 * directly takes that group's number, and each nested group records its parent's number. TGroups
 * keeps the listed groups and finds the outermost listed group for an object. It also removes or
 * deletes groups and builds nested groups from stream records, after BreakParentCycles has cut any
 * self or circular parents. The objects are placed directly in pixels by a small owner.
 */
#include "designlib/designer/surface/groups.h"
#include "designlib/objects/graphic.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Objects placed in pixels (no designer: 96 dpi, no scroll).
struct Objects
{
    // Right and bottom are derived as left + width and top + height, so add(10, 10, 20, 20) spans
    // 10,10 to 30,30.
    TVLGraphic *add(int left, int top, int width, int height)
    {
        owned.push_back(std::make_unique<TVLGraphic>());
        owned.back()->SetBoundsRect({left, top, left + width, top + height});
        return owned.back().get();
    }
    QList<TVLGraphic *> all() const
    {
        QList<TVLGraphic *> list;
        for (const auto &o : owned)
            list.append(o.get());
        return list;
    }
    // Keeps every object alive for the whole test, because groups hold only raw pointers into it.
    std::vector<std::unique_ptr<TVLGraphic>> owned;
};

TEST(Groups, BoundsAreTheUnionOfTheFlattenedObjects)
{
    Objects o;
    TGroupInfo inner(1);
    inner.Add(o.add(50, 40, 10, 10));
    TGroupInfo outer(2);
    outer.Add(o.add(10, 10, 20, 20));
    outer.Add(&inner);
    // The union of 10,10–30,30 and 50,40–60,50 spans 10,10–60,50. As a QRect that is 50 wide and
    // 40 high, while the DeviceRect form keeps the right and bottom edges.
    EXPECT_EQ(outer.GetBounds(), QRect(10, 10, 50, 40));
    EXPECT_EQ(outer.GetBoundsRect(), (DeviceRect{10, 10, 60, 50}));
    EXPECT_EQ(inner.GetBounds(), QRect(50, 40, 10, 10));

    TGroupInfo empty(3);
    // A group with no objects answers an all-zero rectangle.
    EXPECT_EQ(empty.GetBounds(), QRect(0, 0, 0, 0));
    EXPECT_EQ(empty.GetBoundsRect(), DeviceRect{});
}

TEST(Groups, AddNumbersMembersAndWalksLastMemberFirst)
{
    Objects o;
    TVLGraphic *a = o.add(0, 0, 5, 5);
    TVLGraphic *b = o.add(10, 0, 5, 5);
    TVLGraphic *c = o.add(20, 0, 5, 5);
    TVLGraphic *d = o.add(30, 0, 5, 5);
    TGroupInfo g1(1), g2(2), g3(3);
    g1.Add(a);
    g2.Add(&g1);
    g2.Add(b);
    g3.Add(c);
    g3.Add(&g2);
    g3.Add(d);

    // Each object keeps the number of the group it was added to directly, not that of an enclosing
    // group.
    EXPECT_EQ(a->GroupID(), 1); // the innermost group's number
    EXPECT_EQ(b->GroupID(), 2);
    EXPECT_EQ(d->GroupID(), 3);
    EXPECT_EQ(g1.ParentId(), 2);
    EXPECT_EQ(g2.ParentId(), 3);
    EXPECT_EQ(g3.ParentId(), 0);

    // Members are walked last first, and nested groups are flattened where they stand. g3 holds c,
    // g2, d, so d comes first, then g2's members b and g1 (which gives a), then c.
    EXPECT_EQ(g3.GetObjects(), (QList<TVLGraphic *>{d, b, a, c}));
    EXPECT_EQ(g3.GetSubGroups(), (QList<TGroupInfo *>{&g1, &g2}));
    EXPECT_TRUE(g3.ContainsObject(a));
    EXPECT_FALSE(g1.ContainsObject(b));
    EXPECT_TRUE(g3.ContainsGroup(&g1));
}

TEST(Groups, FindTopGroupAnswersTheOutermostListedGroup)
{
    Objects o;
    TVLGraphic *a = o.add(0, 0, 5, 5);
    TVLGraphic *b = o.add(10, 0, 5, 5);
    TVLGraphic *loose = o.add(20, 0, 5, 5);
    TVLGraphic *stray = o.add(30, 0, 5, 5);
    // FindTopGroup cannot go by an object's group number alone: 9 names no listed group, so the
    // answer is null.
    stray->SetGroupID(9); // names a group nobody lists

    TGroups groups;
    TGroupInfo *inner = groups.Add(std::make_unique<TGroupInfo>(1));
    inner->Add(a);
    TGroupInfo *outer = groups.Add(std::make_unique<TGroupInfo>(2));
    outer->Add(inner);
    outer->Add(b);

    EXPECT_EQ(groups.FindTopGroup(a), outer);
    EXPECT_EQ(groups.FindTopGroup(b), outer);
    EXPECT_EQ(groups.FindTopGroup(loose), nullptr);
    EXPECT_EQ(groups.FindTopGroup(stray), nullptr);
    EXPECT_EQ(groups.FindTopGroup(nullptr), nullptr);
    EXPECT_TRUE(groups.Exists(1));
    EXPECT_FALSE(groups.Exists(9));

    // Removing hands the group back unfreed; the nested group stays listed.
    std::unique_ptr<TGroupInfo> removed = groups.Remove(outer);
    EXPECT_EQ(removed.get(), outer);
    // A group already removed is no longer listed, so a second Remove answers null.
    EXPECT_EQ(groups.Remove(outer), nullptr);
    EXPECT_EQ(groups.FindTopGroup(a), inner);
}

TEST(Groups, DeleteGroupUnlistsNestedGroupsAndAnswersTheObjects)
{
    Objects o;
    TVLGraphic *a = o.add(0, 0, 5, 5);
    TVLGraphic *b = o.add(10, 0, 5, 5);
    TGroups groups;
    TGroupInfo *inner = groups.Add(std::make_unique<TGroupInfo>(1));
    inner->Add(a);
    TGroupInfo *outer = groups.Add(std::make_unique<TGroupInfo>(2));
    outer->Add(b);
    outer->Add(inner);
    TGroupInfo *other = groups.Add(std::make_unique<TGroupInfo>(3));

    other->Add(outer);
    // The objects come back in flattened last-first order: outer holds b then inner, so inner's a
    // comes before b. Deleting outer also unlists inner and takes outer out of other's members.
    EXPECT_EQ(groups.DeleteGroup(outer), (QList<TVLGraphic *>{a, b}));
    ASSERT_EQ(groups.Count(), 1);
    EXPECT_EQ(groups.Items(0), other);
    EXPECT_EQ(other->Count(), 0);
}

TEST(Groups, AGroupCannotBeMadeToContainItself)
{
    Objects o;
    TGroupInfo inner(1), outer(2);
    inner.Add(o.add(0, 0, 5, 5));
    ASSERT_TRUE(outer.Add(&inner));

    EXPECT_FALSE(inner.Add(&inner));
    // Adding outer to inner would close a circle, so Add refuses and leaves both groups as they
    // were.
    EXPECT_FALSE(inner.Add(&outer)); // outer already holds inner
    EXPECT_FALSE(inner.Add(DesignItem()));
    EXPECT_EQ(inner.Count(), 1);
    EXPECT_EQ(inner.ParentId(), 2);
    EXPECT_EQ(outer.ParentId(), 0);
    EXPECT_EQ(outer.GetObjects().size(), 1);
}

// Stream records, with the group numbers objects carry: self or cyclic
// parents are dropped, so every group is finite and the broken link
// becomes a top-level group.
TEST(Groups, RecordsWithSelfOrCyclicParentsBuildFiniteGroups)
{
    struct Case
    {
        const char *name;
        QList<GroupRecord> records;
        QList<GroupRecord> expected; // after breaking
    };
    const QList<Case> cases{
        {"writer order", {{2, 1}, {1, 0}}, {{2, 1}, {1, 0}}},
        {"own parent", {{1, 1}}, {{1, 0}}},
        {"own parent under a good one", {{2, 2}, {1, 0}}, {{2, 0}, {1, 0}}},
        {"two in a circle", {{1, 2}, {2, 1}}, {{1, 0}, {2, 1}}},
        {"three in a circle", {{1, 2}, {2, 3}, {3, 1}}, {{1, 0}, {2, 3}, {3, 1}}},
        {"a chain into a circle", {{4, 1}, {1, 2}, {2, 1}}, {{4, 1}, {1, 0}, {2, 1}}},
        {"parent not listed", {{1, 7}}, {{1, 7}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // In each circle, the expected list cuts the parent of the earliest record on it. In "a
        // chain into a circle", {1, 2} loses its parent while {4, 1}, outside the circle, keeps
        // it. A parent that is not listed is left alone.
        EXPECT_EQ(BreakParentCycles(c.records), c.expected);

        Objects o;
        for (const GroupRecord &r : c.records)
            o.add(0, 0, 5, 5)->SetGroupID(r.id);
        TGroups groups;
        const QList<TGroupInfo *> made = groups.AddFromRecords(c.records, o.all());
        ASSERT_EQ(made.size(), c.records.size());
        for (TGroupInfo *g : made) {
            // Even from circular records, no group may end up holding itself or flatten to more
            // objects than exist.
            EXPECT_FALSE(g->ContainsGroup(g));
            EXPECT_LE(g->GetObjects().size(), o.owned.size());
        }
        for (const auto &object : o.owned)
            EXPECT_NE(groups.FindTopGroup(object.get()), nullptr);
    }
}

TEST(Groups, RecordsNestInReadOrder)
{
    Objects o;
    TVLGraphic *a = o.add(0, 0, 5, 5);
    TVLGraphic *b = o.add(10, 0, 5, 5);
    TVLGraphic *c = o.add(20, 0, 5, 5);
    a->SetGroupID(5);
    b->SetGroupID(6);
    c->SetGroupID(5);
    TGroups groups;
    // Deepest first, as a top-level group is written.
    const QList<TGroupInfo *> made = groups.AddFromRecords({{5, 6}, {6, 0}}, o.all());
    ASSERT_EQ(made.size(), 2);
    // a and c both carry 5 and are walked last first, so c comes before a.
    EXPECT_EQ(made[0]->GetObjects(), (QList<TVLGraphic *>{c, a}));
    // Record {5, 6} nests group 5 inside group 6, which already holds b through its number, so
    // group 6 reads b and then group 5.
    EXPECT_EQ(made[1]->Members(), (QList<DesignItem>{b, made[0]}));
    EXPECT_EQ(groups.FindTopGroup(a), made[1]);
    EXPECT_EQ(groups.Items(1), made[1]);
}

} // namespace
