/*
 * Drives the photo-sheet window through its file, paper, updater and album paths and checks that
 * no user file is overwritten, lost or left unmentioned. The fixture answers every modal dialog
 * with an immediate rejection. It answers every file dialog with a counter that returns the
 * scripted saveName or openName. It also holds guards that record the prompter's messages and the
 * launcher's program starts for the whole test. Each test opens windows with shown(), passing
 * command-line arguments. It reads the results through the window's actions, its designer model
 * and the files on disk.
 */
#include "appkit/common/files.h"
#include "appkit/common/launcher.h"
#include "appkit/common/starttokens.h"
#include "designlib/designer/sheets/pvsheet.h"
#include "designlib/designer/surface/designer.h"
#include "photosheet/catalogue/tests/photoenv.h"
#include "photosheet/mainwindow/tests/windowparts.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/filedialogrunner.h"
#include "platform/ui/scriptedprompter.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A paper of 5 x 13 labels, named code.
QByteArray ownPaper(const char *code)
{
    // Starts with a line break so the section begins on a new line when appended to a catalogue's
    // existing text; the rows and columns keys give the 13 by 5 grid the tests check, on a sheet
    // of 210 by 297.
    return QByteArray("\r\n[") + code + "]\r\nLABL_NUMS=1\r\nLABL_NAME=" + code +
           "\r\nSHET_CODE=A4\r\nSHET_WIDT=210\r\nSHET_HIGT=297\r\nSHET_COLR=16777215\r\nLABL_TYPE=1\r\nLABL_"
           "CARD="
           "1\r\n"
           "LABL_COLR=16777215\r\nLABL_ROWS=13\r\nLABL_COLS=5\r\nMAGN_LEFT=5\r\nMAGN_RIGT=5\r\nMAGN_TOPX="
           "5\r\n"
           "MAGN_BOTM=5\r\nDIST_ROWS=0\r\nDIST_COLS=0\r\nROND_WIDT=0\r\nROND_HIGT=0\r\nHOLE_TYPE=0\r\n"
           "HOLE_LEFT=0\r\nHOLE_TOPX=0\r\nHOLE_WIDT=0\r\nHOLE_HIGT=0\r\nHORO_WIDT=0\r\nHORO_HIGT=0\r\n"
           "CLIP_ADJX=0\r\nCLIP_ADJY=0\r\n";
}

// The dialog hooks set in the constructor stay in force until the destructor, and the tests read
// and write the counters and names between window actions.
class DataSafetyTest : public ::testing::Test
{
protected:
    DataSafetyTest()
    {
        // Every modal dialog the window runs returns Rejected at once, so no test waits on a
        // dialog it did not script.
        DialogKit::setModalRunner([](QDialog &) { return int(QDialog::Rejected); });
        // Counts open and save requests separately and answers with the scripted name; an empty
        // name stands for a cancelled dialog, as the first test relies on.
        SetFileDialogRunner([this](QWidget *, const QString &, const QString &, const QString &, bool save) {
            ++(save ? saveDialogs : openDialogs);
            return save ? saveName : openName;
        });
    }
    ~DataSafetyTest() override
    {
        // Both hooks are reset because the file dialog lambda captures this fixture, which is gone
        // once the test ends.
        SetFileDialogRunner(nullptr);
        DialogKit::setModalRunner(nullptr);
    }
    std::unique_ptr<TfrmPhotoEdit> shown(const QStringList &arguments = {})
    {
        // The arguments reach the window as its command line, so a file named here is opened as if
        // the program had been started with it.
        auto w = std::make_unique<TfrmPhotoEdit>(arguments);
        w->show();
        return w;
    }
    static bool enabled(const TfrmPhotoEdit &w, const char *action)
    {
        return w.Action(QLatin1String(action))->isEnabled();
    }
    // The temporary folder under the photo folder, where both the staged update files and scratch
    // files live.
    QString tempDir() const { return env.photoDir() + QStringLiteral("Temp/"); }
    // An update the client left for the updater: its files in the
    // temporary folder and the pending list naming them.
    void stageUpdate()
    {
        // Each staged file carries marker text, so a later read shows it survived untouched.
        writeAll(tempDir() + QStringLiteral("Pelorin"), "new program");
        writeAll(tempDir() + QStringLiteral("Pelorin_Ver.ini"), "new list");
        // The pending list names both staged files, with a count of 2 and a target folder type for
        // each.
        writeAll(env.photoDir() + QStringLiteral("Pelorin_Env.ini"),
                 "[UPDATE]\r\nPG_CNT=2\r\nPG_1_NAME=Pelorin\r\nPG_1_TGTP=VLHomeDir\r\n"
                 "PG_2_NAME=Pelorin_Ver.ini\r\nPG_2_TGTP=VLBaseDir\r\n");
    }

    PhotoTestEnv env;
    // Records every prompt and program start for the life of the test, so counts add up across
    // windows opened one after another.
    ScriptedPrompterGuard prompts;
    ScriptedLauncherGuard launcher;
    // Returned by the file dialog hook for save and open requests respectively.
    QString saveName, openName;
    int saveDialogs = 0, openDialogs = 0;
};

