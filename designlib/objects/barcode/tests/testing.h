/*
 * Wraps the barcode API so tests get results by return value. Completion, module strings and marks
 * are returned directly, and the outputs they do not need are thrown away. Verdict and
 * ExpectVerdict compare a validation outcome field by field, and the PrintTo overloads make gtest
 * failure messages show quoted strings, mark tuples and error numbers.
 */
#pragma once

#include "designlib/objects/barcode/barcode.h"

#include <QString>
#include <gtest/gtest.h>
#include <ostream>

// Small helpers shared by the family tests.

inline QString Completed(TTypBarCode type, QString text,
                         BarcodeRevision revision = BarcodeRevision::PhotoSheet)
{
    // text is taken by value, so completing it in place leaves the caller's string unchanged.
    CompleteBarCode(type, text, revision);
    return text;
}

inline QString Modules(TTypBarCode type, const QString &text, bool showLabels = false)
{
    BarcodeMarks marks;
    BarcodeCheck check;
    // The marks and check filled by the encoder are discarded; only the module string is returned.
    return BuildModules(type, text, showLabels, marks, check);
}

inline BarcodeMarks MarksOf(TTypBarCode type, const QString &text, bool showLabels = false)
{
    BarcodeMarks marks;
    BarcodeCheck check;
    BuildModules(type, text, showLabels, marks, check);
    return marks;
}

// A validation outcome as the tables write it.
struct Verdict
{
    bool valid;
    TLastPaintError error;
    // position and character default to 0 and an empty QChar, so a table row for valid text can
    // give only the first two fields.
    int position = 0;
    QChar character = {};
};

inline void ExpectVerdict(TTypBarCode type, const QString &text, const Verdict &expected,
                          BarcodeRevision revision = BarcodeRevision::PhotoSheet)
{
    BarcodeCheck check;
    const bool valid = BarCodeValid(type, text, check, revision);
    // Each failed expectation is labelled with the type identifier and the quoted text.
    const std::string where = BarcodeTypeIdentifier(type).toStdString() + " \"" + text.toStdString() + "\"";
    EXPECT_EQ(valid, expected.valid) << where;
    EXPECT_EQ(check.LastPaintError, expected.error) << where;
    EXPECT_EQ(check.position, expected.position) << where;
    EXPECT_EQ(check.character, expected.character) << where;
}

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const BarcodeMarks &m, std::ostream *os)
{
    *os << '{' << m.LeftStart << ", " << m.LeftEnd << ", " << m.RightStart << ", " << m.RightEnd << ", "
        << m.AddOnMark << ", " << m.GuardEndMark << '}';
}
// Errors are printed as their numeric value.
inline void PrintTo(TLastPaintError e, std::ostream *os)
{
    *os << "error " << int(e);
}

using E = TLastPaintError;
