#include "designlib/objects/barcode/ean.h"

#include "designlib/objects/barcode/checkdigits.h"
#include "designlib/objects/barcode/modules.h"

// Symbol structure, number sets and parities: ISO/IEC 15420 (EAN/UPC).

namespace {

// Number set A of ISO/IEC 15420, modules of digits 0 to 9.  Set C is set A
// with bars and spaces exchanged and set B is set C read backwards, which is
// how the standard relates the three.
const char *const kSetA[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                               "0110001", "0101111", "0111011", "0110111", "0001011"};

// Number sets of digits 2 to 7 by the leading digit of an EAN-13
// (ISO/IEC 15420, the leading digit's parity table).
const char *const kEan13Parity[10] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                      "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

// Number sets of the six UPC-E digits by the check digit, number system 0
// (ISO/IEC 15420, UPC-E parity table); number system 1 takes the opposite
// set everywhere.
const char *const kUpcEParity[10] = {"BBBAAA", "BBABAA", "BBAABA", "BBAAAB", "BABBAA",
                                     "BAABBA", "BAAABB", "BABABA", "BABAAB", "BAABAB"};

// Number sets of a 5-digit add-on by its check value 3 x (d1 + d3 + d5) +
// 9 x (d2 + d4) mod 10 (ISO/IEC 15420, add-on symbols).  A 2-digit add-on
// takes AA, AB, BA, BB by its value mod 4.
const char *const kAddOn5Parity[10] = {"BBAAA", "BABAA", "BAABA", "BAAAB", "ABBAA",
                                       "AABBA", "AAABB", "ABABA", "ABAAB", "AABAB"};

QString digitCode(QChar digit, QChar set)
{
    const int d = std::max(0, DigitOf(digit));
    QString code = QString::fromLatin1(kSetA[d]);
    if (set == u'A')
        return code;
    for (QChar &m : code)
        m = m == u'1' ? u'0' : u'1';
    if (set == u'B')
        std::reverse(code.begin(), code.end());
    return code;
}

// The main digits as they are drawn: a text validated without its check
// digit gets the computed one.
QString withCheck(QStringView text, int digits)
{
    QString main = text.left(digits).toString();
    if (main.size() == digits - 1)
        main += Gs1Mod10(main);
    return main;
}

QString addOnAfter(QStringView text, int position)
{
    return text.size() >= position ? text.mid(position - 1).toString() : QString();
}

// Gap, add-on start "1011", the digits joined by "01".  Returns the modules
// and sets AddOnMark to the position of the 'X' within them.
QString addOnModules(const QString &digits, int offset, BarcodeMarks &marks)
{
    QString parity;
    if (digits.size() == 2) {
        const int value = std::max(0, DigitOf(digits[0])) * 10 + std::max(0, DigitOf(digits[1]));
        parity = QStringList{"AA", "AB", "BA", "BB"}[value % 4];
    } else {
        int sum = 0;
        for (int i = 0; i < digits.size() && i < 5; ++i)
            sum += (i % 2 == 0 ? 3 : 9) * std::max(0, DigitOf(digits[i]));
        parity = QString::fromLatin1(kAddOn5Parity[sum % 10]);
    }
    QString modules = QStringLiteral("       X1011");
    marks.AddOnMark = offset + 8;
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0)
            modules += QStringLiteral("01");
        modules += digitCode(digits[i], i < parity.size() ? parity[i] : QChar(u'A'));
    }
    return modules;
}

// Digits drawn outside the bars need room to the left.
QString withLabelRoom(const QString &modules, const EncodeOptions &options, BarcodeMarks &marks)
{
    if (!options.showLabels)
        return modules;
    for (int *mark : {&marks.LeftStart, &marks.LeftEnd, &marks.RightStart, &marks.RightEnd, &marks.AddOnMark,
                      &marks.GuardEndMark})
        if (*mark != 0) // 0 stays "no such text area"
            *mark += 8;
    return QString(8, u' ') + modules;
}

QString ean13Modules(const QString &digits13, const QString &addOn, const EncodeOptions &options,
                     BarcodeMarks &marks)
{
    const QString parity = QString::fromLatin1(kEan13Parity[std::max(0, DigitOf(digits13[0]))]);
    QString modules = QStringLiteral("202");
    for (int i = 1; i <= 6; ++i)
        modules += digitCode(digits13[i], parity[i - 1]);
    modules += QStringLiteral("02020");
    for (int i = 7; i <= 12; ++i)
        modules += digitCode(digits13[i], u'C');
    modules += QStringLiteral("202");
    marks.LeftStart = 4;
    marks.LeftEnd = 44;
    marks.RightStart = 51;
    marks.RightEnd = 91;
    if (!addOn.isEmpty())
        modules += addOnModules(addOn, modules.size(), marks);
    return withLabelRoom(modules, options, marks);
}

} // namespace

