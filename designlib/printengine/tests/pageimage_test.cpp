/*
 * Drives a shown preview's page control with real and synthetic mouse input and checks what it
 * reports and does: page lengths in its signals, click zoom by key and option, mouse mode and
 * cursor, right-button panning, band zoom and centring on a click. Each test builds a
 * ShownPreview, which pins the screen to 96 dpi while it lives, so pixel-to-length sums stay
 * fixed. The mode follows the keys and buttons of the latest move, so the tests send a move before
 * each press.
 */
#include "designlib/printengine/measures.h"
#include "designlib/printengine/pageimage.h"
#include "designlib/printengine/preview.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A shown preview at 96 dpi with its page control, for mouse input.
struct ShownPreview
{
    ShownPreview(int zoom, QSize size = QSize(300, 300))
    {
        // A pixel is 1/96 inch in every expectation below; the destructor resets the source with
        // an empty function.
        VLPSetScreenDpiSource([] { return 96; });
        preview.resize(size);
        preview.SetZoom(zoom);
        preview.show();
        // Waiting for exposure lets mapToGlobal and QTest's mouse functions act on a mapped
        // window.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&preview));
    }
    ~ShownPreview() { VLPSetScreenDpiSource({}); }

    TVLPPageImage &page() { return *preview.OwnPageImage(); }

    // A mouse event sent straight to the page control, with the buttons
    // held during it.
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        // The global position is derived from the page control's own mapping, and sendEvent
        // delivers synchronously, so the effect is visible on return.
        QMouseEvent event(type, at, page().mapToGlobal(at), button, held, keys);
        QCoreApplication::sendEvent(&page(), &event);
    }

    TVLPPreview preview;
};

} // namespace

TEST(PageImage, ReportsPixelsLessTheBorderAndLengthsOnThePaper)
{
    ShownPreview shown(100);
    // Mouse zoom is off so the click leaves the zoom at 100 and the later sums use a known scale.
    shown.preview.Options().AllowMouseZoom = false;
    QSignalSpy pageDowns(&shown.preview, &TVLPPreview::OnPageMouseDown);
    QSignalSpy downs(&shown.preview, &TVLPPreview::OnMouseDown);
    QSignalSpy moves(&shown.preview, &TVLPPreview::OnPageMouseMove);
    QSignalSpy ups(&shown.preview, &TVLPPreview::OnPageMouseUp);

    // Moving first brings the mouse onto the page before the click.
    QTest::mouseMove(&shown.page(), QPoint(116, 212));
    QTest::mouseClick(&shown.page(), Qt::LeftButton, Qt::NoModifier, QPoint(116, 212));
    ASSERT_EQ(pageDowns.size(), 1);
    const auto x = pageDowns[0][2].value<TVLPUnits>();
    const auto y = pageDowns[0][3].value<TVLPUnits>();
    EXPECT_EQ(x.Hundredths, 2540); // one inch at zoom 100
    EXPECT_EQ(y.Hundredths, 5080);
    ASSERT_EQ(downs.size(), 1);
    // OnMouseDown reports page pixels less the border: 116 − 20 = 96 and 212 − 20 = 192, one and
    // two inches at 96 dpi.
    EXPECT_EQ(downs[0][2].toInt(), 96);
    EXPECT_EQ(downs[0][3].toInt(), 192);
    EXPECT_EQ(ups.size(), 1);
    EXPECT_GE(moves.size(), 1);

    // The same point at zoom 50 lies twice as far into the paper.
    shown.preview.SetZoom(50);
    QTest::mouseClick(&shown.page(), Qt::LeftButton, Qt::NoModifier, QPoint(116, 116));
    ASSERT_EQ(pageDowns.size(), 2);
    EXPECT_EQ(pageDowns[1][2].value<TVLPUnits>().Hundredths, 5080);

    // The 20-pixel border is no part of the page.
    for (const QPoint p : {QPoint(10, 100), QPoint(20, 100), QPoint(100, 20)})
        QTest::mouseClick(&shown.page(), Qt::LeftButton, Qt::NoModifier, p);
    // Clicks at x = 10, at x = 20 or at y = 20 lie in the border and emit neither signal, so both
    // counts stay at 2.
    EXPECT_EQ(pageDowns.size(), 2);
    EXPECT_EQ(downs.size(), 2);
}

TEST(PageImage, ClickZoomFollowsKeysAndOptions)
{
    struct Case
    {
        const char *name;
        Qt::KeyboardModifiers keys;
        bool mouseZoom;
        bool dragZoom;
        int zoom;
    };
    // Each case starts at zoom 50; a zoom in or out moves it by 10 here, and 50 means the click
    // left the zoom alone.
    const Case cases[] = {
        {"plain click zooms in", Qt::NoModifier, true, true, 60},
        {"shift zooms out", Qt::ShiftModifier, true, true, 40},
        {"ctrl without drag zoom zooms in", Qt::ControlModifier, true, false, 60},
        {"ctrl click with drag zoom draws no band", Qt::ControlModifier, true, true, 50},
        {"no mouse zoom", Qt::NoModifier, false, true, 50},
    };
    for (const Case &c : cases) {
        // A fresh preview per case keeps one case's mode from carrying into the next.
        ShownPreview shown(50);
        shown.preview.Options().AllowMouseZoom = c.mouseZoom;
        shown.preview.Options().AllowDragZoom = c.dragZoom;
        // Options take effect as the mouse comes onto the page: a mode
        // that no option gives leaves the one before in force.
        QEvent leave(QEvent::Leave);
        // Leave sets the mode to none, so the move below picks the mode again under the new
        // options.
        QCoreApplication::sendEvent(&shown.page(), &leave);
        shown.send(QEvent::MouseMove, {100, 100}, Qt::NoButton, Qt::NoButton, c.keys);
        shown.send(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton, c.keys);
        shown.send(QEvent::MouseButtonRelease, {100, 100}, Qt::LeftButton, Qt::NoButton, c.keys);
        EXPECT_EQ(shown.preview.Zoom(), c.zoom) << c.name;
    }
}

