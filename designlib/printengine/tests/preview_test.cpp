/*
 * Checks the preview's starting state, its paper sizes and orientation, page navigation, clearing,
 * and the page control that paints a page picture. Each test makes its own TVLPPreview, and paper
 * is read through Value() in hundredths of a millimetre. Tests that read pixels fix the screen at
 * 96 dpi through VLPSetScreenDpiSource and hand it an empty source at the end. Tests that expect
 * error boxes hold a ScriptedPrompterGuard, whose calls() lists the boxes asked for. Page pictures
 * are checked by drawing the page's metafile into a white image and reading single pixels.
 */
#include "designlib/printengine/preview.h"

#include "designlib/printengine/custompage.h"
#include "designlib/printengine/margins.h"
#include "designlib/printengine/page.h"
#include "designlib/printengine/recordingcanvas.h"
#include "platform/ui/scriptedprompter.h"
#include "render.h"

#include <QPainter>
#include <gtest/gtest.h>

// A new preview already holds one current page, numbered 1 and empty; 21000 × 29700 is 210 × 297
// mm.
TEST(Preview, StartsWithOneEmptyA4PortraitPage)
{
    TVLPPreview preview;
    EXPECT_EQ(preview.GetPageCount(), 1);
    EXPECT_EQ(preview.CurrentPageNumber(), 1);
    ASSERT_NE(preview.CurrentPage(), nullptr);
    EXPECT_EQ(preview.CurrentPage()->PageNumber(), 1);
    EXPECT_TRUE(preview.CurrentPage()->Objects().empty());
    EXPECT_EQ(preview.PaperWidth().Value(), 21000);
    EXPECT_EQ(preview.PaperHeight().Value(), 29700);
    EXPECT_EQ(preview.PaperSize(), TVLPPaperSize::A4);
    EXPECT_EQ(preview.PreviewState(), TPreviewState::VLPIdle);
    EXPECT_TRUE(preview.ClippingEnabled());
    EXPECT_FALSE(preview.ClippingOuter());
    EXPECT_FALSE(preview.ClippingInner());
    EXPECT_FALSE(preview.PrintOutline());
    // Printing() is 0 here, and the print tests see it back at 0 after a job, with 2 while the job
    // runs.
    EXPECT_EQ(preview.Printing(), 0);
    EXPECT_EQ(preview.ImagePrintMode(), 0);
}

TEST(Preview, PaperFollowsSizeAndOrientation)
{
    TVLPPreview preview;
    // Landscape is set before the size, yet A5 comes out 21000 wide and 14800 high, so an
    // orientation set earlier applies to a size chosen later.
    preview.SetOrientation(TVLPOrientation::VLPLandscape);
    preview.SetPaperSize(TVLPPaperSize::A5);
    EXPECT_EQ(preview.PaperWidth().Value(), 21000);
    EXPECT_EQ(preview.PaperHeight().Value(), 14800);
    preview.SetOrientation(TVLPOrientation::VLPPortrait);
    EXPECT_EQ(preview.PaperWidth().Value(), 14800);
    EXPECT_EQ(preview.PaperHeight().Value(), 21000);

    int sizeChanges = 0;
    // Counting starts here, so the one change belongs to SetPageSize alone.
    QObject::connect(&preview, &TVLPPreview::OnPageSizeChange, [&] { ++sizeChanges; });
    // 8.5 × 11 inches is 215.9 × 279.4 mm, hence 21590 × 27940, and the size is then reported as
    // Custom.
    preview.SetPageSize(VLPUnitCode::Inches, 8.5L, 11);
    EXPECT_EQ(preview.PaperWidth().Value(), 21590);
    EXPECT_EQ(preview.PaperHeight().Value(), 27940);
    EXPECT_EQ(preview.PaperSize(), TVLPPaperSize::Custom);
    EXPECT_EQ(sizeChanges, 1);

    // C5 is stored wider than high; landscape keeps it, portrait turns it.
    preview.SetPaperSize(TVLPPaperSize::C5);
    // The orientation is still portrait from above, yet C5 keeps its stored 22900 × 16300 until
    // SetOrientation is called again.
    EXPECT_EQ(preview.PaperWidth().Value(), 22900);
    EXPECT_EQ(preview.PaperHeight().Value(), 16300);
    preview.SetOrientation(TVLPOrientation::VLPLandscape);
    EXPECT_EQ(preview.PaperWidth().Value(), 22900);
    preview.SetOrientation(TVLPOrientation::VLPPortrait);
    EXPECT_EQ(preview.PaperWidth().Value(), 16300);
    EXPECT_EQ(preview.PaperHeight().Value(), 22900);

    preview.SetPaperSize(TVLPPaperSize::Letter);
    EXPECT_EQ(preview.PaperHeight().Value(), 27940);
    EXPECT_EQ(preview.PaperSize(), TVLPPaperSize::Letter);
    // With Custom chosen, CustomWidth and CustomHeight are taken as millimetres: 100 gives 10000
    // and 50.5 gives 5050.
    preview.CustomWidth = 100;
    preview.CustomHeight = 50.5L;
    preview.SetPaperSize(TVLPPaperSize::Custom);
    EXPECT_EQ(preview.PaperWidth().Value(), 10000);
    EXPECT_EQ(preview.PaperHeight().Value(), 5050);
}

