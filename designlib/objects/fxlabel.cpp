/*
 * Expands the function label's template by replacing each field code, in a fixed order, with a
 * serial number or part of the date and time read from a settable clock. UpdateCaption expands the
 * template with StartNo for the designer. PrintTo expands it with CurrentNo and, when PrintTextBox
 * returns true and AutoIncrement is set, advances CurrentNo by StepNo through NextSerial. Until
 * ResetSerial runs, CurrentNo keeps its last value, which is 0 for a new label.
 */
#include "designlib/objects/fxlabel.h"

#include "designlib/objects/textlabelhost.h"
#include "designlib/objects/texttable.h"

#include <QLocale>
#include <array>

namespace {

constexpr std::uint32_t kTextFxKind = 16;

enum class Field { Serial, HexSerial, Date1, Date2, Date3, Date4, Time1, Time2, Time3 };

struct FieldCode
{
    const char16_t *code;
    Field field;
};

// Replaced in this order; no replacement holds a code, so each loop ends.
constexpr std::array<FieldCode, 9> kFieldCodes{{
    {u"{SERIALNO}", Field::Serial},
    {u"{HEX-SERIALNO}", Field::HexSerial},
    {u"{DATE:1}", Field::Date1},
    {u"{DATE:2}", Field::Date2},
    {u"{DATE:3}", Field::Date3},
    {u"{DATE:4}", Field::Date4},
    {u"{TIME:1}", Field::Time1},
    {u"{TIME:2}", Field::Time2},
    {u"{TIME:3}", Field::Time3},
}};

// The width is a minimum, so a larger value is not cut: 7 becomes "07" and 2007 stays "2007".
QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString dayWithSuffix(int day)
{
    const char *suffix = "th";
    // Only the days listed get st, nd or rd, so 11, 12 and 13 fall through to th. For example, 22
    // gives "22nd" and 12 gives "12th".
    if (day == 1 || day == 21 || day == 31)
        suffix = "st";
    else if (day == 2 || day == 22)
        suffix = "nd";
    else if (day == 3 || day == 23)
        suffix = "rd";
    return QString::number(day) + QLatin1String(suffix);
}

} // namespace

TVLFxLabel::TVLFxLabel(DesignHost *owner) : TVLCustomLabel(owner)
{
    SetObjectType(TObjectType::otFxLabel);
    SetKindName(GetLanguageText(kTextFxKind));
    // Centred from the start, without marking the design modified.
    SetAlignmentRaw(TAlignment::taCenter);
}

void TVLFxLabel::SetClock(Clock clock)
{
    m_clock = std::move(clock);
}

