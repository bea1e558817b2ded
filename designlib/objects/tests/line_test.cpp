/*
 * Tests TVLLine, a line object whose control box is its segment's box grown by a 5 mm margin on
 * each side, through ShapeTestHost, which supplies the scroll offset, the shift key and the sheet
 * shape and records rubber bands and handle updates. The cases cover how the drag's first corner
 * sets the direction and the ends, how handle resizes mirror the direction, where arrowheads lie
 * and when they paint, hit and rubber-band tests, keyboard resizing and moving, locking during a
 * resize, printing into a preview document and fitting to the sheet shape.
 */
#include "designlib/objects/line.h"
#include "designlib/objects/tests/shapetesthost.h"
#include "designlib/printengine/page.h"
#include "designlib/printengine/preview.h"
#include "designlib/printengine/recordingcanvas.h"

#include <gtest/gtest.h>

// 96 dpi, 100 percent: the 5 mm margin is 19 pixels, 10 mm 38.

TEST(LineGeometry, DragDirectionDecidesWhereTheLineStarts)
{
    struct Case
    {
        DeviceRect drag; // first corner where the drag began
        TLineDirection dir;
    };
    // The start always lands on the drag's first corner; a drag with no width or no height gives
    // LTRB.
    const Case cases[] = {
        {{100, 100, 200, 150}, TLineDirection::ldLTRB}, {{100, 150, 200, 100}, TLineDirection::ldLBRT},
        {{200, 150, 100, 100}, TLineDirection::ldRBLT}, {{200, 100, 100, 150}, TLineDirection::ldRTLB},
        {{100, 100, 100, 150}, TLineDirection::ldLTRB}, {{100, 150, 200, 150}, TLineDirection::ldLTRB},
    };
    for (const Case &c : cases) {
        ShapeTestHost host;
        // The scroll offset shifts only the millimetre position; the pixel ends match the drag
        // corners as given.
        host.scroll = QPoint(10, 20);
        TVLLine line(&host);
        line.SetBoundsRect(c.drag);
        EXPECT_EQ(line.LineDirection(), c.dir);
        const QPoint origin(line.Left(), line.Top());
        EXPECT_EQ(line.StartPoint() + origin, QPoint(c.drag.left, c.drag.top));
        EXPECT_EQ(line.EndPoint() + origin, QPoint(c.drag.right, c.drag.bottom));
        const QRect seg = line.GetObjectBounds();
        EXPECT_EQ(seg.width(), std::abs(c.drag.right - c.drag.left));
        // The millimetre left adds the horizontal scroll and removes the 5 mm margin, so the first
        // case gives PixelsToMM(110) - 5; the height gains 10 mm, one margin at each end.
        EXPECT_EQ(line.ObjectLeftMM(), line.PixelsToMM(10 + std::min(c.drag.left, c.drag.right)) - 5);
        EXPECT_EQ(line.ObjectHeightMM(), line.PixelsToMM(std::abs(c.drag.bottom - c.drag.top)) + 10);
    }
}

