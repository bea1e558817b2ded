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

void appendChar(QString &modules, QChar c, QChar bar = u'1')
{
    const int value = int(QLatin1String(kCodabarValues).indexOf(c));
    AppendNarrowWide(modules, kCodabarPatterns[std::max(0, value)], 2, bar);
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
    // At most eleven modules a character and its gap: three wide elements
    // of two modules and four narrow ones (":/.+" and the start and stop
    // characters), then the gap.
    QString modules;
    modules.reserve(11 * (text.size() + 1));
    appendChar(modules, text.front(), u'2');
    modules += u'0';
    marks.LeftStart = int(modules.size()) + 1;
    for (QChar c : QStringView(text).mid(1, text.size() - 2)) {
        appendChar(modules, c);
        modules += u'0';
    }
    appendChar(modules, QLatin1Char(kCodabarValues[check]));
    modules += u'0';
    marks.LeftEnd = int(modules.size()) - 1;
    appendChar(modules, text.back(), u'2');
    return modules;
}

QString EncodeAbcCodabar(const Symbology &, const QString &text, const EncodeOptions &, BarcodeMarks &marks)
{
    QString modules;
    modules.reserve(12 * text.size());
    for (QChar c : text) {
        if (c == u' ') {
            AppendRun(modules, 12, u'0');
            continue;
        }
        appendChar(modules, c);
        modules += u'0';
    }
    marks.LeftStart = 1;
    marks.LeftEnd = int(modules.size()) - 1;
    return modules;
}
