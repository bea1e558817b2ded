/*
 * Reads and writes the parts shared by every object record in a design file: version tests that
 * decide which optional fields exist, checked readers for lengths and numbers, flag bytes that
 * keep their raw value, and the font, brush and pen blocks. WriteObjectBase and ReadLabelBase
 * handle the common record in the same field order, storing positions relative to the designer's
 * label shape. Records carry no length, so each reader must take field for field what its writer
 * emits, or every later record is misread.
 */
#include "designlib/objects/records/recordstream.h"

#include "designlib/objects/units.h"

#include <cmath>
#include <limits>

// The message names the record and the byte where it began; detail carries the field's own offset,
// as the caller supplies it.
RecordReadError::RecordReadError(const QString &record, qint64 offset, const std::string &detail)
    : StreamReadError(record.toStdString() + " record at byte " + std::to_string(offset) + ": " + detail),
      m_record(record), m_offset(offset)
{
}

namespace VLDFileStream {

bool OneByteFontSize(const RecordContext &context)
{
    // Example: a version-250 record from sourceKind 3 with sourceWideFont set gives false, so four
    // bytes are read; the same version from any other source reads one byte.
    return context.version < 300 && !(context.sourceKind == 3 && context.sourceWideFont);
}

bool HasReservedAndLocked(const RecordContext &context)
{
    // Strictly greater: a version-142 record has neither field, and 143 has both.
    return context.version > 142;
}

bool HasLabelNo(const RecordContext &context)
{
    return context.version >= 200;
}

bool HasWrapBlock(const RecordContext &context)
{
    return context.version >= 220;
}

bool HasCalendarClipArtByte(const RecordContext &context)
{
    // Both bounds are inclusive: 222 and 300 carry the byte, 221 and 301 do not, and only for
    // sourceKind 3 without wide font sizes.
    return context.sourceKind == 3 && !context.sourceWideFont && context.version >= 222 &&
           context.version <= 300;
}

void WriteStr(ByteWriter &out, const QString &text)
{
    out.writeString(text);
}

QString ReadStr(ByteReader &in)
{
    return in.readString();
}

Extended ReadLength(ByteReader &in)
{
    // The position is taken before the read, so the error points at the start of the field.
    const qint64 at = in.position();
    const Extended value = in.readExt();
    if (!std::isfinite(value))
        throw StreamReadError("stream read error: a length that is not a number at position " +
                              std::to_string(at));
    // The test is on the magnitude: 150000 and -150000 are refused, while -99999 passes, so
    // negative lengths within the limit are kept.
    if (std::fabs(value) > kMaxStoredLength)
        throw StreamReadError("stream read error: a length beyond what a design holds at position " +
                              std::to_string(at));
    return value;
}

Extended CheckedLength(Extended value, const char *what)
{
    // The same two tests as ReadLength, on a value already derived, so the message has no position
    // and names what instead.
    if (!std::isfinite(value) || std::fabs(value) > kMaxStoredLength)
        throw StreamReadError(std::string("stream read error: ") + what + " beyond what a design holds");
    return value;
}

Extended ReadNumber(ByteReader &in)
{
    const qint64 at = in.position();
    const Extended value = in.readExt();
    // Extended can be wider than a double; a finite value above the double maximum would become
    // infinite once shown, so it is refused.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<double>::max())
        throw StreamReadError("stream read error: a number that cannot be held at position " +
                              std::to_string(at));
    return value;
}

std::uint8_t ReadFlagByte(ByteReader &in, TVLGraphic &object, RecordFlag field)
{
    const std::uint8_t byte = in.readUInt8();
    // Every byte goes to keep under the field's number; what keep retains is decided there.
    object.StoredFlagBytes().keep(static_cast<std::uint8_t>(field), byte);
    return byte;
}

bool ReadFlag(ByteReader &in, TVLGraphic &object, RecordFlag field)
{
    return ReadFlagByte(in, object, field) != 0;
}

void WriteFlag(ByteWriter &out, const TVLGraphic &object, RecordFlag field, bool value)
{
    // byteFor chooses the byte from the field and the current value, so a raw byte kept on reading
    // can be written back.
    out.writeUInt8(object.StoredFlagBytes().byteFor(static_cast<std::uint8_t>(field), value));
}

void WriteFont(ByteWriter &out, const CanvasFont &font, const RecordContext &context)
{
    WriteStr(out, font.name);
    // Must be the same test ReadFont uses: the size's width shifts every later field of the
    // record.
    if (OneByteFontSize(context))
        out.writeUInt8(static_cast<std::uint8_t>(font.size));
    else
        out.writeInt32(font.size);
    out.writeColor(font.color);
    out.writeUInt8(font.style);
}

CanvasFont ReadFont(ByteReader &in, const RecordContext &context)
{
    CanvasFont font;
    font.name = ReadStr(in);
    // Held to what a font can be where it is read.
    font.size = clampFontPoints(OneByteFontSize(context) ? in.readUInt8() : in.readInt32());
    font.color = in.readColor();
    font.style = in.readUInt8();
    return font;
}

void WriteBrush(ByteWriter &out, const TVLGraphic &object)
{
    out.writeColor(object.Brush().color);
    out.writeUInt8(static_cast<std::uint8_t>(object.Brush().style));
}

void ReadBrush(ByteReader &in, TVLGraphic &object)
{
    CanvasBrush brush;
    brush.color = in.readColor();
    // Kept as stored; drawing treats an unknown style as solid.
    brush.style = static_cast<BrushStyle>(in.readUInt8());
    object.SetBrush(brush);
}

void WritePen(ByteWriter &out, const TVLGraphic &object)
{
    out.writeColor(object.Pen().color);
    out.writeUInt8(static_cast<std::uint8_t>(object.Pen().style));
    // The width is stored in millimetres whatever the object's ruler unit; ReadPen converts it
    // back.
    out.writeExt(object.PenWidthMM());
}

void ReadPen(ByteReader &in, TVLGraphic &object)
{
    // Starts from the object's current pen, so pen fields the record lacks keep their values.
    GraphicPen pen = object.Pen();
    pen.color = in.readColor();
    pen.style = static_cast<PenStyle>(in.readUInt8());
    // The width is read before SetPen, so a refused length throws while the object's pen is still
    // unchanged.
    const Extended width = ReadLength(in);
    object.SetPen(pen);
    // The setter takes the object's unit and sets the pixel width too.
    object.SetPenWidth(MMToUnits(width, object.RulerUnit()));
}

namespace {

LabelShapeInfo shapeOf(const RecordContext &context)
{
    // Without a designer the shape is default-constructed, the case the header gives as positions
    // relative to (0, 0).
    return context.designer ? context.designer->labelShape() : LabelShapeInfo{};
}

} // namespace

void WriteObjectBase(ByteWriter &out, const RecordContext &context, const TVLGraphic &object)
{
    const LabelShapeInfo shape = shapeOf(context);
    // Left and top are stored relative to the label shape and ReadLabelBase adds it back: an
    // object at 30 mm on a shape at 10 mm stores 20.
    out.writeExt(object.ObjectLeftMM() - shape.Left);
    out.writeExt(object.ObjectTopMM() - shape.Top);
    out.writeExt(object.ObjectWidthMM());
    out.writeExt(object.ObjectHeightMM());
    WriteBrush(out, object);
    WritePen(out, object);
    WriteFlag(out, object, RecordFlag::MatchBrushColor, object.MatchBrushColor());
    out.writeInt32(object.GroupID());
    // The same tests ReadLabelBase uses, so both sides agree on the field sequence at every
    // version.
    if (HasReservedAndLocked(context)) {
        out.writeInt32(object.Reserved());
        WriteFlag(out, object, RecordFlag::Locked, object.Locked());
    }
    if (HasLabelNo(context))
        out.writeInt32(object.LabelNo());
}

ObjectBounds ReadLabelBase(ByteReader &in, const RecordContext &context, TVLGraphic &object)
{
    const LabelShapeInfo shape = shapeOf(context);
    ObjectBounds b;
    b.left = shape.Left + ReadLength(in);
    b.top = shape.Top + ReadLength(in);
    b.width = ReadLength(in);
    b.height = ReadLength(in);
    ReadBrush(in, object);
    ReadPen(in, object);
    object.SetMatchBrushColor(ReadFlag(in, object, RecordFlag::MatchBrushColor));
    const std::int32_t group = in.readInt32();
    // Stored numbers belong to the design that wrote them; on the surface
    // they become fresh numbers of this design, in a list no group.
    object.SetGroupID(group != 0 && context.liveCreation && context.mapGroupId ? context.mapGroupId(group)
                                                                               : 0);
    if (HasReservedAndLocked(context)) {
        object.SetReserved(in.readInt32());
        object.SetLocked(ReadFlag(in, object, RecordFlag::Locked));
    }
    if (!HasLabelNo(context))
        return b;
    const std::int32_t labelNo = in.readInt32();
    // A stored 0 leaves the object's current label number as it is.
    if (labelNo != 0)
        object.SetLabelNo(labelNo);
    return b;
}

void ReadObjectBase(ByteReader &in, const RecordContext &context, TVLGraphic &object)
{
    const ObjectBounds b = ReadLabelBase(in, context, object);
    // The bounds are applied only after the whole common record is read, so a length refused
    // partway leaves them untouched.
    object.SetObjectBounds(b.left, b.top, b.width, b.height);
}

} // namespace VLDFileStream
