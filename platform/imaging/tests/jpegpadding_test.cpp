// Webcams, IP cameras and document scanners pad their JPEGs with runs of
// bytes before the end marker or before restart markers; viewers show the
// pictures whole. The kit's one verdict on a JPEG takes a run of one fill
// value there (zero or 0xFF) with the clean file's pixels, and refuses what
// damage leaves there: the remains of coded data, which random bytes look
// like, and zeros written over the last blocks, which the decoder partly
// takes for blocks. A table of files made here from clean photos (optimised
// tables; standard tables over fine detail, whose zeros decode cheaply;
// restart intervals ending in a zero byte of coded data), read by the kit's
// decoder; libjpeg's own reads, told of every bad code, are the oracle of
// which bytes it skipped.

#include "platform/imaging/fileio.h"
#include "platform/imaging/tests/imagingtest.h"
#include "platform/imaging/tests/jpegverdictcases.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace imaging;
using namespace imaging::test;

namespace {

// A clean photo's JPEG as it comes, and as cameras write it, with restart
// markers (either empty where there is none), and the pixels of both.
struct Photo
{
    const char *name;
    QByteArray plain, restarts;
    std::vector<unsigned> pixels;
};

const std::vector<Photo> &photos()
{
    static const std::vector<Photo> all = [] {
        ensureVips();
        const vips::VImage picture = seededPhoto(320, 240);
        const auto photo = [&](const char *name, bool optimised) {
            const auto options = [&] {
                return vips::VImage::option()
                    ->set("Q", optimised ? 85 : 95)
                    ->set("optimize_coding", optimised);
            };
            const QByteArray plain = jpegBytesOf(picture, options());
            return Photo{name, plain, jpegBytesOf(picture, options()->set("restart_interval", 4)),
                         test::pixels(decode(plain))};
        };
        // Its pixels as libvips' own loader gives them.
        const QByteArray zeroEnds = restartIntervalsEndingInZeroBytes();
        const std::vector<unsigned> zeroEndsPixels =
            zeroEnds.isEmpty() ? std::vector<unsigned>{}
                               : test::pixels(Image(vips::VImage::new_from_buffer(
                                     zeroEnds.constData(), size_t(zeroEnds.size()), "")));
        return std::vector<Photo>{photo("optimised tables", true),
                                  photo("standard tables, fine detail", false),
                                  {"restart intervals ending in a zero byte", {}, zeroEnds, zeroEndsPixels}};
    }();
    return all;
}

const Photo &optimised()
{
    return photos().front();
}

// Where padding goes: before the end marker of either file, before one or
// before every restart marker.
struct Place
{
    const char *name;
    QByteArray Photo::*jpeg;
    Before before;
};

const Place kPlaces[] = {
    {"before the end marker", &Photo::plain, Before::EndMarker},
    {"restart markers, before the end marker", &Photo::restarts, Before::EndMarker},
    {"before one restart marker", &Photo::restarts, Before::OneRestartMarker},
    {"before every restart marker", &Photo::restarts, Before::EveryRestartMarker},
};

constexpr int kLongestRun = 101;

// The pixels the kit decodes from bytes; none when it refuses them as
// damaged (in the sentence both programs show).
std::optional<std::vector<unsigned>> kitPixels(const QByteArray &bytes)
{
    try {
        return test::pixels(decode(bytes));
    } catch (const ImagingError &e) {
        EXPECT_EQ(e.failure(), Failure::Corrupt);
        EXPECT_EQ(e.reason(), refusalSentence(JpegVerdict::Damaged)) << e.detail().toStdString();
        return std::nullopt;
    }
}

// Damaged copies of jpeg whose only complaint from libjpeg, told of every
// bad code, is bytes it skipped before a marker: from every step-th place of
// the scan but its last 64 bytes, one byte changed, one to four bytes lost
// or one to four random bytes put in.
std::vector<QByteArray> damagedLeavingOnlySkippedBytes(const QByteArray &jpeg, int step)
{
    std::vector<QByteArray> out;
    std::mt19937 random(5);
    for (qsizetype at = jpegScanStart(jpeg); at < jpeg.size() - 64; at += step) {
        const int n = 1 + int(at / step % 4);
        QByteArray copies[] = {jpeg, QByteArray(jpeg).remove(at, n),
                               QByteArray(jpeg).insert(at, fillBytes(Fill::Random, n, unsigned(at)))};
        copies[0][at] = char(uchar(jpeg[at]) ^ (1 + random() % 0xFE));
        for (const QByteArray &copy : copies)
            if (libjpegWarnings(copy, 256).onlyExtraneousBytes())
                out.push_back(copy);
    }
    return out;
}

// Runs of 1 to 101 zero or 0xFF bytes in every place: each taken by the
// kit's decoder with the clean file's pixels, after a zero byte of coded
// data too.
TEST(JpegPadding, DevicePaddingIsTakenWithTheCleanPixels)
{
    for (const Photo &photo : photos()) {
        SCOPED_TRACE(photo.name);
        ASSERT_FALSE(photo.restarts.isEmpty());
        ASSERT_EQ(kitPixels(photo.restarts), photo.pixels);
        for (const Place &place : kPlaces)
            for (const Fill fill : {Fill::Zero, Fill::Ff}) {
                if ((photo.*place.jpeg).isEmpty())
                    continue;
                SCOPED_TRACE(std::string(place.name) + (fill == Fill::Zero ? ", zero" : ", 0xFF"));
                int wrong = 0;
                for (int n = 1; n <= kLongestRun; ++n)
                    wrong += kitPixels(padded(photo.*place.jpeg, place.before, fill, n)) != photo.pixels;
                EXPECT_EQ(wrong, 0) << "of " << kLongestRun;
            }
    }
}

// Padded photos are taken by every way the kit reads a JPEG, each giving
// what it gives of the clean file: padding before every restart marker too,
// where libjpeg counts the few bytes its bit reader held at one marker only
// in its warning at a later one.
TEST(JpegPadding, PaddedPhotosAreTakenEveryWay)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    const auto writtenTo = [&](const QByteArray &bytes) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    };
    const std::pair<const char *, std::function<std::vector<unsigned>(const QByteArray &)>> ways[] = {
        {"load", [&](const QByteArray &) { return test::pixels(load(path)); }},
        {"decode", [](const QByteArray &bytes) { return test::pixels(decode(bytes)); }},
        {"decodeWithin",
         [](const QByteArray &bytes) {
             const QImage within = decodeWithin(bytes, 20'000);
             std::vector<unsigned> out;
             for (int y = 0; y < within.height(); ++y)
                 for (int x = 0; x < within.width(); ++x)
                     out.push_back(within.pixel(x, y) & 0xFFFFFF);
             return out;
         }},
        {"thumbnail", [&](const QByteArray &) { return test::pixels(thumbnail(path, 100, 100)); }},
    };
    const std::pair<const char *, QByteArray> files[] = {
        {"64 zero bytes before the end marker", padded(optimised().plain, Before::EndMarker, Fill::Zero, 64)},
        {"7 zero bytes before every restart marker",
         padded(optimised().restarts, Before::EveryRestartMarker, Fill::Zero, 7)},
        {"2 zero bytes before every restart marker",
         padded(optimised().restarts, Before::EveryRestartMarker, Fill::Zero, 2)},
    };
    for (const auto &[way, read] : ways) {
        SCOPED_TRACE(way);
        writtenTo(optimised().plain);
        const std::vector<unsigned> cleanPixels = read(optimised().plain);
        for (const auto &[name, bytes] : files) {
            SCOPED_TRACE(name);
            writtenTo(bytes);
            try {
                EXPECT_EQ(read(bytes), cleanPixels);
            } catch (const ImagingError &e) {
                ADD_FAILURE() << e.detail().toStdString();
            }
        }
    }
}

