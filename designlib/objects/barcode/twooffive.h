/*
 * Declares the per-symbology entry points of the 2 of 5 family in three groups: Complete functions
 * rewrite the text in place for a revision, Validate functions report through a BarcodeCheck and
 * return whether the text is acceptable, and Encode functions return the encoded pattern while
 * filling BarcodeMarks. Each takes the Symbology row it serves.
 */
#pragma once

#include "designlib/objects/barcode/symbology.h"

// 2 of 5 family: Interleaved 2 of 5 and the codes built on it (ITF, OPC,
// UPC-Shipping), and the discrete 2 of 5 codes (Industrial, IATA, Matrix,
// Datalogic, COOP, Invert).

void CompleteItf(const Symbology &row, QString &text, BarcodeRevision revision);
void CompleteOpc(const Symbology &row, QString &text, BarcodeRevision revision);
void CompleteUpcShipping(const Symbology &row, QString &text, BarcodeRevision revision);

// Interleaved validation has no Complete counterpart here; ITF, OPC and UPC-Shipping each get
// their own validator and completer.
bool ValidateInterleaved(const Symbology &row, const QString &text, BarcodeRevision revision,
                         BarcodeCheck &check);
bool ValidateItf(const Symbology &row, const QString &text, BarcodeRevision revision, BarcodeCheck &check);
bool ValidateOpc(const Symbology &row, const QString &text, BarcodeRevision revision, BarcodeCheck &check);
bool ValidateUpcShipping(const Symbology &row, const QString &text, BarcodeRevision revision,
                         BarcodeCheck &check);

QString EncodeInterleaved(const Symbology &row, const QString &text, const EncodeOptions &options,
                          BarcodeMarks &marks);
// UPC-Shipping has its own encoder, while ITF and OPC have none of their own.
QString EncodeUpcShipping(const Symbology &row, const QString &text, const EncodeOptions &options,
                          BarcodeMarks &marks);
QString EncodeDiscrete25(const Symbology &row, const QString &text, const EncodeOptions &options,
                         BarcodeMarks &marks);