TEST(LineGeometry, HandleResizeMirrorsTheDirectionWhenASideCrosses)
{
    struct Case
    {
        TLineDirection before;
        int handle;
        QPoint drag; // displacement of the handle
        TLineDirection after;
        QPoint start, end; // designer pixels afterwards
    };
    // The segment box runs from (100, 100) to (200, 150).
    const Case cases[] = {
        {TLineDirection::ldLBRT, 5, {-150, 0}, TLineDirection::ldRBLT, {100, 150}, {50, 100}},
        {TLineDirection::ldLBRT, 4, {150, 0}, TLineDirection::ldRBLT, {250, 150}, {200, 100}},
        {TLineDirection::ldLBRT, 5, {-50, 0}, TLineDirection::ldLBRT, {100, 150}, {150, 100}},
        {TLineDirection::ldLTRB, 7, {0, -80}, TLineDirection::ldLBRT, {100, 100}, {200, 70}},
        {TLineDirection::ldLTRB, 2, {30, 80}, TLineDirection::ldLBRT, {100, 180}, {200, 150}},
        {TLineDirection::ldLTRB, 8, {-150, -80}, TLineDirection::ldRBLT, {100, 100}, {50, 70}},
        {TLineDirection::ldRTLB, 1, {150, 0}, TLineDirection::ldLTRB, {200, 100}, {250, 150}},
        {TLineDirection::ldRTLB, 6, {10, -80}, TLineDirection::ldRBLT, {200, 100}, {110, 70}},
        {TLineDirection::ldRBLT, 3, {20, 20}, TLineDirection::ldRBLT, {220, 150}, {100, 120}},
    };
    // The cases fix the handle numbers: 1 to 3 top left, top, top right; 4 and 5 left and right; 6
    // to 8 bottom left, bottom, bottom right. Handle 5 moved by -150 takes the right side from 200
    // to 50, past the left side at 100, so LBRT mirrors to RBLT; moved by -50 it stops at 150 and
    // LBRT stays.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "handle " << c.handle << " from " << int(c.before));
        ShapeTestHost host;
        TVLLine line(&host);
        line.SetLineDirection(c.before);
        line.SetBoundsRect({100, 100, 200, 150});
        // The resize begins at (0, 0), so the point given to EndResize is the handle's
        // displacement.
        line.BeginResize(0, 0, c.handle);
        line.EndResize(c.drag.x(), c.drag.y());
        EXPECT_EQ(line.LineDirection(), c.after);
        const QPoint origin(line.Left(), line.Top());
        EXPECT_EQ(line.StartPoint() + origin, c.start);
        EXPECT_EQ(line.EndPoint() + origin, c.end);
        // Ending a resize always takes the rubber band away.
        EXPECT_TRUE(line.BandHidden());
    }

    // A line without a direction takes the one of the resize.
    ShapeTestHost host;
    TVLLine line(&host);
    line.SetBoundsRect({100, 100, 200, 150});
    // The direction is cleared after the bounds are set, so the resize starts from ldNone.
    line.SetLineDirection(TLineDirection::ldNone);
    line.BeginResize(0, 0, 1);
    line.EndResize(10, 10);
    EXPECT_EQ(line.LineDirection(), TLineDirection::ldRBLT);
}

TEST(LineArrowHead, HeadsOnAVerticalLinePointAlongIt)
{
    // Head size 10 pixels: the base corners lie 20 pixels along the line
    // and 5 to either side of it.
    const Extended size = 10 * 25.4L / 96;
    for (TLineDirection dir : {TLineDirection::ldLTRB, TLineDirection::ldRBLT}) {
        SCOPED_TRACE(int(dir));
        ShapeTestHost host;
        TVLLine line(&host);
        line.SetLineDirection(dir);
        line.SetBoundsRect({50, 50, 50, 150});
        line.SetArrows(TArrowStyle::asNone, TArrowStyle::asSolidArrow, 1, size);
        line.SetPen({clBlue, PenStyle::Solid, 1, PenMode::Copy});
        // One pixel larger than the control each way, so the right and bottom edges fall inside
        // the image.
        const QImage img = paintObject(line, {line.Width() + 1, line.Height() + 1}, {0, 0});
        const QPoint tip = line.EndPoint();
        // LTRB ends at the bottom, so the start lies upward (-1); RBLT ends at the top (+1).
        const int toward = dir == TLineDirection::ldLTRB ? -1 : 1; // from the tip to the start
        const auto &h = line.HeadPoints();
        EXPECT_EQ(h[0], tip);
        EXPECT_EQ(h[1], tip + QPoint(-toward * 5, toward * 20));
        EXPECT_EQ(h[2], tip + QPoint(toward * 5, toward * 20));
        // Filled with the pen colour beside the segment, on its side of the tip.
        EXPECT_EQ(img.pixel(tip.x() + 2, tip.y() + toward * 15), rgbOf(clBlue));
        EXPECT_EQ(img.pixel(tip.x() + 2, tip.y() - toward * 5), qRgb(255, 255, 255));
    }
}

