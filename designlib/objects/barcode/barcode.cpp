#include "designlib/objects/barcode/barcode.h"

#include "designlib/objects/barcode/rules.h"
#include "designlib/objects/barcode/symbology.h"

namespace {

bool isBookNumber(TTypBarCode type)
{
    return type == bcISBN || type == bcISSN || type == bcISMN;
}

} // namespace

void BarcodeTypeInfo(int type, TBarCodeInfo &info, BarcodeRevision revision)
{
    if (type < 0 || type >= kBarcodeTypeCount)
        return;
    const Symbology &row = *SymbologyOf(TTypBarCode(type));
    info.Name = QString::fromLatin1(row.name);
    info.Sample = QString::fromLatin1(row.sample);
    info.Charset = row.charsetText();
    // The album program's revision shows one sample for all book numbers.
    if (revision == BarcodeRevision::Album && isBookNumber(row.type))
        info.Sample = QStringLiteral("80-7226-102");
}

TBarCodeInfo BarcodeTypeInfo(TTypBarCode type, BarcodeRevision revision)
{
    TBarCodeInfo info;
    BarcodeTypeInfo(int(type), info, revision);
    return info;
}

QString BarcodeTypeIdentifier(TTypBarCode type)
{
    const Symbology *row = SymbologyOf(type);
    return row ? QString::fromLatin1(row->identifier) : QString();
}

void CompleteBarCode(TTypBarCode type, QString &text, BarcodeRevision revision)
{
    const Symbology *row = SymbologyOf(type);
    if (row && row->complete)
        row->complete(*row, text, revision);
}

bool BarCodeValid(TTypBarCode type, const QString &text, BarcodeCheck &check, BarcodeRevision revision)
{
    check = BarcodeCheck();
    if (text.isEmpty())
        return Fail(check, TLastPaintError::erEmptyCode);
    const Symbology *row = SymbologyOf(type);
    if (!row)
        return false;
    if (row->validate)
        return row->validate(*row, text, revision, check);
    return CharsetOk(text, row->charsetView(), check);
}

QString BuildModules(TTypBarCode type, const QString &text, bool showLabels, BarcodeMarks &marks,
                     BarcodeCheck &check, BarcodeRevision revision)
{
    marks = BarcodeMarks();
    if (!BarCodeValid(type, text, check, revision))
        return {};
    const Symbology &row = *SymbologyOf(type);
    return row.encode(row, text, EncodeOptions{showLabels, revision}, marks);
}
