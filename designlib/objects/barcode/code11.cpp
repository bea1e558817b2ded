#include "designlib/objects/barcode/code11.h"

#include "designlib/objects/barcode/checkdigits.h"
#include "designlib/objects/barcode/modules.h"
#include "designlib/objects/barcode/rules.h"

const char kCode11Values[] = "0123456789-";

namespace {

// Character patterns by value ("-" is 10) and the start/stop character, five
// elements, bar first, 1 = wide: Code 11 (USD-8), character table.
const char *const kCode11Patterns[12] = {
    "00001", "10001", "01001", "11000", "00101", "10100",
    "01100", "00011", "10010", "10000", "00100", "00110",
};
const int kStartStop = 11;

void appendPattern(QString &modules, int index, QChar bar = u'1')
{
    AppendNarrowWide(modules, kCode11Patterns[std::max(0, index)], 2, bar);
}

} // namespace

QString EncodeCode11(const Symbology &, const QString &text, const EncodeOptions &, BarcodeMarks &marks)
{
    // Check characters C (weights 1 to 10 from the right, repeating) and K
    // (over the text and C, weights 1 to 9, repeating), both mod 11.
    QList<int> values = ValuesIn(text, QString::fromLatin1(kCode11Values));
    values.append(WeightedModulo(values, 10, 11));
    values.append(WeightedModulo(values, 9, 11));

    // At most seven modules a character and its gap.
    QString modules;
    modules.reserve(7 * (values.size() + 2));
    appendPattern(modules, kStartStop, u'2');
    modules += u'0';
    marks.LeftStart = int(modules.size()) + 1;
    for (int v : values) {
        appendPattern(modules, v);
        modules += u'0';
    }
    marks.LeftEnd = int(modules.size()) - 1;
    appendPattern(modules, kStartStop, u'2');
    return modules;
}