// Random bytes in the same places are what damage leaves there: refused
// wherever libjpeg skips them, and before a restart marker wherever its bit
// reader held them too, which libjpeg itself counts only in a warning at a
// later marker, or in none when its bit reader meets every later marker.
// However many restart markers after zero bytes of coded data went before,
// none is taken for padding. A few held at the end of the scan are never
// counted, in any read with libjpeg: those copies are taken with the clean
// file's pixels.
TEST(JpegPadding, RandomBytesAreRefusedWhereverLibjpegSkipsThem)
{
    for (const Photo &photo : photos())
        for (const Place &place : kPlaces) {
            if ((photo.*place.jpeg).isEmpty())
                continue;
            SCOPED_TRACE(std::string(photo.name) + ", " + place.name);
            int refused = 0;
            for (int n = 1; n <= kLongestRun; ++n) {
                SCOPED_TRACE(n);
                const QByteArray bytes =
                    padded(photo.*place.jpeg, place.before, Fill::Random, n, unsigned(n));
                const std::optional<std::vector<unsigned>> pixels = kitPixels(bytes);
                EXPECT_EQ(!pixels, place.before != Before::EndMarker ||
                                       libjpegWarnings(bytes, 256).has(JWRN_EXTRANEOUS_DATA));
                if (pixels)
                    EXPECT_EQ(*pixels, photo.pixels);
                refused += !pixels;
            }
            EXPECT_GE(refused, kLongestRun - 8);
        }
}

// The most zero bytes of coded data an interval (or the scan) of jpeg ends
// in: all that damage setting the decoder whole bytes out of step may leave
// before a marker and still look like padding.
int zeroEnding(const QByteArray &jpeg)
{
    int most = 0;
    for (const qsizetype marker : markersInScan(jpeg)) {
        int zeros = 0;
        while (jpeg[marker - 1 - zeros] == 0 && uchar(jpeg[marker - 2 - zeros]) != 0xFF)
            ++zeros;
        most = std::max(most, zeros);
    }
    return most;
}

