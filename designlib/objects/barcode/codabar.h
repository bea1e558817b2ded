#pragma once

#include "designlib/objects/barcode/symbology.h"

// Codabar and ABC Codabar.

// Character values 0 to 19 by character.
extern const char kCodabarValues[];

bool ValidateCodabar(const Symbology &row, const QString &text, BarcodeRevision revision,
                     BarcodeCheck &check);
QString EncodeCodabar(const Symbology &row, const QString &text, const EncodeOptions &options,
                      BarcodeMarks &marks);
QString EncodeAbcCodabar(const Symbology &row, const QString &text, const EncodeOptions &options,
                         BarcodeMarks &marks);
