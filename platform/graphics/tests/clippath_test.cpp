/*
 * Checks that selecting a shape's clip path on a Canvas clips the same pixels as the matching
 * Canvas region. Each case fills a white image black, once through the path and once through the
 * region, and compares the two pixel by pixel. Differences are allowed only in a one-pixel band
 * around the region's border, and none for the rectangle and square-corner cases.
 */
#include "platform/graphics/clippath.h"

#include "platform/graphics/canvas.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Black over white through the clip selected by select.
QImage filledThrough(QSize size, const std::function<void(Canvas &)> &select)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    Canvas c(&img);
    select(c);
    // The fill covers the whole image, so only the clip decides which pixels turn black.
    c.painter().fillRect(img.rect(), Qt::black);
    return img;
}

} // namespace

// A shape's path selected as the clip covers the pixels of the shape's
// region, but for single pixels along its curved edge.
TEST(ClipPath, CoversTheShapesRegion)
{
    // The box and the circle's box both lie inside the 220 x 140 image and leave pixel (0, 0)
    // outside every shape.
    const DeviceRect box{7, 5, 207, 125};
    const struct
    {
        const char *name;
        QPainterPath path;
        QRegion region;
    } cases[] = {
        {"rectangle", RectClipPath(box), Canvas::rectRegion(box)},
        {"square corners", RoundRectClipPath(box, 0, 40), Canvas::roundRectRegion(box, 0, 40)},
        {"rounded corners", RoundRectClipPath(box, 142, 142), Canvas::roundRectRegion(box, 142, 142)},
        {"flat corners", RoundRectClipPath(box, 80, 30), Canvas::roundRectRegion(box, 80, 30)},
        {"ellipse", EllipticClipPath(box), Canvas::ellipticRegion(box)},
        {"circle", EllipticClipPath({10, 10, 130, 130}), Canvas::ellipticRegion({10, 10, 130, 130})},
        {"corners past the box", RoundRectClipPath(box, 500, 500), Canvas::roundRectRegion(box, 500, 500)},
    };
    for (const auto &c : cases) {
        const QImage byPath =
            filledThrough({220, 140}, [&](Canvas &canvas) { SelectClipPath(canvas, c.path); });
        const QImage byRegion =
            filledThrough({220, 140}, [&](Canvas &canvas) { canvas.setClipRegion(c.region); });
        QRegion edge;
        // Unioning the region XORed with each of its shifts by -1..1 in x and y marks every pixel
        // whose 3 x 3 neighbourhood crosses the border.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                edge += c.region.xored(c.region.translated(dx, dy));
        int differ = 0;
        int offEdge = 0;
        for (int y = 0; y < byPath.height(); ++y)
            for (int x = 0; x < byPath.width(); ++x)
                if (byPath.pixel(x, y) != byRegion.pixel(x, y)) {
                    ++differ;
                    // Only differences outside that border band count against the path.
                    offEdge += edge.contains(QPoint(x, y)) ? 0 : 1;
                }
        EXPECT_EQ(offEdge, 0) << c.name;
        // Along a straight edge not even one.
        if (c.name == std::string("rectangle") || c.name == std::string("square corners"))
            EXPECT_EQ(differ, 0) << c.name;
        // Pixel (0, 0) lies outside every shape, so it turns black only if removing the clip
        // really lifted it.
        EXPECT_TRUE(filledThrough({220, 140},
                                  [&](Canvas &canvas) {
                                      SelectClipPath(canvas, c.path);
                                      EXPECT_TRUE(canvas.hasClipRegion());
                                      canvas.removeClipRegion();
                                      EXPECT_FALSE(canvas.hasClipRegion());
                                  })
                        .pixel(0, 0) == qRgb(0, 0, 0))
            << c.name;
    }
}
