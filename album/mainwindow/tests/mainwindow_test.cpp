/*
 * Tests of the album main window built through AlbumForms, covering its start-up state, the start
 * window, closing and its questions, stored settings and the menus. The fixture routes every modal
 * dialog through onModal, recording each one's object name in modals first and rejecting it when
 * onModal is unset. File dialogs never open: their runner counts the calls in fileDialogs and
 * answers saveName or openName. store opens the album settings key on first use, creating it, and
 * keeps it for the rest of the test, while questions to the user are answered from the queue in
 * prompts and recorded there.
 */
#include "album/albumfile/albumfolders.h"
#include "album/albumfile/tests/albumenv.h"
#include "album/albumfile/tests/albumfixtures.h"
#include "album/mainwindow/albumforms.h"
#include "album/mainwindow/mainwindow.h"
#include "album/mainwindow/recentfiles.h"
#include "album/smallwindows/formwidgets.h"
#include "album/smallwindows/selecttask.h"
#include "albumwindowfixture.h"
#include "appkit/common/files.h"
#include "appkit/common/messageboxes.h"
#include "appkit/common/tests/toolbarpictures.h"
#include "appkit/settings/programsettings.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/shapes.h"
#include "platform/core/inifile.h"
#include "platform/core/savefile.h"
#include "platform/core/settingsstore.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/filedialogrunner.h"
#include "platform/ui/scriptedprompter.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

// The exact texts the close question and the save error box must show, compared with the
// prompter's recorded calls.
const QString kQuestion = QStringLiteral("작업한 디자인을 저장 할까요?");
const QString kSaveError = QStringLiteral("디자인 파일을 저장 하는중 에러가 발생했습니다.");

class AlbumWindowTest : public ::testing::Test, protected AlbumWindowFixture
{
protected:
    AlbumWindowTest()
    {
        // Every modal is recorded by object name before onModal sees it, so a test can check which
        // dialogs ran and in what order.
        DialogKit::setModalRunner([this](QDialog &d) {
            modals.append(d.objectName());
            return onModal ? onModal(d) : int(QDialog::Rejected);
        });
        // A save dialog answers saveName and an open dialog openName, whatever title, folder or
        // filter is asked for.
        SetFileDialogRunner([this](QWidget *, const QString &, const QString &, const QString &, bool save) {
            ++fileDialogs;
            return save ? saveName : openName;
        });
    }
    // The runner captures this fixture, so it is cleared before the fixture is gone.
    ~AlbumWindowTest() override { SetFileDialogRunner(nullptr); }
    // Opened on first use with creation allowed, then kept open for the rest of the test.
    SettingsStore &store()
    {
        if (!m_store)
            m_store = SettingsStore::open(kAlbumSettingsKey, true);
        return *m_store;
    }
    static void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

    ScriptedPrompterGuard prompts;
    QStringList modals;
    std::function<int(QDialog &)> onModal;
    QString saveName, openName;
    int fileDialogs = 0;

private:
    std::unique_ptr<SettingsStore> m_store;
};

