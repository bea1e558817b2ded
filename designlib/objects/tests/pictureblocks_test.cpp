#include "designlib/objects/records/pictureblocks.h"
#include "designlib/objects/tests/recordbytes.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace VLDFileStream;

QImage sample()
{
    QImage image(13, 7, QImage::Format_RGB32);
    image.fill(qRgb(200, 30, 60));
    image.setPixel(3, 2, qRgb(0, 255, 0));
    return image;
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

// The smallest GIF: one white pixel (GIF89a, global colour table of two).
const QByteArray kGif = QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c00000000"
                                            "010001000002024401003b");

void putLe32(QByteArray &bytes, int at, std::uint32_t value)
{
    qToLittleEndian(value, bytes.data() + at);
}

// An icon with two PNG images whose directory lists the later one first.
QByteArray twoImageIcon()
{
    const QByteArray a = encoded(sample(), "PNG");
    const QByteArray b = encoded(sample().scaled(4, 4), "PNG");
    QByteArray icon = QByteArray::fromHex("000001000200");
    QByteArray entry(16, '\0');
    const int images = 6 + 2 * 16;
    putLe32(entry, 8, b.size());
    putLe32(entry, 12, images + a.size());
    icon += entry;
    putLe32(entry, 8, a.size());
    putLe32(entry, 12, images);
    icon += entry;
    return icon + a + b;
}

TEST(PictureBlocks, EveryKindKeepsItsBytesAndLeavesTheStreamAfterThem)
{
    const QImage image = sample();
    struct Case
    {
        StoredPictureKind kind;
        QByteArray bytes;
        const char *decoder; // null: not decodable here (metafile)
    };
    const Case cases[] = {
        {StoredPictureKind::Bitmap, encoded(image, "BMP"), "BMP"},
        {StoredPictureKind::Icon, encoded(image, "ICO"), "ICO"},
        {StoredPictureKind::Icon, twoImageIcon(), nullptr},
        {StoredPictureKind::Metafile, QByteArray::fromHex("d7cdc69a0000000000001000100060040000") + "payload",
         nullptr},
        {StoredPictureKind::Jpeg, encoded(image, "JPEG"), "JPEG"},
        {StoredPictureKind::Gif, kGif, "GIF"},
        {StoredPictureKind::Png, encoded(image, "PNG"), "PNG"},
    };
    for (const Case &c : cases) {
        PictureRecordBody body;
        body.SizeMode = 2;
        body.ClipArt = 1;
        body.Picture.Kind = c.kind;
        body.Picture.Bytes = c.bytes;
        body.Picture.Jpeg = {1, 3, 1, 1, 0};
        if (c.kind != StoredPictureKind::Jpeg)
            body.Picture.Jpeg = {};
        const RecordContext context;
        const QByteArray written = bytesOf([&](ByteWriter &out) { WritePictureBody(out, context, body); });
        const bool lengthPrefixed = c.kind != StoredPictureKind::Bitmap && c.kind != StoredPictureKind::Icon;
        EXPECT_EQ(written.size(), 6 + (lengthPrefixed ? 4 : 0) + c.bytes.size() +
                                      (c.kind == StoredPictureKind::Jpeg ? 5 : 0));

        ByteReader in(written + "NEXT");
        const PictureRecordBody read = ReadPictureBody(in, context);
        EXPECT_EQ(in.readBytes(4), "NEXT") << int(c.kind);
        EXPECT_EQ(read.KindByte, static_cast<std::uint8_t>(c.kind));
        EXPECT_EQ(read.SizeMode, 2);
        EXPECT_EQ(read.Picture, body.Picture) << int(c.kind);
        if (c.decoder) {
            const QImage decoded = QImage::fromData(read.Picture.Bytes, c.decoder);
            EXPECT_EQ(decoded.size(), c.kind == StoredPictureKind::Gif ? QSize(1, 1) : image.size())
                << c.decoder;
        }
    }
}

