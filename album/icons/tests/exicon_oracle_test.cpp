// Our drawings against two other readers of the format: Qt's icon reader
// and icotool (icoutils), at every depth they read; and files those tools
// write, read back by us.  With VL_ICON_DRAWINGS set to a folder, every
// drawing compared is also written there as a PNG to look at.

#include "album/icons/exicon.h"
#include "album/icons/tests/iconfixtures.h"
#include "platform/core/bytestream.h"
#include "platform/graphics/canvas.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

using namespace iconfixtures;

namespace {

// Compares TExIcon's drawing of fixture files with the images Qt's ICO reader and the icotool
// program take from the same bytes. It also reads files written by icotool and by Qt's ICO writer
// and expects the source picture back. Each tool helper returns an empty list or array when its
// tool cannot read or write, which the tests count as not read or as a failed precondition. Every
// test skips when icotool is not found. Drawings are scaled by kZoom over kBackground, and the
// tools' images are enlarged the same way before comparison.
constexpr QRgb kBackground = 0xFF30C0C0;
constexpr int kZoom = 6;

// Draws at the object's own current width and height times n, so the caller passes no size.
QImage drawn(const TExIconCursor &object, int n = kZoom)
{
    const int w = object.GetWidth(), h = object.GetHeight();
    QImage image(w * n, h * n, QImage::Format_RGB32);
    image.fill(kBackground);
    Canvas canvas(&image);
    object.Draw(canvas, {0, 0, w * n, h * n});
    return image;
}

QByteArray saved(const TExIconCursor &object)
{
    QByteArray bytes;
    ByteWriter out(&bytes);
    object.SaveToStream(out);
    return bytes;
}

void load(TExIconCursor &object, const QByteArray &bytes)
{
    ByteReader in(bytes);
    object.LoadFromStream(in);
}

// Qt's reading of every image of a file, or nothing when it cannot read it.
QList<QImage> qtImages(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "ICO");
    QList<QImage> images;
    // A failed jump stops at the images read so far; a null image returns an empty list, so a
    // partly read file counts as not read.
    for (int i = 0; i < reader.imageCount(); ++i) {
        if (!reader.jumpToImage(i))
            break;
        const QImage image = reader.read();
        if (image.isNull())
            return {};
        // Converted to ARGB32 so the comparison does not depend on the format the reader returns.
        images.append(image.convertToFormat(QImage::Format_ARGB32));
    }
    return images;
}

QString icotool()
{
    return QStandardPaths::findExecutable(QStringLiteral("icotool"));
}

bool run(const QStringList &arguments)
{
    QProcess process;
    process.start(icotool(), arguments);
    // False unless icotool exits normally with code 0 within 30 seconds.
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// icotool's extraction of every image of a file, in order.
QList<QImage> icotoolImages(const QByteArray &bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("in.ico"));
    QFile file(path);
    // Any write failure yields an empty list, which callers take as icotool not reading the file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    file.close();
    const QString out = dir.filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    // icotool -x writes one PNG per image into out.
    if (!run({QStringLiteral("-x"), QStringLiteral("-o"), out, path}))
        return {};
    QList<QImage> images;
    QStringList names = QDir(out).entryList({QStringLiteral("*.png")}, QDir::Files);
    // in_1_16x16x4.png, in_2_...: the index follows the first underscore.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        // A numeric sort, because by name in_10 would come before in_2.
        return a.section(u'_', 1, 1).toInt() < b.section(u'_', 1, 1).toInt();
    });
    for (const QString &name : names)
        images.append(QImage(QDir(out).filePath(name)).convertToFormat(QImage::Format_ARGB32));
    return images;
}

QByteArray createWithIcotool(const QImage &source, int bits, const QStringList &extra = {})
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("source.png"));
    const QString ico = dir.filePath(QStringLiteral("made.ico"));
    // icotool -c with -b bits writes made.ico from the PNG, with extra options such as cursor
    // hotspots placed before the input name; a failed save or run gives an empty array.
    if (!source.save(png) || !run(QStringList{QStringLiteral("-c"), QStringLiteral("-b"),
                                              QString::number(bits), QStringLiteral("-o"), ico} +
                                  extra + QStringList{png}))
        return {};
    QFile file(ico);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A picture of few colours with a round transparent part, as the tools
