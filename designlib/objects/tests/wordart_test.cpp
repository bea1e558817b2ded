/*
 * Checks the word art and custom word objects against test designer hosts: their defaults, angle
 * handling, fitting to the label, hit testing and rubber bands, and that the screen, the label
 * image and the printed record agree. The helpers below feed each test: place sets the font before
 * the bounds, paintAt96 paints an object at 96 dpi, printAt and printed print into a preview and
 * take the last recorded word art object, and inside tests that drawn ink lies in a pixel
 * rectangle. Each test builds its own host and objects, so no state passes between tests.
 */
#include "designlib/objects/customword.h"
#include "designlib/objects/records/objectrecords.h"
#include "designlib/objects/tests/textlabeltesthost.h"
#include "designlib/objects/texttable.h"
#include "designlib/objects/wordart.h"
#include "designlib/printengine/preview.h"
#include "designlib/printengine/recordingcanvas.h"
#include "designlib/printengine/tests/render.h"
#include "designlib/printengine/textobjects.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The text designer with the designer's on-screen clipping switchable.
class ClipHost : public TextTestHost
{
public:
    // Read through clippingScreen; the clipping test sets it false so that only an object that
    // clips by itself keeps to the label shape.
    bool clipping = true;
    bool clippingScreen() const override { return clipping; }
};

// Objects placed on whole pixels at 96 dpi: 25.4 mm is 96 pixels.
constexpr Extended kInch = 25.4L;

// The font first: straight text grows the box it is given to hold it, and
// these figures are drawn in the box given.
template <typename T> void place(T &object, Extended width, Extended height)
{
    object.SetFontSize(20);
    object.SetFontColor(clBlack);
    object.SetObjectBounds(kInch, kInch, width, height);
}

// A 480 by 400 pixel image at 96 dpi, which holds a two-inch object placed at one inch, from pixel
// 96 to 288.
QImage paintAt96(TVLGraphic &object)
{
    return paintObject(object, {480, 400}, {96, 96});
}

// The figure the object recorded into a cell at the page's origin, drawn at
// dpi.
QImage printAt(TVLGraphic &object, int dpi, QSize size)
{
    TVLPPreview preview;
    preview.Clear();
    object.PrintTo(preview.Document(), 0, 0, 0, 0);
    // Only a word art record counts: anything else recorded last gives nullptr, which fails the
    // EXPECT and returns an empty image, so the caller's comparison fails too.
    auto *art = dynamic_cast<TVLPWordArtObject *>(preview.Canvas()->LastObject());
    EXPECT_NE(art, nullptr);
    return art ? drawObject(*art, dpi, size) : QImage();
}

// Prints with the cell at 20, 30 into the caller's preview, cleared first, so the result is this
// print's record alone, or nullptr when the last recorded object is not word art.
const TVLPWordArtObject *printed(TVLGraphic &object, TVLPPreview &preview)
{
    preview.Clear();
    object.PrintTo(preview.Document(), 20, 30, 0, 0);
    return dynamic_cast<const TVLPWordArtObject *>(preview.Canvas()->LastObject());
}

// An empty inner box never counts as inside, so a figure that drew nothing fails every containment
// check.
bool inside(const DeviceRect &inner, const DeviceRect &outer)
{
    return !inner.isEmpty() && inner.left >= outer.left && inner.top >= outer.top &&
           inner.right <= outer.right && inner.bottom <= outer.bottom;
}

} // namespace

