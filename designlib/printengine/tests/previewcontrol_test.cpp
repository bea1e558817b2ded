/*
 * Checks the preview as a scrolling control: its defaults, zoom limits and steps, the zoom that
 * fits the paper, the size the page image control takes at a zoom, the first-page signal, and that
 * a zoomed page replayed only where it shows matches a full replay. Zoom is a percentage kept
 * between MinZoom and MaxZoom, and OnZoom carries the old zoom, then the new one. Tests that count
 * pixels hold a ScreenAt96, so sizes do not depend on the real screen.
 */
#include "designlib/printengine/measures.h"
#include "designlib/printengine/pagefurniture.h"
#include "designlib/printengine/pageimage.h"
#include "designlib/printengine/preview.h"
#include "designlib/printengine/recordingcanvas.h"
#include "designlib/printengine/tests/samplepages.h"

#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

// Pixels follow the screen's resolution; the tests fix it at 96.

TEST(PreviewControl, DefaultsOfANewPreview)
{
    TVLPPreview preview;
    EXPECT_EQ(preview.Zoom(), 20);
    EXPECT_EQ(preview.MinZoom(), 10);
    EXPECT_EQ(preview.MaxZoom(), 100);
    EXPECT_EQ(preview.ZoomIncrement(), 10);
    EXPECT_EQ(preview.PrintCopies(), 1);
    EXPECT_TRUE(preview.Title().isEmpty());
    EXPECT_EQ(preview.Orientation(), TVLPOrientation::VLPPortrait);
    EXPECT_EQ(preview.PagesPerSheet(), TVLPPagesPerSheet::VLPOnePage);
    const TVLPPreviewOptions &options = preview.Options();
    EXPECT_TRUE(options.AllowPanning && options.AllowDragZoom && options.AllowMouseZoom &&
                options.CenterOnMouseZoom);
    // Both setters are ignored: colour and no dithering stay in force.
    preview.Options().SetPrintColor(TVLPPrintColor::VLPMonochrome);
    preview.Options().SetDitherType(TVLPDitherType::VLPFine);
    EXPECT_EQ(preview.Options().PrintColor(), TVLPPrintColor::VLPColor);
    EXPECT_EQ(preview.Options().DitherType(), TVLPDitherType::VLPNone);
    ASSERT_NE(preview.OwnPageImage(), nullptr);
    EXPECT_EQ(preview.PageImage(), preview.OwnPageImage());
    // The preview scrolls its own page image.
    EXPECT_EQ(preview.widget(), preview.OwnPageImage());
    EXPECT_EQ(preview.OwnPageImage()->Border(), 20);
}

TEST(PreviewControl, ZoomStaysWithinItsLimits)
{
    struct Case
    {
        int asked;
        int zoom;
    };
    // A zoom below the minimum becomes 10 and one above the maximum becomes 100; the limits
    // themselves and 55 are kept.
    const Case cases[] = {{5, 10}, {250, 100}, {10, 10}, {100, 100}, {55, 55}};
    for (const Case &c : cases) {
        TVLPPreview preview;
        QSignalSpy zooms(&preview, &TVLPPreview::OnZoom);
        preview.SetZoom(c.asked);
        EXPECT_EQ(preview.Zoom(), c.zoom) << c.asked;
        ASSERT_EQ(zooms.size(), 1);
        // Even when 5 is asked and 10 stored, the signal reports the move from 20 to the stored
        // zoom.
        EXPECT_EQ(zooms[0][0].toInt(), 20);
        EXPECT_EQ(zooms[0][1].toInt(), c.zoom);
        preview.SetZoom(c.asked); // the zoom in force: no event
        EXPECT_EQ(zooms.size(), 1);
        EXPECT_EQ(preview.PreviewState(), TPreviewState::VLPIdle);
    }
}

TEST(PreviewControl, ZoomInAndOutStepByTheIncrement)
{
    TVLPPreview preview;
    preview.SetZoomIncrement(25);
    // 20 + 25 = 45.
    preview.ZoomIn();
    EXPECT_EQ(preview.Zoom(), 45);
    preview.ZoomOut();
    preview.ZoomOut();
    EXPECT_EQ(preview.Zoom(), 10); // -5 is held at MinZoom
    // From 10 the steps give 35, 60, 85, then 110 held at 100; the remaining calls stay at 100.
    for (int i = 0; i < 6; ++i)
        preview.ZoomIn();
    EXPECT_EQ(preview.Zoom(), 100);
}

TEST(PreviewControl, ZoomOnlyWhenIdle)
{
    TVLPPreview preview;
    // StateMessage(0) puts the preview into rendering, where SetZoom is ignored; StateMessage(1)
    // lets it work again.
    preview.StateMessage(0);
    EXPECT_EQ(preview.PreviewState(), TPreviewState::VLPRendering);
    preview.SetZoom(50);
    EXPECT_EQ(preview.Zoom(), 20);
    preview.StateMessage(1);
    preview.SetZoom(50);
    EXPECT_EQ(preview.Zoom(), 50);
}

