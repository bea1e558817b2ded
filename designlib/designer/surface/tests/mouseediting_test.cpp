// Mouse editing driven through the model, without a window: the gesture
// controller, object creation and the kind table.

#include "designlib/designer/surface/designermodel.h"
#include "designlib/objects/barcodeobject.h"
#include "designlib/objects/cddisc.h"
#include "designlib/objects/customword.h"
#include "designlib/objects/datalabel.h"
#include "designlib/objects/datasource.h"
#include "designlib/objects/fxlabel.h"
#include "designlib/objects/gradrect.h"
#include "designlib/objects/image.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/line.h"
#include "designlib/objects/listinglabel.h"
#include "designlib/objects/shapes.h"
#include "designlib/objects/table.h"
#include "designlib/objects/wordart.h"
#include "designlib/objects/zipbarcode.h"
#include "platform/graphics/tests/samplepictures.h"
#include "platform/ui/picturefiledialog.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <typeinfo>

namespace {

using Action = DesignerMouseAction;

// A model at 96 dpi and zoom 100 driven with plain mouse events.
struct Mouse
{
    // Screen dpi is fixed at 96, so each UnitsToPixels result and each pixel position the tests
    // compare against stays the same from machine to machine.
    Mouse() { model.SetScreenDpi(96); }
    // Adds a plain TVLGraphic and gives it a rectangle whose right and bottom are left + width and
    // top + height, so add(10, 10, 40, 20) reads back through boundsOf as QRect(10, 10, 40, 20).
    TVLGraphic *add(int left, int top, int width, int height)
    {
        TVLGraphic *object = model.AddObject(std::make_unique<TVLGraphic>());
        object->SetBoundsRect({left, top, left + width, top + height});
        return object;
    }
    // Every event goes to HandleMouse with otDesigner as its object type; the button defaults to
    // left and the modifiers to none.
    void send(Action action, QPoint p, Qt::KeyboardModifiers m = {}, Qt::MouseButton b = Qt::LeftButton)
    {
        model.HandleMouse(action, p, b, m, TObjectType::otDesigner);
    }
    // A press, a move to the midpoint, a move to the end and a release, so the gesture sees motion
    // before the button comes up; the midpoint uses QPoint division, so (110, 20) to (130, 50)
    // passes through (120, 35).
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers m = {})
    {
        send(Action::Down, from, m);
        send(Action::Move, (from + to) / 2, m);
        send(Action::Move, to, m);
        send(Action::Up, to, m);
    }
    // Built from width and height rather than from right and bottom, so expected values are
    // written as QRect(x, y, w, h).
    QRect boundsOf(const TVLGraphic *o) const { return QRect(o->Left(), o->Top(), o->Width(), o->Height()); }
    TVLDesignerModel model;
    // The reference binds to the model's controller during construction, which works only because
    // model is declared before it and so is built first.
    GestureController &gestures = model.Gestures();
};

} // namespace

TEST(MouseEditing, ConstrainLineHoldsTheEndToAxesOrTheDiagonal)
{
    Mouse m;
    struct Case
    {
        QPoint to;
        QPoint end;
    };
    const Case cases[] = {
        {{30, 9}, {30, 0}},    {{30, 10}, {30, 0}},      {{30, 11}, {11, 11}},   {{10, 30}, {30, 30}},
        {{9, 30}, {0, 30}},    {{30, -9}, {30, 0}},      {{30, -10}, {10, -10}}, {{10, -30}, {0, -30}},
        {{-30, 9}, {-30, 0}},  {{-11, 30}, {-30, 30}},   {{-10, 30}, {0, 30}},   {{-30, -10}, {-30, 0}},
        {{-9, -30}, {0, -30}}, {{-10, -30}, {-30, -30}},
    };
    // The press at the origin starts the line that each case's release point then constrains.
    m.send(Action::Down, {0, 0});
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x() << "," << c.to.y());
        // A point near an axis snaps onto that axis; otherwise it snaps onto the diagonal at the
        // point's y distance, taking x's sign, so (30, 11) gives (11, 11) and (-11, 30) gives
        // (-30, 30); the rows at exactly 3:1, such as (30, 10) and (30, -10), fix which side of
        // each quadrant's boundary goes where.
        EXPECT_EQ(m.gestures.ConstrainLine(c.to.x(), c.to.y()), c.end);
    }
}

