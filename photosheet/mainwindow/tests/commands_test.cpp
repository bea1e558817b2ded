/*
 * Google Test cases drive a real photo-edit window through its file, print, paper and orientation
 * commands, with every dialog and prompt scripted. The fixture makes modal dialogs reject at once.
 * File dialogs are answered from saveNames (used up in order for saves) or from openName, and each
 * dialog is counted. The fixture also stores the base folder in the settings store before it
 * builds and shows the window. Prompts and program launches pass through scoped guards that record
 * each call. savedDesign prepares paper QX-4071 and saves it under a test path.
 */
#include "appkit/common/files.h"
#include "appkit/common/launcher.h"
#include "appkit/common/starttokens.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/printengine/preview.h"
#include "photosheet/catalogue/tests/photoenv.h"
#include "photosheet/mainwindow/tests/windowparts.h"
#include "platform/core/settingsstore.h"
#include "platform/printing/printdevice.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/filedialogrunner.h"
#include "platform/ui/scriptedprompter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPrinterInfo>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QToolBox>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

class CommandsTest : public ::testing::Test
{
protected:
    CommandsTest()
    {
        // Every modal dialog returns Rejected immediately, so no test waits on one.
        DialogKit::setModalRunner([](QDialog &) { return int(QDialog::Rejected); });
        // Save dialogs take names from saveNames in order and give an empty name once it runs out;
        // open dialogs give openName, where empty stands for a cancelled dialog.
        SetFileDialogRunner([this](QWidget *, const QString &, const QString &, const QString &, bool save) {
            ++dialogs;
            if (save && !saveNames.isEmpty())
                return saveNames.takeFirst();
            return save ? QString() : openName;
        });
        // The label-making product names the base folder whose "$.$$$" a
        // close puts back.
        QDir().mkpath(env.path("base"));
        // Written before the window is made so the window reads it; a later test checks
        // BaseDirectory against this path.
        SettingsStore::open(QStringLiteral("Software\\Velmora\\Quill Mark"), true)
            ->writeString(QStringLiteral("BaseDirectory"), env.path("base/"));
        w = std::make_unique<TfrmPhotoEdit>();
        w->show();
    }
    ~CommandsTest() override
    {
        // The window is destroyed before the runners are cleared, so its teardown still meets the
        // scripted runners.
        w.reset();
        SetFileDialogRunner(nullptr);
        ::SetPrinterSetupRunner(nullptr);
        DialogKit::setModalRunner(nullptr);
    }
    // A prepared paper under a name of the user's choosing.
    void savedDesign(const QString &name)
    {
        // The double click prepares the paper and a new design, which the save-as then writes.
        w->PaperChoice().ZoneItemDoubleClicked(QStringLiteral("QX-4071"));
        saveNames = {env.path(name)};
        // An ASSERT in a void helper only returns from the helper; the calling test carries on, so
        // a failure here shows up as later mismatches.
        ASSERT_TRUE(w->FileCommands().FileSaveAsCmdExecute());
    }

    PhotoTestEnv env;
    ScriptedPrompterGuard prompts;
    ScriptedLauncherGuard launcher;
    std::unique_ptr<TfrmPhotoEdit> w;
    QStringList saveNames;
    QString openName;
    int dialogs = 0;
};

TEST_F(CommandsTest, OpenKeepsAnUnsavedDesignUnlessTheUserLetsItGo)
{
    savedDesign(QStringLiteral("a.dgi"));
    w->Designer().Model().SetModified(true);

    // An album file goes to the album program; nothing here changes.
    openName = env.path("summer.mfb");
    writeAll(openName, "album");
    w->FileCommands().FileOpenCmdExecute();
    // Exactly one launch: the album program with its argument, with the file name handed over
    // through the album settings key.
    ASSERT_EQ(launcher->calls().size(), 1);
    EXPECT_EQ(launcher->calls()[0].program, AlbumProgram());
    EXPECT_EQ(launcher->calls()[0].arguments, QStringList{QStringLiteral("/mj")});
    EXPECT_EQ(SettingsStore::open(kAlbumSettingsKey, false)->readString(QStringLiteral("DirectFileName")),
              openName);
    // The open design keeps its name and its modified flag, and the opening flag is down again.
    EXPECT_EQ(w->FileCommands().DesignFileName(), env.path("a.dgi"));
    EXPECT_TRUE(w->Designer().Model().Modified());
    EXPECT_FALSE(w->FileCommands().OpeningFile());

    // Cancel to the open's question: the design stays.
    savedDesign(QStringLiteral("b.dgi"));
    w->Designer().Model().SetModified(true);
    openName = env.path("a.dgi");
    prompts->clear();
    // Cancel to the save question stops the open before the chosen file is loaded.
    prompts->enqueue(Prompter::Answer::Cancel);
    w->FileCommands().FileOpenCmdExecute();
    EXPECT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(w->FileCommands().DesignFileName(), env.path("b.dgi"));
    EXPECT_TRUE(w->Designer().Model().Modified());
    EXPECT_TRUE(w->PaperChoice().SheetPrepared());
    EXPECT_FALSE(w->FileCommands().OpeningFile());

    // A name that does not exist loads nothing and keeps the design.
    openName = env.path("gone.dgi");
    prompts->clear();
    w->FileCommands().FileOpenCmdExecute();
    // A file that does not exist is turned away before the unsaved-design question, so no prompt
    // is asked.
    EXPECT_TRUE(prompts->calls().isEmpty());
    EXPECT_EQ(w->FileCommands().DesignFileName(), env.path("b.dgi"));
    EXPECT_TRUE(w->PaperChoice().SheetPrepared());

    // A cancelled dialog leaves the flag down too.
    openName.clear();
    // An empty openName plays a cancelled open dialog.
    w->FileCommands().FileOpenCmdExecute();
    EXPECT_FALSE(w->FileCommands().OpeningFile());
}

