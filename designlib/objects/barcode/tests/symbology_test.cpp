/*
 * Checks the symbology table and the encoder entry points. It compares identifiers, names, samples
 * and charsets for a selection of types against expected rows. It checks that types outside the
 * enumeration leave the caller's info and text untouched. It checks that every sample completes
 * and encodes into modules made only of the expected characters, that a failed encode resets the
 * marks, and that validation does not alter its text.
 */
#include "designlib/objects/barcode/tests/testing.h"

TEST(Symbology, DescribesEveryTypeInStoredOrder)
{
    // A null charset skips that comparison; the Code 128 and Code 39 Full charsets are built below
    // from the printable range instead.
    const struct
    {
        TTypBarCode type;
        const char *identifier;
        const char *name;
        const char *sample;
        const char *charset;
    } rows[] = {
        {bcEan8, "bcEan8", "EAN 8", "1234567", "0123456789"},
        {bcCodabar, "bcCodabar", "Codabar", "A0123+-$/:68A", "0123456789-$:/.+ABCD"},
        {bcCode39Standard, "bcCode39Standard", "Code 39 Standard", "KAVRO",
         "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. *$/+%"},
        {bcCode93Standard, "bcCode93Standard", "Code 93 Standard", "KAVRO",
         "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%&\"()"},
        {bcABCCodabar, "bcABCCodabar", "AbcCodabar", "ABCCBA", "0123456789-$:/.+ABCD "},
        {bc25Matrix, "bc25Matrix", "2/5 Matrix ", "123456", "0123456789"},
        {bcISBN, "bcISBN", "ISBN (Bookland)", "978-89-5674-316-9", "0123456789"},
        {bcMSIPlessey, "bcMSIPlessey", "MSI/Plessey", "", "0123456789ABCDEF"},
        {bcEan128, "bcEan128", "UCC/EAN 128", "EAN 128", nullptr},
        {bcCode11, "bcCode11", "Code 11", "123456", "0123456789-"},
        {bcPZN, "bcPZN", "PZN", "123456", "0123456789"},
    };
    for (const auto &r : rows) {
        const TBarCodeInfo info = BarcodeTypeInfo(r.type);
        EXPECT_EQ(BarcodeTypeIdentifier(r.type), r.identifier);
        EXPECT_EQ(info.Name, r.name);
        EXPECT_EQ(info.Sample, r.sample);
        if (r.charset) {
            EXPECT_EQ(info.Charset, r.charset) << r.identifier;
        }
    }
    QString printable;
    // Builds the 95 characters from blank through tilde; Code 39 Full expects these plus the
    // single character U+0080.
    for (char c = ' '; c <= '~'; ++c)
        printable += QLatin1Char(c);
    EXPECT_EQ(BarcodeTypeInfo(bcCode128).Charset, printable);
    EXPECT_EQ(BarcodeTypeInfo(bcCode39Full).Charset, printable + QChar(0x80));
    // Pins bcPZN at 31, and one past the last type must yield an empty identifier rather than a
    // name.
    EXPECT_EQ(int(bcPZN), 31);
    EXPECT_EQ(BarcodeTypeIdentifier(TTypBarCode(kBarcodeTypeCount)), QString());
}

TEST(Symbology, LeavesInfoUnchangedOutsideTheEnumeration)
{
    // -1, 32 and 255 all lie outside 0..31; the info starts non-empty so an overwrite would show.
    for (int type : {-1, 32, 255}) {
        TBarCodeInfo info{"n", "s", "c"};
        BarcodeTypeInfo(type, info);
        EXPECT_EQ(info.Name, "n");
        EXPECT_EQ(info.Sample, "s");
        EXPECT_EQ(info.Charset, "c");
    }
    // Under the Album revision the three book types share one sample, and EAN-13's differs from
    // the others.
    const auto album = BarcodeRevision::Album;
    for (TTypBarCode type : {bcISBN, bcISSN, bcISMN})
        EXPECT_EQ(BarcodeTypeInfo(type, album).Sample, "80-7226-102");
    EXPECT_EQ(BarcodeTypeInfo(bcEan13, album).Sample, "9771210107001");
}

TEST(Symbology, EverySampleCompletesToAValidSymbol)
{
    for (int t = 0; t < kBarcodeTypeCount; ++t) {
        const TTypBarCode type = TTypBarCode(t);
        // The sample is completed with the default PhotoSheet revision before encoding, as the
        // dialog's text would be.
        const QString text = Completed(type, BarcodeTypeInfo(type).Sample);
        BarcodeMarks marks;
        BarcodeCheck check;
        const QString modules = BuildModules(type, text, true, marks, check);
        // MSI/Plessey's sample is empty, so it must give no modules and erEmptyCode instead of
        // erOK.
        if (type == bcMSIPlessey) { // its sample is empty
            EXPECT_TRUE(modules.isEmpty());
            EXPECT_EQ(check.LastPaintError, E::erEmptyCode);
            continue;
        }
        EXPECT_FALSE(modules.isEmpty()) << BarcodeTypeIdentifier(type).toStdString();
        EXPECT_EQ(check.LastPaintError, E::erOK);
        EXPECT_TRUE(QStringView(u"0123 XM").contains(modules[0]))
            << BarcodeTypeIdentifier(type).toStdString();
        // Every module must be one of 0, 1, 2, blank, X or M.
        for (QChar m : modules)
            ASSERT_TRUE(QStringView(u"012 XM").contains(m)) << BarcodeTypeIdentifier(type).toStdString();
    }
}

TEST(Symbology, InvalidTextClearsMarksAndGivesNoModules)
{
    BarcodeMarks marks;
    BarcodeCheck check;
    // Valid text is encoded first so the marks hold non-default values; the later failed encode
    // must reset them, not leave them as they were.
    BuildModules(bcEan13, "4006381333931", false, marks, check);
    ASSERT_NE(marks, BarcodeMarks());
    EXPECT_TRUE(BuildModules(bcEan13, "400638133393x", false, marks, check).isEmpty());
    EXPECT_EQ(marks, BarcodeMarks());
    EXPECT_EQ(check.LastPaintError, E::erCharOutOfSet);

    // A type byte from a damaged file draws nothing and changes nothing.
    QString text = "123";
    // 40 lies outside the enumeration; completion must leave "123" as is and encoding must give
    // nothing.
    CompleteBarCode(TTypBarCode(40), text);
    EXPECT_EQ(text, "123");
    EXPECT_TRUE(BuildModules(TTypBarCode(40), text, false, marks, check).isEmpty());
}

TEST(Symbology, ValidationLeavesTheTextAlone)
{
    // The ISBN keeps its hyphens after validation succeeds.
    const QString text = "978-89-5674-316-9";
    BarcodeCheck check;
    EXPECT_TRUE(BarCodeValid(bcISBN, text, check));
    EXPECT_EQ(text, "978-89-5674-316-9");
}