TEST(MouseEditing, CreateObjectMakesEachKindWithItsPreset)
{
    TVLDesignerModel model;
    struct Case
    {
        TObjectType kind;
        const std::type_info &type;
        TObjectType objectType;
    };
    using enum TObjectType;
    // Variant kinds share a class and report its base type: an arrow is a TVLLine with otLine, a
    // round rectangle a TVLRect with otRect, and clip art of either sort a TVLImage with otImage.
    const Case cases[] = {
        {otLabel, typeid(TVLLabel), otLabel},
        {otMemo, typeid(TVLMemo), otMemo},
        {otLine, typeid(TVLLine), otLine},
        {otArrow, typeid(TVLLine), otLine},
        {otRect, typeid(TVLRect), otRect},
        {otRoundRect, typeid(TVLRect), otRect},
        {otEllipse, typeid(TVLEllipse), otEllipse},
        {otData, typeid(TVLData), otData},
        {otBarcode, typeid(TVLBarcode), otBarcode},
        {otZipBarcode, typeid(TVLZipBarcode), otZipBarcode},
        {otImage, typeid(TVLImage), otImage},
        {otClipArt, typeid(TVLImage), otImage},
        {otCalClipArt, typeid(TVLImage), otImage},
        {otWordArt, typeid(TVLWordArt), otWordArt},
        {otFxLabel, typeid(TVLFxLabel), otFxLabel},
        {otGradRect, typeid(TVLGradRect), otGradRect},
        {otTable, typeid(TVLTable), otTable},
        {otCDDisc, typeid(TVLCDDisc), otCDDisc},
        {otDF, typeid(TVLDF), otDF},
        {otAutoCD, typeid(TVLAutoCD), otAutoCD},
        {otCustomWord, typeid(TVLCustomWord), otCustomWord},
        {otVLabel, typeid(TVLVLabel), otVLabel},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // CreateObject hands ownership to the caller; the object knows its designer but is not in
        // the design's list.
        const std::unique_ptr<TVLGraphic> object = model.CreateObject(c.kind);
        ASSERT_TRUE(object);
        EXPECT_EQ(typeid(*object), c.type);
        EXPECT_EQ(object->ObjectType(), c.objectType);
        EXPECT_EQ(object->Designer(), &model);
        EXPECT_EQ(model.ObjectCount(), 0); // placing is the caller's
    }

    // The arrow variant differs from a plain line only in its preset end styles: nothing at the
    // start and a solid arrow at the end.
    const auto arrow = model.CreateObject(otArrow);
    const auto &line = static_cast<const TVLLine &>(*arrow);
    EXPECT_EQ(line.StartArrowStyle(), TArrowStyle::asNone);
    EXPECT_EQ(line.EndArrowStyle(), TArrowStyle::asSolidArrow);
    const auto round = model.CreateObject(otRoundRect);
    // The rounding presets are compared as long double values, 2.0 in each direction.
    EXPECT_EQ(static_cast<const TVLRect &>(*round).RoundWidth(), 2.0L);
    EXPECT_EQ(static_cast<const TVLRect &>(*round).RoundHeight(), 2.0L);
    struct Picture
    {
        TObjectType kind;
        bool clipArt;
        bool calendar;
        const char *name;
    };
    // The three picture kinds share TVLImage and differ only in the two flags and the name
    // KindName reports.
    for (const Picture &p :
         {Picture{otImage, false, false, "이미지"}, Picture{otClipArt, true, false, "클립아트"},
          Picture{otCalClipArt, false, true, "달력 클립아트"}}) {
        const auto made = model.CreateObject(p.kind);
        const auto &image = static_cast<const TVLImage &>(*made);
        EXPECT_EQ(image.ClipArt(), p.clipArt);
        EXPECT_EQ(image.CalendarClipArt(), p.calendar);
        EXPECT_EQ(image.KindName(), QString::fromUtf8(p.name));
    }
    // Kinds without a class, including a value outside the enumeration, yield an empty pointer
    // rather than an object.
    for (TObjectType none : {ot2DBarcode, otSheet, otDesigner, otGroupInfo, otNone, TObjectType(200)})
        EXPECT_FALSE(model.CreateObject(none)) << static_cast<int>(none);
}

