/*
 * Checks the imaging library's file reading and writing end to end. Each test builds pictures with
 * helpers such as ramp, then writes them with save or encode and reads them back with load,
 * decode, thumbnail or decodeWithin. Results are compared by pixels, size and depth. Many tests
 * also cross-check against external tools started through run (vipsheader, identify, convert) and
 * against Qt's own readers. Every file lives in a QTemporaryDir, so tests share no state.
 * Truncated, damaged and oversized inputs must raise ImagingError with a specific Failure instead
 * of producing a picture.
 */
#include "platform/imaging/colour.h"
#include "platform/imaging/fileio.h"
#include "platform/imaging/geometry.h"
#include "platform/imaging/palette.h"
#include "platform/imaging/qtedge.h"
#include "platform/imaging/tests/bigphotos.h"
#include "platform/imaging/tests/imagingtest.h"
#include "platform/imaging/vipsops.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace imaging;
using imaging::test::colourCount;
using imaging::test::pixels;
using imaging::test::ramp;
using imaging::test::run;

namespace {

// Writes the bytes to path. A failed open fails the test through ASSERT_TRUE, which gtest allows
// only in a void function; the assertion returns from here, not from the calling test.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// True when Qt has a reader for that suffix. Qt cross-checks are skipped, not failed, where no
// plugin is installed.
bool qtReads(const QString &suffix)
{
    return QImageReader::supportedImageFormats().contains(suffix.toLatin1());
}

TEST(Files, EachFormatAndDepthReadsBackEverywhere)
{
    QTemporaryDir dir;
    const Image source = ramp(37, 23); // odd width: row padding matters
    struct Case
    {
        FileFormat format;
        int bits;
        bool lossless;
    };
    // JPEG is the only lossy format, so its two cases skip the exact pixel comparisons below. The
    // bits value is passed to save as the requested file depth.
    const Case cases[] = {
        {FileFormat::Jpeg, 8, false}, {FileFormat::Jpeg, 24, false}, {FileFormat::Png, 1, true},
        {FileFormat::Png, 4, true},   {FileFormat::Png, 8, true},    {FileFormat::Png, 24, true},
        {FileFormat::Png, 32, true},  {FileFormat::Bmp, 1, true},    {FileFormat::Bmp, 4, true},
        {FileFormat::Bmp, 8, true},   {FileFormat::Bmp, 16, true},   {FileFormat::Bmp, 24, true},
        {FileFormat::Bmp, 32, true},  {FileFormat::Gif, 4, true},    {FileFormat::Gif, 8, true},
        {FileFormat::Tiff, 8, true},  {FileFormat::Tiff, 24, true},  {FileFormat::Tiff, 32, true},
    };
    for (const Case &c : cases) {
        // Format and depth together differ in all 18 cases, so each case writes its own file,
        // named p followed by the depth and the format's extension.
        const QString path =
            dir.filePath(QStringLiteral("p%1.%2").arg(c.bits).arg(formatExtension(c.format)));
        SCOPED_TRACE(path.toStdString());
        // Depths of 8 bits or less are reduced first, so the file must keep
        // exactly the reduced colours.
        const Image picture =
            c.bits <= 8 ? colourResolution(source, c.bits, PaletteChoice::Optimized, false) : source;
        // The requested depth is passed explicitly. Depths of 8 or less receive an already reduced
        // picture, so save should not need to reduce it again.
        save(picture, path, c.format, c.bits);

        const Image back = load(path);
        EXPECT_EQ(back.format(), c.format);
        EXPECT_EQ(back.width(), 37);
        EXPECT_EQ(back.height(), 23);
        // TIFF and JPEG are not held to the requested depth on reading back; every other format
        // must report it exactly.
        if (c.format != FileFormat::Tiff && c.format != FileFormat::Jpeg) {
            EXPECT_EQ(back.bitsPerPixel(), c.bits);
        }
        // At 16 bits the saved picture is the unreduced source, so it cannot match exactly; the
        // next check compares it with a 16-bit reduction instead.
        if (c.lossless && c.bits != 16) {
            EXPECT_EQ(pixels(back), pixels(picture));
        }
        if (c.bits == 16) {
            EXPECT_EQ(pixels(back), pixels(colourResolution(source, 16, PaletteChoice::Optimized, false)));
        }

        QByteArray header;
        // vipsheader must succeed and report 37x23, which shows that a reader outside this library
        // accepts the file.
        EXPECT_EQ(run(QStringLiteral("vipsheader"), {path}, &header), 0);
        EXPECT_TRUE(header.contains("37x23")) << header.constData();
        // Qt is a second independent reader. One sample pixel is enough to show it agrees on
        // colour for the lossless cases.
        if (qtReads(formatExtension(c.format))) {
            const QImage viaQt(path);
            ASSERT_FALSE(viaQt.isNull());
            EXPECT_EQ(viaQt.size(), QSize(37, 23));
            if (c.lossless && c.bits != 16) {
                EXPECT_EQ(fromQImage(viaQt).pixel(5, 7), picture.pixel(5, 7));
            }
        }
    }
}

TEST(Files, LargeGifsReadBackPixelForPixel)
{
    // Over a megapixel, so the data is compressed in several pieces laid end
    // to end; noise fills the code table again and again, the ramp repeats.
    const auto band = [](double sigma) {
        return vips::VImage::gaussnoise(1100, 1000, vips::VImage::option()->set("sigma", sigma));
    };
    // Each of the three bands gets noise of a different spread and is shifted by 128, so the
    // colours vary widely. copy_memory computes the pipeline once, so both the encode and the
    // expected pixels see the same noise.
    const Image noise((vips::VImage::bandjoin(std::vector<vips::VImage>{band(60), band(30), band(90)}) + 128)
                          .cast(VIPS_FORMAT_UCHAR)
                          .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB))
                          .copy_memory());
    // Two sources at three depths make six runs. The ramp repeats, while the noise keeps refilling
    // the code table.
    for (const Image &source : {noise, ramp(1100, 1000)}) {
        for (int bits : {1, 4, 8}) {
            SCOPED_TRACE(bits);
            const Image reduced = colourResolution(source, bits, PaletteChoice::Optimized, true);
            const QByteArray gif = encode(reduced, FileFormat::Gif, bits);
            const std::vector<unsigned> expected = pixels(reduced);
            // The decoder must return exactly the reduced picture; Qt's reader, where present,
            // must agree.
            EXPECT_EQ(pixels(decode(gif)), expected);
            if (qtReads(QStringLiteral("gif"))) {
                EXPECT_EQ(pixels(fromQImage(QImage::fromData(gif, "GIF"))), expected);
            }
            // A palette that lacks some of the colours, or none at all: the
            // picture is reduced on the way out.
            Image lacking = reduced;
            // mid(1) drops palette entry 0, so any pixel of that colour is no longer listed.
            lacking.setPalette(reduced.palette().mid(1));
            // Neither the picture with the shortened palette nor the unreduced source fits the
            // requested depth as given. Only the width and a colour count of at most 1 << bits are
            // checked, for example at most 16 colours at 4 bits.
            for (const Image &unlisted : {lacking, source}) {
                const Image back = decode(encode(unlisted, FileFormat::Gif, bits));
                EXPECT_EQ(back.width(), 1100);
                EXPECT_LE(colourCount(back), 1 << bits);
            }
        }
    }
}

