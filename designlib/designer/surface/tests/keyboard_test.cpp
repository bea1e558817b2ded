// Keyboard and arrangement commands on the designer model (the window's
// keys: mouseview_test.cpp).

#include "designlib/designer/surface/tests/streamtestdesign.h"

#include <gtest/gtest.h>

namespace {

// Fixture over StreamDesign's model with an undo limit of 20, so each command's step can be
// counted and undone.
struct Arrange : StreamDesign
{
    Arrange() { model.SetMaxUndoLevel(20); }
    // Replaces the selection with the given objects in the given order. The order matters for
    // alignment, which lines up on the first selected object.
    void select(const QList<TVLGraphic *> &objects)
    {
        model.ClearSelection();
        for (TVLGraphic *object : objects)
            model.SelectObject(object);
    }
    void key(int key, Qt::KeyboardModifiers modifiers = {}) { model.KeyDown(key, modifiers); }
    // Reads back position and size in pixels, the unit the keyboard moves and resizes in.
    static QRect px(const TVLGraphic *o) { return QRect(o->Left(), o->Top(), o->Width(), o->Height()); }
    // Counts the records in the newest undo step, one for each object the command captured.
    int lastStepSize() const { return static_cast<int>(model.UndoSteps().back().records.size()); }
};

} // namespace

TEST(Keyboard, ArrowsMoveOrResizeByOneOrFivePixels)
{
    constexpr auto ctrl = Qt::ControlModifier;
    constexpr auto shift = Qt::ShiftModifier;
    const struct
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        // Plain arrows move by 1 pixel, Ctrl makes the step 5, and Shift turns the move into a
        // resize of the width or height.
        QRect change; // left, top, width, height
    } cases[] = {
        {Qt::Key_Left, {}, {-1, 0, 0, 0}},
        {Qt::Key_Up, {}, {0, -1, 0, 0}},
        {Qt::Key_Right, ctrl, {5, 0, 0, 0}},
        {Qt::Key_Down, ctrl, {0, 5, 0, 0}},
        {Qt::Key_Left, shift, {0, 0, -1, 0}},
        {Qt::Key_Down, shift, {0, 0, 0, 1}},
        {Qt::Key_Right, ctrl | shift, {0, 0, 5, 0}},
        {Qt::Key_Up, ctrl | shift, {0, 0, 0, -5}},
        // Alt and the keypad flag take no part.
        {Qt::Key_Right, Qt::AltModifier, {1, 0, 0, 0}},
        {Qt::Key_Down, Qt::KeypadModifier | ctrl, {0, 5, 0, 0}},
        // Other keys do nothing.
        {Qt::Key_PageDown, {}, {0, 0, 0, 0}},
        {Qt::Key_B, ctrl, {0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " modifiers " << c.modifiers.toInt());
        Arrange d;
        TVLRect *r = d.add(10, 10, 20, 15);
        d.select({r});
        const QRect was = Arrange::px(r);
        // Clearing the flag first means the later Modified check shows only what this key did.
        d.model.SetModified(false);
        d.key(c.key, c.modifiers);
        const QRect &m = c.change;
        EXPECT_EQ(Arrange::px(r), QRect(was.x() + m.x(), was.y() + m.y(), was.width() + m.width(),
                                        was.height() + m.height()));
        // A key that changed nothing must leave no undo step and must not mark the design.
        const bool acted = m != QRect(0, 0, 0, 0);
        EXPECT_EQ(d.model.Modified(), acted);
        EXPECT_EQ(d.model.UndoCount(), acted ? 1 : 0);
    }
    // Nothing selected: no command leaves a step or marks the design.
    Arrange d;
    TVLRect *a = d.add(10, 10);
    d.add(30, 10);
    // Taken here so the final checks can show that moves, deletes, alignment and stacking with an
    // empty selection leave the stacking and positions as they were.
    const QList<TVLGraphic *> order = d.model.Objects();
    const QRect was = Arrange::px(a);
    for (int key : {Qt::Key_Right, Qt::Key_Delete})
        for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(shift)})
            d.key(key, modifiers);
    d.model.AlignSelection(11);
    d.model.BringSelectionToFront();
    d.model.SendSelectionToBack();
    d.model.DeleteSelection();
    EXPECT_EQ(d.model.UndoCount(), 0);
    EXPECT_FALSE(d.model.Modified());
    EXPECT_EQ(d.model.Objects(), order);
    EXPECT_EQ(Arrange::px(a), was);
}

