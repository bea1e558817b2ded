/*
 * Checks, on a designer with screen clipping turned off, that word art laid across the label's
 * right edge paints ink past that edge, while a custom word given the same box and caption paints
 * none there and is hit only where its letters are. Each object is placed by the same lambda and
 * painted alone into an RGB32 image of the viewport. Its black pixels are then counted.
 */
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/customword.h"
#include "designlib/objects/wordart.h"
#include "platform/graphics/canvas.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// Black pixels right of column x.
int inkRightOf(const QImage &image, int x)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int c = x; c < image.width(); ++c)
            n += image.pixel(c, y) == 0xFF000000;
    return n;
}

} // namespace

TEST(WordArtOnTheDesigner, CustomWordStaysOnTheLabelEvenWhenTheDesignerDoesNotClip)
{
    TVLDesigner designer;
    designer.resize(500, 300);
    TVLDesignerModel &model = designer.Model();
    model.SetScreenDpi(96);
    model.Sheet().SetVisible(true);
    model.Sheet().SetWidth(50);
    model.Sheet().SetHeight(40);
    model.SetClippingScreen(false);
    model.UpdateSheetRegion();
    const QRect sheet = model.SheetRegion().boundingRect();
    ASSERT_FALSE(sheet.isEmpty());

    // Straight text across the label's right edge.
    auto place = [&](TurnedTextLabel &object) {
        // The box runs from the sheet's middle to 100 pixels past its right edge, so the caption
        // crosses that edge.
        object.SetBoundsRect({sheet.center().x(), sheet.top() + 5, sheet.right() + 100, sheet.top() + 60});
        object.SetAngle(0);
        object.SetFontSize(20);
        object.SetCaption(QStringLiteral("WWWWWWWWWWWW"));
    };
    auto paint = [&] {
        QImage image(designer.viewport()->size(), QImage::Format_RGB32);
        Canvas canvas(&image);
        designer.PaintSurface(canvas);
        return image;
    };

    auto *art = static_cast<TVLWordArt *>(model.AddObject(std::make_unique<TVLWordArt>(&model)));
    place(*art);
    const QImage withArt = paint();
    EXPECT_GT(inkRightOf(withArt, sheet.center().x()), 0);
    // right() + 1 is the first column outside the sheet.
    EXPECT_GT(inkRightOf(withArt, sheet.right() + 1), 0);
    // Removed so the next paint shows the custom word alone.
    model.TakeObject(art);

    auto *word = static_cast<TVLCustomWord *>(model.AddObject(std::make_unique<TVLCustomWord>(&model)));
    place(*word);
    const QImage withWord = paint();
    EXPECT_GT(inkRightOf(withWord, sheet.center().x()), 0);
    EXPECT_EQ(inkRightOf(withWord, sheet.right() + 1), 0);
    // Selected by the letters, not by the corners of its box.
    const QRect box(word->Left(), word->Top(), word->Width(), word->Height());
    EXPECT_TRUE(word->HitTest(box.center().x(), box.center().y()));
    EXPECT_FALSE(word->HitTest(box.left() + 1, box.top() + 1));
}