QString UpcEToUpcA(QStringView s)
{
    if (s.size() < 7)
        return s.toString();
    const QString ns = s.left(1).toString(), d = s.mid(1, 6).toString();
    const QChar last = d[5];
    switch (DigitOf(last)) {
    case 0:
    case 1:
    case 2:
        return ns + d.left(2) + last + QStringLiteral("0000") + d.mid(2, 3);
    case 3:
        return ns + d.left(3) + QStringLiteral("00000") + d.mid(3, 2);
    case 4:
        return ns + d.left(4) + QStringLiteral("00000") + d.mid(4, 1);
    default:
        return ns + d.left(5) + QStringLiteral("0000") + last;
    }
}

QString EncodeEan13(const Symbology &row, const QString &text, const EncodeOptions &options,
                    BarcodeMarks &marks)
{
    const QString digits = row.type == bcEan13 ? text : ToEan13Digits(text, row.type, options.revision);
    return ean13Modules(withCheck(digits, 13), addOnAfter(digits, 15), options, marks);
}

QString EncodeEan8(const Symbology &, const QString &text, const EncodeOptions &, BarcodeMarks &marks)
{
    const QString digits = withCheck(text, 8);
    QString modules = QStringLiteral("202");
    for (int i = 0; i < 4; ++i)
        modules += digitCode(digits[i], u'A');
    modules += QStringLiteral("02020");
    for (int i = 4; i < 8; ++i)
        modules += digitCode(digits[i], u'C');
    modules += QStringLiteral("202");
    marks.LeftStart = 4;
    marks.LeftEnd = 30;
    marks.RightStart = 37;
    marks.RightEnd = 63;
    const QString addOn = addOnAfter(text, 10);
    if (!addOn.isEmpty())
        modules += addOnModules(addOn, modules.size(), marks);
    return modules;
}

QString EncodeUpcA(const Symbology &, const QString &text, const EncodeOptions &options, BarcodeMarks &marks)
{
    const QString digits = withCheck(text, 12);
    // UPC-A is the EAN-13 of a leading 0; its first and last digit are
    // printed outside the symbol, so their bars are drawn long.
    QString modules = QStringLiteral("202");
    for (int i = 0; i < 6; ++i) {
        QString code = digitCode(digits[i], u'A');
        if (i == 0)
            code.replace(u'1', u'2');
        modules += code;
    }
    modules += QStringLiteral("02020");
    for (int i = 6; i < 12; ++i) {
        QString code = digitCode(digits[i], u'C');
        if (i == 11)
            code.replace(u'1', u'2');
        modules += code;
    }
    modules += QStringLiteral("202");
    marks.LeftStart = 11;
    marks.LeftEnd = 44;
    marks.RightStart = 51;
    marks.RightEnd = 84;
    marks.GuardEndMark = 96;
    const QString addOn = addOnAfter(text, 14);
    if (!addOn.isEmpty())
        modules += addOnModules(addOn, modules.size(), marks);
    else if (options.showLabels)
        modules += QString(9, u' ');
    return withLabelRoom(modules, options, marks);
}

QString EncodeUpcE(const Symbology &row, const QString &text, const EncodeOptions &options,
                   BarcodeMarks &marks)
{
    QString digits = text.left(8);
    if (digits.size() == 7)
        digits += Gs1Mod10(UpcEToUpcA(digits));
    QString parity = QString::fromLatin1(kUpcEParity[std::max(0, DigitOf(digits[7]))]);
    if (row.type == bcUPCE1)
        for (QChar &p : parity)
            p = p == u'A' ? u'B' : u'A';
    QString modules = QStringLiteral("202");
    for (int i = 1; i <= 6; ++i)
        modules += digitCode(digits[i], parity[i - 1]);
    modules += QStringLiteral("020202");
    marks.LeftStart = 4;
    marks.LeftEnd = 44;
    marks.GuardEndMark = 52;
    const QString addOn = addOnAfter(text, 10);
    if (!addOn.isEmpty())
        modules += addOnModules(addOn, modules.size(), marks);
    else if (options.showLabels)
        modules += QString(5, u' ');
    return withLabelRoom(modules, options, marks);
}
