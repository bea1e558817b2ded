/*
 * Tests the text object and the text box by drawing them at known resolutions and reading the
 * pixels: where ink starts, how far apart the bands of ink lie, and which colours land where.
 * Helpers build a 6-point Arial box placed in millimetres, find the top of each band of inked
 * rows, and measure the line height the box uses so expected pitches can be computed. Further
 * tests check VLPWrapText and VLPWrapLines against fixed cases and against a reference cutting
 * rule run on pseudo-random text. VLPSplitLines is checked against line-ending cases.
 */
#include "designlib/printengine/textobjects.h"

#include "designlib/printengine/tests/render.h"
#include "designlib/printengine/textmacros.h"

#include <gtest/gtest.h>

namespace {

constexpr int kDpi = 254; // 10 pixels a millimetre

class Pages : public PrintObjectHost
{
public:
    // The count is public so a test can change it after handing the host out, which shows the
    // count is read when drawing.
    explicit Pages(int count) : count(count) {}
    int printingState() const override { return 0; }
    int imagePrintMode() const override { return 0; }
    int pageCount() const override { return count; }
    int count;
};

TVLPFont arial(int points, TColor color = clBlack)
{
    return {color, QStringLiteral("Arial"), points, 0};
}

// A box of 6-point text at (x1, y1) mm, w × h mm, clear brush, top layout.
std::unique_ptr<TVLPTextBoxObject> textBox(const QString &text, Extended x1, Extended y1, Extended w,
                                           Extended h)
{
    auto box = std::make_unique<TVLPTextBoxObject>();
    box->Text = text;
    box->X1 = mm(x1), box->Y1 = mm(y1), box->X2 = mm(x1 + w), box->Y2 = mm(y1 + h);
    box->Font = arial(6);
    // A clear brush keeps the box from painting white over anything, so only glyphs count as ink.
    box->Brush = {clWhite, static_cast<std::uint8_t>(BrushStyle::Clear)};
    box->PageNumber = 1;
    return box;
}

// Tops of the bands of rows that hold ink, in order.
QList<int> inkBandTops(const QImage &img)
{
    // A top is recorded where an inked row follows a blank one. Any non-white pixel counts as ink,
    // so anti-aliased edges count too.
    QList<int> tops;
    bool inBand = false;
    for (int y = 0; y < img.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < img.width() && !ink; ++x)
            ink = img.pixel(x, y) != kWhitePx;
        if (ink && !inBand)
            tops << y;
        inBand = ink;
    }
    return tops;
}

// Height of "M" in the box's font at kDpi: the line height of a text box.
int lineHeight(const TVLPFont &f)
{
    // The one-pixel image serves only for measuring; nothing is drawn on it.
    QImage img(1, 1, QImage::Format_RGB32);
    Canvas c(&img);
    c.setDpi(kDpi);
    // Font pixels per inch match kDpi, so points convert to pixels as they will when the box is
    // drawn at kDpi.
    c.setFontPixelsPerInch(kDpi);
    CanvasFont font;
    VLPRecToFont(f, font);
    c.setFont(font);
    return c.textHeight(QStringLiteral("M"));
}

} // namespace

TEST(TextObject, WritesItsTextAtItsPointWithPageMacrosExpanded)
{
    auto reference = [](const QString &text) {
        auto t = std::make_unique<TVLPTextObject>();
        t->Text = text;
        t->Font = arial(10);
        t->Brush = {clWhite, static_cast<std::uint8_t>(BrushStyle::Clear)};
        t->X1 = mm(2), t->Y1 = mm(3);
        return t;
    };
    // The plain text "3" is the reference that the macro cases must reproduce pixel for pixel.
    const auto three = reference(QStringLiteral("3"));
    const QImage expected = drawObject(*three, kDpi, {300, 200});
    const DeviceRect ink = inkBox(expected);
    ASSERT_FALSE(ink.isEmpty());
    // Drawn at (2 mm, 3 mm), i.e. pixels 20 and 30, the glyph may start right of and below that
    // point but never before it.
    EXPECT_GE(ink.left, 20);
    EXPECT_GE(ink.top, 30);

    const auto page = reference(QStringLiteral("{PAGE}"));
    page->PageNumber = 3;
    // {PAGE} takes the object's own PageNumber, so page 3 draws exactly like the literal 3.
    EXPECT_EQ(drawObject(*page, kDpi, {300, 200}), expected);

    // The page count is asked for when drawing, not when recording.
    Pages pages(2);
    const auto count = reference(QStringLiteral("{NUMPAGES}"));
    // The count is raised after construction and before drawing; matching the reference shows it
    // is read in Draw.
    pages.count = 3;
    EXPECT_EQ(drawObject(*count, kDpi, {300, 200}, {}, &pages), expected);

    // The printer's offset moves everything back.
    EXPECT_EQ(inkBox(drawObject(*three, kDpi, {300, 200}, {5, 7})), ink.translated(-5, -7));
}

