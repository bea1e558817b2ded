/*
 * Tests the line-breaking helpers with a fixed-width measure, so every break can be worked out by
 * hand. A table drives SplitLinesToWidth through word and character modes, blanks, empty lines,
 * Korean text and zero width. Further tests keep surrogate pairs whole and split source text at
 * each kind of line break. A last test compares SplitLineToWidth on random lines with a slow
 * reference that measures every start afresh.
 */
#include "designlib/objects/linebreak.h"

#include <gtest/gtest.h>

namespace {

// Every Latin character and blank is 10 pixels, every other 20 (a Korean
// syllable as wide as two Latin letters, as in most Korean fonts).
// The second unit of a surrogate pair adds nothing of its own.
QList<qreal> fixedWidth(const QString &text)
{
    // A high surrogate is not ASCII, so a whole surrogate pair gives {20, 0} and measures 20.
    QList<qreal> advances;
    for (QChar c : text)
        advances.append(c.isLowSurrogate() ? 0 : c.unicode() < 0x80 ? 10 : 20);
    return advances;
}

QStringList split(const QStringList &source, bool wordUnit, int maxWidth)
{
    QStringList dest;
    SplitLinesToWidth(source, dest, fixedWidth, wordUnit, maxWidth);
    return dest;
}

struct BreakCase
{
    const char *name;
    QStringList source;
    bool wordUnit;
    int maxWidth;
    QStringList expected;
};

} // namespace

TEST(LineBreak, BreaksLinesToTheWidth)
{
    // Word mode at 40: "ab c" (40) is the longest start that fits, cut after its last blank to
    // "ab"; character mode keeps "ab c" and leaves "d". "abcdefgh xy" has no blank in its first
    // four characters, so it breaks between them.
    const BreakCase cases[] = {
        {"word mode ends at the last blank", {"ab cd"}, true, 40, {"ab", "cd"}},
        {"character mode breaks anywhere", {"ab cd"}, false, 40, {"ab c", "d"}},
        {"a line that fits stays", {"ab cd"}, true, 50, {"ab cd"}},
        {"an over-wide word breaks between characters", {"abcdefgh xy"}, true, 40, {"abcd", "efgh", "xy"}},
        {"blanks at the break are dropped", {"ab    cd"}, true, 40, {"ab", "cd"}},
        {"a character wider than the line takes a line", {"abc"}, true, 5, {"a", "b", "c"}},
        {"a Korean first character wider than the line is taken whole",
         {QString::fromUtf8("가나a")},
         false,
         15,
         {QString::fromUtf8("가"), QString::fromUtf8("나"), "a"}},
        {"Korean text breaks between syllables",
         {QString::fromUtf8("가나다")},
         true,
         45,
         {QString::fromUtf8("가나"), QString::fromUtf8("다")}},
        {"an empty line stays", {"a", "", "b"}, true, 40, {"a", "", "b"}},
        {"a line of blanks disappears", {"a", "   ", "b"}, true, 40, {"a", "b"}},
        {"leading blanks make no line of their own", {"   abcdef"}, true, 40, {"abcd", "ef"}},
        {"a bar is an ordinary character on screen", {"a|b"}, true, 100, {"a|b"}},
        {"no width still advances", {"ab"}, true, 0, {"a", "b"}},
    };
    // Korean syllables measure 20 here: at 15 each takes a line of its own, and at 45 two of them
    // (40) fit. Width 0 still takes one character per line instead of stalling.
    for (const BreakCase &c : cases)
        EXPECT_EQ(split(c.source, c.wordUnit, c.maxWidth), c.expected) << c.name;
}

TEST(LineBreak, NeverSplitsASurrogatePair)
{
    const QString emoji = QString::fromUtf8("😀😀");
    // Two pairs make four UTF-16 units; at width 1 nothing fits, yet each piece must take both
    // units of its pair.
    ASSERT_EQ(emoji.size(), 4);
    QStringList dest;
    SplitLineToWidth(emoji, dest, fixedWidth, false, 1);
    EXPECT_EQ(dest, (QStringList{QString::fromUtf8("😀"), QString::fromUtf8("😀")}));
}

