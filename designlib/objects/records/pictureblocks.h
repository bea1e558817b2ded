#pragma once

#include "designlib/objects/records/recordstream.h"

#include "platform/graphics/picture.h"

#include <QByteArray>
#include <QImage>
#include <cstdint>

// Pictures embedded in picture records, kept as their original file bytes
// so that a design saved again writes them back unchanged.  Bitmaps and
// icons are stored without a length: their span comes from their own
// headers.  Metafiles, GIF, PNG and JPEG pictures are blocks of a 32-bit
// length and the file bytes; a JPEG block is followed by five display
// settings.

// The kind byte of a picture record (0: no picture) is the picture
// holder's kind number; a JPEG's five display settings are the holder's
// JPEG options: pixel format (0 24-bit, 1 8-bit), scale (0 full, 1 half,
// 2 quarter, 3 eighth), greyscale, performance (0 best quality, 1 best
// speed), progressive display.
using StoredPictureKind = PictureKind;
using JpegOptions = Picture::JpegOptions;

struct StoredPicture
{
    StoredPictureKind Kind = StoredPictureKind::None;
    QByteArray Bytes; // the picture file
    JpegOptions Jpeg;
    friend bool operator==(const StoredPicture &, const StoredPicture &) = default;
};

// The picture record's fields after the common record.
struct PictureRecordBody
{
    // The kind byte as stored (a value above 6 means no picture and is
    // written back as 0).
    std::uint8_t KindByte = 0;
    std::int32_t SizeMode = 0;
    std::uint8_t ClipArt = 0;
    std::uint8_t CalendarClipArt = 0; // only when the context carries it
    StoredPicture Picture;
};

namespace VLDFileStream {

// Spans of the length-less kinds.  Each checks the header against the
// bytes present and raises StreamReadError for a span that cannot be
// right (too short, offsets outside the file, more than remains).
QByteArray ReadBitmapSpan(ByteReader &in);
QByteArray ReadIconSpan(ByteReader &in);
// A 32-bit length, then the bytes.
QByteArray ReadPictureBlock(ByteReader &in);
void WritePictureBlock(ByteWriter &out, const QByteArray &bytes);

// The picture data of a kind byte; kind 0 or an unknown byte reads
// nothing and gives an empty picture.
StoredPicture ReadPictureData(ByteReader &in, std::uint8_t kindByte);
// Writes the data of the picture's kind (nothing for None).
void WritePictureData(ByteWriter &out, const StoredPicture &picture);

// A picture whose original bytes are not one of the stored kinds is saved
// as PNG rather than lost.
StoredPicture StoredPictureFromImage(const QImage &image);

// What a picture object's picture is stored as: its original bytes when
// they are of a stored kind (by the picture's kind, else by their content)
// and, for the kinds without a length, their own headers give their span
// (a bitmap whose header miscounts its file gets the right count);
// otherwise its decoded image as PNG; nothing when it has no picture or
// none that decodes.
StoredPicture StoredPictureOf(const Picture &picture);
// The picture holder of stored bytes; damaged bytes make a damaged picture
// that keeps them.
Picture PictureOf(const StoredPicture &stored);

void WritePictureBody(ByteWriter &out, const RecordContext &context, const PictureRecordBody &body);
PictureRecordBody ReadPictureBody(ByteReader &in, const RecordContext &context);

} // namespace VLDFileStream