TEST_F(DataSafetyTest, FileThatIsNoDesignIsNeverSavedOver)
{
    // Three files that are not designs: plain text, a picture and an album file with a non-Latin
    // name; only the last is expected to be handed to another program.
    for (const char *name : {"notes.txt", "photo.jpg", "여름.mfb"}) {
        SCOPED_TRACE(name);
        const QString file = env.path(QString::fromUtf8(name));
        writeAll(file, "the user's own text");
        launcher->calls();
        auto w = shown({file});
        // The window must not adopt the given file as its design name, or a later save would write
        // over it.
        EXPECT_NE(w->FileCommands().DesignFileName(), file);
        // No paper yet: nothing to draw on or save.
        for (const char *action : {"FileSaveCmd", "FileSaveAsCmd", "VLLabelCmd", "VLImageCmd"})
            EXPECT_FALSE(enabled(*w, action)) << action;
        saveDialogs = 0;
        // With no paper chosen, Save As gives up before any save dialog is shown.
        EXPECT_FALSE(w->FileCommands().FileSaveAsCmdExecute());
        EXPECT_EQ(saveDialogs, 0);

        w->PaperChoice().ZoneItemDoubleClicked(QStringLiteral("QX-4071"));
        EXPECT_TRUE(enabled(*w, "VLLabelCmd"));
        // Marking the model as changed is what enables the Save command checked next.
        w->Designer().Model().SetModified(true);
        ASSERT_TRUE(enabled(*w, "FileSaveCmd"));
        saveName.clear(); // the save dialog is cancelled
        // With no design name of its own, plain Save falls back to the save dialog, counted once,
        // and the user's file keeps its text.
        w->Action(QStringLiteral("FileSaveCmd"))->trigger();
        EXPECT_EQ(saveDialogs, 1);
        EXPECT_EQ(readAll(file), "the user's own text");
        // Cleared before the window is destroyed at the end of this round.
        w->Designer().Model().SetModified(false);
    }
    // The album file went to the album program only.
    ASSERT_EQ(launcher->calls().size(), 1);
    // Of the three files only the album file led to a program start, and that start got exactly
    // one argument.
    EXPECT_EQ(launcher->calls()[0].arguments, QStringList{QStringLiteral("/mj")});
}

TEST_F(DataSafetyTest, DesignFromTheCommandLineKeepsItsOwnPaper)
{
    // A catalogue that knows the design's paper when it is made...
    const QString catalogueFile = env.photoDir() + QStringLiteral("PhotoCode.ini");
    {
        // This first window only builds the design file and is destroyed at the end of the block.
        auto w = shown();
        const QByteArray sample = readAll(catalogueFile);
        ASSERT_FALSE(sample.isEmpty());
        writeAll(catalogueFile, sample + ownPaper("OWN-65"));
        w->PaperChoice().ZoneItemDoubleClicked(QStringLiteral("OWN-65"));
        ASSERT_EQ(w->Designer().Model().SheetInfo().LabelName, QStringLiteral("OWN-65"));
        saveName = env.path("own.dgi");
        ASSERT_TRUE(w->FileCommands().FileSaveAsCmdExecute());
        // The catalogue is put back without the own paper, so from here on only the design file
        // knows its 13 by 5 layout.
        writeAll(catalogueFile, sample);
    }
    // ...and not when it is opened, either way.
    for (bool commandLine : {true, false}) {
        SCOPED_TRACE(commandLine ? "command line" : "File > Open");
        // Both ways of opening are checked: as a command-line argument and through File > Open
        // with the scripted open name.
        auto w = shown(commandLine ? QStringList{env.path("own.dgi")} : QStringList{});
        if (!commandLine) {
            openName = env.path("own.dgi");
            w->FileCommands().FileOpenCmdExecute();
        }
        // The paper checked below must survive this second layout.
        w->resize(w->width() + 40, w->height() + 30); // the designer is laid out again
        QCoreApplication::processEvents();
        const TVLSheetInfo &paper = w->Designer().Model().SheetInfo();
        EXPECT_EQ(paper.LabelName, QStringLiteral("OWN-65"));
        EXPECT_EQ(paper.LabelRows, 13);
        EXPECT_EQ(paper.LabelCols, 5);
        EXPECT_EQ(w->FileCommands().DesignFileName(), env.path("own.dgi"));
        // The print start preview offers the design's own labels.
        const TVLSheetInfo &start = w->PaperChoice().shtPre->SheetInfo();
        EXPECT_EQ(start.LabelName, QStringLiteral("OWN-65"));
        EXPECT_EQ(start.LabelRows, 13);
        EXPECT_EQ(start.LabelCols, 5);
    }
}

