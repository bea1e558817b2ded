#include "designlib/objects/records/pictureblocks.h"

#include <QBuffer>
#include <QtEndian>

namespace VLDFileStream {

namespace {

[[noreturn]] void badPicture(const char *what, qint64 at)
{
    throw StreamReadError(std::string("stream read error: ") + what + " at position " + std::to_string(at));
}

std::uint32_t le32(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<std::uint32_t>(bytes.constData() + at);
}

std::uint16_t le16(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<std::uint16_t>(bytes.constData() + at);
}

constexpr int kBitmapFileHeader = 14;
constexpr int kSmallestInfoHeader = 12; // the OS/2 core header
constexpr int kIconDirectory = 6;
constexpr int kIconEntry = 16;

} // namespace

QByteArray ReadBitmapSpan(ByteReader &in)
{
    const qint64 at = in.position();
    QByteArray bytes = in.readBytes(kBitmapFileHeader);
    if (bytes[0] != 'B' || bytes[1] != 'M')
        badPicture("bitmap without its BM signature", at);
    // The file header's size covers the whole file, headers included.
    const std::uint32_t size = le32(bytes, 2);
    const std::uint32_t pixelsAt = le32(bytes, 10);
    if (size < kBitmapFileHeader + kSmallestInfoHeader || pixelsAt > size)
        badPicture("bitmap whose header gives an impossible size", at);
    bytes += in.readBytes(size - kBitmapFileHeader);
    return bytes;
}

QByteArray ReadIconSpan(ByteReader &in)
{
    const qint64 at = in.position();
    QByteArray bytes = in.readBytes(kIconDirectory);
    const std::uint16_t count = le16(bytes, 4);
    if (le16(bytes, 0) != 0 || le16(bytes, 2) == 0 || le16(bytes, 2) > 2 || count == 0)
        badPicture("icon without a valid directory", at);
    const qint64 headers = kIconDirectory + qint64{count} * kIconEntry;
    bytes += in.readBytes(headers - kIconDirectory);
    // The file ends where its last image ends, whatever order the images
    // are in; no image may lie in the directory.
    qint64 end = headers;
    for (int i = 0; i < count; ++i) {
        const int entry = kIconDirectory + i * kIconEntry;
        const qint64 size = le32(bytes, entry + 8);
        const qint64 offset = le32(bytes, entry + 12);
        if (size == 0 || offset < headers)
            badPicture("icon whose directory points outside its images", at);
        end = std::max(end, offset + size);
    }
    bytes += in.readBytes(end - headers);
    return bytes;
}

QByteArray ReadPictureBlock(ByteReader &in)
{
    const qint64 at = in.position();
    const std::int32_t size = in.readInt32();
    if (size < 0)
        badPicture("picture block with a negative length", at);
    return in.readBytes(size);
}

void WritePictureBlock(ByteWriter &out, const QByteArray &bytes)
{
    if (bytes.size() > std::numeric_limits<std::int32_t>::max())
        throw StreamWriteError("stream write error: a picture too large for a design file");
    out.writeInt32(static_cast<std::int32_t>(bytes.size()));
    out.writeBytes(bytes);
}

StoredPicture ReadPictureData(ByteReader &in, std::uint8_t kindByte)
{
    StoredPicture picture;
    switch (static_cast<StoredPictureKind>(kindByte)) {
    case StoredPictureKind::Bitmap:
        picture.Bytes = ReadBitmapSpan(in);
        break;
    case StoredPictureKind::Icon:
        picture.Bytes = ReadIconSpan(in);
        break;
    case StoredPictureKind::Metafile:
    case StoredPictureKind::Gif:
    case StoredPictureKind::Png:
        picture.Bytes = ReadPictureBlock(in);
        break;
    case StoredPictureKind::Jpeg:
        picture.Bytes = ReadPictureBlock(in);
        picture.Jpeg.PixelFormat = in.readUInt8();
        picture.Jpeg.Scale = in.readUInt8();
        picture.Jpeg.Grayscale = in.readUInt8();
        picture.Jpeg.Performance = in.readUInt8();
        picture.Jpeg.ProgressiveDisplay = in.readUInt8();
        break;
    case StoredPictureKind::None:
    default:
        return picture;
    }
    picture.Kind = static_cast<StoredPictureKind>(kindByte);
    return picture;
}

void WritePictureData(ByteWriter &out, const StoredPicture &picture)
{
    switch (picture.Kind) {
    case StoredPictureKind::Bitmap:
    case StoredPictureKind::Icon:
        out.writeBytes(picture.Bytes);
        break;
    case StoredPictureKind::Metafile:
    case StoredPictureKind::Gif:
    case StoredPictureKind::Png:
        WritePictureBlock(out, picture.Bytes);
        break;
    case StoredPictureKind::Jpeg:
        WritePictureBlock(out, picture.Bytes);
        for (std::uint8_t b : {picture.Jpeg.PixelFormat, picture.Jpeg.Scale, picture.Jpeg.Grayscale,
                               picture.Jpeg.Performance, picture.Jpeg.ProgressiveDisplay})
            out.writeUInt8(b);
        break;
    case StoredPictureKind::None:
        break;
    }
}

StoredPicture StoredPictureFromImage(const QImage &image)
{
    StoredPicture picture;
    if (image.isNull())
        return picture;
    QBuffer buffer(&picture.Bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw StreamWriteError("stream write error: the picture could not be encoded as PNG");
    picture.Kind = StoredPictureKind::Png;
    return picture;
}

void WritePictureBody(ByteWriter &out, const RecordContext &context, const PictureRecordBody &body)
{
    out.writeUInt8(static_cast<std::uint8_t>(body.Picture.Kind));
    out.writeInt32(body.SizeMode);
    out.writeUInt8(body.ClipArt);
    if (HasCalendarClipArtByte(context))
        out.writeUInt8(body.CalendarClipArt);
    WritePictureData(out, body.Picture);
}

PictureRecordBody ReadPictureBody(ByteReader &in, const RecordContext &context)
{
    PictureRecordBody body;
    body.KindByte = in.readUInt8();
    body.SizeMode = in.readInt32();
    body.ClipArt = in.readUInt8();
    if (HasCalendarClipArtByte(context))
        body.CalendarClipArt = in.readUInt8();
    body.Picture = ReadPictureData(in, body.KindByte);
    return body;
}

} // namespace VLDFileStream
