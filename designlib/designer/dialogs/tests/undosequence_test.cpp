// Undo as the user reaches it: edits made through the shown designer (mouse,
// keys, the property dialog) and then Ctrl+Z back to the start.  Every step
// back must give the design's bytes of the moment before that edit.

#include "designlib/designer/dialogs/barcodedialog.h"
#include "designlib/designer/dialogs/shapeinfo.h"
#include "designlib/designer/dialogs/tests/scripteddialogs.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/designerstate.h"
#include "designlib/objects/barcodeobject.h"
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
#include "platform/core/bytestream.h"
#include "platform/graphics/tests/samplepictures.h"
#include "platform/ui/colorbutton.h"

#include <QDir>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Sets up a shown designer of fixed size at 96 dpi, with a white, visible 110 by 80 sheet, so that
// mouse positions and grabbed pictures are the same on every run.
struct Surface
{
    Surface()
    {
        // Shared designer state is reset before the model is touched, so settings left by earlier
        // tests do not carry over.
        designLibState().Reset();
        designer.resize(520, 360);
        model.SetScreenDpi(96);
        // 50 levels is more than the eight edits that the sequence test records, so no undo step
        // drops off.
        model.SetMaxUndoLevel(50);
        TVLSheet &sheet = model.Sheet();
        sheet.SetVisible(true);
        sheet.SetBrush({clWhite, BrushStyle::Solid});
        sheet.SetWidth(110);
        sheet.SetHeight(80);
        // The widget must be shown for key and mouse events to reach it and for grab to paint it.
        designer.show();
    }
    template <typename Kind> Kind *place(DeviceRect r, TColor fill)
    {
        // The fill and the bounds are set after AddObject, on the object that the model now owns.
        auto *object = static_cast<Kind *>(model.AddObject(std::make_unique<Kind>(&model)));
        object->SetBrush({fill, BrushStyle::Solid});
        object->SetBoundsRect(r);
        return object;
    }
    QWidget *view() { return designer.viewport(); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(&designer, k, m); }
    void click(QPoint p, Qt::KeyboardModifiers m = {}) { QTest::mouseClick(view(), Qt::LeftButton, m, p); }
    // Presses at `from`, sends four moves with the left button reported as held, then releases at
    // `to`. Each move covers a quarter of the way: from (330,60) to (390,110) the moves land at
    // (345,72.5), (360,85), (375,97.5) and (390,110).
    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(view(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step) {
            const QPointF p = QPointF(from) + QPointF(to - from) * step / 4.0;
            QMouseEvent move(QEvent::MouseMove, p, view()->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, {});
            QCoreApplication::sendEvent(view(), &move);
        }
        QTest::mouseRelease(view(), Qt::LeftButton, {}, to);
    }
    // The model's serialised objects are the state that the undo checks compare byte for byte.
    QByteArray bytes()
    {
        QByteArray b;
        ByteWriter out(&b);
        model.WriteAllObjects(out);
        return b;
    }
    QImage grab()
    {
        key(Qt::Key_Escape); // no grab handles in the picture
        return view()->grab().toImage();
    }

    TVLDesigner designer;
    TVLDesignerModel &model = designer.Model();
};

// Returns the index of the first differing byte. If one array is a prefix of the other, or they
// are equal, it returns the shorter length.
qsizetype firstDifference(const QByteArray &a, const QByteArray &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i])
            return i;
    return n;
}

} // namespace

