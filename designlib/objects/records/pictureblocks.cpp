/*
 * Reads and writes the picture data inside picture records. Bitmaps and icons are stored bare, and
 * their own headers are walked to find where they end. Metafiles, GIFs, PNGs and JPEGs carry an
 * int32 length, and a JPEG has five option bytes after its data. On writing, StoredPictureOf trims
 * or repairs a picture's bytes so that reading them back frames exactly what was written, and
 * falls back to a PNG of the picture's pixels when it cannot. ReadImage and ReadOld6Image fill a
 * PictureRecordBody from the current or sixth-format layout and hand it to applyPictureBody.
 */
#include "designlib/objects/records/pictureblocks.h"

#include "designlib/objects/image.h"
#include "designlib/objects/records/kindrecords.h"
#include "designlib/objects/texttable.h"

#include <QBuffer>
#include <QtEndian>

#include <limits>

namespace VLDFileStream {

namespace {

void readJpegOptions(ByteReader &in, JpegOptions &jpeg)
{
    // Five bytes in this fixed order; the JPEG case of WritePictureData writes the same order.
    jpeg.PixelFormat = in.readUInt8();
    jpeg.Scale = in.readUInt8();
    jpeg.Grayscale = in.readUInt8();
    jpeg.Performance = in.readUInt8();
    jpeg.ProgressiveDisplay = in.readUInt8();
}

// Throws with the offset where the picture began, not where reading failed.
[[noreturn]] void badPicture(const char *what, qint64 at)
{
    throw StreamReadError(std::string("stream read error: ") + what + " at position " + std::to_string(at));
}

// No bounds check: callers must already hold the four bytes at the offset.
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
// The icon directory's reserved, type and count words.
constexpr int kIconDirectory = 6;
// One directory entry; its image size is at offset 8 and its image offset at 12.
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
    // The pixel offset is only checked against the size; it does not change how much is read.
    const std::uint32_t pixelsAt = le32(bytes, 10);
    // Example: a size of 20 is below the 26-byte minimum and is rejected, and so is a pixel offset
    // of 100 with a size of 80.
    if (size < kBitmapFileHeader + kSmallestInfoHeader || pixelsAt > size)
        badPicture("bitmap whose header gives an impossible size", at);
    // The rest of the file after the 14 header bytes already read; a size of 70 reads 56 more.
    bytes += in.readBytes(size - kBitmapFileHeader);
    return bytes;
}

QByteArray ReadIconSpan(ByteReader &in)
{
    const qint64 at = in.position();
    QByteArray bytes = in.readBytes(kIconDirectory);
    const std::uint16_t count = le16(bytes, 4);
    // The reserved word must be 0, the type 1 or 2 (icon or cursor), and there must be at least
    // one image.
    if (le16(bytes, 0) != 0 || le16(bytes, 2) == 0 || le16(bytes, 2) > 2 || count == 0)
        badPicture("icon without a valid directory", at);
    // Example: 2 images give 6 + 32 = 38 header bytes.
    const qint64 headers = kIconDirectory + qint64{count} * kIconEntry;
    bytes += in.readBytes(headers - kIconDirectory);
    // The file ends where its last image ends, whatever order the images
    // are in; no image may lie in the directory.
    qint64 end = headers;
    for (int i = 0; i < count; ++i) {
        const int entry = kIconDirectory + i * kIconEntry;
        const qint64 size = le32(bytes, entry + 8);
        const qint64 offset = le32(bytes, entry + 12);
        // A zero-sized image, or one starting inside the directory, makes the end unreliable.
        if (size == 0 || offset < headers)
            badPicture("icon whose directory points outside its images", at);
        end = std::max(end, offset + size);
    }
    // Example: images of 100 bytes at 38 and 200 bytes at 138 end at 338, so 300 more bytes are
    // read.
    bytes += in.readBytes(end - headers);
    return bytes;
}

QByteArray ReadPictureBlock(ByteReader &in)
{
    const qint64 at = in.position();
    const std::int32_t size = in.readInt32();
    // A negative length is refused before readBytes gets it.
    if (size < 0)
        badPicture("picture block with a negative length", at);
    return in.readBytes(size);
}

void WritePictureBlock(ByteWriter &out, const QByteArray &bytes)
{
    // The length is stored as int32, so a larger picture cannot be framed.
    if (bytes.size() > std::numeric_limits<std::int32_t>::max())
        throw StreamWriteError("stream write error: a picture too large for a design file");
    out.writeInt32(static_cast<std::int32_t>(bytes.size()));
    out.writeBytes(bytes);
}

StoredPicture ReadPictureData(ByteReader &in, std::uint8_t kindByte)
{
    StoredPicture picture;
    // An unknown kind byte or None reads nothing and leaves Kind at None, so the record's next
    // field is read from the following byte.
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
        readJpegOptions(in, picture.Jpeg);
        break;
    case StoredPictureKind::None:
    default:
        return picture;
    }
    // The kind is set only after its data was read.
    picture.Kind = static_cast<StoredPictureKind>(kindByte);
    return picture;
}