// The kind and caption names are language-table entries; the custom word differs from word art in
// its angles (270 and 270 against 30 and 0) and shows its guide by default.
TEST(WordArt, NewObjectsTakeTheirDefaults)
{
    TextTestHost host;
    TVLWordArt art(&host);
    EXPECT_EQ(art.ObjectType(), TObjectType::otWordArt);
    EXPECT_EQ(art.KindName(), GetLanguageText(18));
    EXPECT_EQ(art.Caption(), GetLanguageText(14));
    EXPECT_EQ(art.WordartType(), TWordArtType::wtLine);
    EXPECT_EQ(art.Angle(), 30);
    EXPECT_EQ(art.RotateAngle(), 0);
    EXPECT_EQ(art.ArcDirection(), TArcDirection::adCW);
    EXPECT_FALSE(art.ShowGuide());
    EXPECT_FALSE(art.ShowShadow());
    EXPECT_EQ(art.ShadowColor(), clSilver);
    EXPECT_EQ(art.ShadowAngle(), 315);
    EXPECT_EQ(art.ShadowDistance(), 1);
    EXPECT_FALSE(art.Shadow3D());
    EXPECT_EQ(art.Shadow3DColor(), clBlack);
    EXPECT_EQ(art.Total3DStep(), 100);
    EXPECT_TRUE(art.GetTransparent());
    EXPECT_FALSE(art.AutoSize());
    EXPECT_EQ(art.Layout(), TTextLayout::tlTop);

    TVLCustomWord word(&host);
    EXPECT_EQ(word.ObjectType(), TObjectType::otCustomWord);
    EXPECT_EQ(word.KindName(), GetLanguageText(19));
    EXPECT_EQ(word.Caption(), GetLanguageText(14));
    EXPECT_EQ(word.CustomWordType(), TCustomWordType::ctLine);
    EXPECT_EQ(word.Angle(), 270);
    EXPECT_EQ(word.RotateAngle(), 270);
    EXPECT_EQ(word.CWArcDirection(), TCWArcDirection::cadCW);
    EXPECT_TRUE(word.ShowGuide());
}

// The plain setters reduce to one turn: -30 becomes 330, 725 becomes 725 - 720 = 5 and 450 becomes
// 90, while SetAngleAsEntered keeps 400 as typed.
TEST(WordArt, AngleSettersKeepOneTurnAndTheDialogsValuesStayAsEntered)
{
    TVLWordArt art;
    TVLCustomWord word;
    art.SetAngle(-30);
    art.SetRotateAngle(725);
    word.SetAngle(450);
    EXPECT_EQ(art.Angle(), 330);
    EXPECT_EQ(art.RotateAngle(), 5);
    EXPECT_EQ(word.Angle(), 90);
    art.SetAngleAsEntered(400);
    EXPECT_EQ(art.Angle(), 400);
}

// The label shape is 120 by 120 mm at 10, 20; arc word art fits 0.3 mm inside each edge, so 120 -
// 2 × 0.3 = 119.4 at 10.3, 20.3, and a handle update for the object follows.
TEST(WordArt, ArcFitsAndCentresAsASquare)
{
    TextTestHost host;
    host.shape = {10, 20, 120, 120};
    TVLWordArt art(&host);
    art.SetWordartType(TWordArtType::wtArc);
    art.FitToSheet();
    EXPECT_NEAR(static_cast<double>(art.ObjectLeftMM()), 10.3, 1e-9);
    EXPECT_NEAR(static_cast<double>(art.ObjectTopMM()), 20.3, 1e-9);
    EXPECT_NEAR(static_cast<double>(art.ObjectWidthMM()), 119.4, 1e-9);
    EXPECT_NEAR(static_cast<double>(art.ObjectHeightMM()), 119.4, 1e-9);
    EXPECT_EQ(host.handleUpdates.last(), &art);

    art.SetObjectBounds(0, 0, 40, 30);
    // Centring turns the 40 by 30 box into a square of its shorter side, 30, placed at 10 + (120 -
    // 30) / 2 = 55 and 20 + (120 - 30) / 2 = 65.
    art.CenterOnSheet();
    EXPECT_EQ(art.ObjectLeftMM(), 55);
    EXPECT_EQ(art.ObjectTopMM(), 65);
    EXPECT_EQ(art.ObjectWidthMM(), 30);
    EXPECT_EQ(art.ObjectHeightMM(), 30);

    // Straight text fills the label.
    art.SetWordartType(TWordArtType::wtLine);
    // Straight text takes the full shape with no inset: width 120 at left 10.
    art.FitToSheet();
    EXPECT_EQ(art.ObjectWidthMM(), 120);
    EXPECT_EQ(art.ObjectLeftMM(), 10);
}