TEST(UndoSequence, EveryStepBackGivesTheDesignOfThatMoment)
{
    Surface s;
    // Three shapes overlapping in one spot, the blue one at the bottom, and
    // a line across them.
    auto *bottom = s.place<TVLRect>({120, 80, 220, 160}, 0xFF0000);
    auto *line = s.place<TVLLine>({140, 100, 300, 180}, clBlack);
    s.place<TVLRect>({180, 120, 280, 200}, 0x00FF00);
    ASSERT_EQ(line->LineDirection(), TLineDirection::ldLTRB);
    const QImage startPicture = s.grab();
    // states[k] is the design before edit k+1. The last entry, appended after the cut, is the
    // final design.
    QList<QByteArray> states{s.bytes()};

    // Add: an ellipse drawn with the mouse.
    s.model.SetDrawObjectType(TObjectType::otEllipse);
    // The drag draws the ellipse from corner to corner because the draw type was just set.
    s.drag({330, 60}, {390, 110});
    ASSERT_EQ(s.model.ObjectCount(), 4);
    TVLGraphic *ellipse = s.model.Objects().last();
    states.append(s.bytes());

    // Move it with the keys.
    s.key(Qt::Key_Right, Qt::ControlModifier);
    states.append(s.bytes());

    // Resize the line with its right handle dragged past its left end: the
    // line turns over.
    s.click({300, 180});
    ASSERT_TRUE(s.model.IsSelected(line));
    const QPoint right = s.model.HandlesAt(0)->Handle(THandlePosition::MiddleRight).WindowRect().center();
    // Dragging 220 to the left takes the right end from x 300 to 80, past the left end at 140, so
    // the direction flips.
    s.drag(right, right - QPoint(220, 0));
    ASSERT_NE(line->LineDirection(), TLineDirection::ldLTRB);
    states.append(s.bytes());

    // Recolour the bottom rectangle in its property dialog.
    {
        ScriptedDialogs dialogs;
        dialogs.act = [](QDialog &d) {
            auto &shape = dynamic_cast<TfrmShapeInfo &>(d);
            shape.cbBrushColor->setColor(0x0000FF);
            shape.cbBrushColorColorChange();
        };
        // The double click on the bottom rectangle opens its property dialog. The ScriptedDialogs
        // scope ends with the block so that later edits run with no script.
        QTest::mouseDClick(s.view(), Qt::LeftButton, {}, {125, 85});
    }
    ASSERT_EQ(bottom->Brush().color, 0x0000FFu);
    states.append(s.bytes());

    // Group the two rectangles.
    s.click({125, 85});
    // Shift adds the green rectangle to the red one's selection.
    s.click({275, 195}, Qt::ShiftModifier);
    s.model.GroupSelection();
    ASSERT_EQ(s.model.Groups().Count(), 1);
    states.append(s.bytes());

    // Copy the ellipse and paste it.
    // A drawn ellipse is not filled: it is taken by its outline.
    const QRect oval = ellipse->GetObjectBounds();
    // One pixel inside the left edge, at mid-height, lies on the outline.
    s.click({oval.left() + 1, oval.center().y()});
    ASSERT_TRUE(s.model.IsSelected(ellipse));
    s.key(Qt::Key_C, Qt::ControlModifier);
    s.key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(s.model.ObjectCount(), 5);
    states.append(s.bytes());

    // Delete the group (the bottom-most object with it).
    s.click({125, 85});
    s.key(Qt::Key_Delete);
    ASSERT_EQ(s.model.ObjectCount(), 3);
    states.append(s.bytes());

    // Cut the line, which lies under the ellipses.
    s.click({140, 100});
    ASSERT_TRUE(s.model.IsSelected(line));
    s.key(Qt::Key_X, Qt::ControlModifier);
    ASSERT_EQ(s.model.ObjectCount(), 2);
    states.append(s.bytes());

    // There are nine states from eight edits, so eight undo steps are expected.
    EXPECT_EQ(s.model.UndoCount(), states.size() - 1);
    // Walks back from the state before the last edit. Each Ctrl+Z must give exactly the stored
    // bytes of that moment.
    for (qsizetype back = states.size() - 2; back >= 0; --back) {
        s.key(Qt::Key_Z, Qt::ControlModifier);
        const QByteArray now = s.bytes();
        EXPECT_EQ(now, states[back]) << "after undoing edit " << back + 1 << ", first difference at byte "
                                     << firstDifference(now, states[back]);
    }
    EXPECT_EQ(s.model.UndoCount(), 0);
    const QImage endPicture = s.grab();
    // Setting the environment variable saves the final picture for inspection. The checks run the
    // same either way.
    if (qEnvironmentVariableIsSet("VL_GRAB_DIALOGS"))
        endPicture.save(QDir::temp().filePath(QStringLiteral("vl_undo_sequence_end.png")));
    EXPECT_TRUE(endPicture == startPicture);
}

