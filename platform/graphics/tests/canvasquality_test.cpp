// The two qualities of the canvas: the exact one keeps its pixels (printers,
// PDF, recorded pages and label images draw what stored designs were made
// under), the screen one smooths curves, slants, letters and pictures.
#include "platform/graphics/canvas.h"
#include "platform/graphics/screenpainting.h"

#include <QCryptographicHash>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Curves, slanted lines, letters (upright, turned and as outlines) and a
// stretched picture: everything a screen canvas would smooth.
CanvasFont font(const char *name, int size, TColor color, int escapement)
{
    CanvasFont f;
    f.name = QString::fromUtf8(name);
    f.size = size;
    f.color = color;
    f.escapement = escapement;
    return f;
}

void curvedScene(Canvas &c)
{
    c.setBrush({clYellow, BrushStyle::Solid});
    c.setPen({clBlack, PenStyle::Solid, 1});
    c.ellipse({4, 4, 70, 50});
    c.setPen({clBlue, PenStyle::Solid, 4});
    c.ellipse({80, 6, 150, 60});
    c.setPen({clRed, PenStyle::Solid, 1});
    c.roundRect({8, 64, 90, 110}, 24, 18);
    c.moveTo(100, 70);
    c.lineTo(190, 115);
    c.moveTo(190, 66);
    c.lineTo(110, 112);
    c.setBrush({clLime, BrushStyle::Solid});
    c.polygon({{150, 10}, {195, 30}, {170, 58}});
    c.setBrush({clWhite, BrushStyle::Clear});
    c.setFont(font("굴림", 14, clNavy, 0));
    c.textOut(10, 118, QStringLiteral("가나 AB"));
    c.setFont(font("Arial", 12, clMaroon, 300));
    c.textOut(120, 150, QStringLiteral("Turned"));
    c.setFont(font("Arial", 20, clBlack, 0));
    c.setPen({clPurple, PenStyle::Solid, 1});
    c.beginPath();
    c.textOut(60, 140, QStringLiteral("Word"));
    c.endPath();
    c.strokePath();
    QImage small(4, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            small.setPixel(x, y, qRgb(60 * x, 80 * y, 200));
    c.stretchDraw({150, 130, 198, 178}, small);
}

QImage drawnExactly()
{
    QImage image(200, 180, QImage::Format_RGB32);
    image.fill(Qt::white);
    Canvas c(&image);
    curvedScene(c);
    return image;
}

std::string digest(const QImage &image)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int y = 0; y < image.height(); ++y)
        hash.addData(
            QByteArrayView(reinterpret_cast<const char *>(image.constScanLine(y)), image.width() * 4));
    return hash.result().toHex().toStdString();
}

} // namespace

// The digests are those of the same scene drawn, and recorded and
// replayed, before the canvas learnt to draw for the screen: not one pixel
// of the exact drawing moved.
TEST(CanvasExact, DrawsEveryPixelAsBeforeTheScreenSwitch)
{
    EXPECT_EQ(digest(drawnExactly()), "626cdca3a9360f98ebdbfa65736111c06003b52c");
    QPicture picture;
    {
        Canvas c(&picture);
        curvedScene(c);
    }
    QImage replayed(200, 180, QImage::Format_RGB32);
    replayed.fill(Qt::white);
    {
        QPainter p(&replayed);
        p.drawPicture(0, 0, picture);
    }
    EXPECT_EQ(digest(replayed), "dbf1775cbf165ff675b65590ba502fbbd710f69b");
}

namespace {

enum class Target { Exact, Screen };

QImage drawnOnScreen(const std::function<void(Canvas &)> &paint, Target target = Target::Screen)
{
    QImage image(120, 90, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    std::optional<ScreenPainting> screen;
    if (target == Target::Screen)
        screen.emplace(painter);
    Canvas c(&painter);
    paint(c);
    return image;
}

// Pixels of a colour other than the ones given: the blends of smoothing.
int blends(const QImage &image, std::initializer_list<QRgb> pure)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (std::find(pure.begin(), pure.end(), image.pixel(x, y) | 0xFF000000) == pure.end())
                ++n;
    return n;
}

// The smallest rectangle holding every pixel that is not white.
QRect inked(const QImage &image)
{
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                r |= QRect(x, y, 1, 1);
    return r;
}

} // namespace

