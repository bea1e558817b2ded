#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringView>

// Every check-character scheme of the symbologies, each written once.  Texts
// are taken as typed: a character that is not a digit counts as 0 unless a
// scheme says otherwise.

// GS1 mod 10 over all of digits: weights 3 and 1 alternating from the
// rightmost digit (weight 3).  EAN/UPC, ITF, UPC-Shipping.
QChar Gs1Mod10(QStringView digits);

// ISBN-10 (also used for ISMN texts): the first nine digits after dashes
// are removed, weights 1 to 9 from the left, sum mod 11; 10 is "X".
QChar Isbn10Check(QStringView text);

// ISSN: the first seven digits after dashes are removed, weights 8 down to 2;
// 11 - sum mod 11 (0 for 0); 10 is "X".  A non-digit ends the sum early.
QChar IssnCheck(QStringView text);

// Luhn over the first nine digits: digits in odd positions from the left are
// doubled.  OPC.
QChar LuhnCheck(QStringView digits);

// PZN: sum of (i + 1) x digit i for i = 1..6, mod 11, as the character
// 48 + remainder (":" for 10, a number that is never issued).
QChar PznCheck(QStringView digits);

// MSI mod 10: the digits in odd positions counted from the right are
// doubled (digits of the product added), the others added.  Hexadecimal
// characters A to F count with their values 10 to 15.
QChar MsiMod10(QStringView text);

// Weighted sum of values with weights 1, 2, ... maxWeight, 1, 2 ... from the
// rightmost value, mod modulus (Code 93, Code 11).
int WeightedModulo(const QList<int> &values, int maxWeight, int modulus);

// Codabar mod 16 over the values of every character, start and stop
// included: the value that brings the sum to a multiple of 16.
int CodabarMod16(const QList<int> &values);

// Code 128: (start value + sum of position x value) mod 103, positions from 1
// over the symbols after the start.
int Code128Check(int startValue, const QList<int> &values);