TEST(Preview, PaperTableRows)
{
    // Portrait width and height in hundredths of a millimetre.
    const struct
    {
        TVLPPaperSize size;
        int width;
        int height;
    } rows[] = {
        {TVLPPaperSize::A3, 29700, 42000},    {TVLPPaperSize::A6, 10500, 14800},
        {TVLPPaperSize::B4, 25700, 36400}, // JIS
        {TVLPPaperSize::B5, 17600, 25000}, // ISO
        {TVLPPaperSize::Legal, 21590, 35560},
    };
    // A fresh preview for each row, so every size is read in the default portrait; the size is
    // printed as a number when a check fails.
    for (const auto &row : rows) {
        TVLPPreview preview;
        preview.SetPaperSize(row.size);
        EXPECT_EQ(preview.PaperWidth().Value(), row.width) << static_cast<int>(row.size);
        EXPECT_EQ(preview.PaperHeight().Value(), row.height) << static_cast<int>(row.size);
        EXPECT_EQ(preview.PaperSize(), row.size);
    }
}

// Three pages with page 2 current; each bad number goes to both GotoPage and GetPage, and GetPage
// hands back the current page for it.
TEST(Preview, PagesOutOfRangeShowTheErrorBoxAndChangeNothing)
{
    ScriptedPrompterGuard prompter;
    TVLPPreview preview;
    preview.NewPage();
    preview.NewPage();
    preview.GotoPage(2);
    int pageChanges = 0;
    QObject::connect(&preview, &TVLPPreview::OnPageChange, [&] { ++pageChanges; });
    for (int n : {0, 4, -1}) {
        preview.GotoPage(n);
        EXPECT_EQ(preview.GetPage(n), preview.CurrentPage());
    }
    EXPECT_EQ(preview.CurrentPageNumber(), 2);
    EXPECT_EQ(preview.CurrentPage(), preview.Pages()[1].get());
    EXPECT_EQ(pageChanges, 0);
    // Six boxes: one from GotoPage and one from GetPage for each of 0, 4 and -1.
    ASSERT_EQ(prompter->calls().size(), 6);
    EXPECT_EQ(prompter->calls()[0].text, QStringLiteral("TVLPPreview Error...\r\rPage is out of range."));
    // An in-range GetPage adds no box.
    EXPECT_EQ(preview.GetPage(3), preview.Pages()[2].get());
    EXPECT_EQ(prompter->calls().size(), 6);
}

TEST(Preview, ScreenPictureIsMadeOnlyForThePageShown)
{
    // At 96 dpi A4 is 793.7 × 1122.5 pixels, rounded to 794 × 1123, and the one-inch square spans
    // pixels 96 to 192.
    VLPSetScreenDpiSource([] { return 96; });
    TVLPPreview preview;
    int newPages = 0;
    QList<int> pageChanges;
    QObject::connect(&preview, &TVLPPreview::OnNewPage, [&] { ++newPages; });
    QObject::connect(&preview, &TVLPPreview::OnPageChange, [&](int n) { pageChanges << n; });
    preview.Canvas()->Brush = {clBlue, BrushStyle::Solid};
    preview.Canvas()->RectangleClipped(VLPUnitCode::Inches, 1, 1, 2, 2, {}, {});
    preview.NewPage();
    preview.NewPage();
    EXPECT_EQ(newPages, 2);
    // Each NewPage announces the page it makes: 2, then 3.
    EXPECT_EQ(pageChanges, QList<int>({2, 3}));
    EXPECT_EQ(preview.CurrentPage()->PageNumber(), 3);
    // Pages left for a new one keep no picture until they are shown.
    EXPECT_TRUE(preview.Pages()[0]->Metafile().isEmpty());
    EXPECT_TRUE(preview.Pages()[1]->Metafile().isEmpty());

    preview.GotoPage(1);
    EXPECT_TRUE(preview.Pages()[2]->Metafile().isEmpty()) << "the page left drops its picture";
    const PageMetafile &shown = preview.Pages()[0]->Metafile();
    EXPECT_EQ(shown.size(), QSize(794, 1123));
    QImage img(shown.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter painter(&img);
        shown.draw(painter, img.rect());
    }
    // (120, 120) lies inside the square recorded on page 1 before the new pages were made.
    EXPECT_EQ(img.pixel(120, 120), kBluePx);
    VLPSetScreenDpiSource({});
}