TEST(MouseEditing, AClickInDrawModeMakesAnObjectOfTheDefaultSize)
{
    Mouse m;
    QSignalSpy modeChanges(&m.model, &TVLDesignerModel::AfterDrawObjectTypeChange);
    m.model.SetDrawObjectType(TObjectType::otLabel);
    m.send(Action::Down, {100, 50});
    m.send(Action::Up, {100, 50});
    ASSERT_EQ(m.model.ObjectCount(), 1);
    auto *label = static_cast<TVLLabel *>(m.model.Objects().first());
    // A QRect built from two points is inclusive, so corners 250 and 79 mean a default box 151
    // pixels wide and 30 high placed at the click.
    EXPECT_EQ(m.boundsOf(label), QRect(QPoint(100, 50), QPoint(250, 79))); // (100, 50, 251, 80)
    EXPECT_FALSE(label->AutoSize());
    EXPECT_TRUE(label->WordWrap());
    EXPECT_TRUE(m.model.IsSelected(label));
    EXPECT_TRUE(m.model.Modified());
    // One object, then back to selection mode.
    EXPECT_EQ(m.model.DrawObjectType(), TObjectType::otNone);
    // One change for entering label mode and one for the reset to otNone after the single object
    // is placed.
    ASSERT_EQ(modeChanges.count(), 2);
    EXPECT_EQ(modeChanges.last().at(0).value<TObjectType>(), TObjectType::otNone);

    m.model.SetDrawObjectType(TObjectType::otLine);
    m.send(Action::Down, {20, 20});
    m.send(Action::Up, {20, 20});
    auto *line = static_cast<TVLLine *>(m.model.Objects().last());
    // A clicked line becomes a horizontal segment 20 units long, so its bounds have zero height.
    EXPECT_EQ(line->GetObjectBounds().height(), 0); // the segment
    EXPECT_EQ(line->GetObjectBounds().width(), m.model.UnitsToPixels(20));

    m.model.SetDrawObjectType(TObjectType::otFxLabel);
    m.send(Action::Down, {20, 120});
    m.send(Action::Up, {20, 120});
    EXPECT_EQ(static_cast<TVLFxLabel *>(m.model.Objects().last())->Alignment(), TAlignment::taCenter);

    // A kind that makes no object leaves nothing but the mode reset.
    m.model.SetModified(false);
    // CreateObject returns nothing for ot2DBarcode, so the click adds no object and leaves
    // Modified false, yet the mode still resets.
    m.model.SetDrawObjectType(TObjectType::ot2DBarcode);
    m.send(Action::Down, {200, 120});
    m.send(Action::Up, {200, 120});
    EXPECT_EQ(m.model.ObjectCount(), 3);
    EXPECT_FALSE(m.model.Modified());
    EXPECT_EQ(m.model.DrawObjectType(), TObjectType::otNone);
}

TEST(MouseEditing, ADragInDrawModeMakesTheObjectOverTheDraggedBoxWithSolidFeedback)
{
    Mouse m;
    QList<BandShape> shown;
    // A shape requested a second time is taken as erasing it, so shown holds only what would be on
    // screen.
    QObject::connect(&m.model, &TVLDesignerModel::bandShapeRequested, [&](const BandShape &s) {
        if (!shown.removeOne(s))
            shown.append(s);
    });
    m.model.SetDrawObjectType(TObjectType::otEllipse);
    m.send(Action::Down, {40, 40});
    m.send(Action::Move, {60, 50});
    m.send(Action::Move, {90, 70});
    ASSERT_EQ(shown.size(), 1); // the previous figure went
    EXPECT_EQ(shown.first().kind, BandShapeKind::Ellipse);
    EXPECT_TRUE(shown.first().solid);
    // The band carries right and bottom (90, 70), while the object's bounds carry width and
    // height: 90 - 40 = 50 and 70 - 40 = 30.
    EXPECT_EQ(shown.first().rect, (DeviceRect{40, 40, 90, 70}));
    m.send(Action::Up, {90, 70});
    EXPECT_TRUE(shown.isEmpty());
    ASSERT_EQ(m.model.ObjectCount(), 1);
    EXPECT_EQ(m.boundsOf(m.model.Objects().first()), QRect(40, 40, 50, 30));

    // Right to left and bottom to top: the box is put in order, and a
    // line starts where the drag began.
    m.model.SetDrawObjectType(TObjectType::otLine);
    // The box is normalised to (150, 100) with size 50 × 50, and the direction ldRBLT keeps the
    // start at the bottom-right corner, where the drag began.
    m.drag({200, 150}, {150, 100});
    auto *line = static_cast<TVLLine *>(m.model.Objects().last());
    EXPECT_EQ(line->LineDirection(), TLineDirection::ldRBLT);
    EXPECT_EQ(line->GetObjectBounds(), QRect(150, 100, 50, 50));
}

