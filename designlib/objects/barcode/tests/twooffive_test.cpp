#include "designlib/objects/barcode/tests/testing.h"

TEST(TwoOfFive, CompletesItfAndOpcChecks)
{
    const struct
    {
        TTypBarCode type;
        QString typed;
        QString stored;
    } cases[] = {
        {bcITF, "12345", "123457"},
        {bcITF, "123450", "123457"},
        {bcITF, "0977121010700", "09771210107001"},
        {bcITF, "123456789012345", "1234567890123452"},
        {bcITF, "1234", "1234"},
        {bcOPC, "123456789", "1234567897"},
        {bcOPC, "9876543210", "9876543217"},
        {bc25Interleaved, "12345", "12345"},
        {bc25Industrial, "12345", "12345"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Completed(c.type, c.typed), c.stored) << c.typed.toStdString();
}

TEST(TwoOfFive, ValidatesLengthsAndDigits)
{
    const struct
    {
        TTypBarCode type;
        QString text;
        Verdict verdict;
    } cases[] = {
        {bc25Interleaved, "123456", {true, E::erOK}},
        {bc25Interleaved, "12345", {false, E::erCountCharMustBeEven}},
        {bc25Interleaved, "12a456", {false, E::erCharOutOfSet, 3, u'a'}},
        {bcITF, "123457", {true, E::erOK}},
        {bcITF, "1234", {false, E::erBarcodeLengthInvalid}},
        {bcITF, "12345x", {false, E::erCharOutOfSet, 6, u'x'}}, // letters have no interleaved pattern
        {bcOPC, "123456789", {false, E::erBarcodeLengthInvalid}},
        {bcOPC, "123456789O", {false, E::erCharOutOfSet, 10, u'O'}},
        {bc25Datalogic, "12 4", {false, E::erCharOutOfSet, 3, u' '}},
        {bc25Coop, "", {false, E::erEmptyCode}},
    };
    for (const auto &c : cases)
        ExpectVerdict(c.type, c.text, c.verdict);
}

TEST(TwoOfFive, EncodesDiscreteCodesByHand)
{
    // "12" in each code.  Digits 1 = w n n n w and 2 = n w n n w (weights
    // 1-2-4-7-parity); COOP uses 1 = n n n w w, 2 = n n w n w (weights
    // 7-4-2-1-0).  Industrial and IATA put the five elements in bars with
    // narrow spaces (wide bar 2 and 3 modules); Matrix, Datalogic and COOP
    // in bar, space, bar, space, bar and a gap; Invert is IATA with bars and
    // spaces exchanged.  Start and stop patterns are each code's own.
    const struct
    {
        TTypBarCode type;
        QString modules;
    } cases[] = {
        {bc25Industrial, QStringLiteral("22022020"
                                        "110101010110"
                                        "101101010110"
                                        "2202022")},
        {bc25IATA, QStringLiteral("2020"
                                  "11101010101110"
                                  "10111010101110"
                                  "22202")},
        {bc25Invert, QStringLiteral("20002000202"
                                    "00010101010001"
                                    "01000101010001"
                                    "0002020002")},
        {bc25Matrix, QStringLiteral("22202020"
                                    "11010110"
                                    "10010110"
                                    "2220202")},
        {bc25Datalogic, QStringLiteral("2020"
                                       "11010110"
                                       "10010110"
                                       "2202")},
        {bc25Coop, QStringLiteral("220220"
                                  "10100110"
                                  "10110110"
                                  "20022")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Modules(c.type, "12"), c.modules) << BarcodeTypeIdentifier(c.type).toStdString();
    EXPECT_EQ(MarksOf(bc25Datalogic, "12"), (BarcodeMarks{5, 19, 0, 0, 0, 0}));
}

TEST(TwoOfFive, EncodesInterleavedPairsWithQuietZones)
{
    // "12": 1 in the bars (w n n n w), 2 in the spaces (n w n n w).
    const QString quiet(10, u' ');
    EXPECT_EQ(Modules(bc25Interleaved, "12"), quiet +
                                                  "1010"
                                                  "11"
                                                  "0"
                                                  "1"
                                                  "00"
                                                  "1"
                                                  "0"
                                                  "1"
                                                  "0"
                                                  "11"
                                                  "00"
                                                  "1101" +
                                                  quiet);
    EXPECT_EQ(MarksOf(bc25Interleaved, "12"), (BarcodeMarks{15, 27, 0, 0, 0, 0}));

    // UPC-Shipping: the add-on's ITF follows nine blanks, its first quiet
    // module marking the add-on.
    BarcodeMarks marks;
    BarcodeCheck check;
    const QString modules = BuildModules(bcUPCShipping, "12345678901231 123456", false, marks, check);
    const QString main = Modules(bcITF, "12345678901231");
    QString addOn = Modules(bc25Interleaved, "123456");
    addOn[0] = u'X';
    EXPECT_EQ(modules, main + QString(9, u' ') + addOn);
    EXPECT_EQ(marks.AddOnMark, main.size() + 9 + 20);
}
