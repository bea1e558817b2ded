/*
 * Tests how Canvas measures and draws text: em size across resolutions, per-character extents and
 * fitting, measures after font changes, text cells and brushes, turned text, clipped and laid-out
 * text, outlined text, word breaking against a reference definition, summed advances, and extreme
 * one-way stretch. The helpers give a white image, the bounding box of ink against a background
 * colour, and a draw wrapper. That wrapper sets the dpi, a black Arial font and a clear brush
 * before handing the canvas to a lambda.
 */
#include "platform/core/numbers.h"
#include "platform/graphics/canvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kRed = 0xFFFF0000;

QImage blank(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

DeviceRect inked(const QImage &img, QRgb background = kWhite)
{
    // The box starts inverted so the first differing pixel sets all four edges. background lets a
    // caller count ink against a colour other than white.
    DeviceRect r{img.width(), img.height(), 0, 0};
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != background) {
                r.left = std::min(r.left, x);
                r.top = std::min(r.top, y);
                r.right = std::max(r.right, x + 1);
                r.bottom = std::max(r.bottom, y + 1);
            }
    return r.isEmpty() ? DeviceRect{} : r;
}

bool contains(const DeviceRect &outer, const DeviceRect &inner)
{
    // Edges are compared inclusively, so ink that touches the outer box's edge still counts as
    // inside.
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

CanvasFont font(const QString &name, int points, TColor color = clBlack)
{
    CanvasFont f;
    f.name = name;
    f.size = points;
    f.color = color;
    return f;
}

// A canvas on a white image at dpi with a black Arial font of size points
// and a clear brush.
template <typename F> QImage draw(F &&f, int w = 200, int h = 120, int dpi = 96, int points = 12)
{
    QImage img = blank(w, h);
    Canvas c(&img);
    c.setDpi(dpi);
    c.setFont(font(QStringLiteral("Arial"), points));
    c.setBrush({clWhite, BrushStyle::Clear});
    f(c);
    return img;
}

const QString kLatin = QStringLiteral("The quick brown fox jumps over the lazy dog");
const QString kKorean = QStringLiteral("가나다라마바사 한글 텍스트");

} // namespace

TEST(CanvasText, KeepsItsMillimetresAtEveryResolution)
{
    for (const QString &face : {QStringLiteral("Arial"), QStringLiteral("굴림")}) {
        const QString &text = face == u"Arial" ? kLatin : kKorean;
        double refWidth = 0, refHeight = 0, refPixels = 0;
        // The 600 dpi pass runs first and becomes the reference. 300 and 96 are then compared with
        // it, scaled by the ratio of their whole-pixel ems.
        for (int dpi : {600, 300, 96}) {
            QImage img = blank(4, 4);
            Canvas c(&img);
            c.setDpi(dpi);
            c.setFont(font(face, 10));
            // The font's em is MulDiv(points, dpi, 72) pixels.
            ASSERT_EQ(c.qtFont().pixelSize(), MulDiv(10, dpi, 72)) << dpi;
            const double pixels = c.qtFont().pixelSize();
            const double width = c.textWidth(text);
            const double height = c.textHeight();
            if (dpi == 600) {
                refWidth = width, refHeight = height, refPixels = pixels;
                continue;
            }
            // Only the rounding of the em to whole pixels may change the
            // size, and by no more than a pixel on top.
            const double scale = pixels / refPixels;
            EXPECT_NEAR(width, refWidth * scale, 1.0) << face.toStdString() << " at " << dpi;
            EXPECT_NEAR(height, refHeight * scale, 1.0) << face.toStdString() << " at " << dpi;
            // Rounding the em to whole pixels can shift the width by about a pixel for every em of
            // text. The tolerance is therefore one device pixel in millimetres times one plus the
            // text's width in ems.
            EXPECT_NEAR(width * 25.4 / dpi, refWidth * 25.4 / 600, 25.4 / dpi * (1 + refWidth / refPixels))
                << face.toStdString() << " at " << dpi;
        }
    }
}