TEST(MouseEditing, PressSelectsAndDragMovesTheSelection)
{
    Mouse m;
    TVLGraphic *a = m.add(10, 10, 40, 20);
    TVLGraphic *b = m.add(100, 10, 40, 20);
    m.model.SelectObject(a);
    m.model.SetModified(false);

    // A press on an unselected object selects it alone and moves it.
    m.drag({110, 20}, {130, 50});
    EXPECT_FALSE(m.model.IsSelected(a));
    EXPECT_EQ(m.boundsOf(b), QRect(120, 40, 40, 20));
    EXPECT_EQ(m.boundsOf(a), QRect(10, 10, 40, 20));
    EXPECT_TRUE(m.model.Modified());
    EXPECT_EQ(m.model.HandlesAt(0)->Item().Bounds(), QRect(120, 40, 40, 20)); // handles follow

    // Shift adds to the selection; both move together.
    m.send(Action::Down, {20, 20}, Qt::ShiftModifier);
    m.send(Action::Up, {20, 20}, Qt::ShiftModifier);
    EXPECT_EQ(m.model.Selection().size(), 2);
    m.drag({20, 20}, {25, 30});
    EXPECT_EQ(m.boundsOf(a).topLeft(), QPoint(15, 20));
    EXPECT_EQ(m.boundsOf(b).topLeft(), QPoint(125, 50));
    // Shift on a selected object takes it out.
    m.send(Action::Down, {20, 25}, Qt::ShiftModifier);
    m.send(Action::Up, {20, 25}, Qt::ShiftModifier);
    EXPECT_FALSE(m.model.IsSelected(a));

    // Ctrl on a selected object starts no move.
    m.drag({130, 55}, {170, 95}, Qt::ControlModifier);
    EXPECT_EQ(m.boundsOf(b).topLeft(), QPoint(125, 50));
    // A locked object stays put.
    b->SetLocked(true);
    m.drag({130, 55}, {170, 95});
    EXPECT_EQ(m.boundsOf(b).topLeft(), QPoint(125, 50));
}

TEST(MouseEditing, ABandSelectsWhatItHoldsOrWithCtrlWhatItTouches)
{
    Mouse m;
    // The band runs from (10, 10) to (80, 50): inside fits wholly within it, across reaches x =
    // 100 and only overlaps it, and far is nowhere near.
    TVLGraphic *inside = m.add(20, 20, 20, 20);
    TVLGraphic *across = m.add(60, 20, 40, 20);
    TVLGraphic *far = m.add(200, 200, 10, 10);
    struct Case
    {
        Qt::KeyboardModifiers modifiers;
        bool acrossSelected;
    };
    for (const Case &c : {Case{{}, false}, Case{Qt::ControlModifier, true}}) {
        m.model.ClearSelection();
        QList<BandShape> shown;
        // The connection is dropped at the end of each pass because shown is local to the loop
        // body; left connected, the next pass's requests would reach a list that no longer exists.
        const auto connection =
            QObject::connect(&m.model, &TVLDesignerModel::bandShapeRequested, [&](const BandShape &s) {
                if (!shown.removeOne(s))
                    shown.append(s);
            });
        m.send(Action::Down, {10, 10}, c.modifiers);
        m.send(Action::Move, {50, 40}, c.modifiers);
        m.send(Action::Move, {80, 50}, c.modifiers);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_FALSE(shown.first().solid); // dotted
        m.send(Action::Up, {80, 50}, c.modifiers);
        EXPECT_TRUE(shown.isEmpty());
        QObject::disconnect(connection);
        EXPECT_TRUE(m.model.IsSelected(inside));
        EXPECT_EQ(m.model.IsSelected(across), c.acrossSelected);
        EXPECT_FALSE(m.model.IsSelected(far));
    }
    // With Ctrl the band adds to what was selected; without, a press on
    // empty surface clears it first.
    m.model.ClearSelection();
    m.model.SelectObject(far);
    // The band from (10, 10) to (45, 45) holds only inside; with Ctrl far stays selected, and
    // without Ctrl the press on empty surface first clears it.
    m.drag({10, 10}, {45, 45}, Qt::ControlModifier);
    EXPECT_TRUE(m.model.IsSelected(far));
    m.drag({10, 10}, {45, 45});
    EXPECT_FALSE(m.model.IsSelected(far));
    EXPECT_TRUE(m.model.IsSelected(inside));
}

