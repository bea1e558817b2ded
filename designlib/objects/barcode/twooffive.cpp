#include "designlib/objects/barcode/twooffive.h"

#include "designlib/objects/barcode/checkdigits.h"
#include "designlib/objects/barcode/modules.h"
#include "designlib/objects/barcode/rules.h"

namespace {

const int kQuietZone = 10;

// Interleaved 2 of 5, ISO/IEC 16390: start = narrow bar, space, bar, space;
// digit pairs, the first digit in the bars and the second in the spaces;
// stop = wide bar, narrow space, narrow bar.  A trailing odd digit has no
// partner and is left out.
QString interleavedModules(QStringView digits, int *stopIndex = nullptr)
{
    // A digit pair is 14 modules: two of its five bars and two of its five
    // spaces are wide.
    QString modules;
    modules.reserve(2 * kQuietZone + 8 + 7 * digits.size());
    AppendRun(modules, kQuietZone, u' ');
    modules += QLatin1String("1010");
    for (qsizetype i = 0; i + 1 < digits.size(); i += 2) {
        const char *bars = kTwoOfFive[std::max(0, DigitOf(digits[i]))];
        const char *spaces = kTwoOfFive[std::max(0, DigitOf(digits[i + 1]))];
        for (int k = 0; k < 5; ++k) {
            AppendRun(modules, bars[k] == '1' ? 2 : 1, u'1');
            AppendRun(modules, spaces[k] == '1' ? 2 : 1, u'0');
        }
    }
    if (stopIndex)
        *stopIndex = int(modules.size());
    modules += QLatin1String("1101");
    AppendRun(modules, kQuietZone, u' ');
    return modules;
}

void setTextArea(BarcodeMarks &marks, int stopIndex)
{
    marks.LeftStart = kQuietZone + 4 + 1;
    marks.LeftEnd = stopIndex - 1;
}

// The discrete 2 of 5 codes: how each draws a digit, and its start and stop
// patterns.
struct Discrete25
{
    TTypBarCode type;
    const char *const *digits; // two-of-five table
    enum Layout { BarsOnly, BarsAndSpaces } layout;
    int wide;      // modules of a wide element
    bool inverted; // bars and spaces exchanged
    const char *start;
    const char *stop;
};

// Industrial and IATA 2 of 5 carry the digit in five bars with narrow
// spaces; Matrix, Datalogic and COOP 2 of 5 in three bars and two spaces,
// followed by a narrow gap.  Invert is IATA with bars and spaces exchanged.
const Discrete25 kDiscrete25[] = {
    {bc25Industrial, kTwoOfFive, Discrete25::BarsOnly, 2, false, "22022020", "2202022"},
    {bc25IATA, kTwoOfFive, Discrete25::BarsOnly, 3, false, "2020", "22202"},
    {bc25Invert, kTwoOfFive, Discrete25::BarsOnly, 3, true, "20002000202", "0002020002"},
    {bc25Matrix, kTwoOfFive, Discrete25::BarsAndSpaces, 2, false, "22202020", "2220202"},
    {bc25Datalogic, kTwoOfFive, Discrete25::BarsAndSpaces, 2, false, "2020", "2202"},
    {bc25Coop, kTwoOfFive74210, Discrete25::BarsAndSpaces, 2, false, "220220", "20022"},
};

void appendDigit(QString &modules, const Discrete25 &code, int digit)
{
    const char *pattern = code.digits[digit];
    if (code.layout == Discrete25::BarsAndSpaces) {
        AppendNarrowWide(modules, pattern, code.wide);
        modules += u'0';
        return;
    }
    const qsizetype from = modules.size();
    AppendBars(modules, pattern, code.wide);
    if (code.inverted)
        for (qsizetype i = from; i < modules.size(); ++i)
            modules[i] = modules[i] == u'1' ? u'0' : u'1';
}

} // namespace

void CompleteItf(const Symbology &, QString &text, BarcodeRevision)
{
    const qsizetype size = text.size();
    if (size == 5 || size == 13 || size == 15)
        text += u' ';
    if (text.size() == 6 || text.size() == 14 || text.size() == 16)
        text.back() = Gs1Mod10(QStringView(text).chopped(1));
}

void CompleteOpc(const Symbology &, QString &text, BarcodeRevision)
{
    PutCheckAt(text, 10, LuhnCheck);
}

void CompleteUpcShipping(const Symbology &, QString &text, BarcodeRevision)
{
    PutCheckAt(text, 14, Gs1Mod10);
}

bool ValidateInterleaved(const Symbology &row, const QString &text, BarcodeRevision, BarcodeCheck &check)
{
    if (!CharsetOk(text, row.charsetText(), check))
        return false;
    return text.size() % 2 == 0 || Fail(check, TLastPaintError::erCountCharMustBeEven);
}

bool ValidateItf(const Symbology &row, const QString &text, BarcodeRevision, BarcodeCheck &check)
{
    // Only digits can be interleaved; anything else is refused rather than
    // drawn as something it is not.
    return LengthOk(text, {6, 14, 16}, check) && CharsetOk(text, row.charsetText(), check);
}

bool ValidateOpc(const Symbology &row, const QString &text, BarcodeRevision, BarcodeCheck &check)
{
    return LengthOk(text, {10}, check) && CharsetOk(text, row.charsetText(), check);
}

bool ValidateUpcShipping(const Symbology &row, const QString &text, BarcodeRevision, BarcodeCheck &check)
{
    const QString charset = row.charsetText();
    return LengthOk(text, {14, 21}, check) && CharsetOk(text, charset, check, 1, 14) &&
           CharsetOk(text, charset, check, 16, 21);
}

QString EncodeInterleaved(const Symbology &, const QString &text, const EncodeOptions &, BarcodeMarks &marks)
{
    int stopIndex = 0;
    const QString modules = interleavedModules(text, &stopIndex);
    setTextArea(marks, stopIndex);
    return modules;
}

QString EncodeUpcShipping(const Symbology &, const QString &text, const EncodeOptions &, BarcodeMarks &marks)
{
    int stopIndex = 0;
    QString modules = interleavedModules(QStringView(text).left(14), &stopIndex);
    setTextArea(marks, stopIndex);
    QString addOn;
    if (text.size() > 15) {
        addOn = interleavedModules(QStringView(text).mid(15, 6));
        addOn[0] = u'X';
        modules += QString(9, u' ') + addOn;
    }
    marks.AddOnMark = int(modules.size() - addOn.size()) + 20;
    return modules;
}

QString EncodeDiscrete25(const Symbology &row, const QString &text, const EncodeOptions &,
                         BarcodeMarks &marks)
{
    const Discrete25 &code = *std::find_if(std::begin(kDiscrete25), std::end(kDiscrete25),
                                           [&](const Discrete25 &c) { return c.type == row.type; });
    QString modules = QLatin1String(code.start);
    marks.LeftStart = int(modules.size()) + 1;
    for (QChar c : text)
        appendDigit(modules, code, std::max(0, DigitOf(c)));
    marks.LeftEnd = int(modules.size()) - 1;
    return modules + QLatin1String(code.stop);
}