TEST(Keyboard, LockedObjectsStayButTheStepHoldsEverySelectedObject)
{
    Arrange d;
    TVLRect *locked = d.add(10, 10);
    TVLRect *free = d.add(30, 10);
    locked->SetLocked(true);
    const QRect lockedWas = Arrange::px(locked);
    const QRect freeWas = Arrange::px(free);
    d.select({locked, free});
    d.model.SetModified(false);
    d.key(Qt::Key_Right, Qt::ControlModifier);
    // The locked object stays in place, yet the step still holds both selected objects, as its
    // size of 2 shows.
    EXPECT_EQ(Arrange::px(locked), lockedWas);
    EXPECT_EQ(Arrange::px(free), freeWas.translated(5, 0));
    EXPECT_EQ(d.model.UndoCount(), 1);
    EXPECT_EQ(d.lastStepSize(), 2);
    EXPECT_TRUE(d.model.Modified());
    // Ctrl+Z undoes the move through the keyboard handler, putting the free object back.
    d.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Arrange::px(free), freeWas);

    // Resizing only a locked object: a step, nothing resized, not modified.
    d.select({locked});
    d.model.SetModified(false);
    // With only a locked object chosen, the resize still records a step, but nothing changes and
    // the design stays unmodified.
    d.key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(Arrange::px(locked), lockedWas);
    EXPECT_EQ(d.model.UndoCount(), 1);
    EXPECT_FALSE(d.model.Modified());
}

TEST(Arrangement, AlignmentCodesLineUpOnTheFirstObject)
{
    // Lefts 10, 50, 30 and widths 10, 20, 30 in selection order; tops and
    // heights the same numbers.
    const struct
    {
        int code;
        Extended second;
        Extended third;
    } cases[] = {
        {11, 10, 10}, {12, 5, 0}, {13, 0, -10}, {14, 20, 30}, // (30 − 10) / 2 × 1 + 10
        {21, 10, 10}, {22, 5, 0}, {23, 0, -10}, {24, 20, 30}, {15, 50, 30}, {0, 50, 30},
    };
    // With these lefts and widths, code 11 puts every left at 10. Code 12 centres on the first
    // object's centre, 15, so the 20-wide second starts at 5 and the 30-wide third at 0. Code 13
    // puts every right edge at 20. Codes 15 and 0 leave the positions as they were but still
    // record a step of three.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        Arrange d;
        d.model.Sheet().SetWidth(200);
        d.model.Sheet().SetHeight(200);
        const Extended sx = d.model.Sheet().LeftMM();
        const Extended sy = d.model.Sheet().TopMM();
        TVLRect *a = d.add(10, 10, 10, 10);
        TVLRect *b = d.add(50, 50, 20, 20);
        TVLRect *e = d.add(30, 30, 30, 30);
        d.select({a, b, e});
        d.model.SetModified(false);
        d.model.AlignSelection(c.code);
        // Codes in the twenties act on the vertical axis, so positions are read from the tops
        // instead of the lefts.
        const bool vertical = c.code / 10 == 2;
        // Positions are measured from the sheet's own corner, so the expected numbers hold
        // whatever the sheet's offset is.
        const auto pos = [&](const TVLGraphic *o) {
            return vertical ? o->ObjectTopMM() - sy : o->ObjectLeftMM() - sx;
        };
        const auto other = [&](const TVLGraphic *o) {
            return vertical ? o->ObjectLeftMM() - sx : o->ObjectTopMM() - sy;
        };
        EXPECT_NEAR(double(pos(a)), 10, 1e-9);
        EXPECT_NEAR(double(pos(b)), double(c.second), 1e-9);
        EXPECT_NEAR(double(pos(e)), double(c.third), 1e-9);
        EXPECT_NEAR(double(other(b)), 50, 1e-9); // the other axis stays
        EXPECT_EQ(d.lastStepSize(), 3);
        EXPECT_TRUE(d.model.Modified());
        // One step captured all three objects, so a single Undo restores every moved one.
        d.model.Undo();
        EXPECT_NEAR(double(pos(b)), 50, 1e-9);
        EXPECT_NEAR(double(pos(e)), 30, 1e-9);
    }
}