TEST(CanvasText, CharacterExtentsAddUpAndNeverSplitACharacter)
{
    QImage img = blank(4, 4);
    Canvas c(&img);
    c.setDpi(96);
    c.setFont(font(QStringLiteral("Arial"), 12));
    // A, b, a character outside the BMP stored as a surrogate pair, a Hangul syllable and c: five
    // characters over six UTF-16 units.
    const QString text = QStringLiteral("Ab") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("한c");
    const QList<Canvas::CharExtent> ext = c.charExtents(text);
    ASSERT_EQ(ext.size(), 5);
    const QList<qsizetype> ends{1, 2, 4, 5, 6}; // the surrogate pair is one character
    for (int i = 0; i < ext.size(); ++i) {
        EXPECT_EQ(ext[i].end, ends[i]);
        if (i > 0) {
            // Extents are cumulative: each width is that of the text up to its end, so they must
            // strictly grow.
            EXPECT_GT(ext[i].width, ext[i - 1].width);
        }
    }
    EXPECT_EQ(ext.last().width, c.textWidth(text));

    struct Case
    {
        int maxWidth;
        qsizetype fit;
    };
    // fitLength gives the UTF-16 length of the longest prefix whose extent fits. A negative width
    // fits nothing, the first extent's own width fits 1, and one pixel short of the pair's extent
    // stops at 2 rather than 3.
    const Case cases[] = {
        {-5, 0},           {ext[0].width - 1, 0},
        {ext[0].width, 1}, {ext[2].width - 1, 2}, // never half of the pair
        {ext[2].width, 4}, {ext[4].width, 6},
        {100000, 6},
    };
    for (const Case &k : cases)
        EXPECT_EQ(c.fitLength(text, k.maxWidth), k.fit) << k.maxWidth;
}

// One canvas kept through a run of font changes measures every text as a
// canvas made for that font alone would.
TEST(CanvasText, MeasuresFollowEveryChangeOfFontAndResolution)
{
    struct Step
    {
        const char *face;
        int points;
        std::uint8_t style;
        int ppi;
    };
    // Repeats a font unchanged, then changes size, style, face and font ppi one at a time, then
    // returns to the first font. Any measure kept from a previous font would then differ from the
    // fresh canvas's.
    const Step steps[] = {
        {"Arial", 12, 0, 0},        {"Arial", 12, 0, 0},       {"Arial", 20, 0, 0},
        {"Arial", 20, FontBold, 0}, {"굴림", 20, FontBold, 0}, {"굴림", 20, FontBold, 300},
        {"Arial", 12, 0, 0},
    };
    QImage img = blank(4, 4);
    Canvas kept(&img);
    kept.setDpi(96);
    for (const Step &step : steps) {
        CanvasFont f = font(QString::fromUtf8(step.face), step.points);
        f.style = step.style;
        kept.setFont(f);
        kept.setFontPixelsPerInch(step.ppi);
        QImage other = blank(4, 4);
        Canvas fresh(&other);
        fresh.setDpi(96);
        fresh.setFont(f);
        fresh.setFontPixelsPerInch(step.ppi);
        // Latin and Korean together, so both faces' glyphs are measured at every step.
        const QString text = kLatin + kKorean;
        const std::string where =
            std::string(step.face) + " " + std::to_string(step.points) + "pt at " + std::to_string(step.ppi);
        EXPECT_EQ(kept.qtFont(), fresh.qtFont()) << where;
        EXPECT_EQ(kept.textWidth(text), fresh.textWidth(text)) << where;
        EXPECT_EQ(kept.textHeight(), fresh.textHeight()) << where;
        EXPECT_EQ(kept.textAscent(), fresh.textAscent()) << where;
        EXPECT_EQ(kept.fitLength(text, 300), fresh.fitLength(text, 300)) << where;
    }
}

TEST(CanvasText, TextOutFillsItsCellOnlyWithASolidBrush)
{
    int w = 0, h = 0;
    const QImage opaque = draw([&](Canvas &c) {
        c.setBrush({clRed, BrushStyle::Solid});
        w = c.textWidth(QStringLiteral("Hello"));
        h = c.textHeight();
        c.textOut(20, 30, QStringLiteral("Hello"));
    });
    // A solid brush fills the whole cell, textWidth by textHeight with the reference point at its
    // top left. The ink is that cell, and its corner pixel is red.
    EXPECT_EQ(inked(opaque), (DeviceRect{20, 30, 20 + w, 30 + h}));
    EXPECT_EQ(opaque.pixel(20, 30), kRed);

    // Clear and hatched brushes leave the cell unfilled: the glyph ink stays within the cell, and
    // its corner stays white.
    for (BrushStyle style : {BrushStyle::Clear, BrushStyle::Cross}) {
        const QImage clear = draw([&](Canvas &c) {
            c.setBrush({clRed, style});
            c.textOut(20, 30, QStringLiteral("Hello"));
        });
        const DeviceRect ink = inked(clear);
        EXPECT_FALSE(ink.isEmpty());
        EXPECT_TRUE(contains({20, 30, 20 + w, 30 + h}, ink));
        EXPECT_EQ(clear.pixel(20, 30), kWhite);
    }
}

