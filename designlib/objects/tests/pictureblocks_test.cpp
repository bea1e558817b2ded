/*
 * Tests the picture block of image records: WritePictureBody and ReadPictureBody round-trip a
 * StoredPicture together with its size mode and flags, ReadPictureData refuses bitmap, icon and
 * length-prefixed headers that cannot fit the stream, and whole TVLImage records go through
 * WriteObject and ReadObject. Each round trip writes through bytesOf, then reads back from a
 * ByteReader, often with trailing "NEXT" bytes to prove the reader stops exactly at the block's
 * end. Record offsets rely on the 74-byte common record that precedes the picture block.
 */
#include "designlib/objects/image.h"
#include "designlib/objects/records/objectrecords.h"
#include "designlib/objects/records/pictureblocks.h"
#include "designlib/objects/tests/fakedesignhost.h"
#include "designlib/objects/tests/recordbytes.h"
#include "platform/graphics/tests/samplepictures.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace VLDFileStream;

// The single green pixel at (3, 2) lets later checks confirm that pixel data, not just the image
// size, survived encoding.
QImage sample()
{
    QImage image(13, 7, QImage::Format_RGB32);
    image.fill(qRgb(200, 30, 60));
    image.setPixel(3, 2, qRgb(0, 255, 0));
    return image;
}

using samplepictures::encoded;

// Overwrites four bytes at offset at in place, so bytes must already hold at least at + 4 bytes.
void putLe32(QByteArray &bytes, int at, std::uint32_t value)
{
    qToLittleEndian(value, bytes.data() + at);
}

// An icon with two PNG images whose directory lists the later one first.
QByteArray twoImageIcon()
{
    // The two images differ in size, so a reader that mixed up directory entries would frame the
    // wrong bytes.
    const QByteArray a = encoded(sample(), "PNG");
    const QByteArray b = encoded(sample().scaled(4, 4), "PNG");
    // Byte 4 of this six-byte header holds the image count, which the refusal test later zeroes.
    QByteArray icon = QByteArray::fromHex("000001000200");
    QByteArray entry(16, '\0');
    // Image data starts after the header and both 16-byte entries: 6 + 32 = 38.
    const int images = 6 + 2 * 16;
    // The entry buffer is reused; each putLe32 pair overwrites both fields, so the second entry
    // carries none of the first one's values.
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
        {StoredPictureKind::Gif, samplepictures::redGif(), "GIF"},
        {StoredPictureKind::Png, encoded(image, "PNG"), "PNG"},
    };
    for (const Case &c : cases) {
        PictureRecordBody body;
        body.SizeMode = 2;
        body.ClipArt = 1;
        body.Picture.Kind = c.kind;
        body.Picture.Bytes = c.bytes;
        // Options are cleared again for other kinds because only a JPEG block stores them, so the
        // equality check on the read picture needs them empty.
        body.Picture.Jpeg = {1, 3, 1, 1, 0};
        if (c.kind != StoredPictureKind::Jpeg)
            body.Picture.Jpeg = {};
        const RecordContext context;
        const QByteArray written = bytesOf([&](ByteWriter &out) { WritePictureBody(out, context, body); });
        // Bitmaps and icons carry no length prefix; their extent comes from their own headers.
        const bool lengthPrefixed = c.kind != StoredPictureKind::Bitmap && c.kind != StoredPictureKind::Icon;
        // Six bytes are the kind byte, the 4-byte size mode and the clip-art byte; for example a
        // PNG of N bytes takes 6 + 4 + N, and a JPEG adds its five option bytes.
        EXPECT_EQ(written.size(), 6 + (lengthPrefixed ? 4 : 0) + c.bytes.size() +
                                      (c.kind == StoredPictureKind::Jpeg ? 5 : 0));

        // Lengthless kinds would overrun into these bytes if their headers were framed wrongly.
        ByteReader in(written + "NEXT");
        const PictureRecordBody read = ReadPictureBody(in, context);
        EXPECT_EQ(in.readBytes(4), "NEXT") << int(c.kind);
        EXPECT_EQ(read.KindByte, static_cast<std::uint8_t>(c.kind));
        EXPECT_EQ(read.SizeMode, 2);
        EXPECT_EQ(read.Picture, body.Picture) << int(c.kind);
        if (c.decoder) {
            const QImage decoded = QImage::fromData(read.Picture.Bytes, c.decoder);
            // The sample GIF is 1 by 1, so only the other decodable kinds must match the 13 by 7
            // sample.
            EXPECT_EQ(decoded.size(), c.kind == StoredPictureKind::Gif ? QSize(1, 1) : image.size())
                << c.decoder;
        }
    }
}

TEST(PictureBlocks, NoPictureOrAnUnknownKindReadsNothing)
{
    for (std::uint8_t kind : {0, 7, 255}) {
        // After the kind byte come the four size-mode bytes and the clip-art byte; for kinds 0, 7
        // and 255 no picture data may be consumed, so "NEXT" follows directly.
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
    // In these cases the byte appears only for source kind 3 without a wide font and at versions
    // 222 and 300; it is absent at 221 and 303, with a wide font, and for source kind 5.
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
        // Writer and reader must apply the same rule, otherwise atEnd fails or the flag reads back
        // wrongly.
        EXPECT_EQ(written.size(), c.present ? 7 : 6) << c.version;
        ByteReader in(written);
        EXPECT_EQ(ReadPictureBody(in, context).CalendarClipArt, c.present ? 1 : 0);
        EXPECT_TRUE(in.atEnd());
    }
}

