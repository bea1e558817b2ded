#pragma once

#include "designlib/objects/barcode/symbology.h"

// POSTNET, the US ZIP code bar code of full and half bars.

bool ValidatePostNet(const Symbology &row, const QString &text, BarcodeRevision revision,
                     BarcodeCheck &check);
QString EncodePostNet(const Symbology &row, const QString &text, const EncodeOptions &options,
                      BarcodeMarks &marks);