// take it: colours from palette, alpha 0 or 255.  icotool counts the
// transparent pixels as black, so a palette that keeps the depth low
// begins with black.
QImage sourcePicture(int size, const TExPalette &palette)
{
    QImage image(size, size, QImage::Format_ARGB32);
    // c is the picture's centre; pixels whose squared distance from it exceeds 0.2·size² become
    // fully transparent black (0). For size 40 that radius is about 17.9 pixels.
    const double c = (size - 1) / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool outside = (x - c) * (x - c) + (y - c) * (y - c) > size * size * 0.2;
            // Colours cycle along diagonals: every 3 columns or 2 rows moves one entry on.
            const QRgb colour = palette[(x / 3 + y / 2) % palette.size()];
            image.setPixel(x, y, outside ? 0 : colour | 0xFF000000);
        }
    return image;
}

} // namespace

TEST(IconOracles, EveryDepthDrawsAsQtAndIcotoolRead)
{
    if (icotool().isEmpty())
        GTEST_SKIP() << "icoutils not installed";
    std::set<int> byQt, byIcotool;
    // Each depth's drawing is checked against the fixture picture, then against Qt and icotool
    // when they read it; the sets record which depths each reader accepted.
    for (int depth : kDepths) {
        SCOPED_TRACE(depth);
        const ImageSpec spec = depthSpec(depth, 24);
        const QByteArray bytes = file({spec});
        TExIcon icon;
        load(icon, bytes);
        const QImage ours = drawn(icon);
        keepDrawing(QStringLiteral("depth%1-ours").arg(depth), ours);
        EXPECT_EQ(ours, enlarged(expected(spec), kZoom, kBackground));
        if (const QList<QImage> qt = qtImages(bytes); !qt.isEmpty()) {
            byQt.insert(depth);
            const QImage theirs = enlarged(qt[0], kZoom, kBackground);
            keepDrawing(QStringLiteral("depth%1-qt").arg(depth), theirs);
            if (depth != 24) {
                EXPECT_EQ(ours, theirs) << "Qt";
            } else {
                // Qt's reader does not take the AND mask of 24-bit icons:
                // only the colours of the pixels the mask leaves compare.
                const QImage want = expected(spec);
                for (int y = 0; y < spec.height; ++y)
                    for (int x = 0; x < spec.width; ++x)
                        if (!spec.masked(x, y)) {
                            // ASSERT stops at the first differing pixel instead of reporting them
                            // all.
                            ASSERT_EQ(qt[0].pixel(x, y) & 0xFFFFFF, want.pixel(x, y) & 0xFFFFFF)
                                << x << "," << y;
                        }
            }
        }
        if (const QList<QImage> tool = icotoolImages(bytes); !tool.isEmpty()) {
            byIcotool.insert(depth);
            const QImage theirs = enlarged(tool[0], kZoom, kBackground);
            keepDrawing(QStringLiteral("depth%1-icotool").arg(depth), theirs);
            EXPECT_EQ(ours, theirs) << "icotool";
        }
    }
    // Neither reads 16-bit icons; everything else is checked by both.
    EXPECT_EQ(byQt, (std::set<int>{1, 4, 8, 24, 32}));
    EXPECT_EQ(byIcotool, (std::set<int>{1, 4, 8, 24, 32}));
}

TEST(IconOracles, ThreeImagesDrawAsTheOthersReadThem)
{
    if (icotool().isEmpty())
        GTEST_SKIP() << "icoutils not installed";
    const QList<ImageSpec> specs{depthSpec(4, 16), depthSpec(8, 32), depthSpec(32, 48)};
    const QByteArray bytes = file(specs);
    TExIcon icon;
    load(icon, bytes);
    // Both readers must return all three images, in order.
    const QList<QImage> qt = qtImages(bytes), tool = icotoolImages(bytes);
    ASSERT_EQ(qt.size(), 3);
    ASSERT_EQ(tool.size(), 3);
    for (int i = 0; i < 3; ++i) {
        icon.Current = i;
        // Scale 3 instead of kZoom for these larger images.
        const QImage ours = drawn(icon, 3);
        keepDrawing(QStringLiteral("three-%1").arg(i + 1), ours);
        EXPECT_EQ(ours, enlarged(qt[i], 3, kBackground)) << i;
        EXPECT_EQ(ours, enlarged(tool[i], 3, kBackground)) << i;
    }
}

