#pragma once

#include "designlib/objects/barcode/barcode.h"

#include <QLatin1StringView>
#include <QList>
#include <QStringView>
#include <initializer_list>

// Building blocks of validation and completion shared by the families.
// Positions are 1-based, as the error position reported to the user.

// Records a failure and returns false, so a rule can end with "return fail(...)".
bool Fail(BarcodeCheck &check, TLastPaintError error, int position = 0, QChar character = {});

// Every character of positions from..to (clipped to the text) is in charset.
bool CharsetOk(QStringView text, QStringView charset, BarcodeCheck &check, int from = 1, int to = 1 << 30);
bool CharsetOk(QStringView text, QLatin1StringView charset, BarcodeCheck &check, int from = 1,
               int to = 1 << 30);

bool LengthOk(QStringView text, std::initializer_list<int> lengths, BarcodeCheck &check);

// A text that reaches position must have a blank there.
bool BlankOk(QStringView text, int position, BarcodeCheck &check);

// The common completion of fixed-length codes: a text one short of the check
// position n gets a blank, and any text that reaches n has its character n
// replaced by the check computed from the characters before it.
void PutCheckAt(QString &text, int n, QChar (*check)(QStringView before));

// The text with every dash removed.
QString WithoutDashes(QStringView text);

// Code values of a text: the position of each character in the value table.
QList<int> ValuesIn(QStringView text, QStringView table);
QList<int> ValuesIn(QStringView text, QLatin1StringView table);
