#include "platform/graphics/picture.h"

#include "platform/core/bytestream.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/tests/samplemetafiles.h"
#include "platform/graphics/tests/samplepictures.h"
#include "platform/graphics/windowsmetafile.h"
#include "platform/imaging/fileio.h"
#include "platform/imaging/qtedge.h"
#include "platform/imaging/tests/bigphotos.h"
#include "platform/imaging/tests/jpegverdictcases.h"
#include "platform/imaging/vipsops.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

using samplepictures::encoded;
using samplepictures::redGif;

QImage redImage(int w, int h)
{
    return samplepictures::filled(w, h, Qt::red);
}

// A PNG whose header declares width × height; nothing decodable follows.
QByteArray pngHeader(std::uint32_t width, std::uint32_t height)
{
    QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
    const auto be = [&bytes](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.append(static_cast<char>((v >> shift) & 0xFF));
    };
    be(13);
    bytes.append("IHDR");
    be(width);
    be(height);
    bytes.append(QByteArray("\x08\x02\x00\x00\x00", 5));
    be(0); // crc, never reached
    bytes.append(QByteArray(64, '\0'));
    return bytes;
}

QImage drawn(const Picture &picture, QSize size = QSize(40, 40))
{
    QImage target(size, QImage::Format_RGB32);
    target.fill(Qt::white);
    Canvas canvas(&target);
    picture.draw(canvas, {0, 0, size.width(), size.height()});
    return target;
}

bool isRed(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
}

