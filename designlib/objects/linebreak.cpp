#include "designlib/objects/linebreak.h"

namespace {

// UTF-16 units of the character starting at i: a surrogate pair is one.
qsizetype charLength(const QString &text, qsizetype i)
{
    if (i + 1 < text.size() && text.at(i).isHighSurrogate() && text.at(i + 1).isLowSurrogate())
        return 2;
    return 1;
}

// UTF-16 units of the longest run of whole characters from the start that
// is at most maxWidth wide.  Widths grow with the text, so a binary search
// over the character boundaries finds it.
qsizetype fitLength(const QString &text, const TextWidthFunction &width, int maxWidth)
{
    QList<qsizetype> ends;
    ends.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        i += charLength(text, i);
        ends.append(i);
    }
    qsizetype lo = 0; // characters known to fit
    qsizetype hi = ends.size();
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (width(text.left(ends[mid - 1])) <= maxWidth)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo == 0 ? 0 : ends[lo - 1];
}

QString trimmedRight(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

qsizetype leadingBlanks(const QString &s)
{
    qsizetype n = 0;
    while (n < s.size() && s.at(n) == QLatin1Char(' '))
        ++n;
    return n;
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

void SplitLinesToWidth(const QStringList &source, QStringList &dest, const TextWidthFunction &width,
                       bool wordUnit, int maxWidth)
{
    for (const QString &line : source) {
        if (line.isEmpty())
            dest.append(QString());
        else
            SplitLineToWidth(line, dest, width, wordUnit, maxWidth);
    }
}

void SplitLineToWidth(const QString &text, QStringList &dest, const TextWidthFunction &width, bool wordUnit,
                      int maxWidth)
{
    QString rest = text;
    while (!rest.isEmpty()) {
        qsizetype fit = fitLength(rest, width, maxWidth);
        if (fit == 0) {
            // Not even the first character fits: it takes the line anyway,
            // whole, so that breaking never stalls.
            fit = charLength(rest, 0);
        } else if (wordUnit && fit < rest.size()) {
            // The last blank within the fitting start ends the line; a
            // start without a blank is broken where it stops fitting.
            for (qsizetype p = fit; p >= 1; --p) {
                if (rest.at(p - 1) == QLatin1Char(' ')) {
                    fit = p;
                    break;
                }
            }
        }
        const QString piece = trimmedRight(rest.left(fit));
        if (!piece.isEmpty())
            dest.append(piece);
        rest.remove(0, fit);
        rest.remove(0, leadingBlanks(rest));
    }
}
