// The design step's z-order, grouping, alignment, lock and clip-file
// commands through the window's actions and menu items, on the designer of
// the shown tab only.
#include "album/albumfile/tests/albumenv.h"
#include "album/albumfile/tests/albumfixtures.h"
#include "album/mainwindow/albumforms.h"
#include "album/mainwindow/mainwindow.h"
#include "albumwindowfixture.h"
#include "designlib/designer/surface/designer.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/filedialogrunner.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test starts on the page designer with the album filled and label 1 holding a rectangle. Two
// more rectangles are added, and all three are selected.
class AlbumArrangeTest : public ::testing::Test, protected AlbumWindowFixture
{
protected:
    AlbumArrangeTest()
    {
        openWindow();
        toPageDesigner();
        fillAlbum(page(), w->DesignStep().vlCvDesigner->Model());
        // Label 1 holds a rectangle at left + 1 mm; two more beside it.
        first = page().Objects().value(0);
        for (int k = 1; k <= 2; ++k) {
            TVLGraphic *rect = page().AddObject(std::make_unique<TVLRect>(&page()));
            // For k = 1 the rectangle sits at left + 15, top + 15, 10 by 10 mm; for k = 2 at left
            // + 25, top + 30, 10 by 12 mm. Their lefts and bottoms all differ from the first
            // object's, so any alignment visibly moves them.
            rect->SetObjectBounds(page().Sheet().LeftMM() + 10 * k + 5, page().Sheet().TopMM() + 15 * k, 10,
                                  8 + 2 * k);
        }
        page().SelectAll();
    }
    TVLDesignerModel &page() { return w->DesignStep().vlPgDesigner->Model(); }
    void trigger(const char *name) { w->Action(QLatin1String(name))->trigger(); }
    TVLGraphic *first = nullptr;
};

TEST_F(AlbumArrangeTest, PopupTagsStandForTheActionCodes)
{
    // Popup tags 95–98 map to codes 11–14 and tags 96–102 continue to 21–24. A tag that is already
    // a code, such as 11 or 24, maps to itself.
    const std::pair<int, int> cases[] = {{95, 11},  {96, 12},  {97, 13},  {98, 14}, {99, 21},
                                         {100, 22}, {101, 23}, {102, 24}, {11, 11}, {24, 24}};
    for (const auto &[tag, code] : cases)
        EXPECT_EQ(AlignCodeOfTag(tag), code) << tag;
}

TEST_F(AlbumArrangeTest, AlignmentActionsLineUpOnTheFirstObject)
{
    ASSERT_EQ(page().ObjectCount(), 3);
    trigger("AlignObjHorzLeft");
    for (TVLGraphic *object : page().Objects())
        EXPECT_EQ(object->Left(), first->Left());
    trigger("AlignObjVertBottom");
    for (TVLGraphic *object : page().Objects())
        EXPECT_EQ(object->Top() + object->Height(), first->Top() + first->Height());
}

TEST_F(AlbumArrangeTest, PopupTagAlignsLikeItsAction)
{
    // Tag 99 stands for code 21, and the check is on the tops.
    w->DesignCommands().AlignObjHorzLeftExecute(99);
    for (TVLGraphic *object : page().Objects())
        EXPECT_EQ(object->Top(), first->Top());
}

