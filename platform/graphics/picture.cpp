#include "platform/graphics/picture.h"

#include "platform/graphics/canvas.h"
#include "platform/graphics/stretchedtext.h"
#include "platform/graphics/windowsmetafile.h"
#include "platform/imaging/fileio.h"
#include "platform/imaging/limits.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <climits>
#include <cmath>
#include <mutex>

namespace {

// What a picture's own header says, checked against the bytes present.
struct Probe
{
    QSize size;    // as stored, before a JPEG's scale
    QString error; // empty when the header is sound
    bool progressive = false;
    int orientation = 1; // a JPEG's camera orientation (Exif), 1 to 8
};

unsigned byteAt(const QByteArray &b, qsizetype at)
{
    return static_cast<unsigned char>(b[at]);
}

std::uint32_t le32(const QByteArray &b, qsizetype at)
{
    return byteAt(b, at) | byteAt(b, at + 1) << 8 | byteAt(b, at + 2) << 16 |
           static_cast<std::uint32_t>(byteAt(b, at + 3)) << 24;
}

unsigned le16(const QByteArray &b, qsizetype at)
{
    return byteAt(b, at) | byteAt(b, at + 1) << 8;
}

unsigned be16(const QByteArray &b, qsizetype at)
{
    return byteAt(b, at) << 8 | byteAt(b, at + 1);
}

std::uint32_t be32(const QByteArray &b, qsizetype at)
{
    return static_cast<std::uint32_t>(be16(b, at)) << 16 | be16(b, at + 2);
}

Probe fail(const QString &error)
{
    Probe p;
    p.error = error;
    return p;
}

Probe probeBitmap(const QByteArray &b)
{
    const qsizetype n = b.size();
    if (n < 26 || b[0] != 'B' || b[1] != 'M')
        return fail(QStringLiteral("비트맵 머리글이 없습니다."));
    const std::uint32_t fileSize = le32(b, 2);
    const std::uint32_t bitsAt = le32(b, 10);
    const std::uint32_t infoSize = le32(b, 14);
    // Some writers leave the file size 0; a size past the end means bytes
    // are missing.
    if (fileSize > static_cast<std::uint64_t>(n) || bitsAt >= static_cast<std::uint64_t>(n) ||
        infoSize < 12 || 14 + static_cast<std::uint64_t>(infoSize) > static_cast<std::uint64_t>(n))
        return fail(imaging::cutShortText());
    Probe p;
    if (infoSize == 12) {
        p.size = QSize(static_cast<int>(le16(b, 18)), static_cast<int>(le16(b, 20)));
    } else {
        const auto w = static_cast<std::int32_t>(le32(b, 18));
        const auto h = static_cast<std::int32_t>(le32(b, 22));
        // A negative height marks rows stored top-down.
        if (w <= 0 || h == 0 || h == INT32_MIN)
            return fail(QStringLiteral("비트맵에 픽셀이 없습니다."));
        p.size = QSize(w, h < 0 ? -h : h);
    }
    return p;
}

Probe probeIcon(const QByteArray &b)
{
    const qsizetype n = b.size();
    if (n < 6 || le16(b, 0) != 0 || (le16(b, 2) != 1 && le16(b, 2) != 2) || le16(b, 4) == 0)
        return fail(QStringLiteral("아이콘 머리글이 없습니다."));
    const unsigned count = le16(b, 4);
    if (6 + 16 * static_cast<qsizetype>(count) > n)
        return fail(imaging::cutShortText());
    Probe p;
    for (unsigned i = 0; i < count; ++i) {
        const qsizetype entry = 6 + 16 * static_cast<qsizetype>(i);
        const std::uint64_t size = le32(b, entry + 8);
        const std::uint64_t offset = le32(b, entry + 12);
        if (size == 0 || offset + size > static_cast<std::uint64_t>(n))
            return fail(imaging::cutShortText());
        // The first image is the one shown, as the icon reader gives it.
        if (i == 0)
            p.size = QSize(byteAt(b, entry) ? byteAt(b, entry) : 256,
                           byteAt(b, entry + 1) ? byteAt(b, entry + 1) : 256);
    }
    return p;
}

// The camera orientation of an Exif segment (APP1 payload from start, size
// bytes), 1 when it names none or none in range.  Every offset is checked
// against the segment.
int exifOrientation(const QByteArray &b, qsizetype start, qsizetype size)
{
    const qsizetype end = start + size;
    if (size < 14 || b.mid(start, 6) != QByteArray("Exif\0\0", 6))
        return 1;
    const qsizetype tiff = start + 6;
    const bool little = b.mid(tiff, 2) == "II";
    if (!little && b.mid(tiff, 2) != "MM")
        return 1;
    const auto u16 = [&](qsizetype at) { return little ? le16(b, at) : be16(b, at); };
    const auto u32 = [&](qsizetype at) { return little ? le32(b, at) : be32(b, at); };
    if (u16(tiff + 2) != 42)
        return 1;
    const std::uint64_t ifd = static_cast<std::uint64_t>(tiff) + u32(tiff + 4);
    if (ifd + 2 > static_cast<std::uint64_t>(end))
        return 1;
    const unsigned count = u16(static_cast<qsizetype>(ifd));
    for (unsigned i = 0; i < count; ++i) {
        const std::uint64_t entry = ifd + 2 + 12ULL * i;
        if (entry + 12 > static_cast<std::uint64_t>(end))
            return 1;
        const auto at = static_cast<qsizetype>(entry);
        // Orientation: one SHORT held in the entry itself.
        if (u16(at) == 0x0112 && u16(at + 2) == 3 && u32(at + 4) == 1) {
            const unsigned value = u16(at + 8);
            return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
        }
    }
    return 1;
}

// The stored pixels turned and mirrored as the camera orientation says the
// picture is to be seen.
QImage oriented(QImage image, int orientation)
{
    switch (orientation) {
    case 2:
        return image.mirrored(true, false);
    case 3:
        return image.mirrored(true, true);
    case 4:
        return image.mirrored(false, true);
    case 5:
        return image.mirrored(false, true).transformed(QTransform().rotate(90));
    case 6:
        return image.transformed(QTransform().rotate(90));
    case 7:
        return image.mirrored(true, false).transformed(QTransform().rotate(90));
    case 8:
        return image.transformed(QTransform().rotate(270));
    default:
        return image;
    }
}

// The size, camera orientation and kind of frame a JPEG's header names,
// read up to its first scan the way libjpeg reads the header: bytes that
// are no marker between segments are skipped. Whether the file is damaged
// is the imaging kit's one verdict, which its decode gives; a header walked
// here without a frame leaves the size empty for that verdict to explain.
Probe probeJpeg(const QByteArray &b)
{
    const qsizetype n = b.size();
    if (n < 4 || byteAt(b, 0) != 0xFF || byteAt(b, 1) != 0xD8 || byteAt(b, 2) != 0xFF)
        return fail(QStringLiteral("JPEG 머리글이 없습니다."));
    Probe p;
    bool exif = false;
    qsizetype pos = 2;
    for (;;) {
        while (pos < n && byteAt(b, pos) != 0xFF)
            ++pos;
        while (pos < n && byteAt(b, pos) == 0xFF)
            ++pos;
        if (pos >= n)
            return p;
        const unsigned marker = byteAt(b, pos++);
        // No segment: a stuffed byte, a restart marker or a stray code.
        if (marker < 0xC0 || (marker >= 0xD0 && marker <= 0xD8))
            continue;
        if (marker == 0xD9 || pos + 2 > n)
            return p;
        const qsizetype length = be16(b, pos);
        if (length < 2 || pos + length > n)
            return p;
        // The first Exif segment says how the camera held the picture.
        if (marker == 0xE1 && !exif) {
            p.orientation = exifOrientation(b, pos + 2, length - 2);
            exif = b.mid(pos + 2, 6) == QByteArray("Exif\0\0", 6);
        }
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame && length >= 8 && p.size.isEmpty()) {
            p.size = QSize(static_cast<int>(be16(b, pos + 5)), static_cast<int>(be16(b, pos + 3)));
            p.progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
        }
        if (marker == 0xDA)
            return p;
        pos += length;
    }
}

