#include "designlib/designer/surface/tests/streamtestdesign.h"
#include "designlib/objects/labelkinds.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

struct UndoDesign : StreamDesign
{
    UndoDesign() { model.SetMaxUndoLevel(10); }
    void select(const QList<TVLGraphic *> &objects)
    {
        model.ClearSelection();
        for (TVLGraphic *object : objects)
            model.SelectObject(object);
    }
    static QRectF mm(const TVLGraphic *o)
    {
        return QRectF(double(o->ObjectLeftMM()), double(o->ObjectTopMM()), double(o->ObjectWidthMM()),
                      double(o->ObjectHeightMM()));
    }
};

TEST(Undo, KeepsAtMostMaxUndoLevelStepsAndReportsTheCount)
{
    UndoDesign d;
    d.model.SetMaxUndoLevel(3);
    TVLRect *a = d.add(1, 1);
    QSignalSpy spy(&d.model, &TVLDesignerModel::AfterUndoInfoChange);
    for (int i = 0; i < 4; ++i) {
        d.model.RecordGeometryUndo({a});
        a->SetObjectLeft(a->GetObjectLeft() + 1);
    }
    ASSERT_EQ(spy.count(), 4);
    EXPECT_EQ(spy[2][0].toInt(), 3);
    EXPECT_EQ(spy[3][0].toInt(), 3);
    // The oldest step went: undoing all three leaves the first move.
    const Extended start = d.model.Sheet().LeftMM() + 1;
    for (int i = 0; i < 3; ++i)
        d.model.Undo();
    EXPECT_EQ(a->ObjectLeftMM(), start + 1);
    EXPECT_EQ(d.model.UndoCount(), 0);

    d.model.SetMaxUndoLevel(0);
    d.model.RecordGeometryUndo({a});
    EXPECT_EQ(d.model.UndoCount(), 0);
}

TEST(Undo, AddingIsUndoneEvenAfterTheObjectWasGrouped)
{
    UndoDesign d;
    TVLRect *a = d.add(1, 1);
    d.model.RecordAddUndo(a);
    TVLRect *b = d.add(20, 1);
    d.model.RecordAddUndo(b);
    // Grouped as a design read from a file is, without a step of its own.
    TGroupInfo *group = d.model.Groups().Add(std::make_unique<TGroupInfo>(1));
    group->Add(a);
    group->Add(b);

    d.model.Undo(); // b goes, and with it its place in the group
    EXPECT_EQ(d.model.Objects(), QList<TVLGraphic *>{a});
    EXPECT_EQ(group->GetObjects(), QList<TVLGraphic *>{a});
    EXPECT_TRUE(d.model.Selection().isEmpty());
    EXPECT_TRUE(d.model.Modified());
    d.model.Undo();
    EXPECT_EQ(d.model.ObjectCount(), 0);
    EXPECT_TRUE(group->GetObjects().isEmpty());
}

TEST(Undo, DeletionsComeBackAndOlderStepsActOnTheObjectsReadBack)
{
    UndoDesign d;
    TVLRect *a = d.add(1, 1, 10, 10);
    TVLEllipse *b = d.add<TVLEllipse>(30, 1, 20, 5);
    const QRectF aWas = d.mm(a);
    const QRectF bWas = d.mm(b);
    // Selected B first, A second: the selection order is not the order
    // the snapshot holds them in.
    d.select({b, a});
    d.model.RecordGeometryUndo();
    a->SetObjectBounds(0, 0, 3, 3);
    b->SetObjectBounds(0, 0, 4, 4);
    d.model.DeleteSelection();
    EXPECT_EQ(d.model.ObjectCount(), 0);

    d.model.Undo(); // the deletion
    ASSERT_EQ(d.model.ObjectCount(), 2);
    EXPECT_EQ(d.model.GetSelectedObjects().size(), 2);
    d.model.Undo(); // the geometry, on the objects read back
    const QList<TVLGraphic *> now = d.model.Objects();
    EXPECT_EQ(now[0]->ObjectType(), TObjectType::otRect);
    EXPECT_EQ(d.mm(now[0]), aWas);
    EXPECT_EQ(d.mm(now[1]), bWas);
}

