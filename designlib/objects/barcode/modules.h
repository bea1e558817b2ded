#pragma once

#include <QString>
#include <QStringView>

// Turning the element patterns in which the standards publish their
// characters into module strings, and the digit tables several families
// share.  Bars are written with the given bar code ('1', or '2' for start and
// stop patterns), spaces with '0'.

// The encoders write into one string sized up front: each helper appends
// its modules in place, without a string of its own per character.

// Element widths in modules, bar first, alternating: "211214".
void AppendWidths(QString &modules, const char *widths, QChar bar = u'1');

// Narrow (0) / wide (1) elements, bar first, alternating; a wide element is
// `wide` modules, a narrow one a single module.
void AppendNarrowWide(QString &modules, const char *pattern, int wide = 2, QChar bar = u'1');

// Narrow (0) / wide (1) bars only, each followed by a narrow space, for the
// 2 of 5 codes that carry no information in their spaces.
void AppendBars(QString &modules, const char *pattern, int wide, QChar bar = u'1');

// count modules of one code.
inline void AppendRun(QString &modules, qsizetype count, QChar code)
{
    modules.resize(modules.size() + count, code);
}

// Two-of-five digit patterns (wide element 1), weights 1-2-4-7-parity:
// ISO/IEC 16390 (Interleaved 2 of 5), character table.  The same assignment is used
// by Industrial, Matrix, IATA and Datalogic 2 of 5.
extern const char *const kTwoOfFive[10];

// Two-of-five digit patterns, weights 7-4-2-1-0 (1 = full bar): the POSTNET
// assignment of the USPS (Publication 25, "POSTNET code"), also the digit
// assignment of COOP 2 of 5.
extern const char *const kTwoOfFive74210[10];

// The digit value of c, or -1.
inline int DigitOf(QChar c)
{
    return c.isDigit() && c.unicode() < 128 ? c.unicode() - u'0' : -1;
}
