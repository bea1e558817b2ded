#include "designlib/printengine/pageimage.h"
#include "designlib/printengine/preview.h"
#include "shownwindow.h"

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
    TVLPPreview &preview() { return *w->VLPreview; }
    // The page as the preview shows it, its border included.
    QSize pageShown() { return preview().widget()->size(); }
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

} // namespace
