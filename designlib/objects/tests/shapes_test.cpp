#include "designlib/objects/gradrect.h"
#include "designlib/objects/records/objectrecords.h"
#include "designlib/objects/shapes.h"
#include "designlib/objects/tests/shapetesthost.h"
#include "designlib/printengine/page.h"
#include "designlib/printengine/preview.h"
#include "designlib/printengine/recordingcanvas.h"
#include "designlib/printengine/shapes.h"
#include "platform/core/bytestream.h"
#include "platform/graphics/tests/fillcounter.h"

#include <gtest/gtest.h>

namespace {

// 96 dpi, 100 percent: 10 mm is 38 pixels.
void place(TVLGraphic &g, Extended left, Extended top, Extended width, Extended height)
{
    g.SetObjectBounds(left, top, width, height);
}

} // namespace

TEST(ShapeHitTest, HollowShapesAreHitOnlyNearTheirOutline)
{
    ShapeTestHost host;
    TVLRect rect(&host);
    TVLEllipse ellipse(&host);
    for (TVLGraphic *g : {static_cast<TVLGraphic *>(&rect), static_cast<TVLGraphic *>(&ellipse)})
        place(*g, 10, 10, 20, 20); // pixels 38..114 (76 wide)
    ASSERT_EQ(rect.Left(), 38);
    ASSERT_EQ(rect.Width(), 76);

    struct Case
    {
        QPoint p;
        bool hollowRect, filledRect, hollowEllipse, filledEllipse;
    };
    const Case cases[] = {
        {{76, 76}, false, true, false, true},   // centre
        {{38, 76}, true, true, true, true},     // on the left edge
        {{35, 76}, true, true, true, true},     // 3 pixels outside
        {{32, 76}, false, false, false, false}, // 6 pixels outside
        {{44, 76}, false, true, false, true},   // 6 pixels inside
        {{40, 40}, true, true, false, false},   // the box's corner: outside the ellipse
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x() << "," << c.p.y());
        rect.SetBrush({clWhite, BrushStyle::Clear});
        ellipse.SetBrush({clWhite, BrushStyle::Clear});
        EXPECT_EQ(rect.HitTest(c.p.x(), c.p.y()), c.hollowRect);
        EXPECT_EQ(ellipse.HitTest(c.p.x(), c.p.y()), c.hollowEllipse);
        rect.SetBrush({clRed, BrushStyle::Solid});
        ellipse.SetBrush({clRed, BrushStyle::Solid});
        EXPECT_EQ(rect.HitTest(c.p.x(), c.p.y()), c.filledRect);
        EXPECT_EQ(ellipse.HitTest(c.p.x(), c.p.y()), c.filledEllipse);
    }

    // A rounded corner is not hit where the square corner would be.
    rect.SetRoundWidth(5);
    rect.SetRoundHeight(5);
    EXPECT_FALSE(rect.HitTest(38, 38));
    EXPECT_TRUE(rect.HitTest(38, 76));
}

TEST(GradientFill, BandsFollowPrecisionAndDirection)
{
    const TColor start = RGB(255, 0, 0);
    const TColor end = RGB(0, 0, 255);
    auto fill = [&](int precision, TGradDirection dir, DeviceRect r = {0, 0, 40, 10}) {
        QImage img(50, 50, QImage::Format_RGB32);
        img.fill(Qt::white);
        Canvas canvas(&img);
        canvas.setBrush({clLime, BrushStyle::Solid});
        VLDGradientFill(canvas, r, start, precision, dir, end);
        EXPECT_EQ(canvas.brush(), (CanvasBrush{clLime, BrushStyle::Solid})) << "the canvas keeps its brush";
        return img;
    };

    // 100 bands asked over 40 pixels: 40 one-pixel bands, ends exact.
    QImage img = fill(100, TGradDirection::gdLeftToRight);
    for (int x = 0; x < 40; ++x) {
        const int blue = MulDiv(x, 255, 39);
        EXPECT_EQ(img.pixel(x, 5), qRgb(255 - blue, 0, blue)) << x;
    }
    EXPECT_EQ(img.pixel(40, 5), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(5, 10), qRgb(255, 255, 255));

    // Right to left: the end colour at the left edge.
    img = fill(100, TGradDirection::gdRightToLeft);
    EXPECT_EQ(img.pixel(0, 5), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(39, 5), qRgb(255, 0, 0));

    // Vertical runs go down the height.
    img = fill(2, TGradDirection::gdBottomToTop, {0, 0, 10, 40});
    EXPECT_EQ(img.pixel(5, 0), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(5, 19), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(5, 20), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(5, 39), qRgb(255, 0, 0));

    // Precision 1 (or less): the start colour alone.
    for (int precision : {1, 0, -5}) {
        img = fill(precision, TGradDirection::gdRightToLeft);
        EXPECT_EQ(img.pixel(0, 5), qRgb(255, 0, 0));
        EXPECT_EQ(img.pixel(39, 5), qRgb(255, 0, 0));
    }

    // An empty rectangle draws nothing.
    img = fill(10, TGradDirection::gdLeftToRight, {20, 0, 10, 10});
    EXPECT_EQ(img.pixel(15, 5), qRgb(255, 255, 255));
}

