/*
 * Holds a print object's fields as keyed integer, string and float records and moves them to and
 * from a length-prefixed block. Objects fill the list with AddInt, AddStr and the Put helpers.
 * WriteTo serializes the list and empties it, and ReadFrom replaces it from a stream. The Get
 * helpers then pull fields back out by key. The file also holds the readers of the older fixed
 * layout and thin stream wrappers.
 */
#include "designlib/printengine/valuelist.h"

#include "platform/core/bytestream.h"

#include <algorithm>

namespace {

// Tags that lead each record in a block and tell the reader which value type follows the key.
constexpr std::int32_t kFloatTag = 1000;
constexpr std::int32_t kIntTag = 1001;
constexpr std::int32_t kStrTag = 1002;

struct StyleLetter
{
    QChar letter;
    std::uint8_t bit;
};
// The array order is the letter order VLPStyleToText emits. VLPStyleFromText ignores order and
// repeats.
constexpr StyleLetter kStyleLetters[] = {
    {u'B', FontBold}, {u'I', FontItalic}, {u'U', FontUnderline}, {u'S', FontStrikeOut}};

} // namespace

void TVLPExtValueList::AddInt(std::int32_t value, Extended key)
{
    TVLPIntFileRecord rec;
    rec.Key = key;
    rec.Value = value;
    // Duplicates are kept. FindInt returns the first, so a later AddInt with the same key is
    // shadowed.
    m_ints.push_back(rec);
}

void TVLPExtValueList::AddStr(const QString &text, Extended key)
{
    TVLPStrFileRecord rec;
    rec.Key = key;
    rec.Value = text;
    m_strs.push_back(std::move(rec));
}

std::int32_t TVLPExtValueList::FindInt(Extended key) const
{
    // This is a linear search with exact key equality, and the first match wins.
    const auto it = std::find_if(m_ints.begin(), m_ints.end(), [key](const auto &r) { return r.Key == key; });
    return it == m_ints.end() ? 0 : it->Value;
}

QString TVLPExtValueList::FindStr(Extended key) const
{
    const auto it = std::find_if(m_strs.begin(), m_strs.end(), [key](const auto &r) { return r.Key == key; });
    return it == m_strs.end() ? QString() : it->Value;
}

void TVLPExtValueList::Clear()
{
    m_floats.clear();
    m_ints.clear();
    m_strs.clear();
}

void TVLPExtValueList::PutBrush(const TVLPBrushRec &brush)
{
    AddInt(brush.Color, VLPKey::BrushColor);
    AddInt(brush.Style, VLPKey::BrushStyle);
}

void TVLPExtValueList::PutFont(const TVLPFont &font)
{
    AddStr(font.Name, VLPKey::FontName);
    AddInt(font.Size, VLPKey::FontSize);
    // Style is stored as letters; bold plus underline gives "BU".
    AddStr(VLPStyleToText(font.Style), VLPKey::FontStyle);
    AddInt(font.Color, VLPKey::FontColor);
}

void TVLPExtValueList::PutPen(const TVLPPenRec &pen)
{
    AddInt(pen.Color, VLPKey::PenColor);
    AddInt(pen.Style, VLPKey::PenStyle);
    AddInt(pen.Width, VLPKey::PenWidth);
}

void TVLPExtValueList::WriteTo(ByteWriter &out)
{
    // The records go to a scratch block first: its length leads the block.
    QByteArray block;
    // Records are grouped by kind, not in the order they were added: all floats, then all
    // integers, then all strings.
    ByteWriter records(&block);
    for (const FloatRec &r : m_floats) {
        records.writeInt32(kFloatTag);
        records.writeExt(r.Key);
        records.writeExt(r.Value);
    }
    for (const TVLPIntFileRecord &r : m_ints) {
        records.writeInt32(kIntTag);
        records.writeExt(r.Key);
        records.writeInt32(r.Value);
    }
    for (const TVLPStrFileRecord &r : m_strs) {
        records.writeInt32(kStrTag);
        records.writeExt(r.Key);
        records.writeString(r.Value);
    }
    // Emptied before the device is touched: a refused write must not leave
    // records behind to be written a second time with the next object.
    Clear();
    // The same layout as a string's bytes: the int32 count, checked to fit.
    out.writeStringBytes(block);
}

