// The design step's zoom commands through the window's tool buttons: the
// steps of 30, the ends at 40 and 400 and each designer's own zoom.
#include "album/mainwindow/albumforms.h"
#include "album/mainwindow/mainwindow.h"
#include "albumenv.h"
#include "albumwindowfixture.h"
#include "designlib/designer/surface/designer.h"
#include "platform/ui/dialogkit.h"

#include <QAction>
#include <QApplication>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class AlbumZoomTest : public ::testing::Test, protected AlbumWindowFixture
{
protected:
    AlbumZoomTest()
    {
        openWindow();
        w->pgMain->setCurrentWidget(w->tbStep3);
        for (const char *name : {"ViewZoutCmd", "ViewZinCmd", "ViewZrealCmd"})
            w->Action(QLatin1String(name))->setEnabled(true);
    }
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
    const ZoomCase cases[] = {
        {"tbZin", 100, 130, true, true},  {"tbZin", 340, 370, true, true}, {"tbZin", 370, 400, true, false},
        {"tbZout", 100, 70, true, true},  {"tbZout", 70, 40, false, true}, {"tbZout", 400, 370, true, true},
        {"tbZreal", 40, 100, true, true},
    };
    w->pgDesigner->setCurrentWidget(w->tbPageDesigner);
    for (const ZoomCase &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 from %2").arg(QLatin1String(c.button)).arg(c.from).toStdString());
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
    w->pgMain->setCurrentWidget(w->tbStep2);
    w->ViewZinCmdExecute();
    w->ViewZoutCmdExecute();
    w->ViewZrealCmdExecute();
    EXPECT_EQ(w->vlPgDesigner->Model().Zoom(), 130);
    EXPECT_TRUE(w->Action(QStringLiteral("ViewZinCmd"))->isEnabled());
    EXPECT_TRUE(w->Action(QStringLiteral("ViewZoutCmd"))->isEnabled());
}

} // namespace
