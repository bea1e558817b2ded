/*
 * Checks how the designer paints the paper shape and how the designer widget behaves, using gtest
 * and QTest. ShapeFixture builds a model with a filled, shadowed 50 × 40 mm shape and a round
 * hole, paints it into an image and reads single pixels back. The other tests drive a TVLDesigner
 * with rulers, scroll bars, input events and menus, and check what the model reports. Several
 * tests set the paper size again after each zoom, since that is the step that recentres the shape.
 */
#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/ruler.h"
#include "designlib/designer/surface/tests/rulerreading.h"
#include "designlib/printengine/measures.h"
#include "platform/graphics/canvas.h"

#include <QGridLayout>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Colours are compared through rgb(), which goes through toQColor, so no check depends on how a
// TColor orders its bytes.
constexpr TColor kFill = 0x0000FF;   // red
constexpr TColor kShadow = 0x555555; // grey
// Format_RGB32 pixels read back with the alpha byte set to FF, so a pixel still equal to this
// value was not painted.
constexpr QRgb kPaper = 0xFFFFFFFF;  // what the image holds before painting

// A visible rectangular label, 50 × 40 mm with a 10 mm round hole at
// (20, 15) inside it, at 96 dpi.
struct ShapeFixture
{
    ShapeFixture()
    {
        // At 96 dpi and zoom 100, 1 mm is 96 / 25.4 ≈ 3.78 pixels, and the pixel offsets below
        // rely on that figure.
        model.SetScreenDpi(96);
        TVLSheet &sheet = model.Sheet();
        sheet.SetVisible(true);
        sheet.SetBrush({kFill, BrushStyle::Solid});
        sheet.SetShadowColor(kShadow);
        sheet.SetWidth(50);
        sheet.SetHeight(40);
        sheet.HoleLeft = 20;
        sheet.HoleTop = 15;
        sheet.HoleWidth = 10;
        sheet.HoleHeight = 10;
        TVLSheetInfo info;
        info.SheetWidth = 210;
        info.SheetHeight = 297;
        info.LabelRows = 1;
        info.LabelCols = 1;
        info.HoleStyle = TVLHoleStyle::hsEllipse;
        // A 1 × 1 grid on a positive paper size passes each check that CheckSheetInfo names, so
        // None is expected; the record's hsEllipse is what makes the hole round.
        EXPECT_EQ(model.SetSheetInfo(info), SheetInfoFault::None);
    }
    QImage paint()
    {
        // 400 × 250 is the client size a model reports before any layout, so the paint covers the
        // whole default client area.
        QImage image(400, 250, QImage::Format_RGB32);
        image.fill(kPaper);
        Canvas canvas(&image);
        TVLPaintBox(model).Paint(canvas);
        return image;
    }
    // The region's box leaves out the shadow, which is why the shadow checks probe just past its
    // right and bottom edges.
    QRect shape() const { return model.SheetRegion().boundingRect(); }
    TVLDesignerModel model;
};

QRgb rgb(TColor c)
{
    return toQColor(c).rgb();
}

