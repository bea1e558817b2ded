// Mouse editing on the offscreen designer, with real mouse and key events.

#include "designlib/designer/surface/designer.h"
#include "designlib/objects/fxlabel.h"
#include "designlib/objects/image.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/line.h"
#include "designlib/objects/shapes.h"
#include "platform/ui/dialogkit.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A shown designer at 96 dpi with a white label; objects are placed in
// pixels after the first show, so that centring the label moves nothing.
struct View
{
    View()
    {
        designer.resize(500, 350);
        model.SetScreenDpi(96);
        TVLSheet &sheet = model.Sheet();
        sheet.SetVisible(true);
        sheet.SetBrush({clWhite, BrushStyle::Solid});
        sheet.SetWidth(100);
        sheet.SetHeight(70);
        designer.show();
    }
    TVLRect *rect(int left, int top, int width, int height)
    {
        auto *r = static_cast<TVLRect *>(model.AddObject(std::make_unique<TVLRect>(&model)));
        r->SetBrush({0x00C08040, BrushStyle::Solid});
        r->SetBoundsRect({left, top, left + width, top + height});
        return r;
    }
    QWidget *surface() { return designer.viewport(); }
    void press(QPoint p, Qt::KeyboardModifiers m = {}, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mousePress(surface(), b, m, p);
        held = b;
    }
    // Moves in a few steps, as a hand does, with the button held.
    void moveTo(QPoint from, QPoint to, Qt::KeyboardModifiers m = {})
    {
        for (int step = 1; step <= 4; ++step) {
            const QPointF p = QPointF(from) + QPointF(to - from) * step / 4.0;
            QMouseEvent move(QEvent::MouseMove, p, surface()->mapToGlobal(p), Qt::NoButton, held, m);
            QCoreApplication::sendEvent(surface(), &move);
        }
    }
    void release(QPoint p, Qt::KeyboardModifiers m = {})
    {
        QTest::mouseRelease(surface(), held, m, p);
        held = Qt::NoButton;
    }
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers m = {})
    {
        press(from, m);
        moveTo(from, to, m);
        release(to, m);
    }
    static QRect boundsOf(const TVLGraphic *o) { return QRect(o->Left(), o->Top(), o->Width(), o->Height()); }
    // Pixels along a line of the surface that differ from the plain picture.
    int changedPixels(const QImage &before, const QImage &after, int y, int x1, int x2) const
    {
        int n = 0;
        for (int x = x1; x <= x2; ++x)
            n += before.pixel(x, y) != after.pixel(x, y);
        return n;
    }
    QImage grab() { return designer.viewport()->grab().toImage(); }
    void keep(const QImage &image, const char *name)
    {
        // Kept for a look at what the user sees during the drag.
        image.save(QDir::temp().filePath(QString::fromLatin1(name)));
    }

    TVLDesigner designer;
    TVLDesignerModel &model = designer.Model();
    Qt::MouseButton held = Qt::NoButton;
};

} // namespace

TEST(MouseView, DraggingAnObjectMovesItByTheDraggedMillimetres)
{
    View v;
    TVLRect *r = v.rect(120, 80, 80, 40);
    const Extended left = r->ObjectLeftMM();
    const Extended top = r->ObjectTopMM();
    v.drag({150, 100}, {188, 119}); // 38 px = 10.05 mm, 19 px = 5.03 mm
    EXPECT_NEAR(static_cast<double>(r->ObjectLeftMM() - left), 38 * 25.4 / 96, 1e-9);
    EXPECT_NEAR(static_cast<double>(r->ObjectTopMM() - top), 19 * 25.4 / 96, 1e-9);
    EXPECT_EQ(View::boundsOf(r), QRect(158, 99, 80, 40));
    EXPECT_TRUE(v.model.IsSelected(r));
    EXPECT_TRUE(v.model.Modified());
}

TEST(MouseView, ACornerHandleResizesAndShowsItsBandMeanwhile)
{
    View v;
    TVLRect *r = v.rect(120, 80, 80, 40);
    v.model.SelectObject(r);
    const QImage plain = v.grab();
    const QPoint corner = v.model.HandlesAt(0)->Handle(THandlePosition::BottomRight).WindowRect().center();
    v.press(corner);
    v.moveTo(corner, corner + QPoint(40, 30));
    const QImage during = v.grab();
    v.keep(during, "vl_resize_drag.png");
    // The band runs along the new bottom edge, below the object.
    EXPECT_GT(v.changedPixels(plain, during, 80 + 40 + 30 - 1, 125, 235), 10);
    v.release(corner + QPoint(40, 30));
    EXPECT_EQ(View::boundsOf(r), QRect(120, 80, 120, 70));
    // Nothing of the band is left behind: the object's bottom outline is
    // there, plain, without the dots of an inverted band over it.
    const QImage after = v.grab();
    QSet<QRgb> colours;
    for (int x = 126; x <= 172; ++x) // between the grab handles
        colours.insert(after.pixel(x, 80 + 70 - 1));
    EXPECT_EQ(colours.size(), 1);
}