// Four colours in the corners, which tell every turn and mirror apart.
const QColor kCorners[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
QImage cornersImage(int w, int h)
{
    QImage stored(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            stored.setPixelColor(x, y, kCorners[(y >= h / 2 ? 2 : 0) + (x >= w / 2 ? 1 : 0)]);
    return stored;
}

} // namespace

TEST(Picture, EveryKindDecodesDrawsAndKeepsItsBytes)
{
    struct Case
    {
        PictureKind kind;
        QByteArray bytes;
        QSize size;
    };
    const Case cases[] = {
        {PictureKind::Bitmap, encoded(redImage(30, 20), "bmp"), {30, 20}},
        {PictureKind::Icon, encoded(redImage(16, 16), "ico"), {16, 16}},
        {PictureKind::Jpeg, encoded(redImage(64, 48), "jpeg"), {64, 48}},
        {PictureKind::Gif, redGif(), {1, 1}},
        {PictureKind::Png, encoded(redImage(7, 9), "png"), {7, 9}},
        // 100 units at 100 per inch, and a one-inch frame: 96 pixels.
        {PictureKind::Metafile, samplemetafiles::redSquareWmf(), {96, 96}},
        {PictureKind::Metafile, samplemetafiles::redSquareEmf(), {96, 96}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        ASSERT_FALSE(c.bytes.isEmpty());
        EXPECT_EQ(Picture::kindOf(c.bytes), c.kind);
        const Picture picture = Picture::fromBytes(c.kind, c.bytes);
        EXPECT_FALSE(picture.isDamaged()) << picture.damage().toStdString();
        EXPECT_EQ(picture.size(), c.size);
        EXPECT_EQ(picture.image().size(), c.size);
        EXPECT_EQ(picture.metafile() != nullptr, c.kind == PictureKind::Metafile);
        EXPECT_TRUE(isRed(drawn(picture).pixel(20, 20)));
        // Decoding never touches what is written back.
        EXPECT_EQ(picture.bytes(), c.bytes);
    }
}

TEST(Picture, DamagedPicturesDrawAPlaceholderAndSayWhy)
{
    const QByteArray jpeg = encoded(redImage(64, 48), "jpeg");
    QByteArray bmp = encoded(redImage(30, 20), "bmp");
    bmp.chop(100);
    const QByteArray gif =
        imaging::encode(imaging::fromQImage(redImage(300, 200)), imaging::FileFormat::Gif, 8);
    QFile cutGifFile(QStringLiteral(VL_TEST_DATA "/cut-gif-claiming-14142x14142.gif"));
    EXPECT_TRUE(cutGifFile.open(QIODevice::ReadOnly));
    QByteArray icon = encoded(redImage(16, 16), "ico");
    icon.chop(10);
    QFile huffmanFile(QStringLiteral(VL_TEST_DATA "/damaged-huffman.jpg"));
    EXPECT_TRUE(huffmanFile.open(QIODevice::ReadOnly));
    // A whole JPEG whose first segment claims to run far past the end.
    QByteArray longSegment = jpeg;
    longSegment[4] = '\xFF';
    struct Case
    {
        const char *name;
        PictureKind kind;
        QByteArray bytes;
        const char *reason;
    };
    const Case cases[] = {
        {"JPEG cut in its picture data", PictureKind::Jpeg, jpeg.left(jpeg.size() * 2 / 3), "중간에 끊겨"},
        {"JPEG cut in its headers", PictureKind::Jpeg, jpeg.left(30), "중간에 끊겨"},
        {"JPEG whose Huffman table is damaged, ending with its end marker", PictureKind::Jpeg,
         huffmanFile.readAll(), "JPEG 파일이 손상되었습니다"},
        {"JPEG whose segment runs past its end marker", PictureKind::Jpeg, longSegment,
         "JPEG 파일이 손상되었습니다"},
        {"PNG of 30000 x 30000", PictureKind::Png, pngHeader(30000, 30000), "너무 큽니다"},
        {"PNG of 30001 x 1", PictureKind::Png, pngHeader(30001, 1), "너무 큽니다"},
        {"PNG a row beyond 200 million pixels", PictureKind::Png, pngHeader(20000, 10001), "2억 화소"},
        {"PNG without its data", PictureKind::Png, pngHeader(10, 10), "손상되었습니다"},
        {"bitmap shorter than its header says", PictureKind::Bitmap, bmp, "중간에 끊겨"},
        {"icon whose image runs past the end", PictureKind::Icon, icon, "중간에 끊겨"},
        {"text stored as a GIF", PictureKind::Gif, QByteArray("not a picture at all"), "머리글"},
        {"GIF cut in its picture data", PictureKind::Gif, gif.left(gif.size() / 2), "손상되었습니다"},
        {"GIF claiming 14142 x 14142, cut after its header", PictureKind::Gif, cutGifFile.readAll(),
         "손상되었습니다"},
        {"GIF of 30001 x 1", PictureKind::Gif, gif.left(6) + QByteArray("\x31\x75\x01\x00", 4) + gif.mid(10),
         "너무 큽니다"},
        {"text stored as a metafile", PictureKind::Metafile, QByteArray(200, 'x'), "메타파일"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Picture picture = Picture::fromBytes(c.kind, c.bytes);
        EXPECT_TRUE(picture.isDamaged());
        EXPECT_TRUE(picture.damage().contains(QString::fromUtf8(c.reason))) << picture.damage().toStdString();
        EXPECT_TRUE(picture.size().isEmpty());
        EXPECT_TRUE(picture.image().isNull());
        EXPECT_EQ(picture.bytes(), c.bytes);
        // The placeholder: a crossed box that is neither the page nor the picture.
        const QImage target = drawn(picture, QSize(120, 80));
        EXPECT_EQ(target.pixel(0, 40), qRgb(0xC0, 0x20, 0x20)); // its frame
        EXPECT_EQ(target.pixel(60, 10), qRgb(0xF4, 0xF0, 0xF0));
    }
}

// A picture's size is the one its header promises only when its data
// decodes: a damaged one has none, whichever question came first (the
// size itself, its damage, pixels for a small box, what the header alone
// tells) and on every copy, and a sound one keeps its size.
TEST(Picture, ADamagedPictureHasNoSizeWhateverWasAskedFirst)
{
    using imaging::test::JpegVerdict;
    QFile huffmanFile(QStringLiteral(VL_TEST_DATA "/damaged-huffman.jpg"));
    ASSERT_TRUE(huffmanFile.open(QIODevice::ReadOnly));
    QFile cutGifFile(QStringLiteral(VL_TEST_DATA "/cut-gif-claiming-14142x14142.gif"));
    ASSERT_TRUE(cutGifFile.open(QIODevice::ReadOnly));
    struct File
    {
        std::string name;
        PictureKind kind;
        QByteArray bytes;
        QSize size; // empty for a damaged picture
    };
    std::vector<File> files = {
        {"the damaged fixture whose header claims 1 x 20000", PictureKind::Jpeg, huffmanFile.readAll(), {}},
        {"GIF claiming 14142 x 14142, cut after its header", PictureKind::Gif, cutGifFile.readAll(), {}},
        {"PNG of 10 x 10 without its data", PictureKind::Png, pngHeader(10, 10), {}},
        {"PNG", PictureKind::Png, encoded(redImage(7, 9), "png"), {7, 9}},
    };
    for (const auto &c : imaging::test::jpegVerdictCases(64, 48))
        files.push_back({std::string("JPEG: ") + c.name, PictureKind::Jpeg, c.bytes,
                         c.verdict == JpegVerdict::Taken ? QSize(64, 48) : QSize()});
    const std::pair<const char *, std::function<QSize(const Picture &)>> orders[] = {
        {"size first", [](const Picture &p) { return p.size(); }},
        {"width and height first",
         [](const Picture &p) {
             const int w = p.width();
             return QSize(w, p.height());
         }},
        {"after its damage",
         [](const Picture &p) {
             (void)p.isDamaged();
             return p.size();
         }},
        {"after pixels for a small box",
         [](const Picture &p) {
             (void)p.imageFor({8, 8});
             return p.size();
         }},
        {"after what the header tells",
         [](const Picture &p) {
             (void)p.orientation();
             (void)p.isProgressiveJpeg();
             (void)p.metafile();
             (void)p.headerSize();
             return p.size();
         }},
        {"on a copy made first",
         [](const Picture &p) {
             const Picture copy = p;
             const QSize size = copy.size();
             EXPECT_EQ(p.size(), size);
             return size;
         }},
    };
    for (const File &f : files) {
        for (const auto &[order, ask] : orders) {
            SCOPED_TRACE(f.name + ", " + order);
            const Picture picture = Picture::fromBytes(f.kind, f.bytes);
            EXPECT_EQ(ask(picture), f.size);
            // Asked again, and after the damage is known: the same.
            EXPECT_EQ(picture.size(), f.size);
            EXPECT_EQ(picture.isDamaged(), f.size.isEmpty()) << picture.damage().toStdString();
            EXPECT_EQ(picture.size(), f.size);
            EXPECT_EQ(picture.image().isNull() ? QSize() : picture.image().size(), f.size);
        }
    }
    // What the header alone promises, for work that decodes next anyway:
    // the fixture's claim until its damage is found.
    const Picture fixture = Picture::fromBytes(PictureKind::Jpeg, files.front().bytes);
    EXPECT_EQ(fixture.headerSize(), QSize(1, 20000));
    EXPECT_TRUE(fixture.size().isEmpty());
    EXPECT_TRUE(fixture.headerSize().isEmpty());
}

TEST(Picture, AJpegIsSeenAsItsCameraOrientationSaysAndKeepsItsBytes)
{
    const QByteArray plain = samplepictures::encoded(cornersImage(40, 20), "jpeg");
    for (int orientation = 1; orientation <= 8; ++orientation)
        for (bool bigEndian : {true, false}) {
            const QByteArray bytes = samplepictures::withExifOrientation(plain, orientation, bigEndian);
            // Qt's own reading of the tag is the oracle.
            QBuffer buffer;
            buffer.setData(bytes);
            QImageReader reader(&buffer, "jpeg");
            reader.setAutoTransform(true);
            const QImage seen = reader.read();
            const Picture picture = Picture::fromBytes(PictureKind::Jpeg, bytes);
            EXPECT_EQ(picture.orientation(), orientation);
            EXPECT_EQ(picture.size(), seen.size()) << orientation;
            const QImage image = picture.image();
            ASSERT_EQ(image.size(), seen.size()) << orientation;
            for (const QPoint at : {QPoint(2, 2), QPoint(image.width() - 3, 2), QPoint(2, image.height() - 3),
                                    QPoint(image.width() - 3, image.height() - 3)})
                EXPECT_EQ(samplepictures::nearest(image.pixelColor(at), kCorners),
                          samplepictures::nearest(seen.pixelColor(at), kCorners))
                    << orientation << " at " << at.x() << "," << at.y();
            EXPECT_EQ(picture.bytes(), bytes);
        }
    // No Exif, another segment first, or a tag out of range: as stored.
    EXPECT_EQ(Picture::fromBytes(PictureKind::Jpeg, plain).size(), QSize(40, 20));
    EXPECT_EQ(Picture::fromBytes(PictureKind::Jpeg, samplepictures::withExifOrientation(plain, 9)).size(),
              QSize(40, 20));
    QByteArray cut = samplepictures::withExifOrientation(plain, 6);
    // The segment ends inside the directory entry.
    cut[5] = 24;
    cut.remove(2 + 2 + 24, 34 - 24);
    ASSERT_FALSE(Picture::fromBytes(PictureKind::Jpeg, cut).isDamaged());
    EXPECT_EQ(Picture::fromBytes(PictureKind::Jpeg, cut).orientation(), 1);
}

TEST(Picture, JpegOptionsChangeTheDecodingNotTheBytes)
{
    QImage colours(64, 48, QImage::Format_RGB32);
    colours.fill(Qt::blue);
    const QByteArray bytes = encoded(colours, "jpeg");
    Picture picture = Picture::fromBytes(PictureKind::Jpeg, bytes);
    EXPECT_FALSE(picture.isProgressiveJpeg());

    struct Case
    {
        Picture::JpegOptions options;
        QSize size;
    };
    const Case cases[] = {
        {{0, 1, 0, 0, 0}, {32, 24}}, {{0, 2, 0, 1, 0}, {16, 12}}, {{0, 3, 0, 0, 0}, {8, 6}},
        {{1, 0, 0, 0, 0}, {64, 48}}, {{0, 0, 1, 0, 0}, {64, 48}},
    };
    for (const Case &c : cases) {
        picture.setJpegOptions(c.options);
        EXPECT_EQ(picture.size(), c.size);
        const QImage image = picture.image();
        EXPECT_EQ(image.size(), c.size);
        EXPECT_EQ(image.depth() == 8, c.options.PixelFormat == 1 || c.options.Grayscale == 1);
        EXPECT_EQ(image.isGrayscale(), c.options.Grayscale == 1);
        EXPECT_EQ(picture.bytes(), bytes);
        EXPECT_EQ(picture.jpegOptions(), c.options);
    }
    EXPECT_TRUE(Picture::fromBytes(PictureKind::Jpeg, encoded(colours, "jpeg", true)).isProgressiveJpeg());
}

TEST(Picture, LoadTakesOnlyFilesThatArePictures)
{
    QTemporaryDir dir;
    const auto write = [&dir](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QByteArray jpeg = encoded(redImage(64, 48), "jpeg");
    // The kind comes from the content, whatever the name says.
    const Picture png = Picture::load(write(QStringLiteral("a.jpg"), encoded(redImage(5, 6), "png")));
    EXPECT_EQ(png.kind(), PictureKind::Png);
    EXPECT_EQ(png.size(), QSize(5, 6));
    EXPECT_EQ(Picture::load(write(QStringLiteral("b.wmf"), samplemetafiles::redSquareWmf())).kind(),
              PictureKind::Metafile);

    for (const QString &bad :
         {dir.filePath(QStringLiteral("missing.png")), write(QStringLiteral("c.txt"), "text"),
          write(QStringLiteral("d.jpg"), jpeg.left(jpeg.size() / 2))}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_THROW(Picture::load(bad), PictureLoadError);
        // What the message box shows: Korean around the file's name.
        try {
            Picture::load(bad);
        } catch (const PictureLoadError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("그림"))) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(QStringLiteral(" is "))) << e.message().toStdString();
        }
    }
}

// A photo of more pixels than a picture decodes with keeps its own size,
// bytes and camera orientation; its pixels come shrunk in proportion, as
// they are seen, and draw as the photo.  A photo beyond the limits is
// refused by name, with the limits.
TEST(Picture, LargePhotosDecodeShrunkAndKeepTheirOwnSize)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.jpg"));
    ASSERT_TRUE(imaging::test::writeHalvesJpeg(plain, 9000, 4000));
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    struct Case
    {
        int orientation;
        QSize size;
        unsigned topLeft; // its colour as seen
    };
    const Case cases[] = {{1, {9000, 4000}, imaging::test::kBigPhotoLeft},
                          {6, {4000, 9000}, imaging::test::kBigPhotoLeft},
                          {3, {9000, 4000}, imaging::test::kBigPhotoRight}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.orientation);
        const QByteArray turned = samplepictures::withExifOrientation(bytes, c.orientation);
        const Picture picture = Picture::fromBytes(PictureKind::Jpeg, turned);
        ASSERT_FALSE(picture.isDamaged()) << picture.damage().toStdString();
        EXPECT_EQ(picture.size(), c.size);
        const QImage pixels = picture.image();
        EXPECT_LE(qint64(pixels.width()) * pixels.height(), Picture::MaxDecodedPixels);
        EXPECT_GT(qint64(pixels.width()) * pixels.height(), Picture::MaxDecodedPixels / 4);
        EXPECT_NEAR(double(pixels.width()) / pixels.height(), double(c.size.width()) / c.size.height(), 0.01);
        const QImage shown = drawn(picture, QSize(90, 90));
        EXPECT_TRUE(imaging::test::looksLike(shown.pixel(5, 5), c.topLeft));
        EXPECT_FALSE(imaging::test::looksLike(shown.pixel(84, 84), c.topLeft));
        EXPECT_EQ(picture.bytes(), turned);
    }

    const QString beyond = dir.filePath(QStringLiteral("beyond.png"));
    QFile out(beyond);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(pngHeader(16001, 12500));
    out.close();
    try {
        Picture::load(beyond);
        ADD_FAILURE() << "a picture beyond the limits loaded";
    } catch (const PictureLoadError &e) {
        EXPECT_TRUE(e.message().contains(beyond)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("16001 × 12500"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("2억 화소"))) << e.message().toStdString();
    }
}