TEST(PictureBlocks, PicturesOfOtherKindsAreSavedAsPng)
{
    // A decoded image is re-encoded as PNG; the check on the green pixel shows the encoding keeps
    // pixel values exactly.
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
    // Offset 2 of a BMP is its total file size; 20 is smaller than the headers themselves.
    putLe32(tooSmall, 2, 20);
    fails(1, tooSmall, "bitmap size below its headers");
    QByteArray tooLarge = bmp;
    putLe32(tooLarge, 2, 0xFFFFFFF0u);
    fails(1, tooLarge, "bitmap size beyond the stream");
    QByteArray pixelsOutside = bmp;
    // Offset 10 is where the pixel data starts; one past the file's end leaves no pixels to read.
    putLe32(pixelsOutside, 10, bmp.size() + 1);
    fails(1, pixelsOutside, "pixels after the end");
    fails(1, QByteArray("XM") + bmp.mid(2), "no signature");
    fails(1, bmp.left(bmp.size() - 1), "cut bitmap");

    const QByteArray icon = twoImageIcon();
    QByteArray noImages = icon;
    noImages[4] = 0;
    fails(2, noImages, "icon without images");
    QByteArray inDirectory = icon;
    // Offset 12 of the first directory entry is its data offset; 10 lies inside the 38 bytes of
    // header and directory.
    putLe32(inDirectory, 6 + 12, 10);
    fails(2, inDirectory, "image inside the directory");
    QByteArray farAway = icon;
    putLe32(farAway, 6 + 12, 0xFFFFFF00u);
    fails(2, farAway, "image beyond the stream");
    fails(2, icon.left(icon.size() - 1), "cut icon");

    // Read as a signed 32-bit length, these bytes are -1.
    fails(6, QByteArray::fromHex("ffffffff"), "negative block length");
    // The length 0x7FFFFFFF is far larger than the three bytes that follow.
    fails(6, QByteArray::fromHex("ffffff7f") + "abc", "block of 2 GB in a few bytes");
    // A JPEG block of length 3 is followed by only four of its five option bytes.
    fails(4, QByteArray::fromHex("03000000") + "abc" + QByteArray(4, '\0'), "JPEG without its five settings");
}

RecordContext contextAt(DesignHost *host, DesignerRevision revision, std::uint16_t version)
{
    RecordContext context;
    context.designer = host;
    context.revision = revision;
    context.version = version;
    return context;
}

QByteArray recordOf(const RecordContext &context, const TVLGraphic &object)
{
    return bytesOf([&](ByteWriter &out) { WriteObject(out, context, object); });
}

// The static_cast is valid only because otImage is requested; holder owns the object, so the
// returned reference lives only as long as holder keeps it.
TVLImage &readImage(ByteReader &in, const RecordContext &context, std::unique_ptr<TVLGraphic> &holder)
{
    holder = ReadObject(in, context, TObjectType::otImage);
    return static_cast<TVLImage &>(*holder);
}

TEST(PictureRecords, EveryKindOfPictureComesBackAsItsFileAndDecodes)
{
    FakeDesignHost host;
    const QImage image = sample();
    struct Case
    {
        PictureKind kind;
        QByteArray bytes;
    };
    const Case cases[] = {
        {PictureKind::Bitmap, encoded(image, "bmp")}, {PictureKind::Icon, encoded(image, "ico")},
        {PictureKind::Jpeg, encoded(image, "jpeg")},  {PictureKind::Gif, samplepictures::redGif()},
        {PictureKind::Png, encoded(image, "png")},
    };
    // The same cases run under two designer revisions and versions, so both record layouts are
    // covered.
    for (const auto &context : {contextAt(&host, DesignerRevision::PhotoSheet, 303),
                                contextAt(&host, DesignerRevision::Album, 400)}) {
        for (const Case &c : cases) {
            TVLImage object(&host);
            object.SetObjectBounds(1, 2, 30, 20);
            const JpegOptions options =
                c.kind == PictureKind::Jpeg ? JpegOptions{0, 1, 0, 1, 1} : JpegOptions{};
            object.SetPicture(Picture::fromBytes(c.kind, c.bytes, options));
            const QByteArray record = recordOf(context, object);
            const bool lengthless = c.kind == PictureKind::Bitmap || c.kind == PictureKind::Icon;
            // The picture block starts right after the 74 common bytes, which is why the kind byte
            // is checked at index 74.
            EXPECT_EQ(record.size(),
                      74 + 6 + (lengthless ? 0 : 4) + c.bytes.size() + (c.kind == PictureKind::Jpeg ? 5 : 0));
            EXPECT_EQ(record[74], static_cast<char>(c.kind));

            ByteReader in(record + "NEXT");
            std::unique_ptr<TVLGraphic> holder;
            const Picture &read = readImage(in, context, holder).GetPicture();
            EXPECT_EQ(in.readBytes(4), "NEXT") << int(c.kind);
            EXPECT_EQ(read.bytes(), c.bytes);
            EXPECT_EQ(read.jpegOptions(), options);
            EXPECT_FALSE(read.isDamaged()) << int(c.kind) << " " << read.damage().toStdString();
            // With these JPEG options the image decodes at half scale, so 13 by 7 becomes 7 by 4.
            const QSize expected = c.kind == PictureKind::Gif    ? QSize(1, 1)
                                   : c.kind == PictureKind::Jpeg ? QSize(7, 4) // half scale, rounded up
                                                                 : image.size();
            EXPECT_EQ(read.image().size(), expected) << int(c.kind);
        }
    }
}

