/*
 * Pins down the pixel rules of Canvas on plain RGB32 images: box shapes, thin and wide pens, dash
 * patterns, lines, polygons, brush fills and hatches, clip regions, stretched images, resolution
 * and font size, and stored style bytes. Most tests draw through draw, which hands a fresh canvas
 * on a white image to a lambda. They then measure the result with inked, the bounding box of
 * non-white pixels, or with countInk, or probe single pixels against white, black and red.
 */
#include "platform/graphics/canvas.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kRed = 0xFFFF0000;

QImage blank(int w = 60, int h = 40)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// Bounding box (edges exclusive) of every pixel that is not white.
DeviceRect inked(const QImage &img)
{
    // Starts inverted, with left and top at the image size and right and bottom at zero, so the
    // first inked pixel sets all four edges. If nothing is inked the box stays empty and a default
    // DeviceRect is returned.
    DeviceRect r{img.width(), img.height(), 0, 0};
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != kWhite) {
                r.left = std::min(r.left, x);
                r.top = std::min(r.top, y);
                // x + 1 keeps the right edge exclusive, as the canvas's rectangles are: a last
                // inked pixel at x 29 gives right 30.
                r.right = std::max(r.right, x + 1);
                r.bottom = std::max(r.bottom, y + 1);
            }
    return r.isEmpty() ? DeviceRect{} : r;
}

int countInk(const QImage &img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) != kWhite;
    return n;
}

template <typename F> QImage draw(F &&f, int w = 60, int h = 40)
{
    // Defaults to 60 by 40. The canvas goes out of scope before the image is returned.
    QImage img = blank(w, h);
    Canvas c(&img);
    f(c);
    return img;
}

} // namespace

TEST(Canvas, BoxShapesStayInsideTheirBoxWithExclusiveEdges)
{
    const DeviceRect box{10, 8, 30, 20};
    // The three shapes share one box with a solid red brush and the default pen. Each must ink
    // exactly the box, right and bottom exclusive, with red in its middle.
    for (int shape = 0; shape < 3; ++shape) {
        const QImage img = draw([&](Canvas &c) {
            c.setBrush({clRed, BrushStyle::Solid});
            if (shape == 0)
                c.rectangle(box);
            else if (shape == 1)
                c.ellipse(box);
            else
                c.roundRect(box, 8, 6);
        });
        EXPECT_EQ(inked(img), box) << "shape " << shape;
        EXPECT_EQ(img.pixel(20, 14), kRed) << "shape " << shape;
    }
    // A rectangle's thin outline runs along the first and last pixels.
    const QImage rect = draw([&](Canvas &c) { c.rectangle(box); });
    // The outline runs along x 10 and 29 and row 19, one pixel inside the exclusive edges 30 and
    // 20; x 28 lies inside and stays white.
    EXPECT_EQ(rect.pixel(10, 14), kBlack);
    EXPECT_EQ(rect.pixel(29, 14), kBlack);
    EXPECT_EQ(rect.pixel(20, 19), kBlack);
    EXPECT_EQ(rect.pixel(28, 14), kWhite);
    // Swapped edges are put in order.
    EXPECT_EQ(inked(draw([&](Canvas &c) { c.ellipse({30, 20, 10, 8}); })), box);
}

TEST(Canvas, SmallEllipseSpansItsBoxExactly)
{
    // 7-pixel heads become (x - 3, y - 3, x + 3, y + 3): six pixels across.
    const QImage img = draw([](Canvas &c) {
        c.setBrush({clBlack, BrushStyle::Solid});
        c.ellipse({17, 17, 23, 23});
    });
    EXPECT_EQ(inked(img), (DeviceRect{17, 17, 23, 23}));
}

TEST(Canvas, ShapeWithoutOutlineIsOnePixelSmaller)
{
    const QImage img = draw([](Canvas &c) {
        c.setPenStyle(PenStyle::Clear);
        c.setBrush({clRed, BrushStyle::Solid});
        c.rectangle({10, 8, 30, 20});
    });
    // With a clear pen the fill stops one pixel short on the right and bottom: the box 10..30 by
    // 8..20 inks only up to 29 and 19.
    EXPECT_EQ(inked(img), (DeviceRect{10, 8, 29, 19}));
}

TEST(Canvas, RoundRectCornersFollowTheCornerEllipse)
{
    const QImage img = draw([](Canvas &c) {
        c.setBrush({clRed, BrushStyle::Solid});
        c.roundRect({10, 5, 50, 35}, 20, 10);
    });
    EXPECT_EQ(img.pixel(11, 6), kWhite);  // cut by the 20 x 10 corner ellipse
    EXPECT_EQ(img.pixel(20, 5), kBlack);  // straight top edge after 10 px
    EXPECT_EQ(img.pixel(10, 20), kBlack); // straight left edge after 5 px
    EXPECT_EQ(img.pixel(30, 20), kRed);
}

