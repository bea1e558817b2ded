#include "designlib/objects/barcode/codabar.h"

#include "designlib/objects/barcode/checkdigits.h"
#include "designlib/objects/barcode/modules.h"
#include "designlib/objects/barcode/rules.h"

const char kCodabarValues[] = "0123456789-$:/.+ABCD";

namespace {

// Character patterns by value, seven elements, bar first, 1 = wide:
// ANSI/AIM BC3 (USS Codabar) and EN 798, character table.
const char *const kCodabarPatterns[20] = {
    "0000011", "0000110", "0001001", "1100000", "0010010", "1000010", "0100001",
    "0100100", "0110000", "1001000", "0001100", "0011000", "1000101", "1010001",
    "1010100", "0010101", "0011010", "0101001", "0001011", "0001110",
};

QString charModules(QChar c, QChar bar = u'1')
{
    const int value = int(QLatin1String(kCodabarValues).indexOf(c));
    return NarrowWideToModules(kCodabarPatterns[std::max(0, value)], 2, bar);
}

bool isStartStop(QChar c)
{
    return QStringView(u"ABCD").contains(c.toUpper());
}

} // namespace

bool ValidateCodabar(const Symbology &row, const QString &text, BarcodeRevision, BarcodeCheck &check)
{
    // A missing start or stop character has no error code of its own: the
    // text is invalid with erOK left in place.
    return CharsetOk(text, row.charsetText(), check) && isStartStop(text.front()) && isStartStop(text.back());
}

QString EncodeCodabar(const Symbology &, const QString &text, const EncodeOptions &, BarcodeMarks &marks)
{
    // The text carries its own start and stop characters; the mod 16 check
    // character goes in front of the stop character.
    const int check = CodabarMod16(ValuesIn(text, QString::fromLatin1(kCodabarValues)));
    QString modules = charModules(text.front(), u'2') + u'0';
    marks.LeftStart = int(modules.size()) + 1;
    for (QChar c : QStringView(text).mid(1, text.size() - 2))
        modules += charModules(c) + u'0';
    modules += charModules(QLatin1Char(kCodabarValues[check])) + u'0';
    marks.LeftEnd = int(modules.size()) - 1;
    return modules + charModules(text.back(), u'2');
}

QString EncodeAbcCodabar(const Symbology &, const QString &text, const EncodeOptions &, BarcodeMarks &marks)
{
    QString modules;
    for (QChar c : text)
        modules += c == u' ' ? QString(12, u'0') : charModules(c) + u'0';
    marks.LeftStart = 1;
    marks.LeftEnd = int(modules.size()) - 1;
    return modules;
}
