/*
 * Keeps fills, hatches and text as a list of operations and replays that list, on request, into a
 * placeable Windows metafile or an enhanced metafile. Each of wmf() and emf() builds its record
 * stream in a local collector, which tracks what the header needs (the largest record, or the
 * record count), and wraps it in a header written afterwards. Both streams keep a null pen
 * selected throughout, and for each operation create, select and then delete one brush or font in
 * a single object slot. Units are pixels at 96 per inch; text goes out as CP949 bytes in the
 * Windows metafile and as UTF-16 in the enhanced one.
 */
#include "platform/graphics/metafilewriter.h"

#include "platform/core/bytestream.h"
#include "platform/core/cp949.h"

#include <QPoint>
#include <algorithm>

namespace {

constexpr int kDpi = 96;
constexpr std::uint16_t kBrushSolid = 0;
constexpr std::uint16_t kBrushHatched = 2;
constexpr std::uint16_t kHatchDiagCross = 5;
constexpr std::uint16_t kTransparent = 1;
constexpr std::uint16_t kOpaque = 2;
constexpr std::uint16_t kPenNull = 5;
constexpr std::uint8_t kCharsetDefault = 1;
constexpr std::uint8_t kCharsetHangul = 129;
constexpr std::uint8_t kOutTrueType = 4;
constexpr std::uint8_t kProofQuality = 2;
constexpr std::uint8_t kVariablePitch = 2;

// Point size to a negative pixel height at 96 per inch, rounded to nearest: 12 pt gives -(1152 +
// 36) / 72 = -16, and 10 pt gives -(960 + 36) / 72 = -13, since integer division drops the 0.83.
int FontHeight(const CanvasFont &font)
{
    return -(font.size * kDpi + 36) / 72;
}

// Any character at or above 0x80 picks the Hangul charset, so an all-ASCII string, or an empty
// one, gets the default charset.
std::uint8_t Charset(const QString &text)
{
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    return ascii ? kCharsetDefault : kCharsetHangul;
}

// --- Windows metafile ------------------------------------------------------

class WmfRecords
{
public:
    // The size is counted in 16-bit words: three for the size and function fields plus half the
    // parameters, so parameters must come in an even number of bytes (WmfText pads its text for
    // this). The largest size seen goes into the file header.
    void record(std::uint16_t function, const QByteArray &params)
    {
        const auto words = static_cast<std::uint32_t>(3 + params.size() / 2);
        ByteWriter out(&m_bytes);
        out.writeUInt32(words);
        out.writeUInt16(function);
        out.writeBytes(params);
        m_maxRecord = std::max(m_maxRecord, words);
    }
    // Each value is narrowed to a signed 16-bit word in argument order; with no values this writes
    // a bare three-word record.
    template <typename... Words> void words(std::uint16_t function, Words... values)
    {
        QByteArray params;
        ByteWriter out(&params);
        (out.writeInt16(static_cast<std::int16_t>(values)), ...);
        record(function, params);
    }
    const QByteArray &bytes() const { return m_bytes; }
    std::uint32_t maxRecord() const { return m_maxRecord; }

private:
    QByteArray m_bytes;
    std::uint32_t m_maxRecord = 0;
};

QByteArray WmfBrush(std::uint16_t style, TColor color, std::uint16_t hatch)
{
    QByteArray params;
    ByteWriter out(&params);
    out.writeUInt16(style);
    out.writeUInt32(ColorToRGB(color));
    out.writeUInt16(hatch);
    return params;
}

// The face name is cut to 31 CP949 bytes and zero-filled to 32, so it always ends in a zero byte;
// this makes a 50-byte record body, an even count as record() needs.
QByteArray WmfFont(const CanvasFont &font, std::uint8_t charset)
{
    QByteArray params;
    ByteWriter out(&params);
    out.writeInt16(static_cast<std::int16_t>(FontHeight(font)));
    out.writeInt16(0);
    out.writeInt16(static_cast<std::int16_t>(font.escapement));
    out.writeInt16(static_cast<std::int16_t>(font.escapement));
    out.writeInt16((font.style & FontBold) ? 700 : 400);
    out.writeUInt8((font.style & FontItalic) ? 1 : 0);
    out.writeUInt8((font.style & FontUnderline) ? 1 : 0);
    out.writeUInt8((font.style & FontStrikeOut) ? 1 : 0);
    out.writeUInt8(charset);
    out.writeUInt8(kOutTrueType);
    out.writeUInt8(0);
    out.writeUInt8(kProofQuality);
    out.writeUInt8(kVariablePitch);
    QByteArray face = encodeCp949(font.name).left(31);
    face.append(QByteArray(32 - face.size(), '\0'));
    out.writeBytes(face);
    return params;
}

// --- enhanced metafile -----------------------------------------------------

class EmfRecords
{
public:
    // A record of the given type whose body the callback writes.
    template <typename Body> void record(std::uint32_t type, Body body)
    {
        // The body goes to a scratch buffer first so its length is known before the type and size
        // fields are written; the size counts those 8 bytes too, and each record adds one to the
        // count the header reports.
        QByteArray params;
        ByteWriter out(&params);
        body(out);
        ByteWriter all(&m_bytes);
        all.writeUInt32(type);
        all.writeUInt32(static_cast<std::uint32_t>(8 + params.size()));
        all.writeBytes(params);
        ++m_count;
    }
    template <typename... Values> void values(std::uint32_t type, Values... v)
    {
        record(type, [&](ByteWriter &out) { (out.writeInt32(static_cast<std::int32_t>(v)), ...); });
    }
    const QByteArray &bytes() const { return m_bytes; }
    std::uint32_t count() const { return m_count; }

private:
    QByteArray m_bytes;
    std::uint32_t m_count = 0;
};

enum EmfType : std::uint32_t {
    EmrHeader = 1,
    EmrEof = 14,
    EmrSetBkMode = 18,
    EmrSetTextAlign = 22,
    EmrSetTextColor = 24,
    EmrSelectObject = 37,
    EmrCreatePen = 38,
    EmrCreateBrushIndirect = 39,
    EmrDeleteObject = 40,
    EmrRectangle = 43,
    EmrExtCreateFontIndirectW = 82,
    EmrExtTextOutW = 84,
};

// --- Windows metafile records ----------------------------------------------

// Window, background, alignment, and the null pen as object 0.
void WmfPrologue(WmfRecords &r, QSize size)
{
    r.words(0x020B, 0, 0);                        // window origin (y, x)
    r.words(0x020C, size.height(), size.width()); // window extent (y, x)
    r.words(0x0102, kTransparent);                // background mode
    r.words(0x012E, 0);                           // text aligned at its top left
    // The pen's parameters: the null style, a zero width given as two words, and a zero colour.
    QByteArray pen;
    ByteWriter out(&pen);
    out.writeUInt16(kPenNull);
    out.writeInt16(0);
    out.writeInt16(0);
    out.writeUInt32(0);
    r.record(0x02FA, pen); // object 0
    r.words(0x012D, 0);
}

void WmfText(WmfRecords &r, QPoint at, const QString &text, const CanvasFont &font, TColor color)
{
    QByteArray bytes = encodeCp949(text);
    r.record(0x02FB, WmfFont(font, Charset(text)));
    r.words(0x012D, 1);
    QByteArray rgb;
    ByteWriter(&rgb).writeUInt32(ColorToRGB(color));
    r.record(0x0209, rgb);
    QByteArray params;
    ByteWriter out(&params);
    // The count written is the real byte length; the pad byte only keeps the record a whole number
    // of words, so 3 bytes of text are counted as 3 and stored as 4.
    out.writeInt16(static_cast<std::int16_t>(bytes.size()));
    if (bytes.size() % 2)
        bytes.append('\0');
    out.writeBytes(bytes);
    // The position goes y before x, as the window records in the prologue do.
    out.writeInt16(static_cast<std::int16_t>(at.y()));
    out.writeInt16(static_cast<std::int16_t>(at.x()));
    r.record(0x0521, params);
}

void WmfRectangle(WmfRecords &r, const DeviceRect &b, TColor color, bool hatch)
{
    // A solid brush carries hatch 0; a hatched one always uses the diagonal cross.
    r.record(0x02FC, WmfBrush(hatch ? kBrushHatched : kBrushSolid, color, hatch ? kHatchDiagCross : 0));
    r.words(0x012D, 1);
    // Corners go bottom, right, top, left, with the canvas's exclusive right and bottom edges
    // passed unchanged.
    r.words(0x041B, b.bottom, b.right, b.top, b.left);
}

// Placeable header: bounds in pixels at 96 per inch, checksum over its
// first ten words.
QByteArray WmfPlaceable(QSize size)
{
    QByteArray placeable;
    ByteWriter p(&placeable);
    p.writeUInt32(0x9AC6CDD7);
    p.writeUInt16(0);
    p.writeInt16(0);
    p.writeInt16(0);
    p.writeInt16(static_cast<std::int16_t>(size.width()));
    p.writeInt16(static_cast<std::int16_t>(size.height()));
    p.writeUInt16(kDpi);
    p.writeUInt32(0);
    // The checksum XORs the ten little-endian words written so far (20 bytes), so it has to be
    // taken before it is itself appended.
    std::uint16_t sum = 0;
    for (int i = 0; i < placeable.size(); i += 2)
        sum ^= static_cast<std::uint16_t>(std::uint8_t(placeable[i]) | std::uint8_t(placeable[i + 1]) << 8);
    p.writeUInt16(sum);
    return placeable;
}

QByteArray WmfFile(QSize size, const WmfRecords &r)
{
    QByteArray out;
    ByteWriter w(&out);
    w.writeBytes(WmfPlaceable(size));
    w.writeUInt16(1);      // in memory
    w.writeUInt16(9);      // header words
    w.writeUInt16(0x0300); // version
    // The file size in words: the 9-word header plus the records; the placeable header in front is
    // not counted.
    w.writeUInt32(static_cast<std::uint32_t>(9 + r.bytes().size() / 2));
    w.writeUInt16(2); // objects at once: the pen and one brush or font
    w.writeUInt32(r.maxRecord());
    w.writeUInt16(0);
    w.writeBytes(r.bytes());
    return out;
}

// --- enhanced metafile records ---------------------------------------------

void EmfFont(EmfRecords &r, const CanvasFont &font, const QString &text)
{
    r.record(EmrExtCreateFontIndirectW, [&](ByteWriter &out) {
        // Handle 1, the slot each brush and font takes.
        out.writeUInt32(1);
        out.writeInt32(FontHeight(font));
        out.writeInt32(0);
        out.writeInt32(font.escapement);
        out.writeInt32(font.escapement);
        out.writeInt32((font.style & FontBold) ? 700 : 400);
        out.writeUInt8((font.style & FontItalic) ? 1 : 0);
        out.writeUInt8((font.style & FontUnderline) ? 1 : 0);
        out.writeUInt8((font.style & FontStrikeOut) ? 1 : 0);
        out.writeUInt8(Charset(text));
        out.writeUInt8(kOutTrueType);
        out.writeUInt8(0);
        out.writeUInt8(kProofQuality);
        out.writeUInt8(kVariablePitch);
        // The face is cut to 31 UTF-16 units and zero-filled to 32, so it always ends in a zero
        // unit.
        const QString face = font.name.left(31);
        for (int i = 0; i < 32; ++i)
            out.writeUInt16(i < face.size() ? face[i].unicode() : 0);
    });
}

void EmfTextOut(EmfRecords &r, QPoint at, const QString &text, const QList<int> &advances)
{
    const auto n = static_cast<std::uint32_t>(text.size());
    // The string's byte length is rounded up to a multiple of four: 3 characters take 6 bytes,
    // padded to 8.
    const std::uint32_t stringBytes = (n * 2 + 3) / 4 * 4;
    // The string's offset from the record's start: 8 bytes of type and size plus the 68 bytes
    // written before it; the advances then start at 76 plus the padded string length.
    constexpr std::uint32_t kFixed = 76;
    r.record(EmrExtTextOutW, [&](ByteWriter &out) {
        for (int i = 0; i < 4; ++i)
            out.writeInt32(i < 2 ? 0 : -1); // bounds not computed
        out.writeUInt32(1);                 // compatible graphics mode
        out.writeDouble(0);                 // two float scales, unused
        out.writeInt32(at.x());
        out.writeInt32(at.y());
        out.writeUInt32(n);
        out.writeUInt32(kFixed);
        out.writeUInt32(0);
        for (int i = 0; i < 4; ++i)
            out.writeInt32(0);
        out.writeUInt32(kFixed + stringBytes);
        for (QChar c : text)
            out.writeUInt16(c.unicode());
        for (std::uint32_t i = n * 2; i < stringBytes; ++i)
            out.writeUInt8(0);
        // One advance per character: missing ones are written as 0 and extra ones are dropped.
        for (std::uint32_t i = 0; i < n; ++i)
            out.writeInt32(i < std::uint32_t(advances.size()) ? advances[int(i)] : 0);
    });
}

void EmfText(EmfRecords &r, QPoint at, const QString &text, const CanvasFont &font, TColor color,
             const QList<int> &advances)
{
    // The font is created in handle 1 and selected before the colour and the text, so the text is
    // drawn with it.
    EmfFont(r, font, text);
    r.values(EmrSelectObject, 1);
    r.values(EmrSetTextColor, ColorToRGB(color));
    EmfTextOut(r, at, text, advances);
}

void EmfRectangle(EmfRecords &r, const DeviceRect &b, TColor color, bool hatch)
{
    // Brush handle 1; each of style, colour and hatch is written as a 32-bit field.
    r.values(EmrCreateBrushIndirect, 1, hatch ? kBrushHatched : kBrushSolid, ColorToRGB(color),
             hatch ? kHatchDiagCross : 0);
    r.values(EmrSelectObject, 1);
    r.values(EmrRectangle, b.left, b.top, b.right, b.bottom);
}

QByteArray EmfFile(QSize size, const EmfRecords &r)
{
    // The header is built after the records so their byte total and count are known; the count
    // adds one for the header record itself.
    constexpr std::uint32_t kHeader = 108;
    QByteArray out;
    ByteWriter w(&out);
    // Pixels to hundredths of a millimetre at 96 per inch: 96 pixels give 2540, and 100 pixels
    // give 254000 / 96 = 2645, truncated.
    const auto hundredths = [](int pixels) { return pixels * 2540 / kDpi; };
    w.writeUInt32(EmrHeader);
    w.writeUInt32(kHeader);
    w.writeInt32(0);
    w.writeInt32(0);
    // The bounds are inclusive, hence the minus one: a 100-pixel width ends at 99.
    w.writeInt32(size.width() - 1);
    w.writeInt32(size.height() - 1);
    w.writeInt32(0);
    w.writeInt32(0);
    w.writeInt32(hundredths(size.width()) - 1);
    w.writeInt32(hundredths(size.height()) - 1);
    w.writeUInt32(0x464D4520);
    w.writeUInt32(0x00010000);
    w.writeUInt32(static_cast<std::uint32_t>(kHeader + r.bytes().size()));
    w.writeUInt32(r.count() + 1);
    w.writeUInt16(3); // handle 0 is the metafile's own; 1 the brush or font, 2 the pen
    w.writeUInt16(0);
    w.writeUInt32(0);
    w.writeUInt32(0);
    w.writeUInt32(0);
    // The reference device: 96 pixels per inch (960 pixels on 254 mm).
    w.writeInt32(960);
    w.writeInt32(960);
    w.writeInt32(254);
    w.writeInt32(254);
    w.writeUInt32(0);
    w.writeUInt32(0);
    w.writeUInt32(0);
    w.writeInt32(254000);
    w.writeInt32(254000);
    w.writeBytes(r.bytes());
    return out;
}

} // namespace

