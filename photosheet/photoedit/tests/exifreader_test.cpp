/*
 * Tests the camera-information reader on files built with TiffBuilder. Entries come back as
 * "name=value" lines in file order, with a camera directory's lines where its pointer entry
 * stands, in both byte orders and with or without leading segments. Damage inside the TIFF block
 * answers false but keeps the lines already read. Files without camera information answer false
 * with no lines. A last test checks tag names per directory kind, with unknown tags shown as four
 * hex digits.
 */
#include "photosheet/photoedit/exifreader.h"

#include "exifjpeg.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// ASCII 2, SHORT 3, LONG 4, RATIONAL 5, UNDEFINED 7, SSHORT 8.
using E = TiffBuilder::Entry;

// A first directory with the maker (count 6: read at its offset), a SHORT
// held in the value field, a tag without a name and the pointer to a camera
// directory; a chained thumbnail directory.  tweak may damage it.
QByteArray sampleTiff(bool little, const std::function<void(TiffBuilder &, quint32 ifd0)> &tweak = {})
{
    TiffBuilder t(little);
    const quint32 ifd0 = t.addDirectory({
        E{0x010F, 2, 6, QByteArray("Canon\0", 6)},
        E{0x0112, 3, 1, t.u16(6)},
        E{0x8769, 4, 1, t.u32(0)},
        E{0x9999, 4, 1, t.u32(7)},
    });
    const quint32 exif = t.addDirectory({
        E{0x829A, 5, 1, t.rational(1, 60)},
        E{0x9000, 7, 4, QByteArray("0220")},
        E{0x9204, 8, 1, t.u16(quint16(-2))}, // a type that used to end the directory
        E{0x9207, 3, 1, t.u16(5)},
    });
    const quint32 ifd1 = t.addDirectory({E{0x011A, 5, 1, t.rational(72, 1)}});
    // The pointer is entry 2; the chain pointer follows the four 12-byte entries.
    t.patch32(TiffBuilder::valueField(ifd0, 2), exif);
    t.patch32(ifd0 + 2 + 4 * 12, ifd1);
    if (tweak)
        tweak(t, ifd0);
    return t.bytes();
}

// The SSHORT 0xFFFE reads as signed, giving -2. The UNDEFINED version bytes are listed as hex
// codes, and metering mode 5 stays a number because the reader does not decode it.
const QStringList kCameraLines = {"ExposureTime=1/60", "ExifVersion=30 32 32 30", "ExposureBiasValue=-2",
                                  "MeteringMode=5"};

class ExifReader : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString file(const QByteArray &bytes)
    {
        // A new numbered file per call, so files within a test never overwrite each other.
        const QString path = dir.filePath(QString("p%1.jpg").arg(++count));
        writeFile(path, bytes);
        return path;
    }
    int count = 0;
};

TEST_F(ExifReader, ReadsEntriesInFileOrderInBothByteOrders)
{
    for (bool little : {true, false}) {
        for (bool app0 : {false, true}) {
            QStringList lines;
            EXPECT_TRUE(ReadExifInfo(file(exifJpeg(sampleTiff(little), app0)), lines));
            // Tag 9999 has no name and shows its LONG value under a hex name. The thumbnail
            // directory's XResolution comes last.
            EXPECT_EQ(lines, QStringList({"Make=Canon", "Orientation=6"}) + kCameraLines +
                                 QStringList({"Tag 9999=7", "XResolution=72/1"}))
                << "little-endian " << little << ", APP0 " << app0;
        }
    }
}

TEST_F(ExifReader, FindsExifBehindAnXmpSegment)
{
    QStringList lines;
    EXPECT_TRUE(ReadExifInfo(file(exifJpeg(sampleTiff(true), true, true)), lines));
    EXPECT_EQ(lines.value(0), "Make=Canon");
}

TEST_F(ExifReader, DamageKeepsTheLinesReadAndAnswersFalse)
{
    struct Case
    {
        const char *what;
        std::function<void(TiffBuilder &, quint32)> tweak;
        QStringList lines;
    };
    const QStringList first = {"Make=Canon", "Orientation=6"};
    // In each case the reader answers false, and the expected lines show how far reading got.
    const Case cases[] = {
        {"camera directory beyond the file",
         [](TiffBuilder &t, quint32 ifd0) { t.patch32(TiffBuilder::valueField(ifd0, 2), 60000); },
         first + QStringList{"Exif IFD=[ ERROR ]", "Tag 9999=7", "XResolution=72/1"}},
        {"next directory at 70000", [](TiffBuilder &t, quint32 ifd0) { t.patch32(ifd0 + 2 + 4 * 12, 70000); },
         first + kCameraLines + QStringList{"Tag 9999=7"}},
        {"chain pointing back to the first directory",
         [](TiffBuilder &t, quint32 ifd0) { t.patch32(ifd0 + 2 + 4 * 12, ifd0); },
         first + kCameraLines + QStringList{"Tag 9999=7"}},
        {"unknown type skips only its entry",
         [](TiffBuilder &t, quint32 ifd0) { t.patch16(ifd0 + 2 + 12 + 2, 99); },
         QStringList{"Make=Canon"} + kCameraLines + QStringList{"Tag 9999=7", "XResolution=72/1"}},
    };
    for (const Case &c : cases) {
        QStringList lines;
        EXPECT_FALSE(ReadExifInfo(file(exifJpeg(sampleTiff(true, c.tweak))), lines)) << c.what;
        EXPECT_EQ(lines, c.lines) << c.what;
    }
}

TEST_F(ExifReader, NothingForFilesWithoutCameraInformation)
{
    // Cut to 12 bytes, this file ends before the Exif segment is complete.
    const QByteArray whole = exifJpeg(sampleTiff(false), true);
    const struct
    {
        const char *what;
        QString path;
    } cases[] = {
        {"ends inside the markers", file(whole.left(12))},
        {"JPEG without Exif", file(QByteArray("\xFF\xD8\xFF\xD9", 4))},
        {"PNG", file(QByteArray("\x89PNG\r\n\x1A\n", 8) + QByteArray(32, 0))},
        {"empty file", file({})},
        {"folder", dir.path()},
        {"missing file", dir.filePath("none.jpg")},
    };
    for (const auto &c : cases) {
        QStringList lines;
        EXPECT_FALSE(ReadExifInfo(c.path, lines)) << c.what;
        EXPECT_TRUE(lines.isEmpty()) << c.what << ": " << lines.join('|').toStdString();
    }
}

// Names depend on the directory kind: 0x010F is named in the image directory but not in the
// interoperability one, and GPS tag 26 is named while 27 is not.
TEST(ExifTagNames, NamesByKindAndHexForTheRest)
{
    EXPECT_EQ(ExifTagName(ExifKind::Image, 0x010F), "Make");
    EXPECT_EQ(ExifTagName(ExifKind::Camera, 0xA210), "FicalPlaneResolutionUnit");
    EXPECT_EQ(ExifTagName(ExifKind::Gps, 26), "GPSDestDistance");
    EXPECT_EQ(ExifTagName(ExifKind::Gps, 27), "Tag 001B");
    EXPECT_EQ(ExifTagName(ExifKind::Interoperability, 0x1002), "RelatedImageLength");
    EXPECT_EQ(ExifTagName(ExifKind::Interoperability, 0x010F), "Tag 010F");
    EXPECT_EQ(ExifTagName(ExifKind::Image, 0xabcd), "Tag ABCD");
}

} // namespace