TEST(UndoSequence, EachConfirmedDialogIsOneStepThatBringsTheWholeRecordBack)
{
    Surface s;
    // One record gives data-bound objects a field to show; TVLData is bound to the second field
    // below.
    MemoryDataSource data({QStringLiteral("이름"), QStringLiteral("주소")}, {{"Kim", "Seoul"}});
    s.model.SetDataSource(&data);
    std::vector<TVLGraphic *> objects;
    auto add = [&](std::unique_ptr<TVLGraphic> object) {
        TVLGraphic *o = s.model.AddObject(std::move(object));
        // Every object gets the same bounds. Only the dialogs are under test, not hit-testing.
        o->SetBoundsRect({130, 90, 260, 170});
        objects.push_back(o);
        return o;
    };
    add(std::make_unique<TVLLabel>(&s.model));
    add(std::make_unique<TVLVLabel>(&s.model));
    add(std::make_unique<TVLFxLabel>(&s.model));
    add(std::make_unique<TVLRect>(&s.model));
    add(std::make_unique<TVLEllipse>(&s.model));
    add(std::make_unique<TVLGradRect>(&s.model));
    add(std::make_unique<TVLLine>(&s.model));
    add(std::make_unique<TVLWordArt>(&s.model));
    add(std::make_unique<TVLCustomWord>(&s.model));
    add(std::make_unique<TVLTable>(&s.model));
    add(std::make_unique<TVLZipBarcode>(&s.model));
    add(std::make_unique<TVLBarcode>(&s.model));
    add(std::make_unique<TVLDF>(&s.model));
    add(std::make_unique<TVLAutoCD>(&s.model));
    static_cast<TVLData *>(add(std::make_unique<TVLData>(&s.model)))->SetDataField(QStringLiteral("주소"));
    static_cast<TVLImage *>(add(std::make_unique<TVLImage>(&s.model)))
        ->SetPicture(Picture::fromBytes(
            PictureKind::Jpeg, samplepictures::encoded(samplepictures::filled(8, 6, Qt::blue), "jpeg")));

    ScriptedDialogs dialogs;
    // The designer's own barcode dialog runs as the others do.
    s.designer.BarcodeDialog().SetModalRunner([&](TfrmBarCode &d) { return DialogKit::runModal(d); });
    for (std::size_t i = 0; i < objects.size(); ++i) {
        TVLGraphic *object = objects[i];
        const TObjectType kind = object->ObjectType();
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(object->ObjectType()));
        // Clearing undo before each object makes the counts below belong to this object's edits
        // only.
        s.model.ClearUndo();
        const QByteArray before = s.bytes();
        dialogs.result = QDialog::Rejected;
        dialogs.act = fiddle;
        object->Edit(EditAction::Properties);
        // Edit's return value is ignored here; only the undo count and the bytes are checked.
        EXPECT_EQ(s.model.UndoCount(), 0); // cancelled: nothing to undo

        int shown = 0;
        dialogs.result = QDialog::Accepted;
        // shown counts the dialogs that open, so an object that opened none, or opened two, fails
        // the checks below.
        dialogs.act = [&](QDialog &d) {
            ++shown;
            fiddle(d);
        };
        object->Edit(EditAction::Properties);
        ASSERT_EQ(shown, 1);
        ASSERT_EQ(s.model.UndoCount(), 1);
        // Undoing the one step must restore every byte of the design as it was before the dialog.
        s.key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(s.bytes() == before) << "first difference at byte " << firstDifference(s.bytes(), before);
        // The object read back takes the place of the edited one; the
        // others are left as they were.
        ASSERT_EQ(s.model.Objects().size(), static_cast<qsizetype>(objects.size()));
        EXPECT_EQ(s.model.Objects()[static_cast<qsizetype>(i)]->ObjectType(), kind);
        for (std::size_t other = 0; other < objects.size(); ++other)
            if (other != i)
                EXPECT_EQ(s.model.Objects()[static_cast<qsizetype>(other)], objects[other]);
        // Undo puts a new object in place of the edited one, so the list is updated for the next
        // round's identity checks.
        objects[i] = s.model.Objects()[static_cast<qsizetype>(i)];
    }
    // data was declared after s and is destroyed first, so the model drops the pointer before that
    // happens.
    s.model.SetDataSource(nullptr);
}