TEST(LineBreak, SplitsSourceAtEveryKindOfLineBreak)
{
    // CR LF, a lone CR and a lone LF each end a line; a trailing break adds no empty line, two
    // breaks in a row keep one, and a null string gives no lines.
    EXPECT_EQ(SplitSourceLines("a\r\nb\rc\nd"), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitSourceLines("a\n\nb"), (QStringList{"a", "", "b"}));
    EXPECT_EQ(SplitSourceLines("a\r\n"), QStringList{"a"});
    EXPECT_TRUE(SplitSourceLines(QString()).isEmpty());
}

// The breaks are those of the definition, with every start's width taken
// afresh: the longest start that fits, in word units cut after its last
// blank; the walk that sums as it goes measures each character once.
TEST(LineBreak, BreaksAreThoseOfTheLongestFittingStart)
{
    const auto width = [](const QString &text) {
        int w = 0;
        for (QChar c : text)
            w += c.isLowSurrogate() ? 0 : c.unicode() < 0x80 ? 10 : 20;
        return w;
    };
    // Reference breaker: it keeps the longest start of the rest that fits and does not end inside
    // a surrogate pair, falls back to one character or a whole pair when none fits, and in word
    // mode cuts back to just after the last blank unless the start reaches the end or holds no
    // blank.
    const auto defined = [&](const QString &line, bool wordUnit, int maxWidth) {
        QStringList dest;
        QString rest = line;
        while (!rest.isEmpty()) {
            qsizetype fit = 0;
            for (qsizetype k = 1; k <= rest.size(); ++k)
                if (!(k < rest.size() && rest.at(k).isLowSurrogate()) && width(rest.left(k)) <= maxWidth)
                    fit = k;
            if (fit == 0)
                fit = rest.size() >= 2 && rest.at(1).isLowSurrogate() ? 2 : 1;
            else if (wordUnit && fit < rest.size())
                for (qsizetype p = fit; p >= 1; --p)
                    if (rest.at(p - 1) == QLatin1Char(' ')) {
                        fit = p;
                        break;
                    }
            // Trailing blanks come off the piece and leading blanks off the rest, so a piece made
            // only of blanks is dropped.
            QString piece = rest.left(fit);
            while (piece.endsWith(QLatin1Char(' ')))
                piece.chop(1);
            if (!piece.isEmpty())
                dest.append(piece);
            rest.remove(0, fit);
            while (rest.startsWith(QLatin1Char(' ')))
                rest.remove(0, 1);
        }
        return dest;
    };
    // The pieces mix one and two blanks, ASCII letters, a Korean syllable, a surrogate pair and a
    // three-letter word, so the random lines reach every case.
    const QStringList pieces = {"a", "b", " ", "  ", QString::fromUtf8("가"), QString::fromUtf8("😀"), "xyz"};
    // A fixed seed makes the same 100 lines on every run.
    std::uint32_t state = 99;
    const auto next = [&](std::uint32_t bound) {
        // A linear congruential step; the bits from 16 up are reduced modulo the bound.
        state = state * 1103515245u + 12345u;
        return (state >> 16) % bound;
    };
    for (int k = 0; k < 100; ++k) {
        QString line;
        // Each line has up to 29 pieces, possibly none.
        for (std::uint32_t n = next(30); n > 0; --n)
            line += pieces[next(pieces.size())];
        // The widths include 0 and values between character widths, such as 5, 25 and 95.
        for (int maxWidth : {0, 5, 10, 25, 40, 95})
            for (bool wordUnit : {false, true}) {
                QStringList dest;
                SplitLineToWidth(line, dest, fixedWidth, wordUnit, maxWidth);
                EXPECT_EQ(dest, defined(line, wordUnit, maxWidth)) << line.toStdString() << " " << maxWidth;
            }
    }
}
