#include "platform/core/cp949.h"

#include <gtest/gtest.h>

namespace {

QByteArray hex(const char *h)
{
    return QByteArray::fromHex(h);
}

} // namespace

TEST(Cp949, EncodesAndDecodesKnownBytes)
{
    struct Case
    {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {QString(), QByteArray()},
        {QStringLiteral("Arial 12"), QByteArray("Arial 12")},
        {QStringLiteral("굴림"), hex("B1BCB8B2")},
        {QStringLiteral("안내"), hex("BEC8B3BB")},
        {QStringLiteral("A가B"), hex("41B0A142")},
        // Hangul outside KS X 1001, only in the extended (UHC) range.
        {QStringLiteral("똠"), hex("8C63")},
    };
    for (const Case &c : cases) {
        int unmappable = -1;
        EXPECT_EQ(encodeCp949(c.text, &unmappable).toHex(), c.bytes.toHex()) << c.text.toStdString();
        EXPECT_EQ(unmappable, 0);
        int invalid = -1;
        EXPECT_EQ(decodeCp949(c.bytes, &invalid), c.text);
        EXPECT_EQ(invalid, 0);
        EXPECT_EQ(cp949ByteLength(c.text), c.bytes.size());
    }
}

TEST(Cp949, CharactersOutsideTheCodePageBecomeQuestionMarksAndAreCounted)
{
    // A Vietnamese letter, an emoji (a surrogate pair: one "?", not two) and a
    // lone surrogate.
    const QString text = QStringLiteral("가ộ나") + QString::fromUcs4(U"\U0001F600") + QChar(0xD800) + u'x';
    int unmappable = 0;
    EXPECT_EQ(encodeCp949(text, &unmappable), hex("B0A13FB3AA3F3F78"));
    EXPECT_EQ(unmappable, 3);
    EXPECT_EQ(cp949ByteLength(text), 8);
}

TEST(Cp949, InvalidAndTruncatedInputDecodesSafely)
{
    struct Case
    {
        const char *bytes;
        QString text;
        int invalid;
    };
    const Case cases[] = {
        {"B1", QStringLiteral("\uFFFD"), 1},          // a lead byte alone
        {"41B1BCB8", QStringLiteral("A굴\uFFFD"), 1}, // a lead byte cut off at the end
        {"B120", QStringLiteral("\uFFFD "), 1},       // a lead byte before a byte that cannot follow it
        {"FF41", QStringLiteral("\uFFFDA"), 1},       // not a lead byte at all
    };
    for (const Case &c : cases) {
        // Hand iconv exactly the bytes (no terminator after them) so a read
        // past the end would show under the sanitizer.
        const QByteArray raw = hex(c.bytes);
        const QByteArray exact(raw.constData(), raw.size());
        int invalid = 0;
        EXPECT_EQ(decodeCp949(exact, &invalid), c.text) << c.bytes;
        EXPECT_EQ(invalid, c.invalid) << c.bytes;
    }
}

TEST(Cp949, LeadByteRange)
{
    EXPECT_FALSE(isCp949LeadByte(0x41));
    EXPECT_FALSE(isCp949LeadByte(0x80));
    EXPECT_TRUE(isCp949LeadByte(0x81));
    EXPECT_TRUE(isCp949LeadByte(0xB1));
    EXPECT_TRUE(isCp949LeadByte(0xFE));
    EXPECT_FALSE(isCp949LeadByte(0xFF));
}