TEST(MouseEditing, RightClickSelectsTheObjectAloneAndAsksForItsMenu)
{
    Mouse m;
    TVLGraphic *a = m.add(10, 10, 40, 20);
    TVLGraphic *b = m.add(100, 10, 40, 20);
    m.model.SelectObject(a);
    QSignalSpy popups(&m.gestures, &GestureController::popupRequested);
    // A right press on b replaces the selection with b alone and asks for the object menu at the
    // press point, without starting a move.
    m.send(Action::Down, {110, 20}, {}, Qt::RightButton);
    m.send(Action::Up, {110, 20}, {}, Qt::RightButton);
    EXPECT_FALSE(m.model.IsSelected(a));
    EXPECT_TRUE(m.model.IsSelected(b));
    ASSERT_EQ(popups.count(), 1);
    EXPECT_EQ(popups.at(0).at(0).value<GestureController::Popup>(), GestureController::Popup::Object);
    EXPECT_EQ(popups.at(0).at(1).toPoint(), QPoint(110, 20));
    EXPECT_EQ(m.boundsOf(b).topLeft(), QPoint(100, 10)); // nothing moves

    // A right press on empty surface asks for the designer menu and leaves the selection alone.
    m.send(Action::Down, {300, 200}, {}, Qt::RightButton);
    EXPECT_EQ(popups.last().at(0).value<GestureController::Popup>(), GestureController::Popup::Designer);
    EXPECT_TRUE(m.model.IsSelected(b)); // the selection stays
}

TEST(MouseEditing, DoubleClickOpensTheObjectAndSkipsItsPress)
{
    Mouse m;
    // An FxLabel is used so that the double click has an object whose properties can be requested.
    TVLGraphic *label = m.model.AddObject(std::make_unique<TVLFxLabel>(&m.model));
    label->SetBoundsRect({10, 10, 60, 40});
    const QRect before = m.boundsOf(label);
    QSignalSpy dialogs(&m.model, &TVLDesignerModel::PropertiesRequested);
    m.send(Action::Down, {30, 20});
    m.send(Action::Up, {30, 20});
    m.send(Action::DoubleClick, {30, 20});
    EXPECT_EQ(dialogs.count(), 1);
    EXPECT_EQ(m.gestures.MouseState(), GestureController::MouseStates::Idle); // its press was skipped
    EXPECT_FALSE(m.gestures.SkipMouseDown());
    // The release after the double click finds no press under way, so the label keeps the bounds
    // it had before.
    m.send(Action::Up, {30, 20});
    EXPECT_EQ(m.boundsOf(label), before);
}

