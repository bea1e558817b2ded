/*
 * Tests the fill-style, line-style, line-width and arrow-style pickers in two ways. The first
 * checks their lists, current index and stored value as maximums and style sets change. The second
 * renders single list rows into images and reads pixel colours to check what each item draws.
 * Every picker keeps a value that is not in its list, refusing a new one beyond its limit or shows
 * it as no selection. Pixel checks compare against the picker's own background colour. They rely
 * on the fixed item height and on a 100-pixel width chosen here. ScreenDpi swaps the DPI source
 * that the pixel-to-millimetre conversion uses.
 */
#include "designlib/designer/dialogs/stylepickers.h"

#include "designlib/printengine/measures.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct ScreenDpi
{
    // Replaces the screen DPI source with a function that returns dpi. Conversions made while the
    // object lives use that DPI.
    explicit ScreenDpi(int dpi)
    {
        VLPSetScreenDpiSource([dpi] { return dpi; });
    }
    // An empty function restores the default source, so later tests are not left with the test
    // DPI.
    ~ScreenDpi() { VLPSetScreenDpiSource({}); }
};

constexpr int kItemWidth = 100;

// One list row as the popup paints it, unselected.
QImage renderItem(const DrawComboBox &box, int index)
{
    // The image is black before painting, so any pixel the item leaves unpainted reads black
    // rather than the background colour. A background check therefore proves that the item filled
    // it.
    QImage image(kItemWidth, DrawComboBox::kItemHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    // false paints the row unselected, so the background is the picker's Color() and not a
    // highlight.
    box.PaintItem(painter, image.rect(), index, false);
    return image;
}

TColor at(const QImage &image, int x, int y)
{
    // Converts the pixel to the library's TColor so it can be compared with clRed and Color().
    return fromQColor(image.pixelColor(x, y));
}

QStringList itemTexts(const QComboBox &box)
{
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts << box.itemText(i);
    return texts;
}

} // namespace

