/*
 * Checks the designer model's selection, its grab handles and its groups, and how the view paints
 * the handles and routes the mouse to them. Each selected item, a single object or a top group,
 * owns one TGrabHandles set of eight 7 × 7 handles, centred on the item's corners and edge
 * midpoints. A press on a visible handle is taken by RouteGrabHandleMouse, and the handle captures
 * the mouse until the release. Selection changes are reported through AfterSelectedChange with the
 * new item list and its count. Surface builds a model at 96 dpi whose plain TVLGraphic objects are
 * placed directly in pixels.
 */
#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/designer/surface/grabhandles.h"
#include "designlib/designer/surface/ruler.h"
#include "platform/graphics/canvas.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A model at 96 dpi and zoom 100 whose objects are placed in pixels.
struct Surface
{
    // At 96 dpi and zoom 100 the pixel bounds given to add() are also the bounds the handles read
    // back.
    Surface() { model.SetScreenDpi(96); }
    TVLGraphic *add(int left, int top, int width, int height)
    {
        TVLGraphic *object = model.AddObject(std::make_unique<TVLGraphic>());
        object->SetBoundsRect({left, top, left + width, top + height});
        return object;
    }
    // One selected group of three objects, made with the group command.
    TGroupInfo *groupOfThree(int top)
    {
        // Cleared first, so the group holds exactly the three new objects and nothing selected
        // before.
        model.ClearSelection();
        for (int i = 0; i < 3; ++i)
            model.SelectObject(add(10 + 30 * i, top, 20, 20));
        model.GroupSelection();
        // After grouping, the selection is the single new group item.
        return model.Selection().first().Group();
    }
    TVLDesignerModel model;
};

// The top-left corner of one handle's rectangle in window pixels.
QPoint topLeftOf(const TGrabHandles &set, THandlePosition p)
{
    return set.Handle(p).WindowRect().topLeft();
}

// Handles are centred on the item's edges, 3 px out. For the object at x 10..50 and y 10..30, the
// corners sit at 7 and 47, and the middles at 10 + 40 / 2 − 3 = 27 and 10 + 20 / 2 − 3 = 17.
TEST(GrabHandles, SitOnTheCornersAndEdgeMidpointsOfTheItem)
{
    Surface s;
    TVLGraphic *object = s.add(10, 10, 40, 20);
    ASSERT_EQ(object->GetObjectBounds(), QRect(10, 10, 40, 20));
    s.model.SelectObject(object);
    ASSERT_EQ(s.model.HandleCount(), 1);
    const TGrabHandles &set = *s.model.HandlesAt(0);

    struct Case
    {
        THandlePosition position;
        QPoint topLeft;
        Qt::CursorShape cursor;
    };
    const Case cases[] = {
        {THandlePosition::TopLeft, {7, 7}, Qt::SizeFDiagCursor},
        {THandlePosition::TopMiddle, {27, 7}, Qt::SizeVerCursor},
        {THandlePosition::TopRight, {47, 7}, Qt::SizeBDiagCursor},
        {THandlePosition::MiddleLeft, {7, 17}, Qt::SizeHorCursor},
        {THandlePosition::MiddleRight, {47, 17}, Qt::SizeHorCursor},
        {THandlePosition::BottomLeft, {7, 27}, Qt::SizeBDiagCursor},
        {THandlePosition::BottomMiddle, {27, 27}, Qt::SizeVerCursor},
        {THandlePosition::BottomRight, {47, 27}, Qt::SizeFDiagCursor},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.position));
        const TGrabHandle &h = set.Handle(c.position);
        EXPECT_EQ(h.WindowRect(), QRect(c.topLeft, QSize(7, 7)));
        EXPECT_EQ(h.ShowMode(), TCHShowMode::smActive);
        EXPECT_TRUE(h.Enabled());
        EXPECT_TRUE(set.HandleShows(h));
        EXPECT_EQ(h.Cursor(), c.cursor);
        EXPECT_EQ(h.ItemBounds(), QRect(10, 10, 40, 20));
    }

    // Odd sizes: the halves drop their fraction.
    object->SetBoundsRect({10, 10, 51, 31});
    s.model.UpdateHandlesOf(object);
    EXPECT_EQ(topLeftOf(set, THandlePosition::TopMiddle), QPoint(27, 7));
    EXPECT_EQ(topLeftOf(set, THandlePosition::MiddleRight), QPoint(48, 17));

    // Zoom and scroll move them with the object.
    s.model.SetZoom(200);
    EXPECT_EQ(topLeftOf(set, THandlePosition::TopLeft), object->GetObjectBounds().topLeft() - QPoint(3, 3));
    s.model.ScrollChanged(QPoint(5, 4));
    EXPECT_EQ(topLeftOf(set, THandlePosition::TopLeft), object->GetObjectBounds().topLeft() - QPoint(3, 3));
}

