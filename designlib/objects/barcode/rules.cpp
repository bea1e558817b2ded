/*
 * Implements the shared checks. Each returns true, or records the error, position and character
 * through Fail and returns false, so callers chain them with && and the first failure stops the
 * chain.
 */
#include "designlib/objects/barcode/rules.h"

#include <algorithm>

bool Fail(BarcodeCheck &check, TLastPaintError error, int position, QChar character)
{
    check.LastPaintError = error;
    check.position = position;
    check.character = character;
    return false;
}

namespace {

template <typename Charset>
bool charsetOk(QStringView text, Charset charset, BarcodeCheck &check, int from, int to)
{
    // The range is clipped at both ends. A from below 1 starts at 1, and a to past the text stops
    // at its end, so an empty text, or a from beyond the end, passes.
    const int last = std::min<int>(to, int(text.size()));
    for (int pos = std::max(from, 1); pos <= last; ++pos) {
        const QChar c = text[pos - 1];
        if (!charset.contains(c))
            return Fail(check, TLastPaintError::erCharOutOfSet, pos, c);
    }
    return true;
}

template <typename Table> QList<int> valuesIn(QStringView text, Table table)
{
    QList<int> values;
    values.reserve(text.size());
    for (QChar c : text)
        values.append(int(table.indexOf(c)));
    return values;
}

} // namespace

bool CharsetOk(QStringView text, QStringView charset, BarcodeCheck &check, int from, int to)
{
    return charsetOk(text, charset, check, from, to);
}

bool CharsetOk(QStringView text, QLatin1StringView charset, BarcodeCheck &check, int from, int to)
{
    return charsetOk(text, charset, check, from, to);
}

bool LengthOk(QStringView text, std::initializer_list<int> lengths, BarcodeCheck &check)
{
    // Only exact lengths pass. For example, {7, 8, 11, 14} rejects a text of 9 characters.
    if (std::find(lengths.begin(), lengths.end(), text.size()) != lengths.end())
        return true;
    return Fail(check, TLastPaintError::erBarcodeLengthInvalid);
}

bool BlankOk(QStringView text, int position, BarcodeCheck &check)
{
    // A text shorter than position passes, so the blank is demanded only once an add-on reaches
    // past it.
    if (text.size() < position || text[position - 1] == u' ')
        return true;
    return Fail(check, TLastPaintError::erCharMustBeSpace, position);
}

void PutCheckAt(QString &text, int n, QChar (*check)(QStringView before))
{
    // With n = 8, "1234567" first gains a blank, which is then replaced by the check of the seven
    // digits. A text shorter than n - 1 is left unchanged.
    if (text.size() == n - 1)
        text += u' ';
    if (text.size() >= n)
        text[n - 1] = check(QStringView(text).left(n - 1));
}

QString WithoutDashes(QStringView text)
{
    QString s = text.toString();
    s.remove(u'-');
    return s;
}

QList<int> ValuesIn(QStringView text, QStringView table)
{
    return valuesIn(text, table);
}

QList<int> ValuesIn(QStringView text, QLatin1StringView table)
{
    return valuesIn(text, table);
}