TEST(IconOracles, FilesTheToolsWriteReadBack)
{
    if (icotool().isEmpty())
        GTEST_SKIP() << "icoutils not installed";
    // Black first, then 199 stock entries from index 30: 200 colours. Each case takes only as many
    // as its depth can hold: 2 for 1-bit and 16 for 4-bit.
    const TExPalette colours = TExPalette{qRgb(0, 0, 0)} + StockPalette256().mid(30, 199);
    const struct
    {
        int bits;
        int colourCount;
        TPixelFormat format;
    } cases[] = {{1, 2, TPixelFormat::pf1bit},
                 {4, 16, TPixelFormat::pf4bit},
                 {8, 200, TPixelFormat::pf8bit},
                 {24, 200, TPixelFormat::pf24bit},
                 {32, 200, TPixelFormat::pf32bit}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bits);
        const QImage source = sourcePicture(40, colours.mid(0, c.colourCount));
        const QByteArray bytes = createWithIcotool(source, c.bits);
        ASSERT_FALSE(bytes.isEmpty());
        TExIcon icon;
        load(icon, bytes);
        // The pixel format follows the bit depth icotool was asked for.
        EXPECT_EQ(icon.Images[0]->PixelFormat, c.format);
        const QImage ours = drawn(icon);
        keepDrawing(QStringLiteral("icotool-made-%1").arg(c.bits), ours);
        EXPECT_EQ(ours, enlarged(source, kZoom, kBackground));
        TExIcon again;
        load(again, saved(icon));
        // Our saving of the tool's file is stable on reload, and it draws the same.
        EXPECT_EQ(saved(again), saved(icon));
        EXPECT_EQ(drawn(again), ours);
    }

    // Qt's writer.
    const QImage source = sourcePicture(32, colours);
    QByteArray qtMade;
    QBuffer buffer(&qtMade);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(source.save(&buffer, "ICO"));
    TExIcon icon;
    load(icon, qtMade);
    const QImage ours = drawn(icon);
    keepDrawing(QStringLiteral("qt-made"), ours);
    EXPECT_EQ(ours, enlarged(source, kZoom, kBackground));
}

TEST(IconOracles, CursorsTheToolWritesKeepTheirHotspot)
{
    if (icotool().isEmpty())
        GTEST_SKIP() << "icoutils not installed";
    const QImage source = sourcePicture(32, StockPalette2());
    // The options ask for a 1-bit cursor with hotspot (9, 21).
    const QByteArray bytes =
        createWithIcotool(source, 1,
                          {QStringLiteral("--cursor"), QStringLiteral("-X"), QStringLiteral("9"),
                           QStringLiteral("-Y"), QStringLiteral("21")});
    ASSERT_FALSE(bytes.isEmpty());
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("made.cur")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    TExCursor cursor;
    cursor.LoadFromFile(file.fileName());
    // 9 and 21 (0x15) as little-endian 16-bit values at the start of Memory.
    EXPECT_EQ(cursor.Images[0]->Memory.left(4), QByteArray::fromHex("09001500"));
    EXPECT_EQ(drawn(cursor), enlarged(source, kZoom, kBackground));
    // And icotool reads the hotspot from what we write.
    const QString copy = dir.filePath(QStringLiteral("copy.cur"));
    cursor.SaveToFile(copy);
    QProcess list;
    // icotool -l prints each image with its options, the hotspot among them as --hotspot-x and
    // --hotspot-y.
    list.start(icotool(), {QStringLiteral("-l"), copy});
    ASSERT_TRUE(list.waitForFinished(30000));
    const QString listing = QString::fromLocal8Bit(list.readAllStandardOutput());
    EXPECT_TRUE(listing.contains(QStringLiteral("--hotspot-x=9"))) << listing.toStdString();
    EXPECT_TRUE(listing.contains(QStringLiteral("--hotspot-y=21"))) << listing.toStdString();
}