// Only a showing handle is found by GrabHandleAt and takes the press. Only an enabled one also
// captures the mouse and emits grabHandleInput, so an inactive handle swallows the press silently.
TEST(GrabHandles, ShowModeDecidesLookCursorAndMouse)
{
    Surface s;
    s.model.SelectObject(s.add(10, 10, 40, 20));
    TGrabHandles &set = *s.model.HandlesAt(0);
    TGrabHandle &h = set.Handle(THandlePosition::BottomRight);
    QSignalSpy input(&s.model, &TVLDesignerModel::grabHandleInput);

    struct Case
    {
        TCHShowMode mode;
        bool enabled;
        Qt::CursorShape cursor;
        bool shows;
    };
    const Case cases[] = {
        {TCHShowMode::smInActive, false, Qt::ArrowCursor, true},
        {TCHShowMode::smInvisible, false, Qt::ArrowCursor, false},
        {TCHShowMode::smGrayed, true, Qt::SizeFDiagCursor, true},
        {TCHShowMode::smActive, true, Qt::SizeFDiagCursor, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        set.SetShowMode(c.mode);
        EXPECT_EQ(h.Enabled(), c.enabled);
        EXPECT_EQ(h.EffectiveCursor(), c.cursor);
        EXPECT_EQ(set.HandleShows(h), c.shows);
        EXPECT_EQ(s.model.GrabHandleAt(QPoint(50, 30)) == &h, c.shows);

        input.clear();
        const bool took =
            s.model.RouteGrabHandleMouse(DesignerMouseAction::Down, QPoint(50, 30), Qt::LeftButton, {});
        EXPECT_EQ(took, c.shows);
        EXPECT_EQ(h.Capturing(), c.enabled);
        EXPECT_EQ(input.size(), c.enabled ? 1 : 0);
        // The release ends any capture begun by the press above.
        s.model.RouteGrabHandleMouse(DesignerMouseAction::Up, QPoint(50, 30), Qt::LeftButton, {});
        EXPECT_FALSE(h.Capturing());
    }

    // A drag: moves and the release go to the captured handle wherever
    // the pointer is, then nothing captures any more.
    input.clear();
    ASSERT_TRUE(s.model.RouteGrabHandleMouse(DesignerMouseAction::Down, QPoint(47, 27), Qt::RightButton, {}));
    EXPECT_EQ(s.model.CapturingHandle(), &h);
    EXPECT_TRUE(s.model.RouteGrabHandleMouse(DesignerMouseAction::Move, QPoint(200, 100), Qt::NoButton, {}));
    EXPECT_TRUE(s.model.RouteGrabHandleMouse(DesignerMouseAction::Up, QPoint(210, 110), Qt::RightButton, {}));
    ASSERT_EQ(input.size(), 3);
    EXPECT_EQ(input[1][0].value<DesignerMouseAction>(), DesignerMouseAction::Move);
    EXPECT_EQ(input[1][2].toPoint(), QPoint(200, 100));
    EXPECT_EQ(input[2][0].value<DesignerMouseAction>(), DesignerMouseAction::Up);
    EXPECT_EQ(s.model.CapturingHandle(), nullptr);
    // With no capture, a move or a press away from every handle is not taken.
    EXPECT_FALSE(s.model.RouteGrabHandleMouse(DesignerMouseAction::Move, QPoint(200, 100), Qt::NoButton, {}));
    EXPECT_FALSE(
        s.model.RouteGrabHandleMouse(DesignerMouseAction::Down, QPoint(200, 100), Qt::LeftButton, {}));
}

// The sets follow selection order: the group selected first is set 0, the single object is set 1,
// and a group's handles span its whole bounds.
TEST(GrabHandles, FollowTheSelectionAndHideAroundEditing)
{
    Surface s;
    TVLGraphic *single = s.add(200, 10, 40, 20);
    TGroupInfo *group = s.groupOfThree(100);
    TVLGraphic *member = group->GetObjects().first();
    s.model.SelectObject(single);
    ASSERT_EQ(s.model.HandleCount(), 2);
    EXPECT_EQ(s.model.HandlesAt(0)->Item(), DesignItem(group));
    EXPECT_EQ(s.model.HandlesAt(0)->Handle(THandlePosition::TopLeft).ItemBounds(), QRect(10, 100, 80, 20));

    // An ungrouped object hides only its own set, and stays hidden while
    // its geometry changes meanwhile.
    s.model.HideHandlesOf(single);
    EXPECT_FALSE(s.model.HandlesAt(1)->Visible());
    EXPECT_TRUE(s.model.HandlesAt(0)->Visible());
    EXPECT_EQ(s.model.GrabHandleAt(QPoint(200, 10)), nullptr);
    single->SetBoundsRect({220, 10, 260, 30});
    // The handles are updated through the object's own designer while they are hidden, and they
    // must stay hidden after that update.
    single->Designer()->updateHandlesOf(*single);
    EXPECT_EQ(s.model.GrabHandleAt(QPoint(220, 10)), nullptr);
    s.model.ShowHandlesOf(single);
    EXPECT_NE(s.model.GrabHandleAt(QPoint(220, 10)), nullptr);
    // Once shown again, the set follows the moved object: 220 − 3 = 217.
    EXPECT_EQ(topLeftOf(*s.model.HandlesAt(1), THandlePosition::TopLeft), QPoint(217, 7));

    // A grouped object hides every set.
    s.model.HideHandlesOf(member);
    EXPECT_FALSE(s.model.HandlesAt(0)->Visible());
    EXPECT_FALSE(s.model.HandlesAt(1)->Visible());
    s.model.ShowHandlesOf(member);
    EXPECT_TRUE(s.model.HandlesAt(0)->Visible());

    // Unselecting a member removes its top group, leaving only the single object's set.
    s.model.UnselectObject(member); // drops the whole group
    ASSERT_EQ(s.model.HandleCount(), 1);
    EXPECT_EQ(s.model.HandlesAt(0)->Item(), DesignItem(single));
    s.model.ClearSelection();
    EXPECT_EQ(s.model.HandleCount(), 0);
    EXPECT_EQ(s.model.GrabHandleAt(QPoint(220, 10)), nullptr);
}

// Selecting a member of a nested group selects the outermost group. Selecting it again, or
// selecting loose, which is already inside outer, changes nothing, so only one event fires.
TEST(Selection, AMemberStandsForItsTopGroup)
{
    Surface s;
    TGroupInfo *inner = s.groupOfThree(10);
    TVLGraphic *loose = s.add(10, 100, 20, 20);
    s.model.SelectObject(loose);
    s.model.GroupSelection();
    TGroupInfo *outer = s.model.Selection().first().Group();
    ASSERT_NE(outer, inner);
    s.model.ClearSelection();

    QSignalSpy changes(&s.model, &TVLDesignerModel::AfterSelectedChange);
    TVLGraphic *deep = inner->GetObjects().last();
    s.model.SelectObject(deep);
    s.model.SelectObject(deep);
    s.model.SelectObject(loose);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][1].toInt(), 1);
    EXPECT_EQ(s.model.Selection(), (QList<DesignItem>{outer}));
    EXPECT_TRUE(s.model.IsSelected(deep));
    // GetSelectedObjects flattens the group: three members of inner plus loose.
    EXPECT_EQ(s.model.GetSelectedObjects().size(), 4);

    // Unselecting an object that is not selected emits no event.
    s.model.UnselectObject(s.add(300, 10, 5, 5)); // not selected: no event
    EXPECT_EQ(changes.size(), 1);
}