TEST(MouseView, ABandWithCtrlSelectsTheObjectsItTouches)
{
    View v;
    TVLRect *touched = v.rect(100, 60, 60, 40);
    TVLRect *inside = v.rect(200, 60, 20, 20);
    TVLRect *apart = v.rect(300, 200, 20, 20);
    const QImage plain = v.grab();
    v.press({130, 40}, Qt::ControlModifier);
    v.moveTo({130, 40}, {260, 120}, Qt::ControlModifier);
    const QImage during = v.grab();
    v.keep(during, "vl_band_drag.png");
    EXPECT_GT(v.changedPixels(plain, during, 40, 135, 255), 10); // the band's top edge, dotted
    v.release({260, 120}, Qt::ControlModifier);
    EXPECT_TRUE(v.model.IsSelected(touched));
    EXPECT_TRUE(v.model.IsSelected(inside));
    EXPECT_FALSE(v.model.IsSelected(apart));
}

TEST(MouseView, ShiftHoldsADrawnLineTo45Degrees)
{
    View v;
    v.model.SetDrawObjectType(TObjectType::otLine);
    v.drag({100, 100}, {160, 120}, Qt::ShiftModifier); // dx 60, dy 20: horizontal
    ASSERT_EQ(v.model.ObjectCount(), 1);
    EXPECT_EQ(static_cast<TVLLine *>(v.model.Objects().last())->GetObjectBounds(), QRect(100, 100, 60, 0));
    v.model.SetDrawObjectType(TObjectType::otLine);
    v.drag({100, 200}, {160, 150}, Qt::ShiftModifier); // up and right, dy 50: 45°
    auto *line = static_cast<TVLLine *>(v.model.Objects().last());
    EXPECT_EQ(line->GetObjectBounds(), QRect(100, 150, 50, 50));
    EXPECT_EQ(line->LineDirection(), TLineDirection::ldLBRT);
}

TEST(MouseView, EscapeCancelsAMoveAndRestoresTheGeometry)
{
    View v;
    TVLRect *r = v.rect(120, 80, 80, 40);
    v.model.SelectObject(r);
    v.model.SetModified(false);
    const QImage plain = v.grab();
    v.press({150, 100});
    v.moveTo({150, 100}, {220, 160});
    QTest::keyClick(&v.designer, Qt::Key_Escape);
    v.moveTo({220, 160}, {240, 170});
    v.release({240, 170});
    EXPECT_EQ(View::boundsOf(r), QRect(120, 80, 80, 40));
    EXPECT_FALSE(v.model.Modified());
    EXPECT_EQ(v.grab(), plain);
}

TEST(MouseView, ClickingALabelPlacesItAndOpensItsEditor)
{
    View v;
    v.model.SetDrawObjectType(TObjectType::otLabel);
    QTest::mouseClick(v.surface(), Qt::LeftButton, {}, {100, 50});
    ASSERT_EQ(v.model.ObjectCount(), 1);
    auto *label = static_cast<TVLLabel *>(v.model.Objects().first());
    EXPECT_EQ(View::boundsOf(label), QRect(QPoint(100, 50), QPoint(250, 79)));
    EXPECT_TRUE(label->IsEditing());
}

TEST(MouseView, RightClickOnAnObjectOpensTheObjectMenu)
{
    View v;
    TVLRect *r = v.rect(120, 80, 80, 40);
    QMenu objectMenu;
    objectMenu.addAction(QStringLiteral("Properties"));
    QMenu surfaceMenu;
    surfaceMenu.addAction(QStringLiteral("Paste"));
    v.designer.SetPopupObject(&objectMenu);
    v.designer.SetPopupDesigner(&surfaceMenu);
    QTest::mouseClick(v.surface(), Qt::RightButton, {}, {150, 100});
    EXPECT_TRUE(v.model.IsSelected(r));
    EXPECT_TRUE(objectMenu.isVisible());
    EXPECT_FALSE(surfaceMenu.isVisible());
    objectMenu.hide();
    QTest::mouseClick(v.surface(), Qt::RightButton, {}, {20, 300});
    EXPECT_TRUE(surfaceMenu.isVisible());
    surfaceMenu.hide();
}