TEST(CanvasText, EscapementTurnsTheTextAboutItsReferencePoint)
{
    int w = 0, h = 0;
    struct Case
    {
        int escapement;
        DeviceRect box; // where the turned cell lies, relative to (100, 100)
    };
    // Measured on a separate canvas with the dpi and font that draw sets, so w and h match the
    // cells drawn below.
    QImage probe = blank(4, 4);
    {
        Canvas c(&probe);
        c.setDpi(96);
        c.setFont(font(QStringLiteral("Arial"), 12));
        w = c.textWidth(QStringLiteral("Turned"));
        h = c.textHeight();
    }
    // Escapement is in tenths of a degree, turning counter-clockwise on screen. At 900 the cell
    // spans w upward from the reference point and h to its right, and 4500 must act like 900.
    const Case cases[] = {
        {900, {0, -w, h, 0}},   // reads upwards
        {-900, {-h, 0, 0, w}},  // reads downwards
        {1800, {-w, -h, 0, 0}}, // upside down, to the left
        {3600 + 900, {0, -w, h, 0}},
    };
    for (const Case &k : cases) {
        const QImage img = draw(
            [&](Canvas &c) {
                CanvasFont f = c.font();
                f.escapement = k.escapement;
                c.setFont(f);
                c.textOut(100, 100, QStringLiteral("Turned"));
            },
            200, 200);
        const DeviceRect ink = inked(img);
        ASSERT_FALSE(ink.isEmpty()) << k.escapement;
        const DeviceRect expected = k.box.translated(100, 100);
        // One pixel of slack for glyphs that touch the cell's edge.
        EXPECT_TRUE(
            contains({expected.left - 1, expected.top - 1, expected.right + 1, expected.bottom + 1}, ink))
            << k.escapement;
        // Guards against a faint stray hit: the ink must span more than half the text width.
        EXPECT_GT(ink.width() + ink.height(), w / 2) << k.escapement;
    }
}

TEST(CanvasText, TextRectClipsToItsRectangle)
{
    const QImage img = draw([](Canvas &c) {
        c.setBrush({clRed, BrushStyle::Solid});
        // Text starts at 20,25 and is clipped to 30,20..60,35. With a solid brush the visible part
        // of the cell fills from row 25 and column 30 to the clip's right and bottom.
        c.textRect({30, 20, 60, 35}, 20, 25, QStringLiteral("Clipped text"));
    });
    EXPECT_EQ(inked(img), (DeviceRect{30, 25, 60, 35}));
}

