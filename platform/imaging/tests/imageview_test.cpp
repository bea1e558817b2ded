#include "platform/imaging/imageview.h"

#include "platform/imaging/tests/imagingtest.h"

#include <QScrollBar>
#include <gtest/gtest.h>

using namespace imaging;

namespace {

bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) < 6 && std::abs(qGreen(a) - qGreen(b)) < 6 &&
           std::abs(qBlue(a) - qBlue(b)) < 6;
}

QImage shown(ImageView &view)
{
    return view.viewport()->grab().toImage();
}

TEST(ImageView, ShowsThePicturePixelForPixelOnWhite)
{
    ImageView view;
    view.resize(100, 80);
    view.show();
    view.setPicture(test::picture({{0xFF0000, 0x00FF00, 0x0000FF}, {0x000000, 0xFFFFFF, 0x808080}}));
    const QImage image = shown(view);
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(image.pixel(2, 0) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(image.pixel(0, 1) & 0xFFFFFF, 0x000000u);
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
    EXPECT_EQ(view.displaySize(), QSize(400, 100));
    ASSERT_GT(view.horizontalScrollBar()->maximum(), 0);

    QImage image = shown(view);
    EXPECT_TRUE(near(image.pixel(20, 50), 0xFF0000));
    EXPECT_EQ(image.pixel(20, 105) & 0xFFFFFF, 0xFFFFFFu) << "below the destination";

    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
    image = shown(view);
    EXPECT_TRUE(near(image.pixel(view.viewport()->width() - 20, 50), 0x0000FF));

    view.setPaintSizeMode(PaintSizeMode::Normal);
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
}

} // namespace