TEST(MouseEditing, CursorTellsWhatAPressWouldDo)
{
    Mouse m;
    TVLGraphic *a = m.add(10, 10, 40, 20);
    TVLGraphic *locked = m.add(100, 10, 40, 20);
    locked->SetLocked(true);
    EXPECT_EQ(m.gestures.UpdateCursor({}, 20, 20), Qt::SizeAllCursor);
    // Over the locked object the cursor forbids, because a press there would not move it.
    EXPECT_EQ(m.gestures.UpdateCursor({}, 110, 20), Qt::ForbiddenCursor);
    EXPECT_EQ(m.gestures.UpdateCursor(Qt::ControlModifier, 20, 20), Qt::ArrowCursor);
    EXPECT_EQ(m.gestures.UpdateCursor({}, 300, 200), Qt::ArrowCursor);
    m.model.SelectObject(a);
    // (49, 29) is the last pixel inside a's 40 × 20 box; once a is selected, that corner still
    // shows the move cursor.
    EXPECT_EQ(m.gestures.UpdateCursor({}, 49, 29), Qt::SizeAllCursor);
    m.model.SetDrawObjectType(TObjectType::otRect);
    EXPECT_EQ(m.gestures.UpdateCursor({}, 300, 200), Qt::CrossCursor);
}

TEST(MouseEditing, AGroupNumberWithoutAGroupOrAnEmptyGroupResizesAlone)
{
    Mouse m;
    // A member of a group whose members all lie on one vertical: the
    // group has no width to scale by.
    TVLGraphic *thin = m.add(50, 10, 0, 20);
    TVLGraphic *thin2 = m.add(50, 40, 0, 20);
    m.model.SelectObject(thin);
    m.model.SelectObject(thin2);
    m.model.GroupSelection();
    TGrabHandle &right = m.model.HandlesAt(0)->Handle(THandlePosition::MiddleRight);
    right.MouseDown(Qt::LeftButton, {}, {50, 35});
    right.MouseMove({}, {70, 35});
    right.MouseUp(Qt::LeftButton, {}, {70, 35});
    // The 20-pixel drag of the right handle goes straight into thin's width, 0 to 20, with no
    // proportional scaling.
    EXPECT_EQ(m.boundsOf(thin), QRect(50, 10, 20, 20));

    // A number whose group is gone: the object resizes by itself.
    m.model.ClearSelection();
    TVLGraphic *stray = m.add(100, 100, 40, 20);
    // The group number 77 belongs to no group, so the stored group bounds of 1000 × 1000 play no
    // part in the resize.
    stray->SetGroupID(77);
    stray->SetGroupBounds({0, 0, 1000, 1000});
    m.model.SelectObject(stray);
    TGrabHandle &corner = m.model.HandlesAt(0)->Handle(THandlePosition::BottomRight);
    corner.MouseDown(Qt::LeftButton, {}, {140, 120});
    corner.MouseMove({}, {150, 140});
    corner.MouseUp(Qt::LeftButton, {}, {150, 140});
    // The corner drag of (10, 20) is added directly: 40 + 10 = 50 wide and 20 + 20 = 40 high.
    EXPECT_EQ(m.boundsOf(stray), QRect(100, 100, 50, 40));
}

TEST(MouseEditing, AGroupResizesInProportionFromItsHandle)
{
    Mouse m;
    TVLGraphic *left = m.add(100, 10, 50, 20);
    TVLGraphic *member = m.add(200, 10, 50, 20);
    TVLGraphic *right = m.add(250, 10, 50, 20);
    for (TVLGraphic *o : {left, member, right})
        m.model.SelectObject(o);
    m.model.GroupSelection();
    m.model.SetModified(false);
    // The group spans x 100 to 300; dragging its left edge from 100 to 80 widens it to 220, a
    // factor of 1.1 anchored at the right edge.
    TGrabHandle &handle = m.model.HandlesAt(0)->Handle(THandlePosition::MiddleLeft);
    handle.MouseDown(Qt::LeftButton, {}, {100, 20});
    handle.MouseMove({}, {80, 20});
    handle.MouseUp(Qt::LeftButton, {}, {80, 20});
    // The member's left edge lay 100 from the right edge and now lies 110, at 190; its right edge
    // lay 50 away and now lies 55, at 245, so its width is 55.
    EXPECT_EQ(m.boundsOf(member), QRect(190, 10, 55, 20)); // left -10, right -5
    EXPECT_EQ(m.boundsOf(left).left(), 80);
    // The right edge is the anchor, so right's last pixel stays at 250 + 50 - 1 = 299.
    EXPECT_EQ(m.boundsOf(right).right(), 299);
    EXPECT_TRUE(m.model.Modified());
    EXPECT_FALSE(m.gestures.Resizing());
}

