#include "designlib/objects/labelkinds.h"
#include "designlib/objects/shapes.h"
#include "designlib/printengine/pageimage.h"
#include "designlib/printengine/preview.h"
#include "platform/printing/printdevice.h"
#include "shownwindow.h"

#include <QPainter>
#include <QScrollBar>
#include <QTabBar>
#include <QWheelEvent>

namespace {

class PreviewTest : public ShownWindowTest
{
protected:
    PreviewTest() { preparePaper(QStringLiteral("QX-4071")); }

    // The tab "인쇄 미리보기" clicked.
    void showPreview()
    {
        QTabBar *tabs = w->tbEditImage;
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QCoreApplication::processEvents();
        ASSERT_EQ(w->pgDsp->currentWidget(), w->tbDsp2);
    }
    TVLPPreview &preview() { return *w->PrintPanel().VLPreview; }
    // The page as the preview shows it, its border included.
    QSize pageShown() { return preview().widget()->size(); }
    // The viewport shows the page as the preview showed it before it kept
    // tiles: the part in view rounded out to squares of 256 pixels,
    // replayed in one go.  (A thin outline cut by the edge of a replay may
    // end a pixel apart from the whole page's, so the whole page is no
    // measure here.)
    void expectShownAsBefore(const char *where)
    {
        TVLPCustomPage &page = *preview().PageImage();
        const QRect pageRect = page.PageRect();
        const QImage shown = preview().viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint toShown = page.pos() + pageRect.topLeft();
        const QRect visible =
            QRect(QPoint(0, 0), shown.size()).translated(-toShown) & QRect(QPoint(0, 0), pageRect.size());
        ASSERT_FALSE(visible.isEmpty()) << where;
        constexpr int kSquare = 256;
        const QRect replayed =
            QRect(QPoint(visible.left() / kSquare * kSquare, visible.top() / kSquare * kSquare),
                  QPoint((visible.right() / kSquare + 1) * kSquare - 1,
                         (visible.bottom() / kSquare + 1) * kSquare - 1)) &
            QRect(QPoint(0, 0), pageRect.size());
        QImage before(replayed.size(), QImage::Format_RGB32);
        before.fill(Qt::white);
        {
            QPainter painter(&before);
            painter.translate(-replayed.topLeft());
            page.Metafile().draw(painter, QRect(QPoint(0, 0), pageRect.size()));
        }
        EXPECT_EQ(shown.copy(visible.translated(toShown)),
                  before.copy(visible.translated(-replayed.topLeft())))
            << where;
    }
    void wheel(int steps, Qt::KeyboardModifiers keys)
    {
        QWidget *target = preview().viewport();
        const QPointF at = QPointF(target->rect().center());
        QWheelEvent e(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120 * steps), Qt::NoButton, keys,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &e);
        QCoreApplication::processEvents();
    }
};

TEST_F(PreviewTest, TheFirstPreviewFitsThePageToTheSpaceItHas)
{
    showPreview();
    // The paper fills the preview's height less the page border: the page
    // control, border and shadow included, is at most the preview's height
    // and its shadow, and at least all but one zoom step of it.
    const int space = preview().height() + preview().Shadow().Width();
    EXPECT_LE(pageShown().height(), space);
    EXPECT_GE(pageShown().height(), space * 9 / 10) << preview().Zoom();
    EXPECT_EQ(preview().Zoom(), preview().CalcFitZoom());
}

TEST_F(PreviewTest, ZoomButtonsAndTheWheelZoomThePreview)
{
    showPreview();
    const int fit = preview().Zoom();
    click("btnZoomIn");
    EXPECT_EQ(preview().Zoom(), fit + preview().ZoomIncrement());
    click("btnZoomOut");
    click("btnZoomOut");
    EXPECT_EQ(preview().Zoom(), fit - preview().ZoomIncrement());
    click("btnZoomReal");
    EXPECT_EQ(preview().Zoom(), fit);
    // The form's limits: 20 to 400 per cent.
    for (int i = 0; i < 60; ++i)
        click("btnZoomIn");
    EXPECT_EQ(preview().Zoom(), 400);
    for (int i = 0; i < 60; ++i)
        click("btnZoomOut");
    EXPECT_EQ(preview().Zoom(), 20);
    click("btnZoomReal");

    // Ctrl and the wheel zoom; the wheel alone scrolls a page larger than
    // the space.
    wheel(2, Qt::ControlModifier);
    EXPECT_EQ(preview().Zoom(), fit + 2 * preview().ZoomIncrement());
    wheel(-1, Qt::ControlModifier);
    EXPECT_EQ(preview().Zoom(), fit + preview().ZoomIncrement());
    const int top = preview().verticalScrollBar()->value();
    wheel(-2, {});
    EXPECT_GT(preview().verticalScrollBar()->value(), top);
    EXPECT_EQ(preview().Zoom(), fit + preview().ZoomIncrement());

    // The design page gets its own zoom back.
    w->tbEditImage->setCurrentIndex(0);
    QCoreApplication::processEvents();
    click("btnZoomIn");
    EXPECT_EQ(m().Zoom(), 130);
}

