// Reopening recent albums through the window's recent menus, with scripted
// questions and save dialogs.
#include "album/albumfile/albumfolders.h"
#include "album/albumfile/tests/albumenv.h"
#include "album/albumfile/tests/albumfixtures.h"
#include "album/albumfile/workingini.h"
#include "album/mainwindow/albumforms.h"
#include "album/mainwindow/mainwindow.h"
#include "album/mainwindow/recentfiles.h"
#include "album/smallwindows/formwidgets.h"
#include "albumwindowfixture.h"
#include "appkit/common/messageboxes.h"
#include "designlib/designer/surface/designer.h"
#include "platform/core/inifile.h"
#include "platform/core/savefile.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/filedialogrunner.h"
#include "platform/ui/scriptedprompter.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

using Answer = Prompter::Answer;

// These are the exact texts expected in the scripted prompter's calls: the save question, the save
// failure and the notice that a recent file is missing.
const QString kQuestion = QStringLiteral("작업한 디자인을 저장 할까요?");
const QString kSaveError = QStringLiteral("디자인 파일을 저장 하는중 에러가 발생했습니다.");
const QString kMissing = QStringLiteral("해당 디자인 파일을 찾을 수 없습니다.");

class RecentAlbumsTest : public ::testing::Test, protected AlbumWindowFixture
{
protected:
    RecentAlbumsTest()
    {
        // Every modal dialog is recorded by its object name and rejected, so a start window
        // appearing between the question and the reopen would show up in modals.
        DialogKit::setModalRunner([this](QDialog &d) {
            modals.append(d.objectName());
            return int(QDialog::Rejected);
        });
        // Save dialogs are answered with the next queued name. Open dialogs, and save dialogs with
        // nothing queued, get an empty name, which the cases use as a cancelled dialog.
        SetFileDialogRunner([this](QWidget *, const QString &, const QString &, const QString &, bool save) {
            ++fileDialogs;
            return save && !saveNames.isEmpty() ? saveNames.takeFirst() : QString();
        });
    }
    ~RecentAlbumsTest() override { SetFileDialogRunner(nullptr); }
    // Work on the design step under fileName: both designers filled and
    // unsaved, frames on pages 1, 5 and 12.
    static void design(TfrmMain &w, const QString &fileName, const QStringList &frames)
    {
        // FileName is set before UpdateActions so the actions see a named album.
        w.FileName = fileName;
        w.pgMain->setCurrentWidget(w.tbStep3);
        fillAlbum(w.DesignStep().vlPgDesigner->Model(), w.DesignStep().vlCvDesigner->Model());
        ASSERT_TRUE(WriteFrameEntries(w.AlbumDir, frames));
        w.UpdateActions(); // as the commands do once the album is named
    }
    // Builds the twelve Frame values with only labels 1, 5 and 12 set. For example,
    // frames("rose_.wmf", "", "leaf_.wmf") gives rose_.wmf, ten empty strings and then leaf_.wmf.
    static QStringList frames(const QString &first, const QString &fifth, const QString &last)
    {
        QStringList values(12, QString());
        values[0] = first;
        values[4] = fifth;
        values[11] = last;
        return values;
    }
    static QStringList frameEntries(const TfrmMain &w)
    {
        // Reads Frame keys 1 to 12 of the working ini in label order, empty where a key has no
        // value.
        const IniFile ini(w.AlbumDir + kWorkingIniName);
        QStringList values;
        for (int label = 1; label <= 12; ++label)
            values.append(ini.readString(QStringLiteral("Frame"), QString::number(label)));
        return values;
    }
    // Saved as a new name, so it heads the recent list.
    void saveRecentAlbum(TfrmMain &w)
    {
        design(w, env.docs() + QStringLiteral("새 디자인.mfb"), recentFrames);
        recentEntries = frameEntries(w);
        // The recent list is emptied first, so after the save it must hold exactly the one saved
        // name.
        w.MRUDesign->Clear();
        saveNames = {recent};
        w.Action(QStringLiteral("FileSaveAsCmd"))->trigger();
        ASSERT_FALSE(w.DesignStep().vlPgDesigner->Model().Modified());
        ASSERT_EQ(w.MRUDesign->Strings(), QStringList{recent});
        // The saved bytes are kept so later checks can prove that reopening the album never
        // rewrote its file.
        recentBytes = readAll(recent);
        ASSERT_NE(recentBytes, "<missing>");
    }
    // Entry index of a recent menu, clicked in the open menu.
    static void choose(QMenu *menu, int index)
    {
        // The menu pops up at (10, 10) of its parent, or at (10, 10) on the screen when it has no
        // parent. The events are processed so its action geometry is laid out before the click.
        menu->popup(menu->parentWidget() ? menu->parentWidget()->mapToGlobal(QPoint(10, 10))
                                         : QPoint(10, 10));
        QApplication::processEvents();
        // An index past the end gives a null action, so the assertion stops the helper there.
        QAction *entry = menu->actions().value(index);
        ASSERT_TRUE(entry);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
        QApplication::processEvents();
    }
    QStringList texts()
    {
        QStringList out;
        for (const auto &call : prompts->calls())
            out.append(call.text);
        return out;
    }