TEST(LabelShapePainting, FillsTheShapeCastsAShadowAndLeavesTheHoleOpen)
{
    ShapeFixture f;
    const QImage image = f.paint();
    const QRect r = f.shape();
    ASSERT_FALSE(r.isEmpty());
    // One millimetre, about 3.78 pixels, in from the corner keeps the probe off the outline.
    const int mmx = f.model.UnitsToPixels(1); // about 4 pixels
    EXPECT_EQ(image.pixel(r.left() + mmx, r.top() + mmx), rgb(kFill));
    // The shadow is the shape moved 3 pixels right and down (the box may cut
    // its last row when the rounded edges fall that way).
    for (int d : {1, 2}) {
        EXPECT_EQ(image.pixel(r.right() + d, r.center().y()), rgb(kShadow)) << d;
        EXPECT_EQ(image.pixel(r.center().x(), r.bottom() + d), rgb(kShadow)) << d;
    }
    // Four pixels out is one past the 3-pixel shadow.
    EXPECT_EQ(image.pixel(r.right() + 4, r.center().y()), kPaper);
    // The shadow starts 3 pixels right of the shape, so one pixel in from the left edge below the
    // shape is still paper.
    EXPECT_EQ(image.pixel(r.left() + 1, r.bottom() + 2), kPaper); // left of the shadow
    EXPECT_EQ(image.pixel(r.left() - 1, r.center().y()), kPaper);
    // Centre of the hole: 25 mm across and 20 mm down the shape.
    const QPoint hole(f.model.UnitsToPixels(f.model.Sheet().GetLeft() + 25),
                      f.model.UnitsToPixels(f.model.Sheet().GetTop() + 20));
    EXPECT_EQ(image.pixel(hole), kPaper);
    // Six millimetres right of the hole's centre is 1 mm beyond its 5 mm radius and still inside
    // the 50 mm shape, so the fill shows there.
    EXPECT_EQ(image.pixel(hole + QPoint(6 * mmx, 0)), rgb(kFill));
}

TEST(LabelShapePainting, HiddenShapesAndPicturePapersWithoutAPicture)
{
    ShapeFixture f;
    // A picture paper with no picture set still gets the fill, but no shadow is expected beside
    // it.
    f.model.Sheet().SetStyle(TVLSheetStyle::stImage);
    f.model.Sheet().SetWidth(50);
    QImage image = f.paint();
    const QRect r = f.shape();
    EXPECT_EQ(image.pixel(r.center().x(), r.top() + 2), rgb(kFill));
    EXPECT_EQ(image.pixel(r.right() + 2, r.center().y()), kPaper); // no shadow

    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::green);
    // With a picture loaded and the portrait side selected, the picture replaces the fill at the
    // same probe point.
    f.model.Sheet().SetPicture_P(picture);
    f.model.Sheet().SetPicture(SheetPictureSide::Portrait);
    image = f.paint();
    EXPECT_EQ(image.pixel(r.center().x(), r.top() + 2), QColor(Qt::green).rgb());

    // Disc and free-layout styles leave the probe point unpainted.
    for (TVLSheetStyle style : {TVLSheetStyle::stCDDisc, TVLSheetStyle::stFree}) {
        f.model.Sheet().SetStyle(style);
        EXPECT_EQ(f.paint().pixel(r.center().x(), r.top() + 2), kPaper);
    }
    f.model.Sheet().SetStyle(TVLSheetStyle::stRectangle);
    // A hidden shape paints nothing and leaves the model with no region at all.
    f.model.Sheet().SetVisible(false);
    EXPECT_EQ(f.paint().pixel(r.center().x(), r.top() + 2), kPaper);
    EXPECT_FALSE(f.model.HasSheetRegion());
}

TEST(LabelShapePainting, FollowsZoomAndScroll)
{
    ShapeFixture f;
    const QRect at100 = f.shape();
    // At zoom 50 the width becomes UnitsToPixels(50), about half of the roughly 189 pixels it has
    // at zoom 100, so UnitsToPixels already includes the zoom.
    f.model.SetZoom(50);
    f.model.Sheet().SetWidth(50); // the programs centre again after a zoom
    f.model.Sheet().SetHeight(40);
    f.model.UpdateSheetRegion();
    EXPECT_EQ(f.shape().width(), f.model.UnitsToPixels(50));
    EXPECT_LT(f.shape().width(), at100.width());
    const QRect unscrolled = f.shape();
    // Scrolling by (10, 5) must move the region by exactly (-10, -5) without changing its size.
    f.model.ScrollChanged(QPoint(10, 5));
    EXPECT_EQ(f.shape(), unscrolled.translated(-10, -5));
}