TEST(Arrangement, AlignmentOfOneObjectOrAGroupInSelectionOrder)
{
    Arrange d;
    TVLRect *a = d.add(10, 10);
    d.select({a});
    // A lone selected object has nothing to line up with, so codes 14 and 13 leave it at 10.
    d.model.AlignSelection(14);
    d.model.AlignSelection(13);
    EXPECT_NEAR(double(a->ObjectLeftMM() - d.model.Sheet().LeftMM()), 10, 1e-9);

    // A group stands for its objects, flattened where it is selected.
    TVLRect *b = d.add(40, 5);
    TVLRect *c = d.add(20, 30);
    d.select({b, c});
    d.model.GroupSelection();
    d.model.ClearSelection();
    d.model.SelectObject(a);
    // Selecting b selects its group. Alignment then treats the group's objects b and c as listed
    // at that place in the selection, so both line up on a's left.
    d.model.SelectObject(b); // its group
    d.model.AlignSelection(11);
    EXPECT_EQ(b->ObjectLeftMM(), a->ObjectLeftMM());
    EXPECT_EQ(c->ObjectLeftMM(), a->ObjectLeftMM());
}

TEST(Arrangement, FrontAndBackKeepTheRelativeOrder)
{
    Arrange d;
    TVLRect *o[5];
    for (int i = 0; i < 5; ++i) {
        o[i] = d.add(5 * i, 5, 20, 20);
        o[i]->SetBrush({clWhite, BrushStyle::Solid});
    }
    // Selected: o3, then a group of o4 and o0 (made in that order).
    d.select({o[4], o[0]});
    d.model.GroupSelection();
    d.model.ClearSelection();
    d.model.SelectObject(o[3]);
    d.model.SelectObject(o[0]);

    d.model.SetModified(false);
    d.model.BringSelectionToFront();
    // The selected objects move to the end of the stacking list, keeping their order among
    // themselves (o0, o3, o4), while the rest keep theirs.
    EXPECT_EQ(d.model.Objects(), (QList<TVLGraphic *>{o[1], o[2], o[0], o[3], o[4]}));
    EXPECT_TRUE(d.model.Modified());
    // The hit test follows the new stacking (o1 to o4 meet here).
    const QPoint overlap(o[4]->Left() + 5, o[4]->Top() + 2);
    EXPECT_EQ(d.model.ObjectAt(overlap), o[4]);

    d.model.SendSelectionToBack();
    EXPECT_EQ(d.model.Objects(), (QList<TVLGraphic *>{o[0], o[3], o[4], o[1], o[2]}));
    EXPECT_EQ(d.model.ObjectAt(overlap), o[2]);
}