// With false, IntersectsRect needs the rectangle to hold the whole outline; with true any overlap
// counts, as each pair of checks below shows.
TEST(WordArt, IsHitAndSelectedByItsRealOutline)
{
    TextTestHost host;
    TVLWordArt art(&host);
    art.SetBoundsRect({0, 0, 200, 100});
    art.SetAngle(0);
    art.SetCaption(QStringLiteral("WW"));
    // The text box in the middle, not the corners of the bounds.
    EXPECT_TRUE(art.HitTest(100, 50));
    EXPECT_FALSE(art.HitTest(10, 10));
    EXPECT_TRUE(art.IntersectsRect({60, 30, 140, 70}, false));
    EXPECT_FALSE(art.IntersectsRect({0, 0, 90, 100}, false));
    EXPECT_TRUE(art.IntersectsRect({0, 0, 90, 100}, true));
    EXPECT_FALSE(art.IntersectsRect({0, 0, 20, 20}, true));

    // Without text, straight word art is its box.
    art.SetCaption(QString());
    // An empty caption makes the whole 200 by 100 box the outline, so the corner point hits and
    // only a rectangle past every edge encloses it.
    EXPECT_TRUE(art.HitTest(10, 10));
    EXPECT_TRUE(art.IntersectsRect({-1, -1, 201, 101}, false));
    EXPECT_FALSE(art.IntersectsRect({10, 10, 300, 300}, false));
    EXPECT_TRUE(art.IntersectsRect({10, 10, 300, 300}, true));

    // Arc text at the top of the circle in the box's top-left square.
    art.SetCaption(QStringLiteral("WW"));
    // In a 300 by 200 box the circle sits in the 200 by 200 square at the left; with text only its
    // top band hits, so the bottom at 196, the centre and a point right of the square all miss.
    art.SetBoundsRect({0, 0, 300, 200});
    art.SetWordartType(TWordArtType::wtArc);
    EXPECT_TRUE(art.HitTest(100, 4));
    EXPECT_FALSE(art.HitTest(100, 196));
    EXPECT_FALSE(art.HitTest(100, 100));
    EXPECT_FALSE(art.HitTest(250, 100));
    art.SetCaption(QString()); // the whole ring band
    EXPECT_TRUE(art.HitTest(100, 196));

    // A mode byte from a file that is neither: never hit.
    art.SetWordartType(static_cast<TWordArtType>(7));
    EXPECT_FALSE(art.HitTest(100, 196));
}

// The host's rubber bands toggle: a second DrawDragShape with the same rectangle removes what the
// first drew, so each check starts from an empty list.
TEST(WordArt, RubberBandShowsTheTextsOutline)
{
    TextTestHost host;
    TVLWordArt art(&host);
    const DeviceRect r{0, 0, 200, 200};
    auto kinds = [&] {
        QList<BandShapeKind> k;
        for (const BandShape &s : std::as_const(host.bands))
            k << s.kind;
        return k;
    };

    art.DrawDragShape(r);
    // Straight text draws four lines for the turned text's outline, then the bounding rectangle.
    EXPECT_EQ(kinds(), QList<BandShapeKind>({BandShapeKind::Line, BandShapeKind::Line, BandShapeKind::Line,
                                             BandShapeKind::Line, BandShapeKind::Rectangle}));
    art.DrawDragShape(r); // drawn again, it is gone
    EXPECT_TRUE(host.bands.isEmpty());

    art.SetWordartType(TWordArtType::wtArc);
    art.DrawDragShape(r);
    ASSERT_EQ(kinds(),
              QList<BandShapeKind>({BandShapeKind::Pie, BandShapeKind::Arc, BandShapeKind::Rectangle}));
    // From the start of the text (right of the top) to its end (left of it).
    EXPECT_EQ(host.bands[0].rect, r);
    EXPECT_GT(host.bands[0].start.x(), 100);
    EXPECT_LT(host.bands[0].end.x(), 100);
    EXPECT_LT(host.bands[0].start.y(), 100);
    // The second band is the inner circle, inset by the same th on each side of the 200 pixel
    // square.
    const int th = host.bands[1].rect.left;
    EXPECT_GT(th, 0);
    EXPECT_EQ(host.bands[1].rect, (DeviceRect{th, th, 200 - th, 200 - th}));
    // Drawn again to take the arc bands off before the next check.
    art.DrawDragShape(r);

    // Without text: both circles.
    art.SetCaption(QString());
    art.DrawDragShape(r);
    EXPECT_EQ(kinds(), QList<BandShapeKind>(
                           {BandShapeKind::Ellipse, BandShapeKind::Ellipse, BandShapeKind::Rectangle}));
}

