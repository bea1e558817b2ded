#include "designlib/objects/linebreak.h"

#include "platform/core/numbers.h"

namespace {

// UTF-16 units of the character starting at i: a surrogate pair is one.
qsizetype charLength(const QString &text, qsizetype i)
{
    if (i + 1 < text.size() && text.at(i).isHighSurrogate() && text.at(i + 1).isLowSurrogate())
        return 2;
    return 1;
}

} // namespace

QStringList SplitSourceLines(const QString &text)
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // A text that ends in a line break has no empty line after it.
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

void SplitLinesToWidth(const QStringList &source, QStringList &dest, const TextAdvancesFunction &advances,
                       bool wordUnit, int maxWidth)
{
    for (const QString &line : source) {
        if (line.isEmpty())
            dest.append(QString());
        else
            SplitLineToWidth(line, dest, advances, wordUnit, maxWidth);
    }
}

void SplitLineToWidth(const QString &text, QStringList &dest, const TextAdvancesFunction &advances,
                      bool wordUnit, int maxWidth)
{
    const QList<qreal> widths = advances(text);
    const qsizetype n = text.size();
    qsizetype pos = 0;
    while (pos < n) {
        // The longest run of whole characters from pos that fits.
        qsizetype end = pos;
        qreal sum = 0;
        for (qsizetype i = pos; i < n;) {
            const qsizetype len = charLength(text, i);
            sum += i < widths.size() ? widths[i] : 0;
            if (RoundDouble(sum) > maxWidth)
                break;
            i += len;
            end = i;
        }
        if (end == pos) {
            // Not even the first character fits: it takes the line anyway,
            // whole, so that breaking never stalls.
            end = pos + charLength(text, pos);
        } else if (wordUnit && end < n) {
            // The last blank within the fitting start ends the line; a
            // start without a blank is broken where it stops fitting.
            for (qsizetype p = end; p > pos; --p) {
                if (text.at(p - 1) == QLatin1Char(' ')) {
                    end = p;
                    break;
                }
            }
        }
        qsizetype pieceEnd = end;
        while (pieceEnd > pos && text.at(pieceEnd - 1) == QLatin1Char(' '))
            --pieceEnd;
        if (pieceEnd > pos)
            dest.append(text.mid(pos, pieceEnd - pos));
        pos = end;
        while (pos < n && text.at(pos) == QLatin1Char(' '))
            ++pos;
    }
}
