#pragma once

// JPEG files of every shape the one verdict on a JPEG meets, made here with
// libvips: a clean photo with optimised Huffman tables, its copies with a
// quirk in the header only or a device's padding in its scan (taken, decoded
// pixel for pixel as the clean one) and its damaged copies (refused), a
// damaged copy of a picture whose restart intervals end in zero bytes, and
// a padded picture whose flat rows code in zero bytes (taken as its clean
// file), for every way the programs read a JPEG.
#include "platform/imaging/image.h" // libvips, kept clear of Qt's keywords

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <jpeglib.h>
// After jpeglib.h: the message codes and the warning macro.
#include <jerror.h>
#include <random>
#include <vector>

namespace imaging::test {

enum class JpegVerdict { Taken, Damaged, CutShort };

struct JpegVerdictCase
{
    const char *name;
    QByteArray bytes;
    JpegVerdict verdict;
    // The clean file whose picture a file taken shows when it is not the
    // table's first.
    QByteArray shows = {};
};

// What both programs tell the user of a refused file; empty for one taken.
inline QString refusalSentence(JpegVerdict verdict)
{
    switch (verdict) {
    case JpegVerdict::Damaged:
        return QStringLiteral("JPEG 파일이 손상되었습니다.");
    case JpegVerdict::CutShort:
        return QStringLiteral("그림 파일이 중간에 끊겨 있습니다.");
    case JpegVerdict::Taken:
        break;
    }
    return {};
}

inline QByteArray jpegBytesOf(const vips::VImage &picture, vips::VOption *options)
{
    VipsBlob *blob = picture.jpegsave_buffer(options);
    const QByteArray bytes(static_cast<const char *>(VIPS_AREA(blob)->data),
                           qsizetype(VIPS_AREA(blob)->length));
    vips_area_unref(VIPS_AREA(blob));
    return bytes;
}

// A photo-like picture, the same every time: gradients under seeded noise,
// so every block has content. With a band, only band rows across the
// middle are photo and the rest flat grey: a large picture whose data is
// small and quick to decode.
inline vips::VImage seededPhoto(int width, int height, int band = 0)
{
    using vips::VImage;
    const int rows = band > 0 ? band : height;
    const VImage xy = VImage::xyz(width, rows);
    const VImage noise =
        VImage::gaussnoise(width, rows, VImage::option()->set("sigma", 24.0)->set("seed", 7));
    VImage photo = VImage::bandjoin({xy[0] * (255.0 / width) + noise, xy[1] * (255.0 / rows) + noise,
                                     (xy[0] + xy[1]) * (127.0 / (width + rows)) + 64 - noise});
    if (band > 0)
        photo = (VImage::black(width, height, VImage::option()->set("bands", 3)) + 128)
                    .insert(photo, 0, (height - band) / 2);
    return photo.cast(VIPS_FORMAT_UCHAR)
        .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

// Whether libvips' own loader refuses bytes when told to fail on any
// warning (the whole picture decoded, at an eighth of each side).
inline bool libvipsRefusesOnWarning(const QByteArray &bytes)
{
    VipsBlob *blob = vips_blob_copy(bytes.constData(), size_t(bytes.size()));
    bool refused = false;
    try {
        (void)vips::VImage::jpegload_buffer(
            blob, vips::VImage::option()->set("fail_on", VIPS_FAIL_ON_WARNING)->set("shrink", 8))
            .avg();
    } catch (const vips::VError &) {
        refused = true;
    }
    vips_area_unref(VIPS_AREA(blob));
    vips_error_clear();
    return refused;
}

// Where the segment with marker (0xFFxx) starts, before the first scan; -1
// when there is none.
inline qsizetype jpegSegment(const QByteArray &jpeg, int marker)
{
    for (qsizetype i = 2; i + 4 <= jpeg.size();) {
        const int code = uchar(jpeg[i + 1]);
        if (code == marker)
            return i;
        if (code == 0xDA)
            return -1;
        i += 2 + (uchar(jpeg[i + 2]) << 8 | uchar(jpeg[i + 3]));
    }
    return -1;
}

// Where the first scan's data starts.
inline qsizetype jpegScanStart(const QByteArray &jpeg)
{
    const qsizetype sos = jpegSegment(jpeg, 0xDA);
    return sos < 0 ? -1 : sos + 2 + (uchar(jpeg[sos + 2]) << 8 | uchar(jpeg[sos + 3]));
}

// What libjpeg itself says of a whole file (every row, then on to the end
// marker): every warning's message code, and whether it stopped on an
// error. Read as a viewer reads it, from the file in memory, or handed in
// pieces of piece bytes: below 512 bytes a piece keeps libjpeg-turbo off its
// fast Huffman path, which decodes a bad code without a word.
struct JpegWarnings
{
    std::vector<int> codes;
    // The count of each warning that bytes were skipped before a marker.
    std::vector<int> skipped;
    bool stopped = false;

    bool none() const { return !stopped && codes.empty(); }
    bool onlyExtraneousBytes() const
    {
        return !stopped && !codes.empty() &&
               std::all_of(codes.begin(), codes.end(), [](int c) { return c == JWRN_EXTRANEOUS_DATA; });
    }
    bool has(int code) const { return std::find(codes.begin(), codes.end(), code) != codes.end(); }
};

struct JpegWarningList
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    JpegWarnings said;
};

struct JpegPieces
{
    jpeg_source_mgr pub{};
    const QByteArray *bytes = nullptr;
    size_t piece = 0, handed = 0;
};

inline JpegWarnings libjpegWarnings(const QByteArray &bytes, size_t piece = 0)
{
    jpeg_decompress_struct cinfo{};
    JpegWarningList list;
    cinfo.err = jpeg_std_error(&list.pub);
    list.pub.error_exit = [](j_common_ptr c) {
        std::longjmp(reinterpret_cast<JpegWarningList *>(c->err)->jump, 1);
    };
    list.pub.emit_message = [](j_common_ptr c, int level) {
        JpegWarnings &said = reinterpret_cast<JpegWarningList *>(c->err)->said;
        if (level < 0)
            said.codes.push_back(c->err->msg_code);
        if (level < 0 && c->err->msg_code == JWRN_EXTRANEOUS_DATA)
            said.skipped.push_back(c->err->msg_parm.i[0]);
    };
    JpegPieces pieces;
    pieces.bytes = &bytes;
    pieces.piece = piece;
    pieces.pub.init_source = pieces.pub.term_source = [](j_decompress_ptr) {};
    pieces.pub.resync_to_restart = jpeg_resync_to_restart;
    pieces.pub.fill_input_buffer = [](j_decompress_ptr c) -> boolean {
        auto *p = reinterpret_cast<JpegPieces *>(c->src);
        static const JOCTET end[] = {0xFF, JPEG_EOI};
        if (p->handed >= size_t(p->bytes->size())) {
            WARNMS(c, JWRN_JPEG_EOF);
            p->pub.next_input_byte = end;
            p->pub.bytes_in_buffer = sizeof end;
            return TRUE;
        }
        const size_t n = std::min(p->piece, size_t(p->bytes->size()) - p->handed);
        p->pub.next_input_byte = reinterpret_cast<const JOCTET *>(p->bytes->constData()) + p->handed;
        p->pub.bytes_in_buffer = n;
        p->handed += n;
        return TRUE;
    };
    pieces.pub.skip_input_data = [](j_decompress_ptr c, long count) {
        for (; count > long(c->src->bytes_in_buffer); c->src->fill_input_buffer(c))
            count -= long(c->src->bytes_in_buffer);
        c->src->next_input_byte += count;
        c->src->bytes_in_buffer -= size_t(count);
    };
    std::vector<JSAMPLE> row;
    if (setjmp(list.jump)) {
        jpeg_destroy_decompress(&cinfo);
        list.said.stopped = true;
        return list.said;
    }
    jpeg_create_decompress(&cinfo);
    if (piece > 0)
        cinfo.src = &pieces.pub;
    else
        jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(bytes.constData()),
                     static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Every code of every block is decoded at any scale.
    cinfo.scale_denom = 8;
    jpeg_start_decompress(&cinfo);
    row.resize(size_t(cinfo.output_width) * size_t(cinfo.output_components));
    for (JSAMPROW rows[1] = {row.data()}; cinfo.output_scanline < cinfo.output_height;)
        jpeg_read_scanlines(&cinfo, rows, 1);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return list.said;
}

// Where each marker in jpeg's first scan and after it starts (its restart
// markers, then the end marker), in order.
inline std::vector<qsizetype> markersInScan(const QByteArray &jpeg)
{
    std::vector<qsizetype> at;
    for (qsizetype i = jpegScanStart(jpeg); i + 1 < jpeg.size(); ++i)
        if (uchar(jpeg[i]) == 0xFF && uchar(jpeg[i + 1]) != 0 && uchar(jpeg[i + 1]) != 0xFF)
            at.push_back(i++);
    return at;
}

enum class Fill { Zero, Ff, Random };

// count bytes of fill; random bytes are never 0xFF, which would make a
// marker of the byte after it.
inline QByteArray fillBytes(Fill fill, int count, unsigned seed)
{
    QByteArray bytes(count, fill == Fill::Ff ? char(0xFF) : char(0));
    std::mt19937 random(seed);
    if (fill == Fill::Random)
        for (char &b : bytes)
            b = char(random() % 0xFF);
    return bytes;
}

enum class Before { EndMarker, OneRestartMarker, EveryRestartMarker };

// jpeg with count bytes of fill before its end marker, before the middle
// restart marker of its scan, or before each of them.
inline QByteArray padded(const QByteArray &jpeg, Before before, Fill fill, int count, unsigned seed = 1)
{
    std::vector<qsizetype> markers = markersInScan(jpeg);
    if (before == Before::EndMarker)
        markers = {markers.back()};
    else if (before == Before::OneRestartMarker)
        markers = {markers[(markers.size() - 1) / 2]};
    else
        markers.pop_back();
    QByteArray out;
    out.reserve(jpeg.size() + qsizetype(markers.size()) * count);
    qsizetype from = 0;
    for (const qsizetype at : markers) {
        out.append(jpeg.constData() + from, at - from).append(fillBytes(fill, count, seed++));
        from = at;
    }
    return out.append(jpeg.constData() + from, jpeg.size() - from);
}

// A copy of jpeg (a scan without restart markers) with a byte changed where
// libjpeg-turbo, given the whole file, decodes on its fast Huffman path: a
// bad code that only its slow path reports, and no other sign of damage;
// empty when none is found.
inline QByteArray withABadCodeOnlyTheSlowPathReports(const QByteArray &jpeg)
{
    const qsizetype start = jpegScanStart(jpeg);
    // libjpeg-turbo leaves its fast path 512 bytes before the end for each
    // block of a unit of blocks (3 kB for colours halved both ways).
    for (qsizetype at = start + (jpeg.size() - start) / 2; at < jpeg.size() - 8192; at += 7) {
        QByteArray changed = jpeg;
        changed[at] = char(uchar(changed[at]) ^ 0x5A);
        if (libjpegWarnings(changed, 256).has(JWRN_HUFF_BAD_CODE) && libjpegWarnings(changed).none())
            return changed;
    }
    return {};
}

// A copy of jpeg with one byte of its scan changed, from the scan's middle
// on, that libvips' own loader refuses when told to fail on warnings; empty
// when none is found.
inline QByteArray withAByteOfItsScanChanged(const QByteArray &jpeg)
{
    const qsizetype start = jpegScanStart(jpeg);
    for (qsizetype at = start + (jpeg.size() - start) / 2; at < jpeg.size() - 2; at += 5) {
        QByteArray changed = jpeg;
        changed[at] = char(uchar(changed[at]) ^ 0x5A);
        if (libvipsRefusesOnWarning(changed))
            return changed;
    }
    return {};
}

inline QByteArray withoutHuffmanTables(QByteArray jpeg)
{
    for (qsizetype table; (table = jpegSegment(jpeg, 0xC4)) >= 0;)
        jpeg.remove(table, 2 + (uchar(jpeg[table + 2]) << 8 | uchar(jpeg[table + 3])));
    return jpeg;
}

// A grey noise picture coded in colour with standard tables and a restart
// marker after every 3 units of blocks, every interval of which ends in a
// zero byte of coded data (not the zero after an 0xFF of the data). Its
// colour blocks are flat, so each unit ends in 8 zero bits; each interval's
// first unit is drawn again until the interval's bits fill whole bytes.
// Empty when that takes too long.
inline QByteArray madeRestartIntervalsEndingInZeroBytes()
{
    constexpr int kWidth = 320, kHeight = 240, kUnitsInRow = kWidth / 8, kInterval = 3;
    std::vector<unsigned char> grey(size_t(kWidth) * kHeight);
    std::mt19937 random(3);
    const auto draw = [&](int unit) {
        const int left = unit % kUnitsInRow * 8, top = unit / kUnitsInRow * 8;
        for (int y = top; y < top + 8; ++y)
            for (int x = left; x < left + 8; ++x)
                grey[size_t(y) * kWidth + size_t(x)] = static_cast<unsigned char>(48 + random() % 160);
    };
    for (int unit = 0; unit < kUnitsInRow * kHeight / 8; ++unit)
        draw(unit);
    for (int round = 0; round < 200; ++round) {
        const vips::VImage g =
            vips::VImage::new_from_memory(grey.data(), grey.size(), kWidth, kHeight, 1, VIPS_FORMAT_UCHAR);
        const QByteArray jpeg =
            jpegBytesOf(vips::VImage::bandjoin({g, g, g}).copy(
                            vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB)),
                        vips::VImage::option()
                            ->set("Q", 75)
                            ->set("subsample_mode", VIPS_FOREIGN_SUBSAMPLE_OFF)
                            ->set("restart_interval", kInterval));
        const std::vector<qsizetype> ends = markersInScan(jpeg);
        bool all = true;
        for (size_t i = 0; i < ends.size(); ++i)
            if (jpeg[ends[i] - 1] != 0 || uchar(jpeg[ends[i] - 2]) == 0xFF) {
                all = false;
                draw(int(i) * kInterval);
            }
        if (all)
            return jpeg;
    }
    return {};
}