// A label shape metres tall with round corners and a hole metres wide: only
// the part of its region that can show is built (once a row for every
// pixel, seconds for each opening and paint), and the client area is
// painted as before.
TEST(LabelShapePainting, AShapeMetresTallBuildsOnlyWhatCanShow)
{
    ShapeFixture f;
    // At zoom 400 and 96 dpi, 90000 mm is about 90000 × 3.78 × 4 ≈ 1.36 million pixels, far beyond
    // any client area.
    f.model.SetZoom(400);
    TVLSheet &sheet = f.model.Sheet();
    sheet.SetWidth(90000);
    sheet.SetHeight(90000);
    // Round corners of 40000 mm curve along most of each side, so building the whole region would
    // need a rectangle for every pixel row.
    sheet.SetRoundWidth(40000);
    sheet.SetRoundHeight(40000);
    sheet.HoleLeft = 100;
    sheet.HoleTop = 100;
    sheet.HoleWidth = 2000;
    sheet.HoleHeight = 2000;
    f.model.CentreSheet();
    // Scrolled to the middle of the shape, far from its corners and hole.
    const int middle = f.model.UnitsToPixels(45000);
    // Scrolling to 45000 mm in both directions places the client area in the middle, away from the
    // corners and from the hole near the top left.
    f.model.ScrollChanged(QPoint(middle, middle));
    const QSize client = f.model.ClientSize();
    // At most three rectangles per client row plus four shows that only the visible rows were
    // built; the next check shows that those rows still cover the client area.
    EXPECT_LE(f.model.SheetRegion().rectCount(), 3 * client.height() + 4);
    EXPECT_TRUE(f.model.SheetRegion().contains(QRect(QPoint(0, 0), client)));
    const QImage image = f.paint();
    // The fill at both opposite client corners shows that limiting the region left no gaps.
    EXPECT_EQ(image.pixel(0, 0), rgb(kFill));
    EXPECT_EQ(image.pixel(client.width() - 1, client.height() - 1), rgb(kFill));
}

TEST(Designer, KeepsLinkedRulersInStep)
{
    TVLDesigner designer;
    designer.Model().SetScreenDpi(96);
    auto top = std::make_unique<TVLRuler>();
    TVLRuler left;
    left.SetRulerKind(TRulerKind::rkLeft);
    designer.Model().SetZoom(150);
    // Each ruler takes the zoom already set when it is attached, here 150.
    designer.SetTopRuler(top.get());
    designer.SetLeftRuler(&left);
    EXPECT_EQ(top->Zoom(), 150);
    // Zoom and unit changes made after attaching reach the rulers.
    designer.Model().SetZoom(50);
    designer.Model().SetRulerUnit(TRulerUnit::ruInch);
    EXPECT_EQ(left.Zoom(), 50);
    EXPECT_EQ(left.RulerUnit(), TRulerUnit::ruInch);

    TVLSheet &sheet = designer.Model().Sheet();
    sheet.SetVisible(true);
    sheet.SetWidth(1);
    // Each size change moves the matching ruler's indent to the paint box's edge: the width sets
    // the top ruler, the height sets the left one.
    EXPECT_EQ(top->Indent(), sheet.PaintBoxBounds().left());
    sheet.SetHeight(1);
    EXPECT_EQ(left.Indent(), sheet.PaintBoxBounds().top());

    designer.Model().SetShowRuler(false);
    EXPECT_TRUE(left.isHidden());

    top.reset(); // a destroyed ruler is dropped, not kept dangling
    EXPECT_EQ(designer.TopRuler(), nullptr);
    // Later zoom changes still reach the remaining ruler after the other one is gone.
    designer.Model().SetZoom(100);
    EXPECT_EQ(left.Zoom(), 100);
}