TEST(PageImage, ModeAndCursorFollowTheKeys)
{
    ShownPreview shown(50);
    TVLPPageImage &page = shown.page();
    shown.send(QEvent::MouseMove, {100, 100}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(page.MouseMode(), TVLPPageImage::ModeZoomIn);
    // With no key held the control shows its own bitmap cursor for zooming in.
    EXPECT_EQ(page.cursor().shape(), Qt::BitmapCursor);
    shown.send(QEvent::MouseMove, {100, 100}, Qt::NoButton, Qt::NoButton, Qt::ShiftModifier);
    EXPECT_EQ(page.MouseMode(), TVLPPageImage::ModeZoomOut);
    shown.send(QEvent::MouseMove, {100, 100}, Qt::NoButton, Qt::NoButton, Qt::ControlModifier);
    EXPECT_EQ(page.MouseMode(), TVLPPageImage::ModeDragZoom);
    // A held right button outranks Ctrl and selects panning.
    shown.send(QEvent::MouseMove, {100, 100}, Qt::NoButton, Qt::RightButton, Qt::ControlModifier);
    EXPECT_EQ(page.MouseMode(), TVLPPageImage::ModePan);
    EXPECT_EQ(page.cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&page, &leave);
    EXPECT_EQ(page.MouseMode(), TVLPPageImage::ModeNone);
    EXPECT_FALSE(page.Inside());
}

TEST(PageImage, RightDragPans)
{
    ShownPreview shown(100);
    QScrollBar *h = shown.preview.horizontalScrollBar();
    QScrollBar *v = shown.preview.verticalScrollBar();
    h->setValue(100);
    v->setValue(100);
    // The move sets the mode before the right press starts the pan.
    shown.send(QEvent::MouseMove, {200, 200}, Qt::NoButton, Qt::NoButton);
    shown.send(QEvent::MouseButtonPress, {200, 200}, Qt::RightButton, Qt::RightButton);
    // Dragging 20 left and 30 up scrolls 20 right and 30 down, to 120 and 130, so the page follows
    // the mouse.
    shown.send(QEvent::MouseMove, {180, 170}, Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(h->value(), 120);
    EXPECT_EQ(v->value(), 130);
    shown.send(QEvent::MouseButtonRelease, {180, 170}, Qt::RightButton, Qt::NoButton);
    // Releasing the right button with no key held returns the mode to zoom in.
    EXPECT_EQ(shown.page().MouseMode(), TVLPPageImage::ModeZoomIn);

    // With panning off the same drag leaves the scroll where the first pan put it.
    shown.preview.Options().AllowPanning = false;
    shown.send(QEvent::MouseButtonPress, {200, 200}, Qt::RightButton, Qt::RightButton);
    shown.send(QEvent::MouseMove, {180, 170}, Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(h->value(), 120);
}

TEST(PageImage, DraggedBandZoomsToFitIt)
{
    ShownPreview shown(20);
    TVLPPageImage &page = shown.page();
    const auto ctrl = Qt::ControlModifier;
    // Ctrl selects drag zoom; the press anchors the band and the move stretches it to the mouse.
    shown.send(QEvent::MouseMove, {50, 50}, Qt::NoButton, Qt::NoButton, ctrl);
    shown.send(QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton, Qt::LeftButton, ctrl);
    shown.send(QEvent::MouseMove, {150, 100}, Qt::NoButton, Qt::LeftButton, ctrl);
    EXPECT_TRUE(page.BandVisible());
    EXPECT_EQ(page.Band(), QRect(QPoint(50, 50), QPoint(150, 100)));
    // Of the two ratios, 300/100 across and 300/50 down, the smaller sets the new zoom so the
    // whole band fits.
    shown.send(QEvent::MouseButtonRelease, {150, 100}, Qt::LeftButton, Qt::NoButton, ctrl);
    // 100 × 50 pixels in a 300 × 300 view: three times as near.
    EXPECT_EQ(shown.preview.Zoom(), 60);
    // Once the release applies the band, it is hidden.
    EXPECT_FALSE(page.BandVisible());
}

TEST(PageImage, ClickZoomCentresTheClickedPointFirst)
{
    for (bool centre : {true, false}) {
        ShownPreview shown(80);
        shown.preview.SetMaxZoom(80); // the click zooms no further, so the scroll stays put
        shown.preview.Options().CenterOnMouseZoom = centre;
        shown.send(QEvent::MouseMove, {400, 500}, Qt::NoButton, Qt::NoButton);
        shown.send(QEvent::MouseButtonPress, {400, 500}, Qt::LeftButton, Qt::LeftButton);
        // With centring on, the press scrolls the clicked point to the middle of the 300-pixel
        // view, 400 − 150 = 250 and 500 − 150 = 350; without it the scroll stays at 0.
        EXPECT_EQ(shown.preview.horizontalScrollBar()->value(), centre ? 250 : 0);
        EXPECT_EQ(shown.preview.verticalScrollBar()->value(), centre ? 350 : 0);
    }
}