TEST(Canvas, WidePensSpreadAroundTheOutlineOrStayInsideTheFrame)
{
    const DeviceRect box{10, 8, 30, 20};
    const QImage centred = draw([&](Canvas &c) {
        c.setPen({clBlack, PenStyle::Solid, 3});
        c.setBrushStyle(BrushStyle::Clear);
        c.rectangle(box);
    });
    // A 3-pixel pen centred on the thin outline reaches one pixel outside the box on each side and
    // one pixel inside. Ink spans 9..31 by 7..21, and column 11 is the last inked one.
    EXPECT_EQ(inked(centred), (DeviceRect{9, 7, 31, 21}));
    EXPECT_EQ(centred.pixel(11, 14), kBlack);
    EXPECT_EQ(centred.pixel(12, 14), kWhite);

    const QImage inside = draw([&](Canvas &c) {
        c.setPen({clBlack, PenStyle::InsideFrame, 3});
        c.setBrushStyle(BrushStyle::Clear);
        c.rectangle(box);
        c.ellipse({35, 5, 55, 35});
    });
    // InsideFrame keeps the whole 3-pixel stroke inside the box. The rectangle inks x 10 to 12,
    // and the ellipse touches rows 5 and 34 of its 5..35 box.
    EXPECT_EQ(inked(inside), (DeviceRect{10, 5, 55, 35}));
    EXPECT_EQ(inside.pixel(12, 14), kBlack);
    EXPECT_EQ(inside.pixel(13, 14), kWhite);
    EXPECT_EQ(inside.pixel(45, 5), kBlack);
    EXPECT_EQ(inside.pixel(45, 34), kBlack);
}

TEST(Canvas, ThinLinesCoverTheirStartAndLeaveOutTheirEnd)
{
    struct Case
    {
        QPoint from, to;
    };
    const Case cases[] = {
        {{10, 20}, {40, 20}}, {{40, 20}, {10, 20}}, {{20, 5}, {20, 35}},  {{20, 35}, {20, 5}},
        {{10, 5}, {40, 25}},  {{40, 25}, {10, 5}},  {{10, 30}, {30, 10}}, {{30, 10}, {10, 30}},
        {{12, 30}, {15, 5}},  {{15, 5}, {12, 30}},
    };
    // Horizontal, vertical, diagonal and steep lines are each drawn in both directions. Each must
    // ink its start, leave its end white, leave the pen at the end, and ink exactly one pixel per
    // step.
    for (const Case &k : cases) {
        const QImage img = draw([&](Canvas &c) {
            c.moveTo(k.from.x(), k.from.y());
            c.lineTo(k.to.x(), k.to.y());
            EXPECT_EQ(c.penPos(), k.to);
        });
        // The step count is the larger of |dx| and |dy|: a line from 10,5 to 40,25 inks 30 pixels.
        const int steps = std::max(std::abs(k.to.x() - k.from.x()), std::abs(k.to.y() - k.from.y()));
        EXPECT_EQ(img.pixel(k.from), kBlack) << k.from.x() << "," << k.from.y();
        EXPECT_EQ(img.pixel(k.to), kWhite) << k.to.x() << "," << k.to.y();
        EXPECT_EQ(countInk(img), steps) << k.from.x() << "," << k.from.y();
    }
}

TEST(Canvas, StyledThinPensDrawTheirDashPatterns)
{
    struct Case
    {
        PenStyle style;
        const char *row;
    };
    // Each row is the first 24 pixels of a thin line from x 0. The patterns are built of 3-pixel
    // units, a dot being 3 on and 3 off, and InsideFrame draws as Solid at width 1.
    const Case cases[] = {
        {PenStyle::Dot, "###...###...###...###..."},     {PenStyle::Dash, "##################......"},
        {PenStyle::DashDot, "#########......###......"}, {PenStyle::DashDotDot, "#########...###...###..."},
        {PenStyle::Solid, "########################"},   {PenStyle::InsideFrame, "########################"},
        {PenStyle::Clear, "........................"},
    };
    for (const Case &k : cases) {
        const QImage img = draw([&](Canvas &c) {
            c.setBrushStyle(BrushStyle::Clear);
            c.setPen({clBlack, k.style, 1});
            c.moveTo(0, 3);
            c.lineTo(30, 3);
        });
        QString row;
        for (int x = 0; x < 24; ++x)
            row += img.pixel(x, 3) == kBlack ? '#' : '.';
        EXPECT_EQ(row, QString::fromLatin1(k.row)) << int(k.style);
    }
}