// A picture for a box smaller than itself comes with the box's pixels, as
// it is seen (turned as the camera says, in its JPEG settings), by every
// way a picture decodes: Qt's reader, the imaging kit for a photo too large
// to hold whole and for a GIF, a picture already decoded.  A box larger
// than the picture gives its own pixels; a damaged picture none, and says
// why.
TEST(Picture, APictureForASmallBoxComesWithTheBoxsPixels)
{
    const QImage stored = cornersImage(400, 200);
    const QByteArray jpeg = encoded(stored, "jpeg");
    QTemporaryDir dir;
    const QString large = dir.filePath(QStringLiteral("large.jpg"));
    ASSERT_TRUE(imaging::test::writeHalvesJpeg(large, 9000, 4000));
    QFile largeFile(large);
    ASSERT_TRUE(largeFile.open(QIODevice::ReadOnly));
    const QByteArray largeJpeg = largeFile.readAll();
    const QByteArray gif = imaging::encode(imaging::fromQImage(stored), imaging::FileFormat::Gif);
    struct Case
    {
        const char *name;
        Picture picture;
        QSize box;
        QSize expected;
        bool decodedFirst = false;
    };
    const Case cases[] = {
        {"jpeg", Picture::fromBytes(PictureKind::Jpeg, jpeg), {100, 50}, {100, 50}},
        {"jpeg, stretched", Picture::fromBytes(PictureKind::Jpeg, jpeg), {50, 150}, {50, 150}},
        {"jpeg, box larger", Picture::fromBytes(PictureKind::Jpeg, jpeg), {1000, 1000}, {400, 200}},
        {"jpeg, turned",
         Picture::fromBytes(PictureKind::Jpeg, samplepictures::withExifOrientation(jpeg, 6)),
         {40, 80},
         {40, 80}},
        {"jpeg, best speed",
         Picture::fromBytes(PictureKind::Jpeg, jpeg, {0, 0, 0, 1, 0}),
         {100, 50},
         {100, 50}},
        {"jpeg, half scale",
         Picture::fromBytes(PictureKind::Jpeg, jpeg, {0, 1, 0, 0, 0}),
         {150, 150},
         {150, 100}},
        {"png", Picture::fromBytes(PictureKind::Png, encoded(stored, "png")), {100, 50}, {100, 50}},
        {"gif", Picture::fromBytes(PictureKind::Gif, gif), {100, 50}, {100, 50}},
        {"png, decoded first",
         Picture::fromBytes(PictureKind::Png, encoded(stored, "png")),
         {100, 50},
         {100, 50},
         true},
        {"photo beyond whole decoding",
         Picture::fromBytes(PictureKind::Jpeg, largeJpeg),
         {900, 400},
         {900, 400}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.decodedFirst)
            ASSERT_FALSE(c.picture.image().isNull());
        const QImage pixels = c.picture.imageFor(c.box);
        ASSERT_EQ(pixels.size(), c.expected);
        // The whole picture drawn at the same size is the oracle.
        const QImage whole = drawn(c.picture, c.expected);
        for (const QPoint at :
             {QPoint(3, 3), QPoint(c.expected.width() - 4, 3), QPoint(3, c.expected.height() - 4),
              QPoint(c.expected.width() - 4, c.expected.height() - 4)})
            EXPECT_EQ(samplepictures::nearest(pixels.pixelColor(at), kCorners),
                      samplepictures::nearest(whole.pixelColor(at), kCorners))
                << at.x() << "," << at.y();
        EXPECT_FALSE(c.picture.isDamaged());
    }
    // A box of one pixel: every factor past the photo's side leaves that.
    EXPECT_EQ(Picture::fromBytes(PictureKind::Jpeg, largeJpeg).imageFor({1, 1}).size(), QSize(1, 1));
    // A sound header over pixels that do not decode.
    const Picture damaged = Picture::fromBytes(PictureKind::Png, pngHeader(64, 64));
    EXPECT_TRUE(damaged.imageFor({10, 10}).isNull());
    EXPECT_TRUE(damaged.isDamaged());
    EXPECT_TRUE(damaged.image().isNull());
    EXPECT_TRUE(Picture().imageFor({10, 10}).isNull());
    EXPECT_TRUE(Picture::fromBytes(PictureKind::Jpeg, jpeg).imageFor({0, 10}).isNull());
}