// That file, made once.
inline const QByteArray &restartIntervalsEndingInZeroBytes()
{
    static const QByteArray made = madeRestartIntervalsEndingInZeroBytes();
    return made;
}

// A photo of band rows across flat grey (an eighth of the rows when band is
// 0), coded by libvips with optimised tables and a restart marker after
// every even number of rows of units of blocks (two, or more in a tall
// picture: libvips' own loader gives up after a hundred warnings). The flat
// blocks are most of the picture, so they code in the shortest codes,
// which are zero bits; two rows of them are whole bytes, so every interval
// of flat rows is zero bytes, as a camera codes a flat dark scene.
inline QByteArray flatRowsInZeroBytes(int width, int height, int band)
{
    const int unitsInRow = (width + 15) / 16, rowsOfUnits = (height + 15) / 16;
    return jpegBytesOf(seededPhoto(width, height, band > 0 ? band : std::max(1, height / 8)),
                       vips::VImage::option()
                           ->set("Q", 85)
                           ->set("optimize_coding", true)
                           ->set("restart_interval", 2 * std::max(1, rowsOfUnits / 64) * unitsInRow));
}

// The table: each file made from a width × height picture (with a band of
// photo rows across flat grey when band is set).
inline std::vector<JpegVerdictCase> jpegVerdictCases(int width, int height, int band = 0)
{
    using vips::VImage;
    const VImage picture = seededPhoto(width, height, band);
    const auto optimised = [] { return VImage::option()->set("Q", 85)->set("optimize_coding", true); };
    const QByteArray clean = jpegBytesOf(picture, optimised());
    const QByteArray progressive = jpegBytesOf(picture, optimised()->set("interlace", true));

    // A JFIF segment of revision 2.01 first (libvips writes none).
    QByteArray jfif201 = clean;
    jfif201.insert(2, QByteArray("\xFF\xE0\x00\x10JFIF\x00\x02\x01\x00\x00\x01\x00\x01\x00\x00", 18));
    QByteArray strayBytes = clean;
    strayBytes.insert(jpegSegment(clean, 0xDB), QByteArray("\x00\x00", 2));
    QByteArray se62 = clean;
    const qsizetype sos = jpegSegment(clean, 0xDA);
    se62[sos + 5 + 2 * uchar(clean[sos + 4]) + 1] = 62;
    QByteArray garbled = clean;
    const qsizetype scan = jpegScanStart(clean);
    for (int i = 0; i < 48; ++i)
        garbled[scan + (clean.size() - scan) / 2 + i] = char((i * 37 + 11) % 0xFF);
    QByteArray lastScanDamaged = progressive;
    lastScanDamaged.remove(progressive.size() - 62, 60);
    // As cameras write them, with a restart marker after every 4 units of
    // blocks: the same pixels.
    const QByteArray restarts = jpegBytesOf(picture, optimised()->set("restart_interval", 4));

    const QByteArray flatRows = flatRowsInZeroBytes(width, height, band);

    return {
        {"clean", clean, JpegVerdict::Taken},
        {"JFIF 2.01", jfif201, JpegVerdict::Taken},
        {"two stray bytes between header segments", strayBytes, JpegVerdict::Taken},
        {"sequential scan header with Se=62", se62, JpegVerdict::Taken},
        {"16 zero bytes before the end marker", padded(clean, Before::EndMarker, Fill::Zero, 16),
         JpegVerdict::Taken},
        {"restart markers, 7 zero bytes before one",
         padded(restarts, Before::OneRestartMarker, Fill::Zero, 7), JpegVerdict::Taken},
        {"flat rows coded in zero bytes, 8 zero bytes before every marker",
         padded(padded(flatRows, Before::EveryRestartMarker, Fill::Zero, 8), Before::EndMarker, Fill::Zero,
                8),
         JpegVerdict::Taken, flatRows},
        {"a byte of the scan changed", withAByteOfItsScanChanged(clean), JpegVerdict::Damaged},
        {"a bad code only libjpeg-turbo's slow path reports", withABadCodeOnlyTheSlowPathReports(clean),
         JpegVerdict::Damaged},
        {"16 random bytes before the end marker", padded(clean, Before::EndMarker, Fill::Random, 16),
         JpegVerdict::Damaged},
        {"Huffman tables removed", withoutHuffmanTables(clean), JpegVerdict::Damaged},
        {"48 bytes garbled before the end marker", garbled, JpegVerdict::Damaged},
        {"cut", clean.left(clean.size() / 2), JpegVerdict::CutShort},
        {"cut, with an end marker appended", clean.left(clean.size() / 2) + QByteArray("\xFF\xD9", 2),
         JpegVerdict::Damaged},
        {"progressive, damaged in its last scan", lastScanDamaged, JpegVerdict::Damaged},
        // Another picture: restart markers each after a zero byte of coded
        // data lend the count at the end marker nothing.
        {"restart intervals ending in a zero byte, 16 random bytes before the end marker",
         padded(restartIntervalsEndingInZeroBytes(), Before::EndMarker, Fill::Random, 16),
         JpegVerdict::Damaged},
    };
}

// A CMYK JPEG with an Adobe marker (as libjpeg writes one), in patches of
// pure and mixed inks: the colours its profile conversion gives differ from
// a naive one's.
inline QByteArray cmykJpeg(int width, int height)
{
    using vips::VImage;
    const VImage x = VImage::xyz(width, height)[0];
    const VImage quarter = (x * 4 / width).cast(VIPS_FORMAT_UCHAR);
    const auto ink = [&](std::vector<double> levels) {
        VImage band = VImage::black(width, height) + levels[3];
        for (int i = 2; i >= 0; --i)
            band = (quarter == i).ifthenelse(levels[size_t(i)], band);
        return band;
    };
    const VImage cmyk = VImage::bandjoin({ink({255, 0, 0, 60}), ink({0, 255, 0, 60}), ink({0, 0, 255, 60}),
                                          ink({0, 0, 0, 200})})
                            .cast(VIPS_FORMAT_UCHAR)
                            .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_CMYK));
    return jpegBytesOf(cmyk, VImage::option()->set("Q", 95));
}

} // namespace imaging::test