TEST(CanvasText, DrawTextLaysLinesIntoItsRectangle)
{
    QImage probe = blank(4, 4);
    Canvas m(&probe);
    m.setDpi(96);
    m.setFont(font(QStringLiteral("Arial"), 12));
    const int h = m.textHeight();
    const int wordWidth = m.textWidth(QStringLiteral("word word"));
    // ExpandTabs advances to stops eight average character widths apart.
    const int tab = 8 * QFontMetrics(m.qtFont(), &probe).averageCharWidth();

    struct Case
    {
        const char *name;
        QString text;
        int width;
        TextFlags flags;
        int lines;
        int calcWidth; // -1: not checked
    };
    const TextFlags wrap = TextFlag::WordBreak | TextFlag::NoPrefix;
    // lines is the expected number of cells. The breaks case mixes \n, \r\n and a lone \r into
    // four lines, a trailing break adds an empty line, and empty text still takes one line of
    // width 0.
    const Case cases[] = {
        {"one line", QStringLiteral("word word"), 500, TextFlag::NoPrefix, 1, wordWidth},
        {"breaks", QStringLiteral("a\nb\r\nc\rd"), 500, TextFlag::NoPrefix, 4, -1},
        {"trailing break", QStringLiteral("a\n"), 500, TextFlag::NoPrefix, 2, -1},
        {"empty", QString(), 500, TextFlag::NoPrefix, 1, 0},
        {"no wrap without flag", QStringLiteral("word word word word"), wordWidth, TextFlag::NoPrefix, 1, -1},
        {"wraps at blanks", QStringLiteral("word word word word"), wordWidth, wrap, 2, wordWidth},
        {"long word keeps its line", QStringLiteral("wordwordwordword x"), wordWidth / 2, wrap, 2, -1},
        {"tabs", QStringLiteral("a\tb"), 500, TextFlag::ExpandTabs | TextFlag::NoPrefix, 1,
         tab + m.textWidth(QStringLiteral("b"))},
        {"prefix", QStringLiteral("&&&a"), 500, TextFlag::AlignLeft, 1, m.textWidth(QStringLiteral("&a"))},
    };
    for (const Case &k : cases) {
        DeviceRect r{10, 10, 10 + k.width, 500};
        // CalcRect only measures. It returns the height and moves r's bottom, and its right to the
        // widest line, while keeping its left.
        const int height = m.drawText(k.text, r, k.flags | TextFlag::CalcRect);
        EXPECT_EQ(height, k.lines * h) << k.name;
        EXPECT_EQ(r.bottom, 10 + k.lines * h) << k.name;
        EXPECT_EQ(r.left, 10) << k.name;
        if (k.calcWidth >= 0) {
            EXPECT_EQ(r.width(), k.calcWidth) << k.name;
        }
    }

    // Drawn: the ink of each alignment stays inside the rectangle, hugging
    // its side; the lines are one cell apart.
    for (TextFlag align : {TextFlag::AlignLeft, TextFlag::AlignRight, TextFlag::AlignCenter}) {
        const QImage img = draw([&](Canvas &c) {
            DeviceRect r{20, 10, 180, 110};
            EXPECT_EQ(c.drawText(QStringLiteral("ll\nll"), r, align | TextFlag::NoPrefix), 2 * h);
        });
        const DeviceRect ink = inked(img);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_TRUE(contains({20, 10, 180, 10 + 2 * h}, ink));
        EXPECT_GT(ink.bottom, 10 + h);
        const int middle = (ink.left + ink.right) / 2;
        if (align == TextFlag::AlignLeft) {
            EXPECT_LT(ink.left, 25);
        } else if (align == TextFlag::AlignRight) {
            EXPECT_GT(ink.right, 175);
        } else {
            // Centred ink must lie within three pixels of 100, the middle of 20..180.
            EXPECT_NEAR(middle, 100, 3);
        }
    }

    // Clipped to the rectangle unless told otherwise.
    const QImage clipped = draw([&](Canvas &c) {
        // The rectangle is 20 wide and half a line high, so clipping must cut both the text's
        // width and its lower half.
        DeviceRect r{20, 10, 40, 10 + h / 2};
        c.drawText(QStringLiteral("Wide text here"), r, TextFlag::NoPrefix);
    });
    EXPECT_TRUE(contains({20, 10, 40, 10 + h / 2}, inked(clipped)));
    const QImage unclipped = draw([&](Canvas &c) {
        DeviceRect r{20, 10, 40, 10 + h / 2};
        c.drawText(QStringLiteral("Wide text here"), r, TextFlag::NoPrefix | TextFlag::NoClip);
    });
    // With NoClip the same text runs from 20 past 60.
    EXPECT_GT(inked(unclipped).right, 60);
}

TEST(CanvasText, OutlinedTextStrokesLetterEdgesOnly)
{
    auto bigO = [](Canvas &c, bool outline) {
        CanvasFont f = font(QStringLiteral("Arial"), 72);
        // A bold 72 pt O has strokes thick enough for a hollow middle to show once outlined.
        f.style = FontBold;
        c.setFont(f);
        c.setPen({clRed, PenStyle::Solid, 1});
        DeviceRect r{0, 0, 200, 120};
        if (outline)
            c.beginPath();
        c.drawText(QStringLiteral("O"), r, TextFlag::NoPrefix);
        if (outline) {
            c.endPath();
            c.strokePath();
        }
    };
    const QImage filled = draw([&](Canvas &c) { bigO(c, false); });
    const QImage outlined = draw([&](Canvas &c) { bigO(c, true); });
    const DeviceRect ink = inked(filled);
    ASSERT_FALSE(ink.isEmpty());
    // Same place, drawn in the pen colour, with the letter's thick stroke
    // hollow: the left stroke's middle is inked when filled, white when
    // outlined.
    const DeviceRect edge = inked(outlined);
    EXPECT_NEAR(edge.left, ink.left, 1);
    EXPECT_NEAR(edge.right, ink.right, 1);
    const int y = (ink.top + ink.bottom) / 2;
    // Walks right along the middle row from the ink's left edge to the first white pixel, the
    // inside of the O; halfway there is the middle of the left stroke.
    int x = ink.left;
    while (x < ink.right && filled.pixel(x, y) != kWhite)
        ++x;
    const int strokeMiddle = (ink.left + x) / 2;
    EXPECT_NE(filled.pixel(strokeMiddle, y), kWhite);
    EXPECT_EQ(outlined.pixel(strokeMiddle, y), kWhite);
    // No pixel may have more green than red, so everything drawn comes from the red pen and none
    // of it from the black font colour.
    for (int py = edge.top; py < edge.bottom; ++py)
        for (int px = edge.left; px < edge.right; ++px)
            ASSERT_GE(qRed(outlined.pixel(px, py)), qGreen(outlined.pixel(px, py))) << "pen colour only";
    // Nothing is drawn while the path is only recorded.
    const QImage recorded = draw([&](Canvas &c) {
        c.beginPath();
        c.textOut(10, 10, QStringLiteral("Hidden"));
        c.endPath();
    });
    EXPECT_TRUE(inked(recorded).isEmpty());
}

