#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The width in pixels a text takes when drawn.  Line breaking asks only
// this, so the breaking rules hold for any measure: a canvas's font, or a
// fixed table in tests.  Widths must not shrink as a text grows.
using TextWidthFunction = std::function<int(const QString &)>;

// The text split at its line breaks: CR LF, CR or LF.  An empty text gives
// no line.
QStringList SplitSourceLines(const QString &text);

// Breaks every source line into display lines at most maxWidth wide: an
// empty source line stays one empty display line, any other goes through
// SplitLineToWidth.
void SplitLinesToWidth(const QStringList &source, QStringList &dest, const TextWidthFunction &width,
                       bool wordUnit, int maxWidth);

// Breaks one line: each display line is the longest start that fits; in
// word units it ends at the last blank that fits, unless the start holds
// no blank (a word wider than the line is broken between characters).  A
// character wider than the line still takes a line of its own, so the
// breaking always advances; a character is a whole code point.  Blanks
// (" " only) are dropped at the end of a display line and at the start of
// the next; a piece made of blanks only gives no display line.
void SplitLineToWidth(const QString &text, QStringList &dest, const TextWidthFunction &width, bool wordUnit,
                      int maxWidth);
