/*
 * Table-driven tests of the EAN/UPC family, run through the shared helpers. Completed checks how
 * typed text is stored, ToEan13Digits checks the digits that book, serial and music numbers
 * encode, ExpectVerdict checks validation, and Modules and MarksOf check the drawn module string
 * and the text mark positions. Each row is checked on its own and names its type or text in the
 * failure message. One test repeats ISBN cases under BarcodeRevision::Album, where a leading 978
 * is read as ordinary digits.
 */
#include "designlib/objects/barcode/tests/testing.h"

// Worked checks. EAN-8 "1234567" with weights 3,1 from the right gives 60, so the check is 0. ISBN
// "89-5674-316" with weights 10..2 gives 332; 332 mod 11 = 2 and 11 - 2 = 9. "0-8044-2957" gives
// 199, remainder 1, check 10, written X. ISSN "1227-116" with weights 8..2 gives 88, remainder 0,
// so check 0, then "00" is added. A typed 978 prefix still receives the ISBN-10 check 9, not the
// EAN check 5.
TEST(EanUpc, CompletesCheckDigitsAndPrefixes)
{
    const struct
    {
        TTypBarCode type;
        QString typed;
        QString stored;
    } cases[] = {
        {bcEan8, "1234567", "12345670"},
        {bcEan8, "12345679 12", "12345670 12"},
        {bcEan8, "123456", "123456"},
        {bcJAN8, "00123456", "49123456"},
        {bcEan13, "977121010700", "9771210107001"},
        {bcEan13, "9771210107009", "9771210107001"}, // a typed check digit is overwritten
        {bcJAN13, "001234567890", "4912345678904"},
        {bcJAN13, "491234567890", "4912345678904"},
        {bcUPCA, "01234567890", "012345678905"},
        {bcUPCE0, "012345", "00123457"}, // check of the expanded "00123400005"
        {bcUPCE0, "0123456", "01234565"},
        {bcUPCE0, "01234530 12345", "01234531 12345"},
        // UPC-E1 is number system 1: its text says so and its check is computed for it
        {bcUPCE1, "123456", "11234562"},
        {bcUPCE1, "0123456", "11234562"},
        {bcUPCShipping, "1234567890123", "12345678901231"},
        {bcISBN, "89-5674-316", "89-5674-316-9"},
        {bcISBN, "978-89-5674-316", "978-89-5674-316-9"},
        {bcISBN, "97889-5674-316", "97889-5674-316-9"},
        {bcISBN, "0-8044-2957", "0-8044-2957-X"},
        {bcISBN, "89-5674-316-", "89-5674-316-9"},
        {bcISMN, "80-7226-102", "80-7226-102-9"},
        {bcISSN, "1227-116", "1227-116000"},
        {bcISSN, "1227-1160", "1227-116000"},
        {bcISSN, "12271160", "1227116000"},
        {bcISSN, "1227-116 12", "1227-116000 12"},
        {bcISSN, "1227-1160 12", "1227-116000 12"},
        {bcISSN, "1227116 12", "1227116000 12"},
        {bcISSN, "12271160 12", "1227116000 12"},
        {bcISSN, "2434-561", "2434-561X00"}, // remainder 1: check 10, written X
        {bcISSN, "1227-116000", "1227-116000"},
        {bcISSN, "1227116", "1227116"},
    };
    // Failures name the symbology, since several rows share the same typed text.
    for (const auto &c : cases)
        EXPECT_EQ(Completed(c.type, c.typed), c.stored) << BarcodeTypeIdentifier(c.type).toStdString();
}

TEST(EanUpc, AlbumRevisionTreatsAnIsbnPrefixAsDigits)
{
    // the old rule takes "978" for the first digits of an ISBN-10
    EXPECT_EQ(Completed(bcISBN, "978-89-5674-316", BarcodeRevision::Album), "978-89-5674-216");
    EXPECT_EQ(Completed(bcISBN, "89-5674-316", BarcodeRevision::Album), "89-5674-316-9");
    // Even under Album the EAN digits get the 978 prefix and the EAN-13 check 5, not the ISBN
    // check 9.
    EXPECT_EQ(ToEan13Digits("89-5674-316-9", bcISBN, BarcodeRevision::Album), "9788956743165");
    ExpectVerdict(bcISBN, "978-89-5674-316-9", {false, E::erCharMustBeSpace, 11}, BarcodeRevision::Album);
}

