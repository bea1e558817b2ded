#include "platform/imaging/fileio.h"

#include "platform/core/savefile.h"
#include "platform/imaging/bmpcodec.h"
#include "platform/imaging/gifreader.h"
#include "platform/imaging/gifwriter.h"
#include "platform/imaging/jpegreader.h"
#include "platform/imaging/jpegwriter.h"
#include "platform/imaging/largememory.h"
#include "platform/imaging/vipsops.h"

#include <QBuffer>
#include <QFile>
#include <QSize>
#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>

namespace imaging {

using vips::VImage;

namespace {

// Larger files than this cannot hold a picture within the limits.
constexpr qint64 kMaxFileBytes = qint64(1) << 30;

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        throw ImagingError(Failure::FileNotFound, path);
    if (!file.open(QIODevice::ReadOnly))
        throw ImagingError(Failure::FileRead, path + QStringLiteral(": ") + file.errorString());
    if (file.size() > kMaxFileBytes)
        throw ImagingError(Failure::TooLarge, path);
    if (file.isSequential())
        return file.readAll();
    QByteArray bytes(file.size(), Qt::Uninitialized);
    detail::adviseHugePages(bytes.data(), size_t(bytes.size()));
    const qint64 got = file.read(bytes.data(), bytes.size());
    if (got < 0 || file.error() != QFileDevice::NoError)
        throw ImagingError(Failure::FileRead, path + QStringLiteral(": ") + file.errorString());
    bytes.truncate(got);
    return bytes;
}

void checkSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        throw ImagingError(Failure::Corrupt, QStringLiteral("empty picture"));
    if (width > kMaxSide || height > kMaxSide || qint64(width) * height > kMaxPixels)
        throw ImagingError(Failure::TooLarge, QStringLiteral("%1 x %2").arg(width).arg(height));
}

// The size a file's own header announces, read by hand so that a huge
// picture is refused before any decoder allocates for it; an empty size when
// the header is not where it belongs (the decoder then reports the damage).
QSize announcedSize(const QByteArray &bytes, FileFormat format)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    const qint64 n = bytes.size();
    auto be16 = [&](qint64 i) { return int(p[i]) << 8 | p[i + 1]; };
    auto be32 = [&](qint64 i) { return qint64(be16(i)) << 16 | be16(i + 2); };
    switch (format) {
    case FileFormat::Png:
        if (n >= 24 && bytes.mid(12, 4) == "IHDR")
            return {int(std::min<qint64>(be32(16), INT_MAX)), int(std::min<qint64>(be32(20), INT_MAX))};
        return {};
    case FileFormat::Gif:
        if (n >= 10)
            return {p[6] | p[7] << 8, p[8] | p[9] << 8};
        return {};
    case FileFormat::Jpeg:
        // Walk the marker segments to the first start-of-frame.
        for (qint64 i = 2; i + 9 < n;) {
            if (p[i] != 0xFF)
                return {};
            const int marker = p[i + 1];
            if (marker == 0xFF) {
                ++i;
                continue;
            }
            if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
                return {be16(i + 7), be16(i + 5)};
            i += 2 + be16(i + 2);
        }
        return {};
    default:
        return {};
    }
}

QString formatName(FileFormat format)
{
    switch (format) {
    case FileFormat::Jpeg:
        return QStringLiteral("JPEG");
    case FileFormat::Tiff:
        return QStringLiteral("TIFF");
    default:
        return formatExtension(format).toUpper();
    }
}

