// The designer's private folder full or gone after a design was opened: the
// window holds every label in memory, shows, builds, saves, switches and
// fills from there, and tells the user once, when the user can answer.
#include "appkit/common/messageboxes.h"
#include "appkit/designfile/designfile.h"
#include "designlib/designer/files/designerpart.h"
#include "designlib/designer/pages/tests/duringbuild.h"
#include "designlib/printengine/preview.h"
#include "photosheet/mainwindow/tests/tempfolderfixture.h"
#include "platform/core/savefile.h"
#include "platform/testmain/fulldisk.h"
#include "platform/ui/tests/boxuser.h"

#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <cerrno>

namespace {

class TempFolderTest : public TempFolderFixture
{
protected:
    // Labels 1 and 2 with designs of their own, saved; the design closed.
    TempFolderTest()
    {
        paintQuarter();
        clickLabel(2);
        paintQuarter();
        m().AddObject(std::make_unique<TVLEllipse>(&m()))
            ->SetObjectBounds(m().Sheet().LeftMM() + 30, 20, 8, 5);
        clickLabel(1);
        file = env.path("design.dgi");
        saved = savedBytes("design.dgi");
        w->FileCommands().FileCloseCmdExecute();
        prompts->clear();
    }

    QString file;
    QByteArray saved;
};

// The preview started at once after an open whose labels do not all fit on
// the disk: the write falls due while the preview is built, and neither
// writes nor says anything there; a box raised inside the build takes the
// user's key or click; the notice comes when the build is over, in the
// real box, and is answered the same way.
TEST_F(TempFolderTest, TheNoticeWaitsForThePreviewAndEveryBoxTakesKeysAndClicks)
{
    // Room for label 1's file, which the build writes first, and not for
    // label 2's.
    w->FileCommands().OpenFromCommandLine(file);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m().KeptLabelCount() == 0; }, 5000));
    const qint64 first = QFileInfo(m().LabelFileName(1)).size(),
                 second = QFileInfo(m().LabelFileName(2)).size();
    ASSERT_LT(first, second);
    w->FileCommands().FileCloseCmdExecute();
    for (const BoxUser::Answer how : {BoxUser::Answer::Key, BoxUser::Answer::Click}) {
        SCOPED_TRACE(how == BoxUser::Answer::Key ? "key" : "click");
        QStringList seenInBuild;
        int keptInBuild = -1;
        {
            const FullDisk disk(static_cast<rlim_t>((first + second) / 2));
            BoxUser user(how);
            DuringNextBuild(w.get(), [&](TfrmPrintProg &) {
                QTest::qWait(600); // past the moment the labels' write falls due
                ShowErrorBox(w.get(), QStringLiteral("미리보기 중의 상자"));
                seenInBuild = user.texts();
                keptInBuild = m().KeptLabelCount();
            });
            w->FileCommands().OpenFromCommandLine(file);
            showPreview();
            EXPECT_EQ(w->PrintPanel().VLPreview->GetPageCount(), 1);
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return user.texts().size() == 2 && !QApplication::activeModalWidget(); }, 5000));
            EXPECT_EQ(seenInBuild, QStringList{QStringLiteral("미리보기 중의 상자")});
            EXPECT_EQ(keptInBuild, 1); // label 1 went to its file as the build began
            EXPECT_EQ(user.texts().back(), heldNotice(EFBIG));
            EXPECT_EQ(user.unanswered(), 0) << user.texts().join(u'|').toStdString();
        }
        EXPECT_NE(m().KeptLabel(2), nullptr);
        w->ReturnToDesign(nullptr);
        w->FileCommands().FileCloseCmdExecute();
        EXPECT_TRUE(prompts->calls().isEmpty());
    }
}

