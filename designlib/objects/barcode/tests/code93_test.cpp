#include "designlib/objects/barcode/tests/testing.h"

TEST(Code93, ValidatesCharacters)
{
    ExpectVerdict(bcCode93Standard, "CODE 93-./+%$&\"()", {true, E::erOK});
    ExpectVerdict(bcCode93Standard, "A*B", {false, E::erCharOutOfSet, 2, u'*'});
    ExpectVerdict(bcCode93Full, "Hello {~}", {true, E::erOK});
    ExpectVerdict(bcCode93Full, QStringLiteral("A\x7f"), {false, E::erCharOutOfSet, 2, QChar(0x7f)});
}

TEST(Code93, EncodesShiftSymbolsAndBothChecks)
{
    // "A&B": A (211113), the ($) shift (121221), B (211212); C = 127 mod 47
    // = 33 "X" (112221), K = 224 mod 47 = 36 "-" (121131), with weights from
    // the right as the Code 93 standard gives them; start 111141, stop
    // 111141 and its termination bar.
    EXPECT_EQ(Modules(bcCode93Standard, "A&B"), QStringLiteral("202022220"
                                                               "110101000"
                                                               "100100110"
                                                               "110100100"
                                                               "101100110"
                                                               "100101110"
                                                               "2020222202"));
    // Full ASCII "a" is the (+) shift and "A".
    EXPECT_EQ(Modules(bcCode93Full, "a"), Modules(bcCode93Standard, ")A"));
    EXPECT_EQ(Modules(bcCode93Full, "$"), Modules(bcCode93Standard, "(D"));
}