// A read of the bytes that failed, refused in words of this read alone:
// libvips' error buffer is shared by every thread, so its text may tell of
// another picture. A JPEG is refused as its decoder found it: the read's
// own decoder (complaint) or, when libvips could not even read the header,
// a decode of the data; of the others, a PNG without its end chunk is
// called cut.
[[noreturn]] void refuse(const QByteArray &bytes, detail::JpegComplaint complaint = {})
{
    // Nothing is decided by the buffer's text; it is only kept from filling.
    vips_error_clear();
    const FileFormat format = sniffFormat(bytes.left(16));
    if (format == FileFormat::Jpeg)
        detail::refuseJpeg(complaint.isEmpty() ? detail::jpegComplaint(bytes) : complaint);
    QString why = QStringLiteral("damaged");
    if (format == FileFormat::Png && !bytes.endsWith(QByteArray("IEND\xAE\x42\x60\x82", 8)))
        why = QStringLiteral("cut short");
    throw ImagingError(Failure::Corrupt, formatName(format) + QStringLiteral(": ") + why);
}

// The pixels of a file's bytes as the start of a pipeline: libvips' loader,
// or for a JPEG the kit's own decode, whose decoder judges the read.
struct Pixels
{
    VImage image;
    std::optional<detail::JpegRead> jpeg;
};

// Runs a read of the pixels; its failure (a loader's or a decoder's, an
// abort apart) is a damaged file, told by refuse.
template <typename Read>
auto readOrRefuse(const QByteArray &bytes, Read read, const Pixels *pixels = nullptr) -> decltype(read())
{
    const auto complaint = [&] {
        return pixels && pixels->jpeg ? pixels->jpeg->complaint() : detail::JpegComplaint();
    };
    try {
        return read();
    } catch (const vips::VError &) {
        refuse(bytes, complaint());
    } catch (const ImagingError &e) {
        if (e.failure() != Failure::Corrupt)
            throw;
        refuse(bytes, complaint());
    }
}

// As readOrRefuse, then a JPEG's decoder decodes the rows the read left
// (those a shrink leaves out below the picture's last), so a complaint
// about any of its data refuses the file.
template <typename Read>
auto rendered(const QByteArray &bytes, const Pixels &pixels, Read read) -> decltype(read())
{
    auto out = readOrRefuse(bytes, read, &pixels);
    if (pixels.jpeg) {
        const detail::JpegComplaint complaint = pixels.jpeg->finish();
        if (!complaint.isEmpty())
            refuse(bytes, complaint);
    }
    return out;
}

// What load makes of the bytes as a libvips blob; a failure to open them
// is a damaged file.
template <typename Load> VImage loadBuffer(const QByteArray &bytes, Load load)
{
    VipsBlob *blob = vips_blob_new(nullptr, bytes.constData(), size_t(bytes.size()));
    VImage image;
    try {
        image = load(blob);
    } catch (const vips::VError &) {
        vips_area_unref(VIPS_AREA(blob));
        refuse(bytes);
    }
    vips_area_unref(VIPS_AREA(blob));
    return image;
}

// libvips' read of the header only (a JPEG's at 1/jpegShrink of each
// side): pixels are decoded when the image is materialised.
VImage vipsHeader(const QByteArray &bytes, FileFormat format, int jpegShrink = 1)
{
    const auto options = [] {
        return VImage::option()
            ->set("fail_on", VIPS_FAIL_ON_TRUNCATED)
            ->set("access", VIPS_ACCESS_SEQUENTIAL);
    };
    return loadBuffer(bytes, [&](VipsBlob *blob) {
        switch (format) {
        case FileFormat::Jpeg:
            return VImage::jpegload_buffer(blob, options()->set("shrink", jpegShrink));
        case FileFormat::Png:
            return VImage::pngload_buffer(blob, options());
        case FileFormat::Gif:
            return VImage::gifload_buffer(blob, options());
        case FileFormat::Tiff:
            return VImage::tiffload_buffer(blob, options());
        default:
            return VImage();
        }
    });
}

// A file's header, and for a JPEG the read that will decode its pixels.
struct Opened
{
    FileFormat format;
    VImage header;
    std::optional<detail::JpegRead> jpeg;
};