TEST(PictureRecords, PicturesThatCannotBeStoredAsTheyAreAreMendedNotLost)
{
    FakeDesignHost host;
    const RecordContext context = contextAt(&host, DesignerRevision::PhotoSheet, 303);
    auto roundTrip = [&](const Picture &picture, std::unique_ptr<TVLGraphic> &holder) -> const Picture & {
        TVLImage object(&host);
        object.SetPicture(picture);
        const QByteArray record = recordOf(context, object);
        ByteReader in(record);
        const Picture &read = readImage(in, context, holder).GetPicture();
        EXPECT_TRUE(in.atEnd());
        return read;
    };
    std::unique_ptr<TVLGraphic> holder;

    EXPECT_TRUE(roundTrip(Picture(), holder).isEmpty());

    // A kind this writer has no number for goes as the kind of its bytes.
    const QByteArray png = encoded(sample(), "png");
    const Picture &unknown = roundTrip(Picture::fromBytes(static_cast<PictureKind>(9), png), holder);
    EXPECT_EQ(unknown.kind(), PictureKind::Png);
    EXPECT_EQ(unknown.bytes(), png);

    // A bitmap whose header miscounts its file is stored with the right
    // count; one that cannot be framed at all goes as PNG.
    QByteArray bmp = encoded(sample(), "bmp");
    // Zeroing the size field leaves a bitmap whose header miscounts its file; the appended "tail"
    // must then be kept, giving bmp.size() + 4 bytes.
    putLe32(bmp, 2, 0);
    const Picture &bitmap = roundTrip(Picture::fromBytes(PictureKind::Bitmap, bmp + "tail"), holder);
    EXPECT_EQ(bitmap.bytes().size(), bmp.size() + 4);
    EXPECT_EQ(bitmap.image().pixel(3, 2), qRgb(0, 255, 0));
    // Twenty bytes cannot hold a whole bitmap, so nothing can be framed and the stored kind is
    // None.
    EXPECT_EQ(StoredPictureOf(Picture::fromBytes(PictureKind::Bitmap, bmp.left(20))).Kind, PictureKind::None);
}

TEST(PictureRecords, FlagsAndKindNameComeFromTheRecord)
{
    FakeDesignHost host;
    const RecordContext context = contextAt(&host, DesignerRevision::PhotoSheet, 303);
    TVLImage object(&host);
    object.SetClipArt(true);
    object.SetCalendarClipArt(true);
    object.SetSizeMode(TVLImage::OwnSize);
    QByteArray record = recordOf(context, object);
    // An empty picture adds no data, leaving only the six bytes after the common record.
    ASSERT_EQ(record.size(), 74 + 6);
    std::unique_ptr<TVLGraphic> holder;
    {
        ByteReader in(record);
        TVLImage &read = readImage(in, context, holder);
        EXPECT_EQ(read.KindName(), QStringLiteral("클립아트"));
        EXPECT_EQ(read.SizeMode(), TVLImage::OwnSize);
        // Written in the ordinary way, a calendar clip-art picture comes
        // back as a plain one.
        EXPECT_FALSE(read.CalendarClipArt());
    }
    // Bytes other than 0 and 1 and unknown modes are written back as read.
    record[74] = char(7);
    // Offset 75 holds the size mode and offset 79 the clip-art byte, both directly after the kind
    // byte.
    qToLittleEndian<std::int32_t>(-5, record.data() + 75);
    record[79] = char(2);
    ByteReader in(record);
    TVLImage &odd = readImage(in, context, holder);
    EXPECT_TRUE(odd.ClipArt());
    EXPECT_TRUE(odd.GetPicture().isEmpty());
    // The empty picture is written back with kind 0, while the odd size mode and clip-art byte are
    // expected unchanged.
    record[74] = 0;
    EXPECT_EQ(recordOf(context, odd).toHex(), record.toHex());
    odd.SetClipArt(false);
    // Clearing the flag writes 0 rather than keeping the odd byte 2 read earlier.
    EXPECT_EQ(recordOf(context, odd)[79], 0);
    ByteReader plain(recordOf(context, odd));
    EXPECT_EQ(readImage(plain, context, holder).KindName(), QStringLiteral("이미지"));
}

} // namespace
