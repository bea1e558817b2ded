// The design step's zoom commands through the window's tool buttons: the
// steps of 30, the ends at 40 and 400 and each designer's own zoom.
#include "album/mainwindow/albumforms.h"
#include "album/mainwindow/mainwindow.h"
#include "album/albumfile/tests/albumenv.h"
#include "albumwindowfixture.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/tests/rulerreading.h"
#include "platform/ui/dialogkit.h"

#include <QAction>
#include <QApplication>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Each test starts from a shown window with the design step in front; the fixture's destructor
// closes it.
class AlbumZoomTest : public ::testing::Test, protected AlbumWindowFixture
{
protected:
    AlbumZoomTest()
    {
        openWindow();
        w->pgMain->setCurrentWidget(w->tbStep3);
        // The three zoom actions are enabled first, so a click on their buttons runs the command
        // whatever state the new window left them in.
        for (const char *name : {"ViewZoutCmd", "ViewZinCmd", "ViewZrealCmd"})
            w->Action(QLatin1String(name))->setEnabled(true);
    }
    // Hides the fixture's static click(QWidget *) inside this class. It looks the tool button up
    // by object name. When no button has that name, the ASSERT fails the test and returns from
    // this helper only, so the caller goes on.
    void click(const char *button)
    {
        auto *b = w->findChild<QToolButton *>(QLatin1String(button));
        ASSERT_NE(b, nullptr) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    bool enabled(const char *button) const
    {
        return w->findChild<QToolButton *>(QLatin1String(button))->isEnabled();
    }
};

// One click from zoom `from`. It gives the zoom `to` it should reach, and whether zoom-out and
// zoom-in should be enabled afterwards, on both the button and its action.
struct ZoomCase
{
    const char *button;
    int from;
    int to;
    bool zoomOutOn;
    bool zoomInOn;
};

TEST_F(AlbumZoomTest, ButtonsStepAndStopAtTheEnds)
{
    // Steps are 30 and the ends are 40 and 400. Zoom-in from 370 reaches 400 and turns zoom-in
    // off. Zoom-out from 70 reaches 40 and turns zoom-out off. tbZreal from 40 returns to 100 with
    // both on.
    const ZoomCase cases[] = {
        {"tbZin", 100, 130, true, true},  {"tbZin", 340, 370, true, true}, {"tbZin", 370, 400, true, false},
        {"tbZout", 100, 70, true, true},  {"tbZout", 70, 40, false, true}, {"tbZout", 400, 370, true, true},
        {"tbZreal", 40, 100, true, true},
    };
    w->pgDesigner->setCurrentWidget(w->tbPageDesigner);
    for (const ZoomCase &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 from %2").arg(QLatin1String(c.button)).arg(c.from).toStdString());
        // Both actions are enabled again before each case, so a case that ended at an end cannot
        // leave the next case's button disabled before its click.
        for (const char *name : {"ViewZoutCmd", "ViewZinCmd"})
            w->Action(QLatin1String(name))->setEnabled(true);
        w->vlPgDesigner->Model().SetZoom(c.from);
        click(c.button);
        EXPECT_EQ(w->vlPgDesigner->Model().Zoom(), c.to);
        EXPECT_EQ(enabled("tbZout"), c.zoomOutOn);
        EXPECT_EQ(enabled("tbZin"), c.zoomInOn);
        EXPECT_EQ(w->Action(QStringLiteral("ViewZoutCmd"))->isEnabled(), c.zoomOutOn);
        EXPECT_EQ(w->Action(QStringLiteral("ViewZinCmd"))->isEnabled(), c.zoomInOn);
    }
}

TEST_F(AlbumZoomTest, CoverZoomLeavesThePageAlone)
{
    w->vlPgDesigner->Model().SetZoom(100);
    w->vlCvDesigner->Model().SetZoom(160);
    // With the cover designer in front, only its model moves: 160 + 30 = 190, then two steps down
    // give 130. The page stays at 100.
    w->pgDesigner->setCurrentWidget(w->tbCoverDesigner);
    click("tbZin");
    EXPECT_EQ(w->vlCvDesigner->Model().Zoom(), 190);
    click("tbZout");
    click("tbZout");
    EXPECT_EQ(w->vlCvDesigner->Model().Zoom(), 130);
    EXPECT_EQ(w->vlPgDesigner->Model().Zoom(), 100);
}

TEST_F(AlbumZoomTest, NothingOffTheDesignStep)
{
    w->pgDesigner->setCurrentWidget(w->tbPageDesigner);
    w->vlPgDesigner->Model().SetZoom(130);
    // With step 2 in front, the commands called directly change nothing and disable neither
    // action.
    w->pgMain->setCurrentWidget(w->tbStep2);
    w->DesignCommands().ViewZinCmdExecute();
    w->DesignCommands().ViewZoutCmdExecute();
    w->DesignCommands().ViewZrealCmdExecute();
    EXPECT_EQ(w->vlPgDesigner->Model().Zoom(), 130);
    EXPECT_TRUE(w->Action(QStringLiteral("ViewZinCmd"))->isEnabled());
    EXPECT_TRUE(w->Action(QStringLiteral("ViewZoutCmd"))->isEnabled());
}

TEST_F(AlbumZoomTest, RulersReadThePositionUnderThePointerZoomedInAndScrolled)
{
    w->resize(900, 700);
    for (QWidget *tab : {w->tbPageDesigner, w->tbCoverDesigner}) {
        w->pgDesigner->setCurrentWidget(tab);
        const bool page = tab == w->tbPageDesigner;
        TVLDesigner *designer = page ? w->vlPgDesigner : w->vlCvDesigner;
        TVLRuler *top = page ? w->vlPgRulerTop : w->vlCvRulerTop;
        TVLRuler *left = page ? w->vlPgRulerLeft : w->vlCvRulerLeft;
        designer->Model().SetZoom(100);
        // Four clicks from 100 give 100 + 4 × 30 = 220, which the assertion below checks.
        for (int i = 0; i < 4; ++i)
            click("tbZin");
        QApplication::processEvents();
        ASSERT_EQ(designer->Model().Zoom(), 220);
        const QPoint mm = ScrollToMiddle(*designer);
        QApplication::processEvents();
        const QPoint at = LabelPointInView(*designer, mm.x(), mm.y());
        // The point must lie inside the viewport, or the mouse move would not reach the designer
        // and the rulers would not follow it.
        ASSERT_TRUE(designer->viewport()->rect().contains(at));
        QTest::mouseMove(designer->viewport(), at);
        // Each ruler should read the pointer's coordinate divided by ten at its marker, on both
        // designers and after scrolling.
        EXPECT_EQ(RulerNumberAtMarker(*top), mm.x() / 10) << mm.x();
        EXPECT_EQ(RulerNumberAtMarker(*left), mm.y() / 10) << mm.y();
    }
}

// A page photo placed by the photo step, seen at zoom 100.
class AlbumPagePhotoTest : public ::testing::Test, protected AlbumWindowFixture
{
protected:
    AlbumPagePhotoTest()
    {
        openWindow();
        toPhotoStep();
        onePhotoToDesignStep();
    }
};

TEST_F(AlbumPagePhotoTest, IsSixtyMillimetresOnItsLongerSide)
{
    // The photo of 400 × 300 comes as a working photo of 800 × 600: 60 mm
    // are 227 pixels, the other side Round(227 / 800 × 600) = 170.
    const TVLDesignerModel &m = w->vlPgDesigner->Model();
    ASSERT_EQ(m.Zoom(), 100);
    ASSERT_EQ(m.UnitsToPixels(60), 227);
    const QList<TVLGraphic *> objects = m.Objects();
    // The first object of image type is taken as the photo. The test fails if the page holds none.
    const auto photo = std::find_if(objects.begin(), objects.end(), [](const TVLGraphic *o) {
        return o->ObjectType() == TObjectType::otImage;
    });
    ASSERT_NE(photo, objects.end());
    EXPECT_EQ((*photo)->Width(), 227);
    EXPECT_EQ((*photo)->Height(), 170);
}

} // namespace
