/*
 * Drives the photo sheet main window end to end under gtest. Most tests build a TfrmPhotoEdit from
 * start arguments and replace modal dialogs, file dialogs, message prompts and program launches
 * with scripted runners. They then check file names, captions, paper choice and folders. The
 * fixture's saveName and openName answer every file dialog, prompts answers queued questions and
 * records each message, and launcher records the programs the window starts. Tests cover starting,
 * closing with the save question and temporary-folder cleanup, loading and refusing papers from
 * PhotoCode.ini, saving and reopening designs (including damaged and older ones), the settings
 * dialog, and the look of the window.
 */
#include "appkit/common/launcher.h"
#include "appkit/common/messageboxes.h"
#include "appkit/common/starttokens.h"
#include "appkit/common/tests/toolbarpictures.h"
#include "designlib/designer/files/tests/oldfiles.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/sheets/pvsheet.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/line.h"
#include "designlib/objects/shapes.h"
#include "photosheet/catalogue/tests/photoenv.h"
#include "photosheet/mainwindow/tests/windowparts.h"
#include "photosheet/settings/config.h"
#include "platform/core/bytestream.h"
#include "platform/core/settingsstore.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/filedialogrunner.h"
#include "platform/ui/scriptedprompter.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBox>
#include <gtest/gtest.h>

namespace {

// The runners installed in the constructor stay for the whole test and are removed in the
// destructor, so no later test meets this fixture's lambdas, one of which captures this.
class MainWindowTest : public ::testing::Test
{
protected:
    MainWindowTest()
    {
        // Every modal dialog returns Rejected at once unless a test installs its own runner, so no
        // dialog blocks the test.
        DialogKit::setModalRunner([](QDialog &) { return int(QDialog::Rejected); });
        // File dialogs are counted in dialogs and answered with saveName for save dialogs and
        // openName for open ones; an empty name is how a test cancels the dialog, as the closing
        // test does with saveName cleared.
        SetFileDialogRunner([this](QWidget *, const QString &, const QString &, const QString &, bool save) {
            ++dialogs;
            return save ? saveName : openName;
        });
    }
    ~MainWindowTest() override
    {
        // Cleared here because the file dialog lambda captures this and would point at a destroyed
        // fixture afterwards.
        SetFileDialogRunner(nullptr);
        DialogKit::setModalRunner(nullptr);
    }
    // Builds the window from start arguments and shows it; the caller owns it, and it is destroyed
    // when the returned pointer goes out of scope.
    std::unique_ptr<TfrmPhotoEdit> shown(const QStringList &arguments)
    {
        auto w = std::make_unique<TfrmPhotoEdit>(arguments);
        w->show();
        return w;
    }
    // The program's temporary folder under the test photo directory, which closing is expected to
    // empty.
    QString tempDir() const { return env.photoDir() + QStringLiteral("Temp/"); }

