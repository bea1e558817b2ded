/*
 * Tests VLPExpandMacros, which replaces page, page-count, date and time macros inside a string. A
 * fixture pins the macro clock and the default locale so date and time output is predictable, and
 * it restores both afterwards. A small host supplies the page count the way a preview would.
 */
#include "designlib/printengine/textmacros.h"

#include "designlib/printengine/printobject.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// The host reports only a page count; the other two queries answer 0.
class Pages : public PrintObjectHost
{
public:
    explicit Pages(int count) : m_count(count) {}
    int printingState() const override { return 0; }
    int imagePrintMode() const override { return 0; }
    int pageCount() const override { return m_count; }

private:
    int m_count;
};

// Fixes the clock and the locale for one test.
class FixedClock : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The default locale is saved before it is changed, so TearDown can put the process-wide
        // default back for later tests.
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
        // Every expansion in these tests reads this fixed moment instead of the real clock.
        VLPSetMacroClock([] { return QDateTime(QDate(2024, 3, 5), QTime(21, 7, 42)); });
    }
    void TearDown() override
    {
        // An empty function restores the normal clock source.
        VLPSetMacroClock({});
        QLocale::setDefault(m_locale);
    }

private:
    QLocale m_locale;
};

} // namespace

TEST_F(FixedClock, ExpandsEachMacroEverywhereAndOnlyInCapitals)
{
    const Pages fivePages(5);
    // The expected date is built with the same locale and long format, so the test does not
    // hard-code any locale's spelling.
    const QString date =
        QLocale(QLocale::Korean, QLocale::SouthKorea).toString(QDate(2024, 3, 5), QLocale::LongFormat);
    struct Case
    {
        const PrintObjectHost *host;
        QString text;
        int page;
        QString expected;
    };
    // Macros match only in capitals and only when closed by a brace. Each occurrence is replaced,
    // surrounding text (non-Latin included) is kept, and TIME drops the seconds of the fixed
    // clock.
    const Case cases[] = {
        {&fivePages, QStringLiteral("{PAGE} / {NUMPAGES}"), 2, QStringLiteral("2 / 5")},
        {&fivePages, QStringLiteral("{page} {numpages} {Date}"), 2,
         QStringLiteral("{page} {numpages} {Date}")},
        {&fivePages, QStringLiteral("{PAGE}{PAGE}-{PAGE"), 7, QStringLiteral("77-{PAGE")},
        {&fivePages, QStringLiteral("{TIME}"), 1, QStringLiteral("21:07")},
        {&fivePages, QStringLiteral("{DATE} {TIME}"), 1, date + QStringLiteral(" 21:07")},
        {&fivePages, QStringLiteral("쪽 {PAGE}"), 3, QStringLiteral("쪽 3")},
        // Without a preview the drawing is a page of its own.
        {nullptr, QStringLiteral("{PAGE}/{NUMPAGES}"), 1, QStringLiteral("1/1")},
        {nullptr, QString(), 1, QString()},
    };
    for (const Case &k : cases)
        EXPECT_EQ(VLPExpandMacros(k.host, k.text, k.page), k.expected) << k.text.toStdString();
    // Checks that the expected date string really holds the clock's year, so the DATE case is not
    // comparing two empty or yearless strings.
    EXPECT_TRUE(date.contains(u"2024"));
}

TEST_F(FixedClock, TimeIsTwentyFourHourWithLeadingZeros)
{
    // This overrides the fixture's clock for this test only; TearDown still resets it.
    VLPSetMacroClock([] { return QDateTime(QDate(2024, 1, 1), QTime(9, 5)); });
    // A morning time gets a leading zero on the hour as well as on the minutes.
    EXPECT_EQ(VLPExpandMacros(nullptr, QStringLiteral("{TIME}"), 1), QStringLiteral("09:05"));
}
