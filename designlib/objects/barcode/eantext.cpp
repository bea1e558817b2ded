// Completion and validation of the EAN/UPC family, and the EAN-13 digits of
// the book and music numbers.

#include "designlib/objects/barcode/checkdigits.h"
#include "designlib/objects/barcode/ean.h"
#include "designlib/objects/barcode/rules.h"

namespace {

bool photoSheetIsbn(const Symbology &row, BarcodeRevision revision)
{
    return row.type == bcISBN && revision == BarcodeRevision::PhotoSheet;
}

// The prefix an ISBN text may carry in front of its ISBN-10 part.
QString isbnPrefix(const QString &text)
{
    if (!text.startsWith(u"978"))
        return {};
    return text.size() > 3 && text[3] == u'-' ? QStringLiteral("978-") : QStringLiteral("978");
}

// ISBN-10 and ISMN texts keep their own check character (not the EAN one):
// "89-5674-316" becomes "89-5674-316-9".
void completeTenDigitNumber(QString &text)
{
    if (text.size() == 11)
        text += QStringLiteral("- ");
    else if (text.size() == 12)
        text += u' ';
    if (text.size() >= 13)
        text[12] = Isbn10Check(QStringView(text).left(12));
}

QChar gs1OfUpcE(QStringView before)
{
    return Gs1Mod10(UpcEToUpcA(before));
}

// Book and music numbers: dashes do not count, a blank separates an add-on.
bool validateTenDigitNumber(const QString &digits, const QString &charset, BarcodeCheck &check)
{
    if (digits.size() >= 11 && !BlankOk(digits, 11, check))
        return false;
    return LengthOk(digits, {10, 13, 16}, check) && CharsetOk(digits, charset, check, 1, 9) &&
           CharsetOk(digits, charset, check, 12, 16);
}

} // namespace

void CompleteEan8(const Symbology &, QString &text, BarcodeRevision)
{
    PutCheckAt(text, 8, Gs1Mod10);
}

void CompleteEan13(const Symbology &, QString &text, BarcodeRevision)
{
    PutCheckAt(text, 13, Gs1Mod10);
}

void CompleteJan(const Symbology &row, QString &text, BarcodeRevision)
{
    text = QStringLiteral("49") + text.mid(2);
    PutCheckAt(text, row.type == bcJAN8 ? 8 : 13, Gs1Mod10);
}

void CompleteUpcA(const Symbology &, QString &text, BarcodeRevision)
{
    PutCheckAt(text, 12, Gs1Mod10);
}

void CompleteUpcE(const Symbology &row, QString &text, BarcodeRevision)
{
    // UPC-E1 symbols are number system 1 by their parity, so their text and
    // check digit must say so, or scanners read a different number.
    const QChar system = row.type == bcUPCE1 ? u'1' : u'0';
    if (text.size() == 6)
        text.prepend(system);
    else if (row.type == bcUPCE1 && text.size() >= 7)
        text[0] = system;
    PutCheckAt(text, 8, gs1OfUpcE);
}

void CompleteIsbn(const Symbology &row, QString &text, BarcodeRevision revision)
{
    const QString prefix = photoSheetIsbn(row, revision) ? isbnPrefix(text) : QString();
    QString number = text.mid(prefix.size());
    completeTenDigitNumber(number);
    text = prefix + number;
}

void CompleteIsmn(const Symbology &, QString &text, BarcodeRevision)
{
    completeTenDigitNumber(text);
}

void CompleteIssn(const Symbology &, QString &text, BarcodeRevision)
{
    const int size = int(text.size());
    if (size <= 7)
        return;
    const int blank = int(text.indexOf(u' ')) + 1;
    const QString check = IssnCheck(text);
    const QString variant = QStringLiteral("00");
    // An ISSN is four digits, a dash, three digits and its check; "00" is the
    // variant of the EAN-13 it is drawn as, and an add-on follows a blank.
    if (text[4] == u'-') {
        if (size == 8)
            text += check + variant;
        else if (size == 9)
            text += variant;
        else if (size >= 11 && blank == 9)
            text = text.left(8) + check + variant + u' ' + text.mid(9);
        else if (size >= 11 && blank == 10)
            text = text.left(9) + variant + u' ' + text.mid(10);
    } else {
        if (size == 8)
            text += variant;
        else if (size >= 10 && blank == 8)
            text = text.left(7) + check + variant + u' ' + text.mid(8);
        else if (size >= 10 && blank == 9)
            text = text.left(8) + variant + u' ' + text.mid(9);
    }
}