TEST(LineArrowHead, StylesWithoutADrawingShowNoHead)
{
    ShapeTestHost host;
    TVLLine line(&host);
    line.SetBoundsRect({20, 20, 120, 20});
    const QSize size(line.Width(), line.Height());
    const QImage bare = paintObject(line, size, {0, 0});
    // With either style on both ends the painting equals the bare line pixel for pixel.
    for (TArrowStyle style : {TArrowStyle::asSolidArrow2, TArrowStyle::asDiamond}) {
        line.SetArrows(style, style, 3, 3);
        EXPECT_EQ(paintObject(line, size, {0, 0}), bare);
    }
    // An ellipse start with an arrow end does change the painting.
    line.SetArrows(TArrowStyle::asEllipse, TArrowStyle::asArrow, 3, 3);
    EXPECT_NE(paintObject(line, size, {0, 0}), bare);
    // Label images never show heads.
    QImage a(200, 100, QImage::Format_RGB32), b(200, 100, QImage::Format_RGB32);
    a.fill(Qt::white);
    b.fill(Qt::white);
    {
        Canvas ca(&a);
        line.DrawToCanvas(ca, 4);
        // The second drawing has no heads at all, so equal images mean the heads added nothing.
        line.SetArrows(TArrowStyle::asNone, TArrowStyle::asNone, 3, 3);
        Canvas cb(&b);
        line.DrawToCanvas(cb, 4);
    }
    EXPECT_EQ(a, b);
}

TEST(LineHitTest, ShiftDrawnHorizontalLineIsHitOnlyNearTheSegment)
{
    ShapeTestHost host;
    TVLLine line(&host);
    // Handle 0 at (100, 100) starts a new drag at that point.
    line.BeginResize(100, 100, 0);
    host.shift = true;
    int x = 200, y = 110;
    // With shift held, the end 10 pixels below the start is snapped onto the start's row, giving a
    // horizontal line.
    line.ApplyShiftConstraint(x, y);
    EXPECT_EQ(QPoint(x, y), QPoint(200, 100));
    line.SetBoundsRect({100, 100, x, y});
    EXPECT_EQ(line.GetObjectBounds().height(), 0);
    // A segment of zero height still has a 38-pixel control, twice the 19-pixel margin.
    EXPECT_EQ(line.Height(), 38);

    // The tolerance is half the pen width in pixels, plus 4.
    const int tol = line.MMToPixels(line.PenWidthMM() / 2) + 4;
    EXPECT_TRUE(line.HitTest(150, 100));
    // The segment's box, grown by the tolerance, bounds the test strictly.
    EXPECT_TRUE(line.HitTest(150, 100 + tol - 1));
    EXPECT_FALSE(line.HitTest(150, 100 + tol));
    // y = 115 lies within the control, which reaches 19 pixels below the segment, but outside the
    // tolerance strip.
    EXPECT_FALSE(line.HitTest(150, 115)); // inside the control, away from the segment
    EXPECT_FALSE(line.HitTest(200 + tol, 100));
    EXPECT_TRUE(line.HitTest(200 + tol - 1, 100));

    // A diagonal that runs along its own box's diagonal can still be met
    // by a rubber band crossing it.
    TVLLine diagonal(&host);
    diagonal.SetBoundsRect({100, 100, 200, 200});
    // With true the rectangle need only cross the segment: (140..160) crosses the diagonal, while
    // (170, 100, 200, 120) lies in the box above it and misses.
    EXPECT_TRUE(diagonal.IntersectsRect({140, 140, 160, 160}, true));
    EXPECT_FALSE(diagonal.IntersectsRect({170, 100, 200, 120}, true));
    // With false the rectangle must reach past the segment's box: one a pixel larger passes, one
    // exactly equal does not.
    EXPECT_TRUE(diagonal.IntersectsRect({100, 100, 201, 201}, false));
    EXPECT_FALSE(diagonal.IntersectsRect({100, 100, 200, 200}, false));
}

TEST(LineResize, KeyboardResizeStopsAtTheMargins)
{
    ShapeTestHost host;
    TVLLine line(&host);
    line.SetBoundsRect({100, 100, 110, 130}); // control 48 by 68
    // Shrinking by 11 would give the 10-pixel segment a negative width and is refused; shrinking
    // by 10 leaves a zero-width segment in a 38-pixel control.
    EXPECT_FALSE(line.ResizeBy(-11, 0));
    EXPECT_TRUE(line.ResizeBy(-10, -5));
    EXPECT_EQ(line.Width(), 38);
    EXPECT_EQ(line.ObjectWidthMM(), line.PixelsToMM(38));
    // At zero segment width any further shrink is refused; a zero resize answers false, and so
    // does any resize while locked.
    EXPECT_FALSE(line.ResizeBy(-1, 0));
    EXPECT_FALSE(line.ResizeBy(0, 0));
    line.SetLocked(true);
    EXPECT_FALSE(line.ResizeBy(0, 5));

    // Moving keeps the margin exact.
    line.SetLocked(false);
    const Extended left = line.ObjectLeftMM();
    const int px = line.Left();
    line.MoveBy(7, 0);
    EXPECT_EQ(line.Left(), px + 7);
    EXPECT_EQ(line.ObjectLeftMM(), left + line.PixelsToMM(7));
}