void WritePictureData(ByteWriter &out, const StoredPicture &picture)
{
    // Bitmap and icon bytes go out bare, so they must be exactly the span their headers frame,
    // which StoredPictureOf ensures.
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
        // The five options in the order readJpegOptions reads them.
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
    // A null image gives kind None and no bytes.
    if (image.isNull())
        return picture;
    QBuffer buffer(&picture.Bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw StreamWriteError("stream write error: the picture could not be encoded as PNG");
    // The kind is set only once the PNG encoding succeeded.
    picture.Kind = StoredPictureKind::Png;
    return picture;
}

namespace {

// The span the bytes' own headers give, or empty when they cannot frame
// themselves.
QByteArray framedSpan(const QByteArray &bytes, QByteArray (*readSpan)(ByteReader &))
{
    try {
        ByteReader in(bytes);
        // Bytes past the span the headers give are dropped; a stream error gives empty.
        return readSpan(in);
    } catch (const StreamError &) {
        return {};
    }
}

} // namespace

StoredPicture StoredPictureOf(const Picture &picture)
{
    StoredPicture stored;
    stored.Kind = picture.kind();
    switch (picture.kind()) {
    case StoredPictureKind::None:
        return stored;
    case StoredPictureKind::Bitmap: {
        // Some writers leave the file size of a bitmap at 0 or miscount it;
        // a reader finds the bitmap's end by it.
        QByteArray bytes = picture.bytes();
        // Writes the buffer's length into the header's size field at offset 2. Example: a
        // 1000-byte bitmap whose header says 0 becomes 1000, so the span is the whole buffer.
        if (bytes.size() >= 6 && bytes.size() <= std::numeric_limits<std::int32_t>::max())
            qToLittleEndian(static_cast<std::uint32_t>(bytes.size()), bytes.data() + 2);
        stored.Bytes = framedSpan(bytes, ReadBitmapSpan);
        break;
    }
    case StoredPictureKind::Icon:
        // An icon is trimmed to the span its directory gives.
        stored.Bytes = framedSpan(picture.bytes(), ReadIconSpan);
        break;
    case StoredPictureKind::Jpeg:
        // JPEG options are taken here, and the bytes go out as they are, like the other
        // length-framed kinds.
        stored.Jpeg = picture.jpegOptions();
        [[fallthrough]];
    case StoredPictureKind::Metafile:
    case StoredPictureKind::Gif:
    case StoredPictureKind::Png:
        stored.Bytes = picture.bytes();
        return stored;
    default: {
        // A kind without a number here: stored as the kind its bytes are,
        // else as the pixels it shows.
        const PictureKind byContent = Picture::kindOf(picture.bytes());
        // Content that is recognised is stored as that kind; anything else becomes a PNG of its
        // pixels.
        if (byContent != StoredPictureKind::None)
            return StoredPictureOf(Picture::fromBytes(byContent, picture.bytes(), picture.jpegOptions()));
        return StoredPictureFromImage(picture.image());
    }
    }
    // A span is never empty: empty is a file that cannot frame itself.
    return stored.Bytes.isEmpty() ? StoredPictureFromImage(picture.image()) : stored;
}

Picture PictureOf(const StoredPicture &stored)
{
    // The None kind gives an empty Picture and its bytes are ignored.
    if (stored.Kind == StoredPictureKind::None)
        return Picture();
    return Picture::fromBytes(stored.Kind, stored.Bytes, stored.Jpeg);
}

void WritePictureBody(ByteWriter &out, const RecordContext &context, const PictureRecordBody &body)
{
    // Kind byte, size mode, clip-art byte, calendar clip-art byte when the context has it, then
    // the data; ReadPictureBody reads the same order.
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
    // The raw byte is kept in KindByte, and ReadPictureData decides from it what follows.
    body.KindByte = in.readUInt8();
    body.SizeMode = in.readInt32();
    body.ClipArt = in.readUInt8();
    if (HasCalendarClipArtByte(context))
        body.CalendarClipArt = in.readUInt8();
    body.Picture = ReadPictureData(in, body.KindByte);
    return body;
}

void WriteImage(ByteWriter &out, const RecordContext &context, const TVLGraphic &object)
{
    const auto &image = RecordObject<TVLImage>(object);
    WriteObjectBase(out, context, image);
    PictureRecordBody body;
    body.SizeMode = image.SizeMode();
    const StoredFlags &flags = image.StoredFlagBytes();
    // Both clip-art bytes come through the image's StoredFlags, which applyPictureBody fills with
    // the bytes it read.
    body.ClipArt = flags.byteFor(static_cast<std::uint8_t>(RecordFlag::ClipArt), image.ClipArt());
    body.CalendarClipArt =
        flags.byteFor(static_cast<std::uint8_t>(RecordFlag::CalendarClipArt), image.CalendarClipArt());
    // Repaired or converted so that the bytes written frame themselves.
    body.Picture = StoredPictureOf(image.GetPicture());
    WritePictureBody(out, context, body);
}

namespace {

void applyPictureBody(TVLImage &image, const PictureRecordBody &body)
{
    constexpr std::uint32_t kTextClipArt = 9;
    constexpr std::uint32_t kTextImage = 11;
    StoredFlags &flags = image.StoredFlagBytes();
    // Kept as stored; a mode other than 0, 1 and 2 fits the box to nothing.
    image.SetSizeMode(body.SizeMode);
    // Each stored byte is kept before the flag is set, and any nonzero byte sets it.
    flags.keep(static_cast<std::uint8_t>(RecordFlag::ClipArt), body.ClipArt);
    image.SetClipArt(body.ClipArt != 0);
    flags.keep(static_cast<std::uint8_t>(RecordFlag::CalendarClipArt), body.CalendarClipArt);
    image.SetCalendarClipArt(body.CalendarClipArt != 0);
    // The kind name depends on the clip-art flag just set.
    image.SetKindName(GetLanguageText(image.ClipArt() ? kTextClipArt : kTextImage));
    image.SetPicture(PictureOf(body.Picture));
}

// The sixth format up to 130: the record begins with an absolute position
// in the stream.  A metafile or JPEG is stored in the platform's own stream
// form, its file bytes without a length, which run up to that position; a
// JPEG's five options follow there.
PictureRecordBody readEndPositionBody(ByteReader &in, const RecordContext &context, TVLImage &image)
{
    const qint64 at = in.position();
    // This end position comes before the common record, so it is read first.
    const std::int32_t end = in.readInt32();
    ReadObjectBase(in, context, image);
    PictureRecordBody body;
    body.KindByte = in.readUInt8();
    body.SizeMode = in.readInt32();
    // No clip-art byte before version 120, so the flag is off.
    body.ClipArt = context.version >= 120 ? in.readUInt8() : 0;
    const auto kind = static_cast<StoredPictureKind>(body.KindByte);
    if (kind != StoredPictureKind::Metafile && kind != StoredPictureKind::Jpeg) {
        // Bitmaps and icons are framed by their headers; other kinds read no data and keep Kind
        // None.
        if (kind == StoredPictureKind::Bitmap || kind == StoredPictureKind::Icon)
            body.Picture = ReadPictureData(in, body.KindByte);
        return body;
    }
    body.Picture.Kind = kind;
    // A stored end before the picture, or beyond the stream, would send the
    // reader back over what it read or out of the data.
    const qint64 here = in.position();
    // Example: at 200 with an end of 1200 reads 1000 bytes; an end of 150 is refused. A negative
    // remaining() skips only the upper bound.
    if (end < here || (in.remaining() >= 0 && end > here + in.remaining()))
        badPicture("picture record whose end position lies outside it", at);
    body.Picture.Bytes = in.readBytes(end - here);
    if (kind == StoredPictureKind::Jpeg)
        readJpegOptions(in, body.Picture.Jpeg);
    return body;
}

} // namespace

// The common record first, then the current picture body.
void ReadImage(ByteReader &in, const RecordContext &context, TVLGraphic &object)
{
    auto &image = RecordObject<TVLImage>(object);
    ReadObjectBase(in, context, image);
    applyPictureBody(image, ReadPictureBody(in, context));
}

void ReadOld6Image(ByteReader &in, const RecordContext &context, TVLGraphic &object)
{
    auto &image = RecordObject<TVLImage>(object);
    // Example: version 130 uses the end-position layout, while 131 uses the length-framed one
    // below.
    if (context.version <= 130) {
        applyPictureBody(image, readEndPositionBody(in, context, image));
        return;
    }
    ReadObjectBase(in, context, image);
    PictureRecordBody body;
    body.KindByte = in.readUInt8();
    body.SizeMode = in.readInt32();
    body.ClipArt = in.readUInt8();
    // The calendar clip-art byte exists only from version 222.
    if (context.version >= 222)
        body.CalendarClipArt = in.readUInt8();
    // The sixth format knew no PNG pictures: kind 6 and above hold nothing.
    if (body.KindByte < static_cast<std::uint8_t>(StoredPictureKind::Png))
        body.Picture = ReadPictureData(in, body.KindByte);
    // Applied even when no data was read, so the size mode and flags still take effect.
    applyPictureBody(image, body);
}

} // namespace VLDFileStream
