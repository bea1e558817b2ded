#include "designlib/objects/labelkinds.h"
#include "designlib/objects/tests/textlabeltesthost.h"
#include "designlib/printengine/page.h"
#include "designlib/printengine/preview.h"
#include "designlib/printengine/recordingcanvas.h"
#include "designlib/printengine/textobjects.h"

#include <gtest/gtest.h>

namespace {

// A text label on the fake designer at 96 dpi and 100 percent.
struct LabelFixture
{
    TextTestHost host;
    TVLLabel label{&host};

    LabelFixture()
    {
        label.SetObjectBounds(10, 10, 40, 10);
        label.SetFontColor(clBlack);
    }

    // The measured text size, as auto size and layout see it.
    DeviceRect measure()
    {
        QImage img(1, 1, QImage::Format_RGB32);
        Canvas canvas(&img);
        DeviceRect r{0, 0, label.Width(), label.Height()};
        label.DoDrawText(canvas, r, TextFlag::CalcRect);
        return r;
    }
};

int darkPixels(const QImage &img, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(img.pixel(x, y)) < 128)
                ++n;
    return n;
}

} // namespace

TEST(TextLabel, LinePitchFollowsWordWrapBase)
{
    LabelFixture f;
    f.label.SetCaption(QStringLiteral("A\nB\nC"));
    ASSERT_EQ(f.label.DisplayLines().size(), 3);
    f.label.SetRowDist(2 * kMMPerInch / 96); // 2 pixels
    f.label.SetCaption(QStringLiteral("A"));
    const int h = f.measure().bottom;
    ASSERT_GT(h, 0);
    f.label.SetCaption(QStringLiteral("A\nB\nC"));
    EXPECT_EQ(f.measure().bottom, 3 * h + 2 * 2);
    f.label.SetWordWrapBase(2);
    EXPECT_EQ(f.measure().bottom, h + 2 * 2);
}

TEST(TextLabel, AutoSizeFollowsTheTextAndKeepsTheRightEdgeOfRightAlignedText)
{
    LabelFixture f;
    f.label.SetAlignment(TAlignment::taRightJustify);
    f.label.SetCaption(QStringLiteral("ab"));
    f.label.SetAutoSize(true);
    const int right = f.label.Left() + f.label.Width();
    const int shortWidth = f.label.Width();
    f.label.SetCaption(QStringLiteral("abcdefghijklmnopqrstuvwxyz abcdefghijklmnopqrstuvwxyz"));
    // The new text is measured at once and is not held to the old width.
    EXPECT_EQ(f.label.DisplayLines().size(), 1);
    EXPECT_GT(f.label.Width(), shortWidth);
    EXPECT_NEAR(f.label.Left() + f.label.Width(), right, 1);
    // The millimetres follow the pixels on a designer.
    EXPECT_EQ(f.label.MMToPixels(f.label.ObjectWidthMM()), f.label.Width());
    // Keyboard resizing is refused while the object sizes itself.
    EXPECT_FALSE(f.label.ResizeBy(5, 0));
    f.label.SetAutoSize(false);
    EXPECT_TRUE(f.label.ResizeBy(5, 0));
}

TEST(TextLabel, AssignStyleCopiesTheTextBitsOnly)
{
    LabelFixture f;
    TVLLabel source(&f.host);
    source.SetColor(clYellow);
    source.SetAlignment(TAlignment::taCenter);
    source.SetFontSize(20);
    source.SetLayout(TTextLayout::tlBottom);
    source.SetBrush({clRed, BrushStyle::Solid});
    EXPECT_TRUE(f.label.AssignStyle(&source, TVLCustomLabel::StyleColor | TVLCustomLabel::StyleAlignment));
    EXPECT_EQ(f.label.Color(), clYellow);
    EXPECT_EQ(f.label.Alignment(), TAlignment::taCenter);
    EXPECT_EQ(f.label.GetFontSize(), 10);
    EXPECT_EQ(f.label.Layout(), TTextLayout::tlTop);
    EXPECT_EQ(f.label.Brush().style, BrushStyle::Clear);

    // A source that shows no text changes nothing and still answers true.
    TVLGraphic plain(&f.host);
    EXPECT_TRUE(f.label.AssignStyle(&plain, -1));
    EXPECT_EQ(f.label.Color(), clYellow);
}