// With the folder gone, Save As writes the design whole elsewhere, labels
// switch and come back as they were left, the fill gives every label the
// design, and the design saved and opened again is the same; the user is
// told once.  With the folder back, every label reaches its file, byte for
// byte what a designer that writes as it reads makes of the design.
TEST_F(TempFolderTest, SaveAsSwitchesAndTheFillWorkFromMemoryWhileTheFolderIsGone)
{
    takeFolderAway();
    w->FileCommands().OpenFromCommandLine(file);
    w->pnTool->setCurrentWidget(w->PaperSettings().npgCntrlSheet);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts->calls().empty(); }, 5000));
    EXPECT_EQ(prompts->calls().front().text, heldNotice(ENOENT));

    const QString elsewhere = env.path("elsewhere.dgi");
    ASSERT_TRUE(saveAs(elsewhere));
    EXPECT_EQ(firstDifference(readAll(elsewhere), saved), -1);

    clickLabel(2);
    ASSERT_EQ(m().CurrentLabel, 2);
    EXPECT_EQ(m().ObjectCount(), 2);
    m().AddObject(std::make_unique<TVLRect>(&m()))->SetObjectBounds(m().Sheet().LeftMM() + 30, 40, 8, 5);
    m().SetModified(true);
    clickLabel(1);
    EXPECT_EQ(m().ObjectCount(), 1);
    clickLabel(2);
    EXPECT_EQ(m().ObjectCount(), 3);

    // Label 2 copied, then given to every label.
    popupItems([&] { clickLabel(2, Qt::RightButton); }, QStringLiteral("복사"));
    prompts->enqueue(Prompter::Answer::Yes);
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnPasteAll")), Qt::LeftButton);
    QCoreApplication::processEvents();
    const QImage filled = shown();
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(showsQuarter(filled, n)) << n;
    clickLabel(4);
    EXPECT_EQ(m().ObjectCount(), 3);

    const QString edited = env.path("edited.dgi");
    ASSERT_TRUE(saveAs(edited));
    const QByteArray editedBytes = readAll(edited);
    QTest::qWait(100);
    EXPECT_EQ(told(heldNotice(ENOENT)), 1);
    w->FileCommands().FileCloseCmdExecute();
    w->FileCommands().OpenFromCommandLine(edited);
    EXPECT_TRUE(showsQuarter(shown(), 3));
    EXPECT_EQ(firstDifference(savedBytes("edited-again.dgi"), editedBytes), -1);

    bringFolderBack();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m().KeptLabelCount() == 0; }, 10000));
    TVLDesignerModel writer;
    writer.LayoutMode = writer.ForcedLayoutMode = 5;
    DesignerPart part(writer);
    ASSERT_EQ(DesignFile::Load(DesignFile::kPhotoFormat, {&part}, edited, nullptr).result,
              DesignFile::LoadResult::Loaded);
    for (int n = 0; n <= 4; ++n) {
        EXPECT_EQ(m().LabelContent(n), writer.LabelContent(n)) << n;
        if (writer.LabelContent(n))
            EXPECT_EQ(firstDifference(readAll(m().LabelFileName(n)), readAll(writer.LabelFileName(n))), -1)
                << n;
    }
}

// A copy whose source label's file went away is made from the design file
// while the label is still what that file holds, and from what the program
// holds once the label was changed since; where the design file changed
// too, its design is nowhere: the copy does not happen, and the user is
// told which label it missed.
TEST_F(TempFolderTest, ACopyFromALabelWhoseFileWentComesFromTheDesignFileOrSaysSo)
{
    // Label 2 dragged onto another with Ctrl held: a copy.
    const auto copy = [&](int to) {
        const QPoint from = labelBox(2).center(), at = labelBox(to).center();
        QTest::mousePress(&nav(), Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, at, nav().mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::ControlModifier);
        QApplication::sendEvent(&nav(), &move);
        QTest::mouseRelease(&nav(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    };
    w->FileCommands().OpenFromCommandLine(file);
    w->pnTool->setCurrentWidget(w->PaperSettings().npgCntrlSheet);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m().KeptLabelCount() == 0; }, 5000));
    ASSERT_EQ(m().CurrentLabel, 1);
    takeFolderAway();
    copy(3);
    EXPECT_TRUE(m().LabelContent(3));
    EXPECT_TRUE(showsQuarter(shown(), 3));
    clickLabel(3);
    EXPECT_EQ(m().ObjectCount(), 2);
    clickLabel(1);
    bringFolderBack();

    clickLabel(2);
    m().AddObject(std::make_unique<TVLRect>(&m()))->SetObjectBounds(m().Sheet().LeftMM() + 30, 40, 8, 5);
    m().SetModified(true);
    clickLabel(1);
    removeLabelFiles();
    prompts->clear();
    copy(4);
    EXPECT_TRUE(m().LabelContent(4));
    EXPECT_TRUE(showsQuarter(shown(), 4));
    clickLabel(4);
    EXPECT_EQ(m().ObjectCount(), 3);
    clickLabel(1);
    EXPECT_TRUE(prompts->calls().isEmpty());

    // Opened again, then the design file changed in label 2's block and
    // the label files gone.
    prompts->enqueue(Prompter::Answer::No);
    ASSERT_TRUE(w->FileCommands().FileCloseCmdExecute());
    w->FileCommands().OpenFromCommandLine(file);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m().KeptLabelCount() == 0; }, 5000));
    QByteArray changed = saved;
    const qsizetype at = saved.indexOf(readAll(m().LabelFileName(2)));
    ASSERT_GT(at, 0);
    changed[at + 40] = static_cast<char>(changed[at + 40] ^ 0x55);
    ASSERT_TRUE(SaveFileWhole(file, changed));
    removeLabelFiles();
    prompts->clear();
    copy(4);
    EXPECT_FALSE(m().LabelContent(4));
    EXPECT_FALSE(showsQuarter(shown(), 4));
    EXPECT_EQ(told(QStringLiteral("레이블 4에 디자인을 복사하지 못했습니다.")), 1);
}

} // namespace
