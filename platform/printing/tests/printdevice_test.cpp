#include "platform/core/savefile.h"
#include "platform/printing/printdevice.h"
#include "platform/testmain/fulldisk.h"

#include <QDateTime>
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

// A PDF file reached through a chain of links: the job is written beside
// the file the last link points to (its folder, so the last step is a
// rename on one file system), which it replaces; the links stay.
TEST(QPrinterDevice, APdfFileReachedThroughLinksIsReplacedWhereTheLastOnePoints)
{
    QTemporaryDir links, middle, files;
    const QString target = files.filePath(QStringLiteral("pages.pdf"));
    const QString inMiddle = middle.filePath(QStringLiteral("via.pdf"));
    const QString link = links.filePath(QStringLiteral("pages.pdf"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("%PDF-1.4 old") > 0);
    }
    ASSERT_TRUE(QFile::link(target, inMiddle));
    ASSERT_TRUE(QFile::link(inMiddle, link));
    auto device = QPrinterDevice::pdf(link, QSizeF(210, 297), 72);
    ASSERT_TRUE(device->beginDoc());
    device->painter()->fillRect(QRect(0, 0, 100, 100), Qt::black);
    // The job's file is open in the target's folder (unnamed where the file
    // system allows, named beside the target elsewhere).
    QStringList open;
    for (const QFileInfo &fd :
         QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
        open << fd.symLinkTarget();
    EXPECT_EQ(open.filter(QRegularExpression(u'^' + QRegularExpression::escape(files.path()) + u'/')).size(),
              1)
        << open.join(u' ').toStdString();
    for (const QTemporaryDir *dir : {&links, &middle})
        EXPECT_EQ(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1);
    ASSERT_TRUE(device->endDoc());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo(inMiddle).isSymLink());
    EXPECT_EQ(QDir(files.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("pages.pdf")});
    QFile now(target);
    ASSERT_TRUE(now.open(QIODevice::ReadOnly));
    EXPECT_TRUE(now.readAll().startsWith("%PDF"));
    EXPECT_GT(now.size(), 100);
}

namespace {

// A picture that does not compress, so a page of it is a large PDF.
QImage noise(int side, std::uint32_t seed)
{
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            seed = seed * 1664525u + 1013904223u;
            line[x] = 0xff000000u | (seed >> 8);
        }
    }
    return image;
}

QByteArray readAll(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// A disk that fills up during the job, on the first page or at its end: the
// job fails, says why, and the earlier file stays whole with nothing beside
// it (or no file is made). Qt's PDF writer looks at no write's answer.
TEST(QPrinterDevice, AFullDiskLeavesTheEarlierFileWholeAndSaysWhy)
{
    const QByteArray earlier = "%PDF-1.4 yesterday's pages";
    // About 175 KB of PDF a page, each page a picture of its own.
    const QImage pictures[] = {noise(400, 1), noise(400, 2), noise(400, 3)};
    struct Case
    {
        rlim_t room;
        bool earlierFile;
    };
    for (const Case c : {Case{100000, true}, Case{400000, true}, Case{100000, false}}) {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("pages.pdf"));
        if (c.earlierFile) {
            QFile old(file);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write(earlier) == earlier.size());
        }
        auto device = QPrinterDevice::pdf(file, QSizeF(210, 297), 72);
        bool ended = true;
        {
            FullDisk disk(c.room);
            ASSERT_TRUE(device->beginDoc());
            for (int page = 0; page < 3 && ended; ++page) {
                device->painter()->drawImage(QRect(0, 0, 400, 400), pictures[page]);
                ended = page == 2 || device->newPage();
            }
            if (ended)
                ended = device->endDoc();
            else
                device->abort();
        }
        EXPECT_FALSE(ended) << c.room;
        EXPECT_FALSE(device->isPrinting());
        EXPECT_EQ(device->failureReason(), FileFailureReason(EFBIG)) << c.room;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  c.earlierFile ? QStringList{QStringLiteral("pages.pdf")} : QStringList{})
            << c.room;
        if (c.earlierFile)
            EXPECT_EQ(readAll(file), earlier) << c.room;
    }
}

// A file the user made read-only (no write bit, which holds for the
// administrator too) is not replaced: the job does not start and says why.
// A file only its owner may write is replaced as before.
TEST(QPrinterDevice, AReadOnlyPdfFileIsNotReplaced)
{
    const QByteArray earlier = "%PDF-1.4 kept";
    struct Case
    {
        QFile::Permissions mode;
        bool replaced;
    };
    const Case cases[] = {{QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther, false},
                          {QFile::ReadOwner, false},
                          {QFile::ReadOwner | QFile::WriteOwner, true}};
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("pages.pdf"));
        {
            QFile old(file);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write(earlier) == earlier.size());
        }
        ASSERT_TRUE(QFile::setPermissions(file, c.mode));
        auto device = QPrinterDevice::pdf(file, QSizeF(210, 297), 72);
        ASSERT_EQ(device->beginDoc(), c.replaced);
        if (c.replaced) {
            device->painter()->fillRect(QRect(0, 0, 10, 10), Qt::black);
            ASSERT_TRUE(device->endDoc());
            EXPECT_TRUE(readAll(file).startsWith("%PDF-1.4\n"));
            continue;
        }
        EXPECT_EQ(device->failureReason(), FileFailureReason(EACCES));
        EXPECT_EQ(readAll(file), earlier);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("pages.pdf")});
    }
}

// Hidden part files that earlier versions wrote a job into and a crash
// left beside the file go with the next job to that file; a part that may
// still be written, and files of other names, stay.
TEST(QPrinterDevice, PartFilesACrashLeftGoWithTheNextJob)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pages.pdf"));
    const struct
    {
        QString name;
        int ageSeconds;
        bool stays;
    } cases[] = {{QStringLiteral(".pages.pdf.1x9kz.part"), 7200, false},
                 {QStringLiteral(".pages.pdf.q0a3.part"), 60, true},       // may be a running job's
                 {QStringLiteral(".pages.pdf.notes.txt"), 7200, true},     // not a part
                 {QStringLiteral(".other.pdf.1x9kz.part"), 7200, true},    // another file's
                 {QStringLiteral(".pages.pdf.My_Part.part"), 7200, true}}; // no name of ours
    for (const auto &c : cases) {
        QFile part(dir.filePath(c.name));
        ASSERT_TRUE(part.open(QIODevice::WriteOnly) && part.write("%PDF-1.4 cut") > 0 && part.flush());
        ASSERT_TRUE(part.setFileTime(QDateTime::currentDateTime().addSecs(-c.ageSeconds),
                                     QFileDevice::FileModificationTime));
    }
    auto device = QPrinterDevice::pdf(file, QSizeF(210, 297), 72);
    ASSERT_TRUE(device->beginDoc());
    ASSERT_TRUE(device->endDoc());
    for (const auto &c : cases)
        EXPECT_EQ(QFileInfo::exists(dir.filePath(c.name)), c.stays) << c.name.toStdString();
    EXPECT_TRUE(QFileInfo::exists(file));
}
