/*
 * Renders TVLPWordArtObject at 254 dpi and checks the ink it leaves: blank text, turned straight
 * text centred and clipped in its box, flat and stepped shadows, text laid on an arc, and Korean
 * text. Objects are built by wordArt, drawn with drawObject and judged with the helpers here.
 * textSize gives the expected text extent, columnRuns splits a drawing into left-to-right runs of
 * inked columns with their main colour, and inkMask reduces a drawing to its inked pixels.
 */
#include "designlib/printengine/textobjects.h"

#include "designlib/printengine/tests/render.h"

#include <QHash>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

namespace {

constexpr int kDpi = 254; // 10 pixels a millimetre

// Word art over the device box (left, top)-(right, bottom) at kDpi, black
// Arial of the given size.
std::unique_ptr<TVLPWordArtObject> wordArt(const QString &text, DeviceRect box, int points = 12)
{
    auto art = std::make_unique<TVLPWordArtObject>();
    art->Text = text;
    // Device pixels are multiplied by 10 so that, at kDpi, the drawn box lands on the given
    // pixels.
    art->X1 = box.left * 10, art->Y1 = box.top * 10, art->X2 = box.right * 10, art->Y2 = box.bottom * 10;
    art->Font = {clBlack, QStringLiteral("Arial"), points, 0};
    art->PageNumber = 1;
    return art;
}

// Measures the text in the given face and size on a one-pixel canvas at kDpi; the expected boxes
// are built from this extent.
QSize textSize(const QString &text, int points, const QString &face = QStringLiteral("Arial"))
{
    QImage img(1, 1, QImage::Format_RGB32);
    Canvas c(&img);
    c.setDpi(kDpi);
    CanvasFont f;
    f.name = face;
    f.size = points;
    c.setFont(f);
    return c.textExtent(text);
}

struct InkRun
{
    int left;
    QRgb colour; // the commonest exact colour of its pixels
};

// Runs of columns that hold ink, left to right.
QList<InkRun> columnRuns(const QImage &img)
{
    // A run is a stretch of adjacent columns that each hold a non-white pixel; because the
    // comparison is strictly greater, a tie in colour counts goes to whichever colour the hash
    // yields first.
    QList<InkRun> runs;
    QHash<QRgb, int> counts;
    int start = -1;
    // Resets the counts after each run so a run's colour comes only from its own columns.
    auto close = [&] {
        QRgb best = 0;
        int most = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > most)
                most = it.value(), best = it.key();
        runs.append({start, best});
        counts.clear();
        start = -1;
    };
    for (int x = 0; x < img.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < img.height(); ++y) {
            const QRgb p = img.pixel(x, y);
            if (p != kWhitePx) {
                ink = true;
                ++counts[p];
            }
        }
        if (ink && start < 0)
            start = x;
        if (!ink && start >= 0)
            close();
    }
    // A run that reaches the right edge has no blank column after it, so it is closed here.
    if (start >= 0)
        close();
    return runs;
}

// Marks each non-white pixel, so two drawings compare by shape alone, whatever colours their
// shadow steps get.
QImage inkMask(const QImage &img)
{
    QImage mask(img.size(), QImage::Format_Mono);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            mask.setPixel(x, y, img.pixel(x, y) != kWhitePx);
    return mask;
}

} // namespace

TEST(WordArt, BlankTextDrawsNothing)
{
    // Each blank text is tried in both types with a shadow switched on, so neither text nor shadow
    // may leave ink.
    for (const QString &text : {QString(), QStringLiteral("   "), QStringLiteral(" \t\r\n")})
        for (std::uint8_t type : {0, 1}) {
            auto art = wordArt(text, {10, 10, 210, 110});
            art->WordartType = type;
            art->ShowShadow = true;
            art->ShadowDistance = 2;
            EXPECT_TRUE(isBlank(drawObject(*art, kDpi, {300, 200}))) << int(type);
        }
}