TEST(Preview, ClearAnnouncesEachOldPageThenStartsAgain)
{
    TVLPPreview preview;
    preview.NewPage();
    preview.NewPage();
    QStringList events;
    QObject context; // ends the connections before the list goes
    QObject::connect(&preview, &TVLPPreview::OnCanvasChange, &context, [&](TVLPCanvas *c) {
        events << (c ? QStringLiteral("record") : QStringLiteral("change"));
    });
    QObject::connect(&preview, &TVLPPreview::OnPageChange, &context,
                     [&](int n) { events << QStringLiteral("page %1").arg(n); });
    QObject::connect(&preview, &TVLPPreview::OnNewPage, &context, [&] { events << QStringLiteral("new"); });
    QObject::connect(&preview, &TVLPPreview::OnClear, &context, [&] { events << QStringLiteral("clear"); });
    preview.Clear();
    // One null-canvas change for each of the three old pages, then the fresh page 1 is announced
    // and made before OnClear.
    EXPECT_EQ(events, QStringList({"change", "change", "change", "page 1", "new", "clear"}));
    EXPECT_EQ(preview.GetPageCount(), 1);
    EXPECT_EQ(preview.CurrentPageNumber(), 1);
}

// Frame, page, margin box and shadow of the page control.
TEST(CustomPage, PaintsFramePageMarginsAndShadow)
{
    // Margins of 25.4 mm are one inch, 96 pixels at 96 dpi and zoom 100, so with the border of 20
    // the margin box starts at 116.
    VLPSetScreenDpiSource([] { return 96; });
    TVLPPreview preview;
    preview.SetZoom(100);
    TVLPMargins margins;
    margins.Left().SetMillimeters(25.4L); // 96 pixels at zoom 100
    margins.Top().SetMillimeters(25.4L);
    TVLPCustomPage control(&preview, &margins);
    EXPECT_EQ(margins.Page(), &control);
    control.SetBorder(20);
    control.resize(400, 500);

    PageMetafile metafile;
    metafile.setSize(QSize(100, 100));
    {
        QPainter p(&metafile.picture());
        p.fillRect(QRect(0, 0, 100, 100), QColor(0, 128, 0));
    }
    control.ShowMetafile(metafile);

    const QImage img = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb green = qRgb(0, 128, 0);
    // r = (0, 0, 397, 497); frame from (20, 20), page inside from (21, 21).
    EXPECT_EQ(img.pixel(20, 200), kBlackPx);
    EXPECT_EQ(img.pixel(200, 20), kBlackPx);
    EXPECT_EQ(img.pixel(21, 21), green);
    // 397 is 400 less the shadow of 3; the frame closes at 397 − 20 − 1 = 376 across and 476 down,
    // so the page ends at 375 and 475.
    EXPECT_EQ(img.pixel(375, 475), green);
    // Shadow right of and under the page, s wide, moved s down and right.
    const QRgb background = img.pixel(390, 10);
    // The background is read from a corner outside the frame and above the shadow.
    EXPECT_NE(background, kBlackPx);
    // Column 376 is the frame; 377 and 378 are shadow, which starts at row 24, three below the
    // page's first row.
    EXPECT_EQ(img.pixel(376, 200), kBlackPx);
    EXPECT_EQ(img.pixel(378, 200), kBlackPx);
    EXPECT_EQ(img.pixel(379, 200), background);
    EXPECT_EQ(img.pixel(377, 23), background);
    EXPECT_EQ(img.pixel(377, 24), kBlackPx);
    // The bottom strip likewise covers rows 477 and 478, starting at column 24.
    EXPECT_EQ(img.pixel(200, 476), kBlackPx);
    EXPECT_EQ(img.pixel(200, 479), background);
    EXPECT_EQ(img.pixel(23, 477), background);
    EXPECT_EQ(img.pixel(24, 477), kBlackPx);
    // Margin box: dotted silver from (96 + 20, 96 + 20).
    int silver = 0;
    // The line is dotted, so only some of these 184 pixels are silver.
    for (int x = 116; x < 300; ++x)
        silver += img.pixel(x, 116) == qRgb(192, 192, 192);
    EXPECT_GT(silver, 40);

    // With both hidden, the margin corner shows the page and the shadow column shows the
    // background.
    margins.SetVisible(false);
    control.Shadow().SetVisible(false);
    const QImage plain = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(plain.pixel(116, 116), green);
    EXPECT_EQ(plain.pixel(377, 200), background);
    VLPSetScreenDpiSource({});
}