TEST_F(AlbumWindowTest, StartsOnStepOneAndHandsOverToTheStartWindow)
{
    auto forms = start();
    TfrmMain &w = *forms->main;
    EXPECT_EQ(w.pgMain->currentWidget(), w.tbStep1);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Mireva Folibook Pro"));
    EXPECT_EQ(w.size(), QSize(1022, 766));
    // The start window is the only modal run at start-up.
    EXPECT_EQ(modals, QStringList{QStringLiteral("frmSelectTask")});
    EXPECT_FALSE(w.OpenDirect);
    EXPECT_TRUE(w.FileName.isEmpty());
    // HomePath is written at start as the program's folder with a trailing slash.
    EXPECT_EQ(store().readString(QStringLiteral("HomePath")), QCoreApplication::applicationDirPath() + u'/');
    EXPECT_EQ(w.BaseDir, env.albumDir());
    EXPECT_EQ(w.TempDir, env.tempDir());
    EXPECT_EQ(w.DesignStep().vlPgDesigner->Model().TempDir, env.tempDir());
    EXPECT_EQ(w.ProgramParentDir, ClipArtParentOf(QCoreApplication::applicationDirPath()));
    EXPECT_EQ(w.ClipArtFolder, w.ProgramParentDir + QStringLiteral("ClipArt/"));

    // The controls the album's commands address, by the form's names.
    QStringList names = {"pgMain",
                         "tbStep1",
                         "tbStep2",
                         "tbStep3",
                         "tbStep4",
                         "btnPrev",
                         "lblPrev",
                         "imgPrev",
                         "btnNext",
                         "lblNext",
                         "imgNext",
                         "imgCvAdd1",
                         "btnSelectImageAdd2",
                         "btnSelectImageDelete2",
                         "btnSelectImageAdd1",
                         "btnSelectImageDelete1",
                         "imgSelectImageAdd2",
                         "imgSelectImageDelete2",
                         "imgSelectImageDelete1",
                         "pnDraw1",
                         "pnDrawBtn1",
                         "lblDraw1",
                         "tvShell",
                         "lvThumbnails",
                         "pgDesigner",
                         "tbPageDesigner",
                         "vlPgDesigner",
                         "shtPreAb",
                         "vlPgPvLbl",
                         "tbCoverDesigner",
                         "vlCvDesigner",
                         "shtPreCv",
                         "vlCvPvLbl",
                         "pnDraw2",
                         "pnDrawBtn2",
                         "vlPgPreview",
                         "vlCvPreview",
                         "pnPgPreview",
                         "pnDrawBtn3",
                         "lblDraw2",
                         "helpVelmora",
                         "MRUDesign",
                         "MRUDesign2",
                         "mm3",
                         "mm7",
                         "mm8",
                         "MirevaFolibook1",
                         "pmRecentMfb",
                         "mmHelp1"};
    // Twelve numbered controls of each per-page kind, counted from 1, and six arrows.
    for (int k = 1; k <= 12; ++k)
        for (const char *base : {"imgPgAdd", "pnAddImage", "lblPgNum", "VLPvLbl", "shpLbl"})
            names.append(QLatin1String(base) + QString::number(k));
    for (int k = 1; k <= 6; ++k)
        names.append(QStringLiteral("imgArrow%1").arg(k));
    for (const QString &name : names)
        EXPECT_NE(w.findChild<QObject *>(name), nullptr) << name.toStdString();
    // Each page's Tag matches its number, each preview label is bound to its page's thumbnail
    // designer, and only the first cell is outlined red with its photo slot marked.
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(w.findChild<QObject *>(QStringLiteral("imgPgAdd%1").arg(k))->property("Tag").toInt(), k);
        EXPECT_EQ(w.DesignStep().VLPvLbl[k - 1]->property("Tag").toInt(), k);
        EXPECT_EQ(w.DesignStep().VLPvLbl[k - 1]->Designer(), w.DesignStep().PageThumbDesigner(k));
        EXPECT_EQ(w.DesignStep().shpLbl[k - 1]->PenColor(), k == 1 ? clRed : clBlack);
        EXPECT_EQ(w.PhotoStep().pnAddImage[k - 1]->property("Marked").toBool(), k == 1);
    }
    // The cover slot carries Tag 13, one past the twelve pages.
    EXPECT_EQ(w.PhotoStep().imgCvAdd1->property("Tag").toInt(), 13);
    for (QWidget *handle : {w.findChild<QWidget *>(QStringLiteral("pnDrawBtn1")),
                            w.findChild<QWidget *>(QStringLiteral("pnDrawBtn2")),
                            w.findChild<QWidget *>(QStringLiteral("pnDrawBtn3"))})
        EXPECT_EQ(handle->property("Tag").toInt(), 1);
    EXPECT_FALSE(w.PhotoStep().btnSelectImageAdd2->isEnabled());
    EXPECT_FALSE(w.PhotoStep().btnSelectImageDelete2->isEnabled());
    EXPECT_FALSE(w.Action(QStringLiteral("ImageSaveFileCmd"))->isEnabled());
    EXPECT_EQ(w.DesignStep().pgDesigner->currentWidget(), w.DesignStep().tbPageDesigner);
    EXPECT_EQ(w.DesignStep().pnAlbumFrame->width(), 0);
    EXPECT_EQ(w.sdDesignFilter, QStringLiteral("Velmora Design File(*.mfb)|*.mfb|"));
    EXPECT_EQ(w.odDesignFilter,
              QStringLiteral("Velmora Design File(*.mfb)|*.mfb|All Supported Files(*.mfb)|*.mfb"));
    // Both designers start in the album revision, layout mode 5, undo limit 100 and the default
    // border colour.
    for (TVLDesigner *d : {w.DesignStep().vlPgDesigner, w.DesignStep().vlCvDesigner}) {
        EXPECT_EQ(d->Model().Revision(), DesignerRevision::Album);
        EXPECT_EQ(d->Model().LayoutMode, 5);
        EXPECT_EQ(d->Model().ForcedLayoutMode, 5);
        EXPECT_TRUE(d->Model().LabelImages);
        EXPECT_TRUE(d->AcceptFiles());
        EXPECT_EQ(d->Model().MaxUndoLevel(), 100);
        EXPECT_EQ(d->Model().TextBorderColor(), TColor(0xE0E0E0));
    }
    for (int k = 1; k <= 12; ++k)
        EXPECT_EQ(w.DesignStep().PageThumbDesigner(k)->LayoutMode, 5);
    // The pictures the working INI names are shown.
    EXPECT_FALSE(w.imgPrev->pixmap().isNull());
    EXPECT_FALSE(w.PhotoStep().imgSelectImageAdd2->pixmap().isNull());
}

