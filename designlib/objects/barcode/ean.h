#pragma once

#include "designlib/objects/barcode/symbology.h"

// EAN/UPC family: EAN-8, EAN-13, UPC-A, UPC-E, their 2- and 5-digit add-ons,
// and the codes drawn as EAN-13 or EAN-8 (ISBN, ISSN, ISMN, JAN).

void CompleteEan8(const Symbology &row, QString &text, BarcodeRevision revision);
void CompleteEan13(const Symbology &row, QString &text, BarcodeRevision revision);
void CompleteJan(const Symbology &row, QString &text, BarcodeRevision revision);
void CompleteUpcA(const Symbology &row, QString &text, BarcodeRevision revision);
void CompleteUpcE(const Symbology &row, QString &text, BarcodeRevision revision);
void CompleteIsbn(const Symbology &row, QString &text, BarcodeRevision revision);
void CompleteIsmn(const Symbology &row, QString &text, BarcodeRevision revision);
void CompleteIssn(const Symbology &row, QString &text, BarcodeRevision revision);

bool ValidateEan8(const Symbology &row, const QString &text, BarcodeRevision revision, BarcodeCheck &check);
bool ValidateEan13(const Symbology &row, const QString &text, BarcodeRevision revision, BarcodeCheck &check);
bool ValidateUpcA(const Symbology &row, const QString &text, BarcodeRevision revision, BarcodeCheck &check);
bool ValidateUpcE(const Symbology &row, const QString &text, BarcodeRevision revision, BarcodeCheck &check);
bool ValidateIsbn(const Symbology &row, const QString &text, BarcodeRevision revision, BarcodeCheck &check);
bool ValidateIsmn(const Symbology &row, const QString &text, BarcodeRevision revision, BarcodeCheck &check);
bool ValidateIssn(const Symbology &row, const QString &text, BarcodeRevision revision, BarcodeCheck &check);

QString EncodeEan8(const Symbology &row, const QString &text, const EncodeOptions &options,
                   BarcodeMarks &marks);
// EAN-13 itself and, through ToEan13Digits, the book numbers and JAN-13.
QString EncodeEan13(const Symbology &row, const QString &text, const EncodeOptions &options,
                    BarcodeMarks &marks);
QString EncodeUpcA(const Symbology &row, const QString &text, const EncodeOptions &options,
                   BarcodeMarks &marks);
QString EncodeUpcE(const Symbology &row, const QString &text, const EncodeOptions &options,
                   BarcodeMarks &marks);

// The UPC-A digits (number system, ten digits) that a UPC-E text (number
// system and six digits) stands for, by the zero-suppression rule.
QString UpcEToUpcA(QStringView systemAndSix);