TEST(TextObject, SolidBrushPaintsBehindTheText)
{
    TVLPTextObject t;
    t.Text = QStringLiteral("x");
    t.Font = arial(10);
    t.Brush = {clRed, static_cast<std::uint8_t>(BrushStyle::Solid)};
    t.X1 = mm(1), t.Y1 = mm(1);
    const QImage img = drawObject(t, kDpi, {200, 200});
    // (10, 10) is the object's anchor and lies inside the red fill; the pixel one step up and left
    // lies outside it.
    EXPECT_EQ(img.pixel(10, 10), kRedPx);
    EXPECT_EQ(img.pixel(9, 9), kWhitePx);
}

TEST(TextBox, SpacesItsLinesByRowDistanceAndLineHeight)
{
    const int h = lineHeight(arial(6));
    struct Case
    {
        std::int32_t base;
        Extended rowDist;
        int pitch;
    };
    // RowDist 5 mm is 50 px at kDpi. Base 1 adds one line height h to that, while other bases use
    // the distance alone.
    const Case cases[] = {
        {2, 5.0, 50},     // whatever the font
        {0, 5.0, 50},     // any base other than 1 spaces by the distance alone
        {1, 5.0, h + 50}, // a line height plus the distance
        {1, 0.0, h},
    };
    for (const Case &k : cases) {
        auto box = textBox(QStringLiteral("H\nH\nH"), 1, 1, 15, 25);
        box->WordWrapBase = k.base;
        box->RowDist = k.rowDist;
        const QList<int> tops = inkBandTops(drawObject(*box, kDpi, {200, 300}));
        ASSERT_EQ(tops.size(), 3) << k.base << " " << double(k.rowDist);
        EXPECT_EQ(tops[1] - tops[0], k.pitch);
        EXPECT_EQ(tops[2] - tops[1], k.pitch);
    }
}

TEST(TextBox, BreaksAtBarsAndAtTheBoxWidth)
{
    struct Case
    {
        const char *name;
        QString text;
        Extended width;
        bool wordMode;
        int lines; // ink bands 5 mm apart
        int firstLine;
    };
    // A bar forces a break. A leading bar gives an empty first line, which shows as the first ink
    // band starting 50 px lower. \r\n, \n and \r each end a line. An empty source line adds no ink
    // band. A 1.5 mm (15 px) box fits one H per line.
    const Case cases[] = {
        {"bar breaks", QStringLiteral("H|H"), 20, false, 2, 0},
        {"leading bar gives an empty line", QStringLiteral("|H"), 20, false, 1, 1},
        {"line breaks", QStringLiteral("H\r\nH\rH"), 20, false, 3, 0},
        {"empty source line stays", QStringLiteral("H\n\nH"), 20, false, 2, 0},
        {"characters that do not fit", QStringLiteral("HHHHHH"), 1.5, false, 6, 0},
    };
    for (const Case &k : cases) {
        auto box = textBox(k.text, 1, 1, k.width, 60);
        // Base 2 spaces lines by RowDist alone, so bands are exactly 50 px apart whatever the
        // font.
        box->WordWrapBase = 2;
        box->RowDist = 5;
        box->WordWrapGubun = k.wordMode;
        const QImage img = drawObject(*box, kDpi, {300, 700});
        const QList<int> tops = inkBandTops(img);
        ASSERT_EQ(tops.size(), k.lines) << k.name;
        auto boxFirst = textBox(QStringLiteral("H"), 1, 1, k.width, 60);
        const int firstTop = inkBandTops(drawObject(*boxFirst, kDpi, {300, 700})).value(0);
        EXPECT_EQ(tops[0], firstTop + 50 * k.firstLine) << k.name;
    }
}