// Equal pictures have one fingerprint, and bytes or settings that differ
// give another.
TEST(Picture, FingerprintsTellPicturesApartByBytesAndSettings)
{
    const QByteArray jpeg = encoded(redImage(16, 8), "jpeg");
    const QByteArray other = encoded(redImage(16, 9), "jpeg");
    const Picture picture = Picture::fromBytes(PictureKind::Jpeg, jpeg);
    EXPECT_EQ(picture.fingerprint(), Picture::fromBytes(PictureKind::Jpeg, jpeg).fingerprint());
    EXPECT_EQ(picture.fingerprint().size(), 32);
    for (const Picture &different : {Picture::fromBytes(PictureKind::Jpeg, other),
                                     Picture::fromBytes(PictureKind::Jpeg, jpeg, {0, 1, 0, 0, 0}),
                                     Picture::fromBytes(PictureKind::Png, jpeg)})
        EXPECT_NE(picture.fingerprint(), different.fingerprint());
}

namespace {

// Pixels as 0xRRGGBB, of the picture holder's image or of libvips' own load
// of a JPEG's bytes shrunk by shrink while it decodes.
std::vector<unsigned> rgbOf(const QImage &image)
{
    std::vector<unsigned> out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            out.push_back(image.pixel(x, y) & 0xFFFFFF);
    return out;
}

std::vector<unsigned> libvipsOwn(const QByteArray &jpeg, int shrink)
{
    const vips::VImage in =
        imaging::detail::toRgb8(vips::VImage::new_from_buffer(jpeg.constData(), size_t(jpeg.size()), "",
                                                              vips::VImage::option()->set("shrink", shrink)))
            .copy_memory();
    std::vector<unsigned> out;
    for (int y = 0; y < in.height(); ++y) {
        const auto *p = static_cast<const unsigned char *>(VIPS_IMAGE_ADDR(in.get_image(), 0, y));
        for (int x = 0; x < in.width(); ++x, p += 3)
            out.push_back(unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2]);
    }
    return out;
}

} // namespace