// Opens the header only; a JPEG's header is read by its own decoder first,
// so a file it complains of is refused before libvips sees it.
Opened openHeader(const QByteArray &bytes, FileFormat format)
{
    std::optional<detail::JpegRead> jpeg;
    if (format == FileFormat::Jpeg)
        jpeg.emplace(bytes);
    return {format, vipsHeader(bytes, format), std::move(jpeg)};
}

// The pixels of an opened file: libvips' loader behind its header, or for a
// JPEG the kit's own decode at 1/jpegShrink of each side with the fields
// and metadata libvips' header read gives at that shrink, so that the
// picture is the one libvips' loader makes of the file.
Pixels pixelsOf(const QByteArray &bytes, const Opened &opened, int jpegShrink = 1,
                detail::JpegRows rows = detail::JpegRows::Repeated)
{
    if (!opened.jpeg)
        return {opened.header, std::nullopt};
    const VImage header = jpegShrink == 1 ? opened.header : vipsHeader(bytes, opened.format, jpegShrink);
    return {detail::guarded([&] { return opened.jpeg->start(header, jpegShrink, rows); }), opened.jpeg};
}

// Bits per pixel as the file stores them.
int storedBits(const QByteArray &bytes, FileFormat format, const VImage &header)
{
    switch (format) {
    case FileFormat::Png:
        if (bytes.size() > 25) {
            const int depth = uchar(bytes[24]), type = uchar(bytes[25]);
            if (type == 3)
                return depth;
            if (type == 0)
                return std::min(depth, 8);
            return type == 2 ? 24 : 32;
        }
        return 24;
    case FileFormat::Gif:
        // The global colour table's size, when there is one.
        return bytes.size() > 10 && (uchar(bytes[10]) & 0x80) ? (uchar(bytes[10]) & 7) + 1 : 8;
    default: {
        const int bands = header.bands();
        if (header.interpretation() == VIPS_INTERPRETATION_CMYK)
            return 24;
        return bands == 1 ? 8 : bands >= 4 ? 32 : 24;
    }
    }
}

double dpi(double pixelsPerMm)
{
    return pixelsPerMm > 0.01 ? pixelsPerMm * 25.4 : 96.0;
}

VImage withoutOrientation(VImage image)
{
    image = image.copy();
    for (const char *field : {"orientation", "exif-ifd0-Orientation"})
        if (image.get_typeof(field))
            image.remove(field);
    return image;
}

} // namespace

int jpegQuality(int qualityFactor)
{
    if (qualityFactor <= kDefaultQualityFactor)
        return kJpegQualityForFactor2;
    const int factor = std::min(qualityFactor, 255);
    return std::max(1, kJpegQualityForFactor2 -
                           (factor - kDefaultQualityFactor) * (kJpegQualityForFactor2 - 1) / 253);
}

FileFormat sniffFormat(const QByteArray &head)
{
    if (head.startsWith("\xFF\xD8\xFF"))
        return FileFormat::Jpeg;
    if (head.startsWith("\x89PNG\r\n\x1A\n"))
        return FileFormat::Png;
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return FileFormat::Gif;
    if (head.startsWith(QByteArray("II*\0", 4)) || head.startsWith(QByteArray("MM\0*", 4)))
        return FileFormat::Tiff;
    if (head.startsWith("BM"))
        return FileFormat::Bmp;
    return FileFormat::None;
}

QString formatExtension(FileFormat format)
{
    switch (format) {
    case FileFormat::Jpeg:
        return QStringLiteral("jpg");
    case FileFormat::Png:
        return QStringLiteral("png");
    case FileFormat::Bmp:
        return QStringLiteral("bmp");
    case FileFormat::Gif:
        return QStringLiteral("gif");
    case FileFormat::Tiff:
        return QStringLiteral("tif");
    case FileFormat::None:
        break;
    }
    return {};
}

FileFormat keptFormat(const Image &image)
{
    return image.format() == FileFormat::None ? FileFormat::Png : image.format();
}