TEST(TextBox, LeavesOutLinesThatStartInTheBottomFivePixels)
{
    // Line tops at 10, 60, 110 px; the third is drawn only when it starts
    // more than 5 pixels above the box's bottom, and then clipped to it.
    // Lines before the last may reach below the box.
    const int h = lineHeight(arial(6));
    struct Case
    {
        int bottomPx;
        int lines;
        int inkBottom;
    };
    for (const Case &k :
         {Case{116, 3, 116}, Case{115, 2, 60 + h}, Case{114, 2, 60 + h}, Case{65, 1, 10 + h}}) {
        auto box = textBox(QStringLiteral("H\nH\nH"), 1, 1, 15, 0);
        box->Y2 = k.bottomPx * 10;
        box->WordWrapBase = 2;
        box->RowDist = 5;
        const QImage img = drawObject(*box, kDpi, {200, 300});
        EXPECT_EQ(inkBandTops(img).size(), k.lines) << k.bottomPx;
        // Ink must end no lower than the expected bottom and within one line height of it, which
        // proves the last drawn line actually reaches there.
        EXPECT_LE(inkBox(img).bottom, k.inkBottom) << k.bottomPx;
        EXPECT_GT(inkBox(img).bottom, k.inkBottom - h) << k.bottomPx;
    }
}

TEST(TextBox, LaysTheBlockOutVertically)
{
    const int h = lineHeight(arial(6));
    // Two lines 50 px apart (block 50 + h) in a box 200 px high from y = 10.
    struct Case
    {
        std::uint8_t layout;
        int firstTop;
    };
    const int block = 50 + h;
    const Case cases[] = {
        {0, 10}, {1, 10 + (200 - block) / 2}, {2, 210 - block}, {7, 10}, // unknown layouts stay at the top
    };
    auto top = textBox(QStringLiteral("H\nH"), 1, 1, 15, 20);
    top->WordWrapBase = 2;
    top->RowDist = 5;
    // This is the gap between a line's top and its first inked row, taken from a top-aligned box
    // so the cases compare line tops rather than glyph tops.
    const int capOffset = inkBandTops(drawObject(*top, kDpi, {200, 300})).value(0) - 10;
    for (const Case &k : cases) {
        auto box = textBox(QStringLiteral("H\nH"), 1, 1, 15, 20);
        box->WordWrapBase = 2;
        box->RowDist = 5;
        box->Layout = k.layout;
        const QList<int> tops = inkBandTops(drawObject(*box, kDpi, {200, 300}));
        ASSERT_EQ(tops.size(), 2) << int(k.layout);
        EXPECT_EQ(tops[0] - capOffset, k.firstTop) << int(k.layout);
    }
    // A block taller than the box starts at the top whatever the layout.
    for (std::uint8_t layout : {1, 2}) {
        auto box = textBox(QStringLiteral("H\nH\nH\nH\nH"), 1, 1, 15, 20);
        box->WordWrapBase = 2;
        box->RowDist = 5;
        box->Layout = layout;
        EXPECT_EQ(inkBandTops(drawObject(*box, kDpi, {200, 300})).value(0), capOffset + 10) << int(layout);
    }
}