TEST_F(AlbumWindowTest, TheCommandLineSwitches)
{
    // The direct file name is read from the store only when the window is started with /mj.
    store().writeString(QStringLiteral("DirectFileName"), QStringLiteral("/data/여름.mfb"));
    {
        // The forms are scoped so the window is destroyed before the store is checked.
        AlbumForms forms({QStringLiteral("/mj")});
        EXPECT_TRUE(forms.main->OpenDirect);
        EXPECT_EQ(forms.main->FileName, QStringLiteral("/data/여름.mfb"));
    }
    // Emptied when the window went: a "/mj" start that finds no new name
    // opens nothing.
    EXPECT_TRUE(store().valueExists(QStringLiteral("DirectFileName")));
    // The key remains, but it holds an empty string.
    EXPECT_EQ(store().readString(QStringLiteral("DirectFileName")), QString());
    // Another switch, an unknown one or a plain file path all leave OpenDirect off and no file
    // named.
    for (const char *other : {"/domj", "/xyz", "C:\\album.mfb"}) {
        AlbumForms forms({QLatin1String(other)});
        EXPECT_FALSE(forms.main->OpenDirect) << other;
        EXPECT_TRUE(forms.main->FileName.isEmpty()) << other;
    }
}

TEST_F(AlbumWindowTest, DirectSwitchWithoutANameShowsStepOneAndTheStartWindow)
{
    // With /mj but no stored name the start is the same as without a switch, and no file dialog
    // opens.
    auto forms = start({QStringLiteral("/mj")});
    TfrmMain &w = *forms->main;
    EXPECT_FALSE(w.OpenDirect);
    EXPECT_EQ(w.pgMain->currentWidget(), w.tbStep1);
    EXPECT_TRUE(w.FileName.isEmpty());
    EXPECT_EQ(modals, QStringList{QStringLiteral("frmSelectTask")});
    EXPECT_TRUE(w.NeedsRecreate);
    EXPECT_EQ(fileDialogs, 0);
}

TEST_F(AlbumWindowTest, TheStartWindowIsNotShownTwiceWhenItsOpenEndsInClose)
{
    // A file that is no album: Open closes, and Close asks for the start
    // window while it still shows.
    openName = env.path(QStringLiteral("notes.mfb"));
    // Plain text, not an album, so opening it fails and the window closes the album again.
    writeAll(openName, "text");
    int shown = 0;
    // Handles only the start window: it clicks Open, lets queued events run, then rejects.
    onModal = [&](QDialog &d) {
        if (d.objectName() != QLatin1String("frmSelectTask"))
            return int(QDialog::Rejected);
        ++shown;
        auto &task = static_cast<TfrmSelectTask &>(d);
        // The start window reports itself showing while Open runs inside it, so the Close that
        // follows the failed open must not run it a second time.
        EXPECT_TRUE(task.Showing());
        click(task.btnOpen);
        QApplication::processEvents(); // what the modal loop would do meanwhile
        return int(QDialog::Rejected);
    };
    auto forms = start();
    QApplication::processEvents();
    // One showing and one file dialog: the failed open did not bring up a second start window.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(fileDialogs, 1);
    EXPECT_EQ(forms->main->pgMain->currentWidget(), forms->main->tbStep1);
    // Once it is gone, a new Close brings it back.
    forms->main->FileCloseCmdExecute();
    QApplication::processEvents();
    EXPECT_EQ(shown, 2);
}