TEST(Designer, ScrollsWithTheWheelAndTellsTheRulers)
{
    TVLDesigner designer;
    designer.resize(300, 200);
    designer.Model().SetScreenDpi(96);
    TVLRuler left;
    designer.SetLeftRuler(&left);
    TVLSheet &sheet = designer.Model().Sheet();
    sheet.SetVisible(true);
    sheet.SetWidth(50);
    sheet.SetHeight(300); // far taller than the window
    // This makes sure two wheel steps are not cut short by the scroll range.
    ASSERT_GT(designer.verticalScrollBar()->maximum(), 40);

    designer.WheelDown();
    designer.WheelDown();
    // Each wheel step scrolls 20 pixels: two steps down give 40, one step up gives 20, and the
    // left ruler follows the same value.
    EXPECT_EQ(designer.Model().ScrollPosition().y(), 40);
    EXPECT_EQ(left.Scroll(), 40);
    designer.WheelUp();
    EXPECT_EQ(designer.Model().ScrollPosition().y(), 20);
}

TEST(Designer, ForwardsMouseKeysAndDroppedFiles)
{
    TVLDesigner designer;
    designer.Model().SetScreenDpi(96);
    TVLSheet &sheet = designer.Model().Sheet();
    sheet.SetVisible(true);
    sheet.SetWidth(50);
    sheet.SetHeight(40);
    designer.show();
    QSignalSpy mouse(&designer.Model(), &TVLDesignerModel::mouseInput);
    QSignalSpy keys(&designer.Model(), &TVLDesignerModel::keyInput);
    QSignalSpy position(&designer.Model(), &TVLDesignerModel::SetRulerPosition);

    const QPoint onShape = sheet.PaintBoxBounds().center();
    // The move to (2, 2) lands off the shape, so the first mouse signal must name the designer
    // rather than the sheet.
    QTest::mouseMove(designer.viewport(), QPoint(2, 2));
    QTest::mousePress(designer.viewport(), Qt::LeftButton, Qt::NoModifier, onShape);
    QTest::mouseRelease(designer.viewport(), Qt::LeftButton, Qt::NoModifier, onShape);
    QTest::keyClick(&designer, Qt::Key_Delete);

    // Move, press and release give at least three mouse signals, and takeLast reads them back with
    // the release first and then the press.
    ASSERT_GE(mouse.count(), 3);
    const auto last = mouse.takeLast();
    EXPECT_EQ(last.at(0).value<DesignerMouseAction>(), DesignerMouseAction::Up);
    EXPECT_EQ(last.at(2).value<TObjectType>(), TObjectType::otSheet);
    const auto down = mouse.takeLast();
    EXPECT_EQ(down.at(0).value<DesignerMouseAction>(), DesignerMouseAction::Down);
    EXPECT_EQ(down.at(1).toPoint(), onShape);
    EXPECT_EQ(mouse.first().at(2).value<TObjectType>(), TObjectType::otDesigner);
    EXPECT_GE(position.count(), 1);
    ASSERT_EQ(keys.count(), 1);
    EXPECT_EQ(keys.at(0).at(0).toInt(), int(Qt::Key_Delete));

    QSignalSpy dropped(&designer.Model(), &TVLDesignerModel::DropFiles);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/first.vld")),
                  QUrl::fromLocalFile(QStringLiteral("/tmp/second.vld"))});
    // ignore() clears the accepted flag before sending, so isAccepted() afterwards shows only what
    // the viewport decided.
    QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    refused.ignore();
    QCoreApplication::sendEvent(designer.viewport(), &refused);
    EXPECT_FALSE(refused.isAccepted()); // files are taken only once switched on
    // Once files are switched on the same data is accepted, and the drop must emit DropFiles once
    // with only the first of the two files.
    designer.SetAcceptFiles(true);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(designer.viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(designer.viewport(), &drop);
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped.at(0).at(0).toString(), "/tmp/first.vld");
}