TEST(WordArt, PageShowsWhatTheDesignerShows)
{
    // The same figure on the designer and on a page of the same resolution,
    // shadow steps included; its ink stays in the object's box.
    TextTestHost host;
    struct Case
    {
        const char *name;
        TWordArtType type;
        std::int32_t angle;
        TArcDirection direction;
    };
    const Case cases[] = {
        {"straight", TWordArtType::wtLine, 30, TArcDirection::adCW},
        {"steep", TWordArtType::wtLine, 100, TArcDirection::adCW},
        {"arc", TWordArtType::wtArc, 0, TArcDirection::adCW},
        {"arc inside", TWordArtType::wtArc, 180, TArcDirection::adCCW},
    };
    // At 200 % the designer shows what a page at twice the resolution shows.
    for (int zoom : {100, 200})
        for (const Case &k : cases) {
            TVLWordArt art(&host);
            place(art, 2 * kInch, 2 * kInch);
            art.SetZoom(zoom);
            art.SetCaption(QStringLiteral("Word art 워드"));
            art.SetWordartType(k.type);
            art.SetAngle(k.angle);
            art.SetRotateAngle(k.angle);
            art.SetArcDirection(k.direction);
            art.SetShowShadow(true);
            art.SetShadow3D(true);
            art.SetShadowDistance(1.5L);
            art.SetShadowColor(clBlue);
            art.SetTotal3DStep(6);
            // The designer's pixels per inch at this zoom, 96 or 192; the object placed at one
            // inch and two inches wide covers inch to 3 × inch.
            const int inch = 96 * zoom / 100;
            const QSize size(5 * inch, 4 * inch);
            const QImage screen = paintObject(art, size, {inch, inch});
            const DeviceRect ink = inkBox(screen);
            EXPECT_TRUE(inside(ink, {inch, inch, 3 * inch, 3 * inch})) << k.name << " " << zoom;
            // The screen image and the printed record drawn at the same dpi into the same size
            // must match pixel for pixel.
            EXPECT_EQ(screen, printAt(art, inch, size)) << k.name << " " << zoom;
            // The shadow's steps show beside the black letters.
            int shadow = 0;
            // Letters are black and the shadow blue, so any pixel neither white nor black in the
            // ink box belongs to the shadow; more than 50 are required.
            for (int y = ink.top; y < ink.bottom; ++y)
                for (int x = ink.left; x < ink.right; ++x)
                    shadow += screen.pixel(x, y) != kWhitePx && screen.pixel(x, y) != kBlackPx;
            EXPECT_GT(shadow, 50) << k.name << " " << zoom;
        }
}

TEST(WordArt, LabelImageDrawsTheFigureInTheObjectsBox)
{
    TextTestHost host;
    host.layout = 1;
    for (TWordArtType type : {TWordArtType::wtLine, TWordArtType::wtArc}) {
        TVLWordArt art(&host);
        // At 2 pixels a millimetre the object at 25.4 mm and 40 mm wide spans 50.8 to 130.8
        // pixels, so its ink must fall within 51 to 131.
        place(art, 40, 40);
        art.SetWordartType(type);
        art.SetShowShadow(true);
        art.SetShowGuide(true); // never in label images
        QImage img(200, 200, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            Canvas canvas(&img);
            art.DrawToCanvas(canvas, 2); // 2 pixels a millimetre
        }
        EXPECT_TRUE(inside(inkBox(img), {51, 51, 131, 131})) << int(type);
    }
}

TEST(WordArt, BlankTextShowsNothingButIsStillPrinted)
{
    TextTestHost host;
    TVLWordArt art(&host);
    place(art, 2 * kInch, kInch);
    art.SetCaption(QStringLiteral("   "));
    art.SetWordartType(TWordArtType::wtArc);
    art.SetShowGuide(true);
    // Spaces alone draw nothing, guide included, yet the printed record still carries the three
    // spaces.
    EXPECT_TRUE(isBlank(paintAt96(art)));
    TVLPPreview preview;
    const TVLPWordArtObject *rec = printed(art, preview);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->Text, QStringLiteral("   "));
}