    PhotoTestEnv env;
    ScriptedPrompterGuard prompts;
    ScriptedLauncherGuard launcher;
    QString saveName, openName;
    // Counts file dialogs shown, letting a test prove that a file given in the start arguments
    // opened without one.
    int dialogs = 0;
};

// Four windows are started one after another in their own scopes, sharing one launcher and prompt
// record; that is why the second block expects exactly one launch and the fourth clears the
// prompts left by the third.
TEST_F(MainWindowTest, StartArguments)
{
    {
        // The updater's restart marker names no file: the default paper shows.
        auto w = shown({kRestartMarker});
        // The status bar shows the default paper's size, and the design name falls back to the
        // default design folder plus the new-design file name.
        EXPECT_TRUE(w->sbInform1->text().contains(QStringLiteral("99.00 x 142.50")));
        EXPECT_EQ(w->FileCommands().DesignFileName(),
                  w->Folders().DefaultDesignPath + QStringLiteral("새 디자인.dgi"));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Pelorin [새 디자인.dgi]"));
        // DefaultDesignPath is built under the test environment's documents folder.
        EXPECT_EQ(w->Folders().DefaultDesignPath, env.docs() + QStringLiteral("Velmora/AppData/Design/"));
        EXPECT_EQ(w->PaperChoice().PhotoZoneCodes().first(), QStringLiteral("QX-4071"));
        EXPECT_TRUE(launcher->calls().isEmpty());
    }
    {
        // An album file goes to the album program.
        auto w = shown({QStringLiteral("/data/여름.mfb")});
        ASSERT_EQ(launcher->calls().size(), 1);
        EXPECT_EQ(launcher->calls()[0].program, AlbumProgram());
        EXPECT_EQ(launcher->calls()[0].arguments, QStringList{QStringLiteral("/mj")});
        // The album file reaches the album program through the album settings key, while its
        // command line carries only /mj.
        auto album = SettingsStore::open(kAlbumSettingsKey, false);
        ASSERT_TRUE(album);
        EXPECT_EQ(album->readString(QStringLiteral("DirectFileName")), QStringLiteral("/data/여름.mfb"));
    }
    {
        // A ".dgi" file is opened without a dialog; one that is not a design
        // is refused and no design keeps its name.
        writeAll(env.path("notes.dgi"), "just text");
        // The file holds plain text, so the design reader refuses it; dialogs staying at zero
        // shows the name was taken straight from the arguments.
        auto w = shown({env.path("notes.dgi")});
        EXPECT_EQ(dialogs, 0);
        ASSERT_FALSE(prompts->calls().isEmpty());
        EXPECT_EQ(prompts->calls().last().text,
                  FileMessage(QStringLiteral("Velmora 디자인 파일이 아닙니다."), env.path("notes.dgi")));
        // After the refusal the design name is empty and the caption carries no bracketed name.
        EXPECT_TRUE(w->FileCommands().DesignFileName().isEmpty());
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Pelorin"));
    }
    {
        // Any other file is not opened and never becomes the design's name:
        // the window starts as without one.
        prompts->clear();
        // A .jpg is neither an album nor a design file: it is not launched, not reported, and the
        // window keeps the default new-design name.
        auto w = shown({QStringLiteral("/tmp/photo.jpg")});
        EXPECT_EQ(w->FileCommands().DesignFileName(),
                  w->Folders().DefaultDesignPath + QStringLiteral("새 디자인.dgi"));
        EXPECT_TRUE(prompts->calls().isEmpty());
    }
}

// Walks the save question through its three answers. Cancel keeps the window. Yes with saveName
// empty makes the save-as dialog return nothing, so closing is abandoned too. Only No lets the
// window close.
TEST_F(MainWindowTest, ClosingAsksAndOnlyClosesOnceSaved)
{
    auto w = shown({});
    // Marking the design modified is what makes close ask at all.
    w->Designer().Model().SetModified(true);
    prompts->enqueue(Prompter::Answer::Cancel);
    EXPECT_FALSE(w->close());
    prompts->enqueue(Prompter::Answer::Yes); // save, then the save-as dialog is cancelled
    saveName.clear();
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    // No update is waiting, so a refused close starts no program either.
    EXPECT_TRUE(launcher->calls().isEmpty());
    prompts->enqueue(Prompter::Answer::No);
    EXPECT_TRUE(w->close());
}

// Runs once without and once with a pending update. Without one, loose files directly in Temp are
// deleted on close. With one, they are kept and the updater is launched with its restart token
// instead. Files in sub-folders survive both passes.
TEST_F(MainWindowTest, ClosingEmptiesTheTemporaryFolderUnlessAnUpdateWaits)
{
    for (bool pending : {false, true}) {
        auto w = shown({});
        writeAll(tempDir() + QStringLiteral("zovtemp_0.$$$"), "part");
        writeAll(tempDir() + QStringLiteral("Pelorin"), "a program nobody listed");
        writeAll(tempDir() + QStringLiteral("Img/keep.jpg"), "sub-folders stay");
        // The settings window's manual update leaves an update waiting (or not).
        SetSettingsDialogHook([pending](TfrmConfig &d) {
            d.UpdatePending = pending;
            d.RestartAfterUpdate = true;
        });
        w->ShowSettingsDialog(1);
        // Cleared at once so the next pass and later tests open the settings dialog unhooked.
        SetSettingsDialogHook(nullptr);
        EXPECT_TRUE(w->close());
        EXPECT_EQ(QFile::exists(tempDir() + QStringLiteral("zovtemp_0.$$$")), pending);
        EXPECT_EQ(QFile::exists(tempDir() + QStringLiteral("Pelorin")), pending);
        // Only files directly in Temp are removed; Img/keep.jpg shows that sub-folders are left
        // alone.
        EXPECT_TRUE(QFile::exists(tempDir() + QStringLiteral("Img/keep.jpg")));
        if (pending) {
            ASSERT_EQ(launcher->calls().size(), 1);
            // The updater program is located from the window's PhotoDir.
            EXPECT_EQ(launcher->calls()[0].program, UpdaterProgram(w->Folders().PhotoDir));
            EXPECT_EQ(launcher->calls()[0].arguments, QStringList{kUpdaterRestartToken});
        } else {
            EXPECT_TRUE(launcher->calls().isEmpty());
        }
    }
}

// PhotoCode.ini lists two zones, and BROKEN has a non-numeric label count. Only GOOD is offered,
// while BROKEN's failure is kept in CreationProblems. The rest of start-up still runs, including
// making the image temp and design folders.
TEST_F(MainWindowTest, BadPaperIsSkippedAndCreationGoesOn)
{
    QByteArray ini =
        "[PPX_ZONE]\r\nCnt=2\r\n1=BROKEN\r\n2=GOOD\r\n[BROKEN]\r\nLABL_NUMS=x\r\n[GOOD]\r\nLABL_NUMS=1\r\n";
    writeAll(env.photoDir() + QStringLiteral("PhotoCode.ini"), ini);
    auto w = shown({});
    EXPECT_EQ(w->PaperChoice().PhotoZoneCodes(), QStringList{QStringLiteral("GOOD")});
    ASSERT_FALSE(w->CreationProblems().isEmpty());
    EXPECT_TRUE(w->CreationProblems().join(u' ').contains(QStringLiteral("BROKEN")));
    EXPECT_TRUE(QFileInfo(w->Folders().PhotoImgTempDir).isDir());
    EXPECT_TRUE(QFileInfo(w->Folders().DefaultDesignPath).isDir());
}

// Each paper section differs from FINE in one field: NO-ROWS has zero columns, NO-SIZE a zero
// sheet width, and TOO-MANY 30 rows by 20 columns, 600 labels on one sheet. FINE has 2 by 2 labels
// on a 210 wide sheet.
TEST_F(MainWindowTest, PapersThatCannotBeLaidOutAreRefused)
{
    // Cnt=0 lists no zone, which is enough here because ZoneItemDoubleClicked is called with the
    // section code directly.
    QByteArray ini = "[PPX_ZONE]\r\nCnt=0\r\n";
    // Builds one INI section holding every field listed, with only rows, columns and sheet width
    // varying between papers.
    const auto paper = [](const char *code, const char *rows, const char *cols, const char *width) {
        return QByteArray("[") + code + "]\r\nLABL_NUMS=1\r\nLABL_NAME=" + code +
               "\r\nSHET_CODE=A4\r\nSHET_WIDT=" + width +
               "\r\nSHET_HIGT=297\r\nSHET_COLR=0\r\nLABL_TYPE=1\r\nLABL_CARD=1\r\nLABL_COLR=0\r\nLABL_ROWS=" +
               rows + "\r\nLABL_COLS=" + cols +
               "\r\nMAGN_LEFT=0\r\nMAGN_RIGT=0\r\nMAGN_TOPX=0\r\nMAGN_BOTM=0\r\nDIST_ROWS=0\r\nDIST_COLS="
               "0\r\n"
               "ROND_WIDT=0\r\nROND_HIGT=0\r\nHOLE_TYPE=0\r\nHOLE_LEFT=0\r\nHOLE_TOPX=0\r\nHOLE_WIDT=0\r\n"
               "HOLE_HIGT=0\r\nHORO_WIDT=0\r\nHORO_HIGT=0\r\nCLIP_ADJX=0\r\nCLIP_ADJY=0\r\n";
    };
    ini += paper("NO-ROWS", "2", "0", "210") + paper("NO-SIZE", "2", "2", "0") +
           paper("TOO-MANY", "30", "20", "210") + paper("FINE", "2", "2", "210");
    writeAll(env.photoDir() + QStringLiteral("PhotoCode.ini"), ini);
    auto w = shown({});
    w->PaperChoice().ZoneItemDoubleClicked(QStringLiteral("FINE"));
    EXPECT_TRUE(w->PaperChoice().SheetPrepared());
    // Modified is set so that a refusal which first closed the design would have had to ask the
    // save question, which the one-prompt check below would catch.
    w->Designer().Model().SetModified(true);
    for (const char *code : {"NO-ROWS", "NO-SIZE", "TOO-MANY"}) {
        prompts->clear();
        w->PaperChoice().ZoneItemDoubleClicked(QString::fromLatin1(code));
        // Said so, and the open design was neither closed nor asked about.
        ASSERT_EQ(prompts->calls().size(), 1) << code;
        // The single message names the refused code, and the design keeps FINE and stays modified
        // and prepared.
        EXPECT_TRUE(prompts->calls()[0].text.contains(QString::fromLatin1(code))) << code;
        EXPECT_EQ(w->Designer().Model().SheetInfo().LabelName, QStringLiteral("FINE")) << code;
        EXPECT_TRUE(w->Designer().Model().Modified()) << code;
        EXPECT_TRUE(w->PaperChoice().SheetPrepared()) << code;
    }
    // Reset so the window is destroyed with no unsaved design.
    w->Designer().Model().SetModified(false);
}

// A double-click makes a paper the design's sheet and enables what needs one; a single click only
// previews a paper. A double-click on a modified design first runs the save question, and
// answering Cancel leaves the old paper in place.
TEST_F(MainWindowTest, DoubleClickPreparesThePaper)
{
    auto w = shown({});
    w->PaperChoice().ZoneItemDoubleClicked(QStringLiteral("QX-4071"));
    const TVLDesignerModel &m = w->Designer().Model();
    EXPECT_TRUE(m.Sheet().Visible());
    EXPECT_EQ(m.SheetInfo().LabelName, QStringLiteral("QX-4071"));
    EXPECT_EQ(m.Sheet().LabelName, QStringLiteral("QX-4071"));
    EXPECT_TRUE(w->PaperChoice().SheetPrepared());
    EXPECT_TRUE(w->PaperChoice().chkChangeSheet->isEnabled());
    EXPECT_TRUE(w->Action(QStringLiteral("FileSaveAsCmd"))->isEnabled());
    // The paper-settings preview label is kept in step with the chosen paper.
    EXPECT_EQ(w->PaperSettings().vlPrvLabel->SheetInfo().LabelName, QStringLiteral("QX-4071"));

    // A click only shows a paper; the design keeps its own.
    w->PaperChoice().ZoneItemClicked(QStringLiteral("QX-4012"));
    // The preview sheet and the current code follow the click, while the model still holds
    // QX-4071.
    EXPECT_EQ(w->PaperChoice().shtPre->SheetInfo().LabelName, QStringLiteral("QX-4012"));
    EXPECT_EQ(w->PaperChoice().CurrentSheetCode(), QStringLiteral("QX-4012"));
    EXPECT_EQ(m.SheetInfo().LabelName, QStringLiteral("QX-4071"));

    // A modified design is closed first, through the save question.
    w->Designer().Model().SetModified(true);
    prompts->enqueue(Prompter::Answer::Cancel);
    w->PaperChoice().ZoneItemDoubleClicked(QStringLiteral("QX-4012"));
    EXPECT_EQ(w->Designer().Model().SheetInfo().LabelName, QStringLiteral("QX-4071"));
}

// Saves a design on QX-4071, closes it and opens the same file again through the open dialog's
// answer. The paper's name and a rows-times-columns count of 4 come back, and the sheet is shown
// and prepared.
TEST_F(MainWindowTest, PaperSavedAndOpenedAgain)
{
    auto w = shown({});
    w->PaperChoice().ZoneItemDoubleClicked(QStringLiteral("QX-4071"));
    saveName = env.path("mine.dgi");
    // saveName answers the save-as dialog, so this saves without user input and puts mine.dgi in
    // the caption.
    ASSERT_TRUE(w->FileCommands().FileSaveAsCmdExecute());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Pelorin [mine.dgi]"));
    w->FileCommands().FileCloseCmdExecute();
    // After closing no sheet is shown, so the visible sheet below can only come from the reopened
    // file.
    EXPECT_FALSE(w->Designer().Model().Sheet().Visible());
    // Open dialogs are answered with openName, here the file just saved.
    openName = saveName;
    w->FileCommands().FileOpenCmdExecute();
    EXPECT_EQ(w->FileCommands().DesignFileName(), saveName);
    const TVLSheetInfo &paper = w->Designer().Model().SheetInfo();
    EXPECT_EQ(paper.LabelName, QStringLiteral("QX-4071"));
    EXPECT_EQ(paper.LabelRows * paper.LabelCols, 4);
    EXPECT_TRUE(w->Designer().Model().Sheet().Visible());
    EXPECT_TRUE(w->PaperChoice().SheetPrepared());
}

// Saves a good design, writes a corrupted copy under another name and tries to open the copy. The
// open must fail with one error naming the copy. It must leave the saved design, its name, caption
// and unmodified state, and the copy's bytes untouched.
TEST_F(MainWindowTest, DamagedFileCostsNoDesignAndStaysAsItWas)
{
    auto w = shown({});
    w->PaperChoice().ZoneItemDoubleClicked(QStringLiteral("QX-4071"));
    saveName = env.path("mine.dgi");
    ASSERT_TRUE(w->FileCommands().FileSaveAsCmdExecute());
    // The first text of the designer part's sheet header claims more bytes
    // than the file holds.
    QByteArray bytes = readAll(saveName);
    // The saved file ends with a text trailer whose first comma-separated number is the designer
    // part's offset; it is read from the last 256 bytes after trimming.
    const qint64 partStart = bytes.mid(bytes.size() - 256).trimmed().split(',').first().toLongLong();
    // The four bytes after the part's first byte are overwritten with a fixed pattern, the length
    // the comment above describes.
    bytes.replace(partStart + 1, 4, QByteArray::fromHex("FFFFFF7F"));
    openName = env.path("damaged.dgi");
    writeAll(openName, bytes);

    prompts->clear();
    w->FileCommands().FileOpenCmdExecute();
    // Said with the file's name; the design open before stays, and so do
    // its name and the caption.
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(prompts->calls()[0].caption, QStringLiteral("오류"));
    EXPECT_EQ(prompts->calls()[0].text,
              FileMessage(QStringLiteral("디자인 파일이 손상되어 열 수 없습니다."), openName));
    EXPECT_EQ(w->FileCommands().DesignFileName(), saveName);
    EXPECT_TRUE(w->Designer().Model().Sheet().Visible());
    EXPECT_FALSE(w->Designer().Model().Modified());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Pelorin [mine.dgi]"));
    // Opening must not rewrite the damaged file.
    EXPECT_EQ(readAll(openName), bytes);
}

// An older-format .dg6 file opens through the designer, takes the same base name with .dgi, and
// stays modified so it gets saved in the new format. A copy cut to its first 70 bytes is refused
// without disturbing the design already open.
TEST_F(MainWindowTest, OlderFilesOpenThroughTheDesignerUnderANewName)
{
    oldfiles::SourceDesign source;
    const QByteArray good = oldfiles::designFile(oldfiles::kVersion6, 222, 1, source.stream(222));
    const QByteArray cut = good.left(70); // the header cut short
    writeAll(env.path("good.dg6"), good);
    writeAll(env.path("cut.dg6"), cut);
    auto w = shown({});

    openName = env.path("good.dg6");
    w->FileCommands().FileOpenCmdExecute();
    EXPECT_EQ(w->FileCommands().DesignFileName(), env.path("good.dgi"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Pelorin [good.dgi]"));
    EXPECT_TRUE(w->Designer().Model().Modified()); // to be saved in this format
    // The sheet width and the two objects come from the source design, showing that its content
    // was read and not only its header.
    EXPECT_EQ(w->Designer().Model().SheetInfo().SheetWidth, 100);
    EXPECT_EQ(w->Designer().Model().ObjectCount(), 2);

    // A damaged one is reported once, and the design read before stays
    // under its name, unsaved.
    prompts->clear();
    // The converted design is still modified, so opening another asks the save question first; No
    // discards it without saving.
    prompts->enqueue(Prompter::Answer::No); // do not save the design read before
    openName = env.path("cut.dg6");
    w->FileCommands().FileOpenCmdExecute();
    EXPECT_EQ(prompts->calls().size(), 2); // the save question once, then the designer's report
    EXPECT_EQ(w->FileCommands().DesignFileName(), env.path("good.dgi"));
    EXPECT_EQ(w->Designer().Model().ObjectCount(), 2);
    EXPECT_TRUE(w->Designer().Model().Sheet().Visible());
    EXPECT_TRUE(w->Designer().Model().Modified());
    // The cut file is left byte for byte as written.
    EXPECT_EQ(readAll(env.path("cut.dg6")), cut);
}

// The hook acts as the user: it lowers the undo level to 30, turns auto-update off and presses OK,
// then sets UpdatePending after OK. The window still sees that flag, so it reads the pending flag
// from the dialog after the hook returns.
TEST_F(MainWindowTest, SettingsDialogHandsItsChoicesToTheWindow)
{
    auto w = shown({});
    SetSettingsDialogHook([](TfrmConfig &d) {
        EXPECT_EQ(d.seMaxUndoLevel->value(), 100);
        d.seMaxUndoLevel->setValue(30);
        d.chkAutoUpdate->setChecked(false);
        d.btnOKClick();
        d.UpdatePending = true;
    });
    w->ShowSettingsDialog(1);
    SetSettingsDialogHook(nullptr);
    EXPECT_EQ(w->Designer().Model().MaxUndoLevel(), 30);
    EXPECT_FALSE(w->AutoUpdate());
    EXPECT_TRUE(w->UpdatePending());
}

// Stores a previous run's clip-art mode and folder, starts the window from them, then drives the
// settings dialog with real key and mouse events. Only when the user picks the program drive on
// the clip-art page is a new mode, 2, stored and taken by the window. Otherwise the mode and path
// in both the store and the window stay as they were.
TEST_F(MainWindowTest, SettingsOkStoresTheClipArtChoiceOnlyWhenTheUserMadeOne)
{
    struct Case
    {
        const char *name;
        int mode;
        QString path;
        bool choose; // the user picks the program drive on the clip-art page
        // The mode expected in the store and in the window after OK.
        int storedMode;
    };
    const QList<Case> cases = {
        {"none, page not visited", 0, QString(), false, 0},
        {"folder, page not visited", 3, QStringLiteral("/srv/art/"), false, 3},
        {"none, program drive chosen", 0, QString(), true, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The clip-art choice a previous run stored, which the window starts
        // from.
        auto store = SettingsStore::open(kPhotoSettingsKey, true);
        store->writeInteger(QStringLiteral("ClipArtDirGubun"), c.mode);
        store->writeString(QStringLiteral("ClipArtDir"), c.path);
        auto w = shown({});
        ASSERT_EQ(w->ClipArt().Gubun, c.mode);
        const QString before = w->ClipArt().Path;
        // Replaces the rejecting runner for this dialog only. It types 30 into the undo field,
        // optionally switches to tbEnv3 and clicks rbProgramDrive, then clicks OK and returns the
        // dialog's own result.
        DialogKit::setModalRunner([&](QDialog &dialog) {
            auto &d = static_cast<TfrmConfig &>(dialog);
            d.show();
            d.seMaxUndoLevel->selectAll();
            QTest::keyClicks(d.seMaxUndoLevel, QStringLiteral("30"));
            if (c.choose) {
                d.pgEnv->setCurrentWidget(d.tbEnv3);
                QTest::mouseClick(d.rbProgramDrive, Qt::LeftButton);
            }
            QTest::mouseClick(d.btnOK, Qt::LeftButton);
            return d.result();
        });
        w->ShowSettingsDialog(1);
        // The rejecting runner is put back so later dialogs in this pass, and the next case, do
        // not replay these clicks.
        DialogKit::setModalRunner([](QDialog &) { return int(QDialog::Rejected); });
        // The typed 30 reaching the model shows OK was honoured in every case.
        EXPECT_EQ(w->Designer().Model().MaxUndoLevel(), 30);
        EXPECT_EQ(store->readInteger(QStringLiteral("ClipArtDirGubun")), c.storedMode);
        EXPECT_EQ(w->ClipArt().Gubun, c.storedMode);
        if (!c.choose) {
            EXPECT_EQ(store->readString(QStringLiteral("ClipArtDir")), c.path);
            EXPECT_EQ(w->ClipArt().Path, before);
        }
    }
}

// Renders the window at 1100 by 760 before and after choosing a paper, then with the sheet
// navigator page. It also renders the settings dialog on its first and clip-art pages, saving each
// picture. Setting VL_GRAB_DIR keeps the pictures; otherwise they go to a temporary folder removed
// when the test ends.
TEST_F(MainWindowTest, WindowAndSettingsDialogAsTheUserSeesThem)
{
    // VL_GRAB_DIR keeps the pictures for a look.
    QTemporaryDir scratch;
    const QString out =
        qEnvironmentVariableIsSet("VL_GRAB_DIR") ? qEnvironmentVariable("VL_GRAB_DIR") : scratch.path();
    auto w = shown({});
    w->resize(1100, 760);
    const QImage start = w->grab().toImage();
    EXPECT_EQ(start.size(), QSize(1100, 760));
    EXPECT_TRUE(start.save(out + QStringLiteral("/mainwindow-start.png")));
    w->PaperChoice().ZoneItemDoubleClicked(QStringLiteral("QX-4071"));
    EXPECT_TRUE(w->grab().save(out + QStringLiteral("/mainwindow.png")));
    w->pnTool->setCurrentWidget(w->PaperSettings().npgCntrlSheet);
    EXPECT_TRUE(w->grab().save(out + QStringLiteral("/navigator.png")));
    // The dialog is built directly and grabbed without being run, so no modal runner is involved.
    TfrmConfig dialog(w.get());
    dialog.resize(520, 560);
    EXPECT_TRUE(dialog.grab().save(out + QStringLiteral("/config.png")));
    dialog.pgEnv->setCurrentWidget(dialog.tbEnv3);
    EXPECT_TRUE(dialog.grab().save(out + QStringLiteral("/config-clipart.png")));
}

} // namespace

namespace {

// Of these paths, only the program's Temp folder below the given documents folder may be emptied.
// An empty or relative path, the root, a dotted root, the home folder, and the documents folder
// itself with or without its slash are all refused.
TEST(TemporaryFolders, OnlyOwnAbsoluteFoldersAreEmptied)
{
    const QString docs = QStringLiteral("/home/u/Documents/");
    struct Case
    {
        QString folder;
        bool may;
    } cases[] = {{docs + QStringLiteral("Velmora/Pelorin/Temp/"), true},
                 {QString(), false},
                 {QStringLiteral("Temp/"), false},
                 {QStringLiteral("/"), false},
                 {QStringLiteral("/./"), false},
                 {QDir::homePath() + u'/', false},
                 {docs, false},
                 {QStringLiteral("/home/u/Documents"), false}};
    for (const Case &c : cases)
        EXPECT_EQ(MayEmptyFolder(c.folder, docs), c.may) << c.folder.toStdString();
}

// The kind name follows the one selected object and its current shape: a line with an end arrow
// and a rectangle with a round height get their own names. With nothing selected, or two objects
// selected, the name is empty.
TEST_F(MainWindowTest, KindNameOfTheOneSelectedObject)
{
    auto w = shown({});
    TVLDesignerModel &m = w->Designer().Model();
    EXPECT_EQ(w->EditPanel().SelectedObjectKindName(), QString());
    auto *line = static_cast<TVLLine *>(m.AddObject(std::make_unique<TVLLine>(&m)));
    auto *rect = static_cast<TVLRect *>(m.AddObject(std::make_unique<TVLRect>(&m)));
    m.SelectObject(line);
    EXPECT_EQ(w->EditPanel().SelectedObjectKindName(), line->KindName());
    // Giving the line an end arrow changes its kind name away from the line's own.
    line->SetArrows(TArrowStyle::asNone, static_cast<TArrowStyle>(3), 2, 2);
    EXPECT_EQ(w->EditPanel().SelectedObjectKindName(), QStringLiteral("화살표 "));
    m.ClearSelection();
    m.SelectObject(rect);
    EXPECT_EQ(w->EditPanel().SelectedObjectKindName(), rect->KindName());
    rect->SetRoundHeight(1);
    EXPECT_EQ(w->EditPanel().SelectedObjectKindName(), QStringLiteral("둥근사각형 "));
    // The rectangle is not deselected first, so both objects are selected and no single kind
    // applies.
    m.SelectObject(line);
    EXPECT_EQ(w->EditPanel().SelectedObjectKindName(), QString());
}

} // namespace

// Built without start arguments and never shown; every toolbar button, and the save command's menu
// item, must carry a picture.
TEST_F(MainWindowTest, EveryToolBarButtonShowsItsPicture)
{
    TfrmPhotoEdit w;
    ExpectEveryToolBarButtonShowsAPicture(w);
    // The menu item of a command shows the picture of its button.
    EXPECT_FALSE(w.Action(QStringLiteral("FileSaveCmd"))->icon().isNull());
}
