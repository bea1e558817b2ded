/*
 * Checks GetLanguageText against its numbered texts. Numbers 37 to 39, 0 and those past 165 have
 * no entry and clear a string that already holds text. Every other number from 1 to 165 has an
 * entry, and texts come back exactly as written, with leading spaces, printf-style placeholders
 * and line breaks.
 */
#include "designlib/objects/texttable.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(TextTable, NumbersWithoutAnEntryGiveAnEmptyText)
{
    for (std::uint32_t n : {0u, 37u, 38u, 39u, 166u, 1000u, 4294967295u}) {
        QString text = QStringLiteral("stale");
        GetLanguageText(n, text);
        EXPECT_TRUE(text.isEmpty()) << n;
    }
    for (std::uint32_t n = 1; n <= 165; ++n)
        EXPECT_EQ(GetLanguageText(n).isEmpty(), n >= 37 && n <= 39) << n;
}

TEST(TextTable, KeepsTextsExactlyAsWritten)
{
    const struct { std::uint32_t n; QString text; } cases[] = {
        {1, QStringLiteral("굴림")},
        {15, QStringLiteral(" 등록정보")},
        {118, QStringLiteral("페이지: %d,  라벨: %d 작업중...")},
        {119, QStringLiteral("페이지: %d,  라벨: %d/%d 작업중...")},
        {165, QStringLiteral("색")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetLanguageText(c.n), c.text) << c.n;

    EXPECT_EQ(GetLanguageText(2).split(QStringLiteral("\r\n")).size(), 3);
    // Texts 35 and 36 hold a lone carriage return with no line feed.
    for (std::uint32_t n : {35u, 36u}) {
        const QString t = GetLanguageText(n);
        EXPECT_EQ(t.count(QLatin1Char('\r')), 1) << n;
        EXPECT_FALSE(t.contains(QLatin1Char('\n'))) << n;
    }
}