TEST(WordArt, PrintsEverySettingIntoTheCell)
{
    TextTestHost host;
    host.shape = {5, 6, 100, 50};
    TVLWordArt art(&host);
    art.SetObjectBounds(10, 10, 40, 20);
    art.SetWordartType(TWordArtType::wtArc);
    art.SetRotateAngle(45);
    art.SetArcDirection(TArcDirection::adCCW);
    art.SetShowShadow(true);
    art.SetShadowColor(clRed);
    art.SetShadowAngle(200);
    art.SetShadowDistance(2.5L);
    art.SetShadow3D(true);
    art.SetShadow3DColor(clBlue);
    art.SetTotal3DStep(7);
    TVLPPreview preview;
    const TVLPWordArtObject *rec = printed(art, preview);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->Text, art.Caption());
    // The record's corners come from (cell + object - shape origin) × 100: X1 = (20 + 10 - 5) ×
    // 100 = 2500, Y1 = (30 + 10 - 6) × 100 = 3400, and the 40 by 20 box adds 4000 and 2000.
    EXPECT_EQ(rec->X1, 2500);
    EXPECT_EQ(rec->Y1, 3400);
    EXPECT_EQ(rec->X2, 6500);
    EXPECT_EQ(rec->Y2, 5400);
    // Arc records as 1 and adCCW as 1; the angle is the default 30 and the font size is the
    // constructor's 10.
    EXPECT_EQ(rec->WordartType, 1);
    EXPECT_EQ(rec->Angle, 30);
    EXPECT_EQ(rec->RotateAngle, 45);
    EXPECT_EQ(rec->ArcDirection, 1);
    EXPECT_TRUE(rec->ShowShadow);
    EXPECT_EQ(rec->ShadowColor, clRed);
    EXPECT_EQ(rec->ShadowAngle, 200);
    EXPECT_EQ(rec->ShadowDistance, 2.5L);
    EXPECT_TRUE(rec->Shadow3D);
    EXPECT_EQ(rec->Shadow3DColor, clBlue);
    EXPECT_EQ(rec->Total3DStep, 7);
    EXPECT_EQ(rec->Font.Size, 10); // not zoomed

    // A custom word never prints a shadow.
    TVLCustomWord word(&host);
    word.SetObjectBounds(10, 10, 40, 20);
    // A custom word type of 5 still records as type 1; the angle is the custom word's default 270
    // and every shadow field is zero.
    word.SetCustomWordType(static_cast<TCustomWordType>(5));
    word.SetCWArcDirection(TCWArcDirection::cadCCW);
    const TVLPWordArtObject *plain = printed(word, preview);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->WordartType, 1);
    EXPECT_EQ(plain->Angle, 270);
    EXPECT_EQ(plain->ArcDirection, 1);
    EXPECT_FALSE(plain->ShowShadow);
    EXPECT_EQ(plain->ShadowColor, 0);
    EXPECT_EQ(plain->ShadowAngle, 0);
    EXPECT_EQ(plain->ShadowDistance, 0);
    EXPECT_FALSE(plain->Shadow3D);
    EXPECT_EQ(plain->Shadow3DColor, 0);
    EXPECT_EQ(plain->Total3DStep, 0);
}

TEST(WordArt, CustomWordIsAlwaysClippedAndMarked)
{
    ClipHost host;
    // On-screen clipping is switched off in the host, so word art ignores the label shape while
    // the custom word clips to it anyway.
    host.clipping = false;
    // The label shape covers the left half of the objects only.
    host.region = QRegion(96, 96, 96, 192);
    const DeviceRect leftHalf{96, 96, 192, 288};

    TVLWordArt art(&host);
    place(art, 2 * kInch, 2 * kInch);
    art.SetAngle(0);
    // Wider than the label shape's half, within the object's box.
    art.SetCaption(QStringLiteral("WWWWWW"));
    EXPECT_FALSE(inside(inkBox(paintAt96(art)), leftHalf));

    TVLCustomWord word(&host);
    place(word, 2 * kInch, 2 * kInch);
    word.SetAngle(0);
    word.SetCaption(QStringLiteral("WWWWWW"));
    // The same custom word painted under a region covering the image and under the half region
    // must differ, which shows the clip took effect.
    host.region = QRegion(0, 0, 1000, 1000);
    const QImage whole = paintAt96(word);
    host.region = QRegion(96, 96, 96, 192);
    const QImage clipped = paintAt96(word);
    EXPECT_NE(whole, clipped);
    // Only the corner marks outside the label shape.
    for (int y = 96; y < 288; ++y)
        for (int x = 192; x < 288; ++x)
            if (clipped.pixel(x, y) != kWhitePx) {
                ASSERT_EQ(clipped.pixel(x, y), rgbOf(clSilver)) << x << "," << y;
            }

    // Silver marks three pixels long at each corner, without a designer's
    // text border; word art shows none.
    host.region = QRegion(0, 0, 1000, 1000);
    word.SetCaption(QString());
    const QImage marks = paintAt96(word);
    const QRgb silver = rgbOf(clSilver);
    // The object is 192 pixels square from 96, 96, so 191 is its last row and column; the checked
    // points are the ends of each mark, and pixel 4 of the top edge lies beyond the mark.
    for (QPoint p : {QPoint(0, 0), QPoint(0, 2), QPoint(2, 0), QPoint(191, 0), QPoint(191, 2), QPoint(0, 191),
                     QPoint(2, 191), QPoint(191, 191), QPoint(188, 191), QPoint(191, 189)})
        EXPECT_EQ(marks.pixel(96 + p.x(), 96 + p.y()), silver) << p.x() << "," << p.y();
    EXPECT_EQ(marks.pixel(96 + 4, 96), kWhitePx);
    art.SetCaption(QString());
    EXPECT_TRUE(isBlank(paintAt96(art)));
}

