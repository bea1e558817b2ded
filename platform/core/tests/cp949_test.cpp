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

namespace {

// What iconv makes of a lead byte and the byte after it, alone: the one
// code point of an assigned pair, 0 when iconv refuses the pair.
class IconvPairs
{
public:
    IconvPairs() : m_cd(iconv_open("UTF-32LE", "CP949")) {}
    ~IconvPairs() { iconv_close(m_cd); }
    IconvPairs(const IconvPairs &) = delete;
    IconvPairs &operator=(const IconvPairs &) = delete;
    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    char32_t pair(unsigned char lead, unsigned char second)
    {
        const char bytes[2] = {static_cast<char>(lead), static_cast<char>(second)};
        char32_t single[2] = {};
        char *in = const_cast<char *>(bytes);
        size_t inLeft = 2;
        char *out = reinterpret_cast<char *>(single);
        size_t outLeft = sizeof(single);
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        const bool one = iconv(m_cd, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1) &&
                         inLeft == 0 && outLeft == sizeof(char32_t);
        return one ? single[0] : 0;
    }

private:
    iconv_t m_cd;
};

} // namespace

// Every sequence of two bytes followed by an ASCII byte, against iconv and
// the error rule: an ASCII byte is itself; a lead byte (0x81..0xFE) and the
// byte after it are the character iconv makes of the pair when it makes
// one; anything else (a lead byte whose pair is not assigned, 0x80, 0xFF)
// is one U+FFFD for that byte alone, and decoding goes on at the next byte,
// so a trail that is ASCII is never swallowed and an unassigned pair never
// takes the character after it along.
TEST(Cp949, EverySequenceAgreesWithIconvAndTheErrorRule)
{
    IconvPairs iconvPairs;
    ASSERT_TRUE(iconvPairs.valid());
    const auto byRule = [&](const QByteArray &bytes) {
        QString text;
        for (qsizetype i = 0; i < bytes.size();) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            const char32_t point = b >= 0x81 && b <= 0xFE && i + 1 < bytes.size()
                                       ? iconvPairs.pair(b, static_cast<unsigned char>(bytes[i + 1]))
                                       : 0;
            if (b < 0x80) {
                text += QChar(b);
                ++i;
            } else if (point != 0) {
                text += QString::fromUcs4(&point, 1);
                i += 2;
            } else {
                text += QChar(0xFFFD);
                ++i;
            }
        }
        return text;
    };
    for (int first = 0; first <= 0xFF; ++first) {
        for (int second = 0; second <= 0xFF; ++second) {
            for (char ascii : {'A', 'z'}) {
                const QByteArray bytes = QByteArray(1, char(first)) + char(second) + ascii;
                const QString expected = byRule(bytes);
                int invalid = -1;
                const QString text = decodeCp949(bytes, &invalid);
                ASSERT_EQ(text, expected) << bytes.toHex().toStdString();
                ASSERT_EQ(invalid, text.count(QChar(0xFFFD))) << bytes.toHex().toStdString();
            }
        }
    }
}

// Every character the code page assigns comes back from its bytes exactly,
// alone and among others.
TEST(Cp949, ValidTextRoundTripsExactly)
{
    IconvPairs iconvPairs;
    ASSERT_TRUE(iconvPairs.valid());
    QString all;
    for (int lead = 0x81; lead <= 0xFE; ++lead)
        for (int trail = 0x41; trail <= 0xFE; ++trail)
            if (const char32_t point = iconvPairs.pair(lead, trail); point != 0)
                all += QString::fromUcs4(&point, 1) + u'a';
    ASSERT_GT(all.size(), 2 * 17000);
    int unmappable = -1;
    const QByteArray bytes = encodeCp949(all, &unmappable);
    EXPECT_EQ(unmappable, 0);
    int invalid = -1;
    EXPECT_EQ(decodeCp949(bytes, &invalid), all);
    EXPECT_EQ(invalid, 0);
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
        // An invalid pair does not swallow the ASCII byte after it.
        {"80C741", QStringLiteral("\uFFFD\uFFFDA"), 2},
        {"C941B1BC", QStringLiteral("\uFFFDA굴"), 1}, // a trail byte this lead byte never takes
        // After an unassigned pair decoding goes on at its second byte.
        {"A8B0A17A", QStringLiteral("\uFFFD가z"), 1},
        {"A2E841", QStringLiteral("\uFFFD\uFFFDA"), 2},
        {"A2E8", QStringLiteral("\uFFFD\uFFFD"), 2},
        {"41A2E8B1BC", QStringLiteral("A\uFFFD穩\uFFFD"), 2},
        {"80A2E8FF", QStringLiteral("\uFFFD\uFFFD\uFFFD\uFFFD"), 4},
    };
    for (const Case &c : cases) {
        // Exactly the bytes (no terminator after them), so a read past the
        // end would show under the sanitizer.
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