TEST(LineGeometry, LockedDuringAResizeStillTakesItsBandAway)
{
    ShapeTestHost host;
    TVLLine line(&host);
    line.SetBoundsRect({100, 100, 200, 150});
    // Handle 8 is the bottom-right corner; the two drags make the host draw rubber bands.
    line.BeginResize(200, 150, 8);
    line.ResizeDrag(205, 155);
    line.ResizeDrag(210, 160);
    ASSERT_FALSE(host.bands.isEmpty());
    line.SetLocked(true);
    // Locked before the end, the resize still removes every band but keeps the original 100 by 50
    // segment.
    line.EndResize(210, 160);
    EXPECT_TRUE(host.bands.isEmpty());
    EXPECT_TRUE(line.BandHidden());
    EXPECT_EQ(line.GetObjectBounds(), QRect(100, 100, 100, 50));
}

TEST(LinePrint, PrintsALineOrAnArrowBetweenItsEnds)
{
    ShapeTestHost host;
    host.shape.Left = 10;
    host.shape.Top = 20;
    TVLLine line(&host);
    line.SetLineDirection(TLineDirection::ldLBRT);
    line.SetObjectBounds(15, 25, 40, 30); // segment (20, 30) to (50, 50)
    TVLPPreview preview;
    preview.Clear();

    // Printed coordinates are page offset plus segment point minus the host shape's origin, scaled
    // by 100: LBRT starts at the left bottom (20, 50), so X1 = (100 + 20 - 10) * 100 = 11000 and
    // Y1 = (200 + 50 - 20) * 100 = 23000.
    line.PrintTo(preview.Document(), 100, 200, 0, 0);
    // Each PrintTo adds an object to the preview canvas; only the newest is checked.
    const auto *plain = dynamic_cast<const TVLPLineObject *>(preview.Canvas()->LastObject());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->TypeCode, static_cast<std::int32_t>(VLPTypeCode::Line));
    EXPECT_EQ(plain->X1, 11000);
    EXPECT_EQ(plain->Y1, 23000);
    EXPECT_EQ(plain->X2, 14000);
    EXPECT_EQ(plain->Y2, 21000);

    // With a head, the line prints as an arrow object instead, and its 2.5 head size is scaled by
    // 100 too.
    line.SetArrows(TArrowStyle::asNone, TArrowStyle::asSolidArrow, 1, 2.5L);
    line.PrintTo(preview.Document(), 100, 200, 0, 0);
    const auto *arrow = dynamic_cast<const TVLPArrowObject *>(preview.Canvas()->LastObject());
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->X1, 11000);
    EXPECT_EQ(arrow->Y2, 21000);
    EXPECT_EQ(arrow->StartKind, 0);
    EXPECT_EQ(arrow->EndKind, 2);
    EXPECT_EQ(arrow->EndSize.Value(), 250);
    EXPECT_EQ(arrow->Direction, 1);
    EXPECT_EQ(line.PropertiesCaption(), QStringLiteral("화살표 등록정보"));
}

TEST(LineFit, FitToSheetJoinsTheLabelsCorners)
{
    ShapeTestHost host;
    host.shape = {12, 8, 60, 40};
    TVLLine line(&host);
    line.SetLineDirection(TLineDirection::ldRTLB);
    // The segment joins the shape's corners and the control adds the 5 mm margin: left 12 - 5 = 7,
    // width 60 + 10 = 70.
    line.FitToSheet();
    EXPECT_EQ(line.ObjectLeftMM(), 7);
    EXPECT_EQ(line.ObjectWidthMM(), 70);
    // RTLB starts at the top right, 5 + 60 = 65 from the control's left, and ends at the bottom, 5
    // + 40 = 45 down.
    EXPECT_EQ(line.StartOffset().x, 65);
    EXPECT_EQ(line.EndOffset().y, 45);
    // Fitting asks the host to update the handles exactly once.
    ASSERT_EQ(host.handleUpdates.size(), 1);
}