bool ValidateEan8(const Symbology &row, const QString &text, BarcodeRevision, BarcodeCheck &check)
{
    const QString charset = row.charsetText();
    return LengthOk(text, {7, 8, 11, 14}, check) && CharsetOk(text, charset, check, 1, 8) &&
           CharsetOk(text, charset, check, 10, 14) && BlankOk(text, 9, check);
}

bool ValidateEan13(const Symbology &row, const QString &text, BarcodeRevision, BarcodeCheck &check)
{
    const QString charset = row.charsetText();
    return LengthOk(text, {12, 13, 16, 19}, check) && CharsetOk(text, charset, check, 1, 13) &&
           CharsetOk(text, charset, check, 15, 19) && BlankOk(text, 14, check);
}

bool ValidateUpcA(const Symbology &row, const QString &text, BarcodeRevision, BarcodeCheck &check)
{
    const QString charset = row.charsetText();
    return LengthOk(text, {11, 12, 15, 18}, check) && CharsetOk(text, charset, check, 1, 12) &&
           CharsetOk(text, charset, check, 14, 18) && BlankOk(text, 13, check);
}

bool ValidateUpcE(const Symbology &row, const QString &text, BarcodeRevision, BarcodeCheck &check)
{
    const QString charset = row.charsetText();
    if (!LengthOk(text, {8, 11, 14}, check) || !CharsetOk(text, charset, check, 1, 8) ||
        !CharsetOk(text, charset, check, 10, 14))
        return false;
    if (row.type == bcUPCE1)
        return text[0] == u'1' || Fail(check, TLastPaintError::erFirstCharMustBeOne);
    return text[0] == u'0' || Fail(check, TLastPaintError::erFirstCharMustBeZero);
}

bool ValidateIsbn(const Symbology &row, const QString &text, BarcodeRevision revision, BarcodeCheck &check)
{
    const QString prefix = photoSheetIsbn(row, revision) ? isbnPrefix(text) : QString();
    return validateTenDigitNumber(WithoutDashes(QStringView(text).mid(prefix.size())), row.charsetText(),
                                  check);
}

bool ValidateIsmn(const Symbology &row, const QString &text, BarcodeRevision, BarcodeCheck &check)
{
    return validateTenDigitNumber(WithoutDashes(text), row.charsetText(), check);
}

bool ValidateIssn(const Symbology &row, const QString &text, BarcodeRevision, BarcodeCheck &check)
{
    const QString digits = WithoutDashes(text);
    const QString charset = row.charsetText();
    if (digits.size() >= 11 && !digits.contains(u' '))
        return Fail(check, TLastPaintError::erCharMustBeSpace, 11);
    // Position 8 is the ISSN check (a digit or "X"); 9 and 10 are the
    // variant digits that go into the EAN-13.
    return LengthOk(digits, {10, 13}, check) && CharsetOk(digits, charset, check, 1, 7) &&
           CharsetOk(digits, charset, check, 9, 10) && CharsetOk(digits, charset, check, 12, 16);
}

QString ToEan13Digits(const QString &text, TTypBarCode type, BarcodeRevision revision)
{
    QString digits;
    switch (type) {
    case bcISBN:
        if (revision == BarcodeRevision::PhotoSheet && text.startsWith(u"978"))
            digits = WithoutDashes(text);
        else
            digits = QStringLiteral("978") + WithoutDashes(text);
        break;
    case bcISSN:
        digits = WithoutDashes(text);
        // The EAN-13 of an ISSN carries its seven digits and the two variant
        // digits, not the ISSN check: move the check to where the EAN check
        // takes its place.
        if (digits.size() >= 10)
            digits = digits.left(7) + digits.mid(8, 2) + digits[7] + digits.mid(10);
        digits.prepend(QStringLiteral("977"));
        break;
    case bcISMN:
        digits = QStringLiteral("979") + WithoutDashes(text);
        break;
    default:
        digits = WithoutDashes(text);
        break;
    }
    PutCheckAt(digits, 13, Gs1Mod10);
    return digits;
}