// Index 0 is Solid and index 1 is Clear. The maximum limits which styles can be set, but all eight
// patterns stay in the list.
TEST(FillStylePicker, KeepsAllEightPatternsButRefusesStylesBeyondItsMaximum)
{
    TFillStyleComboBox box;
    EXPECT_EQ(itemTexts(box), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(box.FillStyle(), BrushStyle::Solid);
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(box.DrawColor(), clGray);
    EXPECT_EQ(box.height(), DrawComboBox::kControlHeight);

    box.SetFillStyle(BrushStyle::Clear);
    // Lowering the maximum to the current style keeps the count at 8 and the selection on Clear.
    box.SetMaxFillStyle(BrushStyle::Clear);
    EXPECT_EQ(box.count(), 8);
    EXPECT_EQ(box.currentIndex(), 1);

    QSignalSpy spy(&box, &DrawComboBox::changed);
    // Cross is beyond the maximum. The value and index stay on Clear, and no changed signal is
    // sent. An accepted change to Solid sends exactly one.
    box.SetFillStyle(BrushStyle::Cross);
    EXPECT_EQ(box.FillStyle(), BrushStyle::Clear);
    EXPECT_EQ(box.currentIndex(), 1);
    EXPECT_EQ(spy.count(), 0);
    box.SetFillStyle(BrushStyle::Solid);
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(spy.count(), 1);
}

TEST(FillStylePicker, PaintsEachPatternInsideAFrame)
{
    TFillStyleComboBox box;
    box.SetDrawColor(clRed);
    const TColor paper = box.Color();
    // Item height 14: the frame is rows 1..12, the band's edges rows 5 and 9.
    const QImage solid = renderItem(box, 0);
    // Item 0 is solid, so the middle row is red across the item. Column 1 lies outside the frame
    // and keeps the background.
    EXPECT_EQ(at(solid, 50, 7), clRed);
    EXPECT_EQ(at(solid, 1, 7), paper); // outside the frame

    const QImage clear = renderItem(box, 1);
    EXPECT_EQ(at(clear, 2, 7), clRed); // the frame
    EXPECT_EQ(at(clear, 50, 7), paper);

    const QImage horizontal = renderItem(box, 2);
    EXPECT_EQ(at(horizontal, 50, 5), clRed);
    EXPECT_EQ(at(horizontal, 50, 9), clRed);
    EXPECT_EQ(at(horizontal, 50, 7), paper);
    EXPECT_EQ(at(horizontal, 50, 3), paper);

    // The cross is the band with vertical hatching over the whole frame.
    const QImage cross = renderItem(box, 6);
    EXPECT_EQ(at(cross, 50, 5), clRed);
    // Row 3 is inside the frame but outside the band. Vertical hatching makes only some of its
    // columns red, between 4 and 49 of the 94 counted, which rules out both an empty row and a
    // solid fill.
    int red = 0;
    for (int x = 3; x < kItemWidth - 3; ++x)
        red += at(cross, x, 3) == clRed;
    EXPECT_GT(red, 3);
    EXPECT_LT(red, kItemWidth / 2);
}

TEST(LineStylePicker, ListsStylesUpToItsMaximumAndDrawsEachOnTheMiddleRow)
{
    TLineStyleComboBox box;
    EXPECT_EQ(itemTexts(box), (QStringList{"Ancho 1", "Ancho 2", "Ancho 3", "Ancho 4", "Ancho 5"}));
    EXPECT_EQ(box.LineStyle(), PenStyle::Dot);
    // The picker starts on Dot, which is item 2.
    EXPECT_EQ(box.currentIndex(), 2);

    // With Dash as the maximum, only two items remain. Dot is kept as the value but has no item,
    // so the index is -1. DashDot is then refused as beyond the limit.
    box.SetMaxLineStyle(PenStyle::Dash);
    EXPECT_EQ(box.count(), 2);
    EXPECT_EQ(box.LineStyle(), PenStyle::Dot); // kept, but beyond the list
    EXPECT_EQ(box.currentIndex(), -1);
    box.SetLineStyle(PenStyle::DashDot);
    EXPECT_EQ(box.LineStyle(), PenStyle::Dot);

    // Raising the maximum brings Dot's item back, and it is selected again at index 2.
    box.SetMaxLineStyle(PenStyle::Clear);
    EXPECT_EQ(box.currentIndex(), 2);
    box.SetDrawColor(clRed);
    struct Case
    {
        int item;
        int minRed, maxRed;
    };
    // The sample runs from x = 5 to 94 on row 7.
    const Case cases[] = {{0, 90, 90}, {2, 30, 60}, {5, 0, 0}};
    for (const Case &c : cases) {
        const QImage image = renderItem(box, c.item);
        int red = 0;
        // The whole row is counted, so any red outside the 90-pixel sample would push the solid
        // item above 90.
        for (int x = 0; x < kItemWidth; ++x)
            red += at(image, x, 7) == clRed;
        EXPECT_GE(red, c.minRed) << c.item;
        EXPECT_LE(red, c.maxRed) << c.item;
    }
}

TEST(LineWidthPicker, SelectsByWidthAndConvertsToMillimetres)
{
    TLineWidthComboBox box;
    EXPECT_EQ(box.count(), 8);
    EXPECT_EQ(box.itemText(7), "Ancho 8");
    EXPECT_EQ(box.currentIndex(), 0);

    box.SetLineWidth(3);
    // Widths run from 1 up, so item i stands for width i + 1, and width 3 is item 2.
    EXPECT_EQ(box.currentIndex(), 2);
    for (int dpi : {96, 120}) {
        ScreenDpi screen(dpi);
        // LineWidthMM converts the pixel width with the current screen DPI. At 96 dpi, 3 pixels is
        // 0.79375 mm. At 120 dpi it is 0.635 mm.
        EXPECT_NEAR(double(box.LineWidthMM()), 3 * 25.4 / dpi, 1e-12) << dpi;
    }

    // Cutting the list to four widths leaves width 3 selected at index 2.
    box.SetMaxLineWidth(4);
    EXPECT_EQ(box.count(), 4);
    EXPECT_EQ(box.currentIndex(), 2);
    // A width without an item is kept and shown as no selection.
    box.SetLineWidth(6);
    EXPECT_EQ(box.LineWidth(), 6);
    EXPECT_EQ(box.currentIndex(), -1);
}

TEST(LineWidthPicker, EachItemDrawsABarAsManyPixelsHighAsItsWidth)
{
    TLineWidthComboBox box;
    box.SetDrawColor(clRed);
    // At column 50, item i paints exactly i + 1 red rows, so the bar's height in pixels equals its
    // width. Column 3, left of the bar, keeps the background.
    for (int item = 0; item < box.count(); ++item) {
        const QImage image = renderItem(box, item);
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            red += at(image, 50, y) == clRed;
        EXPECT_EQ(red, item + 1) << item;
        EXPECT_EQ(at(image, 3, 7), box.Color()) << item; // left of the bar
    }
}

TEST(ArrowStylePicker, LimitedSetOffersOnlyItsStyles)
{
    TArrowStyleComboBox box;
    // Each item's text is the arrow style's number, so texts show which styles are listed.
    EXPECT_EQ(itemTexts(box), (QStringList{"0", "1", "2", "3", "4", "5"}));
    EXPECT_EQ(box.ArrowStyle(), TArrowStyle::asNone);
    EXPECT_EQ(box.ArrowPosition(), TArrowPosition::apEnd);

    box.SetArrowStyles(
        {TArrowStyle::asNone, TArrowStyle::asArrow, TArrowStyle::asSolidArrow, TArrowStyle::asEllipse});
    // Only the four given styles remain. The list keeps their enum order, which puts asEllipse (5)
    // last at index 3.
    EXPECT_EQ(itemTexts(box), (QStringList{"0", "1", "2", "5"}));
    box.SetArrowStyle(TArrowStyle::asSolidArrow);
    EXPECT_EQ(box.currentIndex(), 2);
    // asDiamond is not in the set, so it is refused. The value and selection stay on the solid
    // arrow.
    box.SetArrowStyle(TArrowStyle::asDiamond);
    EXPECT_EQ(box.ArrowStyle(), TArrowStyle::asSolidArrow);
    EXPECT_EQ(box.currentIndex(), 2);

    // The owner's handler of the pick already sees the picked value.
    TArrowStyle seenByOwner = TArrowStyle::asNone;
    // The activated handler runs during the key press. It reads ArrowStyle, which must already
    // hold the newly picked style.
    QObject::connect(&box, &QComboBox::activated, [&] { seenByOwner = box.ArrowStyle(); });
    QTest::keyClick(&box, Qt::Key_End);
    EXPECT_EQ(box.currentIndex(), 3);
    EXPECT_EQ(box.ArrowStyle(), TArrowStyle::asEllipse);
    EXPECT_EQ(seenByOwner, TArrowStyle::asEllipse);

    // Showing the box rebuilds the list and keeps what was set before.
    box.SetArrowStyle(TArrowStyle::asArrow);
    // Showing the box rebuilds its items from the set styles. The value set just before is
    // selected again at index 1.
    box.show();
    EXPECT_EQ(itemTexts(box), (QStringList{"0", "1", "2", "5"}));
    EXPECT_EQ(box.currentIndex(), 1);
    EXPECT_EQ(box.ArrowStyle(), TArrowStyle::asArrow);
}

TEST(ArrowStylePicker, NewSetFallsBackToItsFirstStyleAndAnEmptySetKeepsTheValue)
{
    TArrowStyleComboBox box;
    box.SetArrowStyle(TArrowStyle::asDiamond);
    // The styles are listed in enum order, not in the order given. asDiamond is not among them, so
    // the value falls back to the first listed style, asArrow, at index 0.
    box.SetArrowStyles({TArrowStyle::asEllipse, TArrowStyle::asArrow});
    EXPECT_EQ(itemTexts(box), (QStringList{"1", "5"}));
    EXPECT_EQ(box.ArrowStyle(), TArrowStyle::asArrow);
    EXPECT_EQ(box.currentIndex(), 0);

    // An empty set empties the list but keeps asArrow as the value, with no selection.
    box.SetArrowStyles({});
    EXPECT_EQ(box.count(), 0);
    EXPECT_EQ(box.ArrowStyle(), TArrowStyle::asArrow);
    EXPECT_EQ(box.currentIndex(), -1);

    box.SetArrowStyles({TArrowStyle::asNone, TArrowStyle::asArrow});
    // asArrow is in the new set, so the kept value is selected again, here at index 1.
    EXPECT_EQ(box.currentIndex(), 1);
}

TEST(ArrowStylePicker, DrawsEachHeadAtTheChosenEnd)
{
    // A 100 x 14 row: line on row 7 from x = 7; at the right end the tip
    // is at x = 93 and the back at x = 83, rows 2 to 12.  At the left end
    // everything mirrors at x = 100 - x.
    struct Probe
    {
        int x, y;
        bool drawn;
    };
    struct Case
    {
        TArrowStyle style;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {TArrowStyle::asNone, {{86, 5, false}, {88, 4, false}}},
        {TArrowStyle::asArrow, {{85, 3, true}, {85, 11, true}, {88, 6, false}}},
        {TArrowStyle::asSolidArrow, {{86, 5, true}, {84, 5, true}, {84, 9, true}}},
        {TArrowStyle::asSolidArrow2, {{90, 6, true}, {84, 5, false}, {84, 8, false}}},
        {TArrowStyle::asDiamond, {{88, 4, true}, {88, 10, true}, {84, 4, false}}},
        {TArrowStyle::asEllipse, {{88, 4, true}, {88, 10, true}, {84, 2, false}}},
    };

    TArrowStyleComboBox box;
    box.SetDrawColor(clRed);
    // The value asDiamond must not change while the arrow position switches. With the full default
    // list, it stays at index 4.
    box.SetArrowStyle(TArrowStyle::asDiamond);
    const TColor paper = box.Color();
    for (TArrowPosition position : {TArrowPosition::apEnd, TArrowPosition::apStart}) {
        box.SetArrowPosition(position);
        EXPECT_EQ(box.ArrowStyle(), TArrowStyle::asDiamond);
        EXPECT_EQ(box.currentIndex(), 4);
        const bool atEnd = position == TArrowPosition::apEnd;
        for (const Case &c : cases) {
            // With all six styles listed in enum order, each style's item index is its enum value.
            const QImage image = renderItem(box, static_cast<int>(c.style));
            EXPECT_EQ(at(image, 50, 7), clRed);
            // The middle of the line is always drawn. The point just past the tip on the chosen
            // side stays background.
            EXPECT_EQ(at(image, atEnd ? 95 : 5, 7), paper);
            for (const Probe &p : c.probes) {
                // For the start end, each probe is mirrored, so 85 becomes 15.
                const int x = atEnd ? p.x : kItemWidth - p.x;
                EXPECT_EQ(at(image, x, p.y), p.drawn ? clRed : paper)
                    << int(c.style) << " at " << x << "," << p.y << (atEnd ? " end" : " start");
                // Nothing of a head at the other end.
                EXPECT_EQ(at(image, kItemWidth - x, p.y), paper) << int(c.style) << " other end";
            }
        }
    }
}
