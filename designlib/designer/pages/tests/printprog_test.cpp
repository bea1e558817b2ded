#include "designlib/designer/pages/printprog.h"
#include "designlib/objects/texttable.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(PrintProgress, StartsWithItsTextsAndControls)
{
    TfrmPrintProg window;
    EXPECT_EQ(window.objectName(), "frmPrintProg");
    EXPECT_EQ(window.windowTitle(), GetLanguageText(116));
    EXPECT_EQ(window.findChild<QPushButton *>("btAbort")->text(), GetLanguageText(117));
    EXPECT_NE(window.findChild<QLabel *>("lbProgress"), nullptr);
    EXPECT_NE(window.findChild<QProgressBar *>("pbProgress"), nullptr);
    EXPECT_FALSE(window.Aborted());
    EXPECT_FALSE(window.isModal());
}

TEST(PrintProgress, StatusLineShowsPageLabelAndTotal)
{
    TfrmPrintProg window;
    window.show();
    window.ShowStatus(3, 40, -1);
    EXPECT_EQ(window.lbProgress()->text(), QStringLiteral("페이지: 3,  라벨: 40 작업중..."));
    EXPECT_FALSE(window.pbProgress()->isVisible());
    window.ShowStatus(3, 40, 96);
    EXPECT_EQ(window.lbProgress()->text(), QStringLiteral("페이지: 3,  라벨: 40/96 작업중..."));

    window.SetProgress(2, 7);
    EXPECT_EQ(window.pbProgress()->maximum(), 7);
    EXPECT_EQ(window.pbProgress()->value(), 2);
}

TEST(PrintProgress, OnlyItsOwnerCanCloseIt)
{
    TfrmPrintProg window;
    window.show();
    EXPECT_FALSE(window.close());
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());

    QTest::mouseClick(window.btAbort(), Qt::LeftButton);
    EXPECT_TRUE(window.Aborted());
    EXPECT_FALSE(window.btAbort()->isEnabled());
    QTest::mouseClick(window.btAbort(), Qt::LeftButton);
    EXPECT_TRUE(window.Aborted());
}