namespace {

// libvips' GIF reader holds the whole screen in four bands whatever is
// asked of it, and takes a cut file's claimed size at its word.
Image readWholeGif(const QByteArray &bytes)
{
    Image image(detail::guarded([&] { return detail::materialise(detail::readGifOnWhite(bytes)); }));
    image.setFormat(FileFormat::Gif);
    image.setBitsPerPixel(storedBits(bytes, FileFormat::Gif, VImage()));
    // As libvips gives a GIF: one pixel a millimetre.
    image.setResolution(dpi(1.0), dpi(1.0));
    return image;
}

// A refusal of a file's picture names the file.
template <typename Read> auto namingFile(const QString &path, Read read) -> decltype(read())
{
    try {
        return read();
    } catch (const ImagingError &e) {
        if (e.failure() != Failure::Corrupt)
            throw;
        throw ImagingError(Failure::Corrupt, path + QStringLiteral(": ") + e.detail(), e.reason());
    }
}

// The size a GIF's header announces, refused beyond the limits.
QSize checkedGifSize(const QByteArray &bytes)
{
    const QSize size = announcedSize(bytes, FileFormat::Gif);
    if (!size.isValid())
        throw ImagingError(Failure::Corrupt, QStringLiteral("GIF: no header"));
    checkSize(size.width(), size.height());
    return size;
}

} // namespace

Image load(const QString &path)
{
    return namingFile(path, [&] { return decode(readFile(path)); });
}

Image decode(const QByteArray &bytes)
{
    ensureVips();
    const FileFormat format = sniffFormat(bytes.left(16));
    if (format == FileFormat::None)
        throw ImagingError(Failure::UnknownFormat);
    if (format == FileFormat::Bmp)
        return readBmp(bytes);
    const QSize announced = announcedSize(bytes, format);
    if (announced.isValid())
        checkSize(announced.width(), announced.height());
    if (format == FileFormat::Gif)
        return readWholeGif(bytes);
    const Opened opened = openHeader(bytes, format);
    const VImage &header = opened.header;
    checkSize(header.width(), header.height());
    // A colour photo is rendered as its rows come, each once.
    const Pixels pixels = pixelsOf(
        bytes, opened, 1, detail::inKitLayout(header) ? detail::JpegRows::Once : detail::JpegRows::Repeated);
    Image image(
        rendered(bytes, pixels, [&] { return detail::materialiseDecoded(detail::toRgb8(pixels.image)); }));
    image.setFormat(format);
    image.setBitsPerPixel(storedBits(bytes, format, header));
    image.setResolution(dpi(header.xres()), dpi(header.yres()));
    return image;
}

