// The rulers beside the design surface: what they read under the pointer
// and the designer pop-up's switch that shows and hides them.
#include "designlib/designer/surface/tests/rulerreading.h"
#include "shownwindow.h"

#include <QScrollBar>

namespace {

class RulersTest : public ShownWindowTest
{
protected:
    RulersTest()
    {
        w->resize(1100, 800);
        preparePaper(QStringLiteral("QX-4071"));
    }
    TVLRuler *ruler(const char *name) const { return w->findChild<TVLRuler *>(QLatin1String(name)); }
};

TEST_F(RulersTest, ReadThePositionUnderThePointerZoomedInAndScrolled)
{
    TVLRuler *top = ruler("rulTop");
    TVLRuler *left = ruler("rulLeft");
    ASSERT_TRUE(top && left);
    EXPECT_TRUE(top->isVisible() && left->isVisible());
    TVLDesigner &designer = w->Designer();
    // Zoomed in until the label outgrows the view both ways.
    for (int i = 0; i < 8 && (designer.horizontalScrollBar()->maximum() == 0 ||
                              designer.verticalScrollBar()->maximum() == 0);
         ++i)
        click("btnZoomIn");
    ASSERT_GT(m().Zoom(), 149);
    ASSERT_GT(designer.horizontalScrollBar()->maximum(), 0);
    ASSERT_GT(designer.verticalScrollBar()->maximum(), 0);
    const QPoint mm = ScrollToMiddle(designer);
    QCoreApplication::processEvents();
    const QPoint at = LabelPointInView(designer, mm.x(), mm.y());
    ASSERT_TRUE(designer.viewport()->rect().contains(at));
    QTest::mouseMove(designer.viewport(), at);
    EXPECT_EQ(RulerNumberAtMarker(*top), mm.x() / 10) << mm.x();
    EXPECT_EQ(RulerNumberAtMarker(*left), mm.y() / 10) << mm.y();
}

TEST_F(RulersTest, TheRulerItemOfTheDesignerPopupHidesAndShowsThem)
{
    TVLRuler *top = ruler("rulTop");
    TVLRuler *left = ruler("rulLeft");
    // Beside the label, on the empty surface.
    const QPoint empty(2, 2);
    const auto toggle = [&] {
        popupItems([&] { QTest::mouseClick(w->Designer().viewport(), Qt::RightButton, {}, empty); },
                   QStringLiteral("눈금자"));
    };
    const int width = w->Designer().width();
    toggle();
    EXPECT_FALSE(top->isVisible());
    EXPECT_FALSE(left->isVisible());
    EXPECT_FALSE(m().ShowRuler());
    // The surface takes the room the rulers left.
    QCoreApplication::processEvents();
    EXPECT_GT(w->Designer().width(), width);
    toggle();
    EXPECT_TRUE(top->isVisible());
    EXPECT_TRUE(left->isVisible());
    EXPECT_TRUE(m().ShowRuler());
}

} // namespace