Probe probeGif(const QByteArray &b)
{
    if (b.size() < 13 || !(b.startsWith("GIF87a") || b.startsWith("GIF89a")))
        return fail(QStringLiteral("GIF 머리글이 없습니다."));
    Probe p;
    p.size = QSize(static_cast<int>(le16(b, 6)), static_cast<int>(le16(b, 8)));
    return p;
}

Probe probePng(const QByteArray &b)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (b.size() < 8 || !b.startsWith(signature))
        return fail(QStringLiteral("PNG 머리글이 없습니다."));
    if (b.size() < 33 || b.mid(12, 4) != "IHDR")
        return fail(imaging::cutShortText());
    const std::uint32_t w = be32(b, 16);
    const std::uint32_t h = be32(b, 20);
    Probe p;
    if (w > static_cast<std::uint32_t>(INT32_MAX) || h > static_cast<std::uint32_t>(INT32_MAX))
        return fail(imaging::tooLargeText(QSize(static_cast<int>(std::min<std::uint32_t>(w, INT32_MAX)),
                                                static_cast<int>(std::min<std::uint32_t>(h, INT32_MAX)))));
    p.size = QSize(static_cast<int>(w), static_cast<int>(h));
    return p;
}

Probe probeRaster(PictureKind kind, const QByteArray &bytes)
{
    switch (kind) {
    case PictureKind::Bitmap:
        return probeBitmap(bytes);
    case PictureKind::Icon:
        return probeIcon(bytes);
    case PictureKind::Jpeg:
        return probeJpeg(bytes);
    case PictureKind::Gif:
        return probeGif(bytes);
    case PictureKind::Png:
        return probePng(bytes);
    default:
        return fail(QStringLiteral("읽을 수 있는 종류의 그림이 아닙니다."));
    }
}

