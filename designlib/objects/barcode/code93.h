#pragma once

#include "designlib/objects/barcode/symbology.h"

// Code 93 and its full-ASCII extension.

QString EncodeCode93(const Symbology &row, const QString &text, const EncodeOptions &options,
                     BarcodeMarks &marks);
QString EncodeCode93Full(const Symbology &row, const QString &text, const EncodeOptions &options,
                         BarcodeMarks &marks);

// Symbol values 0 to 46 by character: the value table of Code 93 Standard.
extern const char kCode93Values[];
