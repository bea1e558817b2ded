// Records of the text kinds: body L (label, vertical label, folder listing,
// MP3 list, data field), the function label, the custom word and the word art.

#include "designlib/objects/customword.h"
#include "designlib/objects/datalabel.h"
#include "designlib/objects/fxlabel.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/listinglabel.h"
#include "designlib/objects/records/kindrecords.h"
#include "designlib/objects/wordart.h"

namespace VLDFileStream {

namespace {

// Which rule decides the style byte at the end of a text record.
enum class StyleRule : std::uint8_t {
    Text,     // label, function label, folder listing, MP3 list, data field, custom word
    Vertical, // vertical label
    WordArt,
};

// Whether the record carries the style byte.  Writer and reader decide it
// the same way: the album revision wrote it only above 302, so an album
// record of 302 never has one, whatever follows it in the stream.
bool HasStyleByte(const RecordContext &context, StyleRule rule)
{
    if (context.album() || rule == StyleRule::Vertical)
        return context.version >= 303;
    return context.version >= 302;
}

// Photo-sheet records that end the stream may lack the byte; they keep the
// object's default style.
bool StyleByteMayBeMissing(const RecordContext &context, StyleRule rule)
{
    if (context.album() || rule == StyleRule::Vertical)
        return false;
    return rule == StyleRule::Text || context.version == 302;
}

void writeStyleByte(ByteWriter &out, const RecordContext &context, StyleRule rule,
                    const TVLCustomLabel &label)
{
    if (HasStyleByte(context, rule))
        out.writeUInt8(static_cast<std::uint8_t>(label.GetVLFontStyle()));
}

void readStyleByte(ByteReader &in, const RecordContext &context, StyleRule rule, TVLCustomLabel &label)
{
    if (!HasStyleByte(context, rule) || (in.atEnd() && StyleByteMayBeMissing(context, rule)))
        return;
    label.SetVLFontStyle(static_cast<TVLFontStyle>(in.readUInt8()));
}

// AutoSize through Layout: the fields every text record shares.
void writeBoxFields(ByteWriter &out, const TVLCustomLabel &label)
{
    WriteFlag(out, label, RecordFlag::AutoSize, label.AutoSize());
    WriteFlag(out, label, RecordFlag::WordWrap, label.WordWrap());
    out.writeUInt8(static_cast<std::uint8_t>(label.Alignment()));
    WriteFlag(out, label, RecordFlag::Transparent, label.GetTransparent());
    out.writeColor(label.Color());
    out.writeUInt8(static_cast<std::uint8_t>(label.Layout()));
}

// A label or vertical label read from a stream never sizes itself: a
// stored 1 turns AutoSize off (other bytes are taken as they are).
void readBoxFields(ByteReader &in, TVLCustomLabel &label, bool autoSizeOff)
{
    const std::uint8_t autoSize = ReadFlagByte(in, label, RecordFlag::AutoSize);
    label.SetAutoSize(autoSizeOff ? autoSize > 1 : autoSize != 0);
    label.SetWordWrap(ReadFlag(in, label, RecordFlag::WordWrap));
    // Enumerations are kept as stored; drawing treats unknown values as
    // the first one.
    label.SetAlignment(static_cast<TAlignment>(in.readUInt8()));
    label.SetTransparent(ReadFlag(in, label, RecordFlag::Transparent));
    label.SetColor(in.readColor());
    label.SetLayout(static_cast<TTextLayout>(in.readUInt8()));
}

// Fields 2-11 of body L: the box fields, the wrap settings and the font.
void writeTextFields(ByteWriter &out, const RecordContext &context, const TVLCustomLabel &label)
{
    writeBoxFields(out, label);
    if (HasWrapBlock(context)) {
        WriteFlag(out, label, RecordFlag::WordWrapGubun, label.WordWrapGubun());
        out.writeInt32(label.WordWrapBase());
        out.writeExt(label.RowDist());
    }
    WriteFont(out, label.Font(), context);
}

void readTextFields(ByteReader &in, const RecordContext &context, TVLCustomLabel &label, bool autoSizeOff)
{
    readBoxFields(in, label, autoSizeOff);
    if (HasWrapBlock(context)) {
        label.SetWordWrapGubun(ReadFlag(in, label, RecordFlag::WordWrapGubun));
        label.SetWordWrapBase(in.readInt32());
        label.SetRowDist(ReadLength(in));
    } else {
        // Older records wrap by width, one line apart.
        label.SetWordWrapGubun(false);
        label.SetWordWrapBase(1);
        label.SetRowDist(0);
    }
    label.SetFont(ReadFont(in, context));
}

// The text kinds take their stored bounds last, after text and font, and
// rebuild their display lines for them.
void finishText(TVLCustomLabel &label, const ObjectBounds &b, bool rebuildLines)
{
    label.EndLoading();
    label.SetObjectBounds(b.left, b.top, b.width, b.height);
    if (rebuildLines)
        label.BuildLines();
}

// Body L: the caption (the data field's name for a data field), then the
// text fields and the style byte.
void writeBodyL(ByteWriter &out, const RecordContext &context, const TVLCustomLabel &label, StyleRule rule,
                const QString &text)
{
    WriteObjectBase(out, context, label);
    WriteStr(out, text);
    writeTextFields(out, context, label);
    writeStyleByte(out, context, rule, label);
}

template <typename SetText>
void readBodyL(ByteReader &in, const RecordContext &context, TVLCustomLabel &label, StyleRule rule,
               bool autoSizeOff, SetText setText)
{
    label.BeginLoading();
    const ObjectBounds b = ReadLabelBase(in, context, label);
    setText(ReadStr(in));
    readTextFields(in, context, label, autoSizeOff);
    readStyleByte(in, context, rule, label);
    finishText(label, b, true);
}

// The turned-text kinds: kind byte, caption, the box fields, font, angles,
// direction and guide; word art adds its shadow before the style byte.
void writeTurnedText(ByteWriter &out, const RecordContext &context, const TurnedTextLabel &label,
                     std::uint8_t kind, std::uint8_t direction)
{
    WriteObjectBase(out, context, label);
    out.writeUInt8(kind);
    WriteStr(out, label.Caption());
    writeBoxFields(out, label);
    WriteFont(out, label.Font(), context);
    out.writeInt32(label.Angle());
    out.writeInt32(label.RotateAngle());
    out.writeUInt8(direction);
    WriteFlag(out, label, RecordFlag::ShowGuide, label.ShowGuide());
}

void writeCaptionBody(ByteWriter &out, const RecordContext &context, const TVLCustomLabel &label,
                      StyleRule rule)
{
    writeBodyL(out, context, label, rule, label.Caption());
}

void readCaptionBody(ByteReader &in, const RecordContext &context, TVLCustomLabel &label, StyleRule rule,
                     bool autoSizeOff)
{
    readBodyL(in, context, label, rule, autoSizeOff,
              [&label](const QString &text) { label.SetCaption(text); });
}

} // namespace

void WriteLabel(ByteWriter &out, const RecordContext &context, const TVLGraphic &object)
{
    writeCaptionBody(out, context, RecordObject<TVLLabel>(object), StyleRule::Text);
}

void ReadLabel(ByteReader &in, const RecordContext &context, TVLGraphic &object)
{
    readCaptionBody(in, context, RecordObject<TVLLabel>(object), StyleRule::Text, true);
}

void WriteVLabel(ByteWriter &out, const RecordContext &context, const TVLGraphic &object)
{
    writeCaptionBody(out, context, RecordObject<TVLVLabel>(object), StyleRule::Vertical);
}

void ReadVLabel(ByteReader &in, const RecordContext &context, TVLGraphic &object)
{
    readCaptionBody(in, context, RecordObject<TVLVLabel>(object), StyleRule::Vertical, true);
}

void WriteDF(ByteWriter &out, const RecordContext &context, const TVLGraphic &object)
{
    writeCaptionBody(out, context, RecordObject<TVLDF>(object), StyleRule::Text);
}

void ReadDF(ByteReader &in, const RecordContext &context, TVLGraphic &object)
{
    readCaptionBody(in, context, RecordObject<TVLDF>(object), StyleRule::Text, false);
}

void WriteAutoCD(ByteWriter &out, const RecordContext &context, const TVLGraphic &object)
{
    writeCaptionBody(out, context, RecordObject<TVLAutoCD>(object), StyleRule::Text);
}

void ReadAutoCD(ByteReader &in, const RecordContext &context, TVLGraphic &object)
{
    readCaptionBody(in, context, RecordObject<TVLAutoCD>(object), StyleRule::Text, false);
}

void WriteData(ByteWriter &out, const RecordContext &context, const TVLGraphic &object)
{
    const auto &data = RecordObject<TVLData>(object);
    writeBodyL(out, context, data, StyleRule::Text, data.GetDataField());
}

void ReadData(ByteReader &in, const RecordContext &context, TVLGraphic &object)
{
    auto &data = RecordObject<TVLData>(object);
    // The field's name stands where the other kinds keep their caption;
    // the caption follows from the binding.
    readBodyL(in, context, data, StyleRule::Text, false,
              [&data](const QString &name) { data.SetDataField(name); });
}

void WriteFxLabel(ByteWriter &out, const RecordContext &context, const TVLGraphic &object)
{
    const auto &label = RecordObject<TVLFxLabel>(object);
    WriteObjectBase(out, context, label);
    writeTextFields(out, context, label);
    WriteStr(out, label.TokenStr());
    out.writeInt32(label.StartNo());
    out.writeInt32(label.EndNo());
    out.writeInt32(label.StepNo());
    out.writeInt32(label.Reserved1());
    out.writeUInt8(label.Reserved2());
    writeStyleByte(out, context, StyleRule::Text, label);
}

void ReadFxLabel(ByteReader &in, const RecordContext &context, TVLGraphic &object)
{
    auto &label = RecordObject<TVLFxLabel>(object);
    label.BeginLoading();
    const ObjectBounds b = ReadLabelBase(in, context, label);
    readTextFields(in, context, label, false);
    label.SetTokenStr(ReadStr(in));
    label.SetStartNo(in.readInt32());
    label.SetEndNo(in.readInt32());
    label.SetStepNo(in.readInt32());
    label.SetReserved1(in.readInt32());
    label.SetReserved2(in.readUInt8());
    // The caption is the template expanded for the first number; the digit
    // width is not stored and stays the constructor's.
    label.UpdateCaption();
    readStyleByte(in, context, StyleRule::Text, label);
    finishText(label, b, true);
}

void WriteCustomWord(ByteWriter &out, const RecordContext &context, const TVLGraphic &object)
{
    const auto &word = RecordObject<TVLCustomWord>(object);
    writeTurnedText(out, context, word, static_cast<std::uint8_t>(word.CustomWordType()),
                    static_cast<std::uint8_t>(word.CWArcDirection()));
    writeStyleByte(out, context, StyleRule::Text, word);
}

void ReadCustomWord(ByteReader &in, const RecordContext &context, TVLGraphic &object)
{
    auto &word = RecordObject<TVLCustomWord>(object);
    word.BeginLoading();
    const ObjectBounds b = ReadLabelBase(in, context, word);
    word.SetCustomWordType(static_cast<TCustomWordType>(in.readUInt8()));
    word.SetCaption(ReadStr(in));
    readBoxFields(in, word, false);
    word.SetFont(ReadFont(in, context));
    // Through the setters, as the record is read: a stored angle outside
    // one turn comes back inside it (400 gives 40).
    word.SetAngle(in.readInt32());
    word.SetRotateAngle(in.readInt32());
    word.SetCWArcDirection(static_cast<TCWArcDirection>(in.readUInt8()));
    word.SetShowGuide(ReadFlag(in, word, RecordFlag::ShowGuide));
    readStyleByte(in, context, StyleRule::Text, word);
    finishText(word, b, false);
}

void WriteWordArt(ByteWriter &out, const RecordContext &context, const TVLGraphic &object)
{
    const auto &art = RecordObject<TVLWordArt>(object);
    writeTurnedText(out, context, art, static_cast<std::uint8_t>(art.WordartType()),
                    static_cast<std::uint8_t>(art.ArcDirection()));
    WriteFlag(out, art, RecordFlag::ShowShadow, art.ShowShadow());
    out.writeColor(art.ShadowColor());
    out.writeInt32(art.ShadowAngle());
    out.writeExt(art.ShadowDistance());
    WriteFlag(out, art, RecordFlag::Shadow3D, art.Shadow3D());
    out.writeColor(art.Shadow3DColor());
    out.writeInt32(art.Total3DStep());
    writeStyleByte(out, context, StyleRule::WordArt, art);
}

void ReadWordArt(ByteReader &in, const RecordContext &context, TVLGraphic &object)
{
    auto &art = RecordObject<TVLWordArt>(object);
    art.BeginLoading();
    const ObjectBounds b = ReadLabelBase(in, context, art);
    art.SetWordartType(static_cast<TWordArtType>(in.readUInt8()));
    art.SetCaption(ReadStr(in));
    readBoxFields(in, art, false);
    art.SetFont(ReadFont(in, context));
    // Through the setters, as the record is read: a stored angle outside
    // one turn comes back inside it (400 gives 40).
    art.SetAngle(in.readInt32());
    art.SetRotateAngle(in.readInt32());
    art.SetArcDirection(static_cast<TArcDirection>(in.readUInt8()));
    art.SetShowGuide(ReadFlag(in, art, RecordFlag::ShowGuide));
    art.SetShowShadow(ReadFlag(in, art, RecordFlag::ShowShadow));
    art.SetShadowColor(in.readColor());
    art.SetShadowAngle(in.readInt32());
    art.SetShadowDistance(ReadLength(in));
    art.SetShadow3D(ReadFlag(in, art, RecordFlag::Shadow3D));
    art.SetShadow3DColor(in.readColor());
    art.SetTotal3DStep(in.readInt32());
    readStyleByte(in, context, StyleRule::WordArt, art);
    finishText(art, b, false);
}

} // namespace VLDFileStream