TEST_F(CommandsTest, OpenAsksOnceAboutAnUnsavedDesignWhicheverWayItIsReached)
{
    savedDesign(QStringLiteral("other.dgi"));
    // The menu is found by its texts; ASSERT and FAIL inside these lambdas only leave the lambda.
    const auto byMenu = [this] {
        QMenu *file = nullptr;
        for (QAction *top : w->menuBar()->actions())
            if (top->menu() && top->text() == QStringLiteral("파일"))
                file = top->menu();
        ASSERT_TRUE(file);
        for (QAction *a : file->actions())
            if (a->text() == QStringLiteral("열기"))
                return a->trigger();
        FAIL() << "no 열기 in the file menu";
    };
    const auto byToolBar = [this] {
        auto *button = w->findChild<QToolButton *>(QStringLiteral("btnOpen"));
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
    };
    const auto byKey = [this] {
        // The shortcut reaches the window only once it is active, so the test waits for that
        // first.
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        QTest::keySequence(w.get(), QKeySequence::Open);
    };
    const struct
    {
        const char *way;
        std::function<void()> open;
        Prompter::Answer answer;
        bool opened;
    } cases[] = {
        {"menu, yes", byMenu, Prompter::Answer::Yes, true},
        {"menu, no", byMenu, Prompter::Answer::No, true},
        {"menu, cancel", byMenu, Prompter::Answer::Cancel, false},
        {"tool bar, no", byToolBar, Prompter::Answer::No, true},
        {"tool bar, cancel", byToolBar, Prompter::Answer::Cancel, false},
        {"keys, no", byKey, Prompter::Answer::No, true},
    };
    // Each case starts from a freshly saved mine.dgi plus one added label: a Yes shows as a
    // changed file, and a refused open shows as one object left.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.way);
        savedDesign(QStringLiteral("mine.dgi"));
        const QByteArray saved = readAll(env.path("mine.dgi"));
        TVLDesignerModel &m = w->Designer().Model();
        m.AddObject(std::make_unique<TVLLabel>(&m));
        m.SetModified(true);
        openName = env.path("other.dgi");
        prompts->clear();
        prompts->enqueue(c.answer);
        c.open();

        ASSERT_EQ(prompts->calls().size(), 1);
        EXPECT_EQ(prompts->calls()[0].text, QStringLiteral("작업한 디자인을 저장 할까요?"));
        EXPECT_EQ(w->FileCommands().DesignFileName(), c.opened ? openName : env.path("mine.dgi"));
        EXPECT_EQ(m.ObjectCount(), c.opened ? 0 : 1);
        // Yes writes the design before it goes; No and Cancel write nothing.
        EXPECT_EQ(readAll(env.path("mine.dgi")) == saved, c.answer != Prompter::Answer::Yes);
        EXPECT_FALSE(w->FileCommands().OpeningFile());
        // A refused open leaves mine.dgi loaded, so it is closed before the next case.
        if (!c.opened)
            w->FileCommands().FileCloseCmdExecute();
    }
}