TEST(CanvasScreen, SmoothsCurvesAndSlantsInsideTheirExactBounds)
{
    const QRgb white = 0xFFFFFFFF, black = 0xFF000000, yellow = 0xFFFFFF00;
    struct Case
    {
        const char *name;
        std::function<void(Canvas &)> paint;
    };
    const Case cases[] = {
        {"thin ellipse",
         [](Canvas &c) {
             c.setBrush({clYellow, BrushStyle::Solid});
             c.setPen({clBlack, PenStyle::Solid, 1});
             c.ellipse({10, 10, 100, 80});
         }},
        {"wide round rectangle",
         [](Canvas &c) {
             c.setBrush({clYellow, BrushStyle::Solid});
             c.setPen({clBlack, PenStyle::Solid, 5});
             c.roundRect({10, 10, 100, 80}, 40, 30);
         }},
        {"slanted line",
         [](Canvas &c) {
             c.setPen({clBlack, PenStyle::Solid, 1});
             c.moveTo(10, 10);
             c.lineTo(100, 60);
         }},
        {"slanted polygon",
         [](Canvas &c) {
             c.setBrush({clYellow, BrushStyle::Solid});
             c.setPen({clBlack, PenStyle::Solid, 1});
             c.polygon({{10, 10}, {100, 30}, {40, 80}});
         }},
        {"letters' outlines",
         [](Canvas &c) {
             CanvasFont f;
             f.size = 36;
             c.setFont(f);
             c.setPen({clBlack, PenStyle::Solid, 1});
             c.beginPath();
             c.textOut(10, 10, QStringLiteral("WO"));
             c.endPath();
             c.strokePath();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage exact = drawnOnScreen(c.paint, Target::Exact);
        const QImage screen = drawnOnScreen(c.paint);
        EXPECT_EQ(blends(exact, {white, black, yellow}), 0);
        EXPECT_GT(blends(screen, {white, black, yellow}), 20);
        // Smoothing shades the same figure: it neither moves nor grows
        // beyond the exact one's pixels by more than the shading.
        EXPECT_LE(std::abs(inked(screen).left() - inked(exact).left()), 1);
        EXPECT_LE(std::abs(inked(screen).top() - inked(exact).top()), 1);
        EXPECT_LE(std::abs(inked(screen).right() - inked(exact).right()), 1);
        EXPECT_LE(std::abs(inked(screen).bottom() - inked(exact).bottom()), 1);
    }
}

TEST(CanvasScreen, TheMarkHoldsWhileItLivesAndForItsPainterOnly)
{
    QImage a(10, 10, QImage::Format_RGB32), b(10, 10, QImage::Format_RGB32);
    QPainter pa(&a), pb(&b);
    {
        const ScreenPainting screen(pa);
        EXPECT_TRUE(ScreenPainting::holds(&pa));
        EXPECT_FALSE(ScreenPainting::holds(&pb));
        {
            const ScreenPainting again(pa);
            EXPECT_TRUE(ScreenPainting::holds(&pa));
        }
        EXPECT_TRUE(ScreenPainting::holds(&pa));
        // A canvas on the marked painter smooths pictures; one on another
        // painter does not.
        Canvas onScreen(&pa);
        EXPECT_TRUE(pa.testRenderHint(QPainter::SmoothPixmapTransform));
        Canvas exact(&pb);
        EXPECT_FALSE(pb.testRenderHint(QPainter::SmoothPixmapTransform));
    }
    EXPECT_FALSE(ScreenPainting::holds(&pa));
}

TEST(CanvasScreen, StraightEdgesKeepTheirExactPixels)
{
    const auto straight = [](Canvas &c) {
        c.setBrush({clYellow, BrushStyle::Solid});
        c.setPen({clBlack, PenStyle::Solid, 1});
        c.rectangle({5, 5, 60, 40});
        c.setPen({clBlue, PenStyle::Solid, 3});
        c.roundRect({70, 5, 110, 40}, 0, 0);
        c.setPen({clRed, PenStyle::Dot, 1});
        c.moveTo(5, 60);
        c.lineTo(110, 60);
        c.lineTo(110, 85);
        c.polygon({{10, 70}, {40, 70}, {40, 85}, {10, 85}});
        c.setBrush({clGreen, BrushStyle::DiagCross});
        c.fillRect({50, 65, 100, 85});
    };
    EXPECT_EQ(drawnOnScreen(straight), drawnOnScreen(straight, Target::Exact));
}

TEST(CanvasScreen, StretchedPicturesAreBlendedOnTheScreenOnly)
{
    QImage checks(2, 2, QImage::Format_RGB32);
    checks.setPixel(0, 0, qRgb(0, 0, 0));
    checks.setPixel(1, 1, qRgb(0, 0, 0));
    checks.setPixel(1, 0, qRgb(255, 255, 255));
    checks.setPixel(0, 1, qRgb(255, 255, 255));
    const auto stretched = [&](Canvas &c) { c.stretchDraw({0, 0, 120, 90}, checks); };
    const QRgb white = 0xFFFFFFFF, black = 0xFF000000;
    EXPECT_EQ(blends(drawnOnScreen(stretched, Target::Exact), {white, black}), 0);
    EXPECT_GT(blends(drawnOnScreen(stretched), {white, black}), 100);
}

// A wide pen smoothed on the screen still lays its straight stretches on
// whole pixels, as the exact drawing does: a 2-pixel outline shows two
// solid rows and columns, with no shaded ones beside them.  Probes cross
// the straight stretches of each figure away from its curves and slants.
TEST(CanvasScreen, WidePensKeepTheirStraightStretchesOnWholePixels)
{
    struct Case
    {
        const char *name;
        int width;
        bool polygon;
        QList<QRect> probes; // one pixel wide or high
    };
    const QList<QRect> boxProbes = {QRect(55, 0, 1, 30), QRect(55, 60, 1, 30), QRect(0, 45, 30, 1),
                                    QRect(90, 45, 30, 1)};
    const QList<QRect> triangleProbes = {QRect(0, 50, 30, 1), QRect(40, 55, 1, 35)};
    const Case cases[] = {
        {"round rectangle, 2 pixels", 2, false, boxProbes},
        {"round rectangle, 3 pixels", 3, false, boxProbes},
        {"round rectangle, 4 pixels", 4, false, boxProbes},
        {"slanted polygon, 2 pixels", 2, true, triangleProbes},
        {"slanted polygon, 4 pixels", 4, true, triangleProbes},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto paint = [&c](Canvas &canvas) {
            canvas.setBrush({clWhite, BrushStyle::Clear});
            canvas.setPen({clRed, PenStyle::Solid, c.width});
            if (c.polygon)
                canvas.polygon({{10, 10}, {10, 70}, {100, 70}});
            else
                canvas.roundRect({10, 10, 100, 80}, 24, 18);
        };
        const QImage exact = drawnOnScreen(paint, Target::Exact);
        const QImage screen = drawnOnScreen(paint);
        EXPECT_GT(blends(screen, {0xFFFFFFFF, 0xFFFF0000}), 0); // the curves and slants are smoothed
        QStringList moved;
        for (const QRect &probe : c.probes)
            for (int y = probe.top(); y <= probe.bottom(); ++y)
                for (int x = probe.left(); x <= probe.right(); ++x)
                    if (screen.pixel(x, y) != exact.pixel(x, y))
                        moved.append(QStringLiteral("(%1,%2)").arg(x).arg(y));
        EXPECT_TRUE(moved.isEmpty()) << moved.join(' ').toStdString();
    }
}