TEST(Arrangement, FitCentreAndLock)
{
    Arrange d;
    TVLRect *a = d.add(3, 4, 10, 6);
    TVLRect *b = d.add(30, 20, 20, 10);
    const TVLSheet &sheet = d.model.Sheet();

    // Nothing chosen: no step, nothing marked.
    d.model.FitSelectionToSheet();
    d.model.CenterSelectionOnSheet();
    EXPECT_EQ(d.model.UndoCount(), 0);
    EXPECT_FALSE(d.model.Modified());
    EXPECT_FALSE(d.model.SetSelectionLocked(true));

    d.select({a});
    d.model.FitSelectionToSheet();
    EXPECT_EQ(a->ObjectLeftMM(), sheet.LeftMM());
    EXPECT_EQ(a->ObjectWidthMM(), sheet.WidthMM());
    EXPECT_EQ(a->ObjectHeightMM(), sheet.HeightMM());
    EXPECT_TRUE(d.model.Modified());
    d.model.Undo();
    EXPECT_EQ(a->ObjectWidthMM(), 10);

    // A list given acts on it, whatever is selected.
    d.model.CenterSelectionOnSheet({b});
    EXPECT_EQ(b->ObjectLeftMM(), sheet.LeftMM() + (sheet.WidthMM() - 20) / 2);
    EXPECT_EQ(b->ObjectTopMM(), sheet.TopMM() + (sheet.HeightMM() - 10) / 2);
    EXPECT_EQ(a->ObjectLeftMM(), sheet.LeftMM() + 3);

    d.select({a, b});
    d.model.SetModified(false);
    EXPECT_TRUE(d.model.SetSelectionLocked(true));
    EXPECT_TRUE(a->Locked() && b->Locked());
    EXPECT_TRUE(d.model.Modified());
    // Both objects are now locked, so the left arrow leaves b where centring put it.
    d.key(Qt::Key_Left);
    EXPECT_EQ(b->ObjectLeftMM(), sheet.LeftMM() + (sheet.WidthMM() - 20) / 2);
    EXPECT_TRUE(d.model.SetSelectionLocked(false));
    EXPECT_FALSE(a->Locked());
}

TEST(Keyboard, DeleteEscAndTheCtrlLetters)
{
    Arrange d;
    TVLRect *a = d.add(10, 10);
    TVLRect *b = d.add(30, 10);

    // Letter commands need Ctrl; Shift alongside is ignored. Ctrl+A selects every object in
    // stacking order.
    d.key(Qt::Key_A); // no Ctrl: nothing
    EXPECT_TRUE(d.model.Selection().isEmpty());
    d.key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier); // Shift does not matter
    EXPECT_EQ(d.model.GetSelectedObjects(), (QList<TVLGraphic *>{a, b}));
    d.key(Qt::Key_Escape);
    EXPECT_TRUE(d.model.Selection().isEmpty());

    // Read-only: the Delete key and cut do nothing; the command still deletes.
    d.select({a});
    // ReadOnly blocks only the keyboard paths, Delete and Ctrl+X; DeleteSelection called directly
    // still removes a.
    d.model.ReadOnly = true;
    d.key(Qt::Key_Delete);
    d.key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(d.model.ObjectCount(), 2);
    d.model.DeleteSelection();
    EXPECT_EQ(d.model.Objects(), QList<TVLGraphic *>{b});
    d.model.ReadOnly = false;

    // Ctrl+Z brings a back. The following Ctrl+A, Ctrl+C and Ctrl+V leave the two pasted copies
    // selected.
    d.key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(d.model.ObjectCount(), 2);
    d.key(Qt::Key_A, Qt::ControlModifier);
    d.key(Qt::Key_C, Qt::ControlModifier);
    d.key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(d.model.ObjectCount(), 4);
    EXPECT_EQ(d.model.Selection().size(), 2); // the pasted copies
    d.key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(d.model.ObjectCount(), 2);
    d.key(Qt::Key_Delete, Qt::ShiftModifier); // any shift state
    // The cut leaves nothing selected, so Shift+Delete has nothing to act on until Ctrl+A selects
    // again.
    EXPECT_EQ(d.model.ObjectCount(), 2);      // nothing selected after the cut
    d.key(Qt::Key_A, Qt::ControlModifier);
    d.key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(d.model.ObjectCount(), 0);
}