namespace {

// Texts of words, runs of blanks, tabs, Korean, a pair of surrogates and a
// control character, the same on every run.
QStringList breakingTexts()
{
    const QStringList pieces = {
        QStringLiteral("a"),   QStringLiteral("Wm"), QStringLiteral("가나"), QStringLiteral(" "),
        QStringLiteral("  "),  QStringLiteral("\t"), QStringLiteral("ii"),   QString::fromUcs4(U"\U0001F600"),
        QStringLiteral("\x01")};
    // A fixed linear congruential generator from seed 12345 makes 60 texts of 0 to 39 pieces each,
    // identical on every run.
    std::uint32_t state = 12345;
    const auto next = [&](std::uint32_t bound) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % bound;
    };
    QStringList texts;
    for (int k = 0; k < 60; ++k) {
        QString text;
        for (std::uint32_t n = next(40); n > 0; --n)
            text += pieces[next(pieces.size())];
        texts << text;
    }
    return texts;
}

} // namespace

// The word break measures every character once; its lines are those of
// the definition: at each step the whole rest when it fits, else the text
// up to the last blank after a word whose start fits (or the first such
// blank), trailing blanks dropped.
TEST(CanvasText, WordBreakGivesTheLinesOfItsDefinition)
{
    QImage probe = blank(10, 10);
    Canvas m(&probe);
    m.setDpi(96);
    m.setFont(font(QStringLiteral("Arial"), 12));
    // Tab stops are eight average widths apart, held at least 1 so the division in advance never
    // divides by zero.
    const int stop = std::max(1, 8 * QFontMetrics(m.qtFont(), &probe).averageCharWidth());
    // Width of a line with tabs. Each run's width is added, and after every run but the last, x
    // jumps to the next multiple of stop even when already on one: x 64 with stop 64 goes to 128.
    const auto advance = [&](const QString &line) {
        if (!line.contains(u'\t'))
            return m.textWidth(line);
        const QStringList runs = line.split(u'\t');
        int x = 0;
        for (qsizetype i = 0; i < runs.size(); ++i) {
            x += m.textWidth(runs[i]);
            if (i + 1 < runs.size())
                x = (x / stop + 1) * stop;
        }
        return x;
    };
    // Reference breaker, working in UTF-16 units and treating only the space character as a blank.
    const auto defined = [&](const QString &paragraph, int maxWidth) {
        QStringList lines;
        qsizetype start = 0;
        const qsizetype n = paragraph.size();
        for (;;) {
            const QString rest = paragraph.mid(start);
            // When the whole rest fits, it is the last line.
            if (advance(rest) <= maxWidth)
                return lines << rest;
            qsizetype cut = -1, firstCut = -1;
            bool inWord = false;
            // Only blanks that follow a non-blank count. The first one is remembered, and the cut
            // moves on while the text before it fits, stopping at the first blank where it
            // overflows.
            for (qsizetype i = start; i < n; ++i) {
                if (paragraph.at(i) != u' ') {
                    inWord = true;
                    continue;
                }
                if (!inWord)
                    continue;
                if (firstCut < 0)
                    firstCut = i;
                if (advance(paragraph.mid(start, i - start)) > maxWidth)
                    break;
                cut = i;
            }
            // With no fitting blank, the line breaks at the first blank after a word and
            // overflows; with no such blank at all, the rest stays one line.
            if (cut < 0)
                cut = firstCut;
            if (cut < 0)
                return lines << rest;
            QString line = paragraph.mid(start, cut - start);
            while (line.endsWith(u' '))
                line.chop(1);
            lines << line;
            start = cut;
            // Blanks at the break are dropped from the start of the next line; if only blanks
            // remain, no further line is made.
            while (start < n && paragraph.at(start) == u' ')
                ++start;
            if (start >= n)
                return lines;
        }
    };
    const int h = m.textHeight();
    const TextFlags flags = TextFlag::ExpandTabs | TextFlag::NoPrefix | TextFlag::NoClip;
    for (const QString &text : breakingTexts()) {
        // Widths of 0 and 1 fit nothing, so every line break falls at the first blank; 300 often
        // fits whole texts.
        for (int width : {0, 1, 9, 40, 97, 300}) {
            const QStringList lines = defined(text, width);
            const QImage broken = draw(
                [&](Canvas &c) {
                    DeviceRect r{5, 0, 5 + width, 400};
                    EXPECT_EQ(c.drawText(text, r, flags | TextFlag::WordBreak), lines.size() * h);
                },
                400, 400);
            // Draws each reference line alone, without WordBreak, one textHeight below the one
            // before. The broken drawing must match it exactly.
            const QImage expected = draw(
                [&](Canvas &c) {
                    for (qsizetype i = 0; i < lines.size(); ++i) {
                        DeviceRect r{5, static_cast<int>(i) * h, 5 + width, 400};
                        c.drawText(lines[i], r, flags);
                    }
                },
                400, 400);
            EXPECT_EQ(broken, expected) << text.toStdString() << " at " << width;
        }
    }
}

