/*
 * Checks how the album program starts, both as a separate process of the built program and
 * in-process through RunMirevaFolibook. In-process tests pass AlbumStartupSeams whose runWindow
 * receives the main window instead of running it and returns the exit code, so a test can read the
 * window's state and end at once. The fixture answers every modal dialog run through DialogKit
 * with Rejected and records its object name, so tests can assert which dialogs a start opened.
 */
#include "album/albumfile/tests/albumenv.h"
#include "album/mainwindow/mainwindow.h"
#include "album/startup/startup.h"
#include "appkit/common/messageboxes.h"
#include "appkit/common/starttokens.h"
#include "appkit/common/tests/qttexts.h"
#include "appkit/settings/programsettings.h"
#include "platform/core/settingsstore.h"
#include "platform/core/tests/nonregularfiles.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/scriptedprompter.h"

#include <QApplication>
#include <QLockFile>
#include <QProcess>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class AlbumStartupTest : public ::testing::Test
{
protected:
    AlbumStartupTest()
    {
        // No dialog is shown: its object name is appended to modals and Rejected is returned at
        // once, as if the user had cancelled it.
        DialogKit::setModalRunner([this](QDialog &d) {
            modals.append(d.objectName());
            return int(QDialog::Rejected);
        });
    }
    // The runner captures this; clearing it keeps a later modal from writing into a destroyed
    // fixture's list.
    ~AlbumStartupTest() override { DialogKit::setModalRunner(nullptr); }

    // The real program on the test's own desktop.
    void startProgram(QProcess &p, const QStringList &arguments)
    {
        // Starts from the system environment and overrides only the platform and the folder
        // variables.
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the child build its windows with no display.
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The four folder variables are copied as this process holds them, so the child's
        // settings, data and instance socket lie where the test looks for them.
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "HOME"})
            e.insert(QLatin1String(name), qEnvironmentVariable(name));
        p.setProcessEnvironment(e);
        // ALBUM_PROGRAM is the built program's path, fixed when the test is compiled; start does
        // not wait, so callers wait or poll themselves.
        p.start(QStringLiteral(ALBUM_PROGRAM), arguments);
    }

    AlbumTestEnv env;
    QStringList modals;
};

// A start with no arguments must end normally with code 0 within 20 s and create neither the
// settings root folder nor the album folder.
TEST_F(AlbumStartupTest, WithoutAParameterTheProgramEndsAndWritesNothing)
{
    QProcess p;
    startProgram(p, {});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(SettingsStore::rootFolder()));
    EXPECT_FALSE(QFileInfo::exists(env.albumDir()));
}

// A first instance started with /domj is left running; two more starts, with /domj and with
// nothing, must each end with code 0 and leave it running with its settings unchanged byte for
// byte. A /mj start is then checked on its own, after the first is killed.
TEST_F(AlbumStartupTest, ASecondStartEndsAndTheFirstRunsOn)
{
    QProcess first;
    startProgram(first, {QStringLiteral("/domj")});
    // Settled: the first program's window has written what it writes at start.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(AlbumInstanceSocketPath()), 20000);
    // The socket comes before the window: on a slow machine the settings
    // follow it later than two polls.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(env.settingsFile()), 20000);
    // The window reads its settings value by value, the template folder
    // last; a loaded machine can pause between two of them.
    QByteArray before;
    // Polls up to 100 times, 300 ms apart (about 30 s), until two reads in a row agree and include
    // the template folder line; before then holds the settled content.
    for (int i = 0; i < 100; ++i) {
        QTest::qWait(300);
        const QByteArray now = readAll(env.settingsFile());
        if (now == before && now.contains("\nMFBTemplateDir="))
            break;
        before = now;
    }
    // The settings text is printed when the wait ran out before they settled.
    ASSERT_TRUE(before.contains("\nMFBTemplateDir=")) << before.constData();
    EXPECT_TRUE(QFileInfo(env.tempDir()).isDir());

    for (const QStringList &arguments : {QStringList{QStringLiteral("/domj")}, QStringList{}}) {
        QProcess second;
        startProgram(second, arguments);
        ASSERT_TRUE(second.waitForFinished(10000));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
        // The first instance must outlive each second start.
        EXPECT_EQ(first.state(), QProcess::Running);
    }
    // The second starts must not have written the settings file.
    EXPECT_EQ(readAll(env.settingsFile()), before);
    first.kill();
    first.waitForFinished(5000);

    // A "/mj" start with no album named runs on with its start window.
    QProcess direct;
    startProgram(direct, {QStringLiteral("/mj")});
    // Not ending within 2.5 s counts as staying up with its start window.
    EXPECT_FALSE(direct.waitForFinished(2500));
    EXPECT_EQ(direct.state(), QProcess::Running);
    direct.kill();
    direct.waitForFinished(5000);
}

