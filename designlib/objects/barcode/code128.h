#pragma once

#include "designlib/objects/barcode/symbology.h"

// Code 128 family: Code 128 (code sets B and C) and UCC/EAN 128 (GS1-128).

QString EncodeCode128(const Symbology &row, const QString &text, const EncodeOptions &options,
                      BarcodeMarks &marks);
QString EncodeEan128(const Symbology &row, const QString &text, const EncodeOptions &options,
                     BarcodeMarks &marks);
