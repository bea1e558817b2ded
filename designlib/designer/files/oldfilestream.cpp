/*
 * Reads the body of a fifth-format design: the sheet header, then the object records after it,
 * building designer objects as it goes. ReadSheetInfo turns the header into a SheetInfoHeader and
 * applies it to the designer; ReadRecords then loops over records made of bounds and a kind. Each
 * kind goes to a reader that creates the object on the designer, reads the fields it uses, skips
 * the rest and places the object within the limits the current format checks. Group markers open
 * levels that close once they hold as many items as they name. Lengths are stored in tenths of a
 * millimetre, and counts are checked against what is left of the stream before they are used.
 */
#include "designlib/designer/files/oldfilestream.h"

#include "designlib/designer/files/sheetheader.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/objects/barcodeobject.h"
#include "designlib/objects/datalabel.h"
#include "designlib/objects/image.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/line.h"
#include "designlib/objects/records/recordstream.h"
#include "designlib/objects/shapes.h"
#include "designlib/objects/texttable.h"
#include "designlib/objects/units.h"
#include "platform/core/cp949.h"

#include <QtEndian>

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace VLDOldFileStream {

namespace {

// Every fault found by this reader's own checks ends here, so the message always carries the
// stream position where the bad value started.
[[noreturn]] void damaged(const char *what, qint64 at)
{
    throw StreamReadError(std::string("stream read error: ") + what + " at position " + std::to_string(at));
}

// A count read from the file that must fit in what is left of it, each
// unit taking unitBytes.
std::int32_t readCount(ByteReader &in, qint64 unitBytes, const char *what)
{
    // The position is taken before the count is read, so the error points at the count itself and
    // not at the bytes after it.
    const qint64 at = in.position();
    const std::int32_t n = in.readInt32();
    // The size check applies only when the reader knows what remains (remaining() not negative).
    // The product is taken in qint64, so a count near the int32 limit times 8 cannot overflow.
    // Example: a count of 10 points at 8 bytes each with 60 bytes left is rejected.
    if (n < 0 || (in.remaining() >= 0 && n * unitBytes > in.remaining()))
        damaged(what, at);
    return n;
}

// Text ends at the first NUL byte if there is one, else at the end of the field. Only that part
// goes to decodeCp949, so padding after the NUL is dropped.
QString nulTerminated(const QByteArray &bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    return decodeCp949(nul < 0 ? bytes : bytes.left(nul));
}

// Reads a fixed-width field whole, so the stream always advances by count bytes however short the
// text is.
QString readFixedText(ByteReader &in, qint64 count)
{
    return nulTerminated(in.readBytes(count));
}

// A length in tenths of a millimetre, held to what a design holds. Wide, so
// spans between two stored coordinates are taken without overflow.
Extended tenths(std::int64_t value)
{
    // Example: 1234 tenths give 123.4 mm. The check uses the absolute value, so a negative length
    // beyond the limit is refused as well.
    const Extended mm = static_cast<Extended>(value) / 10;
    if (std::fabs(mm) > VLDFileStream::kMaxStoredLength)
        throw StreamReadError("stream read error: a length beyond what a design holds");
    return mm;
}

// Bounds in designer millimetres, given to the object only when the current
// format can store them: its place relative to the label shape, as a
// design file keeps it, within the same limit the current reader checks.
// Otherwise the design would open and save into a file that does not.
void placeObject(TVLGraphic &object, const TVLDesignerModel &designer, Extended left, Extended top,
                 Extended width, Extended height)
{
    // The label shape is taken from the DesignHost side of the designer, and the checks are made
    // against it.
    const LabelShapeInfo shape = static_cast<const DesignHost &>(designer).labelShape();
    // Only the offsets from the shape's corner and the sizes are checked. Any failure throws
    // before SetObjectBounds, so the object keeps the bounds it was created with.
    VLDFileStream::CheckedLength(left - shape.Left, "a position left of the label shape");
    VLDFileStream::CheckedLength(top - shape.Top, "a position above the label shape");
    VLDFileStream::CheckedLength(width, "an object width");
    VLDFileStream::CheckedLength(height, "an object height");
    object.SetObjectBounds(left, top, width, height);
}

struct Bounds
{
    // Corners as stored in the file, in tenths of a millimetre.
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    void applyTo(TVLGraphic &object, const TVLDesignerModel &designer) const
    {
        // Width and height are taken as int64 differences. Example: left 100 and right 600 give 10
        // mm and a width of 50 mm. A right edge left of the left edge gives a negative width,
        // which CheckedLength sees.
        placeObject(object, designer, tenths(left), tenths(top), tenths(std::int64_t{right} - left),
                    tenths(std::int64_t{bottom} - top));
    }
};

template <typename T> T &create(TVLDesignerModel &designer)
{
    // The designer takes the new object through its unique_ptr. The reference returned points at
    // the object the designer now holds, so objects exist on the designer before their fields are
    // read.
    return static_cast<T &>(*designer.AddObject(std::make_unique<T>(&designer)));
}

TVLGraphic *readText(ByteReader &in, TVLDesignerModel &designer, const Bounds &b)
{
    // A plain text record. The text length comes early in the record, but the text itself comes
    // last, after the font, colours and alignment.
    auto &label = create<TVLLabel>(designer);
    // This first colour becomes the font colour. The second colour, read after the font, is the
    // label's own colour.
    const TColor color = ReadRGB(in);
    in.skip(5);
    const std::int32_t length = in.readInt32();
    CanvasFont font = label.Font();
    ReadLogFont(in, font);
    font.color = color;
    label.SetFont(font);
    label.SetColor(ReadRGB(in));
    // Only the byte value 0x80 makes the label transparent. Any other value leaves it opaque.
    label.SetTransparent(in.readUInt8() == 0x80);
    in.skip(8);
    // Only the codes 0, 2 and 16 set an alignment. Any other code keeps the alignment the new
    // label was created with.
    switch (in.readInt32()) {
    case 0:
        label.SetAlignment(TAlignment::taLeftJustify);
        break;
    case 2:
        label.SetAlignment(TAlignment::taRightJustify);
        break;
    case 16:
        label.SetAlignment(TAlignment::taCenter);
        break;
    default:
        break;
    }
    in.skip(8);
    // A length of zero or less means no text, and no bytes are read for it.
    if (length >= 1) {
        // The test uses >= because one byte after the text is skipped as well. Example: 10 bytes
        // left allow a text of at most 9.
        if (in.remaining() >= 0 && length >= in.remaining())
            damaged("text longer than the file", in.position());
        label.SetCaption(decodeCp949(in.readBytes(length)));
        in.skip(1);
    } else {
        label.SetCaption({});
    }
    // Text from this format is always set to a fixed size, word-wrapped and top-aligned, whatever
    // the record held.
    label.SetAutoSize(false);
    label.SetWordWrap(true);
    label.SetLayout(TTextLayout::tlTop);
    b.applyTo(label, designer);
    return &label;
}

TVLGraphic *readShape(ByteReader &in, TVLDesignerModel &designer, TVLGraphic &shape, const Bounds &b)
{
    // Bounds are applied before pen and brush. A bounds fault therefore throws before the pen and
    // brush bytes are read.
    b.applyTo(shape, designer);
    ReadPen(in, shape);
    ReadBrush(in, shape);
    return &shape;
}

// The fields a fixed and a field-bound barcode share after the font.
void readBarcodeTail(ByteReader &in, TVLBarcode &barcode)
{
    barcode.TypBarCode = BarcodeKindOf(in.readInt32());
    in.skip(12);
    // Labels are shown only when the stored value is zero.
    barcode.ShowLabels = in.readInt32() == 0;
    in.skip(24);
    barcode.LinesColor = ReadRGB(in);
    in.skip(1);
    barcode.BackgroundColor = ReadRGB(in);
    in.skip(1 + 4);
    // The barcode's value is this 48-byte field. The free-length text later in a fixed barcode
    // record is skipped, not read.
    barcode.Value = readFixedText(in, 48);
}

TVLGraphic *readBarcode(ByteReader &in, TVLDesignerModel &designer, const Bounds &b)
{
    auto &barcode = create<TVLBarcode>(designer);
    b.applyTo(barcode, designer);
    in.skip(8);
    // The length read here is used only at the end, to skip the text and its trailing byte.
    const std::int32_t length = readCount(in, 1, "barcode text longer than the file");
    ReadLogFont(in, barcode.BarFont);
    CanvasBrush brush = barcode.Brush();
    brush.color = ReadRGB(in);
    barcode.SetBrush(brush);
    in.skip(1);
    readBarcodeTail(in, barcode);
    in.skip(32 + 48 + 16);
    // Example: a length of 12 skips 13 bytes, the text plus its terminator.
    in.skip(qint64(length) + 1);
    // The barcode takes its value from the fixed field read in the tail, and any data field name
    // is cleared.
    barcode.SetDataGubun(TVLDataGubun::dgFixed);
    barcode.SetDataField({});
    barcode.RefreshValue();
    return &barcode;
}

TVLGraphic *readDataField(ByteReader &in, TVLDesignerModel &designer, const Bounds &b)
{
    const TColor color = ReadRGB(in);
    // The leading colour is read before the kind is known. It is used only for the text case; a
    // barcode ignores it.
    in.skip(1 + 4 + 4);
    const std::int32_t length = readCount(in, 1, "field name longer than the file");
    // Sub-kind 1 makes a barcode bound to the field. Every other value makes a data text object.
    const std::int32_t subKind = in.readInt32();
    if (subKind == 1) {
        auto &barcode = create<TVLBarcode>(designer);
        b.applyTo(barcode, designer);
        barcode.SetDataGubun(TVLDataGubun::dgField);
        ReadLogFont(in, barcode.BarFont);
        readBarcodeTail(in, barcode);
        in.skip(32 + 48 + 36);
        // The field name is stored with one extra byte for its terminator, and nulTerminated cuts
        // the text at that byte.
        barcode.SetDataField(readFixedText(in, qint64(length) + 1));
        barcode.RefreshValue();
        return &barcode;
    }
    auto &data = create<TVLData>(designer);
    CanvasFont font = data.Font();
    ReadLogFont(in, font);
    font.color = color;
    data.SetFont(font);
    in.skip(192);
    CanvasBrush brush = data.Brush();
    brush.color = ReadRGB(in);
    data.SetBrush(brush);
    data.SetTransparent(in.readUInt8() == 0x80);
    in.skip(8);
    // Code 10 turns on auto size and leaves the alignment unchanged. Codes 0, 11 and 12 set an
    // alignment, and any other code changes nothing.
    switch (in.readInt32()) {
    case 0:
        data.SetAlignment(TAlignment::taLeftJustify);
        break;
    case 10:
        data.SetAutoSize(true);
        break;
    case 11:
        data.SetAlignment(TAlignment::taCenter);
        break;
    case 12:
        data.SetAlignment(TAlignment::taRightJustify);
        break;
    default:
        break;
    }
    in.skip(12);
    data.SetDataField(readFixedText(in, qint64(length) + 1));
    // Unlike the other readers, data text is placed only after all of its fields were read.
    b.applyTo(data, designer);
    return &data;
}

// Polylines and polygons: each step between points becomes a line; more
// than one line become a group.
TVLGraphic *readChain(ByteReader &in, TVLDesignerModel &designer, bool closed, int &groups)
{
    // Every line of the chain shares this colour and the width read below.
    const TColor color = ReadRGB(in);
    in.skip(1 + 4);
    // Each point is two int32 values, so the count is checked at 8 bytes per point.
    const std::int32_t n = readCount(in, 8, "more points than the file holds");
    const std::int32_t width = in.readInt32();
    // A closed chain has eight more bytes before its points.
    if (closed)
        in.skip(8);
    std::vector<std::array<std::int32_t, 2>> points;
    // The first point is read outside the loop. The loop then reads the remaining n − 1 points.
    points.push_back({in.readInt32(), in.readInt32()});
    for (std::int32_t i = 1; i < n; ++i)
        points.push_back({in.readInt32(), in.readInt32()});
    // Closing a polygon repeats the first point, so it gets one more line than an open chain with
    // the same points.
    if (closed && n >= 1)
        points.push_back(points.front());
    std::vector<TVLGraphic *> lines;
    for (size_t i = 1; i < points.size(); ++i) {
        const auto [x0, y0] = points[i - 1];
        const auto [x1, y1] = points[i];
        auto &line = create<TVLLine>(designer);
        // The direction comes from the segment's two ends. The bounds below are stored without
        // direction, as a box.
        line.SetLineDirection(TVLLine::DirectionOfRect(DeviceRect{x0, y0, x1, y1}));
        // The box is widened by 5 mm on every side. Example: from (100,200) to (300,200) in tenths
        // gives left 5, top 15, width 30 and height 10.
        const std::int32_t left = std::min(x0, x1), top = std::min(y0, y1);
        placeObject(line, designer, tenths(left) - 5, tenths(top) - 5,
                    tenths(std::abs(std::int64_t{x1} - x0)) + 10,
                    tenths(std::abs(std::int64_t{y1} - y0)) + 10);
        GraphicPen pen = line.Pen();
        pen.color = color;
        line.SetPen(pen);
        line.SetPenWidth(MMToUnits(tenths(width), line.RulerUnit()));
        lines.push_back(&line);
    }
    // A single line is returned as the object itself and is not grouped.
    if (lines.size() == 1)
        return lines.front();
    if (lines.empty())
        return nullptr;
    // The new group takes the next group id. The id is raised before the group is made, so two
    // chains never share an id.
    designer.SetLastGroupId(designer.LastGroupId() + 1);
    auto group = std::make_unique<TGroupInfo>(designer.LastGroupId());
    for (TVLGraphic *line : lines)
        group->Add(DesignItem(line));
    // The caller sees a returned null together with a raised count. It then takes the last group
    // in the designer's list as this chain.
    ++groups;
    designer.Groups().Add(std::move(group));
    return nullptr; // the caller takes the group just listed
}

TVLGraphic *readImage(ByteReader &in, TVLDesignerModel &designer, const Bounds &b)
{
    // The image is placed before the picture is read, so bounds faults come before any picture
    // bytes are read.
    auto &image = create<TVLImage>(designer);
    b.applyTo(image, designer);
    in.skip(4);
    const std::uint8_t kind = in.readUInt8();
    in.skip(1 + 1 + 1 + 4);
    const std::int32_t size = readCount(in, 1, "picture larger than the file");
    in.skip(4);
    const QByteArray data = in.readBytes(size);
    Picture picture;
    // A kind byte 'f' holds a bitmap without its file header, which BitmapFileOf adds back. A kind
    // byte 'g' is passed on as a metafile. Any other kind leaves the picture empty.
    if (kind == 'f')
        picture = Picture::fromBytes(PictureKind::Bitmap, BitmapFileOf(data));
    else if (kind == 'g')
        picture = Picture::fromBytes(PictureKind::Metafile, data);
    // A missing or damaged picture still leaves an image object on the surface, only without a
    // picture and with size mode 0.
    const bool loaded = !picture.isEmpty() && !picture.isDamaged();
    image.SetPicture(loaded ? picture : Picture());
    image.SetSizeMode(loaded ? 2 : 0);
    image.SetKindName(GetLanguageText(11));
    return &image;
}

void skipRecord(ByteReader &in)
{
    // A record of kind 5 is passed over: eight bytes, a count of 8-byte units checked against the
    // stream, those units, and four more bytes.
    in.skip(8);
    const std::int32_t n = readCount(in, 8, "skipped record longer than the file");
    in.skip(qint64(n) * 8 + 4);
}

// This is the deepest nesting of group markers the reader accepts. The eleventh open level is
// refused as damage.
constexpr int kMaxGroupLevels = 10;

// The open groups of nested markers, innermost last.
struct GroupLevel
{
    // Members is the count the marker named, and items are what has arrived so far. A level closes
    // when the two are equal.
    std::int32_t members = 0;
    QList<DesignItem> items;
};

} // namespace

QString ReadStr(ByteReader &in)
{
    // The stored count includes a terminating byte. Example: 4 gives three text bytes and one
    // skipped byte. A count of 0 reads nothing.
    const std::int32_t n = readCount(in, 1, "text longer than the file");
    if (n == 0)
        return {};
    const QByteArray bytes = in.readBytes(n - 1);
    in.skip(1);
    return decodeCp949(bytes);
}

TColor ReadRGB(ByteReader &in)
{
    const std::uint8_t red = in.readUInt8();
    const std::uint8_t green = in.readUInt8();
    const std::uint8_t blue = in.readUInt8();
    // Colours are packed with red in the low byte. Example: bytes 0x10, 0x20, 0x30 give 0x302010.
    return red + green * 256 + blue * 65536;
}

int FontPointsOfHeight(std::int32_t height)
{
    // The sign of the stored height is ignored, and the value is widened first so that abs of the
    // int32 minimum does not overflow.
    const std::int64_t h = std::abs(static_cast<std::int64_t>(height));
    struct Step
    {
        int upTo;
        int points;
    };
    static constexpr Step kSteps[] = {{6, 4},   {7, 5},   {8, 6},   {10, 7},  {11, 8},  {12, 9},  {14, 10},
                                      {15, 11}, {18, 12}, {20, 14}, {23, 16}, {26, 18}, {28, 20}, {31, 22},
                                      {34, 24}, {36, 26}, {47, 28}, {63, 36}, {95, 48}, {96, 72}};
    // Heights outside 5 to 96 skip the table. They are capped at 100000 and passed to
    // clampFontPoints.
    if (h < 5 || h > 96)
        return clampFontPoints(static_cast<int>(std::min<std::int64_t>(h, 100000)));
    // The first step whose upper bound reaches the height decides. Example: a height of 13 passes
    // 12 and stops at {14, 10}, giving 10 points.
    for (const Step &s : kSteps)
        if (h <= s.upTo)
            return s.points;
    return 72;
}

void ReadLogFont(ByteReader &in, CanvasFont &font)
{
    // The fields are read in the order of a Windows LOGFONT: height, twelve bytes of width and
    // angles, weight, three style bytes, five bytes unused here, and a 32-byte face name.
    font.size = FontPointsOfHeight(in.readInt32());
    in.skip(12);
    const std::int32_t weight = in.readInt32();
    auto setStyle = [&](std::uint8_t bit, bool on) {
        font.style = on ? (font.style | bit) : (font.style & ~bit);
    };
    // Only the weights 700 and 400 change style bit 1. Any other weight keeps what the font had.
    if (weight == 700 || weight == 400)
        setStyle(1, weight == 700);
    // Each of the three bytes sets its style bit only when it holds exactly 1, and clears the bit
    // otherwise.
    setStyle(2, in.readUInt8() == 1);
    setStyle(4, in.readUInt8() == 1);
    setStyle(8, in.readUInt8() == 1);
    in.skip(5);
    font.name = readFixedText(in, 32);
}

void ReadPen(ByteReader &in, TVLGraphic &object)
{
    GraphicPen pen = object.Pen();
    pen.color = ReadRGB(in);
    in.skip(1);
    const std::int32_t width = in.readInt32();
    // The pen is always solid. The file's width is converted from tenths of a millimetre into the
    // object's ruler units.
    pen.style = PenStyle::Solid;
    object.SetPen(pen);
    object.SetPenWidth(MMToUnits(tenths(width), object.RulerUnit()));
}

void ReadBrush(ByteReader &in, TVLGraphic &object)
{
    CanvasBrush brush = object.Brush();
    brush.color = ReadRGB(in);
    const std::uint8_t mode = in.readUInt8();
    const std::int32_t pattern = in.readInt32();
    // A mode byte of 0x80 makes the brush clear and ignores the pattern.
    if (mode == 0x80) {
        brush.style = BrushStyle::Clear;
    } else if (pattern != 0) {
        brush.color = object.Pen().color;
        if (pattern > 1 && pattern <= static_cast<int>(BrushStyle::DiagCross))
            brush.style = static_cast<BrushStyle>(pattern);
    }
    object.SetBrush(brush);
}

TTypBarCode BarcodeKindOf(std::int32_t stored)
{
    static constexpr TTypBarCode kKinds[] = {
        bcEan13,      bcEan8,           bcEan13,      bcEan13,      bcUPCA,           bcUPCE0,  bcITF,
        bcITF,        bcCode39Standard, bcCode128,    bcEan128,     bc25Interleaved,  bc25Coop, bcCode39Full,
        bcCode39Full, bcCode11,         bcCodabar,    bcMSIPlessey, bcCode39Standard, bcUPCA,   bcUPCA,
        bcEan8,       bcEan8,           bcUPCE0,      bcUPCE0,      bcEan13,          bcEan13,  bcEan13,
        bcPostNet,    bcPostNet,        bcPostNet,    bcEan13,      bcEan13,          bcEan13,  bcEan13,
        bcEan13,      bcCode93Standard, bcCode93Full, bcISBN};
    static_assert(std::size(kKinds) == 39);
    // A stored kind outside 0 to 38 falls back to the table's first entry, so damage never indexes
    // past the table.
    return stored >= 0 && stored < 39 ? kKinds[stored] : kKinds[0];
}

QByteArray BitmapFileOf(const QByteArray &dib)
{
    // The pixels follow the info header and the colour table; the sizes
    // come from the bitmap's own header.
    qint64 offset = 14;
    // A bitmap of fewer than 16 bytes gets a pixel offset of 14, right after the file header.
    if (dib.size() >= 16) {
        const auto *d = reinterpret_cast<const uchar *>(dib.constData());
        const std::uint32_t headerSize = qFromLittleEndian<std::uint32_t>(d);
        std::uint32_t bits = 0, compression = 0, used = 0;
        // A 12-byte core header stores its bit count at offset 10. A larger header stores it at
        // 14, with compression and colours used after it, when at least 36 bytes are present.
        if (headerSize == 12) {
            bits = qFromLittleEndian<std::uint16_t>(d + 10);
        } else if (dib.size() >= 36) {
            bits = qFromLittleEndian<std::uint16_t>(d + 14);
            compression = qFromLittleEndian<std::uint32_t>(d + 16);
            used = qFromLittleEndian<std::uint32_t>(d + 32);
        }
        const qint64 entryBytes = headerSize == 12 ? 3 : 4;
        // Without a stated colour count, bitmaps of 1 to 8 bits get 2 to the power of the bits.
        // Example: an 8-bit bitmap with a 40-byte header gives 14 + 40 + 256 × 4 = 1078.
        qint64 colours = used != 0 ? used : (bits >= 1 && bits <= 8 ? (qint64(1) << bits) : 0);
        colours = std::min<qint64>(colours, 256);
        // A 40-byte header with compression 3 keeps three 4-byte masks before the colour table.
        const qint64 masks = headerSize == 40 && compression == 3 ? 12 : 0;
        offset += std::min<qint64>(headerSize, dib.size()) + masks + colours * entryBytes;
    }
    QByteArray file(14, '\0');
    auto *h = reinterpret_cast<uchar *>(file.data());
    h[0] = 'B';
    h[1] = 'M';
    qToLittleEndian<std::uint32_t>(static_cast<std::uint32_t>(14 + dib.size()), h + 2);
    // The pixel offset is capped at the file's total size, so a header that claims too much cannot
    // point past the end.
    qToLittleEndian<std::uint32_t>(static_cast<std::uint32_t>(std::min<qint64>(offset, 14 + dib.size())),
                                   h + 10);
    return file + dib;
}

void ReadSheetInfo(ByteReader &in, TVLDesignerModel &designer)
{
    // The start position is kept, so a fault anywhere in the header is reported at the header's
    // start.
    const qint64 start = in.position();
    SheetInfoHeader h;
    h.Info = designer.SheetInfo();
    TVLSheetInfo &i = h.Info;
    try {
        // A non-zero flag means a data file is named. Its second string and five bytes are read
        // and not kept.
        if (in.readInt32() != 0) {
            h.Data.DataFileName = ReadStr(in);
            ReadStr(in);
            in.skip(5);
            h.Data.DataKind = GetLanguageText(33);
        } else {
            h.Data.DataNumber1 = 1;
            h.Data.DataNumber2 = 0;
        }
        h.ShapeLabelDescription = ReadStr(in);
        h.ShapeLabelName = ReadStr(in);
        i.LabelName = h.ShapeLabelName;
        i.LabelRows = in.readInt32();
        i.LabelCols = in.readInt32();
        // Fifteen int32 values in a fixed order, unpacked below by position.
        std::array<std::int32_t, 15> v{};
        for (std::int32_t &value : v)
            value = in.readInt32();
        i.LabelDescription = ReadStr(in);
        h.Orientation = in.readInt32() != 0 ? 1 : 0;
        const auto [labelW, labelH, left, top, gapX, gapY, corner, red, green, blue, holeA, holeB, holeC,
                    holeD, holeCorner] = v;
        // The sheet is always A4 with a rectangular style, whatever the file stored. Only margins,
        // gaps, corners, colour and hole come from the file.
        h.ShapeSheetCode = QStringLiteral("Velmora");
        i.LabelStyle = TVLSheetStyle::stRectangle;
        i.SheetCode = QStringLiteral("A4");
        i.SheetWidth = 210;
        i.SheetHeight = 297;
        i.LeftMargin = tenths(left);
        i.TopMargin = tenths(top);
        i.DistRows = tenths(gapX);
        i.DistCols = tenths(gapY);
        i.RoundWidth = i.RoundHeight = tenths(corner);
        // Labels that need more paper than a design holds (their size times
        // their count) give margins the current format cannot store.
        i.RightMargin = VLDFileStream::CheckedLength(210 - i.LeftMargin - tenths(labelW) * i.LabelRows -
                                                         (Extended(i.LabelRows) - 1) * i.DistRows,
                                                     "the labels across");
        i.BottomMargin = VLDFileStream::CheckedLength(297 - i.TopMargin - tenths(labelH) * i.LabelCols -
                                                          (Extended(i.LabelCols) - 1) * i.DistCols,
                                                      "the labels down");
        // The three colour values are masked to one byte each and packed as ReadRGB does. Sheet
        // and label get the same colour.
        i.SheetColor = i.LabelColor = (red & 0xFF) + (green & 0xFF) * 256 + (blue & 0xFF) * 65536;
        i.HoleStyle = TVLHoleStyle::hsRectangle;
        // The four hole values in the order left, top, width, height.
        i.HoleLeft = tenths(holeA);
        i.HoleTop = tenths(holeB);
        i.HoleWidth = tenths(holeC);
        i.HoleHeight = tenths(holeD);
        i.HoleRoundWidth = i.HoleRoundHeight = tenths(holeCorner);
        i.ClipAdjustX = i.ClipAdjustY = 0;
        i.ProtectCode = QStringLiteral("0000000000");
        i.ImagePath.clear();
        i.MixedLabelCnt = 0;
    } catch (const StreamError &e) {
        // Read faults are rethrown as RecordReadError at the header's start. ApplySheetHeader runs
        // only after a complete read, so a failed header changes nothing.
        throw RecordReadError(QStringLiteral("sheet header"), start, e.what());
    }
    VLDFileStream::ApplySheetHeader(designer, h, start);
}

namespace {

// The object record of kind at the stream's position, after its bounds; false
// for a kind the format does not have.  chainGroups: the groups a chain of
// lines made.
bool readObjectOfKind(ByteReader &in, TVLDesignerModel &designer, std::int32_t kind, const Bounds &b,
                      TVLGraphic *&object, int &chainGroups)
{
    // Kinds 1 to 10 are known. Kind 5 is skipped whole and leaves the object null. Every other
    // kind returns false and ends the read.
    switch (kind) {
    case 1:
        object = readDataField(in, designer, b);
        return true;
    case 2:
        object = readText(in, designer, b);
        return true;
    case 3:
        object = readBarcode(in, designer, b);
        return true;
    case 4:
    case 9:
        object = readChain(in, designer, kind == 9, chainGroups);
        return true;
    case 5:
        skipRecord(in);
        return true;
    case 6:
        // The rectangle is created and passed in, so readShape applies bounds, pen and brush to it
        // the same way as to an ellipse.
        object = readShape(in, designer, create<TVLRect>(designer), b);
        return true;
    case 7: {
        auto &rect = create<TVLRect>(designer);
        readShape(in, designer, rect, b);
        // The stored corner values are halved after conversion. Example: 40 tenths give a rounding
        // of 2 mm.
        rect.SetRoundWidth(tenths(in.readInt32()) / 2);
        rect.SetRoundHeight(tenths(in.readInt32()) / 2);
        object = &rect;
        return true;
    }
    case 8:
        object = readShape(in, designer, create<TVLEllipse>(designer), b);
        return true;
    case 10:
        object = readImage(in, designer, b);
        return true;
    default:
        return false;
    }
}

// The record loop's state: the groups still open, innermost last, and what
// was read so far.
class RecordListReader
{
public:
    RecordListReader(ByteReader &in, TVLDesignerModel &designer) : m_in(in), m_designer(designer) {}

    RecordsRead readAll()
    {
        // The count of objects before the loop lets readAll report only the objects this read
        // added, even to a designer that already held some.
        const int objectsBefore = static_cast<int>(m_designer.Objects().size());
        while (!m_in.atEnd()) {
            if (!readRecord())
                break;
        }
        // Open groups are closed even after a stop, so objects read before damage keep the
        // grouping they had.
        closeOpenGroups();
        m_result.objects = static_cast<int>(m_designer.Objects().size()) - objectsBefore;
        return m_result;
    }

private:
    // One record; false when it ended the read.
    bool readRecord()
    {
        const qint64 start = m_in.position();
        try {
            Bounds b;
            // Every record starts with its bounds and its kind. A group marker's bounds are read
            // and never used.
            b.left = m_in.readInt32();
            b.top = m_in.readInt32();
            b.right = m_in.readInt32();
            b.bottom = m_in.readInt32();
            const std::int32_t kind = m_in.readInt32();
            // Kind 99 is a group marker, not an object. Its members are the records that follow
            // it.
            if (kind == 99) {
                openGroup();
                return true;
            }
            return readObjectRecord(kind, b, start);
        } catch (const StreamError &e) {
            // Any stream fault inside a record ends the loop and is kept as the stop reason at the
            // record's start. It is not rethrown.
            stop(start, QString::fromStdString(e.what()));
            return false;
        }
    }

    // A group marker: the records after it, as many as it names, form a group.
    void openGroup()
    {
        // Eight bytes lie before the member count. The count's own position is kept for the error
        // message.
        m_in.skip(8);
        const qint64 at = m_in.position();
        const std::int32_t members = m_in.readInt32();
        if (static_cast<int>(m_levels.size()) >= kMaxGroupLevels)
            damaged("more nested groups than the format holds", at);
        // A group of no members could never close.
        if (members < 1)
            damaged("a group of no members", at);
        // The level starts empty. addItem fills it with the next records and nested groups.
        m_levels.push_back({members, {}});
    }

    bool readObjectRecord(std::int32_t kind, const Bounds &b, qint64 start)
    {
        TVLGraphic *object = nullptr;
        // The group count is taken before the object is read, and the chain's groups are then
        // added to it.
        const int groupsBefore = m_result.groups;
        int chainGroups = 0;
        if (!readObjectOfKind(m_in, m_designer, kind, b, object, chainGroups)) {
            stop(start, QStringLiteral("unknown record kind %1").arg(kind));
            return false;
        }
        m_result.groups = groupsBefore + chainGroups;
        // A null object with no chain groups (a skipped record) adds nothing, so group membership
        // counts only real objects.
        if (object)
            addItem(DesignItem(object));
        else if (chainGroups > 0)
            addItem(DesignItem(m_designer.Groups().Items(m_designer.Groups().Count() - 1)));
        // A skipped record adds nothing to a group and does not count.
        return true;
    }

    void stop(qint64 start, const QString &reason)
    {
        m_result.complete = false;
        m_result.stoppedAt = start;
        m_result.reason = reason;
    }

    TGroupInfo *closeGroup(GroupLevel &level)
    {
        m_designer.SetLastGroupId(m_designer.LastGroupId() + 1);
        auto group = std::make_unique<TGroupInfo>(m_designer.LastGroupId());
        for (const DesignItem &item : level.items)
            group->Add(item);
        ++m_result.groups;
        // The group is handed to the designer's list, and the pointer returned becomes the item
        // passed to the enclosing level.
        return m_designer.Groups().Add(std::move(group));
    }

    // Adds an item to the innermost level and closes every level it fills.
    void addItem(DesignItem item)
    {
        // A full level becomes a single item for the level around it. One record can close several
        // levels. Example: the second of two members inside a group of three closes the inner
        // group and adds it to the outer one as its item.
        while (!m_levels.empty()) {
            m_levels.back().items.push_back(item);
            if (m_levels.back().items.size() < m_levels.back().members)
                return;
            item = DesignItem(closeGroup(m_levels.back()));
            m_levels.pop_back();
        }
    }

    // Groups the file left open keep what they hold.
    void closeOpenGroups()
    {
        while (!m_levels.empty()) {
            GroupLevel level = std::move(m_levels.back());
            m_levels.pop_back();
            // A level that got no members is dropped, and no empty group is made.
            if (level.items.isEmpty())
                continue;
            // A level with one item passes that item up as it stands, without wrapping it in a
            // group.
            const DesignItem item =
                level.items.size() == 1 ? level.items.front() : DesignItem(closeGroup(level));
            if (!m_levels.empty())
                m_levels.back().items.push_back(item);
        }
    }

    ByteReader &m_in;
    TVLDesignerModel &m_designer;
    // Holds complete, stop position, reason, and the counts of objects and groups returned to the
    // caller.
    RecordsRead m_result;
    // The open group levels, innermost last. Their depth is never more than kMaxGroupLevels.
    std::vector<GroupLevel> m_levels;
};

} // namespace

RecordsRead ReadRecords(ByteReader &in, TVLDesignerModel &designer)
{
    // A new reader per call, so open groups and counts never carry over from an earlier read.
    return RecordListReader(in, designer).readAll();
}

} // namespace VLDOldFileStream
