#include "designlib/objects/barcode/tests/testing.h"

TEST(Code128Family, ValidatesPrintableAscii)
{
    ExpectVerdict(bcCode128, " ~", {true, E::erOK});
    ExpectVerdict(bcCode128, QStringLiteral("ab\x7f"), {false, E::erCharOutOfSet, 3, QChar(0x7f)});
    ExpectVerdict(bcEan128, QStringLiteral("é"), {false, E::erCharOutOfSet, 1, u'é'});
}

TEST(Code128Family, ChoosesStartCodes)
{
    const QString startA = "22020000200", startB = "22020020000", startC = "22020022200";
    const QString fnc1 = "11110101110";
    const struct
    {
        TTypBarCode type;
        QString text;
        QString start;
        int symbols; // data symbols after the start, FNC1 included
    } cases[] = {
        {bcCode128, "123456", startC, 3},
        {bcCode128, "12345", startB, 5},
        {bcCode128, "12a4", startB, 4},
        {bcCode128, "Velmora", startB, 7},
        {bcEan128, "123456", startA + fnc1, 7}, // never code set C
        {bcEan128, "EAN 128", startA + fnc1, 8},
        // set A would turn lower case into control characters
        {bcEan128, "lot", startB + fnc1, 4},
    };
    for (const auto &c : cases) {
        const QString modules = Modules(c.type, c.text);
        EXPECT_TRUE(modules.startsWith(c.start)) << c.text.toStdString();
        // start, symbols and check of 11 modules, stop of 13
        EXPECT_EQ(modules.size(), 11 * (c.symbols + 2) + 13) << c.text.toStdString();
        EXPECT_TRUE(modules.endsWith("2200022202022")) << c.text.toStdString();
    }
}