TEST(TextBox, AlignsFillsAndOutlines)
{
    auto box = textBox(QStringLiteral("H"), 1, 1, 15, 5);
    const DeviceRect left = inkBox(drawObject(*box, kDpi, {200, 100}));
    box->Alignment = static_cast<std::uint8_t>(VLPTextAlignment::Right);
    const DeviceRect right = inkBox(drawObject(*box, kDpi, {200, 100}));
    box->Alignment = static_cast<std::uint8_t>(VLPTextAlignment::Center);
    const DeviceRect centre = inkBox(drawObject(*box, kDpi, {200, 100}));
    // The box spans pixels 10 to 160. Left-aligned text starts within 3 px of the left edge, and
    // right-aligned text ends within the last 3 px.
    EXPECT_LE(left.left, 13);
    EXPECT_GE(right.right, 157);
    EXPECT_LE(right.right, 160);
    // Centred ink is centred on 85, the middle of the box, within 2 px.
    EXPECT_NEAR((centre.left + centre.right) / 2.0, 85, 2);

    // A solid brush fills the box, outlined in its own colour.
    box->Alignment = 0;
    box->Brush = {clRed, static_cast<std::uint8_t>(BrushStyle::Solid)};
    box->Pen = {clBlue, static_cast<std::uint8_t>(PenStyle::Dot), 1};
    const QImage filled = drawObject(*box, kDpi, {200, 100});
    // Both inner corners of the 10..160 by 10..60 box are red despite the blue dotted pen, and the
    // first pixel past the box is white.
    EXPECT_EQ(filled.pixel(10, 10), kRedPx);
    EXPECT_EQ(filled.pixel(159, 59), kRedPx);
    EXPECT_EQ(filled.pixel(160, 60), kWhitePx);

    // Outlined letters are drawn with the font colour and hollow inside.
    auto outlined = textBox(QStringLiteral("H"), 1, 1, 15, 5);
    outlined->Font = arial(40, clBlue);
    outlined->Y2 = mm(30);
    auto plain = textBox(QStringLiteral("H"), 1, 1, 15, 30);
    plain->Font = outlined->Font;
    // Only the style differs from the plain box, so any difference in ink comes from outlining.
    outlined->VLFontStyle = kVLPFontStyleOutline;
    const QImage a = drawObject(*plain, kDpi, {400, 400});
    const QImage b = drawObject(*outlined, kDpi, {400, 400});
    int inkA = 0, inkB = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            inkA += a.pixel(x, y) != kWhitePx;
            inkB += b.pixel(x, y) != kWhitePx;
        }
    EXPECT_GT(inkB, 0);
    // Hollow letters use under half the ink of filled ones, yet start at the same top-left corner
    // within a pixel.
    EXPECT_LT(inkB * 2, inkA);
    const DeviceRect ia = inkBox(a), ib = inkBox(b);
    EXPECT_NEAR(ia.left, ib.left, 1);
    EXPECT_NEAR(ia.top, ib.top, 1);
}

TEST(TextBox, SameMillimetresAtEveryResolution)
{
    // Lines 3 mm apart in a box 2 mm from the left: each step is 3 mm to
    // the nearest pixel at every resolution, and the text starts at 2 mm.
    for (int dpi : {96, 300, 600}) {
        auto box = textBox(QStringLiteral("H|H|H|H"), 2, 2, 30, 30);
        box->WordWrapBase = 2;
        box->RowDist = 3;
        // The image side is dpi * 40 / 25 pixels, about 40.6 mm, enough for the box, which reaches
        // 32 mm.
        const int side = dpi * 40 / 25;
        const QImage img = drawObject(*box, dpi, {side, side});
        const QList<int> tops = inkBandTops(img);
        ASSERT_EQ(tops.size(), 4) << dpi;
        for (int i = 1; i < 4; ++i)
            EXPECT_NEAR(tops[i] - tops[i - 1], 3 * dpi / 25.4, 0.5) << dpi;
        const double left = inkBox(img).left * 25.4 / dpi;
        // Ink may start up to one pixel left of 2 mm through rounding, and at most 0.4 mm to its
        // right.
        EXPECT_GE(left, 2.0 - 25.4 / dpi) << dpi;
        EXPECT_LE(left, 2.4) << dpi;
    }
}