TEST(MouseView, EventsOnAnObjectCarryItsKindAndTheHitTestDecides)
{
    View v;
    v.model.SetDrawObjectType(TObjectType::otLine);
    v.drag({100, 100}, {200, 100});
    auto *line = static_cast<TVLLine *>(v.model.Objects().last());
    ASSERT_TRUE(v.model.IsSelected(line));
    QSignalSpy input(&v.model, &TVLDesignerModel::mouseInput);
    // Inside the line's margin box, but far from its segment: the press
    // comes through the line, and selects nothing.
    const QPoint offSegment(150, 100 + line->MMToPixels(4));
    QTest::mouseClick(v.surface(), Qt::LeftButton, {}, offSegment);
    ASSERT_GE(input.count(), 2);
    EXPECT_EQ(input.at(0).at(1).toPoint(), offSegment);
    EXPECT_EQ(input.at(0).at(2).value<TObjectType>(), TObjectType::otLine);
    EXPECT_FALSE(v.model.IsSelected(line));
    QTest::mouseClick(v.surface(), Qt::LeftButton, {}, {150, 101});
    EXPECT_TRUE(v.model.IsSelected(line));
}

TEST(MouseView, DoubleClickOpensTheObjectsPropertyDialog)
{
    View v;
    TVLGraphic *fx = v.model.AddObject(std::make_unique<TVLFxLabel>(&v.model));
    fx->SetBoundsRect({120, 80, 300, 120});
    QStringList shown;
    DialogKit::setModalRunner([&](QDialog &dialog) {
        shown.append(dialog.windowTitle());
        return int(QDialog::Rejected);
    });
    QTest::mouseDClick(v.surface(), Qt::LeftButton, {}, {200, 100});
    DialogKit::setModalRunner(nullptr);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().endsWith(QStringLiteral(" 등록정보"))) << shown.first().toStdString();
    EXPECT_EQ(View::boundsOf(fx).topLeft(), QPoint(120, 80));
}

