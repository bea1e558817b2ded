// Records of the table, the barcode and the postal-code barcode.

#include "designlib/objects/barcodeobject.h"
#include "designlib/objects/records/kindrecords.h"
#include "designlib/objects/table.h"
#include "designlib/objects/zipbarcode.h"

namespace VLDFileStream {

namespace {

// The byte count the row and column check in ReadTable charges for each stored line before any
// table line is read.
constexpr qint64 kTableLineBytes = 16;

// Writes one row or column line in the order readTableLine reads it back: fixed flag, size,
// transparent flag, colour.
void writeTableLine(ByteWriter &out, const TVLPTableItem &item)
{
    out.writeBool(item.Fixed);
    out.writeExt(item.Size);
    out.writeBool(item.Transparent);
    out.writeColor(item.Color);
}

// Reads back what writeTableLine wrote, in the same order; the size goes through ReadLength.
TVLPTableItem readTableLine(ByteReader &in)
{
    TVLPTableItem item;
    item.Fixed = in.readBool();
    item.Size = ReadLength(in);
    item.Transparent = in.readBool();
    item.Color = in.readColor();
    return item;
}

// Stored lines past what a table holds are read and dropped, so that the
// records after the table are still found.
void readTableLines(ByteReader &in, std::int32_t stored, int held,
                    TVLPTableItem *(TVLPTableList::*at)(int) const, const TVLPTableList &items)
{
    for (std::int32_t n = 0; n < stored; ++n) {
        const TVLPTableItem item = readTableLine(in);
        if (n < held)
            *(items.*at)(n) = item;
    }
}

} // namespace

// Body order is the common record, the row count, the column count, every row line, then every
// column line. ReadTable relies on both counts coming before any line.
void WriteTable(ByteWriter &out, const RecordContext &context, const TVLGraphic &object)
{
    const auto &table = RecordObject<TVLTable>(object);
    WriteObjectBase(out, context, table);
    const TVLPTableList &items = table.Items();
    out.writeInt32(items.RowCount());
    out.writeInt32(items.ColCount());
    for (int n = 0; n < items.RowCount(); ++n)
        writeTableLine(out, *items.Row(n));
    for (int n = 0; n < items.ColCount(); ++n)
        writeTableLine(out, *items.Column(n));
}

// Reads the counts, checks them against the stream, resizes the table, then fills rows before
// columns, as WriteTable wrote them.
void ReadTable(ByteReader &in, const RecordContext &context, TVLGraphic &object)
{
    auto &table = RecordObject<TVLTable>(object);
    ReadObjectBase(in, context, table);
    const qint64 at = in.position();
    const std::int32_t rows = in.readInt32();
    const std::int32_t cols = in.readInt32();
    if (rows < 0 || cols < 0)
        throw StreamReadError("stream read error: a negative row or column count at position " +
                              std::to_string(at));
    // Every stored line must be there before the table grows for them.
    const qint64 left = in.remaining();
    // Example: 3 rows and 2 columns need 80 bytes, so with 60 left it throws before the table is
    // resized. A negative remaining() skips this check.
    if (left >= 0 && (qint64{rows} + cols) * kTableLineBytes > left)
        throw StreamReadError("stream read error: more table lines than the stream holds at position " +
                              std::to_string(at));
    table.SetRowCount(rows);
    table.SetColCount(cols);
    // Passes the count the table holds after SetRowCount, so lines beyond it are still read but
    // dropped.
    readTableLines(in, rows, table.GetRowCount(), &TVLPTableList::Row, table.Items());
    readTableLines(in, cols, table.GetColCount(), &TVLPTableList::Column, table.Items());
}

// Order is the DataGubun byte, field name, postal code, transparent flag, background colour, bar
// colour; ReadZipBarcode reads the same order.
void WriteZipBarcode(ByteWriter &out, const RecordContext &context, const TVLGraphic &object)
{
    const auto &zip = RecordObject<TVLZipBarcode>(object);
    WriteObjectBase(out, context, zip);
    out.writeUInt8(static_cast<std::uint8_t>(zip.DataGubun()));
    WriteStr(out, zip.DataField());
    WriteStr(out, zip.GetZipCode());
    WriteFlag(out, zip, RecordFlag::Transparent, zip.GetTransparent());
    out.writeColor(zip.BackColor());
    out.writeColor(zip.BarColor());
}

// Reads the fields in the order WriteZipBarcode wrote them.
void ReadZipBarcode(ByteReader &in, const RecordContext &context, TVLGraphic &object)
{
    auto &zip = RecordObject<TVLZipBarcode>(object);
    ReadObjectBase(in, context, zip);
    zip.SetDataGubun(static_cast<TVLDataGubun>(in.readUInt8()));
    zip.SetDataField(ReadStr(in));
    zip.SetZipCode(ReadStr(in));
    zip.SetTransparent(ReadFlag(in, zip, RecordFlag::Transparent));
    zip.SetBackColor(in.readColor());
    zip.SetBarColor(in.readColor());
}

// The fields up to PaddingZero are those readBarcodeFields reads. Angle and the start/stop flag
// come last, because only the current reader reads them.
void WriteBarcode(ByteWriter &out, const RecordContext &context, const TVLGraphic &object)
{
    const auto &barcode = RecordObject<TVLBarcode>(object);
    WriteObjectBase(out, context, barcode);
    out.writeUInt8(static_cast<std::uint8_t>(barcode.DataGubun()));
    WriteStr(out, barcode.DataField());
    out.writeUInt8(static_cast<std::uint8_t>(barcode.TypBarCode));
    WriteStr(out, barcode.Value);
    WriteFlag(out, barcode, RecordFlag::ShowLabels, barcode.ShowLabels);
    WriteFlag(out, barcode, RecordFlag::Transparent, barcode.Transparent);
    out.writeColor(barcode.BackgroundColor);
    out.writeColor(barcode.LinesColor);
    // The font takes the context as well as the stream.
    WriteFont(out, barcode.BarFont, context);
    out.writeExt(barcode.StartNo);
    out.writeExt(barcode.EndNo);
    out.writeExt(barcode.StepNo);
    WriteStr(out, barcode.Prefix);
    WriteStr(out, barcode.Suffix);
    out.writeInt32(barcode.NumberWidth);
    WriteFlag(out, barcode, RecordFlag::PaddingZero, barcode.PaddingZero);
    out.writeInt32(barcode.Angle);
    WriteFlag(out, barcode, RecordFlag::StartStopLines, barcode.StartStopLines);
}

namespace {

// The fields every barcode record has, through the serial numbers (which
// the sixth format added at 110).
void readBarcodeFields(ByteReader &in, const RecordContext &context, TVLBarcode &barcode, bool numbers)
{
    ReadObjectBase(in, context, barcode);
    barcode.SetDataGubun(static_cast<TVLDataGubun>(in.readUInt8()));
    barcode.SetDataField(ReadStr(in));
    barcode.TypBarCode = static_cast<TTypBarCode>(in.readUInt8());
    barcode.Value = ReadStr(in);
    barcode.ShowLabels = ReadFlag(in, barcode, RecordFlag::ShowLabels);
    barcode.Transparent = ReadFlag(in, barcode, RecordFlag::Transparent);
    barcode.BackgroundColor = in.readColor();
    barcode.LinesColor = in.readColor();
    barcode.BarFont = ReadFont(in, context);
    // Without the serial numbers the record stops after the font, and those fields keep what the
    // new object had.
    if (!numbers)
        return;
    barcode.StartNo = ReadNumber(in);
    barcode.EndNo = ReadNumber(in);
    barcode.StepNo = ReadNumber(in);
    barcode.Prefix = ReadStr(in);
    barcode.Suffix = ReadStr(in);
    barcode.NumberWidth = in.readInt32();
    barcode.PaddingZero = ReadFlag(in, barcode, RecordFlag::PaddingZero);
}

} // namespace

// Current format: the shared fields with serial numbers, then angle and start/stop lines.
void ReadBarcode(ByteReader &in, const RecordContext &context, TVLGraphic &object)
{
    auto &barcode = RecordObject<TVLBarcode>(object);
    readBarcodeFields(in, context, barcode, true);
    barcode.Angle = in.readInt32();
    barcode.StartStopLines = ReadFlag(in, barcode, RecordFlag::StartStopLines);
    // A field-bound barcode takes its field's value, and every barcode
    // draws its picture.
    barcode.RefreshValue();
}

// Sixth format: never angle or start/stop lines. Example: version 105 stops after the font, while
// 150 also reads the serial numbers.
void ReadOld6Barcode(ByteReader &in, const RecordContext &context, TVLGraphic &object)
{
    auto &barcode = RecordObject<TVLBarcode>(object);
    readBarcodeFields(in, context, barcode, context.version >= 110);
    // Refreshed as the current reader does, once every stored field is in.
    barcode.RefreshValue();
}

} // namespace VLDFileStream