TEST_F(CommandsTest, SaveAsAndCloseNeverLoseTheDesign)
{
    w->PaperChoice().ZoneItemDoubleClicked(QStringLiteral("QX-4071"));
    // The double click gives a new design the default name.
    ASSERT_EQ(FileTitle(w->FileCommands().DesignFileName()), QStringLiteral("새 디자인"));
    w->Designer().Model().SetModified(true);

    // Yes at close, then the save-as dialog cancelled: nothing was written,
    // so nothing is cleared.
    prompts->enqueue(Prompter::Answer::Yes);
    EXPECT_FALSE(w->FileCommands().FileCloseCmdExecute());
    EXPECT_TRUE(w->PaperChoice().SheetPrepared());
    EXPECT_TRUE(w->Designer().Model().Sheet().Visible());

    // An existing name: No reopens the dialog, which is then cancelled.
    writeAll(env.path("x.dgi"), "old");
    saveNames = {env.path("x")};
    prompts->enqueue(Prompter::Answer::No);
    dialogs = 0;
    // Two dialogs: the first name exists and No reopens the dialog, which then finds saveNames
    // empty and cancels, so false comes back and x.dgi still holds "old".
    EXPECT_FALSE(w->FileCommands().FileSaveAsCmdExecute());
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(readAll(env.path("x.dgi")), "old");

    // A name without suffix gets ".dgi"; Yes overwrites.
    saveNames = {env.path("x")};
    prompts->enqueue(Prompter::Answer::Yes);
    // x gains the suffix and becomes x.dgi, which exists, so the overwrite question is asked and
    // Yes writes over it.
    EXPECT_TRUE(w->FileCommands().FileSaveAsCmdExecute());
    EXPECT_EQ(w->FileCommands().DesignFileName(), env.path("x.dgi"));
    EXPECT_NE(readAll(env.path("x.dgi")), "old");

    // A close with nothing to ask closes, whatever an earlier close was
    // answered, and clears the temporary folder, putting the base folder's
    // marker back.
    const QString temp = w->Folders().PhotoTempDir;
    writeAll(temp + QStringLiteral("left.tmp"), "x");
    ASSERT_EQ(w->Folders().BaseDirectory, env.path("base/"));
    writeAll(w->Folders().BaseDirectory + QStringLiteral("$.$$$"), "marker");
    EXPECT_TRUE(w->FileCommands().FileCloseCmdExecute());
    EXPECT_FALSE(QFile::exists(temp + QStringLiteral("left.tmp")));
    // The marker survives the clearing because emptyTempFolder copies it in after the files are
    // removed.
    EXPECT_EQ(readAll(temp + QStringLiteral("$.$$$")), "marker");
    EXPECT_FALSE(w->PaperChoice().SheetPrepared());
}

TEST_F(CommandsTest, TheSaveButtonIsReadyExactlyWhenTheSaveCommandIs)
{
    auto *button = w->findChild<QToolButton *>(QStringLiteral("btnSave"));
    QAction *command = w->Action(QStringLiteral("FileSaveCmd"));
    ASSERT_TRUE(button && command);
    // Events are processed first so any deferred enable update lands; the button and the action
    // must always agree.
    const auto ready = [&] {
        QApplication::processEvents();
        EXPECT_EQ(button->isEnabled(), command->isEnabled());
        return button->isEnabled();
    };
    EXPECT_FALSE(ready()); // no design

    w->PaperChoice().ZoneItemDoubleClicked(QStringLiteral("QX-4071"));
    w->Designer().Model().SetModified(true);
    EXPECT_TRUE(ready());
    // The button saves through the save-as dialog of a new design.
    saveNames = {env.path("a.dgi")};
    // With no name yet, the button saves through save-as, taking a.dgi from saveNames.
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(env.path("a.dgi")));
    EXPECT_FALSE(ready()); // saved

    w->Designer().Model().SetModified(true);
    EXPECT_TRUE(ready());
    // Now named, the save writes in place; a dialog here would get an empty name from the spent
    // saveNames and leave the button enabled.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(ready()); // saved under its name

    openName = env.path("a.dgi");
    w->Action(QStringLiteral("FileOpenCmd"))->trigger();
    ASSERT_EQ(w->FileCommands().DesignFileName(), openName);
    EXPECT_FALSE(ready()); // opened

    w->Designer().Model().SetModified(true);
    prompts->enqueue(Prompter::Answer::No);
    // No throws away the changes; the close then leaves no prepared paper and nothing to save.
    w->Action(QStringLiteral("FileCloseCmd"))->trigger();
    EXPECT_FALSE(w->PaperChoice().SheetPrepared());
    EXPECT_FALSE(ready()); // closed
}

