/*
 * Drives a shown ImageView and checks the pixels grabbed from its viewport. The tests cover an
 * unscaled picture on white, Zoom mode stretching the picture onto a destination rect and
 * scrolling it, region marking by mouse drags in each mark mode, the region outline per frame
 * type, and a floating copy drawn only inside its shape. Pictures come from the imagingtest
 * helpers. Colours are compared with alpha masked off, or within near's tolerance where the
 * picture is scaled.
 */
#include "platform/imaging/imageview.h"

#include "platform/imaging/region.h"
#include "platform/imaging/tests/imagingtest.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace imaging;

namespace {

// Tolerant comparison for scaled pixels: red, green and blue may each differ by at most 5, and
// alpha is ignored. For example, 0xFA0000 is near 0xFF0000 but 0xF90000 is not.
bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) < 6 && std::abs(qGreen(a) - qGreen(b)) < 6 &&
           std::abs(qBlue(a) - qBlue(b)) < 6;
}

QImage shown(ImageView &view)
{
    // Grabs the viewport rather than the whole view, so grabbed coordinates are viewport
    // coordinates and exclude the scroll bars.
    return view.viewport()->grab().toImage();
}

TEST(ImageView, ShowsThePicturePixelForPixelOnWhite)
{
    ImageView view;
    view.resize(100, 80);
    view.show();
    view.setPicture(test::picture({{0xFF0000, 0x00FF00, 0x0000FF}, {0x000000, 0xFFFFFF, 0x808080}}));
    const QImage image = shown(view);
    // In the default mode each picture pixel lands on exactly one viewport pixel, so exact 24-bit
    // matches are expected.
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(image.pixel(2, 0) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(image.pixel(0, 1) & 0xFFFFFF, 0x000000u);
    // Point (30,30) lies outside the 3×2 picture, so it must show the white background.
    EXPECT_EQ(image.pixel(30, 30) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(view.displaySize(), QSize(3, 2));
}

TEST(ImageView, ZoomMapsTheSourceOntoTheDestinationAndScrolls)
{
    ImageView view;
    view.resize(120, 120);
    view.show();
    view.setPicture(test::picture({{0xFF0000, 0x0000FF}}));
    view.setPaintSizeMode(PaintSizeMode::Zoom);
    view.setAutoRepaint(false);
    view.setDstRect({0, 0, 400, 100});
    view.setDstClipRect({0, 0, 400, 100});
    view.setAutoRepaint(true);
    // The 2×1 picture is stretched to 400×100, wider than the 120-pixel viewport, so a horizontal
    // scroll range must appear.
    EXPECT_EQ(view.displaySize(), QSize(400, 100));
    ASSERT_GT(view.horizontalScrollBar()->maximum(), 0);

    QImage image = shown(view);
    // x = 20 of 400 falls in the left half of the destination, which is the red source pixel; near
    // allows for smoothing.
    EXPECT_TRUE(near(image.pixel(20, 50), 0xFF0000));
    // y = 105 is past the 100-pixel-high destination, so it stays background.
    EXPECT_EQ(image.pixel(20, 105) & 0xFFFFFF, 0xFFFFFFu) << "below the destination";

    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
    image = shown(view);
    // Scrolled fully right, a point 20 pixels from the viewport's right edge shows the
    // destination's right half, the blue pixel.
    EXPECT_TRUE(near(image.pixel(view.viewport()->width() - 20, 50), 0x0000FF));

    view.setPaintSizeMode(PaintSizeMode::Normal);
    // In Normal mode the 2×1 picture fits the viewport unscaled, so the scroll range collapses to
    // zero.
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
}

} // namespace

namespace {

TEST(ImageView, MarksEachShapeByMouse)
{
    ImageView view;
    view.resize(200, 200);
    view.show();
    view.setPicture(imaging::test::ramp(100, 80));
    struct Case
    {
        RegionMarkMode mode;
        std::vector<QPoint> path; // picture points from press to release
        QRect bounds;
        // Records whether (10,40), the bounds' bottom-left corner, is inside the shape. Only the
        // rectangle holds it; the freehand triangle (10,10),(50,10),(50,40) lies above its
        // diagonal.
        bool cornerInside;
    } cases[] = {
        {RegionMarkMode::Rectangle, {{10, 10}, {50, 40}}, QRect(QPoint(10, 10), QPoint(50, 40)), true},
        {RegionMarkMode::Ellipse, {{10, 10}, {50, 40}}, QRect(QPoint(10, 10), QPoint(50, 40)), false},
        {RegionMarkMode::RoundRect, {{10, 10}, {50, 40}}, QRect(QPoint(10, 10), QPoint(50, 40)), false},
        {RegionMarkMode::FreeHand,
         {{10, 10}, {50, 10}, {50, 40}, {10, 10}},
         QRect(QPoint(10, 10), QPoint(50, 40)),
         false},
        {RegionMarkMode::None, {{10, 10}, {50, 40}}, QRect(), false},
    };
    for (const Case &c : cases) {
        // Each case starts from a fresh picture, so the expected bounds, including None's empty
        // QRect, come from that case's drag alone.
        view.setPicture(imaging::test::ramp(100, 80));
        view.setRegionMarkMode(c.mode);
        int marked = 0;
        QObject::connect(&view, &ImageView::regionMarked, [&] { ++marked; });
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, c.path.front());
        for (size_t i = 1; i < c.path.size(); ++i)
            QTest::mouseMove(view.viewport(), c.path[i]);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, c.path.back());
        // Drops the lambda, which holds a reference to this iteration's counter, before the
        // counter goes out of scope.
        view.disconnect();
        EXPECT_EQ(marked, c.mode == RegionMarkMode::None ? 0 : 1) << int(c.mode);
        EXPECT_EQ(regionBounds(view.picture()), c.bounds) << int(c.mode);
        // (40,20) lies inside every expected shape; for the ellipse centred at (30,25) with radii
        // 20 and 15, (10/20)²+(5/15)² ≈ 0.36 < 1.
        if (view.picture().hasRegion()) {
            EXPECT_TRUE(view.picture().region()->contains({40, 20})) << int(c.mode);
            EXPECT_EQ(view.picture().region()->contains({10, 40}), c.cornerInside) << int(c.mode);
        }
    }
}