TEST(Canvas, WideStyledPenDrawsSolid)
{
    const QImage img = draw([](Canvas &c) {
        c.setPen({clBlack, PenStyle::Dot, 4});
        c.moveTo(10, 20);
        c.lineTo(50, 20);
    });
    for (int x = 10; x < 50; ++x)
        ASSERT_EQ(img.pixel(x, 20), kBlack) << x;
    // A 4-pixel pen ignores the dot style and covers exactly 4 rows at x 30.
    int rows = 0;
    for (int y = 0; y < 40; ++y)
        rows += img.pixel(30, y) == kBlack;
    EXPECT_EQ(rows, 4);
}

TEST(Canvas, PolylineAndPolygon)
{
    const QImage line = draw([](Canvas &c) { c.polyline({{10, 10}, {30, 10}, {30, 30}}); });
    // The corner at 30,10 is inked, but, as with lineTo, the final point 30,30 is not.
    EXPECT_EQ(line.pixel(10, 10), kBlack);
    EXPECT_EQ(line.pixel(30, 10), kBlack);
    EXPECT_EQ(line.pixel(30, 29), kBlack);
    EXPECT_EQ(line.pixel(30, 30), kWhite);

    const QImage poly = draw([](Canvas &c) {
        c.setBrush({clRed, BrushStyle::Solid});
        c.polygon({{10, 5}, {50, 5}, {30, 35}});
    });
    EXPECT_EQ(poly.pixel(30, 12), kRed);
    EXPECT_EQ(poly.pixel(10, 5), kBlack);
    // 12,30 lies left of the slanted edge from 10,5 to 30,35, which is near x 26.7 at that row, so
    // it must stay white.
    EXPECT_EQ(poly.pixel(12, 30), kWhite);
}

TEST(Canvas, FillRectUsesTheBrushAlone)
{
    const QImage solid = draw([](Canvas &c) {
        c.setPen({clBlack, PenStyle::Solid, 5});
        c.setBrush({clRed, BrushStyle::Solid});
        c.fillRect({10, 10, 20, 15});
    });
    // fillRect ignores the 5-pixel pen, so the ink is exactly the rectangle.
    EXPECT_EQ(inked(solid), (DeviceRect{10, 10, 20, 15}));
    EXPECT_EQ(solid.pixel(15, 12), kRed);

    EXPECT_EQ(countInk(draw([](Canvas &c) {
                  c.setBrush({clRed, BrushStyle::Clear});
                  c.fillRect({10, 10, 20, 15});
              })),
              0);
    // Left 20 beyond right 10 draws nothing; unlike ellipse, fillRect does not reorder swapped
    // edges.
    EXPECT_EQ(countInk(draw([](Canvas &c) { c.fillRect({20, 10, 10, 15}); })), 0);
}

TEST(Canvas, HatchBrushesLeaveTheirGapsUntouched)
{
    const BrushStyle hatches[] = {BrushStyle::Horizontal, BrushStyle::Vertical, BrushStyle::FDiagonal,
                                  BrushStyle::BDiagonal,  BrushStyle::Cross,    BrushStyle::DiagCross};
    for (BrushStyle style : hatches) {
        const QImage img = draw([&](Canvas &c) {
            c.setBrush({clRed, style});
            c.fillRect({0, 0, 32, 32});
        });
        const int ink = countInk(img);
        // Each hatch must cover more than 64 and fewer than 512 of the 1024 pixels: its lines are
        // drawn and its gaps stay white.
        EXPECT_GT(ink, 32 * 32 / 16) << int(style);
        EXPECT_LT(ink, 32 * 32 / 2) << int(style);
    }
    const QImage horizontal = draw([](Canvas &c) {
        c.setBrush({clRed, BrushStyle::Horizontal});
        c.fillRect({0, 0, 32, 32});
    });
    for (int y = 0; y < 32; ++y) // every row is either a hatch line or a gap
        EXPECT_EQ(horizontal.pixel(3, y), horizontal.pixel(20, y)) << y;
}