TEST(WordArt, EditingConfirmedRefreshesWhatEachKindRefreshes)
{
    TextTestHost host;
    TVLWordArt art(&host);
    TVLCustomWord word(&host);
    // With the host's default answer the dialog is cancelled and Edit returns false; InPlace opens
    // no dialog, so the count stays 1.
    EXPECT_FALSE(art.Edit(EditAction::Create)); // the dialog was cancelled
    EXPECT_EQ(host.dialogs, 1);
    EXPECT_FALSE(art.Edit(EditAction::InPlace));
    EXPECT_EQ(host.dialogs, 1);

    host.dialogAnswer = true;
    host.modifiedCalls = 0;
    host.handleUpdates.clear();
    // A confirmed Properties edit of word art renders the label image once, marks the design
    // modified once and updates only this object's handles.
    EXPECT_TRUE(art.Edit(EditAction::Properties));
    EXPECT_EQ(host.labelImageRenders, 1);
    EXPECT_EQ(host.modifiedCalls, 1);
    EXPECT_EQ(host.handleUpdates, QList<TVLGraphic *>({&art}));

    // A custom word leaves the label image and the modified mark to others.
    EXPECT_TRUE(word.Edit(EditAction::Create));
    EXPECT_EQ(host.labelImageRenders, 1);
    EXPECT_EQ(host.modifiedCalls, 1);
    EXPECT_EQ(host.handleUpdates.last(), &word);
}

TEST(WordArt, StyleWithEveryFlagCopiesTheFigure)
{
    TVLWordArt source;
    source.SetWordartType(TWordArtType::wtArc);
    source.SetAngleAsEntered(400);
    source.SetShowShadow(true);
    source.SetShadowDistance(3);
    source.SetTotal3DStep(9);
    source.SetFontColor(clRed);

    TVLWordArt some;
    // Only flagged parts are copied: the font colour flag alone leaves the shadow and type at
    // their defaults, while 0xFFFF copies the figure, with the angle 400 kept as entered.
    EXPECT_TRUE(some.AssignStyle(&source, TVLCustomLabel::StyleFontColor));
    EXPECT_EQ(some.Font().color, clRed);
    EXPECT_FALSE(some.ShowShadow());
    EXPECT_EQ(some.WordartType(), TWordArtType::wtLine);

    TVLWordArt all;
    EXPECT_TRUE(all.AssignStyle(&source, 0xFFFF));
    EXPECT_EQ(all.WordartType(), TWordArtType::wtArc);
    EXPECT_EQ(all.Angle(), 400);
    EXPECT_TRUE(all.ShowShadow());
    EXPECT_EQ(all.ShadowDistance(), 3);
    EXPECT_EQ(all.Total3DStep(), 9);

    // Between the two kinds only the text style goes.
    TVLCustomWord word;
    EXPECT_TRUE(word.AssignStyle(&source, 0xFFFF));
    EXPECT_EQ(word.Font().color, clRed);
    EXPECT_EQ(word.CustomWordType(), TCustomWordType::ctLine);
    TVLCustomWord arcWord;
    arcWord.SetCustomWordType(TCustomWordType::ctArc);
    arcWord.SetShowGuide(false);
    // Another custom word does pass its type and guide setting.
    EXPECT_TRUE(word.AssignStyle(&arcWord, 0xFFFF));
    EXPECT_EQ(word.CustomWordType(), TCustomWordType::ctArc);
    EXPECT_FALSE(word.ShowGuide());
}