TEST(Designer, PaintsTheShapeUnderTheObjects)
{
    TVLDesigner designer;
    designer.resize(400, 250);
    designer.Model().SetScreenDpi(96);
    TVLSheet &sheet = designer.Model().Sheet();
    sheet.SetVisible(true);
    sheet.SetBrush({kFill, BrushStyle::Solid});
    sheet.SetWidth(50);
    sheet.SetHeight(40);
    // The image takes the viewport's size, so PaintSurface covers the area the widget would.
    QImage image(designer.viewport()->size(), QImage::Format_RGB32);
    {
        Canvas canvas(&image);
        designer.PaintSurface(canvas);
    }
    const QRect r = designer.Model().SheetRegion().boundingRect();
    EXPECT_EQ(image.pixel(r.center()), rgb(kFill));
    // The corner pixel lies away from the shape and shows the surface colour.
    EXPECT_EQ(image.pixel(1, 1), rgb(TVLDesigner::kSurfaceColor));
}

TEST(Designer, PopupMenusAreDroppedWhenFreed)
{
    TVLDesigner designer;
    auto menu = std::make_unique<QMenu>();
    QMenu objectMenu;
    designer.SetPopupDesigner(menu.get());
    designer.SetPopupObject(&objectMenu);
    EXPECT_EQ(designer.PopupDesigner(), menu.get());
    // Freeing one menu clears only that popup and keeps the other pointer.
    menu.reset();
    EXPECT_EQ(designer.PopupDesigner(), nullptr);
    EXPECT_EQ(designer.PopupObject(), &objectMenu);
}

// The label's left edge in the centre of the view, to the pixel.
int centredLeft(TVLDesigner &designer, Extended widthMM)
{
    // Integer division puts an odd leftover pixel on the right, so callers compare with a
    // tolerance of 1.
    return (designer.viewport()->width() - designer.Model().UnitsToPixels(widthMM)) / 2;
}

TEST(Designer, ShapesSizedBeforeTheFirstShowAreCentredWhenShown)
{
    TVLDesigner designer;
    designer.resize(600, 400);
    TVLDesignerModel &model = designer.Model();
    model.SetScreenDpi(96);
    // Before layout the model reports a fixed 400 × 250 client size, not the 600 × 400 just
    // requested.
    EXPECT_EQ(model.ClientSize(), QSize(400, 250)); // until laid out
    TVLSheet &sheet = model.Sheet();
    sheet.SetVisible(true);
    sheet.SetWidth(50);
    sheet.SetHeight(40);
    TVLGraphic *object = model.AddObject(std::make_unique<TVLGraphic>(&model));
    // The object is placed 5 mm inside the shape before the first show, while the shape is still
    // centred in the default client size.
    object->SetObjectBounds(sheet.GetLeft() + 5, sheet.GetTop() + 5, 10, 10);

    designer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&designer));
    EXPECT_EQ(model.ClientSize(), designer.viewport()->size());
    // Once shown, the client size follows the viewport and the shape is centred again in it.
    EXPECT_NEAR(sheet.PaintBoxBounds().left(), centredLeft(designer, 50), 1);
    // The objects moved with the shape.
    EXPECT_NEAR(object->GetObjectLeft(), sheet.GetLeft() + 5, 1e-9);

    // A picture paper has no shadow: its paint box loses the 3 pixels.
    const int shadowed = sheet.PaintBoxBounds().width();
    // Switching to a picture paper must shrink the paint box by kShadowOffset.
    sheet.SetStyle(TVLSheetStyle::stImage);
    EXPECT_EQ(sheet.PaintBoxBounds().width(), shadowed - TVLSheet::kShadowOffset);
}