// A JPEG of any size gets the imaging kit's one verdict from the picture
// holder: below the pixels it decodes whole and above (shrunk by 2), a
// header quirk or a CMYK photo is taken with libvips' own pixels and
// colours, and damage is refused in the kit's sentence, which a picture the
// user chose is refused with too. Read on four threads at once, every file
// keeps its verdict.
TEST(Picture, AJpegOfAnySizeGetsTheKitsVerdictAndPixels)
{
    using imaging::test::JpegVerdict;
    struct Size
    {
        const char *name;
        int width, height, band, shrink;
    };
    const Size sizes[] = {{"640 x 480", 640, 480, 0, 1},
                          {"8000 x 4001, beyond whole decoding", 8000, 4001, 64, 2}};
    QTemporaryDir dir;
    for (const Size &size : sizes) {
        SCOPED_TRACE(size.name);
        std::vector<imaging::test::JpegVerdictCase> cases =
            imaging::test::jpegVerdictCases(size.width, size.height, size.band);
        if (size.shrink == 1)
            cases.push_back({"CMYK with an Adobe marker", imaging::test::cmykJpeg(size.width, size.height),
                             JpegVerdict::Taken});
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            ASSERT_FALSE(c.bytes.isEmpty());
            const Picture picture = Picture::fromBytes(PictureKind::Jpeg, c.bytes);
            EXPECT_EQ(picture.damage(), imaging::test::refusalSentence(c.verdict));
            if (c.verdict == JpegVerdict::Taken)
                EXPECT_EQ(rgbOf(picture.image()), libvipsOwn(c.bytes, size.shrink));
            if (size.shrink > 1)
                continue;
            const QString path = dir.filePath(QStringLiteral("photo.jpg"));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
            file.close();
            try {
                Picture::load(path);
                EXPECT_EQ(c.verdict, JpegVerdict::Taken);
            } catch (const PictureLoadError &e) {
                EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
                EXPECT_TRUE(e.message().endsWith(imaging::test::refusalSentence(c.verdict)))
                    << e.message().toStdString();
            }
        }
        if (size.shrink > 1)
            continue;
        // Each file read on four threads at once, a fresh picture each time.
        std::vector<std::thread> threads;
        std::vector<std::vector<QString>> said(4);
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&, t] {
                for (int round = 0; round < 3; ++round)
                    for (const auto &c : cases)
                        said[size_t(t)].push_back(Picture::fromBytes(PictureKind::Jpeg, c.bytes).damage());
            });
        for (std::thread &t : threads)
            t.join();
        for (const auto &one : said)
            for (size_t i = 0; i < one.size(); ++i)
                EXPECT_EQ(one[i], imaging::test::refusalSentence(cases[i % cases.size()].verdict)) << i;
    }
}