TEST(Canvas, ClipRegionsCombineAndCanBeRemoved)
{
    const QImage img = draw([](Canvas &c) {
        c.setBrush({clRed, BrushStyle::Solid});
        c.setPenStyle(PenStyle::Clear);
        QRegion r = Canvas::ellipticRegion({0, 0, 40, 40});
        // Subtracting the square cuts a hole in the elliptic clip, which the fill must leave
        // white.
        r -= Canvas::rectRegion({15, 15, 25, 25});
        c.setClipRegion(r);
        EXPECT_TRUE(c.hasClipRegion());
        c.fillRect({0, 0, 60, 40});
        c.removeClipRegion();
        EXPECT_FALSE(c.hasClipRegion());
        c.fillRect({50, 0, 60, 10});
    });
    EXPECT_EQ(img.pixel(20, 5), kRed);    // inside the ellipse
    EXPECT_EQ(img.pixel(20, 20), kWhite); // the cut-out
    EXPECT_EQ(img.pixel(1, 1), kWhite);   // outside the ellipse
    EXPECT_EQ(img.pixel(45, 5), kWhite);
    EXPECT_EQ(img.pixel(55, 5), kRed); // drawn after removal
    // Regions keep the exclusive right and bottom edges.
    EXPECT_EQ(Canvas::rectRegion({2, 3, 12, 8}).boundingRect(), QRect(2, 3, 10, 5));
    EXPECT_EQ(Canvas::ellipticRegion({2, 3, 12, 8}).boundingRect(), QRect(2, 3, 10, 5));
    EXPECT_EQ(Canvas::roundRectRegion({2, 3, 12, 8}, 4, 4).boundingRect(), QRect(2, 3, 10, 5));
    // A 20 by 20 corner ellipse rounds off 1,1 but keeps 20,1 on the top edge. 40,20 falls outside
    // because the right edge is exclusive.
    const QRegion rounded = Canvas::roundRectRegion({0, 0, 40, 40}, 20, 20);
    EXPECT_FALSE(rounded.contains(QPoint(1, 1)));
    EXPECT_TRUE(rounded.contains(QPoint(20, 1)));
    EXPECT_TRUE(rounded.contains(QPoint(20, 20)));
    EXPECT_FALSE(rounded.contains(QPoint(40, 20)));
}

TEST(Canvas, StretchDrawScalesWithoutSmoothing)
{
    QImage src(2, 1, QImage::Format_RGB32);
    src.setPixel(0, 0, kRed);
    src.setPixel(1, 0, kBlack);
    // A 2 by 1 image stretched to 20 by 10 makes each source pixel 10 wide, with no blended column
    // at the seam between x 19 and 20.
    const QImage img = draw([&](Canvas &c) { c.stretchDraw({10, 10, 30, 20}, src); });
    EXPECT_EQ(inked(img), (DeviceRect{10, 10, 30, 20}));
    EXPECT_EQ(img.pixel(19, 15), kRed);
    EXPECT_EQ(img.pixel(20, 15), kBlack);
}

TEST(Canvas, ResolutionAndFontSizeComeFromTheTargetUnlessSet)
{
    QImage img = blank();
    // 10000 dots per metre gives 254 dpi, since an inch is 0.0254 m.
    img.setDotsPerMeterX(10000); // 254 dpi
    img.setDotsPerMeterY(10000);
    Canvas c(&img);
    EXPECT_EQ(c.dpi(), 254);
    EXPECT_EQ(c.pageRect(), (DeviceRect{0, 0, 60, 40}));
    c.setFont({clBlack, QStringLiteral("Arial"), 12, FontBold | FontUnderline});
    EXPECT_EQ(c.qtFont().pixelSize(), 42); // 12 pt at 254 dpi, rounded
    EXPECT_TRUE(c.qtFont().bold());
    EXPECT_TRUE(c.qtFont().underline());
    EXPECT_FALSE(c.qtFont().italic());
    c.setDpi(600);
    EXPECT_EQ(c.dpi(), 600);
    // 12 pt at 600 dpi is 12 * 600 / 72 = 100 pixels. setFontPixelsPerInch(96) then overrides the
    // dpi for fonts only, giving 16.
    EXPECT_EQ(c.qtFont().pixelSize(), 100);
    c.setFontPixelsPerInch(96);
    EXPECT_EQ(c.qtFont().pixelSize(), 16);
    // Zero drops the override and returns to the image's own 254 dpi.
    c.setDpi(0);
    EXPECT_EQ(c.dpi(), 254);
    c.setPageRect({0, 0, 5000, 7000});
    EXPECT_EQ(c.pageRect(), (DeviceRect{0, 0, 5000, 7000}));
}

TEST(CanvasRecords, StoredStyleBytesOutOfRangeFallBackToTheFirst)
{
    // Pen bytes run up to 6, InsideFrame, and brush bytes up to 7, DiagCross; larger values map to
    // Solid.
    EXPECT_EQ(penStyleFromByte(6), PenStyle::InsideFrame);
    EXPECT_EQ(penStyleFromByte(7), PenStyle::Solid);
    EXPECT_EQ(brushStyleFromByte(7), BrushStyle::DiagCross);
    EXPECT_EQ(brushStyleFromByte(200), BrushStyle::Solid);
}
