#pragma once

#include "designlib/objects/barcode/symbology.h"

// Code 11.

extern const char kCode11Values[];

QString EncodeCode11(const Symbology &row, const QString &text, const EncodeOptions &options,
                     BarcodeMarks &marks);