void MetafileWriter::fillRect(const DeviceRect &rect, TColor color)
{
    // A fill or hatch leaves the text, font and advances empty.
    m_ops.append({Kind::Fill, rect, color, {}, {}, {}});
}

void MetafileWriter::hatchRect(const DeviceRect &rect, TColor color)
{
    m_ops.append({Kind::Hatch, rect, color, {}, {}, {}});
}

void MetafileWriter::text(int x, int y, const QString &text, const CanvasFont &font,
                          const QList<int> &advances)
{
    // The text's anchor is kept as a zero-size rectangle at (x, y), and its colour is taken from
    // the font.
    m_ops.append({Kind::Text, DeviceRect{x, y, x, y}, font.color, text, font, advances});
}

QByteArray MetafileWriter::wmf() const
{
    WmfRecords r;
    WmfPrologue(r, m_size);
    // Object 0 stays the pen; each brush and font takes slot 1 and is
    // deleted after use.  Solid fills are drawn in the opaque background
    // mode (some readers fade fills otherwise), hatches and text in the
    // transparent one.
    int mode = 0;
    // mode starts at 0, which is neither mode, so the first operation always writes its mode;
    // after that a mode record is written only when the operations switch between fills and the
    // other kinds.
    for (const Op &op : m_ops) {
        const int wanted = op.kind == Kind::Fill ? kOpaque : kTransparent;
        if (wanted != mode)
            r.words(0x0102, wanted);
        mode = wanted;
        if (op.kind == Kind::Text)
            WmfText(r, QPoint(op.rect.left, op.rect.top), op.text, op.font, op.color);
        else
            WmfRectangle(r, op.rect, op.color, op.kind == Kind::Hatch);
        // Freeing slot 1 after every operation keeps at most two objects alive at once, the count
        // WmfFile writes into the header.
        r.words(0x01F0, 1);
    }
    // The last record: function 0 with no parameters, three words long.
    r.words(0x0000);
    return WmfFile(m_size, r);
}

QByteArray MetafileWriter::emf() const
{
    EmfRecords r;
    // Background mode and alignment are set once: unlike wmf(), fills here stay in the transparent
    // mode.
    r.values(EmrSetBkMode, kTransparent);
    r.values(EmrSetTextAlign, 0);
    // A pen of its own rather than the stock null pen, which not every
    // reader knows: handle 2, kept to the end.
    r.values(EmrCreatePen, 2, kPenNull, 0, 0, 0);
    r.values(EmrSelectObject, 2);
    for (const Op &op : m_ops) {
        if (op.kind == Kind::Text)
            EmfText(r, QPoint(op.rect.left, op.rect.top), op.text, op.font, op.color, op.advances);
        else
            EmfRectangle(r, op.rect, op.color, op.kind == Kind::Hatch);
        // Each brush or font is deleted right after use, so handle 1 is free for the next
        // operation and the header's handle count of 3 holds.
        r.values(EmrDeleteObject, 1);
    }
    // No palette entries; 20 repeats the record's own size: 8 bytes of type and size plus three
    // 4-byte values.
    r.values(EmrEof, 0, 16, 20);
    return EmfFile(m_size, r);
}
