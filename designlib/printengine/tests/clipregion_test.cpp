#include "designlib/printengine/shapes.h"
#include "designlib/printengine/textobjects.h"
#include "render.h"

#include <QPainter>
#include <QPicture>
#include <gtest/gtest.h>

namespace {

TVLPClipShape clip(VLPClipKind kind, Extended x1, Extended y1, Extended x2, Extended y2, Extended rw = 0,
                   Extended rh = 0)
{
    return {static_cast<std::uint8_t>(kind), x1, y1, x2, y2, rw, rh};
}

// A red rectangle over the whole 20 x 20 mm page, drawn through the clip.
std::unique_ptr<TVLPRectangleShape> pageFill()
{
    auto r = std::make_unique<TVLPRectangleShape>();
    r->X2 = mm(20), r->Y2 = mm(20);
    r->Brush = {clRed, 0};
    r->Pen = {clRed, 5, 1};
    return r;
}

QImage clipped(TVLPBaseObject &object, bool useOuter, bool useInner, QPoint offset = {}, int dpi = 254)
{
    return renderAt(dpi, {200, 200}, [&](Canvas &c) {
        VLPApplyClipRegion(c, dpi, object, useOuter, useInner, offset);
        object.Draw(c, dpi, nullptr, offset);
    });
}

} // namespace

TEST(ClipRegion, Kinds)
{
    auto owned = pageFill();
    TVLPRectangleShape &r = *owned;
    const QImage unclipped = renderAt(254, {200, 200}, [&](Canvas &c) { r.Draw(c, 254, nullptr, {}); });

    // No outer shape: no clip, even with an inner shape set and a clip left
    // selected by the object before.
    r.InnerClip = clip(VLPClipKind::Ellipse, 5, 5, 15, 15);
    const QImage noOuter = renderAt(254, {200, 200}, [&](Canvas &c) {
        c.setClipRegion(Canvas::rectRegion({0, 0, 10, 10}));
        VLPApplyClipRegion(c, 254, r, true, true, {});
        EXPECT_FALSE(c.hasClipRegion());
        r.Draw(c, 254, nullptr, {});
    });
    EXPECT_EQ(noOuter, unclipped);

    struct Case
    {
        TVLPClipShape outer, inner;
        bool useOuter, useInner;
        QPoint offset;
        std::vector<QPoint> red, white;
    };
    const TVLPClipShape ellipse = clip(VLPClipKind::Ellipse, 2, 2, 18, 18);
    const TVLPClipShape rounded = clip(VLPClipKind::RoundRect, 2, 2, 18, 18, 4, 2);
    const TVLPClipShape hole = clip(VLPClipKind::RoundRect, 8, 8, 12, 12);
    const TVLPClipShape none = clip(VLPClipKind::None, 8, 8, 12, 12);
    const Case cases[] = {
        // Elliptic outer shape.
        {ellipse, none, true, true, {}, {{100, 25}, {100, 100}}, {{30, 30}, {10, 100}}},
        // Rounded rectangle: corner ellipses 80 x 40 pixels (radii 4 x 2 mm).
        {rounded, none, true, false, {}, {{60, 25}, {25, 40}, {100, 100}}, {{30, 25}, {15, 100}}},
        // Inner shape cut out of the outer one.
        {rounded, hole, true, true, {}, {{70, 100}, {100, 70}}, {{100, 100}, {30, 25}}},
        // Inner shape set but not used.
        {rounded, hole, true, false, {}, {{100, 100}}, {{30, 25}}},
        // Outer shape not used: the page with the hole.
        {rounded, hole, false, true, {}, {{1, 1}, {198, 198}, {70, 100}}, {{100, 100}}},
        // Outer not used and no inner: everything.
        {rounded, hole, false, false, {}, {{1, 1}, {100, 100}}, {}},
        // The clip moves with the offset.
        {ellipse, hole, true, true, {20, 10}, {{30, 90}, {80, 15}}, {{80, 90}, {81, 5}}},
    };
    int n = 0;
    for (const Case &k : cases) {
        auto shape = pageFill();
        shape->OuterClip = k.outer;
        shape->InnerClip = k.inner;
        const QImage img = clipped(*shape, k.useOuter, k.useInner, k.offset);
        for (QPoint p : k.red)
            EXPECT_EQ(img.pixel(p), kRedPx) << "case " << n << " at " << p.x() << "," << p.y();
        for (QPoint p : k.white)
            EXPECT_EQ(img.pixel(p), kWhitePx) << "case " << n << " at " << p.x() << "," << p.y();
        ++n;
    }
}

TEST(ClipRegion, PageWithAHoleCoversFineResolutions)
{
    // An A4 page at 1200 dpi is 9921 x 14031 pixels; a fixed bound of
    // 10000 would leave its lower part unprinted.
    QImage img(40, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    Canvas c(&img);
    c.setPageRect({0, 0, 9921, 14031});
    auto owned = pageFill();
    TVLPRectangleShape &r = *owned;
    r.OuterClip = clip(VLPClipKind::Ellipse, 0, 0, 10, 10);
    r.InnerClip = clip(VLPClipKind::Ellipse, 1, 1, 2, 2);
    VLPApplyClipRegion(c, 1200, r, false, true, {});
    ASSERT_TRUE(c.hasClipRegion());
    const QRegion region = c.painter().clipRegion();
    EXPECT_TRUE(region.contains(QPoint(9900, 14000)));
    EXPECT_TRUE(region.contains(QPoint(5000, 12000)));
    EXPECT_FALSE(region.contains(QPoint(70, 70)));
    EXPECT_FALSE(region.contains(QPoint(9921, 100)));

    // A recorded page without a size of its own still gets a bound far past
    // any paper.
    QPicture picture;
    Canvas recorder(&picture);
    VLPApplyClipRegion(recorder, 1200, r, false, true, {});
    EXPECT_TRUE(recorder.painter().clipRegion().contains(QPoint(14000, 20000)));
}

TEST(ClipRegion, HugeShapesAreBuiltOnlyOverThePage)
{
    // An ellipse many metres across at 600 dpi: only the page's rows count.
    QImage img(40, 40, QImage::Format_RGB32);
    Canvas c(&img);
    const DeviceRect page{0, 0, 4961, 7016}; // A4 at 600 dpi
    c.setPageRect(page);
    // A text without a box may paint anywhere, so its clip is selected.
    TVLPTextObject text;
    text.OuterClip = clip(VLPClipKind::Ellipse, -50000, -50000, 50000, 50000);
    VLPApplyClipRegion(c, 600, text, true, false, {});
    const QRegion region = c.painter().clipRegion();
    EXPECT_LE(region.rectCount(), page.height());
    EXPECT_EQ(region.boundingRect(), page.toQRect()); // the page lies inside the ellipse

    // Cut to a limit, a shape gives the part of its full region inside it.
    const DeviceRect box{-30, -20, 90, 60};
    const DeviceRect limit{0, 0, 50, 30};
    for (int corner : {0, 40, 500}) {
        const QRegion full =
            corner == 500 ? Canvas::ellipticRegion(box) : Canvas::roundRectRegion(box, corner, corner);
        const QRegion cut = corner == 500 ? Canvas::ellipticRegion(box, limit)
                                          : Canvas::roundRectRegion(box, corner, corner, limit);
        EXPECT_TRUE(cut.xored(full.intersected(limit.toQRect())).isEmpty()) << corner;
    }
}