TEST(MouseView, KeysOfTheWindowArrangeTheObjects)
{
    View v;
    v.model.SetMaxUndoLevel(10);
    TVLRect *red = v.rect(120, 80, 80, 40);
    TVLRect *blue = v.rect(160, 100, 80, 40);
    red->SetBrush({0x0000FF, BrushStyle::Solid});
    blue->SetBrush({0xFF0000, BrushStyle::Solid});
    const QPoint overlap(180, 110);
    EXPECT_EQ(v.grab().pixel(overlap), qRgb(0, 0, 255));

    v.model.SelectObject(blue);
    v.model.SendSelectionToBack();
    v.model.ClearSelection();
    // The red object now covers the blue one, and the label is still below
    // the blue one where nothing covers it.
    const QImage back = v.grab();
    EXPECT_EQ(back.pixel(overlap), qRgb(255, 0, 0));
    EXPECT_EQ(back.pixel(230, 130), qRgb(0, 0, 255));

    QTest::keyClick(&v.designer, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&v.designer, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(&v.designer, Qt::Key_Down);
    EXPECT_EQ(red->Left(), 125);
    EXPECT_EQ(blue->Top(), 101);
    QTest::keyClick(&v.designer, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(red->Width(), 81);
    const QImage moved = v.grab();
    // The last column of the widened object is painted, the next one is
    // the label's.
    EXPECT_NE(moved.pixel(125 + 80, 90), qRgb(255, 255, 255));
    EXPECT_EQ(moved.pixel(125 + 81, 90), qRgb(255, 255, 255));
    v.keep(moved, "keyboard-moved.png");

    // Esc during a drag cancels it and keeps the selection; the next Esc
    // empties it.
    const QPoint grip(140, 100);
    const QList<DesignItem> selected = v.model.Selection();
    v.press(grip);
    v.moveTo(grip, grip + QPoint(30, 24));
    ASSERT_TRUE(v.model.Gestures().Moving());
    QTest::keyClick(&v.designer, Qt::Key_Escape);
    EXPECT_EQ(v.designer.viewport()->cursor().shape(), Qt::ArrowCursor);
    v.release(grip + QPoint(30, 24));
    EXPECT_EQ(red->Left(), 125);
    EXPECT_EQ(v.model.Selection(), selected);
    QTest::keyClick(&v.designer, Qt::Key_Escape);
    EXPECT_TRUE(v.model.Selection().isEmpty());

    QTest::keyClick(&v.designer, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&v.designer, Qt::Key_Delete);
    EXPECT_EQ(v.model.ObjectCount(), 0);
    QTest::keyClick(&v.designer, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(v.model.ObjectCount(), 2);
}

namespace {

// A picture object over the box: a PNG whose middle is see-through (a frame
// of a 12-pixel border), or an opaque picture of the same size.
TVLImage *pictureOver(View &v, QRect box, bool seeThrough)
{
    QImage pixels(100, 80, QImage::Format_ARGB32);
    pixels.fill(QColor(200, 40, 120));
    if (seeThrough)
        for (int y = 12; y < 68; ++y)
            for (int x = 12; x < 88; ++x)
                pixels.setPixel(x, y, qRgba(0, 0, 0, 0));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    pixels.save(&buffer, seeThrough ? "PNG" : "JPG");
    auto *image = static_cast<TVLImage *>(v.model.AddObject(std::make_unique<TVLImage>(&v.model)));
    image->SetPicture(Picture::fromBytes(seeThrough ? PictureKind::Png : PictureKind::Jpeg, png));
    image->SetSizeMode(TVLImage::Stretch);
    image->SetBoundsRect({box.left(), box.top(), box.right() + 1, box.bottom() + 1});
    return image;
}

} // namespace

// A click where a picture shows what lies beneath reaches that; its opaque
// border, and a see-through spot with nothing beneath, stay the picture's.
TEST(MouseView, ASeeThroughSpotOfAPictureReachesWhatShowsThrough)
{
    View v;
    TVLRect *under = v.rect(150, 100, 60, 40);
    TVLImage *frame = pictureOver(v, QRect(100, 60, 100, 100), true); // border 12 by 15 px
    struct Case
    {
        QPoint at;
        const TVLGraphic *selected;
    } const cases[] = {
        {{180, 120}, under}, // through the window onto the rectangle
        {{110, 110}, frame}, // the left border
        {{160, 66}, frame},  // the top border, over nothing
        {{130, 110}, frame}, // the window, with nothing beneath it
        {{152, 102}, under}, // the rectangle's corner in the window
        {{100, 110}, frame}, // the frame's left edge
    };
    for (const Case &c : cases) {
        QTest::mouseClick(v.surface(), Qt::LeftButton, {}, c.at);
        EXPECT_EQ(v.model.GetSelectedObjects(), QList<TVLGraphic *>{const_cast<TVLGraphic *>(c.selected)})
            << c.at.x() << "," << c.at.y();
    }
    // Through the window, a drag moves the rectangle, not the frame.
    v.drag({180, 120}, {190, 125});
    EXPECT_EQ(View::boundsOf(under), QRect(160, 105, 60, 40));
    EXPECT_EQ(View::boundsOf(frame), QRect(100, 60, 100, 100));

    // A photo has no see-through spot: it keeps every click in its box.
    TVLImage *photo = pictureOver(v, QRect(120, 80, 120, 100), false);
    QTest::mouseClick(v.surface(), Qt::LeftButton, {}, {180, 120});
    EXPECT_EQ(v.model.GetSelectedObjects(), QList<TVLGraphic *>{photo});
}

// Tab and Shift+Tab step through the items of the design in drawing order,
// a group once; over an empty design Tab moves the focus on.
TEST(MouseView, TabStepsThroughTheItemsAndLeavesAnEmptyDesigner)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *designer = new TVLDesigner(&window);
    auto *after = new QLineEdit(&window);
    layout->addWidget(designer);
    layout->addWidget(after);
    window.resize(500, 400);
    window.show();
    QApplication::setActiveWindow(&window);
    TVLDesignerModel &model = designer->Model();
    designer->setFocus();
    QTest::keyClick(designer, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());

    QList<TVLGraphic *> objects;
    for (int i = 0; i < 4; ++i) {
        objects.append(model.AddObject(std::make_unique<TVLRect>(&model)));
        objects.last()->SetBoundsRect({20 + 30 * i, 20, 40 + 30 * i, 40});
    }
    model.SelectObject(objects[1]);
    model.SelectObject(objects[2]);
    model.GroupSelection();
    const DesignItem group = model.Selection().first();
    model.ClearSelection();
    designer->setFocus();
    const QList<DesignItem> forward{objects[0], group, objects[3], objects[0]};
    for (const DesignItem &expected : forward) {
        QTest::keyClick(designer, Qt::Key_Tab);
        EXPECT_EQ(model.Selection(), QList<DesignItem>{expected});
    }
    QTest::keyClick(designer, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(model.Selection(), QList<DesignItem>{objects[3]});
    EXPECT_TRUE(designer->hasFocus());
}