TEST_F(CommandsTest, PrintShowsThePreviewFirstThenPrints)
{
    // A 50 dpi image device of A4 size, in millimetres, records jobs and pages in place of a
    // printer.
    ImagePrintDevice device(50, QSizeF(210, 297));
    w->PrintPanel().SetPrintDevice(&device);

    // Without a paper nothing changes but the message.
    EXPECT_FALSE(w->FilePrintCmdExecute());
    EXPECT_EQ(w->pgDsp->currentWidget(), w->tbDsp1);
    EXPECT_EQ(prompts->calls().size(), 1);

    savedDesign(QStringLiteral("p.dgi"));
    // With a paper, the first print only switches to the preview and its settings panel and
    // returns false without printing.
    EXPECT_FALSE(w->FilePrintCmdExecute());
    EXPECT_EQ(w->pgDsp->currentWidget(), w->tbDsp2);
    EXPECT_EQ(w->tbEditImage->currentIndex(), 1);
    EXPECT_EQ(w->pnTool->currentWidget(), w->PrintPanel().npgPrnSet);
    EXPECT_EQ(w->pnToolTitle->text(), QStringLiteral("인쇄관련 설정"));
    EXPECT_EQ(device.jobsEnded(), 0);
    // The tool panels rest while the preview shows.
    const auto panelsEnabled = [this] {
        QStringList on;
        for (const char *name : {"pnBasic", "pnImg", "pnEdit"})
            if (auto *panel = w->findChild<QWidget *>(QLatin1String(name)); panel && panel->isEnabled())
                on << QLatin1String(name);
        return on.join(u' ');
    };
    EXPECT_EQ(panelsEnabled(), QString());

    // Changed settings, No: the pages print as they were.
    // The user changes the number of sheets.
    auto *sheets = w->PrintPanel().npgPrnSet->findChild<QSpinBox *>(QStringLiteral("seSheets"));
    // Changing the sheet count marks the print settings changed, so the next print asks whether to
    // apply them.
    sheets->setValue(sheets->value() + 1);
    ASSERT_TRUE(w->PrintPanel().PrintSettingsChanged());
    prompts->clear();
    prompts->enqueue(Prompter::Answer::No);
    // After No, a single job prints the one page as previewed, and the window goes back to editing
    // with its panels enabled.
    EXPECT_TRUE(w->FilePrintCmdExecute());
    EXPECT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(device.jobsEnded(), 1);
    EXPECT_EQ(device.pages().size(), 1u);
    EXPECT_EQ(w->pgDsp->currentWidget(), w->tbDsp1);
    EXPECT_EQ(w->pnTool->currentWidget(), w->EditPanel().npgEditPhoto);
    EXPECT_EQ(w->tbEditImage->currentIndex(), 0);
    EXPECT_EQ(panelsEnabled(), QStringLiteral("pnBasic pnImg pnEdit"));

    // The tab leads to the preview and back.
    w->tbEditImage->setCurrentIndex(1);
    EXPECT_EQ(w->pgDsp->currentWidget(), w->tbDsp2);
    w->tbEditImage->setCurrentIndex(0);
    EXPECT_EQ(w->pgDsp->currentWidget(), w->tbDsp1);
}

