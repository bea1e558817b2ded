// Webcams, IP cameras and document scanners pad their JPEGs with runs of
// bytes before the end marker or before restart markers; viewers show the
// pictures whole. The kit's one verdict on a JPEG takes a run of one fill
// value there (zero or 0xFF) with the clean file's pixels, whatever the
// encoder, and however many zero bytes its data ends in (optimised tables
// code flat dark parts in zero bits). It refuses what damage leaves there
// as far as it can be told from padding: the remains of coded data, which
// random bytes look like, and zeros written over the last blocks, unless
// the decoder's data ends among them where an encoder's may. Files made
// here from clean photos by libjpeg, libvips and ImageMagick, read by the
// kit's decoder; libjpeg's own reads, told of every bad code, are the
// oracle of which bytes it skipped and where its data ends.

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

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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

// libjpeg's own encoder with optimised tables, as cjpeg -optimize codes a
// picture of 8-bit bands (its defaults: a JFIF header, colours halved both
// ways).
QByteArray libjpegOptimised(const vips::VImage &picture, int quality)
{
    const vips::VImage rows = picture.copy_memory();
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char *out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = JDIMENSION(rows.width());
    cinfo.image_height = JDIMENSION(rows.height());
    cinfo.input_components = rows.bands();
    cinfo.in_color_space = rows.bands() == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    const size_t stride = size_t(rows.width()) * size_t(rows.bands());
    for (auto *row = static_cast<const JSAMPLE *>(rows.data()); cinfo.next_scanline < cinfo.image_height;
         row += stride) {
        JSAMPROW one[1] = {const_cast<JSAMPLE *>(row)};
        jpeg_write_scanlines(&cinfo, one, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    const QByteArray bytes(reinterpret_cast<const char *>(out), qsizetype(size));
    std::free(out);
    return bytes;
}

QByteArray libvipsOptimised(const vips::VImage &picture, int quality)
{
    return jpegBytesOf(picture, vips::VImage::option()->set("Q", quality)->set("optimize_coding", true));
}

// ImageMagick's convert, with its own choices (tables optimised, colours
// halved below quality 90); empty when it fails.
QByteArray imageMagickJpeg(const vips::VImage &picture, int quality)
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.ppm")), out = dir.filePath(QStringLiteral("out.jpg"));
    picture.write_to_file(in.toUtf8().constData());
    if (run(QStringLiteral("convert"), {in, QStringLiteral("-quality"), QString::number(quality), out}) != 0)
        return {};
    QFile file(out);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// jpeg coded again from its coefficients with optimised tables and a
// restart marker after every row of units of blocks, as jpegtran -optimize
// -restart 1 re-codes a photo.
QByteArray restartRecoded(const QByteArray &jpeg)
{
    jpeg_decompress_struct in{};
    jpeg_compress_struct out{};
    jpeg_error_mgr inErrors, outErrors;
    in.err = jpeg_std_error(&inErrors);
    out.err = jpeg_std_error(&outErrors);
    jpeg_create_decompress(&in);
    jpeg_mem_src(&in, reinterpret_cast<const unsigned char *>(jpeg.constData()), (unsigned long)jpeg.size());
    jpeg_read_header(&in, TRUE);
    jvirt_barray_ptr *coefficients = jpeg_read_coefficients(&in);
    jpeg_create_compress(&out);
    unsigned char *bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&out, &bytes, &size);
    jpeg_copy_critical_parameters(&in, &out);
    out.optimize_coding = TRUE;
    out.restart_in_rows = 1;
    jpeg_write_coefficients(&out, coefficients);
    jpeg_finish_compress(&out);
    jpeg_destroy_compress(&out);
    jpeg_finish_decompress(&in);
    jpeg_destroy_decompress(&in);
    const QByteArray recoded(reinterpret_cast<const char *>(bytes), qsizetype(size));
    std::free(bytes);
    return recoded;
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

// A photo's first rows over a flat band of level below them: the band's
// blocks, most of the picture, code in the shortest codes, which are zero
// bits.
vips::VImage overABand(const vips::VImage &photo, int photoRows, int level)
{
    const int rows = photo.height() - photoRows;
    return photo
        .insert(vips::VImage::black(photo.width(), rows, vips::VImage::option()->set("bands", 3)) + level, 0,
                photoRows)
        .cast(VIPS_FORMAT_UCHAR)
        .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

// A good photo as an encoder codes it, and its restart re-code, with the
// pixels of each.
struct Coded
{
    std::string name;
    QByteArray plain, restarts;
    std::vector<unsigned> plainPixels, restartPixels;
};

// Photos from libjpeg, libvips and ImageMagick at three qualities: as they
// are, over a flat dark band, and over a flat grey band. The dark band's
// data ends in zero bytes only where its last code ends a byte: of a few
// heights of photo above it and two darks, the first whose data ends in 9
// or more is taken. Grey blocks code in zero bits from a restart marker on,
// so each restart interval of grey rows is zero bytes.
const std::vector<Coded> &codedPhotos()
{
    static const std::vector<Coded> all = [] {
        ensureVips();
        using Encoder = QByteArray (*)(const vips::VImage &, int);
        const std::pair<const char *, Encoder> encoders[] = {
            {"libjpeg", libjpegOptimised}, {"libvips", libvipsOptimised}, {"ImageMagick", imageMagickJpeg}};
        const vips::VImage photo = seededPhoto(192, 144);
        const auto overADarkBand = [&](Encoder code, int quality) {
            QByteArray jpeg;
            for (int rows = 16; rows <= 64; rows += 8)
                for (const int dark : {0, 16})
                    if (zeroEnding(jpeg = code(overABand(photo, rows, dark), quality)) >= 9)
                        return jpeg;
            return jpeg;
        };
        std::vector<Coded> out;
        for (const auto &[encoder, code] : encoders)
            for (const int quality : {50, 85, 100}) {
                const std::pair<const char *, QByteArray> made[] = {
                    {"", code(photo, quality)},
                    {", over a dark band", overADarkBand(code, quality)},
                    {", over a grey band", code(overABand(photo, 24, 128), quality)}};
                for (const auto &[band, plain] : made) {
                    const QByteArray restarts = restartRecoded(plain);
                    out.push_back({std::string(encoder) + " at " + std::to_string(quality) + band, plain,
                                   restarts, test::pixels(decode(plain)), test::pixels(decode(restarts))});
                }
            }
        return out;
    }();
    return all;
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

// Good photos from every encoder, however many zero bytes their data ends
// in (hundreds over a flat dark band): runs of zero or 0xFF bytes before
// the end marker, or before every restart marker of their restart re-code,
// are each taken with the photo's own pixels.
TEST(JpegPadding, AGoodPhotoIsNeverRefused)
{
    const int zeroRuns[] = {1, 2, 3, 4, 6, 8, 9, 12, 16, 33, 64, 101};
    const int ffRuns[] = {1, 101};
    int scansEndingInZeros = 0, intervalsEndingInZeros = 0;
    for (const Coded &photo : codedPhotos()) {
        SCOPED_TRACE(photo.name);
        ASSERT_TRUE(libjpegWarnings(photo.plain, 256).none() && libjpegWarnings(photo.restarts, 256).none());
        scansEndingInZeros += zeroEnding(photo.plain) >= 9;
        intervalsEndingInZeros += zeroEnding(photo.restarts) >= 9;
        const std::tuple<const char *, const QByteArray *, Before, const std::vector<unsigned> *> places[] = {
            {"before the end marker", &photo.plain, Before::EndMarker, &photo.plainPixels},
            {"before every restart marker", &photo.restarts, Before::EveryRestartMarker,
             &photo.restartPixels}};
        for (const auto &[place, jpeg, before, pixels] : places) {
            SCOPED_TRACE(place);
            std::vector<int> wrong;
            for (const int n : zeroRuns)
                if (kitPixels(padded(*jpeg, before, Fill::Zero, n)) != *pixels)
                    wrong.push_back(n);
            for (const int n : ffRuns)
                if (kitPixels(padded(*jpeg, before, Fill::Ff, n)) != *pixels)
                    wrong.push_back(-n);
            EXPECT_TRUE(wrong.empty())
                << "zero runs (0xFF ones negative): " << ::testing::PrintToString(wrong);
        }
    }
    // Data ending in zero bytes, as the fault needs, from each encoder.
    EXPECT_GE(scansEndingInZeros, 3);
    EXPECT_GE(intervalsEndingInZeros, 3);
}

// Padded photos are taken by every way the kit reads a JPEG, each giving
// what it gives of the clean file: padding before every restart marker too,
// where libjpeg counts the few bytes its bit reader held at one marker only
// in its warning at a later one, and a grey photo over a dark band whose
// data ends in a hundred and more zero bytes, with 8 zero bytes of padding.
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
    const QByteArray fixture = readAll(QStringLiteral(VL_TEST_DATA "/zero-padded-good-optimised.jpg"));
    const QByteArray fixtureClean = QByteArray(fixture).remove(fixture.size() - 10, 8);
    ASSERT_TRUE(libjpegWarnings(fixtureClean, 256).none());
    const std::tuple<const char *, QByteArray, QByteArray> files[] = {
        {"64 zero bytes before the end marker", padded(optimised().plain, Before::EndMarker, Fill::Zero, 64),
         optimised().plain},
        {"7 zero bytes before every restart marker",
         padded(optimised().restarts, Before::EveryRestartMarker, Fill::Zero, 7), optimised().plain},
        {"2 zero bytes before every restart marker",
         padded(optimised().restarts, Before::EveryRestartMarker, Fill::Zero, 2), optimised().plain},
        {"zero-padded-good-optimised.jpg", fixture, fixtureClean},
    };
    for (const auto &[way, read] : ways) {
        SCOPED_TRACE(way);
        for (const auto &[name, bytes, clean] : files) {
            SCOPED_TRACE(name);
            writtenTo(clean);
            const std::vector<unsigned> cleanPixels = read(clean);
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
// wherever they stand, whether libjpeg skips them with a warning, passes
// them in silence at a restart marker its bit reader met, or holds them
// uncounted at the end of the scan, where every read with libjpeg alone
// takes the copy. However many restart markers after zero bytes of coded
// data went before, none is taken for padding.
TEST(JpegPadding, RandomBytesAreRefusedWhereverTheyStand)
{
    for (const Photo &photo : photos())
        for (const Place &place : kPlaces) {
            if ((photo.*place.jpeg).isEmpty())
                continue;
            SCOPED_TRACE(std::string(photo.name) + ", " + place.name);
            std::vector<int> taken;
            for (int n = 1; n <= kLongestRun; ++n)
                if (kitPixels(padded(photo.*place.jpeg, place.before, Fill::Random, n, unsigned(n))))
                    taken.push_back(n);
            EXPECT_TRUE(taken.empty()) << ::testing::PrintToString(taken);
        }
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

// libjpeg's coefficients of every block of jpeg, read from it whole; none
// when it stops.
std::vector<JCOEF> libjpegCoefficients(const QByteArray &jpeg)
{
    jpeg_decompress_struct cinfo{};
    JpegWarningList list;
    cinfo.err = jpeg_std_error(&list.pub);
    list.pub.error_exit = [](j_common_ptr c) {
        std::longjmp(reinterpret_cast<JpegWarningList *>(c->err)->jump, 1);
    };
    list.pub.emit_message = [](j_common_ptr, int) {};
    std::vector<JCOEF> out;
    if (setjmp(list.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return {};
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(jpeg.constData()),
                 (unsigned long)jpeg.size());
    jpeg_read_header(&cinfo, TRUE);
    jvirt_barray_ptr *arrays = jpeg_read_coefficients(&cinfo);
    for (int c = 0; c < cinfo.num_components; ++c) {
        const jpeg_component_info &component = cinfo.comp_info[c];
        for (JDIMENSION row = 0; row < component.height_in_blocks; ++row) {
            JBLOCKARRAY blocks = (*cinfo.mem->access_virt_barray)(reinterpret_cast<j_common_ptr>(&cinfo),
                                                                  arrays[c], row, 1, FALSE);
            for (JDIMENSION x = 0; x < component.width_in_blocks; ++x)
                out.insert(out.end(), blocks[0][x], blocks[0][x] + DCTSIZE2);
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return out;
}

// Whether a copy whose n bytes before the marker at end are zeros could be
// a good picture padded by its device, as libjpeg's own reads tell where
// its data ends: the fewest of the zeros it decodes the copy from without
// running into the marker, and whether it decodes the last bit of the last
// of them. The data must end on that byte's end (an encoder fills a byte
// its data ends inside with 1-bits), or leave nothing of the zeros to be
// padding.
bool couldBePadding(const QByteArray &copy, qsizetype end, int n)
{
    int fewest = 0;
    for (int most = n; fewest < most;) {
        const int tried = (fewest + most) / 2;
        const QByteArray cut = QByteArray(copy).remove(end - n + tried, n - tried);
        if (libjpegWarnings(cut, 256).has(JWRN_HIT_MARKER))
            fewest = tried + 1;
        else
            most = tried;
    }
    if (fewest == 0 || fewest == n)
        return true;
    QByteArray lastBitSet = copy;
    lastBitSet[end - n + fewest - 1] = 1;
    return libjpegCoefficients(lastBitSet) != libjpegCoefficients(copy);
}

// A run of zeros written over the last bytes of a scan or of an interval
// is damage that leaves zeros: the decoder takes the first of them for the
// blocks left, and skips the rest. Where its data ends inside a byte, the
// rest of that byte is zeros where an encoder writes ones: refused. Where
// it ends a byte, the copy is exactly a picture whose data ends in those
// zeros, padded: taken, as a good photo must be. Zeros decode as blocks
// cheaply with standard tables over fine detail, dearly with the optimised
// ones; over flat rows they are the data.
TEST(JpegPadding, ZerosWrittenOverTheLastBlocksAreRefusedUnlessTheyCouldBePadding)
{
    const QByteArray flatRows = flatRowsInZeroBytes(320, 240, 0);
    const Photo flat{"flat rows coded in zero bytes", {}, flatRows, {}};
    std::vector<const Photo *> all = {&flat};
    for (const Photo &photo : photos())
        all.push_back(&photo);
    int taken = 0, refused = 0;
    for (const Photo *photo : all)
        for (const Place &place : {kPlaces[0], kPlaces[1], kPlaces[2]}) {
            if ((photo->*place.jpeg).isEmpty())
                continue;
            SCOPED_TRACE(std::string(photo->name) + ", " + place.name);
            const QByteArray &clean = photo->*place.jpeg;
            const std::vector<qsizetype> markers = markersInScan(clean);
            const qsizetype end =
                place.before == Before::EndMarker ? markers.back() : markers[(markers.size() - 1) / 2];
            std::vector<int> wrong;
            for (int n = 1; n <= 61; ++n) {
                const QByteArray zeroed = QByteArray(clean).replace(end - n, n, QByteArray(n, 0));
                if (zeroed == clean || zeroed.mid(end - n - 1, n + 1).contains(char(0xFF)))
                    continue;
                const JpegWarnings said = libjpegWarnings(zeroed, 256);
                const bool padding = (said.codes.empty() || said.onlyExtraneousBytes()) && !said.stopped &&
                                     couldBePadding(zeroed, end, n);
                const bool took = kitPixels(zeroed).has_value();
                if (took != padding)
                    wrong.push_back(n);
                taken += took;
                refused += !took;
            }
            EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
        }
    EXPECT_GE(refused, 4 * taken);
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
        {"data ending in zero bytes, 8 zero bytes before the end marker",
         padded(codedPhotos()[1].plain, Before::EndMarker, Fill::Zero, 8), true},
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
