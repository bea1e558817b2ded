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

// A filled rectangle without an outline, as a barcode records its bars.
void addBar(RecordedPicture &picture, int left, int top, int right, int bottom, TColor color)
{
    auto shape = std::make_unique<TVLPRectangleShape>();
    shape->X1 = Hundredths(left);
    shape->Y1 = Hundredths(top);
    shape->X2 = Hundredths(right);
    shape->Y2 = Hundredths(bottom);
    shape->Brush = TVLPBrushRec{color, static_cast<std::uint8_t>(BrushStyle::Solid)};
    shape->Pen.Style = static_cast<std::uint8_t>(PenStyle::Clear);
    picture.add(std::move(shape));
}

// Runs of equal bars reach a PDF as one fill, lone rectangles as one box
// each; what the page shows must stay what the picture draws on pixels, in
// the same order (a red bar laid over black ones, black over the red, a
// white background under all).
TEST(RecordedPicture, BarsReachAPdfAsTheyReachPixels)
{
    const QString pdftocairo = QStandardPaths::findExecutable(QStringLiteral("pdftocairo"));
    if (pdftocairo.isEmpty())
        GTEST_SKIP() << "pdftocairo not installed";
    const QSize size(60, 40);
    RecordedPicture picture(size, kDpi);
    addBar(picture, 0, 0, 60, 40, clWhite);
    for (int x = 2; x < 30; x += 4)
        addBar(picture, x, 2, x + 2, 30, clBlack);
    addBar(picture, 9, 10, 20, 20, clRed);
    addBar(picture, 12, 5, 13, 35, clBlack);
    addBar(picture, 40, 5, 45, 35, clBlack);
    // Lone rectangles (a barcode's background) go the same way as runs.
    addBar(picture, 47, 3, 58, 17, clBlue);
    addBar(picture, 50, 20, 51, 38, clRed); // one pixel wide: nothing to fill
    addBar(picture, 49, 21, 57, 37, clGreen);

    QImage pixels(size, QImage::Format_RGB32);
    pixels.fill(Qt::white);
    {
        QPainter painter(&pixels);
        picture.draw(painter, QRect(QPoint(0, 0), size));
    }

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("bars.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(size), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        picture.draw(painter, QRect(QPoint(0, 0), size));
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

} // namespace
