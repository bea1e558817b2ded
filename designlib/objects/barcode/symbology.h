#pragma once

#include "designlib/objects/barcode/barcode.h"

// One row per symbology: everything the dispatch needs to know about it.
// The family files provide the three operations.

struct EncodeOptions
{
    bool showLabels = false;
    BarcodeRevision revision = BarcodeRevision::PhotoSheet;
};

struct Symbology;
using CompleteFn = void (*)(const Symbology &row, QString &text, BarcodeRevision revision);
using ValidateFn = bool (*)(const Symbology &row, const QString &text, BarcodeRevision revision,
                            BarcodeCheck &check);
using EncodeFn = QString (*)(const Symbology &row, const QString &text, const EncodeOptions &options,
                             BarcodeMarks &marks);

struct Symbology
{
    TTypBarCode type;
    const char *identifier;
    const char *name;
    const char *sample;
    const char *charset; // Latin-1; the position of a character is its value
    CompleteFn complete; // nullptr: the text is kept as typed
    ValidateFn validate; // nullptr: charset check of the whole text
    EncodeFn encode;

    QString charsetText() const { return QString::fromLatin1(charset); }
    QLatin1StringView charsetView() const { return QLatin1StringView(charset); }
};

// nullptr for a value outside the enumeration (a damaged design file).
const Symbology *SymbologyOf(TTypBarCode type);
