#include "designlib/objects/barcode/code39.h"

#include "designlib/objects/barcode/checkdigits.h"
#include "designlib/objects/barcode/modules.h"
#include "designlib/objects/barcode/rules.h"

namespace {

// Character assignments, ISO/IEC 16388 (Code 39), Table 1: nine elements,
// bar first, 1 = wide.
const char kCode39Chars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";
const char *const kCode39Patterns[44] = {
    "000110100", "100100001", "001100001", "101100000", "000110001", "100110000", "001110000", "000100101",
    "100100100", "001100100", "100001001", "001001001", "101001000", "000011001", "100011000", "001011000",
    "000001101", "100001100", "001001100", "000011100", "100000011", "001000011", "101000010", "000010011",
    "100010010", "001010010", "000000111", "100000110", "001000110", "000010110", "110000001", "011000001",
    "111000000", "010010001", "110010000", "011010000", "010000101", "110000100", "011000100", "010101000",
    "010100010", "010001010", "000101010", "010010100",
};

// Full ASCII Code 39, ISO/IEC 16388 (full ASCII table): the sequence of
// each character code 0 to 127.
const char *const kFullAscii[128] = {
    "%U", "$A", "$B", "$C", "$D", "$E", "$F", "$G", "$H", "$I", "$J", "$K", "$L", "$M", "$N", "$O",
    "$P", "$Q", "$R", "$S", "$T", "$U", "$V", "$W", "$X", "$Y", "$Z", "%A", "%B", "%C", "%D", "%E",
    " ",  "/A", "/B", "/C", "/D", "/E", "/F", "/G", "/H", "/I", "/J", "/K", "/L", "-",  ".",  "/O",
    "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "/Z", "%F", "%G", "%H", "%I", "%J",
    "%V", "A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "I",  "J",  "K",  "L",  "M",  "N",  "O",
    "P",  "Q",  "R",  "S",  "T",  "U",  "V",  "W",  "X",  "Y",  "Z",  "%K", "%L", "%M", "%N", "%O",
    "%W", "+A", "+B", "+C", "+D", "+E", "+F", "+G", "+H", "+I", "+J", "+K", "+L", "+M", "+N", "+O",
    "+P", "+Q", "+R", "+S", "+T", "+U", "+V", "+W", "+X", "+Y", "+Z", "%P", "%Q", "%R", "%S", "%T",
};

// A character is 12 modules (three of its nine elements wide), and a
// one-module gap follows all but the stop character.
constexpr int kCharModules = 12;

void appendChar(QString &modules, QChar c, QChar bar = u'1')
{
    const int index = int(QLatin1String(kCode39Chars).indexOf(c));
    AppendNarrowWide(modules, kCode39Patterns[std::max(0, index)], 2, bar);
}

QString code39Modules(const QString &text, BarcodeMarks &marks)
{
    QString modules;
    modules.reserve((kCharModules + 1) * (text.size() + 2));
    appendChar(modules, u'*', u'2');
    modules += u'0';
    marks.LeftStart = int(modules.size()) + 1;
    for (QChar c : text) {
        appendChar(modules, c);
        modules += u'0';
    }
    marks.LeftEnd = int(modules.size()) - 1;
    appendChar(modules, u'*', u'2');
    return modules;
}

} // namespace

QString FullAsciiSequence(int code)
{
    return QString::fromLatin1(kFullAscii[code & 127]);
}

bool ValidateCode39(const Symbology &row, const QString &text, BarcodeRevision, BarcodeCheck &check)
{
    if (!CharsetOk(text, row.charsetText(), check))
        return false;
    // "*" is listed with the characters but is the start and stop character:
    // inside the data a scanner stops reading at it.
    const qsizetype star = text.indexOf(u'*');
    return star < 0 || Fail(check, TLastPaintError::erCharOutOfSet, int(star) + 1, u'*');
}

QString EncodeCode39(const Symbology &, const QString &text, const EncodeOptions &, BarcodeMarks &marks)
{
    return code39Modules(text, marks);
}

QString EncodeCode39Full(const Symbology &, const QString &text, const EncodeOptions &, BarcodeMarks &marks)
{
    QString sequence;
    for (QChar c : text)
        sequence += c.unicode() == 128 ? QStringLiteral("%T") : FullAsciiSequence(c.unicode());
    return code39Modules(sequence, marks);
}

QString EncodePzn(const Symbology &, const QString &text, const EncodeOptions &, BarcodeMarks &marks)
{
    return code39Modules(u'-' + text, marks);
}

void CompletePzn(const Symbology &, QString &text, BarcodeRevision)
{
    if (text.size() == 6 || text.size() == 7)
        PutCheckAt(text, 7, PznCheck);
}

bool ValidatePzn(const Symbology &row, const QString &text, BarcodeRevision, BarcodeCheck &check)
{
    return CharsetOk(text, row.charsetText(), check) && LengthOk(text, {6, 7}, check);
}