// SelectAll emits a single event listing every item in drawing order, with a group standing in for
// its members. A second SelectAll adds no handle sets.
TEST(Selection, SelectAllFiresOneEvent)
{
    Surface s;
    TVLGraphic *a = s.add(10, 60, 20, 20);
    TGroupInfo *group = s.groupOfThree(10);
    TVLGraphic *b = s.add(60, 60, 20, 20);
    s.model.ClearSelection();

    QSignalSpy changes(&s.model, &TVLDesignerModel::AfterSelectedChange);
    s.model.SelectAll();
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][1].toInt(), 3);
    EXPECT_EQ(changes[0][0].value<QList<DesignItem>>(), (QList<DesignItem>{a, group, b}));
    EXPECT_EQ(s.model.HandleCount(), 3);
    s.model.SelectAll();
    EXPECT_EQ(s.model.HandleCount(), 3);
}

// With touch off, only objects wholly inside the band are selected; with touch on, an overlap is
// enough. A band drawn backwards counts as the same rectangle, and objects already selected stay
// selected.
TEST(Selection, RubberBandSelectsWhatItHoldsOrTouches)
{
    struct Case
    {
        const char *name;
        DeviceRect band;
        bool touch;
        int selected; // of the object at (10, 10, 40 × 20)
    };
    const Case cases[] = {
        {"half, inside only", {0, 0, 30, 40}, false, 0},
        {"half, touching", {0, 0, 30, 40}, true, 1},
        {"whole", {0, 0, 60, 40}, false, 1},
        {"whole, drawn backwards", {60, 40, 0, 0}, false, 1},
        {"beside it", {60, 0, 90, 40}, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Surface s;
        TVLGraphic *object = s.add(10, 10, 40, 20);
        TVLGraphic *kept = s.add(200, 200, 10, 10);
        s.model.SelectObject(kept);
        s.model.SelectInRect(c.band, c.touch);
        EXPECT_TRUE(s.model.IsSelected(kept)); // the selection is not emptied
        EXPECT_EQ(s.model.IsSelected(object) ? 1 : 0, c.selected);
    }
}

// The selection's bounds are half-open: the object at (10, 10, 40 × 20) covers x 10..49 and y
// 10..29.
TEST(Selection, PointInSelectionIncludesLeftAndTopEdgesOnly)
{
    Surface s;
    s.model.SelectObject(s.add(10, 10, 40, 20));
    EXPECT_TRUE(s.model.PointInSelection(10, 10));
    EXPECT_TRUE(s.model.PointInSelection(49, 29));
    EXPECT_FALSE(s.model.PointInSelection(50, 20));
    EXPECT_FALSE(s.model.PointInSelection(20, 30));
    EXPECT_FALSE(s.model.PointInSelection(9, 20));
}

TEST(Groups, GroupAndUngroupNestOneLevelAtATime)
{
    Surface s;
    TGroupInfo *inner = s.groupOfThree(10);
    const std::int32_t innerId = inner->Id();
    TVLGraphic *a = s.add(10, 100, 20, 20);
    TVLGraphic *b = s.add(50, 100, 20, 20);

    // One item: nothing.
    s.model.ClearSelection();
    s.model.SelectObject(a);
    s.model.GroupSelection();
    EXPECT_EQ(s.model.Groups().Count(), 1);
    EXPECT_EQ(a->GroupID(), 0);

    // Selecting a member of inner selects inner itself, so the selection becomes a, inner and b,
    // the order in which the new group lists its members.
    s.model.SelectObject(inner->GetObjects().first());
    s.model.SelectObject(b);
    s.model.GroupSelection();
    ASSERT_EQ(s.model.Selection().size(), 1);
    TGroupInfo *outer = s.model.Selection().first().Group();
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->Id(), s.model.LastGroupId());
    EXPECT_EQ(outer->Members(), (QList<DesignItem>{a, inner, b}));
    EXPECT_EQ(inner->ParentId(), outer->Id());
    EXPECT_EQ(a->GroupID(), outer->Id());
    // Objects inside inner keep inner's id; only inner's parent id points at outer.
    EXPECT_EQ(inner->GetObjects().first()->GroupID(), innerId);
    EXPECT_EQ(s.model.Groups().FindTopGroup(inner->GetObjects().first()), outer);
    EXPECT_TRUE(s.model.groupExists(outer->Id()));
    // The outer set spans inner at y 10..30 and a and b at y 100..120: x 10..90 and y 10..120, so
    // 80 × 110.
    EXPECT_EQ(s.model.HandlesAt(0)->Handle(THandlePosition::TopLeft).ItemBounds(), QRect(10, 10, 80, 110));

    const std::int32_t outerId = outer->Id();
    QSignalSpy changes(&s.model, &TVLDesignerModel::AfterSelectedChange);
    s.model.UngroupSelection();
    EXPECT_EQ(s.model.Selection(), (QList<DesignItem>{a, inner, b}));
    EXPECT_EQ(s.model.HandleCount(), 3);
    EXPECT_EQ(inner->ParentId(), 0);
    EXPECT_EQ(a->GroupID(), 0);
    EXPECT_FALSE(s.model.groupExists(outerId));
    EXPECT_TRUE(s.model.groupExists(innerId));
    EXPECT_EQ(changes.size(), 4); // cleared, then one per member

    // Ungrouping needs exactly one selected group.
    s.model.UngroupSelection();
    EXPECT_EQ(s.model.Groups().Count(), 1);
}