    ScriptedPrompterGuard prompts;
    QStringList modals, saveNames;
    int fileDialogs = 0;
    QString recent = env.docs() + QStringLiteral("봄.mfb");
    QStringList recentFrames = frames(QStringLiteral("rose_.wmf"), QString(), QStringLiteral("leaf_.wmf"));
    QStringList recentEntries;
    QByteArray recentBytes;
};

TEST_F(RecentAlbumsTest, TheOpenAlbumGoesOnlyAfterItsWorkIsWrittenOrGivenUp)
{
    // Each case gives the answer to the save question, the names fed to save dialogs, and the
    // expected outcome. That outcome is whether the recent album replaced the open one, whether
    // the open album's own file was written, and the texts shown.
    struct Case
    {
        const char *name;
        const char *current; // the open album's file, in the documents folder
        Answer answer;
        QStringList saveNames;
        bool reopened;
        bool currentWritten;
        QStringList texts;
    } cases[] = {
        {"cancel", "여름.mfb", Answer::Cancel, {}, false, false, {kQuestion}},
        {"new album, save dialog cancelled", "새 디자인.mfb", Answer::Yes, {}, false, false, {kQuestion}},
        {"save fails", "없는 폴더/여름.mfb", Answer::Yes, {}, false, false, {kQuestion, kSaveError}},
        {"saved", "여름.mfb", Answer::Yes, {}, true, true, {kQuestion}},
        {"new album saved as",
         "새 디자인.mfb",
         Answer::Yes,
         {QStringLiteral("가을.mfb")},
         true,
         false,
         {kQuestion}},
        // Given up: asked once, not again by the close.
        {"no", "여름.mfb", Answer::No, {}, true, false, {kQuestion}},
    };
    // Each case starts a fresh window, saves the recent album, then opens an unsaved album under
    // another name.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto forms = start();
        TfrmMain &w = *forms->main;
        saveRecentAlbum(w);
        const QString current = env.docs() + QString::fromUtf8(c.current);
        // The open album's file is removed first, so currentWritten reflects only this case's
        // save.
        QFile::remove(current);
        const QStringList currentFrames =
            frames(QStringLiteral("shell_.wmf"), QStringLiteral("shell_.wmf"), {});
        design(w, current, currentFrames);
        const QStringList currentEntries = frameEntries(w);
        saveNames.clear();
        for (const QString &name : c.saveNames)
            saveNames.append(env.docs() + name);
        prompts->clear();
        prompts->enqueue(c.answer);
        modals.clear();

        // The menu's single entry is the saved recent album; the click itself goes through
        // pmRecentMfb.
        ASSERT_EQ(w.mm3->actions().size(), 1);
        EXPECT_EQ(w.mm3->actions()[0]->text(), QStringLiteral("&1 봄.mfb"));
        choose(w.pmRecentMfb, 0);

        QStringList told = c.texts;
        // A failed save names the album and why.
        told.replaceInStrings(kSaveError, FileMessage(kSaveError, current, FileFailureReason(ENOENT)));
        EXPECT_EQ(texts(), told);
        EXPECT_EQ(w.pgMain->currentWidget(), w.tbStep3);
        EXPECT_TRUE(modals.isEmpty()); // no start window in between
        // "<missing>" is the readAll result compared against here for a file that does not exist.
        EXPECT_EQ(readAll(current) != "<missing>", c.currentWritten);
        // A reopened album must come back clean: nothing modified, no undo steps and both step
        // buttons enabled. Otherwise the open album keeps its unsaved objects, its modified flag
        // and its frame entries.
        if (c.reopened) {
            EXPECT_EQ(w.FileName, recent);
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Mireva Folibook Pro [봄.mfb]"));
            EXPECT_EQ(w.DesignStep().vlCvDesigner->Model().ObjectCount(), 1);
            EXPECT_FALSE(w.DesignStep().vlPgDesigner->Model().Modified());
            EXPECT_FALSE(w.DesignStep().vlCvDesigner->Model().Modified());
            EXPECT_EQ(w.DesignStep().vlPgDesigner->Model().UndoCount(), 0);
            EXPECT_TRUE(w.btnPrev->isEnabled());
            EXPECT_TRUE(w.btnNext->isEnabled());
            // The frames come back with the album: a save keeps them.
            EXPECT_EQ(frameEntries(w), recentEntries);
            EXPECT_EQ(readAll(recent), recentBytes);
        } else {
            EXPECT_EQ(w.FileName, current);
            EXPECT_EQ(w.DesignStep().vlCvDesigner->Model().ObjectCount(), 2);
            EXPECT_TRUE(w.DesignStep().vlPgDesigner->Model().Modified());
            EXPECT_EQ(frameEntries(w), currentEntries);
        }
        // In the "saved as" case the work goes to the new name rather than the current file, which
        // is why currentWritten is false there.
        for (const QString &name : c.saveNames)
            EXPECT_NE(readAll(env.docs() + name), "<missing>") << "saved as";
    }
}