// The limits every picture keeps.
QString sizeRefusal(QSize size)
{
    return imaging::withinLimits(size) ? QString() : imaging::tooLargeText(size);
}

// A size within MaxDecodedPixels in the proportions of size (size itself
// when it is within already), never less than a pixel a side.
QSize decodedSize(QSize size)
{
    const qint64 pixels = static_cast<qint64>(size.width()) * size.height();
    if (pixels <= Picture::MaxDecodedPixels)
        return size;
    const double f = std::sqrt(static_cast<double>(Picture::MaxDecodedPixels) / static_cast<double>(pixels));
    return QSize(std::max(1, static_cast<int>(size.width() * f)),
                 std::max(1, static_cast<int>(size.height() * f)));
}

const char *formatOf(PictureKind kind)
{
    switch (kind) {
    case PictureKind::Bitmap:
        return "bmp";
    case PictureKind::Icon:
        return "ico";
    case PictureKind::Jpeg:
        return "jpeg";
    case PictureKind::Gif:
        return "gif";
    case PictureKind::Png:
        return "png";
    default:
        return "";
    }
}

// A JPEG decoded at 1/2^scale of its size keeps libjpeg's rounding up.
QSize scaledJpegSize(QSize size, std::uint8_t scale)
{
    const int shift = std::min<int>(scale, 3);
    const int d = 1 << shift;
    return QSize((size.width() + d - 1) / d, (size.height() + d - 1) / d);
}

// image as wide and high as want where it falls short by the part column
// and row the imaging kit's shrunk decoding leaves out (libvips rounds a
// shrunk side down, libjpeg up): its last column and row repeated, every
// other pixel as decoded.
QImage extendedTo(const QImage &image, QSize want)
{
    const bool partLeftOut = image.width() + 1 >= want.width() && image.height() + 1 >= want.height();
    if (image.isNull() || image.depth() != 32 || !partLeftOut ||
        (image.width() >= want.width() && image.height() >= want.height()))
        return image;
    const QSize size = image.size().expandedTo(want);
    QImage out(size, image.format());
    if (out.isNull())
        return image;
    for (int y = 0; y < size.height(); ++y) {
        const auto *from =
            reinterpret_cast<const QRgb *>(image.constScanLine(std::min(y, image.height() - 1)));
        auto *to = reinterpret_cast<QRgb *>(out.scanLine(y));
        std::copy(from, from + image.width(), to);
        std::fill(to + image.width(), to + size.width(), from[image.width() - 1]);
    }
    return out;
}

int shrunkSide(int side, int factor)
{
    return (side + factor - 1) / factor;
}

// The most pixels the imaging kit may decode a file of size stored with so
// that it comes no smaller than want: the pixels at the largest factor it
// shrinks by (a JPEG by 2, 4 and 8 while it decodes, then by multiples of
// 8; anything else by any whole factor) that still leaves want.
qint64 shrinkBudget(QSize stored, QSize want, bool jpeg)
{
    int best = 1;
    // Past the longer side every factor leaves one pixel.
    const int longest = std::max(stored.width(), stored.height());
    for (int f = 2; f <= longest; f = jpeg && f < 8 ? 2 * f : f + (jpeg ? 8 : 1)) {
        if (shrunkSide(stored.width(), f) < want.width() || shrunkSide(stored.height(), f) < want.height())
            break;
        best = f;
    }
    return qint64(shrunkSide(stored.width(), best)) * shrunkSide(stored.height(), best);
}