// A record whose direction byte is outside the four and whose step count
// is 68 million draws as a left-to-right gradient, one band per pixel at
// most and only where it shows: on the designer, at any zoom, and printed
// at printer resolution.  The byte itself is kept for the file.
TEST(GradientFill, AnUnknownDirectionFromAFileOpensAsADefaultGradientThatDrawsAtOnce)
{
    ShapeTestHost host;
    TVLGradRect source(&host);
    place(source, 0, 0, 5000, 3000); // 5 m by 3 m: 18898 by 11339 pixels
    source.SetPrecision(68'000'000);
    RecordContext context;
    context.designer = &host;
    context.version = 303;
    QByteArray record;
    {
        ByteWriter out(&record);
        VLDFileStream::WriteObject(out, context, source);
    }
    // The common record (74 bytes) and both colours come before the byte.
    ASSERT_EQ(record.at(82), 0);
    record[82] = 9;
    ByteReader in(record);
    const auto read = VLDFileStream::ReadObject(in, context, TObjectType::otGradRect);
    auto &grad = static_cast<TVLGradRect &>(*read);
    EXPECT_EQ(static_cast<int>(grad.Direction()), 9);
    EXPECT_EQ(grad.Precision(), 68'000'000);

    // It looks as a gradient left to right does, on the designer and in a
    // label image.
    TVLGradRect leftToRight(&host);
    TVLGradRect unknown(&host);
    for (TVLGradRect *g : {&leftToRight, &unknown}) {
        place(*g, 1, 1, 20, 8);
        g->SetStartColor(clRed);
        g->SetEndColor(clBlue);
    }
    unknown.SetDirection(static_cast<TGradDirection>(9));
    EXPECT_EQ(paintObject(unknown, {100, 50}, {5, 5}), paintObject(leftToRight, {100, 50}, {5, 5}));
    const auto thumbnail = [](TVLGradRect &g) {
        QImage img(60, 30, QImage::Format_RGB32);
        img.fill(Qt::white);
        Canvas canvas(&img);
        g.DrawToCanvas(canvas, 2);
        return img;
    };
    EXPECT_EQ(thumbnail(unknown), thumbnail(leftToRight));

    // On the designer: a window of 800 pixels shows part of the object.
    FillCounter window(QSize(800, 600));
    {
        QPainter painter(&window);
        painter.translate(-5000, -200);
        Canvas canvas(&painter);
        grad.Paint(canvas);
    }
    EXPECT_GT(window.shapes(), 0);
    EXPECT_LE(window.shapes(), 800 + 8);

    // Printed: the page holds a left-to-right gradient, drawn at 600 dpi
    // on an A4 page with one band per pixel that shows.
    TVLPPreview preview;
    preview.Clear();
    grad.PrintTo(preview.Document(), 0, 0, 0, 0);
    auto *bands = dynamic_cast<TVLPGradRectShape *>(preview.Canvas()->LastObject());
    ASSERT_NE(bands, nullptr);
    EXPECT_EQ(bands->Direction, 0);
    FillCounter page(QSize(4960, 7016), 600);
    {
        Canvas canvas(&page);
        bands->Draw(canvas, 600, nullptr, {});
    }
    EXPECT_LE(page.shapes(), 4960 + 8);
}

// Bands wholly outside what a canvas shows are left out, the others keep
// the colours they have in the whole gradient.
TEST(GradientFill, OnlyTheBandsThatShowAreDrawn)
{
    const auto fill = [](const QPoint &origin, QSize size) {
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter painter(&img);
        painter.translate(origin);
        Canvas canvas(&painter);
        VLDGradientFill(canvas, {0, 0, 1000, 10}, RGB(0, 0, 0), 1000, TGradDirection::gdLeftToRight,
                        RGB(255, 255, 255));
        return img;
    };
    const QImage whole = fill({0, 0}, {1000, 10});
    const QImage part = fill({-600, 0}, {50, 10});
    for (int x = 0; x < 50; ++x)
        EXPECT_EQ(part.pixel(x, 5), whole.pixel(600 + x, 5)) << x;
    FillCounter counter(QSize(50, 10));
    {
        QPainter painter(&counter);
        painter.translate(-600, 0);
        Canvas canvas(&painter);
        VLDGradientFill(canvas, {0, 0, 1000, 10}, clBlack, 1000, TGradDirection::gdLeftToRight, clWhite);
    }
    EXPECT_LE(counter.shapes(), 50 + 8);
}

