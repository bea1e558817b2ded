#include "platform/printing/printdevice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// A PDF job is written beside its file and takes the file's name only once
// it ended: an aborted job leaves the earlier file as it was (or none), with
// nothing beside it; a finished one keeps the earlier file's permissions.
TEST(QPrinterDevice, APdfFileIsReplacedOnlyByAFinishedJob)
{
    const QByteArray earlier = "%PDF-1.4 yesterday's pages";
    const QFile::Permissions kept = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    struct Case
    {
        bool earlierFile;
        bool finished;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("pages.pdf"));
        if (c.earlierFile) {
            QFile old(file);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write(earlier) == earlier.size());
            old.close();
            ASSERT_TRUE(QFile::setPermissions(file, kept));
        }
        auto device = QPrinterDevice::pdf(file, QSizeF(210, 297), 72);
        ASSERT_TRUE(device->beginDoc());
        device->painter()->fillRect(QRect(0, 0, 100, 100), Qt::black);
        ASSERT_TRUE(device->newPage());
        // While the job runs the file is as it was.
        EXPECT_EQ(QFileInfo::exists(file), c.earlierFile);
        if (c.finished)
            ASSERT_TRUE(device->endDoc());
        else
            device->abort();

        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        const bool fileLeft = c.earlierFile || c.finished;
        EXPECT_EQ(left, fileLeft ? QStringList{QStringLiteral("pages.pdf")} : QStringList{});
        QFile now(file);
        if (!c.finished) {
            if (c.earlierFile)
                EXPECT_TRUE(now.open(QIODevice::ReadOnly) && now.readAll() == earlier);
            continue;
        }
        ASSERT_TRUE(now.open(QIODevice::ReadOnly));
        EXPECT_TRUE(now.readAll().startsWith("%PDF"));
        // Owner, group and others; the current user's flags follow the owner's.
        const QFile::Permissions ownerGroupOthers(0x7077);
        if (c.earlierFile)
            EXPECT_EQ(QFile::permissions(file) & ownerGroupOthers, kept);
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {file});
        ASSERT_TRUE(info.waitForFinished());
        EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                        .contains(QRegularExpression(QStringLiteral("Pages:\\s+2"))));
    }
}

// A PDF file reached through a link: the job is written beside the file the
// link points to, which it replaces, and the link stays.
TEST(QPrinterDevice, APdfFileReachedThroughALinkIsReplacedWhereTheLinkPoints)
{
    QTemporaryDir links, files;
    const QString target = files.filePath(QStringLiteral("pages.pdf"));
    const QString link = links.filePath(QStringLiteral("pages.pdf"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("%PDF-1.4 old") > 0);
    }
    ASSERT_TRUE(QFile::link(target, link));
    auto device = QPrinterDevice::pdf(link, QSizeF(210, 297), 72);
    ASSERT_TRUE(device->beginDoc());
    device->painter()->fillRect(QRect(0, 0, 100, 100), Qt::black);
    EXPECT_EQ(QDir(links.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("pages.pdf")});
    EXPECT_EQ(QDir(files.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    ASSERT_TRUE(device->endDoc());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QDir(files.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("pages.pdf")});
    QFile now(target);
    ASSERT_TRUE(now.open(QIODevice::ReadOnly));
    EXPECT_TRUE(now.readAll().startsWith("%PDF"));
    EXPECT_GT(now.size(), 100);
}