// image with no more than want pixels in either direction; smoothly, or by
// the nearest pixel where speed was asked for.
QImage fittedWithin(const QImage &image, QSize want, bool fast = false)
{
    if (image.isNull() || (image.width() <= want.width() && image.height() <= want.height()))
        return image;
    return image.scaled(image.size().boundedTo(want), Qt::IgnoreAspectRatio,
                        fast ? Qt::FastTransformation : Qt::SmoothTransformation);
}

// Why the imaging kit refused a picture of size, as the user reads it: a
// damaged or cut JPEG in the kit's own sentence, which the album says too.
QString refusalText(const imaging::ImagingError &e, QSize size)
{
    if (e.failure() == imaging::Failure::TooLarge)
        return imaging::tooLargeText(size);
    if (e.failure() == imaging::Failure::Corrupt && !e.reason().isEmpty())
        return e.reason();
    return QStringLiteral("그림이 손상되었습니다 (%1).").arg(e.text());
}

// The kit's verdict on a JPEG whose header names no frame: why it refuses
// the bytes (it always does: libjpeg reads no picture without one).
QString kitVerdict(const QByteArray &bytes, QSize size)
{
    try {
        imaging::decodeWithin(bytes, 1);
    } catch (const imaging::ImagingError &e) {
        return refusalText(e, size);
    }
    return imaging::damagedJpegText();
}

} // namespace

struct Picture::State
{
    PictureKind kind = PictureKind::None;
    QByteArray bytes;
    JpegOptions jpeg;

    std::mutex mutex;
    bool probed = false;
    bool decoded = false;
    // Whether the bytes were all read once, so error says whether the
    // picture decodes (decoded says so too).
    bool judged = false;
    // As the picture is seen: a JPEG's camera orientation applied.
    QSize size;
    QSize fileSize; // as its file stores it: before a JPEG's scale and turn
    int orientation = 1;
    QString error;
    bool progressive = false;
    QImage image;
    std::shared_ptr<WindowsMetafile> metafile;
    QByteArray fingerprint;

    void probe();
    void judge();
    void decode();
    // The pixels as stored (before the camera's turn), want of them: the
    // stored size for the whole picture, less for a smaller box.
    QImage decodeRaster(QSize want);
    QImage decodeShrunk(QSize stored, QSize want);
    QImage withJpegOptions(QImage decoded) const;
    QSize storedSize() const { return orientation >= 5 ? size.transposed() : size; }
};

void Picture::State::probe()
{
    if (probed)
        return;
    probed = true;
    if (kind == PictureKind::None)
        return;
    if (kind == PictureKind::Metafile) {
        metafile = WindowsMetafile::fromBytes(bytes);
        if (!metafile) {
            error = QStringLiteral("메타파일이 손상되었거나 너무 큽니다.");
            return;
        }
        // Converting tells whether it draws at all, and the size of a WMF
        // without the placeable header.
        if (!metafile->isDrawable() || metafile->size().isEmpty()) {
            error = QStringLiteral("메타파일을 그릴 수 없습니다.");
            metafile.reset();
            return;
        }
        size = metafile->size();
        return;
    }
    const Probe p = probeRaster(kind, bytes);
    if (!p.error.isEmpty()) {
        error = p.error;
        return;
    }
    // A JPEG header without a frame: the kit's decode says what is wrong.
    if (kind == PictureKind::Jpeg && p.size.isEmpty()) {
        error = kitVerdict(bytes, p.size);
        return;
    }
    error = sizeRefusal(p.size);
    if (!error.isEmpty())
        return;
    progressive = p.progressive;
    orientation = p.orientation;
    fileSize = p.size;
    size = kind == PictureKind::Jpeg ? scaledJpegSize(p.size, jpeg.Scale) : p.size;
    // The stored bytes stay as the camera wrote them; the picture is seen
    // turned as its orientation says, a quarter turn swapping its sides.
    if (orientation >= 5)
        size.transpose();
}