TEST(ShapePaint, PenStaysInsideTheControl)
{
    ShapeTestHost host;
    TVLRect rect(&host);
    place(rect, 0, 0, 20, 10); // 76 by 38 pixels
    rect.SetBrush({clRed, BrushStyle::Solid});
    rect.SetPen({clBlue, PenStyle::Solid, 1, PenMode::Copy});
    const QPoint o(10, 10);
    const int w = rect.Width(), h = rect.Height();

    // 3-pixel pen: 25.4 / 96 mm per pixel.
    rect.SetPenWidth(3 * 25.4L / 96);
    ASSERT_EQ(rect.Pen().width, 3);
    QImage img = paintObject(rect, {100, 60}, o);
    const int my = o.y() + h / 2;
    EXPECT_EQ(img.pixel(o.x() - 1, my), qRgb(255, 255, 255));
    for (int x : {0, 2, w - 3, w - 1})
        EXPECT_EQ(img.pixel(o.x() + x, my), rgbOf(clBlue)) << x;
    EXPECT_EQ(img.pixel(o.x() + 3, my), rgbOf(clRed));
    EXPECT_EQ(img.pixel(o.x() + w - 4, my), rgbOf(clRed));
    EXPECT_EQ(img.pixel(o.x() + w, my), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(o.x() + w / 2, o.y() + h - 1), rgbOf(clBlue));
    EXPECT_EQ(img.pixel(o.x() + w / 2, o.y() + h), qRgb(255, 255, 255));

    // Pen width 0: the shape fills the control exactly.
    rect.SetPenWidth(0);
    img = paintObject(rect, {100, 60}, o);
    EXPECT_EQ(img.pixel(o.x(), my), rgbOf(clBlue));
    EXPECT_EQ(img.pixel(o.x() + w - 1, my), rgbOf(clBlue));
    EXPECT_EQ(img.pixel(o.x() + w, my), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(o.x() + 1, my), rgbOf(clRed));
}

TEST(ShapePaint, ScreenClipKeepsOnlyTheLabel)
{
    ShapeTestHost host;
    TVLEllipse ellipse(&host);
    place(ellipse, 10, 10, 20, 20); // 38..114 on the designer
    ellipse.SetBrush({clRed, BrushStyle::Solid});
    host.region = QRegion(0, 0, 76, 500); // the label ends at designer x 76
    QImage img = paintObject(ellipse, {100, 100}, {0, 0});
    EXPECT_EQ(img.pixel(30, 38), rgbOf(clRed));
    EXPECT_EQ(img.pixel(45, 38), qRgb(255, 255, 255));
}

TEST(ShapePaint, FramedGradientThumbnailKeepsTheObjectsBrush)
{
    ShapeTestHost host;
    host.layout = 5;
    host.shape.Left = 10;
    host.shape.Top = 10;
    TVLGradRect grad(&host);
    place(grad, 12, 12, 20, 10);
    grad.SetStartColor(clWhite);
    grad.SetEndColor(clBlack);
    grad.SetPrecision(2);
    grad.SetShowFrame(true);
    grad.SetPen({clRed, PenStyle::Solid, 1, PenMode::Copy});
    grad.SetPenWidth(0.5L);
    const CanvasBrush before = grad.Brush();

    QImage img(60, 40, QImage::Format_RGB32);
    img.fill(Qt::green);
    {
        Canvas canvas(&img);
        grad.DrawToCanvas(canvas, 2); // box (4, 4) to (44, 24), pen 1 pixel
    }
    EXPECT_EQ(img.pixel(4, 14), rgbOf(clRed));
    EXPECT_EQ(img.pixel(43, 14), rgbOf(clRed));
    EXPECT_EQ(img.pixel(10, 14), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(30, 14), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(2, 14), qRgb(0, 255, 0));
    EXPECT_EQ(grad.Brush(), before);
}

