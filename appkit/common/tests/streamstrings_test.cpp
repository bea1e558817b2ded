#include "appkit/common/streamstrings.h"

#include <gtest/gtest.h>

TEST(StreamStrings, EmptyStringIsTheCountAlone)
{
    QByteArray bytes;
    ByteWriter w(&bytes);
    EXPECT_EQ(WriteStreamString(w, QString()), 0);
    EXPECT_EQ(bytes, QByteArray(4, '\0'));
    ByteReader r(bytes);
    EXPECT_EQ(ReadStreamString(r), QString());
    EXPECT_TRUE(r.atEnd());
}

TEST(StreamStrings, StringsFollowEachOtherWithNothingBetween)
{
    QByteArray bytes;
    ByteWriter w(&bytes);
    WriteStreamString(w, QStringLiteral("새 디자인"));
    WriteStreamString(w, QStringLiteral("A4"));
    EXPECT_EQ(bytes.toHex(), QByteArray("09000000bbf520b5f0c0dac0ce"
                                        "020000004134"));
    ByteReader r(bytes);
    EXPECT_EQ(ReadStreamString(r), QStringLiteral("새 디자인"));
    EXPECT_EQ(ReadStreamString(r), QStringLiteral("A4"));
}

TEST(StreamStrings, ReadRefusesImpossibleCounts)
{
    for (const char *hex : {"ffffffff", "05000000414243", "0000008041", "0300"}) {
        ByteReader r(QByteArray::fromHex(hex));
        EXPECT_THROW(ReadStreamString(r), StreamReadError) << hex;
    }
}

TEST(StreamStrings, HexToBytes)
{
    struct Case
    {
        const char *hex;
        const char *bytes; // as hex; nullptr: raises
    };
    const Case cases[] = {
        {"", ""},          {"0aFf", "0aff"},  {"ABC", "ab"}, // the odd digit is ignored
        {"7g", nullptr},   {" 1", nullptr},   {"+1", nullptr},
        {"0x10", nullptr}, {"414G", nullptr}, {"41\xea\xb0\x80\x34", nullptr}, // a Korean letter in a pair
    };
    for (const Case &c : cases) {
        const QString hex = QString::fromUtf8(c.hex);
        if (c.bytes)
            EXPECT_EQ(HexToBytes(hex).toHex(), QByteArray(c.bytes)) << c.hex;
        else
            EXPECT_THROW(HexToBytes(hex), HexConversionError) << c.hex;
    }
}

TEST(StreamStrings, DescrambleHex)
{
    EXPECT_EQ(DescrambleHex(QString(), 0x1234), QByteArray());
    // The first byte is unscrambled with the key's high byte alone.
    EXPECT_EQ(DescrambleHex(QStringLiteral("00"), 0xAB12), QByteArray("\xab"));
    // Fixed vector: stored texts depend on the running-key constants staying put.
    EXPECT_EQ(DescrambleHex(QStringLiteral("0041ff"), 0x1234), QByteArray::fromHex("12876e"));
    EXPECT_EQ(ScrambleToHex(QByteArray::fromHex("12876e"), 0x1234), QStringLiteral("0041FF"));

    // Longer than 255 bytes comes back whole.
    QByteArray url = "http://update.example.com/pelorin/";
    while (url.size() < 300)
        url += "segment/";
    const QString scrambled = ScrambleToHex(url, 0x7E21);
    EXPECT_EQ(DescrambleHex(scrambled, 0x7E21), url);
    EXPECT_EQ(DescrambleHex(scrambled.toLower(), 0x7E21), url);
    EXPECT_NE(DescrambleHex(scrambled, 0x7E22), url);
    EXPECT_THROW(DescrambleHex(QStringLiteral("12zz"), 1), HexConversionError);
}
