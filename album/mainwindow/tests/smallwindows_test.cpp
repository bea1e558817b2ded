/*
 * Checks the small windows one by one. The start window must have its size, no frame and three
 * buttons, each with a pointing cursor and a caption label. The splash must have its size and show
 * a build line. The busy window must stay on top and refuse to close. The print notice must copy
 * its switch into the main window at once and report which button closed it. The last test covers
 * VerticalText. Each window that is shown is also passed to keepGrab, which must succeed.
 */
#include "album/mainwindow/albumforms.h"
#include "album/smallwindows/formwidgets.h"
#include "album/mainwindow/mainwindow.h"
#include "album/smallwindows/selecttask.h"
#include "album/smallwindows/smallwindows.h"
#include "album/albumfile/tests/albumenv.h"
#include "albumwindowfixture.h"
#include "platform/ui/dialogkit.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class SmallWindowsTest : public ::testing::Test, protected AlbumWindowFixture
{
protected:
    // makeForms fills forms, from which every test except the splash one takes its window.
    SmallWindowsTest() { makeForms(); }
};

TEST_F(SmallWindowsTest, TheStartWindowOffersItsThreeTasks)
{
    TfrmSelectTask &w = *forms->selectTask;
    EXPECT_EQ(w.size(), QSize(333, 138));
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w.lblTitle->text(), QStringLiteral("Mireva Folibook Pro"));
    const std::pair<ClickPanel *, const char *> buttons[] = {
        {w.btnNew, "새로 만들기"}, {w.btnOpen, "열기"}, {w.btnClose, "종료"}};
    for (const auto &[button, caption] : buttons) {
        EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
        // A button's caption is a child QLabel named after the button with "Caption" appended.
        EXPECT_NE(button->findChild<QLabel *>(button->objectName() + QStringLiteral("Caption")), nullptr);
        EXPECT_EQ(button->findChild<QLabel *>(button->objectName() + QStringLiteral("Caption"))->text(),
                  QString::fromUtf8(caption));
    }
    w.show();
    EXPECT_TRUE(keepGrab(w.grab().toImage(), QStringLiteral("album-start")));
    w.hide();
}

TEST_F(SmallWindowsTest, TheSplashShowsItsPictureAndTheBuild)
{
    TfrmSplash splash;
    EXPECT_EQ(splash.size(), QSize(1008, 610));
    EXPECT_TRUE(splash.lblVersion->text().startsWith(QStringLiteral("Build: ")));
    splash.show();
    EXPECT_TRUE(keepGrab(splash.grab().toImage(), QStringLiteral("album-splash")));
}

TEST_F(SmallWindowsTest, TheBusyWindowStaysOnTopAndCannotBeClosedByTheUser)
{
    TfrmPreviewSet &w = *forms->previewSet;
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_EQ(w.size(), QSize(323, 99));
    // What the print step's caller does.
    w.show();
    w.lblInform3->hide();
    w.setWindowTitle(QStringLiteral("앨범편집을 위한 환경 설정 중..."));
    w.lblInform2->setText(QStringLiteral("앨범편집을"));
    // Neither close() nor Escape may hide the busy window.
    EXPECT_FALSE(w.close());
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    // The first word of the first line is the one that was set.
    EXPECT_EQ(w.lblInform2->y(), w.lblInform->y());
    EXPECT_TRUE(w.lblInform->geometry().contains(w.lblInform2->geometry()));
    EXPECT_TRUE(keepGrab(w.grab().toImage(), QStringLiteral("album-busy")));
    w.hide();
}

TEST_F(SmallWindowsTest, ThePrintNoticeSwitchGoesToTheMainWindowAtOnce)
{
    TfrmPrintSetupInfo &w = *forms->printSetupInfo;
    TfrmMain &main = *forms->main;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("프린터 설정 정보"));
    // The main window's flag is cleared before showing, so the check box must start unchecked.
    main.ShowPrintSetupInfo = false;
    w.show();
    EXPECT_FALSE(w.chkShowPrintSetupInfo->isChecked());
    QTest::mouseClick(w.chkShowPrintSetupInfo, Qt::LeftButton, {},
                      QPoint(4, w.chkShowPrintSetupInfo->height() / 2));
    EXPECT_TRUE(w.chkShowPrintSetupInfo->isChecked());
    // The click alone updates the main window's flag, before any button closes the notice.
    EXPECT_TRUE(main.ShowPrintSetupInfo);
    EXPECT_TRUE(keepGrab(w.grab().toImage(), QStringLiteral("album-printnotice")));
    QTest::mouseClick(w.btnYes, Qt::LeftButton);
    EXPECT_EQ(w.result(), int(PrintNoticeAnswer::Yes));
    EXPECT_FALSE(w.isVisible());

    // Shown again it starts from the main window's state.
    main.ShowPrintSetupInfo = false;
    w.show();
    EXPECT_FALSE(w.chkShowPrintSetupInfo->isChecked());
    QTest::mouseClick(w.btnCancel, Qt::LeftButton);
    EXPECT_EQ(w.result(), int(PrintNoticeAnswer::Cancel));
    // Cancel leaves the flag as it stood when the notice was shown.
    EXPECT_FALSE(main.ShowPrintSetupInfo);
}

TEST(FormWidgets, VerticalTextIsOneLetterALineWithAnEmptyLineBetweenWords)
{
    // Letters are joined by CRLF, and each space becomes an empty line. A two-letter word such as
    // "AB" gets no trailing CRLF.
    EXPECT_EQ(VerticalText(QStringLiteral("ALBUM COVER DESIGN")),
              QStringLiteral(
                  "A\r\nL\r\nB\r\nU\r\nM\r\n\r\nC\r\nO\r\nV\r\nE\r\nR\r\n\r\nD\r\nE\r\nS\r\nI\r\nG\r\nN"));
    EXPECT_EQ(VerticalText(QStringLiteral("AB")), QStringLiteral("A\r\nB"));
}

} // namespace
