#include "platform/printing/printdevice.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ImagePrintDevice, PagesAreWholePaperWithTheOriginAtThePrintableArea)
{
    ImagePrintDevice device(254, QSizeF(100, 50), 50, 60); // 10 px per mm
    ASSERT_TRUE(device.beginDoc());
    device.painter()->fillRect(QRect(0, 0, 10, 10), Qt::black);
    ASSERT_TRUE(device.newPage());
    device.painter()->fillRect(QRect(-50, -60, 10, 10), Qt::black);
    ASSERT_TRUE(device.endDoc());

    ASSERT_EQ(device.pages().size(), 2u);
    const QImage &first = device.pages()[0];
    EXPECT_EQ(first.size(), QSize(1000, 500));
    EXPECT_EQ(device.pageSizePixels(), QSize(900, 380));
    EXPECT_EQ(first.pixel(50, 60), qRgb(0, 0, 0));
    EXPECT_EQ(first.pixel(49, 60), qRgb(255, 255, 255));
    // Drawing into the unprintable margin leaves the paper blank.
    EXPECT_EQ(device.pages()[1].pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(device.jobsEnded(), 1);
}

TEST(ImagePrintDevice, OddOffsetsAndPapersKeepInkOnThePaper)
{
    struct Case
    {
        QSizeF paperMm;
        int offsetX;
        int offsetY;
        QSize paper;
        QSize printable;
    };
    const Case cases[] = {
        {{100, 50}, -30, -40, {1000, 500}, {1000, 500}}, // negative offsets count as none
        {{100, 50}, 600, 10, {1000, 500}, {0, 480}},     // margins wider than the paper
        {{0, 0}, 0, 0, {0, 0}, {0, 0}},                  // no paper at all
    };
    for (const Case &c : cases) {
        ImagePrintDevice device(254, c.paperMm, c.offsetX, c.offsetY);
        EXPECT_EQ(device.pageSizePixels(), c.printable);
        ASSERT_TRUE(device.beginDoc());
        device.painter()->fillRect(QRect(-100, -100, 3000, 3000), Qt::black);
        ASSERT_TRUE(device.endDoc());
        ASSERT_EQ(device.pages().size(), 1u);
        EXPECT_EQ(device.pages()[0].size(), c.paper);
    }
}

TEST(ImagePrintDevice, LandscapeTurnsThePaper)
{
    ImagePrintDevice device(254, QSizeF(100, 50));
    device.setOrientation(QPageLayout::Landscape);
    ASSERT_TRUE(device.beginDoc());
    device.abort();
    EXPECT_EQ(device.pages()[0].size(), QSize(500, 1000));
    EXPECT_EQ(device.jobsAborted(), 1);
    EXPECT_FALSE(device.newPage());
}

TEST(QPrinterDevice, WritesAPdfOfThePaperSize)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.pdf"));
    auto device = QPrinterDevice::pdf(file, QSizeF(210, 297), 300);
    device->setDocumentName(QStringLiteral("시험"));
    EXPECT_EQ(device->dpiX(), 300);
    EXPECT_EQ(device->physicalOffsetX(), 0);
    ASSERT_TRUE(device->beginDoc());
    device->painter()->fillRect(QRect(0, 0, 300, 300), Qt::black);
    ASSERT_TRUE(device->newPage());
    ASSERT_TRUE(device->endDoc());

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    ASSERT_TRUE(info.waitForFinished());
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Pages:\\s+2")))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("595 x 842"))) << out.toStdString(); // A4 in points
}
