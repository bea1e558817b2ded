/*
 * Declares the MSI/Plessey validation and encoding functions named in the symbology table.
 */
#pragma once

#include "designlib/objects/barcode/symbology.h"

// MSI/Plessey.

bool ValidateMsi(const Symbology &row, const QString &text, BarcodeRevision revision, BarcodeCheck &check);
QString EncodeMsi(const Symbology &row, const QString &text, const EncodeOptions &options,
                  BarcodeMarks &marks);