// Whether the picture decodes, learnt without holding its pixels: a raster
// picture whose header is sound is read once through the same decoding as
// its pixels, as small as that gives it (a JPEG at an eighth of each side,
// which still walks every block of its data), and the pixels are dropped.
// Once a decoding of any size has read the bytes, nothing is read again.
void Picture::State::judge()
{
    probe();
    if (judged || decoded || !error.isEmpty() || kind == PictureKind::None || kind == PictureKind::Metafile)
        return;
    judged = true;
    if (decodeRaster(QSize(1, 1)).isNull())
        size = QSize();
}

QImage Picture::State::decodeRaster(QSize want)
{
    // As the file stores it: the camera's quarter turn comes after.
    const QSize stored = storedSize();
    // A JPEG or GIF of any size is read by the kit: one verdict for a JPEG
    // however large and whichever program asks, and a GIF cut short refused
    // (Qt's reader draws one as far as it goes and calls the rest black).
    if (kind == PictureKind::Jpeg || kind == PictureKind::Gif ||
        static_cast<qint64>(stored.width()) * stored.height() > MaxDecodedPixels)
        return decodeShrunk(stored, want);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, formatOf(kind));
    reader.setAutoTransform(false);
    // A backstop to the header checks: room for MaxDecodedPixels at 64 bits
    // (a 16-bit PNG decodes so).
    reader.setAllocationLimit(static_cast<int>(MaxDecodedPixels * 8 / (1024 * 1024)) + 1);
    const QSize declared = reader.size();
    if (declared.isValid() && !sizeRefusal(declared).isEmpty()) {
        error = sizeRefusal(declared);
        return {};
    }
    QImage decoded = reader.read();
    if (decoded.isNull()) {
        error = QStringLiteral("그림이 손상되었습니다 (%1).").arg(reader.errorString());
        return {};
    }
    return fittedWithin(decoded, want);
}

// A JPEG, a GIF or a picture too large to hold whole, decoded by the
// imaging kit, shrunk by the largest whole factor (a JPEG's 2, 4 or 8 while
// it decodes) that leaves want and never to more than MaxDecodedPixels; the
// kit never holds more than the shrunk pixels. A JPEG's scale is such a
// factor.
QImage Picture::State::decodeShrunk(QSize stored, QSize want)
{
    QImage decoded;
    try {
        const qint64 budget =
            std::min(MaxDecodedPixels, shrinkBudget(fileSize, want, kind == PictureKind::Jpeg));
        decoded = imaging::decodeWithin(bytes, budget);
        if (kind == PictureKind::Jpeg)
            decoded = fittedWithin(extendedTo(decoded, want), want, jpeg.Performance);
        else
            decoded = fittedWithin(decoded, want);
    } catch (const imaging::ImagingError &e) {
        error = refusalText(e, stored);
        return {};
    }
    return withJpegOptions(std::move(decoded));
}

// A JPEG turned as its camera held it, in the depth and colours its
// decoding options ask for.
QImage Picture::State::withJpegOptions(QImage decoded) const
{
    if (kind != PictureKind::Jpeg)
        return decoded;
    decoded = oriented(std::move(decoded), orientation);
    if (jpeg.PixelFormat == 1)
        decoded = decoded.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither);
    if (jpeg.Grayscale)
        decoded = decoded.convertToFormat(QImage::Format_Grayscale8);
    return decoded;
}

void Picture::State::decode()
{
    probe();
    if (decoded || !error.isEmpty() || kind == PictureKind::None)
        return;
    decoded = true;
    if (kind == PictureKind::Metafile) {
        // Drawn for whoever needs pixels (at its own size, or shrunk as a
        // large raster picture is); vectors elsewhere.
        if (!sizeRefusal(size).isEmpty())
            return;
        image = QImage(decodedSize(size), QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            return;
        image.fill(Qt::transparent);
        QPainter painter(&image);
        metafile->draw(painter, image.rect());
        return;
    }
    image = decodeRaster(storedSize());
    if (image.isNull())
        size = QSize();
    else if (static_cast<qint64>(size.width()) * size.height() <= MaxDecodedPixels)
        size = image.size();
}

Picture::Picture() : m_state(std::make_shared<State>()) {}

Picture::Picture(std::shared_ptr<State> state) : m_state(std::move(state)) {}

Picture Picture::fromBytes(PictureKind kind, const QByteArray &bytes)
{
    return fromBytes(kind, bytes, JpegOptions());
}

Picture Picture::fromBytes(PictureKind kind, const QByteArray &bytes, const JpegOptions &jpeg)
{
    auto state = std::make_shared<State>();
    state->kind = kind;
    state->bytes = bytes;
    state->jpeg = jpeg;
    return Picture(std::move(state));
}

PictureKind Picture::kindOf(const QByteArray &bytes)
{
    if (bytes.startsWith("BM"))
        return PictureKind::Bitmap;
    if (bytes.startsWith(QByteArray("\xFF\xD8\xFF", 3)))
        return PictureKind::Jpeg;
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return PictureKind::Gif;
    if (bytes.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)))
        return PictureKind::Png;
    if (bytes.size() >= 6 && le16(bytes, 0) == 0 && (le16(bytes, 2) == 1 || le16(bytes, 2) == 2) &&
        le16(bytes, 4) > 0)
        return PictureKind::Icon;
    if (WindowsMetafile::fromBytes(bytes))
        return PictureKind::Metafile;
    return PictureKind::None;
}

