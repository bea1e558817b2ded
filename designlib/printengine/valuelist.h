#pragma once

#include "designlib/printengine/measures.h"

#include <QByteArray>
#include <QString>
#include <vector>

class ByteReader;
class ByteWriter;

// Keys of the value lists print objects write themselves as.  A reader picks
// fields by key and skips those it does not know.
namespace VLPKey {
constexpr Extended Constant = 10.0L; // always 10
constexpr Extended TypeCode = 10.01L;
constexpr Extended PageNumber = 10.02L;
constexpr Extended X1 = 10.03L;
constexpr Extended Y1 = 10.04L;
constexpr Extended X2 = 10.05L;
constexpr Extended Y2 = 10.06L;
constexpr Extended CornerWidth = 10.07L;
constexpr Extended CornerHeight = 10.08L;
constexpr Extended PictureKind = 10.5L; // 1 bitmap, 0 metafile
constexpr Extended BrushColor = 20.0L;
constexpr Extended BrushStyle = 20.01L;
constexpr Extended FontName = 30.0L;
constexpr Extended FontSize = 30.01L;
constexpr Extended FontStyle = 30.02L; // letters
constexpr Extended FontColor = 30.03L;
constexpr Extended PenColor = 40.0L;
constexpr Extended PenStyle = 40.01L;
constexpr Extended PenWidth = 40.02L;
constexpr Extended Text = 50.0L;
constexpr Extended TextAlignment = 51.0L;
} // namespace VLPKey

struct TVLPBaseFileRec
{
    Extended Key = 0;
};

struct TVLPIntFileRecord : TVLPBaseFileRec
{
    std::int32_t Value = 0;
};

struct TVLPStrFileRecord : TVLPBaseFileRec
{
    QString Value;
};

// One print object's fields as keyed records.  The float list exists in the
// format but nothing fills it.
class TVLPExtValueList
{
public:
    void AddInt(std::int32_t value, Extended key);
    void AddStr(const QString &text, Extended key);
    // The first record with exactly that key; 0 or "" when there is none.
    std::int32_t FindInt(Extended key) const;
    QString FindStr(Extended key) const;
    void Clear();
    bool IsEmpty() const { return m_floats.empty() && m_ints.empty() && m_strs.empty(); }

    void PutBrush(const TVLPBrushRec &brush);
    void PutFont(const TVLPFont &font);
    void PutPen(const TVLPPenRec &pen);

    // The block: int32 byte count of the rest, then float, integer and
    // string records.  The list is empty afterwards.
    void WriteTo(ByteWriter &out);
    // Reads one block as WriteTo writes it, in place of what the list
    // held.  Every count is checked against the block and the block against
    // the stream; a bad block throws StreamReadError and leaves the list
    // as it was.
    void ReadFrom(ByteReader &in);

private:
    struct FloatRec : TVLPBaseFileRec
    {
        Extended Value = 0;
    };
    std::vector<FloatRec> m_floats;
    std::vector<TVLPIntFileRecord> m_ints;
    std::vector<TVLPStrFileRecord> m_strs;
};

TVLPBrushRec VLPGetBrush(const TVLPExtValueList &list);
TVLPFont VLPGetFont(const TVLPExtValueList &list);
TVLPPenRec VLPGetPen(const TVLPExtValueList &list);

// Font style bits as the letters B, I, U, S (in that order), and back: a
// letter anywhere in the text sets its bit.
QString VLPStyleToText(std::uint8_t style);
std::uint8_t VLPStyleFromText(const QString &text);

// Stream primitives of the value lists and of the older fixed layout.
void VLPWriteInt(ByteWriter &out, std::int32_t value);
std::int32_t VLPReadInt(ByteReader &in);
void VLPWriteStr(ByteWriter &out, const QString &text);
QString VLPReadStr(ByteReader &in);
void VLPWriteKey(ByteWriter &out, Extended key);
// A metafile's own bytes behind their int32 length.
void VLPWriteMetafile(ByteWriter &out, const QByteArray &metafile);
QByteArray VLPReadMetafile(ByteReader &in);

// The older fixed layout of brush, font and pen records.
TVLPBrushRec VLPReadBrush(ByteReader &in);
TVLPFont VLPReadFont(ByteReader &in);
TVLPPenRec VLPReadPen(ByteReader &in);
