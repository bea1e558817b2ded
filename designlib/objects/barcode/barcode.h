#pragma once

#include <QChar>
#include <QString>
#include <cstdint>

// The 32 linear symbologies of the barcode component: what each accepts, how a
// text is completed with its check characters, and how it becomes a module
// string.  Pure text processing; drawing the modules is the component's job.

// Ordinals are stored in design files: never reorder.
enum TTypBarCode : std::uint8_t {
    bcEan8,
    bcEan13,
    bcCodabar,
    bcCode39Standard,
    bcCode39Full,
    bcCode93Standard,
    bcCode93Full,
    bcCode128,
    bcABCCodabar,
    bc25Datalogic,
    bc25Interleaved,
    bc25Matrix,
    bc25Industrial,
    bc25IATA,
    bc25Invert,
    bcITF,
    bcISBN,
    bcISSN,
    bcISMN,
    bcUPCA,
    bcUPCE0,
    bcUPCE1,
    bcUPCShipping,
    bcJAN8,
    bcJAN13,
    bcMSIPlessey,
    bcPostNet,
    bcOPC,
    bcEan128,
    bc25Coop,
    bcCode11,
    bcPZN,
};
constexpr int kBarcodeTypeCount = 32;

// Outcome of the last validation or drawing of the barcode component.
enum class TLastPaintError : std::uint8_t {
    erOK,
    erMustBe,
    erErrorInBarCode,
    erCharOutOfSet,
    erSmallPaintBox,
    erOutOfSecurityBox,
    erBarcodeLengthInvalid,
    erFirstCharMustBeZero,
    erCharMustBeSpace,
    erCountCharMustBeEven,
    erEmptyCode,
    erFirstCharMustBeOne, // UPC-E1: number system 1
};

// The album program carries an older revision of the book-number rules: it
// does not recognise a leading "978" on ISBN texts.
enum class BarcodeRevision { PhotoSheet, Album };

struct TBarCodeInfo
{
    QString Name;
    QString Sample;
    QString Charset; // also the value table of the symbologies with computed check characters
};

// What a validation found.  Position is 1-based; position and character are
// only set for erCharOutOfSet (both) and erCharMustBeSpace (position).
struct BarcodeCheck
{
    TLastPaintError LastPaintError = TLastPaintError::erOK;
    int position = 0;
    QChar character;
};

// Module positions the drawing uses to centre the human-readable text; 0 for
// a text area the symbology does not have.
struct BarcodeMarks
{
    int LeftStart = 0;
    int LeftEnd = 0;
    int RightStart = 0;
    int RightEnd = 0;
    int AddOnMark = 0;
    int GuardEndMark = 0;

    bool operator==(const BarcodeMarks &) const = default;
};

// Fills info for a type 0 to 31; any other value leaves info unchanged.
void BarcodeTypeInfo(int type, TBarCodeInfo &info, BarcodeRevision revision = BarcodeRevision::PhotoSheet);
TBarCodeInfo BarcodeTypeInfo(TTypBarCode type, BarcodeRevision revision = BarcodeRevision::PhotoSheet);

// The enumerator's own name ("bcEan8" ... "bcPZN"), for type lists.
QString BarcodeTypeIdentifier(TTypBarCode type);

// Rewrites a newly set text in place: check digits, fixed prefixes.
void CompleteBarCode(TTypBarCode type, QString &text, BarcodeRevision revision = BarcodeRevision::PhotoSheet);

// Whether text can be drawn in the symbology; the text itself is not changed.
bool BarCodeValid(TTypBarCode type, const QString &text, BarcodeCheck &check,
                  BarcodeRevision revision = BarcodeRevision::PhotoSheet);

// EAN-13 digits (and, after a blank, any add-on) of an ISBN, ISSN, ISMN or
// JAN-13 text.
QString ToEan13Digits(const QString &text, TTypBarCode type,
                      BarcodeRevision revision = BarcodeRevision::PhotoSheet);

// Validates text and encodes it into module codes, one character per module:
// '1' bar, '0' space, '2' guard or start/stop bar (drawn long), ' ' quiet
// space, 'X' space that starts an EAN/UPC add-on, 'M' half-height bar.
// An invalid text gives an empty string.  marks are reset first and describe
// the returned modules.  showLabels reserves room beside EAN/UPC symbols for
// their outside digits.
QString BuildModules(TTypBarCode type, const QString &text, bool showLabels, BarcodeMarks &marks,
                     BarcodeCheck &check, BarcodeRevision revision = BarcodeRevision::PhotoSheet);