namespace {

// Writes the picture's file to device.
void encodeTo(QIODevice &device, const Image &image, FileFormat format, int bitsPerPixel, int qualityFactor)
{
    detail::requireImage(image);
    const int bits = bitsPerPixel > 0 ? bitsPerPixel : image.bitsPerPixel();
    auto writeAll = [&](const QByteArray &bytes) {
        detail::writeBytes(device, bytes.constData(), bytes.size());
    };
    if (format == FileFormat::Bmp)
        return writeAll(writeBmp(image, bits));
    if (format == FileFormat::Gif)
        return writeAll(writeGif(image, bits));
    detail::guarded([&] {
        VImage pixels = withoutOrientation(image.pixels())
                            .copy(VImage::option()
                                      ->set("xres", image.xResolution() / 25.4)
                                      ->set("yres", image.yResolution() / 25.4));
        const bool greyPalette =
            bits == 8 && image.palette().size() == 256 && image.palette()[1] == qRgb(1, 1, 1);
        VipsBlob *blob = nullptr;
        switch (format) {
        case FileFormat::Jpeg: {
            const int quality = jpegQuality(qualityFactor);
            // The kit's pixels are in memory already; only grey is worked out.
            VImage body = image.pixels();
            // A grey ramp's pixels are grey already: their brightness is any
            // one band (luma of v, v, v rounds back to v), read without the
            // float pass.
            if (bits <= 8)
                body = pixels = (greyPalette ? pixels[0] : detail::toUchar(detail::luma(pixels) + 0.5))
                                    .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_B_W));
            return detail::writeJpeg(body, quality, detail::jpegMetadata(pixels, quality), device);
        }
        case FileFormat::Png:
        case FileFormat::Tiff: {
            auto options = VImage::option();
            if (bits == 32)
                pixels = pixels.bandjoin_const({255});
            if (greyPalette)
                pixels = pixels[0].copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_B_W));
            else if (bits <= 8 && format == FileFormat::Png)
                options->set("palette", true)->set("bitdepth", bits)->set("Q", 100)->set("dither", 0.0);
            // libvips writes no palette TIFF: a colour picture of 8 bits or
            // less is stored as 24-bit colour, losing nothing.
            if (format == FileFormat::Png)
                blob = pixels.pngsave_buffer(options->set("compression", 6));
            else
                blob = pixels.tiffsave_buffer(
                    options->set("compression", VIPS_FOREIGN_TIFF_COMPRESSION_DEFLATE));
            break;
        }
        default:
            throw ImagingError(Failure::InvalidParameter, QStringLiteral("no file format"));
        }
        const QByteArray out = QByteArray::fromRawData(static_cast<const char *>(VIPS_AREA(blob)->data),
                                                       qsizetype(VIPS_AREA(blob)->length));
        try {
            writeAll(out);
        } catch (...) {
            vips_area_unref(VIPS_AREA(blob));
            throw;
        }
        vips_area_unref(VIPS_AREA(blob));
    });
}

} // namespace

QByteArray encode(const Image &image, FileFormat format, int bitsPerPixel, int qualityFactor)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    encodeTo(buffer, image, format, bitsPerPixel, qualityFactor);
    return bytes;
}

void save(const Image &image, const QString &path, FileFormat format, int bitsPerPixel, int qualityFactor)
{
    // The file is written as it is made and replaces the old one only
    // when complete.
    CheckedSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ImagingError(Failure::FileWrite, path + QStringLiteral(": ") + file.errorString(),
                           file.failureReason());
    try {
        encodeTo(file, image, format, bitsPerPixel, qualityFactor);
    } catch (const ImagingError &e) {
        if (e.failure() != Failure::FileWrite)
            throw;
        throw ImagingError(Failure::FileWrite, path + QStringLiteral(": ") + e.detail(),
                           file.failureReason());
    }
    if (!file.commit())
        throw ImagingError(Failure::FileWrite, path + QStringLiteral(": ") + file.errorString(),
                           file.failureReason());
}