void TVLPExtValueList::ReadFrom(ByteReader &in)
{
    // The block as a whole first: its count is checked against the stream,
    // and the records can then never read past their block.
    ByteReader block(in.readStringBytes());
    TVLPExtValueList list;
    while (!block.atEnd()) {
        // Every record starts with its tag and key. An unknown tag cannot be skipped because its
        // value's length is unknown, so it throws.
        const std::int32_t tag = block.readInt32();
        const Extended key = block.readExt();
        if (tag == kFloatTag) {
            FloatRec rec;
            rec.Key = key;
            rec.Value = block.readExt();
            list.m_floats.push_back(rec);
        } else if (tag == kIntTag) {
            // Integers and strings go through AddInt and AddStr. Floats have no adder and are
            // pushed directly.
            list.AddInt(block.readInt32(), key);
        } else if (tag == kStrTag) {
            list.AddStr(block.readString(), key);
        } else {
            throw StreamReadError("A value list holds a record of an unknown kind.");
        }
    }
    *this = std::move(list);
}

TVLPBrushRec VLPGetBrush(const TVLPExtValueList &list)
{
    TVLPBrushRec rec;
    rec.Color = list.FindInt(VLPKey::BrushColor);
    // The int32 is cut to its low 8 bits by the narrowing cast.
    rec.Style = static_cast<std::uint8_t>(list.FindInt(VLPKey::BrushStyle));
    return rec;
}

TVLPFont VLPGetFont(const TVLPExtValueList &list)
{
    TVLPFont rec;
    rec.Name = list.FindStr(VLPKey::FontName);
    // Both this reader and VLPReadFont pass the size through clampFontPoints, so both layouts load
    // sizes the same way.
    rec.Size = clampFontPoints(list.FindInt(VLPKey::FontSize));
    rec.Style = VLPStyleFromText(list.FindStr(VLPKey::FontStyle));
    rec.Color = list.FindInt(VLPKey::FontColor);
    return rec;
}

TVLPPenRec VLPGetPen(const TVLPExtValueList &list)
{
    TVLPPenRec rec;
    rec.Color = list.FindInt(VLPKey::PenColor);
    rec.Style = static_cast<std::uint8_t>(list.FindInt(VLPKey::PenStyle));
    rec.Width = list.FindInt(VLPKey::PenWidth);
    return rec;
}

QString VLPStyleToText(std::uint8_t style)
{
    QString text;
    for (const StyleLetter &s : kStyleLetters)
        if (style & s.bit)
            text += s.letter;
    return text;
}

std::uint8_t VLPStyleFromText(const QString &text)
{
    // Only the four uppercase letters count, since contains is case-sensitive. Other characters
    // are ignored, and an empty string gives no style.
    std::uint8_t style = 0;
    for (const StyleLetter &s : kStyleLetters)
        if (text.contains(s.letter))
            style |= s.bit;
    return style;
}

// Thin wrappers that give value-list names to ByteWriter and ByteReader primitives.
void VLPWriteInt(ByteWriter &out, std::int32_t value)
{
    out.writeInt32(value);
}
std::int32_t VLPReadInt(ByteReader &in)
{
    return in.readInt32();
}
void VLPWriteStr(ByteWriter &out, const QString &text)
{
    out.writeString(text);
}
QString VLPReadStr(ByteReader &in)
{
    return in.readString();
}
void VLPWriteKey(ByteWriter &out, Extended key)
{
    out.writeExt(key);
}

// A metafile is laid out as a string's bytes are: the int32 count (checked
// to fit when written, against what remains when read), then the bytes.
void VLPWriteMetafile(ByteWriter &out, const QByteArray &metafile)
{
    out.writeStringBytes(metafile);
}

QByteArray VLPReadMetafile(ByteReader &in)
{
    return in.readStringBytes();
}

TVLPBrushRec VLPReadBrush(ByteReader &in)
{
    TVLPBrushRec rec;
    rec.Color = in.readInt32();
    rec.Style = in.readUInt8();
    return rec;
}

TVLPFont VLPReadFont(ByteReader &in)
{
    // In this layout colour comes before the style byte, unlike PutFont's key order. Reordering
    // these reads would misread every later field of the stream.
    TVLPFont rec;
    rec.Name = in.readString();
    rec.Size = clampFontPoints(in.readInt32());
    rec.Color = in.readInt32();
    rec.Style = in.readUInt8();
    return rec;
}

TVLPPenRec VLPReadPen(ByteReader &in)
{
    TVLPPenRec rec;
    // The older pen layout is colour, then the style byte, then width.
    rec.Color = in.readInt32();
    rec.Style = in.readUInt8();
    rec.Width = in.readInt32();
    return rec;
}