TEST(WordArt, TurnedTextStaysCentredInsideItsBox)
{
    const QString text = QStringLiteral("Turned");
    const QSize size = textSize(text, 12);
    const DeviceRect box{10, 10, 410, 410};
    for (int angle : {0, 30, 90, 135, 200, 270, -45, 405}) {
        auto art = wordArt(text, box);
        art->Angle = angle;
        const QImage img = drawObject(*art, kDpi, {420, 420});
        const DeviceRect ink = inkBox(img);
        ASSERT_FALSE(ink.isEmpty()) << angle;
        // The turned cell, centred on the box.
        const double a = angle * std::numbers::pi / 180;
        const double halfW =
            (std::abs(std::cos(a)) * size.width() + std::abs(std::sin(a)) * size.height()) / 2;
        const double halfH =
            (std::abs(std::sin(a)) * size.width() + std::abs(std::cos(a)) * size.height()) / 2;
        EXPECT_GE(ink.left, 210 - halfW - 2) << angle;
        EXPECT_LE(ink.right, 210 + halfW + 2) << angle;
        EXPECT_GE(ink.top, 210 - halfH - 2) << angle;
        EXPECT_LE(ink.bottom, 210 + halfH + 2) << angle;
        // ... and the letters fill most of it along the line of text.
        EXPECT_GT(std::max(ink.width(), ink.height()), 2 * std::max(halfW, halfH) * 0.8) << angle;
    }

    auto art = wordArt(text, box);
    // Drawing with offset (4, 6) moves the ink by (-4, -6) and leaves its extent unchanged.
    EXPECT_EQ(inkBox(drawObject(*art, kDpi, {420, 420}, {4, 6})),
              inkBox(drawObject(*art, kDpi, {420, 420})).translated(-4, -6));

    // The box clips.
    auto narrow = wordArt(text, {100, 10, 130, 410});
    // A box 30 pixels wide is far narrower than the text, so the ink must stop at its edges.
    const DeviceRect clipped = inkBox(drawObject(*narrow, kDpi, {420, 420}));
    EXPECT_GE(clipped.left, 100);
    EXPECT_LE(clipped.right, 130);
}

TEST(WordArt, ShadowCopiesStepFromTheFarColourToTheNearOne)
{
    // Text in black, shadows to the left every 200 / (steps - 1) pixels.
    constexpr QRgb near = kRedPx, far = kBluePx, text = kBlackPx;
    struct Case
    {
        const char *name;
        bool show;
        bool stepped;
        std::int32_t steps;
        QList<QRgb> colours; // left to right
        int spacing;
    };
    // A distance of 20 mm is 200 pixels at kDpi, and angle 180 puts the copies to the left.
    // ShadowColor is the far colour and Shadow3DColor the near one. With 0 or 1 step no copy
    // appears, and 2 steps give only the near copy. With 5 steps the spacing is 200 / 4 = 50, and
    // the middle copies blend about a quarter and a half of the way from blue to red.
    const Case cases[] = {
        {"no shadow", false, true, 5, {text}, 0},
        {"flat", true, false, 5, {far, text}, 200},
        {"0 steps", true, true, 0, {text}, 0},
        {"1 step", true, true, 1, {text}, 0},
        {"2 steps", true, true, 2, {near, text}, 200},
        {"3 steps", true, true, 3, {far, near, text}, 100},
        {"5 steps", true, true, 5, {far, qRgb(64, 0, 191), qRgb(127, 0, 128), near, text}, 50},
    };
    for (const Case &k : cases) {
        auto art = wordArt(QStringLiteral("H"), {10, 10, 510, 110});
        art->ShowShadow = k.show;
        art->Shadow3D = k.stepped;
        art->Total3DStep = k.steps;
        art->ShadowDistance = 20;
        art->ShadowAngle = 180;
        art->ShadowColor = clBlue;
        art->Shadow3DColor = clRed;
        const QList<InkRun> runs = columnRuns(drawObject(*art, kDpi, {520, 120}));
        // Each copy and the text must form a separate run, so every spacing here must exceed the
        // width of the H.
        ASSERT_EQ(runs.size(), k.colours.size()) << k.name;
        for (int i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].colour, k.colours[i]) << k.name << " copy " << i;
            if (i > 0) {
                EXPECT_EQ(runs[i].left - runs[i - 1].left, k.spacing) << k.name;
            }
        }
    }
}