namespace {

// A file's bytes with their header opened for sequential reading,
// refused before any pixel is decoded when it is beyond the limits; a
// bitmap, which has no sequential reader, comes read whole.
Opened openChecked(const QByteArray &bytes)
{
    ensureVips();
    const FileFormat format = sniffFormat(bytes.left(16));
    if (format == FileFormat::None)
        throw ImagingError(Failure::UnknownFormat);
    if (format == FileFormat::Bmp)
        return {format, readBmp(bytes).pixels(), std::nullopt};
    const QSize announced = announcedSize(bytes, format);
    if (announced.isValid())
        checkSize(announced.width(), announced.height());
    Opened opened = openHeader(bytes, format);
    checkSize(opened.header.width(), opened.header.height());
    return opened;
}

// The shrink libvips' thumbnail has a JPEG's decoder make for a box of
// width × height: a power of two that leaves at least a factor of two to
// the resampling, so that the picture is the one libvips makes of the file.
int thumbnailJpegShrink(int w, int h, int width, int height)
{
    const double shrink = std::min({std::max(double(w) / width, double(h) / height), double(w), double(h)});
    return shrink >= 16 ? 8 : shrink >= 8 ? 4 : shrink >= 4 ? 2 : 1;
}

// The picture of a file's bytes shrunk to fit width × height, keeping its
// proportions, as stored (no turn by the orientation tag). A JPEG shrinks
// while it is decoded; PNG, GIF and TIFF are read row by row and shrunk as
// the rows come, so only the small picture is ever held whole.
Pixels shrunk(const QByteArray &bytes, int width, int height)
{
    detail::requireRange(width, 1, kMaxSide);
    detail::requireRange(height, 1, kMaxSide);
    auto options = [&] { return VImage::option()->set("height", height)->set("no_rotate", true); };
    const auto fitted = [&](const VImage &in) {
        return detail::guarded([&] { return in.thumbnail_image(width, options()); });
    };
    if (sniffFormat(bytes.left(16)) == FileFormat::Gif) {
        ensureVips();
        // Shrunk by the largest whole factor that leaves at least the box,
        // as the rows come, then resampled to fit.
        const QSize size = checkedGifSize(bytes);
        const int factor = std::max(1, std::min(size.width() / width, size.height() / height));
        return {fitted(detail::readGif(bytes, factor)), std::nullopt};
    }
    const Opened opened = openChecked(bytes);
    const VImage &header = opened.header;
    if (opened.format == FileFormat::Bmp)
        return {fitted(header), std::nullopt};
    if (opened.format == FileFormat::Jpeg) {
        Pixels pixels =
            pixelsOf(bytes, opened, thumbnailJpegShrink(header.width(), header.height(), width, height));
        pixels.image = fitted(pixels.image);
        return pixels;
    }
    return {loadBuffer(bytes,
                       [&](VipsBlob *blob) {
                           return VImage::thumbnail_buffer(
                               blob, width, options()->set("option_string", "fail_on=truncated"));
                       }),
            std::nullopt};
}

// ceil(side / factor): the side libjpeg's scaled decoding gives, and at
// least the side a box shrink gives.
int shrunkSide(int side, int factor)
{
    return (side + factor - 1) / factor;
}

bool within(int width, int height, int factor, qint64 maxPixels)
{
    return qint64(shrunkSide(width, factor)) * shrunkSide(height, factor) <= maxPixels;
}

// The picture of a file's bytes with at most maxPixels, shrunk by the
// smallest whole factor that fits, as stored. The shrink costs next to
// nothing: a JPEG is decoded at 1/2, 1/4 or 1/8 of its size by its own
// decoder (a further factor is a box shrink), other formats are box-shrunk
// as their rows are read; no resampling pass runs over the large picture.
Pixels shrunkWithin(const QByteArray &bytes, qint64 maxPixels)
{
    if (sniffFormat(bytes.left(16)) == FileFormat::Gif) {
        ensureVips();
        const QSize size = checkedGifSize(bytes);
        int factor = 1;
        while (!within(size.width(), size.height(), factor, maxPixels))
            ++factor;
        return {detail::readGif(bytes, factor), std::nullopt};
    }
    const Opened opened = openChecked(bytes);
    const int w = opened.header.width(), h = opened.header.height();
    int jpegFactor = 1;
    if (opened.format == FileFormat::Jpeg)
        // Never past a side: libvips aborts on a JPEG shrunk to nothing.
        while (jpegFactor < 8 && 2 * jpegFactor <= std::min(w, h) && !within(w, h, jpegFactor, maxPixels))
            jpegFactor *= 2;
    int factor = jpegFactor;
    while (!within(w, h, factor, maxPixels))
        factor += jpegFactor;
    // A side already narrower than the factor stays one pixel, as above.
    const int rest = factor / jpegFactor;
    // A colour photo decoded by the whole factor is written out as its rows
    // come, each once.
    const bool once = rest == 1 && detail::inKitLayout(opened.header);
    Pixels pixels =
        pixelsOf(bytes, opened, jpegFactor, once ? detail::JpegRows::Once : detail::JpegRows::Repeated);
    if (rest > 1) {
        const VImage &image = pixels.image;
        pixels.image = detail::guarded(
            [&] { return image.shrink(std::min(rest, image.width()), std::min(rest, image.height())); });
    }
    return pixels;
}

// A picture with alpha as 8-bit sRGB and alpha in four bands in the byte
// order of QImage's 32-bit formats (0xAARRGGBB in a word of the machine's
// order), which screens, pages and printers draw without a converted copy.
VImage toArgb32(const VImage &in)
{
    const int colourBands = in.bands() - 1;
    VImage alpha = in[colourBands];
    if (in.format() == VIPS_FORMAT_USHORT)
        alpha = alpha / 257;
    const VImage rgba = detail::toRgb8(in.extract_band(0, VImage::option()->set("n", colourBands)))
                            .bandjoin(detail::toUchar(alpha));
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
        return VImage::bandjoin({rgba[2], rgba[1], rgba[0], rgba[3]});
    else
        return VImage::bandjoin({rgba[3], rgba[0], rgba[1], rgba[2]});
}

} // namespace