// Damage whose only sign is bytes libjpeg skipped before a marker leaves
// the remains of coded data there: every copy is refused, but those whose
// remains are only the zero bytes the interval ended in; with restart
// markers that end in zero bytes of coded data too.
TEST(JpegPadding, DamageLeavingOnlySkippedBytesIsRefused)
{
    for (const Photo &photo : photos())
        for (const auto &[name, jpeg] : {std::pair{"no restart markers", &Photo::plain},
                                         std::pair{"restart markers", &Photo::restarts}}) {
            if ((photo.*jpeg).isEmpty())
                continue;
            SCOPED_TRACE(std::string(photo.name) + ", " + name);
            const QByteArray &clean = photo.*jpeg;
            const int step = int(std::max<qsizetype>(61, (clean.size() - jpegScanStart(clean)) / 300));
            const std::vector<QByteArray> damaged = damagedLeavingOnlySkippedBytes(clean, step);
            ASSERT_GE(damaged.size(), 200u);
            const int zeros = zeroEnding(clean);
            int taken = 0;
            for (const QByteArray &bytes : damaged) {
                if (!kitPixels(bytes))
                    continue;
                const std::vector<int> skipped = libjpegWarnings(bytes, 256).skipped;
                taken += *std::max_element(skipped.begin(), skipped.end()) > zeros;
            }
            EXPECT_EQ(taken, 0) << "of " << damaged.size();
        }
}

// A run of zeros written over the last bytes of a scan or of an interval
// is damage that leaves zeros: the decoder takes the first of them for the
// blocks left, and skips the rest. It is refused once the run reaches more
// than 8 bytes further back than what libjpeg skipped (what its bit reader
// may hold, and the zero bytes coded data may end with). Zeros decode as
// blocks cheaply with standard tables over fine detail, dearly with the
// optimised ones. A copy of which libjpeg skips nothing, or all but a few
// zeros, is taken as every libjpeg read takes it.
TEST(JpegPadding, ZerosWrittenOverTheLastBlocksAreRefused)
{
    for (const Photo &photo : photos())
        for (const Place &place : {kPlaces[0], kPlaces[1], kPlaces[2]}) {
            if ((photo.*place.jpeg).isEmpty())
                continue;
            SCOPED_TRACE(std::string(photo.name) + ", " + place.name);
            const QByteArray &clean = photo.*place.jpeg;
            const std::vector<qsizetype> markers = markersInScan(clean);
            const qsizetype end =
                place.before == Before::EndMarker ? markers.back() : markers[(markers.size() - 1) / 2];
            int wrong = 0, refused = 0;
            for (int n = 1; n <= kLongestRun; ++n) {
                SCOPED_TRACE(n);
                const QByteArray zeroed = QByteArray(clean).replace(end - n, n, QByteArray(n, 0));
                const std::optional<std::vector<unsigned>> pixels = kitPixels(zeroed);
                const std::vector<int> skipped = libjpegWarnings(zeroed, 256).skipped;
                const bool decodedMore = !skipped.empty() && n > skipped.front() + 8;
                wrong += pixels && decodedMore;
                refused += !pixels;
            }
            EXPECT_EQ(wrong, 0) << "of " << kLongestRun;
            EXPECT_GE(refused, 1);
        }
}

// One verdict wherever the decoder's 480-byte pieces fall: a comment
// segment of 0 to 479 bytes in the header moves every byte of the scan
// against them.
TEST(JpegPadding, TheVerdictIsTheSameWhereverThePiecesFall)
{
    const auto shifted = [](const QByteArray &jpeg, int by) {
        if (by == 0)
            return jpeg;
        const int length = by + 2;
        QByteArray comment("\xFF\xFE", 2);
        comment.append(char(length >> 8)).append(char(length & 0xFF)).append(QByteArray(by, 'c'));
        return QByteArray(jpeg).insert(2, comment);
    };
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool taken;
    };
    const Case cases[] = {
        {"3 zero bytes before the end marker", padded(optimised().plain, Before::EndMarker, Fill::Zero, 3),
         true},
        {"9 zero bytes before the end marker", padded(optimised().plain, Before::EndMarker, Fill::Zero, 9),
         true},
        {"2 zero bytes before every restart marker",
         padded(optimised().restarts, Before::EveryRestartMarker, Fill::Zero, 2), true},
        {"9 random bytes before the end marker",
         padded(optimised().plain, Before::EndMarker, Fill::Random, 9), false},
        {"damaged, leaving skipped bytes", damagedLeavingOnlySkippedBytes(optimised().restarts, 997).at(0),
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int wrong = 0;
        for (int by = 0; by < 480; ++by)
            wrong += kitPixels(shifted(c.bytes, by)).has_value() != c.taken;
        EXPECT_EQ(wrong, 0) << "of 480";
    }
}

} // namespace