TEST(WordArt, StepsThatLandOnTheSamePixelsAreDrawnOnce)
{
    // One millimetre is 10 pixels: a billion steps draw no more than the 11
    // distinct distances, the same ink as ten steps plus the one under the
    // text.  (The test only finishes when the steps are not visited one by one.)
    auto few = wordArt(QStringLiteral("H"), {10, 10, 210, 110});
    few->ShowShadow = few->Shadow3D = true;
    few->ShadowDistance = 1;
    few->ShadowAngle = 45;
    few->Total3DStep = 11;
    auto many = wordArt(QStringLiteral("H"), {10, 10, 210, 110});
    many->ShowShadow = many->Shadow3D = true;
    many->ShadowDistance = 1;
    many->ShadowAngle = 45;
    many->Total3DStep = std::numeric_limits<std::int32_t>::max();
    for (std::uint8_t type : {0, 1}) {
        few->WordartType = many->WordartType = type;
        // Masks are compared because the blend colours differ between 11 steps and two billion;
        // only the covered pixels must match, in both types.
        EXPECT_EQ(inkMask(drawObject(*many, kDpi, {220, 120})), inkMask(drawObject(*few, kDpi, {220, 120})))
            << int(type);
    }
}

TEST(WordArt, ArcTextLiesOnTheCircleInTheBoxsTopLeftSquare)
{
    // A 200 x 100 box: radius 50, centre 50 px in from its top-left corner.
    const DeviceRect box{10, 10, 210, 110};
    // The radius is half the shorter side, 100 / 2 = 50, so the centre is (10 + 50, 10 + 50).
    const QPoint centre(60, 60);
    struct Case
    {
        std::int32_t rotate;
        std::uint8_t direction;
        bool atTop;
    };
    // Rotation 180 with direction 1 puts the text at the bottom, and 360 must land where 0 does.
    for (const Case &k : {Case{0, 0, true}, Case{180, 1, false}, Case{360, 0, true}}) {
        auto art = wordArt(QStringLiteral("ARC"), box, 6);
        art->WordartType = 1;
        art->RotateAngle = k.rotate;
        art->ArcDirection = k.direction;
        const QImage img = drawObject(*art, kDpi, {300, 200});
        const DeviceRect ink = inkBox(img);
        ASSERT_FALSE(ink.isEmpty()) << k.rotate;
        for (int y = ink.top; y < ink.bottom; ++y)
            for (int x = ink.left; x < ink.right; ++x)
                if (img.pixel(x, y) != kWhitePx) {
                    // Measured from each pixel's centre, ink may reach 1.5 pixels past the radius
                    // of 50.
                    ASSERT_LE(std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y()), 51.5) << x << "," << y;
                }
        EXPECT_NEAR((ink.left + ink.right) / 2.0, centre.x(), 3) << k.rotate;
        if (k.atTop) {
            EXPECT_LE(ink.top, 17); // capitals start a little below the cell's top
            EXPECT_LT(ink.bottom, centre.y());
        } else {
            EXPECT_GE(ink.top, centre.y());
            EXPECT_LE(ink.bottom, 111);
        }
    }
}

TEST(WordArt, ArcOfNoLengthDrawsNothing)
{
    // A circle whose radius is half the text's height has no room at the
    // middle of the letters.
    int points = 4;
    // An even height makes half of it a whole pixel, so a box h wide has radius h / 2 and the
    // middle of the letters falls on a circle of radius 0.
    while (textSize(QStringLiteral("Arc"), points).height() % 2 != 0)
        ++points;
    const int h = textSize(QStringLiteral("Arc"), points).height();
    auto art = wordArt(QStringLiteral("Arc"), {10, 10, 10 + h, 10 + h + 20}, points);
    art->WordartType = 1;
    art->ShowShadow = art->Shadow3D = true;
    art->Total3DStep = 4;
    art->ShadowDistance = 1;
    EXPECT_TRUE(isBlank(drawObject(*art, kDpi, {200, 200})));
    // A circle smaller than that still draws without failing.
    art->X2 = art->X1 + (h - 4) * 10;
    drawObject(*art, kDpi, {200, 200});
}

TEST(WordArt, KoreanTextDraws)
{
    for (std::uint8_t type : {0, 1}) {
        auto art = wordArt(QStringLiteral("한글 워드아트"), {10, 10, 410, 410});
        art->Font.Name = QStringLiteral("굴림");
        art->WordartType = type;
        const DeviceRect ink = inkBox(drawObject(*art, kDpi, {420, 420}));
        EXPECT_FALSE(ink.isEmpty()) << int(type);
        // Ink wider than the first word alone shows that the second word, after the space, was
        // drawn as well.
        EXPECT_GT(ink.width(), textSize(QStringLiteral("한글"), 12, QStringLiteral("굴림")).width())
            << int(type);
    }
}
