// JPEG photos are decoded by the kit's own libjpeg read, which judges them
// as it decodes. libvips' own loader is the oracle for the pixels: every way
// the kit reads a JPEG gives exactly the picture libvips makes of it.

#include "platform/imaging/fileio.h"
#include "platform/imaging/tests/imagingtest.h"
#include "platform/imaging/tests/jpegverdictcases.h"
#include "platform/imaging/vipsops.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace imaging;
using vips::VImage;

namespace {

// A photo-like picture: gradients under noise, so every block has content.
VImage photo(int w, int h)
{
    const VImage xy = VImage::xyz(w, h);
    const VImage noise = VImage::gaussnoise(w, h, VImage::option()->set("sigma", 24.0));
    return detail::join(xy[0] * (255.0 / w) + noise, xy[1] * (255.0 / h) + noise,
                        (xy[0] + xy[1]) * (127.0 / (w + h)) + 64 - noise)
        .cast(VIPS_FORMAT_UCHAR)
        .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

QByteArray jpegOf(const VImage &picture, vips::VOption *options)
{
    VipsBlob *blob = picture.jpegsave_buffer(options);
    const QByteArray bytes(static_cast<const char *>(VIPS_AREA(blob)->data),
                           qsizetype(VIPS_AREA(blob)->length));
    vips_area_unref(VIPS_AREA(blob));
    return bytes;
}

QString writtenTo(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << path.toStdString();
    return path;
}

// Rows of 0xRRGGBB of an 8-bit sRGB picture, or of a QImage.
std::vector<unsigned> rgb(const VImage &picture)
{
    const VImage in = picture.copy_memory();
    std::vector<unsigned> out;
    for (int y = 0; y < in.height(); ++y) {
        const auto *p = static_cast<const unsigned char *>(VIPS_IMAGE_ADDR(in.get_image(), 0, y));
        for (int x = 0; x < in.width(); ++x, p += 3)
            out.push_back(unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2]);
    }
    return out;
}

std::vector<unsigned> rgb(const QImage &picture)
{
    std::vector<unsigned> out;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            out.push_back(picture.pixel(x, y) & 0xFFFFFF);
    return out;
}

// libvips' reads of a JPEG's bytes, in the kit's pixel layout: decoded at
// 1/shrink of each side and box-shrunk by rest.
VImage vipsLoad(const QByteArray &bytes, int shrink = 1, int rest = 1)
{
    VImage in = VImage::new_from_buffer(bytes.constData(), size_t(bytes.size()), "",
                                        VImage::option()->set("shrink", shrink));
    if (rest > 1)
        in = in.shrink(rest, rest);
    return detail::toRgb8(in);
}

VImage vipsThumbnail(const QByteArray &bytes, int width, int height)
{
    VipsBlob *blob = vips_blob_copy(bytes.constData(), size_t(bytes.size()));
    const VImage small = VImage::thumbnail_buffer(
        blob, width, VImage::option()->set("height", height)->set("no_rotate", true));
    vips_area_unref(VIPS_AREA(blob));
    return detail::toRgb8(small);
}

struct Kind
{
    const char *name;
    std::function<QByteArray()> bytes;
};

std::vector<Kind> kinds()
{
    // Sides that are no multiple of a block or of any shrink.
    const int w = 1001, h = 763;
    const auto save = [] { return VImage::option()->set("Q", 85); };
    return {
        {"colours halved both ways", [=] { return jpegOf(photo(w, h), save()); }},
        {"colours whole", [=] { return jpegOf(photo(w, h), save()->set("Q", 95)); }},
        {"progressive", [=] { return jpegOf(photo(w, h), save()->set("interlace", true)); }},
        {"grey",
         [=] {
             return jpegOf(
                 photo(w, h)[1].copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_B_W)),
                 save());
         }},
        {"CMYK",
         [=] {
             const VImage p = photo(w, h);
             return jpegOf(VImage::bandjoin({p[0], p[1], p[2], p[0] / 2})
                               .cast(VIPS_FORMAT_UCHAR)
                               .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_CMYK)),
                           save());
         }},
        {"stored on its side, with an orientation tag",
         [=] {
             VImage p = photo(h, w).copy();
             p.set("orientation", 6);
             return jpegOf(p, save());
         }},
    };
}

// Whole, as a thumbnail (shrunk while decoding by 1, 2, 4 and 8) and within
// a number of pixels (by 2, 4, 8 and 8 and a further 2), every kind of JPEG
// gives the pixels libvips gives.
TEST(JpegReads, EveryWayGivesLibvipsOwnPixels)
{
    ensureVips();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    for (const Kind &kind : kinds()) {
        SCOPED_TRACE(kind.name);
        const QByteArray bytes = kind.bytes();
        writtenTo(path, bytes);
        EXPECT_EQ(test::pixels(decode(bytes)), rgb(vipsLoad(bytes)));
        for (const int box : {400, 200, 100, 50}) {
            SCOPED_TRACE("thumbnail in " + std::to_string(box));
            const Image small = thumbnail(path, box, box);
            EXPECT_EQ(test::pixels(small), rgb(vipsThumbnail(bytes, box, box)));
        }
        struct Within
        {
            qint64 maxPixels;
            int jpegShrink, rest;
        };
        for (const Within c : {Within{200'000, 2, 1}, {50'000, 4, 1}, {13'000, 8, 1}, {5'000, 8, 2}}) {
            SCOPED_TRACE("within " + std::to_string(c.maxPixels));
            EXPECT_EQ(rgb(decodeWithin(bytes, c.maxPixels)), rgb(vipsLoad(bytes, c.jpegShrink, c.rest)));
        }
    }
}

