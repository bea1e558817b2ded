#include "designlib/objects/barcode/checkdigits.h"

#include "designlib/objects/barcode/modules.h"
#include "designlib/objects/barcode/rules.h"

#include <algorithm>

namespace {

int digitValue(QChar c)
{
    return std::max(0, DigitOf(c));
}

QChar digitChar(int value)
{
    return QChar(u'0' + value);
}

} // namespace

QChar Gs1Mod10(QStringView digits)
{
    int sum = 0;
    int weight = 3;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += weight * digitValue(digits[i]);
        weight = 4 - weight;
    }
    return digitChar((10 - sum % 10) % 10);
}

QChar Isbn10Check(QStringView text)
{
    const QString digits = WithoutDashes(text).left(9);
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i)
        sum += int(i + 1) * digitValue(digits[i]);
    const int check = sum % 11;
    return check == 10 ? QChar(u'X') : digitChar(check);
}

QChar IssnCheck(QStringView text)
{
    const QString digits = WithoutDashes(text).left(7);
    int sum = 0;
    for (qsizetype i = 0; i < digits.size() && DigitOf(digits[i]) >= 0; ++i)
        sum += int(8 - i) * digitValue(digits[i]);
    const int r = sum % 11;
    const int check = r == 0 ? 0 : 11 - r;
    return check == 10 ? QChar(u'X') : digitChar(check);
}

QChar LuhnCheck(QStringView digits)
{
    int sum = 0;
    for (qsizetype i = 0; i < digits.size() && i < 9; ++i) {
        int d = digitValue(digits[i]);
        if (i % 2 == 0) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        sum += d;
    }
    return digitChar((10 - sum % 10) % 10);
}

QChar PznCheck(QStringView digits)
{
    int sum = 0;
    for (qsizetype i = 0; i < digits.size() && i < 6; ++i)
        sum += int(i + 2) * digitValue(digits[i]);
    return digitChar(sum % 11);
}

QChar MsiMod10(QStringView text)
{
    int sum = 0;
    bool doubled = true; // the rightmost character is doubled
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const int value = std::max<int>(0, QStringView(u"0123456789ABCDEF").indexOf(text[i]));
        if (doubled)
            sum += 2 * value / 10 + 2 * value % 10;
        else
            sum += value;
        doubled = !doubled;
    }
    return digitChar((10 - sum % 10) % 10);
}

int WeightedModulo(const QList<int> &values, int maxWeight, int modulus)
{
    int sum = 0;
    int weight = 1;
    for (qsizetype i = values.size() - 1; i >= 0; --i) {
        sum = (sum + values[i] * weight) % modulus;
        weight = weight == maxWeight ? 1 : weight + 1;
    }
    return sum;
}

int CodabarMod16(const QList<int> &values)
{
    int sum = 0;
    for (int v : values)
        sum += v;
    return (16 - sum % 16) % 16;
}

int Code128Check(int startValue, const QList<int> &values)
{
    int sum = startValue;
    for (qsizetype i = 0; i < values.size(); ++i)
        sum = (sum + int(i + 1) * values[i]) % 103;
    return sum;
}