TEST_F(DataSafetyTest, ChangingThePaperKeepsTheDesignsName)
{
    auto w = shown();
    w->PaperChoice().ZoneItemDoubleClicked(QStringLiteral("QX-4071"));
    saveName = env.path("kept.dgi");
    ASSERT_TRUE(w->FileCommands().FileSaveAsCmdExecute());
    // With the box checked, a second paper choice changes the saved design's sheet, and the design
    // keeps its file name.
    w->PaperChoice().chkChangeSheet->setChecked(true);
    w->PaperChoice().ZoneItemDoubleClicked(QStringLiteral("QX-4012"));
    EXPECT_EQ(w->Designer().Model().SheetInfo().LabelName, QStringLiteral("QX-4012"));
    EXPECT_EQ(w->FileCommands().DesignFileName(), env.path("kept.dgi"));
    w->Designer().Model().SetModified(true);
    saveDialogs = 0;
    const QByteArray before = readAll(saveName);
    // Because the design kept its name, Save writes straight to the file with no dialog, and the
    // file's bytes change.
    w->FileCommands().FileSaveCmdExecute();
    EXPECT_EQ(saveDialogs, 0);
    EXPECT_NE(readAll(saveName), before);
}

TEST_F(DataSafetyTest, PendingUpdateSurvivesPaperChangesAndReachesTheUpdater)
{
    stageUpdate();
    {
        auto w = shown();
        EXPECT_TRUE(w->UpdatePending());
        // A scratch file next to the staged update shows that closing the design empties the
        // temporary folder but spares the two staged files.
        writeAll(tempDir() + QStringLiteral("scratch.tmp"), "x");
        for (const char *code : {"QX-4071", "QX-4012"})
            w->PaperChoice().ZoneItemDoubleClicked(QString::fromLatin1(code));
        w->FileCommands().FileCloseCmdExecute();
        EXPECT_FALSE(QFile::exists(tempDir() + QStringLiteral("scratch.tmp")));
        EXPECT_EQ(readAll(tempDir() + QStringLiteral("Pelorin")), "new program");
        EXPECT_EQ(readAll(tempDir() + QStringLiteral("Pelorin_Ver.ini")), "new list");

        // The updater does not start: said so, and everything stays.
        launcher->result = false;
        prompts->clear();
        // Closing still succeeds when the updater fails to start: the one launch goes to the
        // updater program and one error box names it.
        EXPECT_TRUE(w->close());
        ASSERT_EQ(launcher->calls().size(), 1);
        EXPECT_EQ(launcher->calls()[0].program, UpdaterProgram(w->Folders().PhotoDir));
        ASSERT_EQ(prompts->calls().size(), 1);
        EXPECT_EQ(prompts->calls()[0].caption, QStringLiteral("오류"));
        EXPECT_TRUE(prompts->calls()[0].text.contains(UpdaterProgram(w->Folders().PhotoDir)));
    }
    // The staged program file is still there after the window is gone, so the next run can try
    // again.
    EXPECT_EQ(readAll(tempDir() + QStringLiteral("Pelorin")), "new program");
    // The next run hands it to the updater at its close.
    launcher->result = true;
    auto w = shown();
    EXPECT_TRUE(w->UpdatePending());
    EXPECT_TRUE(w->close());
    // The launcher guard counts across both windows: one failed start before plus this one makes
    // 2.
    EXPECT_EQ(launcher->calls().size(), 2);
}

TEST_F(DataSafetyTest, AlbumProgramMissingOrNotStartingIsSaid)
{
    const QString album = env.path("summer.mfb");
    writeAll(album, "album");
    {
        // Not installed: its command is off, the open dialog offers designs
        // only, and an album file named anyway is refused with a message.
        launcher->missing = {AlbumProgram()};
        QString filter;
        // A local file dialog hook replaces the fixture's to capture the filter and cancel; the
        // fixture's destructor still resets it.
        SetFileDialogRunner([&](QWidget *, const QString &, const QString &, const QString &f, bool) {
            filter = f;
            return QString();
        });
        auto w = shown({album});
        EXPECT_FALSE(enabled(*w, "FilePrnMFB"));
        ASSERT_EQ(prompts->calls().size(), 1);
        EXPECT_TRUE(prompts->calls()[0].text.contains(AlbumProgram()));
        w->FileCommands().FileOpenCmdExecute();
        // The open dialog's filter leaves out album files while the program is missing.
        EXPECT_FALSE(filter.contains(QStringLiteral("mfb")));
        EXPECT_TRUE(launcher->calls().isEmpty());
    }
    // Installed but the start fails: both commands say so.
    launcher->missing.clear();
    launcher->result = false;
    prompts->clear();
    auto w = shown();
    EXPECT_TRUE(enabled(*w, "FilePrnMFB"));
    // The menu command and a direct album open each try a start and each give one error prompt,
    // two in total.
    w->Action(QStringLiteral("FilePrnMFB"))->trigger();
    w->FileCommands().OpenAlbumFile(album);
    ASSERT_EQ(prompts->calls().size(), 2);
    for (const auto &call : prompts->calls()) {
        EXPECT_EQ(call.caption, QStringLiteral("오류"));
        EXPECT_TRUE(call.text.contains(AlbumProgram()));
    }
}

} // namespace