// ISSN "1227-116000" becomes 977, the seven digits 1227116, the variant 00 and the EAN check 3;
// weights 1,3 over 977122711600 sum to 77. The ISSN's own check (0 or X) is dropped. An add-on
// after the blank is carried over unchanged.
TEST(EanUpc, GivesEan13DigitsOfBookAndMusicNumbers)
{
    const struct
    {
        TTypBarCode type;
        QString text;
        QString digits;
    } cases[] = {
        {bcISBN, "978-89-5674-316-9", "9788956743165"},
        {bcISBN, "89-5674-316-9", "9788956743165"},
        {bcISBN, "89-5674-316-9 12", "9788956743165 12"},
        {bcISBN, "895674316", "9788956743165"},
        // the ISSN check digit is not part of the EAN: 977, seven digits, variant, EAN check
        {bcISSN, "1227-116000", "9771227116003"},
        {bcISSN, "0317-847100 05", "9770317847001 05"},
        {bcISSN, "2434-561X00", "9772434561006"},
        {bcISMN, "80-7226-102-9", "9798072261023"},
        {bcJAN13, "4912345678904", "4912345678904"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ToEan13Digits(c.text, c.type), c.digits) << c.text.toStdString();
}

// Error positions count the text without its hyphens. In "89-5674-316-9x12" the x follows ten
// digits and is reported at 11; in "1227-1160ab" the a is the ninth counted character. An EAN-8
// may omit its check, but an ISBN may not. The add-on lengths accepted differ by type, e.g. six
// digits for UPC shipping but not five for ISSN.
TEST(EanUpc, ValidatesLengthsCharactersAndAddOnBlank)
{
    const struct
    {
        TTypBarCode type;
        QString text;
        Verdict verdict;
    } cases[] = {
        {bcEan8, "", {false, E::erEmptyCode}},
        {bcEan8, "12345670", {true, E::erOK}},
        {bcEan8, "1234567", {true, E::erOK}},
        {bcEan8, "123456701", {false, E::erBarcodeLengthInvalid}},
        {bcEan8, "1234567a", {false, E::erCharOutOfSet, 8, u'a'}},
        {bcEan8, "12345670x12", {false, E::erCharMustBeSpace, 9}},
        {bcEan8, "12345670 1x", {false, E::erCharOutOfSet, 11, u'x'}},
        {bcEan13, "9771210107001 12345", {true, E::erOK}},
        {bcEan13, "9771210107001 1", {false, E::erBarcodeLengthInvalid}},
        {bcEan13, "97712101070011", {false, E::erBarcodeLengthInvalid}},
        {bcEan13, "9771210107001-12", {false, E::erCharMustBeSpace, 14}},
        {bcJAN13, "49123456789O4", {false, E::erCharOutOfSet, 12, u'O'}},
        {bcUPCA, "012345678905 12", {true, E::erOK}},
        {bcUPCA, "012345678905_12", {false, E::erCharMustBeSpace, 13}},
        {bcUPCE0, "01234565 12", {true, E::erOK}},
        {bcUPCE0, "11234565", {false, E::erFirstCharMustBeZero}},
        {bcUPCE0, "0123456", {false, E::erBarcodeLengthInvalid}},
        {bcUPCE1, "11234562", {true, E::erOK}},
        {bcUPCE1, "01234565", {false, E::erFirstCharMustBeOne}},
        {bcUPCShipping, "12345678901231 123456", {true, E::erOK}},
        {bcUPCShipping, "1234567890123", {false, E::erBarcodeLengthInvalid}},
        {bcISBN, "978-89-5674-316-9", {true, E::erOK}},
        {bcISBN, "0-8044-2957-X", {true, E::erOK}},
        {bcISBN, "89-5674-316-9 12", {true, E::erOK}},
        {bcISBN, "89-5674-316-9x12", {false, E::erCharMustBeSpace, 11}},
        {bcISBN, "89-5674-316", {false, E::erBarcodeLengthInvalid}},
        {bcISBN, "89-5674-31a-9", {false, E::erCharOutOfSet, 9, u'a'}},
        {bcISMN, "978-80-7226-102-9", {false, E::erCharMustBeSpace, 11}},
        {bcISSN, "1227-116000", {true, E::erOK}},
        {bcISSN, "2434-561X00 12", {true, E::erOK}},
        {bcISSN, "1227-11600012", {false, E::erCharMustBeSpace, 11}},
        {bcISSN, "1227-116000 12345", {false, E::erBarcodeLengthInvalid}},
        {bcISSN, "1227-1160ab", {false, E::erCharOutOfSet, 9, u'a'}}, // the variant goes into the EAN
    };
    for (const auto &c : cases)
        ExpectVerdict(c.type, c.text, c.verdict);
}

// This test pins the exact module strings of EAN-13, UPC-E and a 2-digit add-on.
TEST(EanUpc, EncodesGuardsNumberSetsAndAddOns)
{
    // EAN-13 "4006381333931": guard 101, digits 2-7 in sets A B A A B B
    // (leading 4), centre 01010, digits 8-13 in set C, guard 101; number
    // sets as the EAN/UPC standard tabulates them.
    const QString ean13 = QStringLiteral("202"
                                         "0001101"
                                         "0100111"
                                         "0101111"
                                         "0111101"
                                         "0001001"
                                         "0110011" // 0 0 6 3 8 1 (A B A A B B)
                                         "02020"
                                         "1000010"
                                         "1000010"
                                         "1000010"
                                         "1110100"
                                         "1000010"
                                         "1100110" // 3 3 3 9 3 1 (C)
                                         "202");
    EXPECT_EQ(Modules(bcEan13, "4006381333931"), ean13);
    // Labels prefix eight blank modules, which is why every EAN-13 mark below moves by 8 (4 to 12)
    // and the length grows from 95 to 103.
    EXPECT_EQ(Modules(bcEan13, "4006381333931", true), QString(8, u' ') + ean13);

    // 2-digit add-on "12": 12 mod 4 = 0, sets A A; gap, start 1011,
    // separator 01.
    EXPECT_EQ(Modules(bcEan13, "4006381333931 12"), ean13 + "       X"
                                                            "1011"
                                                            "0011001"
                                                            "01"
                                                            "0010011");

    // UPC-E "01234565", number system 0, check 5: sets B A A B B A; number
    // system 1 (check 2) takes A A B B A B, the opposite of 0's B B A A B A.
    EXPECT_EQ(Modules(bcUPCE0, "01234565"), QStringLiteral("202"
                                                           "0110011"
                                                           "0010011"
                                                           "0111101"
                                                           "0011101"
                                                           "0111001"
                                                           "0101111"
                                                           "020202"));
    // UPC-E1 uses the parity pattern for number system 1 and check 2, so the same digits draw
    // differently than in UPC-E0.
    EXPECT_EQ(Modules(bcUPCE1, "11234562"), QStringLiteral("202"
                                                           "0011001"
                                                           "0010011"
                                                           "0100001"
                                                           "0011101"
                                                           "0110001"
                                                           "0000101"
                                                           "020202"));
}

// The fifth mark is nonzero only with an add-on: 8 modules past the main symbol's end for EAN-13
// (103 to 111) and EAN-8 (67 to 75). EAN-8 has the same marks with or without labels. ISBN places
// its marks exactly like EAN-13. With labels, UPC-A grows by 17 modules, while its first four
// marks and its sixth move by 8.
TEST(EanUpc, PlacesTextMarks)
{
    const struct
    {
        TTypBarCode type;
        QString text;
        bool labels;
        BarcodeMarks marks;
        int length;
    } cases[] = {
        {bcEan13, "4006381333931", false, {4, 44, 51, 91, 0, 0}, 95},
        {bcEan13, "4006381333931", true, {12, 52, 59, 99, 0, 0}, 103},
        {bcEan13, "4006381333931 12", true, {12, 52, 59, 99, 111, 0}, 131},
        {bcISBN, "89-5674-316-9", true, {12, 52, 59, 99, 0, 0}, 103},
        {bcEan8, "12345670", true, {4, 30, 37, 63, 0, 0}, 67},
        {bcEan8, "12345670 12", false, {4, 30, 37, 63, 75, 0}, 95},
        {bcUPCA, "012345678905", false, {11, 44, 51, 84, 0, 96}, 95},
        {bcUPCA, "012345678905", true, {19, 52, 59, 92, 0, 104}, 112},
        {bcUPCE0, "01234565", true, {12, 52, 0, 0, 0, 60}, 64},
        {bcUPCE0, "01234565 12", true, {12, 52, 0, 0, 67, 60}, 87},
    };
    // Marks and total length are both checked for each label setting.
    for (const auto &c : cases) {
        EXPECT_EQ(MarksOf(c.type, c.text, c.labels), c.marks) << c.text.toStdString() << " " << c.labels;
        EXPECT_EQ(Modules(c.type, c.text, c.labels).size(), c.length)
            << c.text.toStdString() << " " << c.labels;
    }
}