Image thumbnail(const QString &path, int width, int height)
{
    return namingFile(path, [&] {
        const QByteArray bytes = readFile(path);
        const Pixels small = shrunk(bytes, width, height);
        Image out(
            rendered(bytes, small, [&] { return detail::materialiseDecoded(detail::toRgb8(small.image)); }));
        out.setFormat(sniffFormat(bytes.left(16)));
        return out;
    });
}

namespace {

// One row of 8-bit pixels into a row of out: four bands copied as they are,
// three (8-bit sRGB) packed into words with an alpha of 255.
void writeRow(const VipsPel *from, int bands, QRgb *to, int width)
{
    if (bands == 4) {
        std::memcpy(to, from, size_t(width) * 4);
        return;
    }
    for (int x = 0; x < width; ++x, from += 3)
        to[x] = qRgb(from[0], from[1], from[2]);
}

// Writes the rows of a four-band 8-bit picture (as toArgb32 gives it) or of
// an 8-bit sRGB one into out, strip by strip, on the calling thread.  A
// shrinking decoder reads its file in order anyway: a pool of threads would
// only hold more rows of the large picture at once (three times the memory
// here, for no gain in time).
void writeRows(const VImage &pixels, QImage &out)
{
    VipsRegion *region = vips_region_new(pixels.get_image());
    constexpr int kStrip = 64;
    for (int top = 0; top < out.height(); top += kStrip) {
        VipsRect rows{0, top, out.width(), std::min(kStrip, out.height() - top)};
        if (vips_region_prepare(region, &rows)) {
            g_object_unref(region);
            throw vips::VError();
        }
        for (int y = rows.top; y < rows.top + rows.height; ++y)
            writeRow(VIPS_REGION_ADDR(region, 0, y), pixels.bands(),
                     reinterpret_cast<QRgb *>(out.scanLine(y)), out.width());
    }
    g_object_unref(region);
}

} // namespace

QImage decodeWithin(const QByteArray &bytes, qint64 maxPixels)
{
    detail::requireRange(maxPixels, 1, kMaxPixels);
    const Pixels small = shrunkWithin(bytes, maxPixels);
    return detail::guarded([&] {
        // An opaque picture's sRGB rows are packed as they are written.
        const bool opaque = !small.image.has_alpha();
        const VImage rows = opaque ? detail::toRgb8(small.image) : toArgb32(small.image);
        QImage out(rows.width(), rows.height(), opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
        if (out.isNull())
            throw ImagingError(Failure::TooLarge);
        checkFailureHook();
        rendered(bytes, small, [&] {
            writeRows(rows, out);
            return true;
        });
        return out;
    });
}

} // namespace imaging
