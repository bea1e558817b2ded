#include "platform/imaging/fileio.h"
#include "platform/imaging/tests/imagingtest.h"
#include "platform/imaging/vipsops.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <optional>
#include <vector>

using namespace imaging;
using imaging::test::pixels;

namespace {

// How a GIF is laid out: its screen, its first picture's place on it, and
// what it may have.
struct Layout
{
    const char *name;
    int width, height;
    int left, top, frameWidth, frameHeight;
    bool interlaced;
    int transparent; // colour index, or -1
    bool localColours;
};

int writeToBytes(GifFileType *gif, const GifByteType *data, int n)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(data), n);
    return n;
}

// A GIF of that layout written by giflib: the colour index of each pixel
// from its place, so every row and column differs.
QByteArray gifOf(const Layout &l, const std::function<int(int x, int y)> &index)
{
    QByteArray bytes;
    int error = 0;
    GifFileType *gif = EGifOpen(&bytes, writeToBytes, &error);
    std::vector<GifColorType> colours(16);
    for (int i = 0; i < 16; ++i)
        colours[size_t(i)] = {GifByteType(i * 16), GifByteType(255 - i * 12), GifByteType(i * 5 + 40)};
    ColorMapObject *global = GifMakeMapObject(16, colours.data());
    std::reverse(colours.begin(), colours.end());
    ColorMapObject *local = GifMakeMapObject(16, colours.data());
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, l.width, l.height, 4, 0, global);
    if (l.transparent >= 0) {
        const GifByteType control[4] = {1, 0, 0, GifByteType(l.transparent)};
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
    }
    EGifPutImageDesc(gif, l.left, l.top, l.frameWidth, l.frameHeight, l.interlaced,
                     l.localColours ? local : nullptr);
    // Rows go in the order the file stores them.
    std::vector<int> order;
    if (l.interlaced) {
        for (const auto &[first, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
            for (int y = first; y < l.frameHeight; y += step)
                order.push_back(y);
    } else {
        for (int y = 0; y < l.frameHeight; ++y)
            order.push_back(y);
    }
    std::vector<GifPixelType> line(size_t(l.frameWidth));
    for (int y : order) {
        for (int x = 0; x < l.frameWidth; ++x)
            line[size_t(x)] = GifPixelType(index(x, y));
        EGifPutLine(gif, line.data(), l.frameWidth);
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(global);
    GifFreeMapObject(local);
    return bytes;
}

// The picture of a GIF as libvips' own reader makes it, in four bands.
vips::VImage libvipsRgba(const QByteArray &gif)
{
    VipsBlob *blob = vips_blob_new(nullptr, gif.constData(), size_t(gif.size()));
    vips::VImage image = vips::VImage::gifload_buffer(blob);
    vips_area_unref(VIPS_AREA(blob));
    return image.bands() == 4 ? image.copy_memory() : image.bandjoin_const({255}).copy_memory();
}

// The largest difference of any band between a QImage and a libvips
// picture of four bands.
int largestDifference(const QImage &ours, const vips::VImage &theirs)
{
    int most = 0;
    const auto *p = static_cast<const unsigned char *>(theirs.data());
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x, p += 4) {
            const QRgb c = ours.pixel(x, y);
            for (const auto &[a, b] :
                 {std::pair{qRed(c), p[0]}, {qGreen(c), p[1]}, {qBlue(c), p[2]}, {qAlpha(c), p[3]}})
                most = std::max(most, std::abs(a - int(b)));
        }
    return most;
}

// At most this many megabytes of memory a read may add. The sanitizers'
// allocator holds freed blocks in quarantine and shadows each one, so there
// only the plain build's figures are held to.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kBoundedMB = 1 << 20;
#else
constexpr qint64 kBoundedMB = 48;
#endif

// The picture's peak of resident memory while read runs, beyond what the
// process held before, in megabytes (the kernel's peak is reset first).
qint64 peakGrowthMB(const std::function<void()> &read)
{
    auto status = [](const char *field) {
        QFile file(QStringLiteral("/proc/self/status"));
        if (!file.open(QIODevice::ReadOnly))
            return qint64(-1);
        for (const QByteArray &line : file.readAll().split('\n'))
            if (line.startsWith(field))
                return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLongLong() / 1024;
        return qint64(-1);
    };
    // Freed memory the allocator keeps would hide what the read takes.
    malloc_trim(0);
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (!reset.open(QIODevice::WriteOnly) || reset.write("5") != 1)
        return -1;
    reset.close();
    const qint64 before = status("VmRSS:");
    read();
    return status("VmHWM:") - before;
}

// Every layout a GIF's first picture comes in reads as libvips' own reader
// gives it: whole (transparency flattened onto white, as every picture the
// editors hold) and shrunk for the picture holder by the factor given
// (transparency kept; each pixel the mean of its box, which libvips rounds
// twice, so within one). The large interlaced picture is shrunk so little
// that its rows are read from top to bottom, a decoder to each pass.
TEST(GifFiles, EveryLayoutReadsAsLibvipsReadsIt)
{
    const std::pair<Layout, int> layouts[] = {
        {{"plain", 48, 36, 0, 0, 48, 36, false, -1, false}, 3},
        {{"interlaced", 48, 36, 0, 0, 48, 36, true, -1, false}, 3},
        {{"transparent colour", 48, 36, 0, 0, 48, 36, false, 3, false}, 3},
        {{"picture smaller than its screen", 48, 36, 12, 6, 24, 18, true, -1, true}, 3},
        {{"smaller and transparent", 48, 36, 5, 7, 30, 20, false, 0, false}, 3},
        {{"own colour table", 48, 36, 0, 0, 48, 36, false, -1, true}, 3},
        {{"large, interlaced, smaller and transparent", 2000, 1500, 10, 7, 1980, 1490, true, 3, true}, 2},
    };
    for (const auto &[l, factor] : layouts) {
        SCOPED_TRACE(l.name);
        const QByteArray gif = gifOf(l, [](int x, int y) { return (x / 3 + y * 7) % 16; });
        const vips::VImage theirs = libvipsRgba(gif);
        const Image whole = decode(gif);
        EXPECT_EQ(whole.format(), FileFormat::Gif);
        EXPECT_EQ(pixels(whole), pixels(Image(detail::materialise(detail::toRgb8(theirs)))));
        const QSize small(l.width / factor, l.height / factor);
        const QImage shrunk = decodeWithin(gif, qint64(small.width()) * small.height());
        ASSERT_EQ(shrunk.size(), small);
        EXPECT_EQ(shrunk.hasAlphaChannel(), l.transparent >= 0);
        EXPECT_LE(largestDifference(shrunk, theirs.shrink(factor, factor).copy_memory()), 1);
    }
}

// The bytes of a file in the test data.
QByteArray testData(const char *name)
{
    QFile file(QStringLiteral(VL_TEST_DATA "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The failure a read ends in, if any.
std::optional<Failure> failureOf(const std::function<void()> &read)
{
    try {
        read();
    } catch (const ImagingError &e) {
        return e.failure();
    }
    return std::nullopt;
}

// A GIF as large as the limits allow, plain or interlaced, is read shrunk
// in about the memory a JPEG of its size takes (libvips' reader held its
// whole screen in four bands: 576 MB for this one), and read whole or
// halved in the picture it gives and little more, whatever order the file
// keeps its rows in; cut halfway, it is refused before its picture is held.
TEST(GifFiles, LargeAndCutGifsAreReadInBoundedMemory)
{
    ASSERT_GE(peakGrowthMB([] {}), 0) << "the kernel gives no peak of resident memory";
    QTemporaryDir dir;
    for (const bool interlaced : {false, true}) {
        const Layout big{interlaced ? "interlaced 12000 x 9000" : "12000 x 9000", 12000, 9000, 0, 0, 12000, 9000,
                         interlaced, -1, false};
        SCOPED_TRACE(big.name);
        const QString path = dir.filePath(QStringLiteral("big.gif"));
        const QByteArray bytes = gifOf(big, [](int x, int) { return x < 6000 ? 2 : 13; });
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        Image small;
        EXPECT_LT(peakGrowthMB([&] { small = thumbnail(path, 160, 120); }), kBoundedMB);
        EXPECT_EQ(small.rect().size(), QSize(160, 120));
        EXPECT_EQ(small.pixel(10, 60), qRgb(32, 231, 50));
        EXPECT_EQ(small.pixel(150, 60), qRgb(208, 99, 105));
        QImage fitted;
        EXPECT_LT(peakGrowthMB([&] { fitted = decodeWithin(bytes, 1'000'000); }), kBoundedMB);
        EXPECT_EQ(fitted.size(), QSize(1091, 819));
        // As the picture holder reads it: the shrunk picture in the reader's
        // three bands and in the QImage's four, and little more.
        fitted = QImage();
        EXPECT_LT(peakGrowthMB([&] { fitted = decodeWithin(bytes, 32'000'000); }),
                  (qint64(6000) * 4500 * (3 + 4) >> 20) + kBoundedMB);
        EXPECT_EQ(fitted.size(), QSize(6000, 4500));
        {
            Image whole;
            const qint64 pictureMB = qint64(big.width) * big.height * 3 >> 20;
            EXPECT_LT(peakGrowthMB([&] { whole = decode(bytes); }), pictureMB + kBoundedMB);
            ASSERT_EQ(whole.rect().size(), QSize(big.width, big.height));
            for (const QPoint at : {QPoint(0, 0), QPoint(5999, 8999), QPoint(6000, 1), QPoint(11999, 8999)})
                EXPECT_EQ(whole.pixel(at.x(), at.y()), at.x() < 6000 ? qRgb(32, 231, 50) : qRgb(208, 99, 105));
        }
        // The file cut halfway, as a writer that stopped leaves it.
        const QByteArray half = bytes.left(bytes.size() / 2);
        std::optional<Failure> failure;
        EXPECT_LT(peakGrowthMB([&] { failure = failureOf([&] { decode(half); }); }), kBoundedMB);
        EXPECT_EQ(failure, Failure::Corrupt);
    }
}

// A GIF of that layout whose picture's data ends, with its end code,
// halfway down the picture its descriptor claims. The layout has neither a
// transparent colour nor its own colour table, so nothing comes between
// the screen's colour table and the picture's descriptor.
QByteArray endingHalfway(Layout l)
{
    l.frameHeight /= 2;
    QByteArray gif = gifOf(l, [](int x, int y) { return (x + y) % 16; });
    // After the header, the screen, its colour table and the picture's
    // place and width.
    const int height = 6 + 7 + 16 * 3 + 7;
    gif[height] = char(l.frameHeight * 2 & 0xFF);
    gif[height + 1] = char(l.frameHeight * 2 >> 8);
    return gif;
}

// Tiny GIFs that claim a screen as large as the limits allow are refused
// as damaged before anything of that size is held, whichever way they are
// read: ones whose data ends long before their picture is filled (libvips
// took such a claim of 200 megapixels at its word), one whose only picture
// lies wholly outside its screen, so that it has nothing to show, and one
// that is damaged partway, whose screen is filled only once its picture is
// known to be whole.
TEST(GifFiles, TinyGifsClaimingAHugeScreenAreRefusedInBoundedMemory)
{
    ASSERT_GE(peakGrowthMB([] {}), 0) << "the kernel gives no peak of resident memory";
    QTemporaryDir dir;
    const Layout midScreen{"", 14142, 14142, 300, 7000, 64, 64, false, -1, false};
    const QByteArray whole = gifOf(midScreen, [](int x, int y) { return (x * y) % 16; });
    const std::pair<const char *, QByteArray> files[] = {
        {"cut-gif-claiming-14142x14142.gif", testData("cut-gif-claiming-14142x14142.gif")},
        {"offscreen-gif-on-14142-screen.gif", testData("offscreen-gif-on-14142-screen.gif")},
        {"small picture cut short", whole.left(whole.size() - 12)},
        {"small picture whose data ends halfway", endingHalfway(midScreen)},
    };
    for (const auto &[name, bytes] : files) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(bytes.isEmpty());
        const QString path = dir.filePath(QStringLiteral("tiny.gif"));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        const std::pair<const char *, std::function<void()>> ways[] = {
            {"whole", [&] { load(path); }},
            {"shrunk", [&] { decodeWithin(bytes, 32'000'000); }},
            {"thumbnail", [&] { thumbnail(path, 160, 120); }},
        };
        for (const auto &[way, read] : ways) {
            SCOPED_TRACE(way);
            std::optional<Failure> failure;
            EXPECT_LT(peakGrowthMB([&] { failure = failureOf(read); }), kBoundedMB);
            EXPECT_EQ(failure, Failure::Corrupt);
        }
    }
    // Uncut, the small picture is read on its screen.
    QImage shrunk;
    EXPECT_NO_THROW(shrunk = decodeWithin(whole, 1'000'000));
    EXPECT_EQ(shrunk.size(), QSize(943, 943));
}

} // namespace