TEST(MouseEditing, AddImagePlacesAPictureFileAndRefusesAnUnreadableOne)
{
    TVLDesignerModel model;
    model.SetScreenDpi(96);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(samplepictures::filled(40, 20, Qt::red).save(file));

    // With -1 in all four position and size arguments the picture lands at (10, 10), 50 units
    // square, whatever the 40 × 20 pixel size of the file.
    TVLGraphic *object = model.AddImage(file, TVLImage::Stretch, -1, -1, -1, -1);
    ASSERT_TRUE(object);
    EXPECT_EQ(QRect(object->Left(), object->Top(), object->Width(), object->Height()),
              QRect(10, 10, model.UnitsToPixels(50), model.UnitsToPixels(50)));
    EXPECT_EQ(static_cast<TVLImage *>(object)->SizeMode(), TVLImage::Stretch);
    EXPECT_FALSE(static_cast<TVLImage *>(object)->GetPicture().isEmpty());
    EXPECT_TRUE(model.IsSelected(object));
    EXPECT_TRUE(model.Modified());

    model.SetModified(false);
    // An unreadable file throws PictureLoadError before anything is added, so the object count and
    // the Modified flag stay as they were.
    EXPECT_THROW(model.AddImage(dir.filePath(QStringLiteral("missing.png")), 1, 5, 5, 10, 10),
                 PictureLoadError);
    EXPECT_EQ(model.ObjectCount(), 1);
    EXPECT_FALSE(model.Modified());
}

TEST(MouseEditing, AnObjectThatRefusesItsCreationLeavesNoTrace)
{
    Mouse m;
    ScriptedPictureFileDialog files; // cancels
    m.model.SetDrawObjectType(TObjectType::otImage);
    // The image kind asks the picture dialog for a file when it is created; the cancelled request
    // leaves no object, no selection, no modification, and selection mode back in force.
    m.drag({10, 10}, {80, 80});
    EXPECT_EQ(files.requests().size(), 1);
    EXPECT_EQ(m.model.ObjectCount(), 0);
    EXPECT_TRUE(m.model.Selection().isEmpty());
    EXPECT_FALSE(m.model.Modified());
    EXPECT_EQ(m.model.DrawObjectType(), TObjectType::otNone);
}

TEST(MouseEditing, AnAddressFieldClickedOntoTheLabelGetsTwiceTheRoom)
{
    Mouse m;
    MemoryDataSource data({QStringLiteral("이름"), QStringLiteral("집주소")}, {{"Kim", "Seoul"}});
    m.model.SetDataSource(&data);
    QString field;
    // The handler stands in for the properties dialog: it sets the case's field on the new data
    // object and accepts it.
    QObject::connect(&m.model, &TVLDesignerModel::PropertiesRequested,
                     [&](TVLGraphic *object, bool *accepted) {
                         static_cast<TVLData *>(object)->SetDataField(field);
                         *accepted = true;
                     });
    struct Case
    {
        QString field;
        QPoint to; // where the button is released
        QSize size;
    };
    const int u30 = m.model.UnitsToPixels(30);
    // A click on the address field gets twice the room of the name field, 60 × 9 units against 30
    // × 4.5, while a real drag to (30 + u30, 40) keeps the drawn box of u30 + 10 by 20 pixels.
    const Case cases[] = {
        {QStringLiteral("집주소"), {20, 20}, {m.model.UnitsToPixels(60), m.model.UnitsToPixels(9)}},
        {QStringLiteral("이름"), {20, 20}, {u30, m.model.UnitsToPixels(4.5)}},
        {QStringLiteral("집주소"), {30 + u30, 40}, {10 + u30, 20}}, // drawn: kept
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field.toStdString());
        field = c.field;
        m.model.SetDrawObjectType(TObjectType::otData);
        m.drag({20, 20}, c.to);
        ASSERT_EQ(m.model.ObjectCount(), 1);
        EXPECT_EQ(m.boundsOf(m.model.Objects().first()).size(), c.size);
        // The object is taken out of the design so that the next case again finds exactly one
        // object.
        m.model.TakeObject(m.model.Objects().first());
    }
}
