// Records of the kinds with fixed geometry: memo, line, rectangle, ellipse,
// gradient rectangle and disc outline.  They read the common record with
// the bounds applied first.

#include "designlib/objects/cddisc.h"
#include "designlib/objects/gradrect.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/line.h"
#include "designlib/objects/records/kindrecords.h"
#include "designlib/objects/shapes.h"

namespace VLDFileStream {

// The memo record is the common record alone; ReadMemo likewise reads nothing after it.
void WriteMemo(ByteWriter &out, const RecordContext &context, const TVLGraphic &object)
{
    WriteObjectBase(out, context, RecordObject<TVLMemo>(object));
}

void ReadMemo(ByteReader &in, const RecordContext &context, TVLGraphic &object)
{
    ReadObjectBase(in, context, RecordObject<TVLMemo>(object));
}

void WriteEllipse(ByteWriter &out, const RecordContext &context, const TVLGraphic &object)
{
    WriteObjectBase(out, context, RecordObject<TVLEllipse>(object));
}

void ReadEllipse(ByteReader &in, const RecordContext &context, TVLGraphic &object)
{
    ReadObjectBase(in, context, RecordObject<TVLEllipse>(object));
}

void WriteLine(ByteWriter &out, const RecordContext &context, const TVLGraphic &object)
{
    const auto &line = RecordObject<TVLLine>(object);
    WriteObjectBase(out, context, line);
    // After the common record: direction, then start style and size, then end style and size;
    // ReadLine reads them in this order.
    out.writeUInt8(static_cast<std::uint8_t>(line.LineDirection()));
    out.writeUInt8(static_cast<std::uint8_t>(line.StartArrowStyle()));
    out.writeExt(line.StartArrowSize());
    out.writeUInt8(static_cast<std::uint8_t>(line.EndArrowStyle()));
    out.writeExt(line.EndArrowSize());
}

void ReadLine(ByteReader &in, const RecordContext &context, TVLGraphic &object)
{
    auto &line = RecordObject<TVLLine>(object);
    ReadObjectBase(in, context, line);
    line.SetLineDirection(static_cast<TLineDirection>(in.readUInt8()));
    // All four arrow values are read before SetArrows, so a refused size throws without touching
    // the arrows, and both ends are set in one call.
    const auto startStyle = static_cast<TArrowStyle>(in.readUInt8());
    const Extended startSize = ReadLength(in);
    const auto endStyle = static_cast<TArrowStyle>(in.readUInt8());
    const Extended endSize = ReadLength(in);
    line.SetArrows(startStyle, endStyle, startSize, endSize);
}

void WriteRect(ByteWriter &out, const RecordContext &context, const TVLGraphic &object)
{
    const auto &rect = RecordObject<TVLRect>(object);
    WriteObjectBase(out, context, rect);
    // Written as Extended lengths; ReadRect reads them through ReadLength, so a rounding beyond
    // kMaxStoredLength is refused on load.
    out.writeExt(rect.RoundWidth());
    out.writeExt(rect.RoundHeight());
}

void ReadRect(ByteReader &in, const RecordContext &context, TVLGraphic &object)
{
    auto &rect = RecordObject<TVLRect>(object);
    ReadObjectBase(in, context, rect);
    rect.SetRoundWidth(ReadLength(in));
    rect.SetRoundHeight(ReadLength(in));
}

void WriteGradRect(ByteWriter &out, const RecordContext &context, const TVLGraphic &object)
{
    const auto &grad = RecordObject<TVLGradRect>(object);
    WriteObjectBase(out, context, grad);
    out.writeColor(grad.StartColor());
    out.writeColor(grad.EndColor());
    out.writeUInt8(static_cast<std::uint8_t>(grad.Direction()));
    out.writeInt32(grad.Precision());
    // Through the flag helpers, so a raw byte kept when the record was read is written back while
    // the frame stays on.
    WriteFlag(out, grad, RecordFlag::ShowFrame, grad.ShowFrame());
}

void ReadGradRect(ByteReader &in, const RecordContext &context, TVLGraphic &object)
{
    auto &grad = RecordObject<TVLGradRect>(object);
    ReadObjectBase(in, context, grad);
    grad.SetStartColor(in.readColor());
    grad.SetEndColor(in.readColor());
    grad.SetDirection(static_cast<TGradDirection>(in.readUInt8()));
    grad.SetPrecision(in.readInt32());
    grad.SetShowFrame(ReadFlag(in, grad, RecordFlag::ShowFrame));
}

void WriteCDDisc(ByteWriter &out, const RecordContext &context, const TVLGraphic &object)
{
    const auto &disc = RecordObject<TVLCDDisc>(object);
    WriteObjectBase(out, context, disc);
    // Height comes before width in this order, and ReadCDDisc must read the seven values the same
    // way or the disc's sizes swap.
    for (Extended v : {disc.CDLeft(), disc.CDTop(), disc.CDHeight(), disc.CDWidth(), disc.CDRWidth(),
                       disc.CDRHeight(), disc.HoleSize()})
        out.writeExt(v);
    out.writeUInt8(static_cast<std::uint8_t>(disc.CDStyle()));
}

void ReadCDDisc(ByteReader &in, const RecordContext &context, TVLGraphic &object)
{
    auto &disc = RecordObject<TVLCDDisc>(object);
    ReadObjectBase(in, context, disc);
    // Each setter runs as its length is read, so a refused length throws after the earlier disc
    // fields are already set.
    disc.SetCDLeft(ReadLength(in));
    disc.SetCDTop(ReadLength(in));
    disc.SetCDHeight(ReadLength(in));
    disc.SetCDWidth(ReadLength(in));
    disc.SetCDRWidth(ReadLength(in));
    disc.SetCDRHeight(ReadLength(in));
    disc.SetHoleSize(ReadLength(in));
    // The style byte is cast as stored, without a range check here.
    disc.SetCDStyle(static_cast<TCDLayout>(in.readUInt8()));
}

} // namespace VLDFileStream
