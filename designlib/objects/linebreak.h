#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// How far each character of a text advances, in pixels with their
// fractions: one entry per UTF-16 unit, a character's advance on its first
// unit and 0 on the second unit of a surrogate pair.  A run of characters
// is as wide as its advances summed in order and rounded to the nearest
// pixel (halves to even); no advance is negative.  Line breaking asks only
// this, once per source line, so the breaking rules hold for any measure:
// a canvas's font (Canvas::charAdvances), or a fixed table in tests.
using TextAdvancesFunction = std::function<QList<qreal>(const QString &)>;

// The text split at its line breaks: CR LF, CR or LF.  An empty text gives
// no line.
QStringList SplitSourceLines(const QString &text);

// Breaks every source line into display lines at most maxWidth wide: an
// empty source line stays one empty display line, any other goes through
// SplitLineToWidth.
void SplitLinesToWidth(const QStringList &source, QStringList &dest, const TextAdvancesFunction &advances,
                       bool wordUnit, int maxWidth);

// Breaks one line: each display line is the longest start that fits; in
// word units it ends at the last blank that fits, unless the start holds
// no blank (a word wider than the line is broken between characters).  A
// character wider than the line still takes a line of its own, so the
// breaking always advances; a character is a whole code point.  Blanks
// (" " only) are dropped at the end of a display line and at the start of
// the next; a piece made of blanks only gives no display line.  Each
// character is measured once and the widths of a line's starts are summed
// as the walk goes: the cost grows with the text's length alone.
void SplitLineToWidth(const QString &text, QStringList &dest, const TextAdvancesFunction &advances,
                      bool wordUnit, int maxWidth);