TEST(TextLabel, PaintsTextBoxMarksAndNothingOfAHiddenLabel)
{
    LabelFixture f;
    f.label.SetCaption(QStringLiteral("WWW"));
    const QSize size(f.label.Width() + 20, f.label.Height() + 20);
    const QRect box(10, 10, f.label.Width(), f.label.Height());
    QImage plain = paintObject(f.label, size, {10, 10});
    EXPECT_GT(darkPixels(plain, box), 0);

    f.host.borderVisible = true;
    f.host.borderLength = 4;
    QImage marks = paintObject(f.label, size, {10, 10});
    const QRgb red = rgbOf(clRed);
    EXPECT_EQ(marks.pixel(10 + 3, 10), red);
    EXPECT_NE(marks.pixel(10 + 10, 10), red);
    EXPECT_EQ(marks.pixel(10 + f.label.Width() - 1, 10 + f.label.Height() - 4), red);

    f.host.borderLength = 999; // a full frame
    QImage frame = paintObject(f.label, size, {10, 10});
    EXPECT_EQ(frame.pixel(10 + f.label.Width() / 2, 10), red);
    EXPECT_EQ(frame.pixel(10, 10 + f.label.Height() / 2), red);

    // Outlined letters leave their insides blank.
    f.host.borderVisible = false;
    f.label.SetFontSize(40);
    f.label.SetObjectBounds(10, 10, 60, 20);
    const QSize big(f.label.Width() + 20, f.label.Height() + 20);
    const QRect bigBox(10, 10, f.label.Width(), f.label.Height());
    const int filled = darkPixels(paintObject(f.label, big, {10, 10}), bigBox);
    f.label.SetVLFontStyle(TVLFontStyle::vlfsOutLine);
    const int outlined = darkPixels(paintObject(f.label, big, {10, 10}), bigBox);
    EXPECT_GT(outlined, 0);
    EXPECT_LT(outlined, filled);
}

TEST(TextLabel, LabelImageFontScaleStaysPositive)
{
    LabelFixture f;
    // Paper 210 mm is round(96 / 25.4 × 210) = 794 screen pixels; its image 397.
    f.host.pageWidth = 397;
    EXPECT_DOUBLE_EQ(static_cast<double>(f.label.ThumbnailFontScale(2)), 2.0);
    // A hidden label shape reports -1: the image's own scale stands in.
    f.host.pageWidth = -1;
    EXPECT_NEAR(static_cast<double>(f.label.ThumbnailFontScale(96 / 25.4L / 4)), 4.0, 1e-9);

    f.label.SetCaption(QStringLiteral("WWW"));
    f.label.SetFontSize(40);
    QImage img(200, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        Canvas canvas(&img);
        f.label.DrawToCanvas(canvas, 2);
    }
    // Upright letters inside the object's box, at (20, 20) pixels.
    EXPECT_GT(darkPixels(img, QRect(20, 20, 80, 20)), 0);
    EXPECT_EQ(darkPixels(img, QRect(0, 0, 200, 19)), 0);
}

TEST(TextLabel, LayoutBottomKeepsTallTextAtTheTopOnScreenOnly)
{
    LabelFixture f;
    f.label.SetObjectBounds(0, 0, 40, 3);
    f.label.SetCaption(QStringLiteral("W\nW\nW"));
    f.label.SetLayout(TTextLayout::tlBottom);
    // The screen starts tall text at the top of its box.
    QImage screen = paintObject(f.label, QSize(200, 200), {0, 50});
    EXPECT_GT(darkPixels(screen, QRect(0, 50, 40, 8)), 0);
    EXPECT_EQ(darkPixels(screen, QRect(0, 0, 200, 50)), 0);
    // Label images move it up, beyond the box's top.
    QImage img(200, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        Canvas canvas(&img);
        canvas.painter().translate(0, 100);
        f.label.DrawToCanvas(canvas, 96 / 25.4L);
    }
    EXPECT_GT(darkPixels(img, QRect(0, 0, 200, 100)), 0);
}

TEST(TextLabel, PrintsItsTextBoxInTheCell)
{
    LabelFixture f;
    f.host.shape.Left = 5;
    f.host.shape.Top = 6;
    f.host.shape.Width = 100;
    f.host.shape.Height = 50;
    f.label.SetCaption(QStringLiteral("a|b"));
    f.label.SetVLFontStyle(TVLFontStyle::vlfsOutLine);
    f.label.SetAlignment(TAlignment::taCenter);
    f.label.SetWordWrapGubun(false);

    TVLPPreview preview;
    preview.Clear();
    f.label.PrintTo(preview.Document(), 20, 30, 0, 0);
    const auto *box = dynamic_cast<const TVLPTextBoxObject *>(preview.Canvas()->LastObject());
    ASSERT_NE(box, nullptr);
    // The print engine breaks at the bar: the text goes as it is.
    EXPECT_EQ(box->Text, QStringLiteral("a|b"));
    EXPECT_EQ(box->X1, 2500);
    EXPECT_EQ(box->Y1, 3400);
    EXPECT_EQ(box->X2, 6500);
    EXPECT_EQ(box->Y2, 4400);
    EXPECT_EQ(box->Alignment, 2);
    EXPECT_EQ(box->VLFontStyle, 1);
    EXPECT_FALSE(box->WordWrapGubun);
    EXPECT_EQ(box->Brush.Style, 1); // transparent

    // A design note never reaches a page.
    TVLMemo memo(&f.host);
    memo.SetObjectBounds(10, 10, 40, 10);
    const size_t before = preview.CurrentPage()->Objects().size();
    memo.PrintTo(preview.Document(), 20, 30, 0, 0);
    EXPECT_EQ(preview.CurrentPage()->Objects().size(), before);
}