QDateTime TVLFxLabel::now() const
{
    // An empty std::function tests false, so a label without a clock reads the system time.
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

QString TVLFxLabel::serialText(std::int32_t number, bool hex) const
{
    // At least NumberWidth digits, zeros in front; a minus sign stays ahead
    // of the digits.  Hexadecimal shows the 32-bit pattern of the number.
    const int width = qMax(1, m_numberWidth);
    if (hex)
        return QStringLiteral("%1")
            .arg(static_cast<std::uint32_t>(number), width, 16, QLatin1Char('0'))
            .toUpper();
    // The magnitude is taken in 64 bits, so the lowest 32-bit value negates without overflow. For
    // example, -5 at width 3 gives "-005".
    const QString digits = QStringLiteral("%1").arg(
        static_cast<qlonglong>(number < 0 ? -static_cast<qlonglong>(number) : number), width, 10,
        QLatin1Char('0'));
    return number < 0 ? QLatin1Char('-') + digits : digits;
}

QString TVLFxLabel::EnglishDate(const QDate &date)
{
    static constexpr std::array<const char *, 7> kDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char *, 12> kMonths{"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
    // An invalid date (a clock without a date) has no month to name: its
    // month 0 would index before the table.
    if (!date.isValid())
        return {};
    // Qt numbers the days Monday 1 to Sunday 7.
    const QString dayOfWeek = QLatin1String(kDays[date.dayOfWeek() % 7]);
    // The month indexes its table from 0, so March, month 3, reads kMonths[2].
    return dayOfWeek + QStringLiteral(", ") + QLatin1String(kMonths[date.month() - 1]) + QLatin1Char(' ') +
           dayWithSuffix(date.day()) + QStringLiteral(", ") + QString::number(date.year());
}

QString TVLFxLabel::EnglishDate() const
{
    return EnglishDate(now().date());
}

QString TVLFxLabel::ExpandFields(const QString &templ, std::int32_t number) const
{
    QString text = templ;
    for (const FieldCode &fc : kFieldCodes) {
        const QString code = QString::fromUtf16(fc.code);
        // The search restarts at the start of the text after each change, so every occurrence is
        // replaced, not only the first.
        for (qsizetype at = text.indexOf(code); at >= 0; at = text.indexOf(code)) {
            QString value;
            // Each occurrence reads the clock anew.
            const QDateTime t =
                fc.field == Field::Serial || fc.field == Field::HexSerial ? QDateTime() : now();
            switch (fc.field) {
            case Field::Serial:
                value = serialText(number, false);
                break;
            case Field::HexSerial:
                value = serialText(number, true);
                break;
            case Field::Date1:
                // Only the last two year digits are kept, so 2007 gives "07".
                value = twoDigits(t.date().year() % 100) + QLatin1Char('-') + twoDigits(t.date().month()) +
                        QLatin1Char('-') + twoDigits(t.date().day());
                break;
            case Field::Date2:
                value = QStringLiteral("%1").arg(t.date().year(), 4, 10, QLatin1Char('0')) +
                        QLatin1Char('-') + twoDigits(t.date().month()) + QLatin1Char('-') +
                        twoDigits(t.date().day());
                break;
            case Field::Date3:
                // The result depends on the system locale, so the same date may print differently
                // on another machine.
                value = QLocale::system().toString(t.date(), QLocale::LongFormat);
                break;
            case Field::Date4:
                value = EnglishDate(t.date());
                break;
            case Field::Time1:
                value = twoDigits(t.time().hour()) + QLatin1Char(':') + twoDigits(t.time().minute());
                break;
            case Field::Time2: {
                const int h = t.time().hour();
                // Hour 0 shows as "AM 12", 12 as "PM 12" and 13 as "PM 01".
                const int h12 = h % 12 == 0 ? 12 : h % 12;
                value = QLatin1String(h < 12 ? "AM " : "PM ") + twoDigits(h12) + QLatin1Char(':') +
                        twoDigits(t.time().minute());
                break;
            }
            case Field::Time3:
                value = twoDigits(t.time().hour()) + QLatin1Char(':') + twoDigits(t.time().minute()) +
                        QLatin1Char(':') + twoDigits(t.time().second());
                break;
            }
            // The code is replaced in place at the position found, and the value may be longer or
            // shorter than the code.
            text.replace(at, code.size(), value);
        }
    }
    return text;
}

void TVLFxLabel::UpdateCaption()
{
    // The caption always shows StartNo, never the number of the next printed copy.
    SetCaption(ExpandFields(m_tokenStr, m_startNo));
}

bool TVLFxLabel::Edit(EditAction action)
{
    // Only a new label and the properties command open the dialog; any
    // other action (in-place editing, a symbol to insert) is not the
    // function label's and does nothing.
    if (action != EditAction::Create && action != EditAction::Properties)
        return false;
    TextLabelHost *host = TextHost();
    // With no host nothing opens and the answer is false, so the label is treated like a cancelled
    // one.
    return host && host->editProperties(*this);
}

void TVLFxLabel::PrintTo(TVLPDocument &document, Extended cellLeft, Extended cellTop, Extended clipAdjustX,
                         Extended clipAdjustY)
{
    // The number advances only when PrintTextBox returns true and AutoIncrement is set; otherwise
    // the next copy repeats this number.
    if (PrintTextBox(document, cellLeft, cellTop, clipAdjustX, clipAdjustY,
                     ExpandFields(m_tokenStr, m_currentNo)) &&
        m_autoIncrement)
        NextSerial();
}