Picture Picture::load(const QString &fileName)
{
    QFile file(fileName);
    const auto unopened = [&] {
        return PictureLoadError(
            QStringLiteral("그림 파일 %1을(를) 열 수 없습니다: %2").arg(fileName, file.errorString()));
    };
    if (!file.open(QIODevice::ReadOnly))
        throw unopened();
    const auto tooLarge = [&] {
        return PictureLoadError(QStringLiteral("그림 파일 %1이(가) 너무 큽니다 (%2MB까지 읽을 수 있습니다).")
                                    .arg(fileName)
                                    .arg(MaxFileBytes / (1024 * 1024)));
    };
    if (file.size() > MaxFileBytes)
        throw tooLarge();
    // A file is read into a buffer of its own size (asking for the most it
    // may hold would take that much memory for every picture); a pipe up to
    // the limit.
    QByteArray bytes;
    if (file.isSequential()) {
        bytes = file.read(MaxFileBytes + 1);
    } else {
        bytes = QByteArray(file.size(), Qt::Uninitialized);
        const qint64 got = file.read(bytes.data(), bytes.size());
        if (got < 0)
            throw unopened();
        bytes.truncate(got);
    }
    if (bytes.size() > MaxFileBytes)
        throw tooLarge();
    const PictureKind kind = kindOf(bytes);
    if (kind == PictureKind::None)
        throw PictureLoadError(
            QStringLiteral(
                "%1은(는) 이 프로그램이 읽을 수 있는 그림(BMP, ICO, WMF, EMF, JPEG, GIF, PNG)이 아닙니다.")
                .arg(fileName));
    Picture picture = fromBytes(kind, bytes);
    if (picture.isDamaged())
        throw PictureLoadError::unreadable(fileName, picture.damage());
    return picture;
}

PictureLoadError PictureLoadError::unreadable(const QString &fileName, const QString &reason)
{
    return PictureLoadError(QStringLiteral("%1을(를) 그림으로 읽을 수 없습니다. %2").arg(fileName, reason));
}

PictureKind Picture::kind() const
{
    return m_state->kind;
}

const QByteArray &Picture::bytes() const
{
    return m_state->bytes;
}

const Picture::JpegOptions &Picture::jpegOptions() const
{
    return m_state->jpeg;
}

void Picture::setJpegOptions(const JpegOptions &options)
{
    if (options == m_state->jpeg)
        return;
    *this = fromBytes(m_state->kind, m_state->bytes, options);
}

bool Picture::isProgressiveJpeg() const
{
    std::lock_guard lock(m_state->mutex);
    m_state->probe();
    return m_state->progressive;
}

bool Picture::isDamaged() const
{
    return !damage().isEmpty();
}

QString Picture::damage() const
{
    std::lock_guard lock(m_state->mutex);
    // A raster picture is only known sound once it decoded.
    m_state->decode();
    return m_state->error;
}

int Picture::orientation() const
{
    std::lock_guard lock(m_state->mutex);
    m_state->probe();
    return m_state->orientation;
}

QSize Picture::size() const
{
    std::lock_guard lock(m_state->mutex);
    // A header can promise a size its data does not give: the size is the
    // picture's only once its bytes were judged.
    m_state->judge();
    return m_state->error.isEmpty() ? m_state->size : QSize();
}

QSize Picture::headerSize() const
{
    std::lock_guard lock(m_state->mutex);
    m_state->probe();
    return m_state->error.isEmpty() ? m_state->size : QSize();
}