TEST(Designer, ZoomingBackCentresOnceTheScrollBarsAreGone)
{
    TVLDesigner designer;
    designer.resize(400, 250);
    TVLDesignerModel &model = designer.Model();
    model.SetScreenDpi(96);
    designer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&designer));
    TVLSheet &sheet = model.Sheet();
    sheet.SetVisible(true);
    // The programs set the size again after every zoom, which centres it.
    auto zoomTo = [&](int zoom) {
        model.SetZoom(zoom);
        sheet.SetWidth(40);
        sheet.SetHeight(25);
        QCoreApplication::processEvents();
    };
    // At zoom 400 the 40 mm width is about 40 × 3.78 × 4 ≈ 605 pixels, wider than the view, so a
    // horizontal scroll bar shows.
    zoomTo(400);
    EXPECT_TRUE(designer.horizontalScrollBar()->isVisible());
    // At zoom 200 it is about 302 pixels and fits, so the shape must be centred once the scroll
    // bar has gone.
    zoomTo(200);
    EXPECT_FALSE(designer.horizontalScrollBar()->isVisible());
    EXPECT_NEAR(designer.PaintBox().ClientBounds().left(), centredLeft(designer, 40), 1);
}

TEST(Designer, ZoomAndClientSizeMoveTheViewNeverTheMillimetres)
{
    TVLDesigner designer;
    designer.resize(500, 400);
    TVLDesignerModel &model = designer.Model();
    model.SetScreenDpi(96);
    designer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&designer));
    TVLSheet &sheet = model.Sheet();
    sheet.SetVisible(true);
    sheet.SetWidth(60);
    sheet.SetHeight(45);
    TVLGraphic *object = model.AddObject(std::make_unique<TVLGraphic>(&model));
    // A position no sum of shifts would bring back to the same bits.
    object->SetObjectBounds(sheet.LeftMM() + 7.123456789L, sheet.TopMM() + 3.3L, 20.1L, 10.7L);
    // Both millimetre values are compared exactly below, so any round trip through pixels would
    // show.
    const Extended objectLeft = object->ObjectLeftMM(), sheetLeft = sheet.LeftMM();

    struct Step
    {
        int zoom;
        QSize window;
    };
    // Zooms run from 40 to 400 across differing window sizes, ending at zoom 100 in the starting
    // 500 × 400 window.
    for (const Step &step : {Step{40, {500, 400}}, Step{70, {700, 500}}, Step{130, {500, 400}},
                             Step{400, {300, 200}}, Step{100, {640, 480}}, Step{100, {500, 400}}}) {
        designer.resize(step.window);
        model.SetZoom(step.zoom);
        // The programs lay the paper out again after every zoom.
        sheet.SetWidth(60);
        sheet.SetHeight(45);
        QCoreApplication::processEvents();
        // Exact equality: neither zoom nor window size may rewrite the stored millimetres.
        EXPECT_EQ(object->ObjectLeftMM(), objectLeft) << step.zoom;
        EXPECT_EQ(sheet.LeftMM(), sheetLeft) << step.zoom;
        // The shape shows centred while it fits, and the object on it where
        // its millimetres say.
        const QRect shape = designer.PaintBox().ClientBounds();
        // While the shape fits it is centred; once it is wider than the view, its left edge sits
        // at minus the scroll bar value.
        if (model.UnitsToPixels(60) < designer.viewport()->width())
            EXPECT_NEAR(shape.left(), centredLeft(designer, 60), 1) << step.zoom;
        else
            EXPECT_EQ(shape.left(), -designer.horizontalScrollBar()->value()) << step.zoom;
        // The object's pixel offset from the shape's left edge must match its 7.123456789 mm
        // within one pixel at every step.
        EXPECT_NEAR(object->Left() - shape.left(), model.UnitsToPixels(7.123456789L), 1) << step.zoom;
    }
    // After all steps the view origin must be back at (0, 0).
    EXPECT_EQ(model.ViewOrigin(), QPoint(0, 0));
}

