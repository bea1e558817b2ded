// MSI/Plessey, POSTNET and Code 11: no decoder on the system reads them, so
// their module strings are derived here by hand from each code's definition.

#include "designlib/objects/barcode/tests/testing.h"

#include <QStringList>

namespace {

// MSI: start bit 1, four bits per digit (most significant first), stop bits
// 00; a bit is five modules, narrow bar for 0, wide bar for 1.
QString msiBits(const QString &bits)
{
    QString modules;
    for (QChar b : bits)
        modules += b == u'1' ? "11100" : "10000";
    return modules;
}

} // namespace

TEST(Msi, AddsMod10ChecksCountedFromTheRight)
{
    // 1234567: the digits 1 3 5 7 (odd places from the right) form 1357,
    // doubled 2714, digit sum 14; plus 2 + 4 + 6 = 26; check 4.
    EXPECT_EQ(Modules(bcMSIPlessey, "1234567"), msiBits("1"
                                                        "0001"
                                                        "0010"
                                                        "0011"
                                                        "0100"
                                                        "0101"
                                                        "0110"
                                                        "0111"
                                                        "0100"
                                                        "00"));
    // 12: 2 doubled 4, plus 1: check 5.
    EXPECT_EQ(Modules(bcMSIPlessey, "12"), msiBits("1"
                                                   "0001"
                                                   "0010"
                                                   "0101"
                                                   "00"));
    EXPECT_EQ(Modules(bcMSIPlessey, "7"), msiBits("1"
                                                  "0111"
                                                  "00"));
    // 13 characters reach 14 with the first check (7) and get a second (0).
    EXPECT_EQ(Modules(bcMSIPlessey, "1234567890123"), msiBits("1"
                                                              "0001"
                                                              "0010"
                                                              "0011"
                                                              "0100"
                                                              "0101"
                                                              "0110"
                                                              "0111"
                                                              "1000"
                                                              "1001"
                                                              "0000"
                                                              "0001"
                                                              "0010"
                                                              "0011"
                                                              "0111"
                                                              "0000"
                                                              "00"));
    const int length = 5 * (1 + 4 * 8 + 2);
    EXPECT_EQ(MarksOf(bcMSIPlessey, "1234567"), (BarcodeMarks{length / 4, length - length / 4, 0, 0, 0, 0}));
}

TEST(Msi, ValidatesLengthAndHexDigits)
{
    ExpectVerdict(bcMSIPlessey, "", {false, E::erEmptyCode});
    ExpectVerdict(bcMSIPlessey, "0123456789ABC", {true, E::erOK});
    ExpectVerdict(bcMSIPlessey, "0123456789ABCD", {false, E::erBarcodeLengthInvalid});
    ExpectVerdict(bcMSIPlessey, "12G", {false, E::erCharOutOfSet, 3, u'G'});
}

TEST(PostNet, EncodesFullAndHalfBarsWithCorrectionDigit)
{
    // 12345: digit sum 15, correction digit 5.  Frame bar, 1 = 00011,
    // 2 = 00101, 3 = 00110, 4 = 01001, 5 = 01010, correction 5, frame bar;
    // full bar "1", half bar "M", a space after every bar but the last.
    QString expected;
    for (QChar b : QStringLiteral("1"
                                  "00011"
                                  "00101"
                                  "00110"
                                  "01001"
                                  "01010"
                                  "01010"
                                  "1"))
        expected += b == u'1' ? "10" : "M0";
    expected.chop(1);
    EXPECT_EQ(Modules(bcPostNet, "12345"), expected);
    EXPECT_EQ(MarksOf(bcPostNet, "12345"), BarcodeMarks());

    ExpectVerdict(bcPostNet, "123456789", {true, E::erOK});
    ExpectVerdict(bcPostNet, "1234", {false, E::erBarcodeLengthInvalid});
    ExpectVerdict(bcPostNet, "1234-", {false, E::erCharOutOfSet, 5, u'-'});
}

TEST(Code11, EncodesCAndKChecks)
{
    // Patterns (bar first, narrow 1, wide 2 modules, gap 1): start/stop
    // n n w w n, then the characters; C weights 1 to 10 and K weights 1 to 9,
    // both repeating from the right, both mod 11.
    const QStringList patterns = {"101011",  "1101011", "1001011", "1100101", "1011011", "1101101",
                                  "1001101", "1010011", "1101001", "110101",  "101101"}; // 0-9, "-"
    const QString start = "20220020", stop = "2022002";
    const auto modules = [&](const QString &chars) {
        QString m = start;
        for (QChar c : chars)
            m += patterns[c == u'-' ? 10 : c.digitValue()] + "0";
        return m + stop;
    };
    // 12-3: C = (3 + 20 + 6 + 4) mod 11 = 0; K = (0 + 6 + 30 + 8 + 5) mod 11 = 5.
    EXPECT_EQ(Modules(bcCode11, "12-3"), modules("12-305"));
    // Eleven digits make the C weights wrap: C = 246 mod 11 = 4, K = 252 mod 11 = 10 "-".
    EXPECT_EQ(Modules(bcCode11, "12345678901"), modules("123456789014-"));
    ExpectVerdict(bcCode11, "12.3", {false, E::erCharOutOfSet, 3, u'.'});
}