// TakeObject hands ownership to the caller and removes the object from the selection and from its
// group. Reassigning taken destroys the object taken first.
TEST(Selection, AnObjectTakenAwayLeavesNoItemBehind)
{
    Surface s;
    TGroupInfo *group = s.groupOfThree(10);
    TVLGraphic *member = group->GetObjects().first();
    TVLGraphic *single = s.add(10, 100, 20, 20);
    s.model.SelectObject(single);

    std::unique_ptr<TVLGraphic> taken = s.model.TakeObject(single);
    EXPECT_EQ(s.model.Selection(), (QList<DesignItem>{group}));
    taken = s.model.TakeObject(member);
    EXPECT_FALSE(group->ContainsObject(member));
    // Once a member is taken, the group's handles refit to the bounds of the members left.
    EXPECT_EQ(s.model.HandlesAt(0)->Handle(THandlePosition::TopLeft).ItemBounds(), group->GetBounds());
    EXPECT_EQ(s.model.GetSelectedObjects().size(), 2);

    // DeleteGroup removes the group, its two remaining members, its selection item and its handle
    // set.
    s.model.DeleteGroup(group);
    EXPECT_TRUE(s.model.Selection().isEmpty());
    EXPECT_EQ(s.model.HandleCount(), 0);
    EXPECT_EQ(s.model.Groups().Count(), 0);
    EXPECT_EQ(s.model.ObjectCount(), 0);
}