TEST(Files, JpegKeepsQuality95AndDropsTheOrientationTag)
{
    QTemporaryDir dir;
    // A camera picture stored sideways: orientation 6 in its EXIF.
    const QString camera = dir.filePath(QStringLiteral("camera.jpg"));
    // copy() makes a new image whose metadata can be set without touching the ramp's own.
    vips::VImage tagged = ramp(40, 20).pixels().copy();
    tagged.set("orientation", 6);
    tagged.jpegsave(camera.toUtf8().constData());
    QByteArray orientation;
    // Confirms that the fixture really carries orientation 6, so a later mismatch cannot come from
    // the fixture.
    ASSERT_EQ(run(QStringLiteral("vipsheader"), {QStringLiteral("-f"), QStringLiteral("orientation"), camera},
                  &orientation),
              0);
    ASSERT_EQ(orientation.trimmed(), "6");

    const Image loaded = load(camera);
    EXPECT_EQ(loaded.width(), 40); // as stored, not turned
    const QString out = dir.filePath(QStringLiteral("out.jpg"));
    save(loaded, out, FileFormat::Jpeg);
    // Cleared so the earlier "6" cannot carry over. The exit status is not asserted, because a
    // file without the tag may make vipsheader fail, and that is an acceptable outcome.
    orientation.clear();
    run(QStringLiteral("vipsheader"), {QStringLiteral("-f"), QStringLiteral("orientation"), out},
        &orientation);
    EXPECT_NE(orientation.trimmed(), "6");
    QByteArray quality;
    ASSERT_EQ(
        run(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%Q"), out}, &quality), 0);
    EXPECT_EQ(quality.trimmed(), "95");
    // jpegQuality maps a quality factor to a JPEG quality; a larger factor must give a lower
    // quality.
    EXPECT_EQ(jpegQuality(kDefaultQualityFactor), kJpegQualityForFactor2);
    EXPECT_LT(jpegQuality(255), jpegQuality(100));
}

TEST(Files, GreyJpegIsTheSameFileWhateverTheGreyPaletteSays)
{
    // A grey ramp's brightness is read from one band; any other 8-bit
    // picture's is worked out from its colours.  Grey pixels give the same
    // bytes either way.
    QTemporaryDir dir;
    const Image grey = greyScale(ramp(64, 48));
    // greyScale is expected to give a full 256-entry palette. Entry 1 must exist for the change
    // below.
    ASSERT_EQ(grey.palette().size(), 256);
    Image marked = grey;
    QVector<QRgb> palette = grey.palette();
    // Only entry 1 moves, by one step in blue, so the palette stops being the exact grey ramp.
    // That sends the save down the path that works brightness out from the colours.
    palette[1] = qRgb(1, 1, 2); // no longer the grey ramp
    marked.setPalette(palette);
    const QString a = dir.filePath(QStringLiteral("a.jpg")), b = dir.filePath(QStringLiteral("b.jpg"));
    save(grey, a, FileFormat::Jpeg);
    save(marked, b, FileFormat::Jpeg);
    QFile fa(a), fb(b);
    ASSERT_TRUE(fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly));
    const QByteArray bytes = fa.readAll();
    // Two empty files would also compare equal, so the first file must contain bytes.
    EXPECT_FALSE(bytes.isEmpty());
    EXPECT_EQ(bytes, fb.readAll());
}

TEST(Files, JpegCompressedInBandsDecodesAsOnePass)
{
    // Tall enough for many bands on any number of cores, and no multiple
    // of the band or block height; noise gives every block real content.
    const int w = 301, h = 1237;
    const vips::VImage noise =
        vips::VImage::gaussnoise(w, h, vips::VImage::option()->set("sigma", 60.0)).cast(VIPS_FORMAT_UCHAR);
    // The three bands are the noise, the noise turned a half turn and the noise flipped, so every
    // band differs and the colour has real chroma.
    const Image colour(detail::join(noise, noise.rot180(), noise.flip(VIPS_DIRECTION_VERTICAL))
                           .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB))
                           .copy_memory());
    struct Case
    {
        int bits, qualityFactor;
    };
    // Below quality 90 the chroma is halved both ways.
    ASSERT_LT(jpegQuality(56), 90);
    for (const Case c : {Case{24, kDefaultQualityFactor}, Case{24, 56}, Case{8, kDefaultQualityFactor}}) {
        const int quality = jpegQuality(c.qualityFactor);
        // Packs depth and quality into one traced number; for example, 24 bits at quality 75 shows
        // 24075.
        SCOPED_TRACE(c.bits * 1000 + quality);
        const QByteArray ours = encode(colour, FileFormat::Jpeg, c.bits, c.qualityFactor);
        // The same pixels through libvips' own single-pass compressor.
        vips::VImage single = colour.pixels();
        // The 8-bit reference is grey made from the usual 0.299/0.587/0.114 weights, with 0.5
        // added before the cast to bytes so the value rounds. It is tagged B_W so libvips writes
        // one band.
        if (c.bits == 8)
            single = (single[0] * 0.299 + single[1] * 0.587 + single[2] * 0.114 + 0.5)
                         .cast(VIPS_FORMAT_UCHAR)
                         .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_B_W));
        VipsBlob *blob = single.jpegsave_buffer(vips::VImage::option()->set("Q", quality));
        const QByteArray reference(static_cast<const char *>(VIPS_AREA(blob)->data),
                                   int(VIPS_AREA(blob)->length));
        // The QByteArray has already copied the blob's bytes, so the blob can be released here.
        vips_area_unref(VIPS_AREA(blob));
        // Pixels are compared after decoding rather than as bytes, because banded compression need
        // not produce the same file as a single pass.
        EXPECT_EQ(pixels(decode(ours)), pixels(decode(reference)));
        const QImage viaQt = QImage::fromData(ours, "JPEG");
        ASSERT_FALSE(viaQt.isNull());
        EXPECT_EQ(viaQt.size(), QSize(w, h));
    }
}