TEST_F(RecentAlbumsTest, AMissingOrDamagedRecentAlbumChangesNothingOrClosesWithoutAName)
{
    auto forms = start();
    TfrmMain &w = *forms->main;
    saveRecentAlbum(w);

    // Gone: said, and the open album stays as it was, unsaved work and all.
    const QString current = env.docs() + QStringLiteral("여름.mfb");
    design(w, current, frames(QStringLiteral("shell_.wmf"), {}, {}));
    // Renaming the recent file away makes it missing while its entry stays in the recent list.
    ASSERT_TRUE(QFile::rename(recent, recent + QStringLiteral(".bak")));
    prompts->clear();
    // This time the entry is chosen through mm3 directly.
    choose(w.mm3, 0);
    EXPECT_EQ(texts(), QStringList{kMissing});
    EXPECT_EQ(w.FileName, current);
    EXPECT_TRUE(w.DesignStep().vlPgDesigner->Model().Modified());
    // The missing file's entry is kept, not dropped from the recent list.
    EXPECT_EQ(w.MRUDesign->Strings(), QStringList{recent});

    // Damaged: said with its name before anything is asked; the open album
    // stays as it was, unsaved work and all, and its save never touches
    // the damaged file.
    ASSERT_TRUE(writeAll(recent, recentBytes.left(recentBytes.size() / 2)));
    const QString title = w.windowTitle();
    prompts->clear();
    modals.clear();
    choose(w.mm3, 0);
    EXPECT_EQ(texts(),
              QStringList{FileMessage(QStringLiteral("디자인 파일이 손상되어 열 수 없습니다."), recent)});
    QApplication::processEvents();
    EXPECT_EQ(w.FileName, current);
    EXPECT_EQ(w.pgMain->currentWidget(), w.tbStep3);
    EXPECT_EQ(w.windowTitle(), title);
    EXPECT_TRUE(w.DesignStep().vlPgDesigner->Model().Modified());
    EXPECT_TRUE(modals.isEmpty());
    // Saving after the failed open must write the current album and leave the truncated recent
    // file byte for byte as it was.
    auto *save = w.findChild<QToolButton *>(QStringLiteral("tbSave"));
    QTest::mouseClick(save, Qt::LeftButton, {}, QPoint(4, save->height() / 2));
    EXPECT_EQ(readAll(recent), recentBytes.left(recentBytes.size() / 2));
    EXPECT_NE(readAll(current), "<missing>");
}

} // namespace