TEST_F(AlbumWindowTest, StartWindowNewStartsAnUnnamedAlbumOnStepTwo)
{
    int result = -1;
    onModal = [&](QDialog &d) {
        // Only the start window is handled, and its New button sets its own result, which is
        // returned as the modal result; any other dialog answers whatever result holds at that
        // moment.
        if (auto *task = qobject_cast<TfrmSelectTask *>(&d)) {
            click(task->btnNew);
            result = task->result();
        }
        return result;
    };
    auto forms = start();
    TfrmMain &w = *forms->main;
    EXPECT_EQ(result, int(QDialog::Accepted));
    EXPECT_EQ(w.pgMain->currentWidget(), w.tbStep2);
    // A new album gets a default name in the design folder, shown in brackets in the title.
    EXPECT_EQ(w.FileName, w.DesignDir + QStringLiteral("새 디자인.mfb"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Mireva Folibook Pro [새 디자인.mfb]"));
}

TEST_F(AlbumWindowTest, StartWindowOpenOffersTheRecentAlbums)
{
    AlbumForms forms({QStringLiteral("/domj")});
    TfrmMain &w = *forms.main;
    // One album written and remembered as a recent one.
    const QString album = env.docs() + QStringLiteral("가을.mfb");
    fillAlbum(w.DesignStep().vlPgDesigner->Model(), w.DesignStep().vlCvDesigner->Model());
    // The album is saved and then both designs are cleared, so the single cover object seen later
    // can only come from reopening the file.
    ASSERT_TRUE(w.SaveAlbumFile(album));
    w.DesignStep().vlPgDesigner->Model().ClearDesign();
    w.DesignStep().vlCvDesigner->Model().ClearDesign();
    w.MRUDesign->Add(album);

    // The start window's "열기" clicked and entry index of the menu it
    // pops up chosen; the menu's texts are kept.
    QStringList offered;
    // openEntry(index) sets onModal to click the start window's Open and, once its menu pops up,
    // to record the menu's texts and click the entry at index.
    const auto openEntry = [&](int index) {
        onModal = [&, index](QDialog &d) {
            auto *task = qobject_cast<TfrmSelectTask *>(&d);
            if (!task)
                return int(QDialog::Rejected);
            // Deferred with a zero timer because the menu runs its own loop inside the click
            // below; the timer fires only while the menu is up.
            QTimer::singleShot(0, [&, index] {
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                ASSERT_NE(menu, nullptr);
                offered.clear();
                for (const QAction *entry : menu->actions())
                    offered.append(entry->text());
                QAction *chosen = menu->actions().value(index);
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
            });
            click(task->btnOpen);
            return task->result();
        };
    };
    // The open dialog first, then the albums.
    openEntry(2);
    // The start window runs once the window is shown and events are processed, which is when the
    // menu choice happens.
    w.show();
    QApplication::processEvents();
    // Entry 0 is the open dialog, entry 1 has empty text, and recent albums follow by file name
    // only, so index 2 is the saved album.
    EXPECT_EQ(offered,
              (QStringList{QStringLiteral("다른 앨범 파일 열기..."), QString(), QStringLiteral("가을.mfb")}));
    // The recent album opens directly: no file dialog, the third step shown and its one cover
    // object back.
    EXPECT_EQ(fileDialogs, 0);
    EXPECT_EQ(w.FileName, album);
    EXPECT_EQ(w.pgMain->currentWidget(), w.tbStep3);
    EXPECT_EQ(w.DesignStep().vlCvDesigner->Model().ObjectCount(), 1);
    EXPECT_FALSE(forms.selectTask->isVisible());

    // The first entry is the open dialog, as before.
    w.FileCloseCmdExecute();
    // After a close, entry 0 runs the open dialog once.
    openEntry(0);
    QApplication::processEvents();
    EXPECT_EQ(fileDialogs, 1);
}

TEST_F(AlbumWindowTest, StartWindowCloseEndsTheProgramThroughTheMainWindow)
{
    onModal = [&](QDialog &d) {
        if (auto *task = qobject_cast<TfrmSelectTask *>(&d))
            click(task->btnClose);
        return int(QDialog::Rejected);
    };
    // Stored as false so a later true can only come from the main window's close writing it.
    store().writeBool(QStringLiteral("ShowPrintSetupInfo"), false);
    auto forms = start();
    // Close in the start window leaves both windows hidden.
    EXPECT_FALSE(forms->main->isVisible());
    EXPECT_FALSE(forms->selectTask->isVisible());
    // The main window's close ran.
    forms->main->ShowPrintSetupInfo = true;
    // The window is shown again so its own close can run and write its settings.
    forms->main->show();
    EXPECT_TRUE(forms->main->close());
    EXPECT_TRUE(store().readBool(QStringLiteral("ShowPrintSetupInfo")));
}

TEST_F(AlbumWindowTest, TheCloseQuestionClosesOnlyOnceTheAlbumIsWritten)
{
    auto forms = start();
    TfrmMain &w = *forms->main;
    // A working photo in the temporary folder, which must survive every close that is refused.
    writeAll(env.tempDir() + QStringLiteral("1.jpg"), "working photo");
    // A folder that does not exist: the save cannot be written.
    w.FileName = env.path(QStringLiteral("gone/여행.mfb"));
    // Marking the cover modified is what makes close ask the save question.
    w.DesignStep().vlCvDesigner->Model().SetModified(true);

    // Yes: the save fails (said in the error box); the window stays and so
    // does every file of the album.
    prompts->enqueue(Prompter::Answer::Yes);
    // Two prompts follow Yes: the question, then the save error built by FileMessage from ENOENT
    // for the missing folder.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(prompts->calls().size(), 2);
    EXPECT_EQ(prompts->calls()[0].text, kQuestion);
    EXPECT_EQ(prompts->calls()[0].buttons, Prompter::Buttons::YesNoCancel);
    EXPECT_EQ(prompts->calls()[1].text,
              FileMessage(kSaveError, env.path(QStringLiteral("gone/여행.mfb")), FileFailureReason(ENOENT)));
    EXPECT_TRUE(QFile::exists(env.tempDir() + QStringLiteral("1.jpg")));

    // A new album: Yes asks for a name; cancelling that keeps the window.
    w.FileName = w.DesignDir + QStringLiteral("새 디자인.mfb");
    // With the default new-album name, Yes asks for a name through the save dialog; saveName was
    // never set, and the close is refused.
    prompts->enqueue(Prompter::Answer::Yes);
    EXPECT_FALSE(w.close());
    EXPECT_EQ(fileDialogs, 1);

    // Cancel keeps the window and the working photo.
    prompts->enqueue(Prompter::Answer::Cancel);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(QFile::exists(env.tempDir() + QStringLiteral("1.jpg")));

    // No closes without saving and deletes the album's working files.
    prompts->enqueue(Prompter::Answer::No);
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(QFile::exists(env.tempDir() + QStringLiteral("1.jpg")));
}

TEST_F(AlbumWindowTest, ClosingEmptiesOnlyTheAlbumsOwnFiles)
{
    auto forms = start();
    TfrmMain &w = *forms->main;
    // own lists working files the close must delete; keep.txt and the $.$$$ file belong to no
    // album and must stay.
    const QStringList own = {QStringLiteral("1.jpg"), QStringLiteral("$.001"),
                             QStringLiteral("zovtemp_0.$$$"), QStringLiteral("20240101120000.$$$"),
                             QStringLiteral("00_001.$$$")};
    for (const QString &name : own)
        writeAll(env.tempDir() + name, "album");
    writeAll(env.tempDir() + QStringLiteral("keep.txt"), "mine");
    writeAll(w.BaseDir + QStringLiteral("$.$$$"), "held picture");
    // A page entry in the working INI, which the close empties.
    IniFile(w.AlbumDir + kWorkingIniName)
        .writeString(QStringLiteral("Page"), QStringLiteral("2"), QStringLiteral("/photos/a.jpg"));

    EXPECT_TRUE(w.close());
    for (const QString &name : own)
        EXPECT_FALSE(QFile::exists(env.tempDir() + name)) << name.toStdString();
    EXPECT_EQ(readAll(env.tempDir() + QStringLiteral("keep.txt")), "mine");
    EXPECT_EQ(readAll(env.tempDir() + QStringLiteral("$.$$$")), "held picture");
    EXPECT_EQ(IniFile(w.AlbumDir + kWorkingIniName).readString(QStringLiteral("Page"), QStringLiteral("2")),
              QString());
    // Closing an album that was never modified asks nothing at all.
    EXPECT_TRUE(prompts->calls().isEmpty());
}

TEST_F(AlbumWindowTest, ATemporaryFolderAtHomeOrInTheDocumentsLosesNothing)
{
    // A temporary folder pointed at the home or the documents folder: files there with the album's
    // own names belong to the user and must survive both a close and a File Close.
    for (const QString &folder : {env.home(), env.docs()}) {
        SCOPED_TRACE(folder.toStdString());
        store().writeString(QStringLiteral("MFBTempDir"), folder);
        writeAll(folder + QStringLiteral("1.jpg"), "a photo of the user's");
        writeAll(folder + QStringLiteral("$.$$$"), "not ours");
        auto forms = start();
        EXPECT_EQ(forms->main->TempDir, folder);
        EXPECT_TRUE(forms->main->close());
        forms->main->FileCloseCmdExecute();
        EXPECT_EQ(readAll(folder + QStringLiteral("1.jpg")), "a photo of the user's");
        EXPECT_EQ(readAll(folder + QStringLiteral("$.$$$")), "not ours");
    }
}

TEST_F(AlbumWindowTest, EachDesignerPrintsWithItsOwnProfile)
{
    // Both profiles are stored for each active printer, and each time the page designer takes
    // Printer1's offsets and the cover designer Printer2's; only ActivePrinter follows the store.
    for (const char *active : {"Printer1", "Printer2"}) {
        SCOPED_TRACE(active);
        store().writeString(QStringLiteral("ActivePrinter"), QLatin1String(active));
        store().writeFloat(QStringLiteral("Printer1_LeftMargin"), 3);
        store().writeFloat(QStringLiteral("Printer1_TopMargin"), 7);
        store().writeFloat(QStringLiteral("Printer2_LeftMargin"), -2);
        store().writeFloat(QStringLiteral("Printer2_TopMargin"), 1.5);
        AlbumForms forms({QStringLiteral("/domj")});
        const TVLPrintSettings &page = forms.main->DesignStep().vlPgDesigner->Model().Print;
        const TVLPrintSettings &cover = forms.main->DesignStep().vlCvDesigner->Model().Print;
        EXPECT_EQ(double(page.PrinterOffsetX), 3);
        EXPECT_EQ(double(page.PrinterOffsetY), 7);
        EXPECT_EQ(double(cover.PrinterOffsetX), -2);
        EXPECT_EQ(double(cover.PrinterOffsetY), 1.5);
        EXPECT_EQ(forms.main->Printers.ActivePrinter, QLatin1String(active));
    }
}

TEST_F(AlbumWindowTest, TheDesignFolderResolvesEitherDocumentsName)
{
    AlbumForms forms({QStringLiteral("/domj")});
    TfrmMain &w = *forms.main;
    const QString fallback = env.docs() + QStringLiteral("Velmora/AppData/Design/");
    // Each case holds the stored path, the folder expected, and whether the stored value falls
    // back to the default.
    struct Case
    {
        QString stored, dir;
        bool fellBack;
    };
    // Both documents names map to the documents folder; an absolute path gains a trailing slash; a
    // relative path or an empty value falls back to the default folder and rewrites the stored
    // value.
    const Case cases[] = {
        {QStringLiteral("내 문서\\앨범"), env.docs() + QStringLiteral("앨범/"), false},
        {QStringLiteral("My Documents\\앨범"), env.docs() + QStringLiteral("앨범/"), false},
        {QStringLiteral("My Documents\\Velmora\\AppData\\Design"), fallback, false},
        {env.path(QStringLiteral("designs")), env.path(QStringLiteral("designs/")), false},
        {env.path(QStringLiteral("more/")), env.path(QStringLiteral("more/")), false},
        {QStringLiteral("relative\\folder"), fallback, true},
        {QString(), fallback, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        w.DefaultDesignPath = c.stored;
        w.ResolveDesignFolder();
        EXPECT_EQ(w.DesignDir, c.dir);
        EXPECT_EQ(w.odDesignInitialDir, c.dir);
        // The resolved folder exists afterwards, including the ones that did not exist before.
        EXPECT_TRUE(QFileInfo(c.dir).isDir());
        EXPECT_EQ(w.DefaultDesignPath,
                  c.fellBack ? QStringLiteral("내 문서\\Velmora\\AppData\\Design") : c.stored);
    }
    // The stored value at start-up.
    store().writeString(QStringLiteral("DefaultDesignPath"), QStringLiteral("My Documents\\앨범"));
    // The stored value is resolved the same way when new forms start.
    AlbumForms again({QStringLiteral("/domj")});
    EXPECT_EQ(again.main->DesignDir, env.docs() + QStringLiteral("앨범/"));
}

TEST_F(AlbumWindowTest, BothDesignersShareOneClipboard)
{
    AlbumForms forms({QStringLiteral("/domj")});
    TVLDesignerModel &page = forms.main->DesignStep().vlPgDesigner->Model();
    TVLDesignerModel &cover = forms.main->DesignStep().vlCvDesigner->Model();
    // A rectangle copied on the page designer lands in the window's ClipboardStream and pastes
    // into the cover designer.
    TVLGraphic *rect = page.AddObject(std::make_unique<TVLRect>(&page));
    page.SelectObject(rect);
    page.CopySelection();
    EXPECT_EQ(*forms.main->ClipboardStream, page.ClipboardStream());
    cover.Paste(true);
    EXPECT_EQ(cover.ObjectCount(), 1);
}

TEST_F(AlbumWindowTest, AMissingInterfacePictureLeavesItsControlEmpty)
{
    // The album files are installed first, so the INI and the interface pictures can then be
    // broken on purpose.
    AlbumFolders folders{env.albumDir(), env.albumDir() + QStringLiteral("Help/"), env.tempDir(),
                         env.albumDir() + QStringLiteral("Image/"),
                         env.albumDir() + QStringLiteral("Template/")};
    InstallAlbumFiles(folders);
    IniFile ini(env.albumDir() + kWorkingIniName);
    // PrvD now names a missing file, NxtD is removed and Add_D.svg is deleted, one change for each
    // case checked below.
    ini.writeString(QStringLiteral("IMAGE"), QStringLiteral("PrvD"), QStringLiteral("Interface/gone.svg"));
    ini.deleteKey(QStringLiteral("IMAGE"), QStringLiteral("NxtD"));
    QFile::remove(env.albumDir() + kInterfaceFolder + QStringLiteral("Add_D.svg"));
    // The next start puts our missing pictures and keys back, but leaves a
    // key that names another file as it is.
    auto forms = start();
    EXPECT_TRUE(forms->main->isVisible());
    EXPECT_TRUE(forms->main->imgPrev->pixmap().isNull());
    EXPECT_FALSE(forms->main->imgNext->pixmap().isNull()); // the key was written again
    EXPECT_FALSE(forms->main->PhotoStep().imgSelectImageAdd2->pixmap().isNull());
}

TEST_F(AlbumWindowTest, RecentFilesComeFromAndGoToTheirSubKey)
{
    // Recent files live in a DesignFiles sub-key, one value per position, named from 1.
    auto files = SettingsStore::open(kAlbumSettingsKey + QStringLiteral("\\DesignFiles"), true);
    files->writeString(QStringLiteral("1"), QStringLiteral("/albums/one.mfb"));
    files->writeString(QStringLiteral("2"), QStringLiteral("/albums/two.mfb"));
    {
        AlbumForms forms({QStringLiteral("/domj")});
        TfrmMain &w = *forms.main;
        // The two stored entries appear in both menus.
        ASSERT_EQ(w.mm3->actions().size(), 2);
        EXPECT_TRUE(w.mm3->actions()[0]->text().endsWith(QStringLiteral("one.mfb")));
        EXPECT_EQ(w.pmRecentMfb->actions().size(), 2);
        // Only the .MFB name is added, its extension matched without regard to case; the .txt file
        // is refused, so three entries remain.
        w.AddRecentFile(QStringLiteral("/albums/three.MFB"));
        w.AddRecentFile(QStringLiteral("/albums/notes.txt"));
        EXPECT_EQ(w.MRUDesign->Strings().size(), 3);
    }
    files = SettingsStore::open(kAlbumSettingsKey + QStringLiteral("\\DesignFiles"), false);
    // Once the window is gone the newest is stored at 1 and the older two move down, which puts
    // two at 3.
    EXPECT_EQ(files->readString(QStringLiteral("1")), QStringLiteral("/albums/three.MFB"));
    EXPECT_EQ(files->readString(QStringLiteral("3")), QStringLiteral("/albums/two.mfb"));
}

TEST_F(AlbumWindowTest, AboutEndAndHelp)
{
    auto forms = start();
    TfrmMain &w = *forms->main;
    QString caption, build, button;
    bool legal = true;
    // The about box is inspected by object names, grabbed and then rejected.
    onModal = [&](QDialog &d) {
        caption = d.windowTitle();
        button = d.findChild<QPushButton *>(QStringLiteral("btnClose"))->text();
        build = d.findChild<QLabel *>(QStringLiteral("lblPGVer"))->text();
        legal = d.findChild<QLabel *>(QStringLiteral("lblLegal")) != nullptr;
        EXPECT_TRUE(keepGrab(d.grab().toImage(), QStringLiteral("album-about")));
        return int(QDialog::Rejected);
    };
    w.findChild<QAction *>(QStringLiteral("MirevaFolibook1"))->trigger();
    EXPECT_EQ(caption, QStringLiteral("Mireva Folibook Pro.."));
    EXPECT_TRUE(build.startsWith(QStringLiteral("Build: ")));
    EXPECT_EQ(button, QStringLiteral("확인"));
    // The about box has no lblLegal child at all.
    EXPECT_FALSE(legal);

    // Without a help file the help entry stays hidden (none can be put
    // into a help folder under a file).
    const QString helpDir = w.HelpDir;
    ASSERT_TRUE(writeAll(env.path(QStringLiteral("afile")), "x"));
    // A help folder under a plain file can never hold the help file, so the help entry is hidden
    // and its command disabled.
    store().writeString(QStringLiteral("MFBHelpDir"), env.path(QStringLiteral("afile/Help/")));
    {
        AlbumForms noHelp({QStringLiteral("/domj")});
        ASSERT_EQ(noHelp.main->HelpDir, env.path(QStringLiteral("afile/Help/")));
        EXPECT_FALSE(noHelp.main->mmHelp1->isVisible());
        EXPECT_FALSE(noHelp.main->Action(QStringLiteral("HelpContentsCmd"))->isEnabled());
    }
    store().writeString(QStringLiteral("MFBHelpDir"), helpDir);
    // With the help file in the usual folder both the entry and the command come back.
    writeAll(helpDir + QStringLiteral("MirevaFolibook_Help.chm"), "help");
    AlbumForms withHelp({QStringLiteral("/domj")});
    EXPECT_TRUE(withHelp.main->mmHelp1->isVisible());
    EXPECT_TRUE(withHelp.main->Action(QStringLiteral("HelpContentsCmd"))->isEnabled());

    // mm8 closes the main window.
    w.findChild<QAction *>(QStringLiteral("mm8"))->trigger();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(AlbumWindowTest, RecreatedCellDesignersAreBoundAgain)
{
    AlbumForms forms({QStringLiteral("/domj")});
    TfrmMain &w = *forms.main;
    // The fifth thumbnail designer before recreation, kept to prove a new one is made.
    const TVLDesignerModel *old = w.DesignStep().PageThumbDesigner(5);
    // The outline colours are swapped first; recreation puts the red outline back on the first
    // cell only.
    w.DesignStep().shpLbl[4]->SetPenColor(clRed);
    w.DesignStep().shpLbl[0]->SetPenColor(clBlack);
    w.RecreateDesigners();
    EXPECT_NE(w.DesignStep().PageThumbDesigner(5), old);
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(w.DesignStep().VLPvLbl[k - 1]->Designer(), w.DesignStep().PageThumbDesigner(k));
        EXPECT_EQ(w.DesignStep().PageThumbDesigner(k)->ForcedLayoutMode, 5);
        EXPECT_EQ(w.DesignStep().shpLbl[k - 1]->PenColor(), k == 1 ? clRed : clBlack);
    }
}

TEST_F(AlbumWindowTest, EveryStepOfTheWindowDraws)
{
    auto forms = start();
    TfrmMain &w = *forms->main;
    // Each step page is made current, drawn, and grabbed under its own name.
    const std::pair<QWidget *, const char *> steps[] = {{w.tbStep1, "album-step1"},
                                                        {w.tbStep2, "album-step2"},
                                                        {w.tbStep3, "album-step3"},
                                                        {w.tbStep4, "album-step4"}};
    for (const auto &[step, name] : steps) {
        w.pgMain->setCurrentWidget(step);
        QApplication::processEvents();
        EXPECT_TRUE(keepGrab(w.grab().toImage(), QLatin1String(name))) << name;
    }
}

} // namespace

TEST_F(AlbumWindowTest, EveryToolBarButtonShowsItsPicture)
{
    // This test sets nothing else up, so it opens the window itself.
    openWindow();
    ExpectEveryToolBarButtonShowsAPicture(*w);
    // The frame picker's button shows a framed picture: neither a text
    // frame nor the photo button's own picture.
    const auto *frame = w->findChild<QToolButton *>(QStringLiteral("tbPictureFrame"));
    const auto *photo = w->findChild<QToolButton *>(QStringLiteral("tbImage"));
    ASSERT_TRUE(frame && photo);
    // The frame button's icon theme name differs from the photo button's, so the two show
    // different pictures.
    EXPECT_EQ(frame->icon().name(), QStringLiteral("org.kde.plasma.frame"));
    EXPECT_NE(frame->icon().name(), photo->icon().name());
}