// The first bytes of a file that announces a picture of the given size.
QByteArray hugeHeader(FileFormat format, int w, int h)
{
    QByteArray b;
    // Appends v to b as four little-endian bytes.
    auto le32 = [&](quint32 v) {
        for (int i = 0; i < 4; ++i)
            b.append(char(v >> (8 * i)));
    };
    // Appends v as four big-endian bytes to whichever array is given, so the PNG chunk can be
    // built apart from the file.
    auto be32 = [&](QByteArray &to, quint32 v) {
        for (int i = 3; i >= 0; --i)
            to.append(char(v >> (8 * i)));
    };
    switch (format) {
    // Width and height are the only varying fields, and no pixel data follows. The decoder must
    // refuse on the header alone to report TooLarge.
    case FileFormat::Bmp:
        b = "BM";
        le32(0);
        le32(0);
        le32(54);
        le32(40);
        le32(quint32(w));
        le32(quint32(h));
        b.append("\x01\x00\x18\x00", 4);
        b.append(QByteArray(24, '\0'));
        return b;
    // The IHDR chunk's type and 13 data bytes (width 4, height 4, then 5) are built first, because
    // PNG's CRC covers exactly these bytes.
    case FileFormat::Png: {
        b = "\x89PNG\r\n\x1A\n";
        QByteArray chunk = "IHDR";
        be32(chunk, quint32(w));
        be32(chunk, quint32(h));
        chunk.append("\x08\x02\x00\x00\x00", 5);
        // A bitwise CRC-32 over the chunk, as PNG requires. It starts from all ones and is stored
        // complemented.
        quint32 crc = 0xFFFFFFFFu;
        for (char ch : chunk) {
            crc ^= uchar(ch);
            for (int k = 0; k < 8; ++k)
                crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
        // The length field counts only the 13 data bytes, not the four-byte type or the CRC.
        be32(b, 13);
        b.append(chunk);
        be32(b, ~crc);
        b.append(QByteArray(64, '\0'));
        return b;
    }
    // Width and height each appear twice, once for the screen and once for the picture, as two
    // little-endian bytes. Values above 65535 would wrap; the 60000 used here fits.
    case FileFormat::Gif:
        b = "GIF89a";
        b.append(char(w & 0xFF)).append(char(w >> 8)).append(char(h & 0xFF)).append(char(h >> 8));
        b.append("\x00\x00\x00", 3);
        b.append(",\x00\x00\x00\x00", 5);
        b.append(char(w & 0xFF)).append(char(w >> 8)).append(char(h & 0xFF)).append(char(h >> 8));
        b.append("\x00\x08\x01\x00;", 5);
        return b;
    // Height comes before width here, each as two big-endian bytes.
    case FileFormat::Jpeg: {
        b = QByteArray("\xFF\xD8\xFF\xC0\x00\x11\x08", 7);
        b.append(char(h >> 8)).append(char(h & 0xFF)).append(char(w >> 8)).append(char(w & 0xFF));
        b.append("\x03\x01\x11\x00\x02\x11\x00\x03\x11\x00", 10);
        b.append("\xFF\xD9", 2);
        return b;
    }
    // Formats without a crafted header yield an empty array; no case here asks for one.
    default:
        return {};
    }
}

TEST(Files, HugeHeadersAreRefusedBeforeDecoding)
{
    struct Case
    {
        FileFormat format;
        int w, h;
    };
    const Case cases[] = {{FileFormat::Bmp, 100000, 100000},
                          {FileFormat::Png, 100000, 100000},
                          // one row of pixels beyond the limit
                          {FileFormat::Png, 20000, int(kMaxPixels / 20000) + 1},
                          {FileFormat::Gif, 60000, 60000},
                          {FileFormat::Jpeg, 60000, 60000}};
    // The test passes only if decode throws TooLarge. A returned picture is reported through
    // ADD_FAILURE.
    for (const Case &c : cases) {
        SCOPED_TRACE(formatExtension(c.format).toStdString() + std::to_string(c.w));
        try {
            decode(hugeHeader(c.format, c.w, c.h));
            ADD_FAILURE() << "decoded";
        } catch (const ImagingError &e) {
            EXPECT_EQ(e.failure(), Failure::TooLarge) << e.detail().toStdString();
            // The user reads the limit.
            EXPECT_TRUE(e.text().contains(QStringLiteral("2억 화소"))) << e.text().toStdString();
        }
    }
}

// Photos of the sizes phones make are taken, shrunk while they decode where
// only a smaller picture is needed: the album's thumbnails and working
// photos, and the picture holder's pixels for the screen and the page.
TEST(Files, PhotosUpToTheLimitDecodeShrunkWhereLessIsNeeded)
{
    QTemporaryDir dir;
    struct Case
    {
        int w, h;
        QSize working, within; // in 800 x 30000, within 16 million pixels
    };
    // Expected sizes, traced for 12000 x 9000: fitting a width of 800 gives 800 x 600. Halving
    // once gives 6000 x 4500, which is 27M pixels and over 16M; halving again gives 3000 x 2250,
    // which is 6.75M and fits. For 16000 x 12500, two halvings give 4000 x 3125, which is 12.5M
    // pixels.
    const Case cases[] = {{12000, 9000, {800, 600}, {3000, 2250}}, {16000, 12500, {800, 625}, {4000, 3125}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        const QString path = dir.filePath(QStringLiteral("phone.jpg"));
        ASSERT_TRUE(test::writeHalvesJpeg(path, c.w, c.h));
        const Image working = thumbnail(path, 800, kMaxSide);
        EXPECT_EQ(working.rect().size(), c.working);
        // Samples near the left and right edges must keep the two halves' colours; shrinking must
        // not swap or blur them across the middle.
        EXPECT_TRUE(test::looksLike(working.pixel(10, working.height() / 2), test::kBigPhotoLeft));
        EXPECT_TRUE(test::looksLike(working.pixel(working.width() - 10, 10), test::kBigPhotoRight));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QImage fitted = decodeWithin(file.readAll(), 16'000'000);
        EXPECT_EQ(fitted.size(), c.within);
        // An opaque JPEG comes back without an alpha channel.
        EXPECT_EQ(fitted.format(), QImage::Format_RGB32);
        EXPECT_TRUE(test::looksLike(fitted.pixel(10, 10), test::kBigPhotoLeft));
        EXPECT_TRUE(
            test::looksLike(fitted.pixel(fitted.width() - 10, fitted.height() - 10), test::kBigPhotoRight));
    }

    // A transparent picture keeps its transparency; a cut one is damaged.
    QImage clear(300, 200, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    // A 2 x 2 opaque green block in the top-left corner; everything else stays fully transparent.
    for (const QPoint at : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
        clear.setPixel(at, qRgba(0, 200, 0, 255));
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(clear.save(&buffer, "PNG"));
    }
    // 300 x 200 is 60000 pixels. Halving gives 150 x 100, exactly the 15000 allowed.
    const QImage fitted = decodeWithin(png, 15'000);
    EXPECT_EQ(fitted.size(), QSize(150, 100));
    EXPECT_EQ(fitted.format(), QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(fitted.pixel(100, 50)), 0);
    // The picture is halved, so pixel (0, 0) averages the four green pixels and stays fully
    // opaque, while (100, 50) lies in the clear area.
    EXPECT_EQ(qAlpha(fitted.pixel(0, 0)), 255);
    try {
        // Half of the PNG's bytes must be reported as Corrupt, not returned as a partial picture.
        decodeWithin(png.left(png.size() / 2), 15'000);
        ADD_FAILURE() << "a cut file decoded";
    } catch (const ImagingError &e) {
        EXPECT_EQ(e.failure(), Failure::Corrupt) << e.detail().toStdString();
    }
}

TEST(Files, DamagedFilesThrowInsteadOfCrashing)
{
    QTemporaryDir dir;
    const Image picture = ramp(64, 48);
    for (FileFormat format :
         {FileFormat::Jpeg, FileFormat::Png, FileFormat::Bmp, FileFormat::Gif, FileFormat::Tiff}) {
        for (int bits : {8, 24}) {
            const QByteArray whole = encode(picture, format, bits);
            // The whole encoding must decode, so any throw below comes from the cutting alone.
            ASSERT_NO_THROW(decode(whole));
            for (double keep : {0.2, 0.6, 0.9}) {
                SCOPED_TRACE(formatExtension(format).toStdString() + " " + std::to_string(bits) + " " +
                             std::to_string(keep));
                // Keeping 20, 60 or 90 percent of the bytes must throw in all ten format and depth
                // pairs.
                EXPECT_THROW(decode(whole.left(int(whole.size() * keep))), ImagingError);
            }
        }
    }
    // Bitmap fields pointing past the data, and run-length codes running off.
    QByteArray bmp = encode(picture, FileFormat::Bmp, 8);
    // In the BMP header, bytes 10 and 11 are the low two bytes of the offset to the pixel data.
    // Setting them to FF pushes the offset far past the end of the file.
    bmp[10] = '\xFF';
    bmp[11] = '\xFF';
    EXPECT_THROW(decode(bmp), ImagingError);
    // The two signature bytes alone, with no header after them, must also throw.
    EXPECT_THROW(decode(QByteArray("BM")), ImagingError);
    try {
        decode("not a picture at all");
        ADD_FAILURE();
    } catch (const ImagingError &e) {
        EXPECT_EQ(e.failure(), Failure::UnknownFormat);
    }
    EXPECT_THROW(load(dir.filePath(QStringLiteral("missing.png"))), ImagingError);
    // The signature decides, not the name.
    writeAll(dir.filePath(QStringLiteral("really-a-bitmap.jpg")), encode(picture, FileFormat::Bmp, 24));
    // A BMP saved under a .jpg name is still read as a BMP.
    EXPECT_EQ(load(dir.filePath(QStringLiteral("really-a-bitmap.jpg"))).format(), FileFormat::Bmp);
}

TEST(Files, RunLengthBitmapsDecode)
{
    // 4 × 2, 8 bits, RLE8: bottom row "run of 4 × index 1", top row literal 0 1 0 1.
    QByteArray b("BM", 2);
    auto le32 = [&](quint32 v) {
        for (int i = 0; i < 4; ++i)
            b.append(char(v >> (8 * i)));
    };
    const QByteArray codes("\x04\x01\x00\x00\x00\x04\x00\x01\x00\x01\x00\x01", 12);
    le32(0);
    le32(0);
    // Offset of the codes: the 14-byte file header, the 40-byte info header and two 4-byte palette
    // entries make 62.
    le32(14 + 40 + 8);
    le32(40);
    le32(4);
    le32(2);
    b.append("\x01\x00\x08\x00", 4);
    // Compression 1 is the run-length scheme with 8-bit indices; the following field gives the
    // size of the codes.
    le32(1);
    le32(quint32(codes.size()));
    // 2835 pixels per metre is about 72 per inch (2835 × 0.0254 = 72.0), which the resolution
    // check below expects.
    le32(2835);
    le32(2835);
    le32(2);
    le32(0);
    // Two palette entries, which come out as 0 and 0xFFFFFF in the expected pixels.
    b.append("\x00\x00\x00\x00\xFF\xFF\xFF\x00", 8);
    b.append(codes);
    const Image out = decode(b);
    // Rows are stored bottom-up, so the top row's literal 0 1 0 1 comes first, followed by the
    // bottom row's run of four index-1 pixels.
    EXPECT_EQ(pixels(out),
              (std::vector<unsigned>{0, 0xFFFFFF, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}));
    EXPECT_NEAR(out.xResolution(), 72, 0.1);
    EXPECT_EQ(out.bitsPerPixel(), 8);
}

TEST(Files, ThumbnailFitsTheBox)
{
    QTemporaryDir dir;
    for (FileFormat format : {FileFormat::Jpeg, FileFormat::Bmp}) {
        const QString path = dir.filePath(QStringLiteral("big.") + formatExtension(format));
        save(ramp(400, 200), path, format, 24);
        const Image small = thumbnail(path, 100, 100);
        // Aspect is kept: 400 x 200 fitted into 100 x 100 becomes 100 x 50, for both the JPEG and
        // the BMP.
        EXPECT_EQ(small.width(), 100);
        EXPECT_EQ(small.height(), 50);
    }
}

// ImageMagick is the oracle for the pixel-exact operations.
TEST(Files, ExactOperationsMatchImageMagick)
{
    QTemporaryDir dir;
    const Image source = ramp(13, 7);
    const QString in = dir.filePath(QStringLiteral("in.png"));
    save(source, in, FileFormat::Png, 24);
    // Angles are given in hundredths of a degree, so 9000 is ImageMagick's 90. ImageMagick's flip
    // is vertical and its flop horizontal, matching flip and reverse.
    const std::vector<std::tuple<const char *, QStringList, std::function<Image(const Image &)>>> cases = {
        {"flip", {QStringLiteral("-flip")}, [](const Image &i) { return flip(i); }},
        {"flop", {QStringLiteral("-flop")}, [](const Image &i) { return reverse(i); }},
        {"rotate 90",
         {QStringLiteral("-rotate"), QStringLiteral("90")},
         [](const Image &i) { return rotate(i, 9000, true, clWhite); }},
        {"rotate 180",
         {QStringLiteral("-rotate"), QStringLiteral("180")},
         [](const Image &i) { return rotate(i, 18000, true, clWhite); }},
        {"rotate 270",
         {QStringLiteral("-rotate"), QStringLiteral("270")},
         [](const Image &i) { return rotate(i, 27000, true, clWhite); }},
        {"negate", {QStringLiteral("-negate")}, [](const Image &i) { return invert(i); }},
    };
    for (const auto &[name, arguments, op] : cases) {
        SCOPED_TRACE(name);
        const QString out = dir.filePath(QStringLiteral("out.png"));
        // The PNG24: prefix makes convert write 24-bit colour, so load reads pixels comparable
        // with ours. Each case overwrites the same output file.
        ASSERT_EQ(run(QStringLiteral("convert"),
                      QStringList{in} + arguments + QStringList{QStringLiteral("PNG24:") + out}),
                  0);
        const Image theirs = load(out);
        const Image ours = op(source);
        // Fails this case if the sizes differ, so the pixel lists are compared only when the
        // shapes match.
        ASSERT_EQ(theirs.width(), ours.width());
        EXPECT_EQ(pixels(theirs), pixels(ours));
    }
}

} // namespace
