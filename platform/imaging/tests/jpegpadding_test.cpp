// Webcams, IP cameras and document scanners pad their JPEGs with runs of
// bytes before the end marker or before restart markers; viewers show the
// pictures whole. The kit's one verdict on a JPEG takes a run of one fill
// value there (zero or 0xFF) with the clean file's pixels, and refuses what
// damage leaves there: the remains of coded data, which random bytes look
// like. A table of files made here from a clean photo, read by the kit's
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

// A clean photo's JPEG as it comes, and as cameras write it, with a restart
// marker after every 4 units of blocks; the pixels of both.
struct Clean
{
    QByteArray plain, restarts;
    std::vector<unsigned> pixels;
};

const Clean &clean()
{
    static const Clean files = [] {
        ensureVips();
        const vips::VImage picture = seededPhoto(320, 240);
        const auto options = [] {
            return vips::VImage::option()->set("Q", 85)->set("optimize_coding", true);
        };
        const QByteArray plain = jpegBytesOf(picture, options());
        return Clean{plain, jpegBytesOf(picture, options()->set("restart_interval", 4)),
                     test::pixels(decode(plain))};
    }();
    return files;
}

// Where padding goes: before the end marker of either file, before one or
// before every restart marker.
struct Place
{
    const char *name;
    QByteArray Clean::*jpeg;
    Before before;
};

const Place kPlaces[] = {
    {"before the end marker", &Clean::plain, Before::EndMarker},
    {"restart markers, before the end marker", &Clean::restarts, Before::EndMarker},
    {"before one restart marker", &Clean::restarts, Before::OneRestartMarker},
    {"before every restart marker", &Clean::restarts, Before::EveryRestartMarker},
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
// kit's decoder with the clean file's pixels.
TEST(JpegPadding, DevicePaddingIsTakenWithTheCleanPixels)
{
    ASSERT_EQ(test::pixels(decode(clean().restarts)), clean().pixels);
    for (const Place &place : kPlaces)
        for (const Fill fill : {Fill::Zero, Fill::Ff}) {
            SCOPED_TRACE(std::string(place.name) + (fill == Fill::Zero ? ", zero" : ", 0xFF"));
            int wrong = 0;
            for (int n = 1; n <= kLongestRun; ++n)
                wrong += kitPixels(padded(clean().*place.jpeg, place.before, fill, n)) != clean().pixels;
            EXPECT_EQ(wrong, 0) << "of " << kLongestRun;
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
        {"64 zero bytes before the end marker", padded(clean().plain, Before::EndMarker, Fill::Zero, 64)},
        {"7 zero bytes before every restart marker",
         padded(clean().restarts, Before::EveryRestartMarker, Fill::Zero, 7)},
        {"2 zero bytes before every restart marker",
         padded(clean().restarts, Before::EveryRestartMarker, Fill::Zero, 2)},
    };
    for (const auto &[way, read] : ways) {
        SCOPED_TRACE(way);
        writtenTo(clean().plain);
        const std::vector<unsigned> cleanPixels = read(clean().plain);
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
// wherever libjpeg skips them. A few held by its bit reader at the end of
// the scan or of an interval are never counted, in any read with libjpeg:
// those copies are taken with the clean file's pixels.
TEST(JpegPadding, RandomBytesAreRefusedWhereverLibjpegSkipsThem)
{
    for (const Place &place : kPlaces) {
        SCOPED_TRACE(place.name);
        int refused = 0;
        for (int n = 1; n <= kLongestRun; ++n) {
            SCOPED_TRACE(n);
            const QByteArray bytes = padded(clean().*place.jpeg, place.before, Fill::Random, n, unsigned(n));
            const std::optional<std::vector<unsigned>> pixels = kitPixels(bytes);
            EXPECT_EQ(!pixels, libjpegWarnings(bytes, 256).has(JWRN_EXTRANEOUS_DATA));
            if (pixels)
                EXPECT_EQ(*pixels, clean().pixels);
            refused += !pixels;
        }
        EXPECT_GE(refused, kLongestRun - 8);
    }
}

// Damage whose only sign is bytes libjpeg skipped before a marker leaves
// the remains of coded data there: every copy is refused. A run of zeros
// written over the scan's last bytes, the damage that would leave zeros
// there, runs the decoder out of data before its last block instead: never
// taken with other pixels than the clean file's (a last byte zeroed may
// have held only the 1-bits that fill it out).
TEST(JpegPadding, DamageLeavingOnlySkippedBytesIsRefused)
{
    for (const auto &[name, jpeg] :
         {std::pair{"no restart markers", &Clean::plain}, std::pair{"restart markers", &Clean::restarts}}) {
        SCOPED_TRACE(name);
        const std::vector<QByteArray> damaged = damagedLeavingOnlySkippedBytes(clean().*jpeg, 61);
        ASSERT_GE(damaged.size(), 200u);
        int taken = 0;
        for (const QByteArray &bytes : damaged)
            taken += kitPixels(bytes).has_value();
        EXPECT_EQ(taken, 0) << "of " << damaged.size();
        const qsizetype end = markersInScan(clean().*jpeg).back();
        for (int n = 1; n <= kLongestRun; ++n) {
            const auto pixels = kitPixels(QByteArray(clean().*jpeg).replace(end - n, n, QByteArray(n, 0)));
            EXPECT_TRUE(!pixels || *pixels == clean().pixels) << n;
        }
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
        {"3 zero bytes before the end marker", padded(clean().plain, Before::EndMarker, Fill::Zero, 3), true},
        {"9 zero bytes before the end marker", padded(clean().plain, Before::EndMarker, Fill::Zero, 9), true},
        {"2 zero bytes before every restart marker",
         padded(clean().restarts, Before::EveryRestartMarker, Fill::Zero, 2), true},
        {"9 random bytes before the end marker", padded(clean().plain, Before::EndMarker, Fill::Random, 9),
         false},
        {"damaged, leaving skipped bytes", damagedLeavingOnlySkippedBytes(clean().restarts, 997).at(0),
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
