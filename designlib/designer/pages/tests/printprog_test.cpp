#include "designlib/designer/pages/printprog.h"
#include "designlib/objects/texttable.h"
#include "platform/ui/tests/boxuser.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>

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
    // The window of a print says it prints.
    window.SetPrinting(true);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("인쇄 중..."));
    window.SetPrinting(false);
    EXPECT_EQ(window.windowTitle(), GetLanguageText(116));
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

// A box opened while a build runs (a question the build asks, a notice a
// handler its events ran raised) takes its keys and clicks as it would
// without a build: the build waits for it.  Everything else is dropped as
// before, the window the build was started from included.
TEST(PrintProgress, ABoxOpenedDuringABuildTakesItsKeysAndClicks)
{
    QDialog owner;
    owner.setModal(true);
    QPushButton other(QStringLiteral("다른"), &owner);
    owner.show();
    int others = 0;
    QObject::connect(&other, &QPushButton::clicked, [&] { ++others; });
    for (const BoxUser::Answer how : {BoxUser::Answer::Key, BoxUser::Answer::Click}) {
        SCOPED_TRACE(how == BoxUser::Answer::Key ? "key" : "click");
        PrintProgressWindow build(&owner);
        build.Begin();
        BoxUser user(how);
        std::optional<Prompter::Answer> answer;
        QTimer::singleShot(0, &owner, [&] {
            answer = Prompter::current().ask(&owner, QStringLiteral("안내"), QStringLiteral("빌드 중의 상자"),
                                             Prompter::Icon::Information, Prompter::Buttons::Ok);
        });
        // The build goes on a label at a time, letting events run.
        for (int label = 1; label <= 2000 && !answer; ++label) {
            build.ShowStatus(1, label, -1);
            QThread::msleep(2);
        }
        EXPECT_EQ(answer, Prompter::Answer::Ok);
        EXPECT_EQ(user.texts(), QStringList{QStringLiteral("빌드 중의 상자")});
        EXPECT_EQ(user.unanswered(), 0);
        QTest::mouseClick(&other, Qt::LeftButton);
        QTest::keyClick(&other, Qt::Key_Space);
        EXPECT_EQ(others, 0);
        EXPECT_FALSE(build.Aborted());
    }
    QTest::mouseClick(&other, Qt::LeftButton);
    EXPECT_EQ(others, 1);
}

// A click kept during a build is clicked once, and only when nothing else
// runs: not while the build's or a print's progress window is up.  A click
// not delivered, one on another button, and one under a hold made inside
// another are dropped as every other input.
TEST(KeptClicks, AClickDuringABuildIsClickedOnceWhenTheProgramIsIdle)
{
    QWidget owner;
    QPushButton print(QStringLiteral("인쇄"), &owner), other(QStringLiteral("다른"), &owner);
    other.move(0, 40);
    owner.show();
    int printed = 0, others = 0;
    QObject::connect(&print, &QPushButton::clicked, [&] { ++printed; });
    QObject::connect(&other, &QPushButton::clicked, [&] { ++others; });

    enum class Hold { Delivered, NotDelivered, Inner };
    for (const Hold hold : {Hold::Delivered, Hold::NotDelivered, Hold::Inner}) {
        SCOPED_TRACE(static_cast<int>(hold));
        printed = 0;
        {
            std::optional<KeptClicks> outer;
            if (hold == Hold::Inner)
                outer.emplace(QList<QAbstractButton *>{});
            KeptClicks kept({&print});
            PrintProgressWindow build(&owner);
            build.Begin();
            QTest::mouseClick(&other, Qt::LeftButton);
            QTest::mouseClick(&print, Qt::LeftButton);
            QTest::mouseClick(&print, Qt::LeftButton);
            EXPECT_EQ(print.isDown(), hold != Hold::Inner);
            EXPECT_EQ(kept.Kept(), hold != Hold::Inner);
            if (hold != Hold::NotDelivered)
                kept.Deliver();
            // Delivered while a window is still up: it waits.
            QTest::qWait(100);
            EXPECT_EQ(printed, 0);
            build.End();
            PrintProgressWindow job(&owner, true);
            job.Begin();
            QTest::qWait(100);
            EXPECT_EQ(printed, 0);
        }
        QTest::qWait(200);
        EXPECT_EQ(printed, hold == Hold::Delivered ? 1 : 0);
        EXPECT_FALSE(print.isDown());
    }
    EXPECT_EQ(others, 0);
}