// Photos whose data lost bytes near their end, kept whole otherwise (their
// end marker too). One lost them in its last block row only: below the rows
// a shrunk read shows (libjpeg's shrunk side rounds up, the picture's down)
// and in the last rows, where libvips' own check does not look. The other
// is progressive and lost them in its last scan, which its decoder reads
// before any row. Every way of reading each refuses it in the decoder's
// words.
TEST(JpegReads, DamageAnywhereInTheDataIsRefusedEveryWay)
{
    ensureVips();
    const int w = 1200, h = 1601;
    // Flat but for a last row of noise: nearly all the data is that row's.
    const VImage flat = VImage::black(w, h - 1, VImage::option()->set("bands", 3)) + 128;
    const VImage lastRowNoisy = flat.insert(photo(w, 1), 0, h - 1, VImage::option()->set("expand", true))
                                    .cast(VIPS_FORMAT_UCHAR)
                                    .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
    struct File
    {
        const char *name;
        QByteArray whole;
    };
    const File files[] = {
        {"last block row", jpegOf(lastRowNoisy, VImage::option()->set("Q", 85))},
        {"progressive", jpegOf(photo(w, h), VImage::option()->set("Q", 85)->set("interlace", true))},
    };
    QTemporaryDir dir;
    // Shrunk by 4 while decoding: libjpeg gives 401 rows, the picture 400.
    const auto ways = [](const QByteArray &bytes, const QString &path) {
        return std::vector<std::pair<const char *, std::function<void()>>>{
            {"thumbnail", [=] { thumbnail(path, 200, 200); }},
            {"within", [=] { decodeWithin(bytes, 130'000); }},
            {"whole", [=] { decode(bytes); }},
        };
    };
    for (const File &file : files) {
        SCOPED_TRACE(file.name);
        QByteArray damaged = file.whole;
        damaged.remove(file.whole.size() - 62, 60);
        const QString wholePath = writtenTo(dir.filePath(QStringLiteral("whole.jpg")), file.whole);
        const QString damagedPath = writtenTo(dir.filePath(QStringLiteral("damaged.jpg")), damaged);
        for (const auto &[way, read] : ways(file.whole, wholePath)) {
            SCOPED_TRACE(way);
            EXPECT_NO_THROW(read());
        }
        for (const auto &[way, read] : ways(damaged, damagedPath)) {
            SCOPED_TRACE(way);
            try {
                read();
                ADD_FAILURE() << "taken";
            } catch (const ImagingError &e) {
                EXPECT_EQ(e.failure(), Failure::Corrupt);
                EXPECT_TRUE(e.detail().contains(QStringLiteral("JPEG: Corrupt JPEG data")))
                    << e.detail().toStdString();
            }
        }
    }
}

// One verdict and one wording for every file of the table, every way the
// kit reads a JPEG: a header quirk or padding is taken with libvips' own
// pixels, those of the clean file; damage anywhere in the data or a
// premature end is refused as "JPEG: " and the decoder's words, with the
// sentence both programs show as the reason.
TEST(JpegReads, EveryFileGetsOneVerdictAndOneWordingEveryWay)
{
    ensureVips();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    const std::vector<test::JpegVerdictCase> cases = test::jpegVerdictCases(400, 300);
    const QByteArray &clean = cases.front().bytes;
    // Each way's pixels as 0xRRGGBB.
    const std::pair<const char *, std::function<std::vector<unsigned>(const QByteArray &)>> ways[] = {
        {"load", [&](const QByteArray &) { return test::pixels(load(path)); }},
        {"decode", [](const QByteArray &bytes) { return test::pixels(decode(bytes)); }},
        {"decodeWithin", [](const QByteArray &bytes) { return rgb(decodeWithin(bytes, 20'000)); }},
        {"thumbnail", [&](const QByteArray &) { return test::pixels(thumbnail(path, 100, 100)); }},
    };
    // libvips' own pixels of each way: whole, shrunk by 4 while decoding,
    // its thumbnail.
    const auto oracle = [](const char *way, const QByteArray &bytes) {
        const std::string w = way;
        return w == "decodeWithin" ? rgb(vipsLoad(bytes, 4))
               : w == "thumbnail"  ? rgb(vipsThumbnail(bytes, 100, 100))
                                   : rgb(vipsLoad(bytes));
    };
    for (const test::JpegVerdictCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.isEmpty());
        writtenTo(path, c.bytes);
        for (const auto &[way, read] : ways) {
            SCOPED_TRACE(way);
            try {
                const std::vector<unsigned> pixels = read(c.bytes);
                EXPECT_EQ(c.verdict, test::JpegVerdict::Taken);
                EXPECT_EQ(pixels, oracle(way, c.bytes));
                EXPECT_EQ(pixels, oracle(way, c.shows.isEmpty() ? clean : c.shows));
            } catch (const ImagingError &e) {
                EXPECT_NE(c.verdict, test::JpegVerdict::Taken) << e.detail().toStdString();
                EXPECT_EQ(e.failure(), Failure::Corrupt);
                EXPECT_EQ(e.reason(), test::refusalSentence(c.verdict));
                EXPECT_TRUE(e.detail().contains(QStringLiteral("JPEG: "))) << e.detail().toStdString();
            }
        }
    }
}

} // namespace