// The handle is painted after the object, and pointer events over a handle go to grabHandleInput
// rather than mouseInput.
TEST(DesignerView, DrawsHandlesAboveObjectsAndHandsThemTheMouse)
{
    TVLDesigner view;
    view.resize(400, 250);
    TVLDesignerModel &model = view.Model();
    model.SetScreenDpi(96);
    TVLGraphic *object = model.AddObject(std::make_unique<TVLGraphic>());
    object->SetBoundsRect({10, 10, 50, 30});
    model.SelectObject(object);

    QImage image(view.viewport()->size(), QImage::Format_RGB32);
    {
        QPainter painter(&image);
        Canvas canvas(&painter);
        view.PaintSurface(canvas);
    }
    EXPECT_EQ(image.pixelColor(47, 27), QColor(Qt::black)); // frame
    EXPECT_EQ(image.pixelColor(50, 30), QColor(Qt::white)); // fill

    QSignalSpy handles(&model, &TVLDesignerModel::grabHandleInput);
    QSignalSpy surface(&model, &TVLDesignerModel::mouseInput);
    // A move with no button over the bottom-right handle is enough to set its resize cursor on the
    // viewport.
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 30), view.viewport()->mapToGlobal(QPointF(50, 30)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &move);
    EXPECT_EQ(view.viewport()->cursor().shape(), Qt::SizeFDiagCursor);
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, QPoint(50, 30));
    // The press and the release each emit one handle signal, even though the release is away from
    // the handle.
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, QPoint(60, 40));
    EXPECT_EQ(handles.size(), 2);
    // A press far from every handle reaches the surface's mouseInput instead.
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, QPoint(150, 150));
    EXPECT_EQ(handles.size(), 2);
    EXPECT_FALSE(surface.isEmpty());
}

} // namespace
