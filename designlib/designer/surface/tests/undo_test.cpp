#include "designlib/designer/surface/tests/streamtestdesign.h"
#include "designlib/objects/image.h"
#include "designlib/objects/labelkinds.h"

#include <QBuffer>
#include <QImage>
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

// A bitmap picture of one colour.
Picture bitmapOf(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "BMP");
    return Picture::fromBytes(PictureKind::Bitmap, bytes);
}

TEST(Undo, EditedPicturesComeBackWithTheirBoxSizeModeAndSource)
{
    UndoDesign d;
    d.model.SetMaxUndoLevel(2);
    TVLImage *a = d.add<TVLImage>(1, 1, 40, 20);
    TVLImage *b = d.add<TVLImage>(1, 25, 30, 15);
    Picture::JpegOptions halfScale;
    halfScale.Scale = 1;
    a->SetPicture(bitmapOf(40, 20, qRgb(255, 0, 0)));
    a->SetSourceFileName(QStringLiteral("/photos/a.bmp"));
    b->SetPicture(Picture::fromBytes(PictureKind::Jpeg, QByteArray("\xFF\xD8 not decoded"), halfScale));
    b->SetSizeMode(TVLImage::Stretch);
    const Picture aWas = a->GetPicture(), bWas = b->GetPicture();
    const QRectF aBox = d.mm(a), bBox = d.mm(b);
    // What an edit does: another picture, another box, the size mode the
    // fit leaves.
    const auto edit = [&](TVLImage *image, QRgb colour) {
        image->SetPicture(bitmapOf(20, 40, colour));
        image->SetSizeMode(TVLImage::KeepRatio);
        image->SetSourceFileName(QString());
        image->SetObjectBounds(image->ObjectLeftMM() + 5, image->ObjectTopMM(), image->ObjectHeightMM(),
                               image->ObjectWidthMM());
    };

    // One step for a command that turned both.
    std::vector<TUndoInfo> both{d.model.PictureUndoRecord(*a), d.model.PictureUndoRecord(*b)};
    edit(a, qRgb(0, 0, 255));
    edit(b, qRgb(0, 0, 255));
    d.model.RecordPictureUndo(std::move(both));
    // Then a's own edit, which the oldest step makes room for.
    const Picture aTurned = a->GetPicture();
    const QRectF aTurnedBox = d.mm(a);
    TUndoInfo aOnly = d.model.PictureUndoRecord(*a);
    edit(a, qRgb(0, 255, 0));
    d.model.RecordPictureUndo({aOnly});
    ASSERT_EQ(d.model.UndoCount(), 2);
    EXPECT_EQ(d.model.UndoSteps().front().kind, UndoKind::Picture);
    // Nothing changed: no step.
    d.model.RecordPictureUndo({});
    EXPECT_EQ(d.model.UndoCount(), 2);

    d.model.SetModified(false);
    d.model.Undo();
    EXPECT_EQ(a->GetPicture(), aTurned);
    EXPECT_EQ(d.mm(a), aTurnedBox);
    EXPECT_EQ(b->GetPicture().size(), QSize(20, 40)); // not in that step
    EXPECT_TRUE(d.model.Modified());
    d.model.Undo();
    EXPECT_EQ(a->GetPicture(), aWas);
    EXPECT_EQ(a->GetPicture().image().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(a->SourceFileName(), QStringLiteral("/photos/a.bmp"));
    EXPECT_EQ(a->SizeMode(), TVLImage::KeepRatio);
    EXPECT_EQ(d.mm(a), aBox);
    EXPECT_EQ(b->GetPicture(), bWas);
    EXPECT_EQ(b->GetPicture().jpegOptions(), halfScale);
    EXPECT_EQ(b->SizeMode(), TVLImage::Stretch);
    EXPECT_EQ(d.mm(b), bBox);
    EXPECT_EQ(d.model.UndoCount(), 0);

    // A step whose picture was deleted since passes over it.
    TUndoInfo gone = d.model.PictureUndoRecord(*b);
    edit(b, qRgb(0, 0, 0));
    d.model.RecordPictureUndo({gone});
    d.select({b});
    d.model.DeleteSelection();
    d.model.SetMaxUndoLevel(10);
    d.model.Undo(); // the deletion: b is back, edited
    ASSERT_EQ(d.model.ObjectCount(), 2);
    auto *back = dynamic_cast<TVLImage *>(d.model.Objects().back());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetPicture().size(), QSize(20, 40));
    d.model.Undo(); // the edit, on the picture read back
    EXPECT_EQ(back->GetPicture(), bWas);
    EXPECT_EQ(d.mm(back), bBox);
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
