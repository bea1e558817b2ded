#pragma once

// JPEG files of every shape the one verdict on a JPEG meets, made here with
// libvips: a clean photo with optimised Huffman tables, its copies with a
// quirk in the header only (taken, decoded pixel for pixel as the clean one)
// and its damaged copies (refused), for every way the programs read a JPEG.
#include "platform/imaging/image.h" // libvips, kept clear of Qt's keywords

#include <QByteArray>
#include <QString>
#include <vector>

namespace imaging::test {

enum class JpegVerdict { Taken, Damaged, CutShort };

struct JpegVerdictCase
{
    const char *name;
    QByteArray bytes;
    JpegVerdict verdict;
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

    return {
        {"clean", clean, JpegVerdict::Taken},
        {"JFIF 2.01", jfif201, JpegVerdict::Taken},
        {"two stray bytes between header segments", strayBytes, JpegVerdict::Taken},
        {"sequential scan header with Se=62", se62, JpegVerdict::Taken},
        {"a byte of the scan changed", withAByteOfItsScanChanged(clean), JpegVerdict::Damaged},
        {"Huffman tables removed", withoutHuffmanTables(clean), JpegVerdict::Damaged},
        {"48 bytes garbled before the end marker", garbled, JpegVerdict::Damaged},
        {"cut", clean.left(clean.size() / 2), JpegVerdict::CutShort},
        {"cut, with an end marker appended", clean.left(clean.size() / 2) + QByteArray("\xFF\xD9", 2),
         JpegVerdict::Damaged},
        {"progressive, damaged in its last scan", lastScanDamaged, JpegVerdict::Damaged},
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
