#include "platform/core/cp949.h"

#include <gtest/gtest.h>
#include <iconv.h>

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

    // Tag characters, which iconv would drop silently, are unmappable too.
    const QString tagged = u'a' + QString::fromUcs4(U"\U000E0041\U000E007F") + u'b';
    EXPECT_EQ(encodeCp949(tagged, &unmappable), QByteArray("a??b"));
    EXPECT_EQ(unmappable, 2);
}

// Every byte pair that starts with a lead byte, followed by "A":
// where iconv itself decodes the pair to one character, so must we; where it
// refuses, the pair costs one or two U+FFFD, each counted, and what follows
// it is never lost.  A second byte that can never end a pair stays itself.
TEST(Cp949, EveryPairAgreesWithIconvAndNeverLosesTheNextCharacter)
{
    iconv_t cd = iconv_open("UTF-32LE", "CP949");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int second = 0; second <= 0xFF; ++second) {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(second)};
            char32_t single[2] = {};
            char *in = const_cast<char *>(pair);
            size_t inLeft = 2;
            char *out = reinterpret_cast<char *>(single);
            size_t outLeft = sizeof(single);
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            const bool iconvTakesPair = iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1) &&
                                        inLeft == 0 && outLeft == sizeof(char32_t);

            int invalid = -1;
            const QString text = decodeCp949(QByteArray(pair, 2) + 'A', &invalid);
            const QString context = QString::asprintf("%02X %02X", lead, second);
            ASSERT_TRUE(text.endsWith(u'A')) << context.toStdString();
            EXPECT_EQ(invalid, text.count(QChar(0xFFFD))) << context.toStdString();
            if (iconvTakesPair) {
                EXPECT_EQ(text, QString::fromUcs4(single, 1) + u'A') << context.toStdString();
            } else if (second < 0x41) {
                EXPECT_EQ(text, QString(QChar(0xFFFD)) + QChar(second) + u'A') << context.toStdString();
            } else {
                const bool oneOrTwo =
                    text == QStringLiteral("\uFFFDA") || text == QStringLiteral("\uFFFD\uFFFDA") ||
                    (second < 0x80 && text == QString(QChar(0xFFFD)) + QChar(second) + u'A');
                EXPECT_TRUE(oneOrTwo) << context.toStdString() << " gave " << text.toStdString();
            }
        }
    }
    iconv_close(cd);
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
        {"A2E841", QStringLiteral("\uFFFDA"), 1},     // an unassigned pair keeps what follows it
        {"A2E8", QStringLiteral("\uFFFD"), 1},        // ... and at the end counts no byte twice
        {"41A2E8B1BC", QStringLiteral("A\uFFFD굴"), 1},
        {"C941B1BC", QStringLiteral("\uFFFD굴"), 1}, // a trail byte this lead byte never takes
        {"80A2E8FF", QStringLiteral("\uFFFD\uFFFD\uFFFD"), 3},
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
