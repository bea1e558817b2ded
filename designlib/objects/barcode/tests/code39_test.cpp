#include "designlib/objects/barcode/tests/testing.h"

TEST(Code39Family, CompletesPznCheck)
{
    const struct
    {
        QString typed;
        QString stored;
    } cases[] = {
        {"123456", "1234562"}, {"1234569", "1234562"},   {"023791", "0237914"},
        {"000200", "000200:"}, // remainder 10: a number that is never issued, and so never valid
        {"12345", "12345"},    {"12345678", "12345678"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Completed(bcPZN, c.typed), c.stored) << c.typed.toStdString();
}

TEST(Code39Family, ValidatesCharacters)
{
    const struct
    {
        TTypBarCode type;
        QString text;
        Verdict verdict;
    } cases[] = {
        {bcCode39Standard, "CODE 39-./+%$", {true, E::erOK}},
        {bcCode39Standard, "Code", {false, E::erCharOutOfSet, 2, u'o'}},
        // The start/stop character inside the data would cut the value short.
        {bcCode39Standard, "AB*C", {false, E::erCharOutOfSet, 3, u'*'}},
        {bcCode39Standard, "*", {false, E::erCharOutOfSet, 1, u'*'}},
        {bcCode39Full, "AB*C", {true, E::erOK}},
        {bcCode39Full, QStringLiteral(" ~") + QChar(0x80), {true, E::erOK}},
        {bcCode39Full, QStringLiteral("ab\tc"), {false, E::erCharOutOfSet, 3, u'\t'}},
        {bcCode39Full, QStringLiteral("가"), {false, E::erCharOutOfSet, 1, u'가'}},
        {bcPZN, "000200:", {false, E::erCharOutOfSet, 7, u':'}},
        {bcPZN, "12345", {false, E::erBarcodeLengthInvalid}},
        {bcPZN, "1234562", {true, E::erOK}},
    };
    for (const auto &c : cases)
        ExpectVerdict(c.type, c.text, c.verdict);
}

TEST(Code39Family, EncodesStartStopAndFullAscii)
{
    // "*" = n w n n w n w n n, "A" = w n n n n w n n w; wide = 2 modules,
    // one-module gap between characters, start and stop bars long.
    const QString start = "2002022022020", stop = "200202202202", a = "110101001011";
    EXPECT_EQ(Modules(bcCode39Standard, "A"), start + a + "0" + stop);
    EXPECT_EQ(MarksOf(bcCode39Standard, "A"), (BarcodeMarks{14, 25, 0, 0, 0, 0}));
    // Full ASCII: "a" is "+A"; the character 128 is drawn as "%T" (read as DEL).
    EXPECT_EQ(Modules(bcCode39Full, "a"), Modules(bcCode39Standard, "+A"));
    EXPECT_EQ(Modules(bcCode39Full, QString(QChar(0x80))), Modules(bcCode39Standard, "%T"));
    // PZN is Code 39 of "-" and the number.
    EXPECT_EQ(Modules(bcPZN, "1234562"), Modules(bcCode39Standard, "-1234562"));
}