TEST(Designer, TheTopRulersScaleStartsAboveTheClientArea)
{
    QWidget window;
    window.resize(500, 300);
    auto *top = new TVLRuler(&window);
    top->setGeometry(0, 0, 500, 20);
    auto *designer = new TVLDesigner(&window);
    designer->setGeometry(20, 20, 480, 280);
    designer->SetTopRuler(top);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The top ruler's origin is the viewport's left edge in window coordinates: the designer's
    // 20-pixel offset plus its frame.
    EXPECT_EQ(top->Origin(), designer->viewport()->mapTo(&window, QPoint(0, 0)).x());
    EXPECT_EQ(top->Origin(), 20 + designer->frameWidth());
}

TEST(Designer, RulersReadThePositionUnderThePointerAtEveryZoomAndScroll)
{
    // The screen dpi source is fixed at 96 for this test and cleared again at its end.
    VLPSetScreenDpiSource([] { return 96; });
    QWidget window;
    window.resize(520, 380);
    auto *grid = new QGridLayout(&window);
    auto *designer = new TVLDesigner(&window);
    auto *top = new TVLRuler(&window);
    auto *left = new TVLRuler(&window);
    LayOutWithRulers(*grid, *designer, *top, *left);
    TVLDesignerModel &model = designer->Model();
    model.SetScreenDpi(96);
    TVLSheet &sheet = model.Sheet();
    sheet.SetVisible(true);
    sheet.SetWidth(60);
    sheet.SetHeight(40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The pointer at (x, y) mm from the label's corner: each ruler's marker
    // lies on the numbered tick that says so.
    const auto pointAt = [&](int xMM, int yMM) {
        const QPoint at = LabelPointInView(*designer, xMM, yMM);
        ASSERT_TRUE(designer->viewport()->rect().contains(at)) << xMM << "," << yMM;
        QTest::mouseMove(designer->viewport(), at);
        QCoreApplication::processEvents();
        ASSERT_EQ(top->Marker(), at.x());
        ASSERT_EQ(left->Marker(), at.y());
        // Numbered ticks come every 10 mm, so a marker at 30 mm reads 3 and one at -10 mm reads
        // -1.
        EXPECT_EQ(RulerNumberAtMarker(*top), xMM / 10) << xMM;
        EXPECT_EQ(RulerNumberAtMarker(*left), yMM / 10) << yMM;
    };
    // Unzoomed, the label lies inside the view with room before it.
    pointAt(30, 20);
    // A point 10 mm before the label's corner is still in view, because the unzoomed label has
    // room around it.
    pointAt(-10, -10);

    // Zoomed in, the label outgrows the view; scrolled, it shows its middle.
    sheet.SetWidth(120);
    sheet.SetHeight(90);
    for (int zoom : {150, 200, 400}) {
        SCOPED_TRACE(zoom);
        model.SetZoom(zoom);
        QCoreApplication::processEvents();
        ASSERT_GT(designer->horizontalScrollBar()->maximum(), 0);
        ASSERT_GT(designer->verticalScrollBar()->maximum(), 0);
        // ScrollToMiddle returns the millimetre position now at the middle, which pointAt then
        // checks on both rulers.
        const QPoint mm = ScrollToMiddle(*designer);
        QCoreApplication::processEvents();
        pointAt(mm.x(), mm.y());
    }
    VLPSetScreenDpiSource({});
}

TEST(SheetBounds, HugeLengthsSaturateInsteadOfWrapping)
{
    TVLDesignerModel model;
    TVLSheet &sheet = model.Sheet();
    sheet.SetVisible(true);
    model.SetZoom(400);
    // At zoom 400, 1e12 mm is about 1.5e13 pixels, far past the int range.
    sheet.SetWidth(1e12L);
    sheet.SetHeight(1e12L);
    const QRect box = sheet.PaintBoxBounds();
    EXPECT_GE(box.right(), box.left());
    EXPECT_GE(box.bottom(), box.top());
    // Right stays at or past left and beyond half the int maximum, so the bounds stop at the top
    // of the range instead of wrapping negative.
    EXPECT_GT(box.right(), std::numeric_limits<int>::max() / 2);
}

} // namespace