TEST(PreviewControl, PageControlTakesThePaperAtTheZoom)
{
    ScreenAt96 screen;
    TVLPPreview preview;
    preview.SetZoom(100);
    // A4 at 96 dpi is 793.7 × 1122.5 pixels; then the shadow (3) and the
    // border on both sides (2 × 20).
    EXPECT_EQ(preview.OwnPageImage()->size(), QSize(794 + 43, 1123 + 43));
    preview.SetZoom(50);
    // Half of 793.7 × 1122.5 is 396.85 × 561.25, giving 397 × 561.
    EXPECT_EQ(preview.OwnPageImage()->size(), QSize(397 + 43, 561 + 43));
    preview.SetOrientation(TVLPOrientation::VLPLandscape);
    // Landscape swaps the two.
    EXPECT_EQ(preview.OwnPageImage()->size(), QSize(561 + 43, 397 + 43));
}

TEST(PreviewControl, ZoomToFitFitsThePaperHeight)
{
    ScreenAt96 screen;
    TVLPPreview preview;
    // Width plays no part: at 49 the page is about 389 pixels wide, more than the 360 that 400
    // less two borders would hold.
    preview.resize(400, 600);
    preview.ZoomToFit();
    EXPECT_EQ(preview.Zoom(), 49); // Trunc(560 / 1122.5 × 100)
    preview.resize(400, 100);
    preview.ZoomToFit();
    // 100 less the two borders leaves 60, and 60 / 1122.5 × 100 is 5.3.
    EXPECT_EQ(preview.Zoom(), 10); // 5, held at MinZoom
}

TEST(PreviewControl, ZoomToFitKeepsTheZoomForAPaperWithoutHeight)
{
    ScreenAt96 screen;
    TVLPPreview preview;
    preview.resize(400, 600);
    preview.SetZoom(70);
    preview.CustomWidth = 100;
    preview.CustomHeight = 0;
    preview.SetPaperSize(TVLPPaperSize::Custom);
    // A paper of height 0 gives no ratio, so the fit zoom is the zoom in force.
    EXPECT_EQ(preview.CalcFitZoom(), 70);
    preview.ZoomToFit();
    EXPECT_EQ(preview.Zoom(), 70);
}

TEST(PreviewControl, FirstPageAnnouncesPageOneTwice)
{
    TVLPPreview preview;
    QSignalSpy changes(&preview, &TVLPPreview::OnPageChange);
    preview.FirstPage();
    // Already on page 1 of one page: nothing is sent.
    EXPECT_EQ(changes.size(), 0);
    preview.NewPage();
    preview.NewPage();
    changes.clear();
    preview.FirstPage();
    // From page 3 the move is announced twice, both times as page 1.
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes[0][0].toInt(), 1);
    EXPECT_EQ(changes[1][0].toInt(), 1);
    EXPECT_EQ(preview.CurrentPageNumber(), 1);
}

// A zoomed page is replayed only where it shows, yet every pixel is the one
// the whole page replayed at that size has there.
TEST(PreviewControl, AZoomedPageShowsThePixelsOfTheWholePage)
{
    ScreenAt96 screen;
    TVLPPreview preview;
    preview.resize(420, 330);
    preview.SetMaxZoom(400);
    HidePageFurniture(preview.Document()); // the margin box is drawn over the page
    recordLabels(*preview.Canvas(), 0);
    preview.UpdatePreview();
    preview.show();
    TVLPPageImage &control = *preview.OwnPageImage();
    // The page starts one pixel inside the frame, which is drawn at the border.
    const int inset = control.Border() + 1;

    for (const int zoom : {100, 250, 400}) {
        preview.SetZoom(zoom);
        // The page's own pixels: the control less the shadow and less the inset on each side.
        const QSize page = control.size() - QSize(control.Shadow().Width(), control.Shadow().Width()) -
                           QSize(2 * inset, 2 * inset);
        QImage whole(page, QImage::Format_RGB32);
        whole.fill(Qt::white);
        {
            QPainter painter(&whole);
            // The whole page replayed at this zoom is the reference.
            control.Metafile().draw(painter, whole.rect());
        }
        // Both bars at their start, 37 % of the way along, and at their end.
        for (const double at : {0.0, 0.37, 1.0}) {
            QScrollBar *bars[] = {preview.horizontalScrollBar(), preview.verticalScrollBar()};
            for (QScrollBar *bar : bars)
                bar->setValue(static_cast<int>(bar->maximum() * at));
            const QImage shown = preview.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // The page's pixels within the viewport, in page coordinates.
            const QRect onPage =
                QRect(QPoint(0, 0), shown.size()).translated(-control.pos() - QPoint(inset, inset)) &
                whole.rect();
            // An empty overlap would leave nothing to compare.
            ASSERT_FALSE(onPage.isEmpty());
            // The offset that takes page coordinates back into the viewport.
            const QPoint toShown = control.pos() + QPoint(inset, inset);
            EXPECT_EQ(shown.copy(onPage.translated(toShown)), whole.copy(onPage)) << zoom << " " << at;
        }
    }
}