// A run's width is its characters' advances summed in order and rounded.
TEST(CanvasText, AdvancesAddUpToTheWidthOfEveryRun)
{
    QImage probe = blank(10, 10);
    Canvas m(&probe);
    m.setFont(font(QStringLiteral("굴림"), 11));
    for (const QString &text : breakingTexts()) {
        // One advance per UTF-16 unit, so for a surrogate pair there are two entries, summed
        // together before any comparison.
        const QList<qreal> advances = m.charAdvances(text);
        ASSERT_EQ(advances.size(), text.size());
        for (qsizetype from = 0; from < text.size(); from += 3) {
            // Starts every third unit, skipping starts that would fall inside a pair.
            if (text.at(from).isLowSurrogate())
                continue;
            qreal sum = 0;
            for (qsizetype to = from; to < text.size(); ++to) {
                sum += advances[to];
                if (to + 1 < text.size() && text.at(to + 1).isLowSurrogate())
                    continue;
                // The rounded running sum must equal the width of the substring: unrounded
                // advances add up, and rounding happens once per run.
                EXPECT_EQ(RoundDouble(sum), m.textWidth(text.mid(from, to + 1 - from)));
            }
        }
    }
}

// A picture drawn into a long thin frame stretches its text far in one
// direction only.  Qt caches such glyphs as bitmaps (their area is small),
// FreeType cannot render a glyph thousands of pixels wide, and Qt 6.4 then
// copies a bitmap it never got: the program ended now and then.  The text
// must come out as letters all the same, at every stretch.
TEST(CanvasText, TextStretchedFarInOneDirectionIsDrawnWhole)
{
    // Static because the handler must be a captureless lambda, convertible to a function pointer,
    // so it cannot capture a local.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &message) { warnings << message; });
    struct Stretch
    {
        qreal sx, sy;
    };
    // 5283.88 by 0.766667 gives a 1-pixel em an area below 64 squared but a length far above 64,
    // the case glyphsNeedOutlines sends to outlines. The swapped stretch tests the other axis, and
    // 1 by 1 is the plain case.
    for (const Stretch s : {Stretch{5283.88, 0.766667}, Stretch{0.766667, 5283.88}, Stretch{1, 1}}) {
        // 8000 rows leave room for the text stretched downward.
        QImage img = blank(400, 8000);
        {
            QPainter painter(&img);
            painter.scale(s.sx, s.sy);
            Canvas c(&painter);
            c.setDpi(96);
            c.setFont(font(QStringLiteral("굴림"), 1));
            c.setBrush({clWhite, BrushStyle::Clear});
            c.textOut(0, 0, QStringLiteral("가나 abc"));
        }
        EXPECT_FALSE(inked(img).isEmpty()) << s.sx << " x " << s.sy;
    }
    // The previous handler is restored before the check, so a failure's output goes through it.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.filter(QStringLiteral("glyph")).isEmpty()) << warnings.join(u'\n').toStdString();
}