// A step of the zoom buttons shows the page as before, from tiles the
// preview drew ahead while the user looked at the step before; a click
// that comes before them replays the page.  The print afterwards gives the
// page it gave before.
TEST_F(PreviewTest, ZoomStepsShowThePageAsBeforeAndPrintTheSame)
{
    const QRect sheet = w->Designer().PaintBox().ClientBounds();
    auto rect = std::make_unique<TVLRect>(&m());
    rect->SetBrush(CanvasBrush{RGB(30, 120, 220), BrushStyle::Solid});
    m().AddObject(std::move(rect))
        ->SetBoundsRect(
            DeviceRect{sheet.left() + 20, sheet.top() + 20, sheet.left() + 200, sheet.top() + 90});
    auto text = std::make_unique<TVLLabel>(&m());
    text->SetCaption(QStringLiteral("확대 zoom 가나다"));
    m().AddObject(std::move(text))
        ->SetBoundsRect(
            DeviceRect{sheet.left() + 20, sheet.top() + 100, sheet.left() + 300, sheet.top() + 140});
    ImagePrintDevice device(50, QSizeF(210, 297));
    w->PrintPanel().SetPrintDevice(&device);
    EXPECT_FALSE(w->FilePrintCmdExecute()); // the preview first
    ASSERT_TRUE(w->FilePrintCmdExecute());
    ASSERT_EQ(device.pages().size(), 1u);
    const QImage printed = device.pages()[0];

    showPreview();
    TVLPCustomPage &page = *preview().PageImage();
    for (int step = 0; step < 3; ++step) {
        for (QScrollBar *bar : {preview().horizontalScrollBar(), preview().verticalScrollBar()})
            bar->setValue(bar->maximum() / 3);
        EXPECT_TRUE(QTest::qWaitFor([&] { return page.TilesWaiting() == 0; }, 10000));
        const int replays = page.Replays();
        click("btnZoomIn");
        EXPECT_EQ(page.Replays(), replays) << step;
        expectShownAsBefore("drawn ahead");
    }
    page.DropTiles();
    click("btnZoomIn");
    expectShownAsBefore("replayed");

    ASSERT_TRUE(w->FilePrintCmdExecute());
    ASSERT_EQ(device.pages().size(), 1u);
    EXPECT_EQ(device.pages()[0], printed);
}

// Maximized on a 4K screen the preview shows 3784 x 2098 pixels: every step
// of the zoom buttons from 300 %, in and out, shows tiles drawn ahead, and
// drawing the next steps ahead never pushes out what is on screen (a paint
// of the view replays nothing).
TEST_F(PreviewTest, OnA4KScreenEveryZoomStepFrom300ShowsTilesDrawnAhead)
{
    showPreview();
    preview().SetZoom(300);
    // The window sized for that view, its scroll bars shown.
    const QSize view(3784, 2098);
    for (int i = 0; i < 3 && preview().viewport()->size() != view; ++i) {
        w->resize(w->size() + view - preview().viewport()->size());
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(preview().viewport()->size(), view);
    TVLPCustomPage &page = *preview().PageImage();
    const auto settle = [&] {
        QCoreApplication::processEvents();
        EXPECT_TRUE(QTest::qWaitFor([&] { return page.TilesWaiting() == 0; }, 30000));
        QCoreApplication::processEvents();
    };
    preview().verticalScrollBar()->setValue(preview().verticalScrollBar()->maximum() / 3);
    settle();
    for (const char *button : {"btnZoomIn", "btnZoomOut", "btnZoomOut"}) {
        int replays = page.Replays();
        click(button);
        EXPECT_EQ(page.Replays(), replays) << button << " to " << preview().Zoom();
        expectShownAsBefore("a step");
        settle();
        replays = page.Replays();
        preview().viewport()->grab();
        EXPECT_EQ(page.Replays(), replays) << "the view at " << preview().Zoom();
    }
}

} // namespace