TEST(WordArt, AlbumTurnsWordArtUpsideDown)
{
    TextTestHost host;
    TVLWordArt art(&host);
    art.SetRotateAngle(200);
    art.SetShadowDistance(1.5L);
    // Rotate180 works only in the Album revision: it adds 180 to both angles without reducing
    // them, 30 to 210 and 200 to 380, keeps the shadow and renders the label image once.
    EXPECT_FALSE(art.Rotate180()); // the photo-sheet designer has no such command
    EXPECT_EQ(art.Angle(), 30);

    host.designerRevision = DesignerRevision::Album;
    EXPECT_TRUE(art.Rotate180());
    EXPECT_EQ(art.Angle(), 210);
    EXPECT_EQ(art.RotateAngle(), 380); // as it comes out, not within one turn
    EXPECT_EQ(art.ShadowDistance(), 1.5L);
    EXPECT_EQ(host.labelImageRenders, 1);
}

TEST(WordArt, StraightTextGrowsItsBoxAboutItsMiddleAndNeverShrinksIt)
{
    TextTestHost host;
    TVLWordArt art(&host);
    art.SetObjectBounds(kInch, kInch, 50, 40);
    const Extended middleX = kInch + 25, middleY = kInch + 20;
    // At size 28 the default text, turned 30 degrees, needs more than 50 mm, so the box grows to
    // LineTextExtentMM, at least 40 high, and keeps its middle at kInch + 25, kInch + 20.
    art.SetFontSize(28); // the default text, turned 30 degrees
    const QSizeF need = art.LineTextExtentMM();
    EXPECT_GT(need.width(), 50);
    EXPECT_NEAR(art.ObjectWidthMM(), need.width(), 1e-9);
    EXPECT_NEAR(art.ObjectHeightMM(), std::max(40.0, need.height()), 1e-9);
    EXPECT_NEAR(art.ObjectLeftMM() + art.ObjectWidthMM() / 2, middleX, 1e-9);
    EXPECT_NEAR(art.ObjectTopMM() + art.ObjectHeightMM() / 2, middleY, 1e-9);

    // A larger box, or a smaller text, keeps the box the user gave it.
    art.SetObjectBounds(kInch, kInch, 200, 150);
    art.SetFontSize(12);
    art.SetCaption(QStringLiteral("가"));
    EXPECT_EQ(art.ObjectWidthMM(), 200);
    EXPECT_EQ(art.ObjectHeightMM(), 150);

    // Arc text lies on its circle: its box is the user's.
    art.SetWordartType(TWordArtType::wtArc);
    // Arc text never grows its box, even at size 40 in 10 mm.
    art.SetObjectBounds(kInch, kInch, 10, 10);
    art.SetFontSize(40);
    EXPECT_EQ(art.ObjectWidthMM(), 10);
}

TEST(WordArt, AStoredBoxIsReadAsStoredWhetherOrNotItHoldsTheText)
{
    using namespace VLDFileStream;
    TextTestHost host;
    RecordContext context;
    context.designer = &host;
    context.version = 303;
    const struct
    {
        const char *name;
        Extended width, height;
    } cases[] = {{"holds the text", 150, 90}, {"too small, written before", 30, 12}};
    // Each box is written with version 303 and read back: its size is the stored one, even one too
    // small for size 28 text, writing it again gives the same bytes, and it paints as the original
    // does.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TVLWordArt art(&host);
        art.SetFontSize(28);
        // As a file written before holds it.
        art.SetObjectBounds(kInch, kInch, c.width, c.height);
        QByteArray bytes;
        ByteWriter out(&bytes);
        WriteObject(out, context, art);
        ByteReader in(bytes);
        auto read = ReadObject(in, context, TObjectType::otWordArt);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->ObjectWidthMM(), c.width);
        EXPECT_EQ(read->ObjectHeightMM(), c.height);
        QByteArray again;
        ByteWriter rewrite(&again);
        WriteObject(rewrite, context, *read);
        EXPECT_EQ(again, bytes);
        EXPECT_EQ(paintAt96(*read), paintAt96(art));
    }
}