TEST_F(AlbumArrangeTest, OrderGroupAndLockActOnTheShownDesigner)
{
    page().ClearSelection();
    page().SelectObject(first);
    // Bring to front moves the selected object to the end of the object list; send to back moves
    // it to the start.
    trigger("BringToFrontCmd");
    EXPECT_EQ(page().Objects().last(), first);
    trigger("SendToBackCmd");
    EXPECT_EQ(page().Objects().first(), first);

    page().SelectAll();
    trigger("ObjBindCmd");
    EXPECT_EQ(page().Groups().Count(), 1);
    trigger("ObjReleaseCmd");
    EXPECT_EQ(page().Groups().Count(), 0);

    page().SelectAll();
    // Lock is a checkable action, so a second trigger unlocks every selected object.
    trigger("ObjLockCmd");
    ASSERT_TRUE(w->Action(QStringLiteral("ObjLockCmd"))->isChecked());
    for (TVLGraphic *object : page().Objects())
        EXPECT_TRUE(object->Locked());
    trigger("ObjLockCmd");
    for (TVLGraphic *object : page().Objects())
        EXPECT_FALSE(object->Locked());

    // With the cover shown, the page's objects stay where they are.
    const int top = page().Objects().value(1)->Top();
    // With the cover tab shown, the commands act on the cover designer only. Aligning and locking
    // therefore leave the page's selected objects untouched.
    w->DesignStep().pgDesigner->setCurrentWidget(w->DesignStep().tbCoverDesigner);
    page().SelectAll();
    trigger("AlignObjVertTop");
    trigger("ObjLockCmd");
    EXPECT_EQ(page().Objects().value(1)->Top(), top);
    EXPECT_FALSE(page().Objects().value(1)->Locked());
}

TEST_F(AlbumArrangeTest, ClipFilesCarryObjectsBetweenTheDesigners)
{
    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("rect.clp"));
    QStringList titles;
    QString answer = clip;
    // The runner records each dialog title and returns answer; an empty answer is read as a
    // cancelled dialog.
    SetFileDialogRunner([&](QWidget *, const QString &title, const QString &, const QString &filter, bool) {
        titles.append(title);
        EXPECT_EQ(filter, QStringLiteral("Velmora Design Clip File(*.clp)|*.clp"));
        return answer;
    });
    // The design step's commands as entering it sets them: clip files are
    // read and written there only.
    w->UpdateActions();
    page().ClearSelection();
    page().SelectObject(first);
    // N45 writes the selection to the clip file and N105 reads it into the shown designer. The
    // titles recorded below tell the two apart.
    w->findChild<QAction *>(QStringLiteral("N45"))->trigger();
    ASSERT_TRUE(QFile::exists(clip));

    TVLDesignerModel &cover = w->DesignStep().vlCvDesigner->Model();
    const int coverObjects = cover.ObjectCount();
    w->DesignStep().pgDesigner->setCurrentWidget(w->DesignStep().tbCoverDesigner);
    w->findChild<QAction *>(QStringLiteral("N105"))->trigger();
    ASSERT_EQ(cover.ObjectCount(), coverObjects + 1);
    EXPECT_EQ(cover.GetSelectedObjects(), QList<TVLGraphic *>{cover.Objects().last()});
    EXPECT_EQ(page().ObjectCount(), 3);

    answer.clear(); // cancelled: nothing read
    w->findChild<QAction *>(QStringLiteral("N105"))->trigger();
    EXPECT_EQ(cover.ObjectCount(), coverObjects + 1);
    EXPECT_EQ(titles, (QStringList{QStringLiteral("클립파일 저장"), QStringLiteral("클립파일 열기"),
                                   QStringLiteral("클립파일 열기")}));
    // Resetting the runner keeps later tests from calling a lambda that captures this test's
    // locals.
    SetFileDialogRunner(nullptr);
}

TEST_F(AlbumArrangeTest, EitherDesignersCopyEnablesPaste)
{
    for (TVLDesignerModel *model : {&page(), &w->DesignStep().vlCvDesigner->Model()}) {
        // The action is disabled first, so the check proves it was the copy from this designer
        // that enabled paste.
        w->Action(QStringLiteral("EditPasteCmd"))->setEnabled(false);
        model->SelectAll();
        model->CopySelection();
        EXPECT_TRUE(w->Action(QStringLiteral("EditPasteCmd"))->isEnabled());
        EXPECT_TRUE(w->findChild<QWidget *>(QStringLiteral("tbPaste"))->isEnabled());
    }
}

} // namespace