TEST(TextBox, KoreanTextWrapsWithoutSplittingCharacters)
{
    auto box = textBox(QStringLiteral("가나다라마바사아자차카타파하"), 1, 1, 8, 40);
    box->Font = {clBlack, QStringLiteral("굴림"), 6, 0};
    box->WordWrapBase = 2;
    box->RowDist = 5;
    const QImage img = drawObject(*box, kDpi, {200, 500});
    EXPECT_GE(inkBandTops(img).size(), 2);
    // The 8 mm box ends at pixel 90. The fourteen syllables wrap onto at least two lines without
    // any glyph crossing that edge.
    EXPECT_LE(inkBox(img).right, 90);
}

TEST(WrapText, CutsPiecesThatFit)
{
    QImage img(1, 1, QImage::Format_RGB32);
    Canvas c(&img);
    c.setDpi(96);
    CanvasFont f;
    f.name = QStringLiteral("Arial");
    f.size = 10;
    c.setFont(f);
    // Limits are measured on this same canvas, so each one sits exactly at a chosen prefix's width
    // whatever font is installed.
    auto width = [&](const char *s) { return c.textWidth(QString::fromUtf8(s)); };
    const QString smile = QString::fromUcs4(U"\U0001F600");

    struct Case
    {
        const char *name;
        QString text;
        int maxWidth;
        bool wordMode;
        QStringList expected;
    };
    // Word mode cuts after the last blank and trims it ("aa bb"), while character mode cuts at the
    // fitted "aa bb c". A word without blanks is cut at the fit. At width 0 each piece is one
    // character, and the emoji's surrogate pair stays whole. Bars force breaks even when the text
    // fits, and leading or doubled bars yield empty pieces. All-blank text gives one empty piece;
    // empty text gives none.
    const Case cases[] = {
        {"fits", QStringLiteral("ab cd"), 1000, true, {QStringLiteral("ab cd")}},
        {"word mode breaks at the last blank",
         QStringLiteral("aa bb cc"),
         width("aa bb c"),
         true,
         {QStringLiteral("aa bb"), QStringLiteral("cc")}},
        {"character mode breaks anywhere",
         QStringLiteral("aa bb cc"),
         width("aa bb c"),
         false,
         {QStringLiteral("aa bb c"), QStringLiteral("c")}},
        {"a long word breaks at the fitted length",
         QStringLiteral("aaaaaaaaaa"),
         width("aaaa"),
         true,
         {QStringLiteral("aaaa"), QStringLiteral("aaaa"), QStringLiteral("aa")}},
        {"nothing fits: one character a piece",
         QStringLiteral("ab") + smile,
         0,
         true,
         {QStringLiteral("a"), QStringLiteral("b"), smile}},
        {"bar forces a break", QStringLiteral("a|b"), 1000, true, {QStringLiteral("a"), QStringLiteral("b")}},
        {"leading bar", QStringLiteral("|b"), 1000, false, {QString(), QStringLiteral("b")}},
        {"two bars",
         QStringLiteral("a||b"),
         1000,
         false,
         {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {"blanks and controls trimmed",
         QStringLiteral("a \t| \tb  "),
         1000,
         false,
         {QStringLiteral("a"), QStringLiteral("b")}},
        {"only blanks", QStringLiteral("   "), 1000, false, {QString()}},
        {"empty", QString(), 1000, false, {}},
    };
    for (const Case &k : cases) {
        QStringList lines;
        VLPWrapText(k.text, lines, c, k.maxWidth, k.wordMode);
        EXPECT_EQ(lines, k.expected) << k.name;
    }

    QStringList dest;
    // Each source line is wrapped on its own, and the empty source line stays an empty entry
    // between the pieces.
    VLPWrapLines({QStringLiteral("abcdefghij"), QString(), QStringLiteral("x")}, dest, c, width("abcdefgh"),
                 false);
    EXPECT_EQ(dest, (QStringList{QStringLiteral("abcdefgh"), QStringLiteral("ij"), QString(),
                                 QStringLiteral("x")}));
}

// Every character is measured once; the pieces are those of the
// definition: the longest fitting start (one character when none fits),
// in word mode cut after its last blank unless all the rest fits, cut
// before a "|", blanks and controls trimmed at both ends.
TEST(WrapText, PiecesAreThoseOfTheDefinitionWhateverTheText)
{
    QImage img(1, 1, QImage::Format_RGB32);
    Canvas c(&img);
    c.setDpi(96);
    CanvasFont f;
    f.name = QStringLiteral("굴림");
    f.size = 9;
    c.setFont(f);
    // Every code unit up to 0x20 counts as blank or control, so tab and \x01 count, though only a
    // space is a word-break point below.
    const auto blankOrControl = [](QChar ch) { return ch.unicode() <= 0x20; };
    const auto defined = [&](const QString &text, int maxWidth, bool wordMode) {
        QStringList lines;
        QString rest = text;
        while (!rest.isEmpty()) {
            qsizetype length = c.fitLength(rest, maxWidth);
            // When nothing fits, one character is taken, or both halves of a surrogate pair, so no
            // half character is ever emitted.
            if (length == 0) {
                length =
                    rest.size() >= 2 && rest.at(0).isHighSurrogate() && rest.at(1).isLowSurrogate() ? 2 : 1;
            } else if (wordMode && length < rest.size()) {
                for (qsizetype i = length - 1; i >= 0; --i)
                    if (rest.at(i) == u' ') {
                        length = i + 1;
                        break;
                    }
            }
            QString piece = rest.left(length);
            qsizetype consumed = length;
            // A bar inside the piece cuts it there and is itself consumed, so the text after it
            // starts the next piece.
            if (const qsizetype bar = piece.indexOf(u'|'); bar >= 0) {
                piece.truncate(bar);
                consumed = bar + 1;
            }
            while (!piece.isEmpty() && blankOrControl(piece.back()))
                piece.chop(1);
            lines << piece;
            rest = rest.mid(consumed);
            // Leading blanks of the remainder are dropped so that no piece starts with one.
            while (!rest.isEmpty() && blankOrControl(rest.front()))
                rest.remove(0, 1);
        }
        return lines;
    };
    const QStringList pieces = {
        QStringLiteral("a"),   QStringLiteral("Wm"), QStringLiteral("가나"), QStringLiteral(" "),
        QStringLiteral("  "),  QStringLiteral("\t"), QStringLiteral("|"),    QString::fromUcs4(U"\U0001F600"),
        QStringLiteral("\x01")};
    // A fixed seed and a linear congruential step make the random texts identical on every run, so
    // any failure reproduces.
    std::uint32_t state = 777;
    const auto next = [&](std::uint32_t bound) {
        state = state * 1103515245u + 12345u;
        // The high bits are used because the low bits of this step repeat with short periods.
        return (state >> 16) % bound;
    };
    // The loop builds 80 texts of up to 39 pieces each and checks every one at six widths from 0
    // to 400 px in both modes.
    for (int k = 0; k < 80; ++k) {
        QString text;
        for (std::uint32_t n = next(40); n > 0; --n)
            text += pieces[next(pieces.size())];
        for (int width : {0, 1, 8, 33, 70, 400})
            for (bool wordMode : {false, true}) {
                QStringList lines;
                VLPWrapText(text, lines, c, width, wordMode);
                EXPECT_EQ(lines, defined(text, width, wordMode)) << text.toStdString() << " at " << width;
            }
    }
}

TEST(WrapText, SplitsLinesAsAStringListDoes)
{
    struct Case
    {
        QString text;
        QStringList lines;
    };
    // \r\n, \n and \r each count as one break, and a trailing break adds no empty line. \n
    // followed by \r counts as two breaks, which leaves one empty line. A lone \n gives one empty
    // line.
    const Case cases[] = {
        {QString(), {}},
        {QStringLiteral("a"), {QStringLiteral("a")}},
        {QStringLiteral("a\r\n"), {QStringLiteral("a")}},
        {QStringLiteral("a\r\nb\nc\rd"),
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}},
        {QStringLiteral("a\n\r"), {QStringLiteral("a"), QString()}},
        {QStringLiteral("\n"), {QString()}},
    };
    for (const Case &k : cases)
        EXPECT_EQ(VLPSplitLines(k.text), k.lines) << k.text.toStdString();
}
