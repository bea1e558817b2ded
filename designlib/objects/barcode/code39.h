#pragma once

#include "designlib/objects/barcode/symbology.h"

// Code 39 family: Code 39, its full-ASCII extension and PZN.

QString EncodeCode39(const Symbology &row, const QString &text, const EncodeOptions &options,
                     BarcodeMarks &marks);
QString EncodeCode39Full(const Symbology &row, const QString &text, const EncodeOptions &options,
                         BarcodeMarks &marks);
QString EncodePzn(const Symbology &row, const QString &text, const EncodeOptions &options,
                  BarcodeMarks &marks);

// The characters of the set, less "*", the start and stop character.
bool ValidateCode39(const Symbology &row, const QString &text, BarcodeRevision revision, BarcodeCheck &check);
void CompletePzn(const Symbology &row, QString &text, BarcodeRevision revision);
bool ValidatePzn(const Symbology &row, const QString &text, BarcodeRevision revision, BarcodeCheck &check);

// The full-ASCII sequence of a character code 0 to 127, as Code 39 writes it
// ("+A" for "a"); Code 93 writes the same sequences with its shift symbols.
QString FullAsciiSequence(int code);