TEST(ImageView, OutlinesTheRegionByItsFrameType)
{
    ImageView view;
    view.resize(60, 60);
    view.show();
    view.setPicture(setRegion(blankImage(40, 40, 0x808080), rectRegion({10, 10, 20, 20})));
    // The outline's edge pixels are black or white; the picture is grey.
    const auto outline = [&] {
        const QImage image = shown(view);
        QVector<QRgb> edge;
        // Samples row 10 from x = 10 to 29, the top edge of the 20×20 region at (10,10).
        for (int x = 10; x < 30; ++x)
            edge.append(image.pixel(x, 10) & 0xFFFFFF);
        return edge;
    };
    const struct
    {
        int type;
        bool drawn, walks;
    } cases[] = {{0, false, false}, {1, true, false}, {2, true, true}};
    for (const auto &c : cases) {
        view.setRegionFrameType(c.type);
        const QVector<QRgb> before = outline();
        // When an outline is drawn, none of the 20 edge pixels may still be grey; when it is not,
        // all 20 must be.
        EXPECT_EQ(before.count(0x808080), c.drawn ? 0 : before.size()) << c.type;
        // A walking outline moves within a few of its steps, however loaded
        // the machine; a still one has had as long to move and has not.
        const bool moved = QTest::qWaitFor([&] { return outline() != before; }, c.walks ? 5000 : 450);
        EXPECT_EQ(moved, c.walks) << c.type;
    }
}

TEST(ImageView, DrawsTheFloatingCopyInsideItsShapeOnly)
{
    ImageView view;
    view.resize(120, 120);
    view.show();
    view.setPicture(blankImage(100, 100, 0xFFFFFF));
    // An ellipse of odd width and height, its copy black.
    const Image marked = setRegion(blankImage(100, 100, 0x000000), ellipseRegion({0, 0, 61, 41}));
    // The floater's rect matches the ellipse's size at offset (10,10), so shape point (x,y)
    // appears at viewport (10+x,10+y).
    view.setFloater(floatingCopy(marked), QRect(10, 10, 61, 41));
    view.setFloaterVisible(true);
    const QImage image = shown(view);
    const Region &shape = *marked.region();
    int inside = 0;
    // Rows near the edges and through the middle, where a shifted row shows.
    for (int y : {0, 1, 2, 10, 20, 30, 38, 39, 40})
        for (int x = 0; x < 61; ++x) {
            const bool in = shape.contains({x, y});
            inside += in;
            // ASSERT stops at the first mismatch instead of reporting every sampled pixel.
            ASSERT_EQ(image.pixel(10 + x, 10 + y) & 0xFFFFFF, in ? 0x000000u : 0xFFFFFFu) << x << "," << y;
        }
    // Requires more than 274 of the 549 sampled points (61·9/2 in integer arithmetic) to be
    // inside, so a near-empty shape cannot pass.
    EXPECT_GT(inside, 61 * 9 / 2);
}

} // namespace