TEST(PictureBlocks, NoPictureOrAnUnknownKindReadsNothing)
{
    for (std::uint8_t kind : {0, 7, 255}) {
        const QByteArray bytes = QByteArray(1, char(kind)) + QByteArray::fromHex("0100000000") + "NEXT";
        ByteReader in(bytes);
        const PictureRecordBody read = ReadPictureBody(in, RecordContext());
        EXPECT_EQ(read.Picture.Kind, StoredPictureKind::None);
        EXPECT_EQ(in.readBytes(4), "NEXT");
    }
}

TEST(PictureBlocks, CalendarClipArtByteFollowsOneRuleBothWays)
{
    struct Case
    {
        std::uint8_t sourceKind;
        bool wideFont;
        std::uint16_t version;
        bool present;
    };
    const Case cases[] = {{3, false, 222, true},  {3, false, 300, true}, {3, false, 221, false},
                          {3, false, 303, false}, {3, true, 250, false}, {5, false, 250, false}};
    for (const Case &c : cases) {
        RecordContext context;
        context.sourceKind = c.sourceKind;
        context.sourceWideFont = c.wideFont;
        context.version = c.version;
        PictureRecordBody body;
        body.CalendarClipArt = 1;
        const QByteArray written = bytesOf([&](ByteWriter &out) { WritePictureBody(out, context, body); });
        EXPECT_EQ(written.size(), c.present ? 7 : 6) << c.version;
        ByteReader in(written);
        EXPECT_EQ(ReadPictureBody(in, context).CalendarClipArt, c.present ? 1 : 0);
        EXPECT_TRUE(in.atEnd());
    }
}

TEST(PictureBlocks, PicturesOfOtherKindsAreSavedAsPng)
{
    const StoredPicture png = StoredPictureFromImage(sample());
    EXPECT_EQ(png.Kind, StoredPictureKind::Png);
    EXPECT_EQ(QImage::fromData(png.Bytes, "PNG").pixel(3, 2), qRgb(0, 255, 0));
    EXPECT_EQ(StoredPictureFromImage(QImage()).Kind, StoredPictureKind::None);
}

TEST(PictureBlocks, HeadersThatCannotBeRightAreRefused)
{
    QByteArray bmp = encoded(sample(), "BMP");
    auto fails = [](std::uint8_t kind, const QByteArray &bytes, const char *what) {
        ByteReader in(bytes);
        EXPECT_THROW(ReadPictureData(in, kind), StreamReadError) << what;
    };
    QByteArray tooSmall = bmp;
    putLe32(tooSmall, 2, 20);
    fails(1, tooSmall, "bitmap size below its headers");
    QByteArray tooLarge = bmp;
    putLe32(tooLarge, 2, 0xFFFFFFF0u);
    fails(1, tooLarge, "bitmap size beyond the stream");
    QByteArray pixelsOutside = bmp;
    putLe32(pixelsOutside, 10, bmp.size() + 1);
    fails(1, pixelsOutside, "pixels after the end");
    fails(1, QByteArray("XM") + bmp.mid(2), "no signature");
    fails(1, bmp.left(bmp.size() - 1), "cut bitmap");

    const QByteArray icon = twoImageIcon();
    QByteArray noImages = icon;
    noImages[4] = 0;
    fails(2, noImages, "icon without images");
    QByteArray inDirectory = icon;
    putLe32(inDirectory, 6 + 12, 10);
    fails(2, inDirectory, "image inside the directory");
    QByteArray farAway = icon;
    putLe32(farAway, 6 + 12, 0xFFFFFF00u);
    fails(2, farAway, "image beyond the stream");
    fails(2, icon.left(icon.size() - 1), "cut icon");

    fails(6, QByteArray::fromHex("ffffffff"), "negative block length");
    fails(6, QByteArray::fromHex("ffffff7f") + "abc", "block of 2 GB in a few bytes");
    fails(4, QByteArray::fromHex("03000000") + "abc" + QByteArray(4, '\0'), "JPEG without its five settings");
}

} // namespace