TEST(Undo, TwoSeparateDeletionsUndoneInTurn)
{
    UndoDesign d;
    TVLRect *a = d.add(1, 1);
    TVLRect *b = d.add(20, 1);
    a->SetLabelNo(3); // a common object
    d.model.RecordGeometryUndo({a, b});
    a->SetObjectLeft(0);
    b->SetObjectLeft(0);
    d.select({b});
    d.model.DeleteSelection();
    d.select({a});
    d.model.DeleteSelection();
    d.model.Undo();
    d.model.Undo();
    ASSERT_EQ(d.model.ObjectCount(), 2);
    // A is back as a common object, not as one of the current label's.
    TVLGraphic *aBack = d.model.Objects()[0];
    TVLGraphic *bBack = d.model.Objects()[1];
    EXPECT_EQ(aBack->LabelNo(), 3);
    EXPECT_EQ(bBack->LabelNo(), d.model.PageTag);
    d.model.Undo();
    EXPECT_EQ(aBack->ObjectLeftMM(), d.model.Sheet().LeftMM() + 1);
    EXPECT_EQ(bBack->ObjectLeftMM(), d.model.Sheet().LeftMM() + 20);
}

TEST(Undo, DeletedGroupComesBackSelectedWithItsNumber)
{
    UndoDesign d;
    TVLRect *a = d.add(1, 1);
    TVLRect *b = d.add(20, 1);
    d.select({a, b});
    d.model.GroupSelection();
    d.model.DeleteSelection();
    EXPECT_EQ(d.model.Groups().Count(), 0);
    d.model.Undo();
    ASSERT_EQ(d.model.Groups().Count(), 1);
    TGroupInfo *group = d.model.Groups().Items(0);
    // The number it had, so the design's bytes are those before the delete.
    EXPECT_EQ(group->Id(), 1);
    EXPECT_EQ(group->GetObjects().size(), 2);
    EXPECT_EQ(d.model.Selection(), QList<DesignItem>{group});
    d.model.Undo(); // the grouping
    EXPECT_EQ(d.model.Groups().Count(), 0);
    for (TVLGraphic *object : d.model.Objects())
        EXPECT_EQ(object->GroupID(), 0);
}

TEST(Undo, UngroupingComesBackWithTheNestedGroups)
{
    UndoDesign d;
    TVLRect *a = d.add(1, 1);
    TVLRect *b = d.add(20, 1);
    TVLRect *c = d.add(40, 1);
    d.select({a, b});
    d.model.GroupSelection();
    d.model.SelectObject(c);
    d.model.GroupSelection(); // (a b) c
    const QByteArray nested = d.write([&](ByteWriter &out) { d.model.WriteAllObjects(out); });
    d.model.UngroupSelection();
    d.model.UngroupSelection(); // nothing: two items are selected
    ASSERT_EQ(d.model.Groups().Count(), 1);
    EXPECT_EQ(d.model.UndoCount(), 3);
    d.model.Undo();
    EXPECT_EQ(d.write([&](ByteWriter &out) { d.model.WriteAllObjects(out); }), nested);
    ASSERT_EQ(d.model.Selection().size(), 1);
    EXPECT_EQ(d.model.Selection().first().Group()->GetObjects().size(), 3);
}

TEST(Undo, PropertiesComeBack)
{
    UndoDesign d;
    TVLRect *r1 = d.add(1, 1);
    TVLRect *r2 = d.add(20, 1);
    TVLLabel *label = d.add<TVLLabel>(1, 20, 30, 10);

    // A font step on shapes has no records: it is dropped, nothing else.
    d.model.RecordPropertyUndo({r1, r2}, UndoProperty::Font);
    ASSERT_EQ(d.model.UndoCount(), 1);
    EXPECT_TRUE(d.model.UndoSteps().back().records.empty());
    d.model.SetModified(false);
    QSignalSpy spy(&d.model, &TVLDesignerModel::AfterUndoInfoChange);
    d.model.Undo();
    EXPECT_EQ(d.model.UndoCount(), 0);
    EXPECT_TRUE(d.model.Modified());
    EXPECT_EQ(spy.count(), 1);

    // Code 50 on a rectangle is its brush and pen colour, and its brush
    // style, which the fill and the transparency button set.
    d.model.RecordPropertyUndo({r1}, UndoProperty::Color);
    CanvasBrush brush = r1->Brush();
    const TColor brushWas = brush.color;
    const BrushStyle styleWas = brush.style;
    brush.color = 0x123456;
    brush.style = styleWas == BrushStyle::Clear ? BrushStyle::Solid : BrushStyle::Clear;
    r1->SetBrush(brush);
    GraphicPen pen = r1->Pen();
    const TColor penWas = pen.color;
    pen.color = 0x654321;
    r1->SetPen(pen);
    d.model.Undo();
    EXPECT_EQ(r1->Brush().color, brushWas);
    EXPECT_EQ(r1->Brush().style, styleWas);
    EXPECT_EQ(r1->Pen().color, penWas);

    const CanvasFont fontWas = label->Font();
    const TAlignment alignWas = label->Alignment();
    d.model.RecordPropertyUndo({label}, UndoProperty::Font);
    d.model.RecordPropertyUndo({label}, UndoProperty::Alignment);
    label->SetFontSize(fontWas.size + 7);
    label->SetAlignment(TAlignment::taRightJustify);
    d.model.Undo();
    EXPECT_EQ(label->Alignment(), alignWas);
    d.model.Undo();
    EXPECT_EQ(label->Font(), fontWas);
}