TEST(ShapePrint, EachShapeRecordsItsPrintObject)
{
    ShapeTestHost host;
    host.shape.Left = 10;
    host.shape.Top = 20;
    host.shape.Width = 80;
    host.shape.Height = 50;
    TVLPPreview preview;
    preview.Clear();
    auto last = [&] { return preview.Canvas()->LastObject(); };

    TVLRect rect(&host);
    place(rect, 15, 25, 30, 20);
    rect.PrintTo(preview.Document(), 100, 200, 0, 0);
    const auto *plain = dynamic_cast<const TVLPRectangleShape *>(last());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->X1, 10500);
    EXPECT_EQ(plain->Y1, 20500);
    EXPECT_EQ(plain->X2, 13500);
    EXPECT_EQ(plain->Y2, 22500);
    EXPECT_EQ(plain->OuterClip.Kind, 0);

    // One radius is enough to round it; the page gets the corner ellipse,
    // twice the radii, as the designer paints it.  The caption stays plain.
    rect.SetRoundWidth(3);
    rect.PrintTo(preview.Document(), 100, 200, 0, 0);
    const auto *round = dynamic_cast<const TVLPRoundRectShape *>(last());
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->RoundWidth, 600);
    EXPECT_EQ(round->RoundHeight, 0);
    EXPECT_FALSE(round->OutlineOnly);
    EXPECT_EQ(rect.PropertiesCaption(), QStringLiteral("사각형 등록정보"));
    rect.SetRoundHeight(2);
    EXPECT_EQ(rect.PropertiesCaption(), QStringLiteral("둥근사각형 등록정보"));

    TVLEllipse ellipse(&host);
    place(ellipse, 15, 25, 30, 20);
    ellipse.PrintTo(preview.Document(), 100, 200, 0, 0);
    const auto *oval = dynamic_cast<const TVLPEllipseShape *>(last());
    ASSERT_NE(oval, nullptr);
    EXPECT_EQ(oval->X2, 13500);
    EXPECT_FALSE(oval->OutlineOnly);

    TVLGradRect grad(&host);
    place(grad, 15, 25, 30, 20);
    grad.SetDirection(TGradDirection::gdBottomToTop);
    grad.SetPrecision(7);
    grad.SetShowFrame(true);
    grad.SetStartColor(clRed);
    grad.PrintTo(preview.Document(), 100, 200, 0, 0);
    const auto *bands = dynamic_cast<const TVLPGradRectShape *>(last());
    ASSERT_NE(bands, nullptr);
    EXPECT_EQ(bands->Y2, 22500);
    EXPECT_EQ(bands->StartColor, clRed);
    EXPECT_EQ(bands->EndColor, clWhite);
    EXPECT_EQ(bands->Direction, 3);
    EXPECT_EQ(bands->Steps, 7);
    EXPECT_TRUE(bands->ShowFrame);
}

TEST(ShapeSelection, RoundedAndEllipticShapesMeetOnlyTheirRegion)
{
    ShapeTestHost host;
    TVLRect rect(&host);
    TVLEllipse ellipse(&host);
    place(rect, 10, 10, 20, 20); // 38..114
    place(ellipse, 10, 10, 20, 20);
    const DeviceRect corner{30, 30, 41, 41};  // over the box's corner only
    const DeviceRect across{30, 70, 200, 80}; // across the middle

    EXPECT_TRUE(rect.IntersectsRect(corner, true)); // plain: the box
    rect.SetRoundWidth(5);
    rect.SetRoundHeight(5);
    EXPECT_FALSE(rect.IntersectsRect(corner, true));
    EXPECT_TRUE(rect.IntersectsRect(across, true));
    EXPECT_FALSE(ellipse.IntersectsRect(corner, true));
    EXPECT_TRUE(ellipse.IntersectsRect(across, true));
    // Wholly inside: the box, for every shape.
    EXPECT_FALSE(ellipse.IntersectsRect(across, false));
    EXPECT_TRUE(ellipse.IntersectsRect({0, 0, 200, 200}, false));
    EXPECT_TRUE(rect.IntersectsRect({0, 0, 200, 200}, false));
}

TEST(ShapeDragShape, RectangleBandHasDoubledCorners)
{
    ShapeTestHost host;
    TVLRect rect(&host);
    const DeviceRect r{0, 0, 100, 50};
    rect.DrawDragShape(r);
    ASSERT_EQ(host.bands.size(), 1);
    EXPECT_EQ(host.bands[0], (BandShape{BandShapeKind::Rectangle, r}));
    rect.DrawDragShape(r);
    rect.SetRoundWidth(2); // 8 pixels
    rect.DrawDragShape(r);
    ASSERT_EQ(host.bands.size(), 1);
    EXPECT_EQ(host.bands[0], (BandShape{BandShapeKind::RoundRect, r, 16, 0}));
}