QImage Picture::image() const
{
    std::lock_guard lock(m_state->mutex);
    m_state->decode();
    return m_state->image;
}

QImage Picture::imageFor(QSize box) const
{
    std::lock_guard lock(m_state->mutex);
    State &s = *m_state;
    s.probe();
    if (!s.error.isEmpty() || s.kind == PictureKind::None || box.isEmpty())
        return {};
    const QSize want = s.size.boundedTo(box);
    // Pixels held already, or a picture that needs all of its own: the
    // picture's own decoding, kept as image() keeps it.
    if (s.decoded || want == s.size || s.kind == PictureKind::Metafile || s.kind == PictureKind::Icon) {
        s.decode();
        return fittedWithin(s.image, want);
    }
    QImage shrunk = s.decodeRaster(s.orientation >= 5 ? want.transposed() : want);
    // Read as judge() reads the bytes, at another size: the verdict is known.
    s.judged = true;
    if (shrunk.isNull()) {
        // Damaged: the error says why, as a whole decoding would.
        s.decoded = true;
        s.size = QSize();
    }
    return shrunk;
}

QByteArray Picture::fingerprint() const
{
    std::lock_guard lock(m_state->mutex);
    State &s = *m_state;
    if (s.fingerprint.isEmpty()) {
        QCryptographicHash hash(QCryptographicHash::Blake2b_256);
        const char settings[] = {static_cast<char>(s.kind),
                                 static_cast<char>(s.jpeg.PixelFormat),
                                 static_cast<char>(s.jpeg.Scale),
                                 static_cast<char>(s.jpeg.Grayscale),
                                 static_cast<char>(s.jpeg.Performance),
                                 static_cast<char>(s.jpeg.ProgressiveDisplay)};
        hash.addData(QByteArrayView(settings, sizeof settings));
        hash.addData(s.bytes);
        s.fingerprint = hash.result();
    }
    return s.fingerprint;
}

const WindowsMetafile *Picture::metafile() const
{
    std::lock_guard lock(m_state->mutex);
    m_state->probe();
    return m_state->metafile.get();
}

void Picture::draw(Canvas &canvas, const DeviceRect &box) const
{
    draw(canvas.painter(), box.normalized().toQRect());
}

void Picture::draw(QPainter &painter, const QRect &box) const
{
    if (box.isEmpty() || isEmpty())
        return;
    const QString why = damage();
    if (!why.isEmpty()) {
        DrawPicturePlaceholder(painter, box, why);
        return;
    }
    if (const WindowsMetafile *vectors = metafile()) {
        painter.save();
        vectors->draw(painter, box);
        painter.restore();
        return;
    }
    painter.drawImage(box, image());
}

bool operator==(const Picture &a, const Picture &b)
{
    return a.kind() == b.kind() && a.bytes() == b.bytes() && a.jpegOptions() == b.jpegOptions();
}

void DrawPicturePlaceholder(QPainter &painter, const QRect &box, const QString &reason)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor ink(0xC0, 0x20, 0x20);
    painter.fillRect(box, QColor(0xF4, 0xF0, 0xF0));
    painter.setPen(QPen(ink, 1));
    painter.setBrush(Qt::NoBrush);
    const QRect inner = box.adjusted(0, 0, -1, -1);
    painter.drawRect(inner);
    painter.drawLine(inner.topLeft(), inner.bottomRight());
    painter.drawLine(inner.bottomLeft(), inner.topRight());
    // The reason, when a line of it fits.
    QFont font = painter.font();
    font.setPixelSize(std::clamp(box.height() / 10, 9, 14));
    painter.setFont(font);
    const QRect textBox = box.adjusted(4, 4, -4, -4);
    // (Not where the painter stretches it into glyphs that only outlines
    // draw: the cross says enough there.)
    if (textBox.height() >= 2 * font.pixelSize() && textBox.width() >= 6 * font.pixelSize() &&
        !glyphsNeedOutlines(painter)) {
        painter.setPen(Qt::black);
        const QRect needed = painter.boundingRect(textBox, Qt::AlignCenter | Qt::TextWordWrap, reason);
        painter.fillRect(needed.adjusted(-2, -1, 2, 1).intersected(textBox), QColor(0xF4, 0xF0, 0xF0));
        painter.drawText(textBox, Qt::AlignCenter | Qt::TextWordWrap, reason);
    }
    painter.restore();
}