// Checks both a missing and an empty DirectFileName: either way the /mj start shows the window on
// step one, opens only the task selection dialog and leaves no splash behind.
TEST_F(AlbumStartupTest, DirectSwitchWithAnEmptyNameShowsStepOneAndTheStartWindow)
{
    // The false pass must come first, because the value written on the true pass is never removed.
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named);
        // Missing, then present but empty.
        if (named)
            SettingsStore::open(kAlbumSettingsKey, true)
                ->writeString(QStringLiteral("DirectFileName"), QString());
        modals.clear();
        bool shown = false;
        QWidget *step = nullptr, *stepOne = nullptr;
        AlbumStartupSeams seams;
        seams.runWindow = [&](TfrmMain &w) {
            shown = w.isVisible();
            // Pending events run first so that a page change queued during start-up has taken
            // effect before the page is read.
            QApplication::processEvents();
            step = w.pgMain->currentWidget();
            stepOne = w.tbStep1;
            return 0;
        };
        EXPECT_EQ(RunMirevaFolibook({QStringLiteral("/mj")}, seams), 0);
        EXPECT_TRUE(shown);
        EXPECT_EQ(step, stepOne);
        // The task dialog is the only modal the start may open.
        EXPECT_EQ(modals, QStringList{QStringLiteral("frmSelectTask")});
        // The splash is gone.
        for (QWidget *w : QApplication::topLevelWidgets())
            EXPECT_NE(w->objectName(), QStringLiteral("frmSplash"));
    }
}

// Reads Qt's standard message box buttons and open dialog texts as the started window would show
// them, and compares them with the expected texts from qttexts.
TEST_F(AlbumStartupTest, TheStartedWindowsQtButtonsAndFileDialogAreKorean)
{
    QStringList buttons, dialog;
    AlbumStartupSeams seams;
    seams.runWindow = [&](TfrmMain &w) {
        buttons = qttexts::messageBoxButtons(&w);
        dialog = qttexts::openDialogTexts(&w);
        return 0;
    };
    EXPECT_EQ(RunMirevaFolibook({QStringLiteral("/domj")}, seams), 0);
    EXPECT_EQ(buttons, qttexts::kMessageBoxButtons);
    EXPECT_EQ(dialog, qttexts::kOpenDialogTexts);
}

// Without arguments the window runner is never called and no settings root is made; with /domj
// while the lock is held, the start also ends with 0 and shows no window.
TEST_F(AlbumStartupTest, InProcessStartsEndWithoutAParameterOrWhileAnotherRuns)
{
    bool ran = false;
    AlbumStartupSeams seams;
    seams.runWindow = [&](TfrmMain &) {
        ran = true;
        return 0;
    };
    EXPECT_EQ(RunMirevaFolibook({}, seams), 0);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(QFileInfo::exists(SettingsStore::rootFolder()));

    // Holding the program's lock file here makes the start find it taken, as when another instance
    // runs.
    QLockFile other(AlbumLockFile());
    // tryLock(0) does not wait; if the lock could not be taken, the check that follows would prove
    // nothing.
    ASSERT_TRUE(other.tryLock(0));
    EXPECT_EQ(RunMirevaFolibook({QStringLiteral("/domj")}, seams), 0);
    EXPECT_FALSE(ran);
}

// The photo-sheet program hands over an album by name: a FIFO, a folder or
// a socket there is refused at once (the start never waits for a writer),
// said once for what it is, and the program starts on its first step with
// the start window.
TEST_F(AlbumStartupTest, TheDirectSwitchOnAFifoFolderOrSocketSaysWhatItIsAndStarts)
{
    // NotFiles makes the non-regular entries under env.docs(), each case giving a name and what it
    // is.
    NotFiles notFiles(env.docs(), QStringLiteral("mfb"));
    ASSERT_TRUE(notFiles.made());
    for (const NotFiles::Case &c : notFiles.cases()) {
        SCOPED_TRACE(c.what.toStdString());
        SettingsStore::open(kAlbumSettingsKey, true)->writeString(QStringLiteral("DirectFileName"), c.name);
        // Each case gets its own scripted prompter, so calls() holds only this start's messages.
        ScriptedPrompterGuard prompts;
        modals.clear();
        bool shown = false;
        QWidget *step = nullptr, *stepOne = nullptr;
        QString name;
        AlbumStartupSeams seams;
        seams.runWindow = [&](TfrmMain &w) {
            shown = w.isVisible();
            QApplication::processEvents();
            step = w.pgMain->currentWidget();
            stepOne = w.tbStep1;
            name = w.FileName;
            return 0;
        };
        EXPECT_EQ(RunMirevaFolibook({QStringLiteral("/mj")}, seams), 0);
        QStringList texts;
        for (const auto &call : prompts->calls())
            texts.append(call.text);
        // Exactly one message, naming the entry and its kind.
        EXPECT_EQ(texts,
                  QStringList{FileMessage(QStringLiteral("디자인 파일을 열 수 없습니다."), c.name, c.what)});
        EXPECT_TRUE(shown);
        EXPECT_EQ(step, stepOne);
        // The refused name does not become the window's file.
        EXPECT_TRUE(name.isEmpty());
        EXPECT_EQ(modals, QStringList{QStringLiteral("frmSelectTask")});
    }
    // No open blocked waiting for a FIFO writer.
    EXPECT_FALSE(notFiles.waited());
}

} // namespace
