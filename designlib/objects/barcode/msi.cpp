#include "designlib/objects/barcode/msi.h"

#include "designlib/objects/barcode/checkdigits.h"
#include "designlib/objects/barcode/rules.h"

bool ValidateMsi(const Symbology &row, const QString &text, BarcodeRevision, BarcodeCheck &check)
{
    if (text.size() > 13)
        return Fail(check, TLastPaintError::erBarcodeLengthInvalid);
    return CharsetOk(text, row.charsetText(), check);
}

QString EncodeMsi(const Symbology &row, const QString &text, const EncodeOptions &, BarcodeMarks &marks)
{
    // Mod 10 check digit for texts of two or more characters; a text that
    // reaches 14 characters with it gets a second one (mod 10 / mod 10).
    QString data = text;
    if (data.size() > 1)
        data += MsiMod10(data);
    if (data.size() == 14)
        data += MsiMod10(data);

    // Each character is four bits, most significant first, between a start
    // bit 1 and the stop bits 00.  A bit is a bar and a space of five
    // modules together: a narrow bar for 0, a wide bar for 1.
    QString bits = QStringLiteral("1");
    for (QChar c : data) {
        const int value = std::max<int>(0, row.charsetText().indexOf(c));
        for (int bit = 3; bit >= 0; --bit)
            bits += (value >> bit) & 1 ? u'1' : u'0';
    }
    bits += QStringLiteral("00");

    QString modules;
    for (QChar bit : bits)
        modules += bit == u'1' ? QStringLiteral("11100") : QStringLiteral("10000");
    marks.LeftStart = int(modules.size()) / 4;
    marks.LeftEnd = int(modules.size()) - marks.LeftStart;
    return modules;
}
