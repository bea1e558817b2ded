#include "designlib/objects/barcode/code93.h"

#include "designlib/objects/barcode/checkdigits.h"
#include "designlib/objects/barcode/code39.h"
#include "designlib/objects/barcode/modules.h"
#include "designlib/objects/barcode/rules.h"

// The last four characters stand for the shift symbols ($) (%) (/) (+).
const char kCode93Values[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%&\"()";

namespace {

const QString kValueTable = QString::fromLatin1(kCode93Values);

// Symbol character widths by value 0 to 46 (digits, capitals, "-. $/+%",
// then the shift symbols ($) (%) (/) (+)), and the start/stop character:
// ANSI/AIM BC5 (USS Code 93), character table.
const char *const kCode93Widths[48] = {
    "131112", "111213", "111312", "111411", "121113", "121212", "121311", "111114", "131211", "141111",
    "211113", "211212", "211311", "221112", "221211", "231111", "112113", "112212", "112311", "122112",
    "132111", "111123", "111222", "111321", "121122", "131121", "212112", "212211", "211122", "211221",
    "221121", "222111", "112122", "112221", "122121", "123111", "121131", "311112", "311211", "321111",
    "112131", "113121", "211131", "121221", "312111", "311121", "122211", "111141",
};
const int kStartStop = 47;

QString code93Modules(QList<int> values, BarcodeMarks &marks)
{
    const int c = WeightedModulo(values, 20, 47);
    values.append(c);
    values.append(WeightedModulo(values, 15, 47));

    // Nine modules a character, start and stop included.
    QString modules;
    modules.reserve(9 * (values.size() + 2) + 1);
    AppendWidths(modules, kCode93Widths[kStartStop], u'2');
    marks.LeftStart = int(modules.size()) + 1;
    for (int v : values)
        AppendWidths(modules, kCode93Widths[std::max(0, v)]);
    marks.LeftEnd = int(modules.size()) - 1;
    // The stop character ends with a one-module termination bar.
    AppendWidths(modules, kCode93Widths[kStartStop], u'2');
    modules += u'2';
    return modules;
}

} // namespace

QString EncodeCode93(const Symbology &, const QString &text, const EncodeOptions &, BarcodeMarks &marks)
{
    return code93Modules(ValuesIn(text, kValueTable), marks);
}

QString EncodeCode93Full(const Symbology &, const QString &text, const EncodeOptions &, BarcodeMarks &marks)
{
    // The full-ASCII sequences of Code 39 with the four shift symbols in
    // place of "$", "%", "/" and "+" (ANSI/AIM BC5, full ASCII table).
    static const QString shifts = QStringLiteral("$%/+");
    QString symbols;
    for (QChar ch : text) {
        QString sequence = FullAsciiSequence(ch.unicode());
        if (sequence.size() == 2)
            sequence[0] = kValueTable[43 + shifts.indexOf(sequence[0])];
        symbols += sequence;
    }
    return code93Modules(ValuesIn(symbols, kValueTable), marks);
}
