#include "designlib/objects/barcode/code128.h"

#include "designlib/objects/barcode/checkdigits.h"
#include "designlib/objects/barcode/modules.h"
#include "designlib/objects/barcode/rules.h"

namespace {

// Bar and space widths of symbol values 0 to 105 and of the stop pattern:
// ISO/IEC 15417 (Code 128), Table 1.
const char *const kCode128Widths[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213",  "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122",  "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221",  "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313",  "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321",  "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121",  "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421",  "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114",  "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212",  "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311",  "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};

enum : int { Fnc1 = 102, StartA = 103, StartB = 104, StartC = 105, Stop = 106 };

// Code sets A and B agree on the values of space to "_" (0 to 63); from 64
// set A holds control characters where set B holds "`", the lower case
// letters and "{|}~".
constexpr int kFirstSetBOnly = 64;

// Every symbol but the stop is 11 modules wide, the stop 13.
constexpr int kSymbolModules = 11;
constexpr int kStopModules = 13;

QString code128Modules(int start, const QList<int> &values, BarcodeMarks &marks)
{
    QString modules;
    modules.reserve(kSymbolModules * (values.size() + 2) + kStopModules);
    AppendWidths(modules, kCode128Widths[start], u'2');
    marks.LeftStart = int(modules.size()) + 1;
    for (int v : values)
        AppendWidths(modules, kCode128Widths[std::max(0, v)]);
    AppendWidths(modules, kCode128Widths[Code128Check(start, values)]);
    marks.LeftEnd = int(modules.size()) - 1;
    AppendWidths(modules, kCode128Widths[Stop], u'2');
    return modules;
}

} // namespace

QString EncodeCode128(const Symbology &row, const QString &text, const EncodeOptions &, BarcodeMarks &marks)
{
    const bool digitPairs = !text.isEmpty() && text.size() % 2 == 0 &&
                            std::all_of(text.begin(), text.end(), [](QChar c) { return DigitOf(c) >= 0; });
    if (!digitPairs)
        return code128Modules(StartB, ValuesIn(text, row.charsetView()), marks);
    QList<int> values;
    for (qsizetype i = 0; i < text.size(); i += 2)
        values.append(DigitOf(text[i]) * 10 + DigitOf(text[i + 1]));
    return code128Modules(StartC, values, marks);
}

QString EncodeEan128(const Symbology &row, const QString &text, const EncodeOptions &, BarcodeMarks &marks)
{
    QList<int> values = ValuesIn(text, row.charsetView());
    // FNC1 right after the start marks the data as GS1 element strings.
    // Start A unless a character exists only in code set B: in set A those
    // values are control characters, and a scanner would return them.
    const bool needsSetB =
        std::any_of(values.begin(), values.end(), [](int v) { return v >= kFirstSetBOnly; });
    values.prepend(Fnc1);
    return code128Modules(needsSetB ? StartB : StartA, values, marks);
}
