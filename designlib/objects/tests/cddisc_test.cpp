/*
 * Tests for the CD disc object: what PrintTo records for each outline style, that on screen only
 * drag bands appear, and that setters repaint only on a real change. ShapeTestHost supplies the
 * label shape whose corner offsets the printed outline, and it records bands and repaint requests.
 */
#include "designlib/objects/cddisc.h"
#include "designlib/objects/tests/shapetesthost.h"
#include "designlib/printengine/page.h"
#include "designlib/printengine/preview.h"
#include "designlib/printengine/recordingcanvas.h"
#include "designlib/printengine/shapes.h"

#include <gtest/gtest.h>

TEST(CDDisc, EachStylePrintsItsOutlineOverTheObjectsBox)
{
    struct Case
    {
        TCDLayout style;
        int typeCode; // -1: nothing recorded
        std::int32_t cornerWidth, cornerHeight;
    };
    // An unknown style value (7) records no object. The round rectangle also carries its corner
    // sizes.
    const Case cases[] = {
        {TCDLayout::cdHCircle, static_cast<int>(VLPTypeCode::Ellipse), 0, 0},
        {TCDLayout::cdHRect, static_cast<int>(VLPTypeCode::Rectangle), 0, 0},
        {TCDLayout::cdHRoundRect, static_cast<int>(VLPTypeCode::RoundRect), 3000, 5600},
        {static_cast<TCDLayout>(7), -1, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.style));
        ShapeTestHost host;
        host.shape.Left = 5;
        host.shape.Top = 5;
        TVLCDDisc disc(&host);
        disc.SetObjectBounds(10, 12, 118, 118);
        disc.SetCDStyle(c.style);
        // The stored disc position does not move what prints.
        disc.SetCDLeft(80);
        disc.SetCDWidth(20);
        TVLPPreview preview;
        preview.Clear();
        const size_t before = preview.CurrentPage()->Objects().size();
        // The shape's corner (5, 5) and the cell origin (50, 60) both move the outline. The
        // recorded box is 11800 by 11800, 100 times the object's 118 by 118.
        disc.PrintTo(preview.Document(), 50, 60, 0, 0);
        if (c.typeCode < 0) {
            EXPECT_EQ(preview.CurrentPage()->Objects().size(), before);
            continue;
        }
        ASSERT_EQ(preview.CurrentPage()->Objects().size(), before + 1);
        const auto *shape = dynamic_cast<const TVLPSimpleShape *>(preview.Canvas()->LastObject());
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->TypeCode, c.typeCode);
        EXPECT_EQ(shape->X1, 5500);
        EXPECT_EQ(shape->Y1, 6700);
        EXPECT_EQ(shape->X2, 17300);
        EXPECT_EQ(shape->Y2, 18500);
        EXPECT_FALSE(shape->OutlineOnly);
        if (const auto *round = dynamic_cast<const TVLPRoundRectShape *>(shape)) {
            EXPECT_EQ(round->RoundWidth, c.cornerWidth);
            EXPECT_EQ(round->RoundHeight, c.cornerHeight);
        }
    }
}

TEST(CDDisc, InvisibleButForItsBandWithTheCentredHole)
{
    ShapeTestHost host;
    TVLCDDisc disc(&host);
    disc.SetObjectBounds(0, 0, 30, 30);
    disc.SetBrush({clRed, BrushStyle::Solid});
    // Even with a solid red brush, painting leaves the image white: the disc draws nothing on
    // screen.
    const QImage img = paintObject(disc, {120, 120}, {0, 0});
    QImage white(120, 120, QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(img, white);

    const DeviceRect r{10, 20, 211, 120};
    disc.DrawDragShape(r);
    // A drag draws two bands, the outer ellipse and the hole centred in it.
    ASSERT_EQ(host.bands.size(), 2);
    EXPECT_EQ(host.bands[0], (BandShape{BandShapeKind::Ellipse, r}));
    // 17.5 mm is 66 pixels, around (110, 70).
    EXPECT_EQ(host.bands[1], (BandShape{BandShapeKind::Ellipse, {77, 37, 143, 103}}));
    // The host toggles bands, so drawing the same drag again removes both.
    disc.DrawDragShape(r);
    EXPECT_TRUE(host.bands.isEmpty());

    disc.SetCDStyle(TCDLayout::cdHRoundRect);
    disc.DrawDragShape(r);
    // In the round-rectangle style the outer band becomes a round rectangle with the corner sizes
    // shown.
    EXPECT_EQ(host.bands[0], (BandShape{BandShapeKind::RoundRect, r, 2 * 57, 2 * 106}));
}

TEST(CDDisc, SettersRepaintOnlyOnChange)
{
    ShapeTestHost host;
    TVLCDDisc disc(&host);
    const int before = host.repaints;
    // A 17.5 hole and the circle style cause no repaint, so the object already holds them; the two
    // real changes that follow repaint once each.
    disc.SetHoleSize(17.5L);
    disc.SetCDStyle(TCDLayout::cdHCircle);
    EXPECT_EQ(host.repaints, before);
    disc.SetHoleSize(20);
    disc.SetCDRHeight(10);
    EXPECT_EQ(host.repaints, before + 2);
    EXPECT_EQ(disc.HoleSize(), 20);
}