TEST_F(CommandsTest, TestPageStandsAtTheProfileOffsets)
{
    constexpr int dpi = 100;
    ImagePrintDevice device(dpi, QSizeF(210, 297));
    w->PrintPanel().SetPrintDevice(&device);
    // The profile as the settings give it to the print section.
    PhotoSettings settings;
    settings.Printers.ActivePrinter = QStringLiteral("Printer1");
    settings.Printers.Printer1LeftMargin = 2;
    settings.Printers.Printer1TopMargin = -1.5;
    w->PrintPanel().UseSettings(settings);
    ASSERT_TRUE(w->PrintPanel().btnTestPrintClick());
    ASSERT_EQ(device.pages().size(), 1u);
    const QImage &page = device.pages()[0];
    // Millimetres to pixels, rounded half up: at 100 dpi, 28.5 mm gives 112.2, plus 0.5, which
    // truncates to 112.
    const auto px = [](double mm) { return int(mm * dpi / 25.4 + 0.5); };
    const auto dark = [&](double xMm, double yMm) { return qGray(page.pixel(px(xMm), px(yMm))) < 128; };
    EXPECT_TRUE(dark(100, 28.5));  // the horizontal line
    EXPECT_TRUE(dark(32, 120));    // the vertical line
    EXPECT_FALSE(dark(100, 32));   // between the line and the first text
    EXPECT_FALSE(dark(196, 28.5)); // past the line's end
    // The first text line starts at (42, 38): 38.5 goes to the even 38.
    const auto inkIn = [&](double x0, double x1, double y0, double y1) {
        for (int y = px(y0); y <= px(y1); ++y)
            for (int x = px(x0); x <= px(x1); ++x)
                if (qGray(page.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    EXPECT_TRUE(inkIn(42, 80, 38, 42.5));
    // Left of the text only the vertical line at 32 mm may carry ink, so the strip from 33 to 41.5
    // mm must be blank.
    EXPECT_FALSE(inkIn(33, 41.5, 30, 150)); // nothing left of the text but the line
    EXPECT_FALSE(inkIn(33, 100, 30, 37.6)); // nothing above the first line
    ASSERT_FALSE(prompts->calls().isEmpty());
    // The test print ends with a confirmation prompt, the last one recorded.
    EXPECT_TRUE(prompts->calls().back().text.startsWith(QStringLiteral("테스트문서가 인쇄되었습니다.")));
}

TEST_F(CommandsTest, PrinterSetupShowsTheChosenPrinter)
{
    // 32 characters are shown in full; 33 are cut to the first 29 followed by three dots.
    const QString name32(32, u'p');
    const QString name33 = QString(29, u'q') + QStringLiteral("rrrr");
    struct Case
    {
        QString chosen;
        bool accepted;
        QString shown;
    } cases[] = {{name32, true, name32},
                 {name33, true, QString(29, u'q') + QStringLiteral("...")},
                 {QStringLiteral("other"), false, QString(29, u'q') + QStringLiteral("...")}};
    // Cases run in order, so the refused third choice must leave the label from the second case,
    // the shortened 33-character name.
    for (const Case &c : cases) {
        ::SetPrinterSetupRunner([&](QWidget *, QString &name, QString &) {
            name = c.chosen;
            return c.accepted;
        });
        w->PrintPanel().btnPrintSetClick();
        EXPECT_EQ(w->PrintPanel().lblCurrPrint->text(), c.shown) << c.chosen.toStdString();
    }
}

TEST_F(CommandsTest, TheDefaultPrinterIsNamedOnceTheWindowIsPaintedUnlessOneWasChosen)
{
    // Not asked while the window is made and shown: the first window does
    // not show it.
    EXPECT_TRUE(w->PrintPanel().lblCurrPrint->text().isEmpty());
    w->repaint();
    QApplication::processEvents();
    // The default printer is looked up only after a paint, and its name is shortened the same way.
    EXPECT_EQ(w->PrintPanel().lblCurrPrint->text(), ShortPrinterName(QPrinterInfo::defaultPrinterName()));

    // A printer chosen before that keeps its name.
    auto other = std::make_unique<TfrmPhotoEdit>();
    other->show();
    ::SetPrinterSetupRunner([](QWidget *, QString &name, QString &) {
        name = QStringLiteral("chosen");
        return true;
    });
    // A printer chosen before the first paint is not replaced by the default one.
    other->PrintPanel().btnPrintSetClick();
    other->repaint();
    QApplication::processEvents();
    EXPECT_EQ(other->PrintPanel().lblCurrPrint->text(), QStringLiteral("chosen"));
}

TEST_F(CommandsTest, OrientationCommandsNeedAPaper)
{
    QAction *menuItem = w->findChild<QAction *>(QStringLiteral("mmLandsScape"));
    // Without a paper the landscape command does nothing, so the menu item stays unchecked.
    w->FileSheetScapeCmdExecute();
    EXPECT_FALSE(menuItem->isChecked());

    savedDesign(QStringLiteral("o.dgi"));
    const TVLDesignerModel &m = w->Designer().Model();
    // With a paper it turns the design, checks the box, marks the design modified and leaves the
    // orientation-changing flag down.
    w->FileSheetScapeCmdExecute();
    EXPECT_EQ(m.Orientation, 1);
    EXPECT_TRUE(w->PaperChoice().chkSheet->isChecked());
    EXPECT_TRUE(m.Modified());
    EXPECT_FALSE(w->PaperChoice().OrientationChanging());

    // The check box turns the paper back but leaves the menu item alone.
    w->PaperChoice().chkSheet->click();
    EXPECT_EQ(m.Orientation, 0);
    EXPECT_TRUE(menuItem->isChecked());
}

TEST_F(CommandsTest, NewAlbumStartsTheAlbumProgram)
{
    // A new album only launches the album program, with its own argument.
    w->FileCommands().FilePrnMFBExecute();
    ASSERT_EQ(launcher->calls().size(), 1);
    EXPECT_EQ(launcher->calls()[0].arguments, QStringList{QStringLiteral("/domj")});
}

} // namespace
