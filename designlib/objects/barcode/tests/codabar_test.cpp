#include "designlib/objects/barcode/tests/testing.h"

TEST(Codabar, ValidatesStartAndStopCharacters)
{
    const struct
    {
        TTypBarCode type;
        QString text;
        Verdict verdict;
    } cases[] = {
        {bcCodabar, "A123B", {true, E::erOK}},
        {bcCodabar, "D0123456789-$:/.+C", {true, E::erOK}},
        {bcCodabar, "123", {false, E::erOK}}, // no start/stop: invalid without an error code
        {bcCodabar, "A123", {false, E::erOK}},
        {bcCodabar, "a123b", {false, E::erCharOutOfSet, 1, u'a'}},
        {bcABCCodabar, "AB CD", {true, E::erOK}},
        {bcABCCodabar, "AB*CD", {false, E::erCharOutOfSet, 3, u'*'}},
    };
    for (const auto &c : cases)
        ExpectVerdict(c.type, c.text, c.verdict);
}

TEST(Codabar, EncodesTheTextsOwnStartStopAroundTheCheck)
{
    // "A1B": A (0011010) long, 1 (0000110), the mod 16 check: values
    // 16 + 1 + 17 = 34, 16 - 34 mod 16 = 14 "." (1010100), B (0101001) long;
    // elements bar first, narrow 1 and wide 2 modules, a one-module gap
    // between characters.
    EXPECT_EQ(Modules(bcCodabar, "A1B"), QStringLiteral("2022002002"
                                                        "0"
                                                        "101011001"
                                                        "0"
                                                        "1101101101"
                                                        "0"
                                                        "2002002022"));
    EXPECT_EQ(MarksOf(bcCodabar, "A1B"), (BarcodeMarks{12, 31, 0, 0, 0, 0}));
}

TEST(Codabar, AbcCodabarHasNoStartStopOrCheck)
{
    // Each character by its Codabar pattern and a gap; a blank is twelve
    // spaces.
    EXPECT_EQ(Modules(bcABCCodabar, "A1 B"), QStringLiteral("1011001001"
                                                            "0"
                                                            "101011001"
                                                            "0"
                                                            "000000000000"
                                                            "1001001011"
                                                            "0"));
    EXPECT_EQ(MarksOf(bcABCCodabar, "A1 B"), (BarcodeMarks{1, 43, 0, 0, 0, 0}));
}
