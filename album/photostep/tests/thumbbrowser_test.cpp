// The thumbnail thread: thumbnails in their box, the folder listed by the
// picture masks, batches of 20, and a new folder while one is scanned.
#include "album/photostep/thumbbrowser.h"
#include "album/photostep/thumbnails.h"
#include "platform/graphics/tests/samplemetafiles.h"
#include "platform/graphics/tests/samplepictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool reddish(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}

bool white(QRgb c)
{
    return qRed(c) > 245 && qGreen(c) > 245 && qBlue(c) > 245;
}

// The box the red picture covers in a thumbnail (pixels of strong red).
QRect redBox(const QImage &thumb)
{
    QRect box;
    for (int y = 0; y < thumb.height(); ++y)
        for (int x = 0; x < thumb.width(); ++x)
            if (reddish(thumb.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

void waitUntilDone(const TThumbBrowser &browser, int timeoutMs = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (browser.Scanning() && clock.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The list's length at each progress call until the scan is done.
QList<int> progressUntilDone(TThumbBrowser &browser)
{
    QList<int> counts;
    browser.OnProgress = [&] { counts.append(browser.Model().rowCount()); };
    waitUntilDone(browser);
    return counts;
}

} // namespace

TEST(ThumbnailBox, LongerSideTakes54PixelsAndTheShorterFollows)
{
    struct Case
    {
        int w, h;
        QRect box;
    };
    const Case cases[] = {
        {400, 100, {5, 25, 54, 13}}, {100, 400, {25, 5, 13, 54}}, {300, 300, {5, 5, 54, 54}},
        {64, 48, {5, 12, 54, 40}},   {1, 1, {5, 5, 54, 54}},      {20000, 1, {5, 31, 54, 1}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ThumbnailBox(c.w, c.h), c.box) << c.w << " x " << c.h;
    EXPECT_TRUE(ThumbnailBox(0, 10).isNull());
}

TEST(FileMasks, PictureExtensionsMatchInAnyLetterCase)
{
    const FileMasks masks;
    const std::pair<const char *, bool> cases[] = {
        {"a.jpg", true},  {"B.JPG", true},      {"c.Jpeg", true}, {"d.png", true},  {"e.gif", true},
        {"f.bmp", true},  {"g.ico", true},      {"h.wmf", true},  {"i.EMF", true},  {"j.tif", false},
        {"k.txt", false}, {"l.jpg.txt", false}, {"jpg", false},   {".jpgx", false}, {"사진.jpg", true},
    };
    for (const auto &[name, match] : cases)
        EXPECT_EQ(masks.MatchesFileMask(QString::fromUtf8(name)), match) << name;
    EXPECT_FALSE(FileMasks(QString()).MatchesFileMask(QStringLiteral("a.jpg")));
}

TEST(MakeThumbnail, EachKindLandsInItsBoxOnWhite)
{
    QTemporaryDir dir;
    const QImage wide = samplepictures::filled(400, 100, Qt::red);
    const QImage tall = samplepictures::filled(100, 400, Qt::red);
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QRect box;
    };
    const Case cases[] = {
        {"wide.jpg", samplepictures::encoded(wide, "jpeg"), {5, 25, 54, 13}},
        // Stored wide, taken with the camera held a quarter turn: tall.
        {"turned.jpg",
         samplepictures::withExifOrientation(samplepictures::encoded(wide, "jpeg"), 6),
         {25, 5, 13, 54}},
        {"tall.png", samplepictures::encoded(tall, "png"), {25, 5, 13, 54}},
        {"wide.bmp", samplepictures::encoded(wide, "bmp"), {5, 25, 54, 13}},
        {"square.gif", samplepictures::redGif(), {5, 5, 54, 54}},
        {"square.ico",
         samplepictures::encoded(samplepictures::filled(32, 32, Qt::red), "ico"),
         {5, 5, 54, 54}},
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(writeFile(path, c.bytes));
        const QImage thumb = MakeThumbnail(path);
        ASSERT_EQ(thumb.size(), QSize(64, 64)) << c.name;
        const QRect red = redBox(thumb);
        // Smoothing may soften the box's outermost row of pixels.
        EXPECT_LE(std::abs(red.left() - c.box.left()) + std::abs(red.top() - c.box.top()), 2) << c.name;
        EXPECT_LE(std::abs(red.right() - c.box.right()) + std::abs(red.bottom() - c.box.bottom()), 2)
            << c.name;
        EXPECT_TRUE(white(thumb.pixel(1, 1))) << c.name;
        EXPECT_TRUE(white(thumb.pixel(62, 62))) << c.name;
    }
    // A metafile is drawn as vectors: its red square (10..90 of 100) in the
    // middle of the box, white around.
    const QString wmf = dir.filePath(QStringLiteral("frame.wmf"));
    ASSERT_TRUE(writeFile(wmf, samplemetafiles::redSquareWmf()));
    const QImage drawn = MakeThumbnail(wmf);
    ASSERT_EQ(drawn.size(), QSize(64, 64));
    EXPECT_TRUE(reddish(drawn.pixel(32, 32)));
    EXPECT_TRUE(white(drawn.pixel(6, 6)));
    // One whose square runs far beyond the frame it declares stays in its box.
    ASSERT_TRUE(writeFile(wmf, samplemetafiles::redSquareWmf(100, 100, 30000)));
    const QImage spilling = MakeThumbnail(wmf);
    ASSERT_EQ(spilling.size(), QSize(64, 64));
    EXPECT_TRUE(reddish(spilling.pixel(58, 32)));
    for (const QPoint margin : {QPoint(61, 32), QPoint(63, 63), QPoint(1, 1)})
        EXPECT_TRUE(white(spilling.pixel(margin))) << margin.x() << "," << margin.y();
}

TEST(MakeThumbnail, FilesThatAreNoPictureGiveNone)
{
    QTemporaryDir dir;
    const QByteArray jpeg = samplepictures::encoded(samplepictures::filled(300, 200, Qt::red), "jpeg");
    const std::pair<const char *, QByteArray> cases[] = {
        {"cut.jpg", jpeg.left(jpeg.size() / 3)},
        {"text.jpg", QByteArray("just some words, no picture\n")},
        {"empty.png", QByteArray()},
        {"header.bmp", QByteArray("BM\x36\x00\x00\x00", 6)},
        // A PNG announcing more pixels than the readers take.
        {"huge.png",
         QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000f4240000f424008020000006b9e3bd5")},
        // A GIF of 45 bytes whose header claims 14142 x 14142, its picture
        // data cut after four bytes.
        {"cut.gif",
         QByteArray::fromHex("4749463839613e373e37f00000ff00000000ff21f90400000000002c000000003e373e"
                             "37000204841d7705003b")},
    };
    for (const auto &[name, bytes] : cases) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(writeFile(path, bytes));
        EXPECT_TRUE(MakeThumbnail(path).isNull()) << name;
    }
    EXPECT_TRUE(MakeThumbnail(dir.filePath(QStringLiteral("missing.jpg"))).isNull());
}

class ThumbBrowserTest : public ::testing::Test
{
protected:
    QString folder(const QString &name)
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(path);
        return path;
    }
    // count small PNGs named <prefix>NN.png.
    void pictures(const QString &folder, const QString &prefix, int count)
    {
        const QByteArray png = samplepictures::encoded(samplepictures::filled(40, 30, Qt::red), "png");
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(
                writeFile(QStringLiteral("%1/%2%3.png").arg(folder, prefix).arg(i, 3, 10, QChar(u'0')), png));
    }
    QTemporaryDir dir;
};

TEST_F(ThumbBrowserTest, AFolderArrivesInBatchesOf20WithAPictureForEveryName)
{
    const QString photos = folder(QStringLiteral("photos"));
    pictures(photos, QStringLiteral("p"), 43);
    // A damaged JPEG among them, a capital extension, a sub-folder named
    // like a picture and a file that is no picture.
    const QByteArray jpeg = samplepictures::encoded(samplepictures::filled(300, 200, Qt::red), "jpeg");
    ASSERT_TRUE(writeFile(photos + QStringLiteral("/p020 damaged.jpg"), jpeg.left(200)));
    ASSERT_TRUE(writeFile(photos + QStringLiteral("/Z.JPG"), jpeg));
    QDir().mkpath(photos + QStringLiteral("/x.jpg"));
    ASSERT_TRUE(writeFile(photos + QStringLiteral("/notes.txt"), "no picture"));

    TThumbBrowser browser;
    browser.Browse(photos);
    EXPECT_EQ(browser.Model().rowCount(), 0);
    const QList<int> counts = progressUntilDone(browser);
    EXPECT_EQ(counts, (QList<int>{20, 40, 45}));

    const ThumbnailModel &model = browser.Model();
    ASSERT_EQ(model.rowCount(), 45);
    EXPECT_FALSE(model.FileNames().contains(QStringLiteral("x.jpg")));
    EXPECT_FALSE(model.FileNames().contains(QStringLiteral("notes.txt")));
    EXPECT_EQ(model.FileNames().last(), QStringLiteral("Z.JPG"));
    // Names and pictures stay in step past the damaged file: it shows the
    // placeholder, the one after it its own red picture.
    const auto damaged = static_cast<int>(model.FileNames().indexOf(QStringLiteral("p020 damaged.jpg")));
    ASSERT_EQ(damaged, 20);
    for (int row = 0; row < model.rowCount(); ++row) {
        const QImage picture = model.Picture(row).toImage();
        ASSERT_EQ(picture.size(), QSize(64, 64)) << row;
        EXPECT_EQ(reddish(picture.pixel(32, 32)), row != damaged) << row;
        EXPECT_EQ(model.index(row).data(Qt::DisplayRole).toString(), model.FileNames().at(row));
    }
    EXPECT_EQ(model.Picture(damaged).toImage(), ThumbnailPlaceholder().convertToFormat(QImage::Format_RGB32));
}

TEST_F(ThumbBrowserTest, PicturesDrawnSideBySideKeepTheFolderOrder)
{
    // Large pictures (slow to draw) before and among small ones, and
    // damaged JPEGs between them, each colour telling which file a
    // thumbnail came from (none: the placeholder).
    const QString photos = folder(QStringLiteral("mixed"));
    struct File
    {
        QString name;
        QColor colour;
        int side;
    };
    QList<File> files;
    const QByteArray jpeg = samplepictures::encoded(samplepictures::filled(300, 200, Qt::red), "jpeg");
    for (int i = 0; i < 30; ++i) {
        const QString name = QStringLiteral("m%1").arg(i, 2, 10, QChar(u'0'));
        if (i % 5 == 4) {
            files.append({name + QStringLiteral(".jpg"), QColor(), 0});
            ASSERT_TRUE(writeFile(photos + u'/' + files.last().name, jpeg.left(jpeg.size() / 2)));
            continue;
        }
        const QColor colour = i % 3 == 0 ? Qt::blue : i % 3 == 1 ? Qt::red : Qt::green;
        files.append({name + QStringLiteral(".png"), colour, i % 7 == 0 ? 2400 : 20});
        ASSERT_TRUE(
            writeFile(photos + u'/' + files.last().name,
                      samplepictures::encoded(
                          samplepictures::filled(files.last().side, files.last().side, colour), "png")));
    }

    TThumbBrowser browser;
    browser.Browse(photos);
    EXPECT_EQ(progressUntilDone(browser), (QList<int>{20, 30}));
    const ThumbnailModel &model = browser.Model();
    ASSERT_EQ(model.rowCount(), files.size());
    const QImage placeholder = ThumbnailPlaceholder().convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < model.rowCount(); ++row) {
        const File &f = files.at(row);
        EXPECT_EQ(model.FileNames().at(row), f.name);
        const QImage picture = model.Picture(row).toImage();
        if (f.colour.isValid())
            EXPECT_EQ(QColor(picture.pixel(32, 32)), f.colour) << row;
        else
            EXPECT_EQ(picture, placeholder) << row;
    }
}

TEST_F(ThumbBrowserTest, AnEmptyOrMissingFolderReportsNothing)
{
    TThumbBrowser browser;
    QList<int> counts;
    browser.OnProgress = [&] { counts.append(browser.Model().rowCount()); };
    for (const QString &name : {folder(QStringLiteral("empty")), dir.filePath(QStringLiteral("missing"))}) {
        browser.Browse(name);
        // A scan after it shows that this one is over.
        const QString one = folder(QStringLiteral("one") + QString::number(browser.Scan()));
        pictures(one, QStringLiteral("a"), 1);
        browser.Browse(one);
        waitUntilDone(browser);
    }
    // Only the one-picture folders were reported.
    EXPECT_EQ(counts, (QList<int>{1, 1}));
}

TEST_F(ThumbBrowserTest, ANewFolderMidScanDropsEveryBatchOfTheOldOne)
{
    const QString big = folder(QStringLiteral("big"));
    const QString small = folder(QStringLiteral("small"));
    pictures(big, QStringLiteral("big"), 300);
    pictures(small, QStringLiteral("small"), 3);

    TThumbBrowser browser;
    QStringList seen;
    browser.OnProgress = [&] { seen.append(browser.Model().FileNames()); };
    browser.Browse(big);
    // The GUI thread busy while the old scan's batches queue up for it.
    QThread::msleep(150);
    browser.Browse(small);
    EXPECT_EQ(browser.Model().rowCount(), 0);
    waitUntilDone(browser);
    for (int i = 0; i < 20; ++i) // anything still on its way
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(browser.Model().FileNames(),
              (QStringList{QStringLiteral("small000.png"), QStringLiteral("small001.png"),
                           QStringLiteral("small002.png")}));
    for (const QString &name : seen)
        EXPECT_TRUE(name.startsWith(QStringLiteral("small"))) << name.toStdString();
}

TEST_F(ThumbBrowserTest, DestroyedMidScanItStopsCleanly)
{
    const QString big = folder(QStringLiteral("big"));
    pictures(big, QStringLiteral("big"), 200);
    auto browser = std::make_unique<TThumbBrowser>();
    int calls = 0;
    browser->OnProgress = [&] { ++calls; };
    browser->Browse(big);
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, 30000));
    ASSERT_TRUE(browser->Scanning());
    browser.reset();
    // Nothing of the stopped scan arrives afterwards.
    const int before = calls;
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, before);
}
