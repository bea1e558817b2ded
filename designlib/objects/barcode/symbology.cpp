/*
 * Holds one Symbology row for every barcode type, giving its identifier, display name, sample
 * text, accepted characters and its family's completion, validation and encoding functions. A
 * nullptr stands where a type has no completion or validation step. Several types share one
 * family's functions, such as ISBN, ISSN and ISMN encoding as EAN-13. SymbologyOf finds a row by
 * indexing with the type itself, so the rows must stay in enum order.
 */
#include "designlib/objects/barcode/symbology.h"

#include "designlib/objects/barcode/codabar.h"
#include "designlib/objects/barcode/code11.h"
#include "designlib/objects/barcode/code128.h"
#include "designlib/objects/barcode/code39.h"
#include "designlib/objects/barcode/code93.h"
#include "designlib/objects/barcode/ean.h"
#include "designlib/objects/barcode/msi.h"
#include "designlib/objects/barcode/postnet.h"
#include "designlib/objects/barcode/twooffive.h"

namespace {

// Shared by every numeric type. An EAN or UPC add-on blank is not checked against it:
// ValidateEan13 checks positions 1..13 and 15..19, and position 14 through BlankOk.
const char kDigits[] = "0123456789";
// Every printable ASCII character from the space to '~'.
const char kPrintable[] =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
// Code 39 Extended also takes the character 128, drawn as "%T".
const char kPrintableAnd128[] =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~\x80";
const char kCode39Charset[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. *$/+%";
// The trailing blank makes a space an accepted AbcCodabar character.
const char kAbcCodabarCharset[] = "0123456789-$:/.+ABCD ";
// The order of a charset gives values where a family takes a character's index. EncodeMsi uses the
// index in this string as the four-bit value, so 'A' is 10, written as bits 1010.
const char kHexDigits[] = "0123456789ABCDEF";

// In stored order: the row of a type is kRows[type].
const Symbology kRows[kBarcodeTypeCount] = {
    {bcEan8, "bcEan8", "EAN 8", "1234567", kDigits, CompleteEan8, ValidateEan8, EncodeEan8},
    {bcEan13, "bcEan13", "EAN 13", "9771210107001", kDigits, CompleteEan13, ValidateEan13, EncodeEan13},
    {bcCodabar, "bcCodabar", "Codabar", "A0123+-$/:68A", kCodabarValues, nullptr, ValidateCodabar,
     EncodeCodabar},
    {bcCode39Standard, "bcCode39Standard", "Code 39 Standard", "KAVRO", kCode39Charset, nullptr,
     ValidateCode39, EncodeCode39},
    {bcCode39Full, "bcCode39Full", "Code 39 Extended", "Velmora", kPrintableAnd128, nullptr, nullptr,
     EncodeCode39Full},
    {bcCode93Standard, "bcCode93Standard", "Code 93 Standard", "KAVRO", kCode93Values, nullptr, nullptr,
     EncodeCode93},
    {bcCode93Full, "bcCode93Full", "Code 93 Extended", "Velmora", kPrintable, nullptr, nullptr,
     EncodeCode93Full},
    {bcCode128, "bcCode128", "Code 128", "Velmora", kPrintable, nullptr, nullptr, EncodeCode128},
    {bcABCCodabar, "bcABCCodabar", "AbcCodabar", "ABCCBA", kAbcCodabarCharset, nullptr, nullptr,
     EncodeAbcCodabar},
    {bc25Datalogic, "bc25Datalogic", "2/5 Datalogic", "123456", kDigits, nullptr, nullptr, EncodeDiscrete25},
    {bc25Interleaved, "bc25Interleaved", "2/5 Interleaved (ITF)", "123456", kDigits, nullptr,
     ValidateInterleaved, EncodeInterleaved},
    {bc25Matrix, "bc25Matrix", "2/5 Matrix ", "123456", kDigits, nullptr, nullptr, EncodeDiscrete25},
    {bc25Industrial, "bc25Industrial", "2/5 Industrial", "123456", kDigits, nullptr, nullptr,
     EncodeDiscrete25},
    {bc25IATA, "bc25IATA", "2/5 IATA", "123456", kDigits, nullptr, nullptr, EncodeDiscrete25},
    {bc25Invert, "bc25Invert", "2/5 INVERT", "123456", kDigits, nullptr, nullptr, EncodeDiscrete25},
    {bcITF, "bcITF", "ITF", "0977121010700", kDigits, CompleteItf, ValidateItf, EncodeInterleaved},
    {bcISBN, "bcISBN", "ISBN (Bookland)", "978-89-5674-316-9", kDigits, CompleteIsbn, ValidateIsbn,
     EncodeEan13},
    {bcISSN, "bcISSN", "ISSN", "1227-116", kDigits, CompleteIssn, ValidateIssn, EncodeEan13},
    {bcISMN, "bcISMN", "ISMN", "80-7226-102-9", kDigits, CompleteIsmn, ValidateIsmn, EncodeEan13},
    {bcUPCA, "bcUPCA", "UPC-A", "01234567890", kDigits, CompleteUpcA, ValidateUpcA, EncodeUpcA},
    {bcUPCE0, "bcUPCE0", "UPC-E0", "0123456", kDigits, CompleteUpcE, ValidateUpcE, EncodeUpcE},
    {bcUPCE1, "bcUPCE1", "UPC-E1", "0123456", kDigits, CompleteUpcE, ValidateUpcE, EncodeUpcE},
    {bcUPCShipping, "bcUPCShipping", "UPC-Shipping", "1234567890123", kDigits, CompleteUpcShipping,
     ValidateUpcShipping, EncodeUpcShipping},
    {bcJAN8, "bcJAN8", "JAN8", "49123456", kDigits, CompleteJan, ValidateEan8, EncodeEan8},
    {bcJAN13, "bcJAN13", "JAN13", "491234567890", kDigits, CompleteJan, ValidateEan13, EncodeEan13},
    {bcMSIPlessey, "bcMSIPlessey", "MSI/Plessey", "", kHexDigits, nullptr, ValidateMsi, EncodeMsi},
    {bcPostNet, "bcPostNet", "PostNet", "123456789", kDigits, nullptr, ValidatePostNet, EncodePostNet},
    {bcOPC, "bcOPC", "OPC", "1234567897", kDigits, CompleteOpc, ValidateOpc, EncodeInterleaved},
    {bcEan128, "bcEan128", "UCC/EAN 128", "EAN 128", kPrintable, nullptr, nullptr, EncodeEan128},
    {bc25Coop, "bc25Coop", "2/5 Coop", "123456", kDigits, nullptr, nullptr, EncodeDiscrete25},
    {bcCode11, "bcCode11", "Code 11", "123456", kCode11Values, nullptr, nullptr, EncodeCode11},
    {bcPZN, "bcPZN", "PZN", "123456", kDigits, CompletePzn, ValidatePzn, EncodePzn},
};

} // namespace

const Symbology *SymbologyOf(TTypBarCode type)
{
    // A type outside the table gives nullptr, which callers must handle.
    return type < kBarcodeTypeCount ? &kRows[type] : nullptr;
}
