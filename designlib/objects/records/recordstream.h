#pragma once

#include "designlib/objects/designhost.h"
#include "designlib/objects/graphic.h"
#include "designlib/objects/objecttype.h"
#include "platform/core/bytestream.h"
#include "platform/graphics/canvasrecords.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

// The design-file record routines: little-endian fields one after another,
// no padding and no length in front of a record.  Object records begin with
// the common record written here; each kind's body is in objectrecords.h.

// What decides the layout of records and where objects read go: the
// object-stream version in force (the designer keeps it for the whole
// process and hands it in), the designer's revision and source settings,
// and the designer that objects read belong to.
struct RecordContext
{
    std::uint16_t version = 303;
    DesignerRevision revision = DesignerRevision::PhotoSheet;
    // The origin of the design being loaded (3: the per-label product's
    // files) and whether its font sizes are four bytes wide.
    std::uint8_t sourceKind = 5;
    bool sourceWideFont = false;
    // Owner of the objects read; positions are stored relative to its label
    // shape.  Null: objects without a designer, relative to (0, 0).
    DesignHost *designer = nullptr;
    // Reading onto the designer's surface: stored group numbers are mapped
    // to fresh ones through mapGroupId.  Otherwise (into a list) objects
    // come without a group.
    bool liveCreation = false;
    std::function<std::int32_t(std::int32_t)> mapGroupId;

    bool album() const { return revision == DesignerRevision::Album; }
};

// A record that could not be read: which record, the byte offset where it
// began, and what went wrong (with the offset of the field).
class RecordReadError : public StreamReadError
{
public:
    RecordReadError(const QString &record, qint64 offset, const std::string &detail);
    const QString &Record() const { return m_record; }
    qint64 Offset() const { return m_offset; }

private:
    QString m_record;
    qint64 m_offset;
};

// The Boolean fields of records whose raw bytes an object keeps.
enum class RecordFlag : std::uint8_t {
    MatchBrushColor = 1,
    Locked,
    AutoSize,
    WordWrap,
    Transparent,
    WordWrapGubun,
    ShowGuide,
    ShowShadow,
    Shadow3D,
    ShowFrame,
    ClipArt,
    CalendarClipArt,
    ShowLabels,
    PaddingZero,
    StartStopLines,
};

namespace VLDFileStream {

// --- version rules, each one shared by the writer and the reader of its field

// Font sizes take one byte in records older than 300, unless the design
// came from the per-label product with wide font sizes.
bool OneByteFontSize(const RecordContext &context);
// Fields the common record gained over the older sub-versions: Reserved
// and Locked above 142, the label number from 200.
bool HasReservedAndLocked(const RecordContext &context);
bool HasLabelNo(const RecordContext &context);
// The text kinds' word-wrap settings, stored from 220 on.
bool HasWrapBlock(const RecordContext &context);
// The calendar clip-art byte of a picture record.
bool HasCalendarClipArtByte(const RecordContext &context);

// --- primitives
void WriteStr(ByteWriter &out, const QString &text);
QString ReadStr(ByteReader &in);
// A length in millimetres: a NaN, an infinity or a length beyond
// kMaxStoredLength from a file is refused, since pixel arithmetic at any
// zoom must hold every position and size of a design.
constexpr Extended kMaxStoredLength = 100000; // 100 m
Extended ReadLength(ByteReader &in);
// The same limit for a length a reader of an older format derives (a
// margin from a label size and count, a position from a line's ends, a
// place relative to the label shape): refused with the same read error, so
// that what opens always saves into a design that opens again.
Extended CheckedLength(Extended value, const char *what);
// Any other Extended value (serial numbers): a NaN, an infinity or a value
// beyond what a double holds is refused, since numbers are shown through
// doubles.
Extended ReadNumber(ByteReader &in);

// A Boolean byte: the flag is on for any non-zero byte; a byte other than 0
// and 1 is kept in the object's stored flags under field and written back
// while the flag stays on.
bool ReadFlag(ByteReader &in, TVLGraphic &object, RecordFlag field);
// The same, answering the byte itself.
std::uint8_t ReadFlagByte(ByteReader &in, TVLGraphic &object, RecordFlag field);
void WriteFlag(ByteWriter &out, const TVLGraphic &object, RecordFlag field, bool value);

// --- property blocks
void WriteFont(ByteWriter &out, const CanvasFont &font, const RecordContext &context);
CanvasFont ReadFont(ByteReader &in, const RecordContext &context);
void WriteBrush(ByteWriter &out, const TVLGraphic &object);
void ReadBrush(ByteReader &in, TVLGraphic &object);
void WritePen(ByteWriter &out, const TVLGraphic &object);
void ReadPen(ByteReader &in, TVLGraphic &object);

// --- the common object record (74 bytes)
struct ObjectBounds
{
    Extended left = 0;
    Extended top = 0;
    Extended width = 0;
    Extended height = 0;
};
void WriteObjectBase(ByteWriter &out, const RecordContext &context, const TVLGraphic &object);
// Applies the bounds at once.
void ReadObjectBase(ByteReader &in, const RecordContext &context, TVLGraphic &object);
// Hands the bounds back; text kinds apply them after their text and font.
ObjectBounds ReadLabelBase(ByteReader &in, const RecordContext &context, TVLGraphic &object);

} // namespace VLDFileStream
