#include "designlib/printengine/recordedpicture.h"
#include "designlib/printengine/shapes.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int kDpi = 96;

std::int32_t Hundredths(int pixels)
{
    return static_cast<std::int32_t>(std::lround(pixels * 2540.0 / kDpi));
}

// A filled rectangle without an outline, as a barcode records its bars: as
// a rectangle object, or as the box it covers.
void addBar(RecordedPicture &picture, int left, int top, int right, int bottom, TColor color, bool asBox)
{
    const TVLPBrushRec brush{color, static_cast<std::uint8_t>(BrushStyle::Solid)};
    if (asBox) {
        picture.addFilledBox(DeviceRect{left, top, right, bottom}, brush);
        return;
    }
    auto shape = std::make_unique<TVLPRectangleShape>();
    shape->X1 = Hundredths(left);
    shape->Y1 = Hundredths(top);
    shape->X2 = Hundredths(right);
    shape->Y2 = Hundredths(bottom);
    shape->Brush = brush;
    shape->Pen.Style = static_cast<std::uint8_t>(PenStyle::Clear);
    picture.add(std::move(shape));
}

enum class Way { Objects, Boxes, Mixed };

// Bars over a white ground, a red bar laid over black ones and black over
// the red, lone rectangles (a barcode's background) and one a pixel wide
// (nothing to fill); Mixed records every other bar as an object, so boxes
// and objects interleave.
std::unique_ptr<RecordedPicture> barsPicture(QSize size, Way way)
{
    auto picture = std::make_unique<RecordedPicture>(size, kDpi);
    int n = 0;
    const auto bar = [&](int l, int t, int r, int b, TColor c) {
        addBar(*picture, l, t, r, b, c, way == Way::Boxes || (way == Way::Mixed && n++ % 2 == 0));
    };
    bar(0, 0, 60, 40, clWhite);
    for (int x = 2; x < 30; x += 4)
        bar(x, 2, x + 2, 30, clBlack);
    bar(9, 10, 20, 20, clRed);
    bar(12, 5, 13, 35, clBlack);
    bar(40, 5, 45, 35, clBlack);
    bar(47, 3, 58, 17, clBlue);
    bar(50, 20, 51, 38, clRed);
    bar(49, 21, 57, 37, clGreen);
    return picture;
}

QImage pixelsOf(const MetafilePicture &picture, QSize size)
{
    QImage pixels(size, QImage::Format_RGB32);
    pixels.fill(Qt::white);
    QPainter painter(&pixels);
    picture.draw(painter, QRect(QPoint(0, 0), size));
    return pixels;
}

// Runs of equal bars reach a PDF as one fill, lone rectangles as one box
// each, however they were recorded; what the page shows must stay what the
// picture draws on pixels, in the same order.
TEST(RecordedPicture, BarsReachAPdfAsTheyReachPixels)
{
    const QString pdftocairo = QStandardPaths::findExecutable(QStringLiteral("pdftocairo"));
    if (pdftocairo.isEmpty())
        GTEST_SKIP() << "pdftocairo not installed";
    const QSize size(60, 40);
    for (const Way way : {Way::Objects, Way::Boxes, Way::Mixed}) {
        SCOPED_TRACE(int(way));
        const auto picture = barsPicture(size, way);
        const QImage pixels = pixelsOf(*picture, size);

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("bars.pdf"));
        {
            QPdfWriter writer(pdf);
            writer.setResolution(72);
            writer.setPageSize(QPageSize(QSizeF(size), QPageSize::Point));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter painter(&writer);
            picture->draw(painter, QRect(QPoint(0, 0), size));
        }
        const QString stem = dir.filePath(QStringLiteral("bars"));
        QProcess render;
        render.start(pdftocairo, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                  QStringLiteral("-antialias"), QStringLiteral("none"),
                                  QStringLiteral("-singlefile"), pdf, stem});
        ASSERT_TRUE(render.waitForFinished(30000));
        const QImage page = QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(page.size(), size);
        int differing = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                differing += (page.pixel(x, y) & 0xffffff) != (pixels.pixel(x, y) & 0xffffff);
        EXPECT_EQ(differing, 0);
    }
}

// Filled boxes are the rectangle objects they stand for: drawn alike, and
// written as those objects, byte for byte, in their place among the others.
TEST(RecordedPicture, FilledBoxesAreTheirRectangles)
{
    const QSize size(60, 40);
    const auto objects = barsPicture(size, Way::Objects);
    const QImage expected = pixelsOf(*objects, size);
    for (const Way way : {Way::Boxes, Way::Mixed}) {
        SCOPED_TRACE(int(way));
        const auto picture = barsPicture(size, way);
        EXPECT_EQ(pixelsOf(*picture, size), expected);
        EXPECT_EQ(picture->toBytes(), objects->toBytes());
        const auto readBack = RecordedPicture::fromBytes(picture->toBytes());
        EXPECT_EQ(readBack->objects().size(), objects->objects().size());
        EXPECT_EQ(pixelsOf(*readBack, size), expected);
        EXPECT_EQ(pixelsOf(*picture->clone(), size), expected);
    }
}

} // namespace
