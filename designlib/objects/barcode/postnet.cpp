#include "designlib/objects/barcode/postnet.h"

#include "designlib/objects/barcode/modules.h"
#include "designlib/objects/barcode/rules.h"

bool ValidatePostNet(const Symbology &row, const QString &text, BarcodeRevision, BarcodeCheck &check)
{
    return LengthOk(text, {5, 9, 11}, check) && CharsetOk(text, row.charsetText(), check);
}

QString EncodePostNet(const Symbology &, const QString &text, const EncodeOptions &, BarcodeMarks &)
{
    // Frame bar, five bars per digit, the correction digit that brings the
    // digit sum to a multiple of 10, frame bar.
    int sum = 0;
    QString bits = QStringLiteral("1");
    for (QChar c : text) {
        const int d = std::max(0, DigitOf(c));
        sum += d;
        bits += QLatin1String(kTwoOfFive74210[d]);
    }
    bits += QLatin1String(kTwoOfFive74210[(10 - sum % 10) % 10]);
    bits += u'1';

    QString modules;
    for (QChar bit : bits)
        modules += bit == u'1' ? QStringLiteral("10") : QStringLiteral("M0");
    modules.chop(1);
    return modules;
}