TEST(Undo, StepsOfAnEmptiedDesignAreGone)
{
    UndoDesign d;
    TVLRect *a = d.add(1, 1);
    d.model.RecordAddUndo(a);
    d.model.RecordGeometryUndo({a});
    d.select({a});
    d.model.SetModified(true);
    d.model.DeleteAllObjects();
    EXPECT_EQ(d.model.UndoCount(), 0);
    EXPECT_EQ(d.model.LastGroupId(), 0);
    EXPECT_TRUE(d.model.Selection().isEmpty());
    EXPECT_FALSE(d.model.Modified());
    d.model.Undo(); // nothing left to do
    EXPECT_EQ(d.model.ObjectCount(), 0);
}

TEST(Clipboard, CopyOnceAndPasteTwiceGivesTwoCopies)
{
    UndoDesign d;
    TVLRect *a = d.add(1, 1);
    TVLRect *b = d.add(20, 1);
    TVLEllipse *loose = d.add<TVLEllipse>(40, 1);
    d.select({a, b});
    d.model.GroupSelection();
    d.model.SelectObject(loose);
    QSignalSpy changed(&d.model, &TVLDesignerModel::ChangeClipboard);
    d.model.CopySelection();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(d.model.ClipboardFilled());

    d.model.Paste(true);
    EXPECT_FALSE(d.model.ClipboardFilled());
    d.model.Paste(true);
    ASSERT_EQ(d.model.ObjectCount(), 9);
    EXPECT_EQ(d.model.Groups().Count(), 3);
    EXPECT_EQ(d.model.Groups().Items(2)->Id(), 3);
    // The last paste is selected, on top of the first copy.
    EXPECT_EQ(d.model.GetSelectedObjects().size(), 3);
    EXPECT_TRUE(d.model.IsSelected(d.model.Objects()[8]));
    EXPECT_EQ(d.mm(d.model.Objects()[6]), d.mm(a));
    // The grouping and each paste are a step; undoing a paste takes its
    // objects and its group away, and nothing else.
    EXPECT_EQ(d.model.UndoCount(), 3);
    d.model.Undo();
    EXPECT_EQ(d.model.ObjectCount(), 6);
    EXPECT_EQ(d.model.Groups().Count(), 2);
    d.model.Undo();
    EXPECT_EQ(d.model.Objects(), (QList<TVLGraphic *>{a, b, loose}));
    ASSERT_EQ(d.model.Groups().Count(), 1);
    EXPECT_EQ(d.model.Groups().Items(0)->Id(), 1);
}

TEST(Clipboard, CutRemovesAndPasteBringsBackReadOnlyCopiesNothing)
{
    UndoDesign d;
    TVLRect *a = d.add(1, 1);
    d.select({a});
    d.model.Paste(true); // an empty clipboard
    EXPECT_EQ(d.model.ObjectCount(), 1);

    d.model.ReadOnly = true;
    d.model.CopySelection();
    d.model.CutSelection();
    EXPECT_TRUE(d.model.ClipboardStream().isEmpty());
    EXPECT_EQ(d.model.ObjectCount(), 1);

    d.model.ReadOnly = false;
    const QRectF was = d.mm(a);
    d.model.CutSelection();
    EXPECT_EQ(d.model.ObjectCount(), 0);
    d.model.Paste(false);
    ASSERT_EQ(d.model.ObjectCount(), 1);
    EXPECT_EQ(d.mm(d.model.Objects()[0]), was);
    EXPECT_TRUE(d.model.Selection().isEmpty());
}

TEST(Clipboard, DesignersGivenOneStreamPasteWhatEitherCopied)
{
    UndoDesign page, cover;
    auto shared = std::make_shared<QByteArray>();
    page.model.SetClipboardStream(shared);
    cover.model.SetClipboardStream(shared);
    TVLRect *a = page.add(3, 4);
    page.select({a});
    page.model.CopySelection();
    ASSERT_FALSE(shared->isEmpty());
    cover.model.Paste(true);
    ASSERT_EQ(cover.model.ObjectCount(), 1);
    EXPECT_EQ(UndoDesign::mm(cover.model.Objects()[0]), UndoDesign::mm(a));

    // A designer given no stream again keeps its own from then on.
    cover.model.SetClipboardStream(nullptr);
    EXPECT_TRUE(cover.model.ClipboardStream().isEmpty());
    EXPECT_EQ(page.model.ClipboardStream(), *shared);
}

} // namespace
