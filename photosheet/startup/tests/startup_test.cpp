/*
 * Tests of the program's start-up, run through RunPelorin with its seams (launcher, prompter,
 * program folder and a runWindow callback), so each test can see whether a window was shown, what
 * was asked and which updater launch was requested. StartupTest builds on the update fixture's
 * test server and points the runtime and documents folders into its temporary directory, so
 * settings, lock, pending list and work files all land there. SetUp and TearDown must run as a
 * pair because XDG_RUNTIME_DIR is process-wide. Some tests also start the real program binary on
 * the same folders. Separate tests cover the start tokens and the single-instance lock and socket.
 */
#include "appkit/common/launcher.h"
#include "appkit/common/starttokens.h"
#include "appkit/common/tests/qttexts.h"
#include "appkit/instance/singleinstance.h"
#include "photosheet/mainwindow/mainwindow.h"
#include "photosheet/settings/photosettings.h"
#include "photosheet/startup/startup.h"
#include "photosheet/update/tests/updatefixture.h"
#include "platform/core/settingsstore.h"

#include <QDialogButtonBox>
#include <QLocalSocket>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <thread>

namespace {

// Compared exactly against the first prompt, so any change to the wording fails the update tests.
const QString kQuestion = "업데이트 된 내용이 있습니다. 업데이트를 진행하시겠습니까?";

// The update fixture's server, with the user's documents, data folder and
// runtime folder where start-up finds them by itself.
class StartupTest : public UpdateFixture
{
public:
    void SetUp() override
    {
        UpdateFixture::SetUp();
        // The caller's value is kept so TearDown can restore it; later tests in the process would
        // otherwise see this test's removed folder.
        m_runtime = qgetenv("XDG_RUNTIME_DIR");
        const QString runtime = dir.path() + "/run";
        QDir().mkpath(runtime);
        // Owner-only access, since the lock file and the instance socket are created in this
        // folder.
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        // Start-up finds the documents folder through user-dirs.dirs, so its data folder ends up
        // under dir/docs.
        writeFile(dir.path() + "/config/user-dirs.dirs",
                  "XDG_DOCUMENTS_DIR=\"" + dir.path().toUtf8() + "/docs\"\n");
        // This must match the folder start-up derives from the documents folder; the pending list,
        // the lock file and the work folder are all read from here.
        photoDir = dir.path() + "/docs/Velmora/Pelorin/";
        workDir = photoDir + "Temp/";
        QDir().mkpath(workDir);
        seams.launcher = &launcher;
        // The update client trusts the test server's certificate, which it would otherwise refuse.
        seams.prepareClient = [](UpdateClient &c) {
            c.Transfer.extraCaCertificates = {testTls().certificate};
        };
        seams.programFolder = dir.path() + "/bin/";
        // The window's run loop is replaced by a call that records visibility and returns 0 at
        // once, so RunPelorin returns without user input; windowShown stays false when start-up
        // ends before a window is made.
        seams.runWindow = [this](TfrmPhotoEdit &w) {
            windowShown = w.isVisible();
            return 0;
        };
    }
    void TearDown() override
    {
        qputenv("XDG_RUNTIME_DIR", m_runtime);
        UpdateFixture::TearDown();
    }
    QString settingsFile() const { return SettingsStore::fileForKey(kPhotoSettingsKey); }
    // An installed program at 1.0 and a server offering 1.1 of it.
    void offerUpdate()
    {
        // Both entries share the archive path and the VLHomeDir target, so the entries differ only
        // in version. The archive holds one executable entry (mode 0100755), whose content "new
        // program" is later checked in the work folder.
        const QString entry = section(
            "PROGRAM", {{"Pelorin", "1.0", "20240101", "PG/Pelorin.zip", "VLHomeDir", "사진 프로그램"}});
        writeLocal("20240101", entry);
        publishList("20240301", {"PROGRAM"},
                    section("PROGRAM", {{"Pelorin", "1.1", "20240301", "PG/Pelorin.zip", "VLHomeDir",
                                         "사진 프로그램"}}));
        publishArchive("PG/Pelorin.zip", {{"Pelorin", "new program", 0100755}});
    }
    // Hidden files are listed too, so a leftover dot file would also fail an empty check.
    QStringList workFiles() const { return QDir(workDir).entryList(QDir::Files | QDir::Hidden); }

    ScriptedLauncher launcher;
    StartupSeams seams;
    bool windowShown = false;

private:
    QByteArray m_runtime;
};

TEST_F(StartupTest, FirstStartCreatesTheKeyAndRecordsTheProgramFolder)
{
    // A missing settings file is what makes this a first start.
    ASSERT_FALSE(QFile::exists(settingsFile()));
    seams.programFolder = QCoreApplication::applicationDirPath();
    ScriptedPrompterGuard prompts;
    EXPECT_EQ(RunPelorin({}, seams), 0);
    EXPECT_TRUE(windowShown);
    const auto store = SettingsStore::open(kPhotoSettingsKey, false);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->valueExists("PelorinAutoUpdate"));
    EXPECT_TRUE(store->readBool("PelorinAutoUpdate"));
    // HomePath is the program folder with a trailing slash added.
    EXPECT_EQ(store->readString("HomePath"), QCoreApplication::applicationDirPath() + "/");
    EXPECT_TRUE(launcher.calls().isEmpty());
    EXPECT_TRUE(prompts->calls().isEmpty());
    // Where the updater waits for the program's end.
    EXPECT_EQ(ProgramLockFile(), photoDir + kPhotoLockName);
}

TEST_F(StartupTest, TheStartedWindowSpeaksKoreanAndNamesItselfOnce)
{
    seams.programFolder = QCoreApplication::applicationDirPath();
    ScriptedPrompterGuard prompts;
    QStringList buttons, allButtons, dialog;
    QString caption;
    // The texts are read inside runWindow because the window exists only during this call.
    seams.runWindow = [&](TfrmPhotoEdit &w) {
        allButtons = qttexts::messageBoxButtons(&w);
        dialog = qttexts::openDialogTexts(&w);
        // Qt's own texts: the standard buttons of a message box of the window.
        QMessageBox box(QMessageBox::Question, {}, {},
                        QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Close, &w);
        for (QAbstractButton *b : box.buttons())
            buttons.append(b->text().remove(u'&'));
        caption = w.windowTitle();
        return 0;
    };
    EXPECT_EQ(RunPelorin({}, seams), 0);
    // Sorted, because the order of the buttons in a box follows the platform's layout.
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({"닫기", "취소", "확인"}));
    EXPECT_EQ(allButtons, qttexts::kMessageBoxButtons);
    EXPECT_EQ(dialog, qttexts::kOpenDialogTexts);
    // The desktop adds a display name the program sets to every caption;
    // the program's caption already starts with its name.
    EXPECT_TRUE(caption.startsWith("Pelorin")) << caption.toStdString();
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

TEST_F(StartupTest, AutoUpdateOffAsksNothingAndDeletesALeftoverProgram)
{
    offerUpdate();
    // With auto update off, the server must get no request at all, even though an update is
    // offered.
    SettingsStore::open(kPhotoSettingsKey, true)->writeBool("PelorinAutoUpdate", false);
    writeFile(workDir + "Pelorin", "left from an update not applied");
    EXPECT_EQ(RunPelorin({}, seams), 0);
    EXPECT_TRUE(server->requests().isEmpty());
    EXPECT_FALSE(QFile::exists(workDir + "Pelorin"));
    EXPECT_TRUE(windowShown);
}

TEST_F(StartupTest, AStagedProgramThePendingListNamesIsKeptForTheUpdater)
{
    // An update the updater could not apply at the last close waits in the
    // list; without an update check at this start nothing replaces it.
    SettingsStore::open(kPhotoSettingsKey, true)->writeBool("PelorinAutoUpdate", false);
    // A pending list with one entry (PG_CNT=1) and CRLF line endings, next to the staged file it
    // names.
    writeFile(photoDir + "Pelorin_Env.ini",
              "[UPDATE]\r\nPG_CNT=1\r\nPG_1_NAME=Pelorin\r\nPG_1_SRCP=PG/Pelorin.zip\r\n"
              "PG_1_TGTP=VLHomeDir\r\nPG_1_INFO=사진 프로그램\r\n");
    writeFile(workDir + "Pelorin", "staged program");
    EXPECT_EQ(RunPelorin({}, seams), 0);
    EXPECT_TRUE(windowShown);
    EXPECT_EQ(readFile(workDir + "Pelorin"), "staged program");

    // The real program on the same folders.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", dir.path() + "/config");
    env.insert("XDG_RUNTIME_DIR", dir.path() + "/run");
    // The program says when its window is first painted.
    env.insert("QT_LOGGING_RULES", "pelorin.startup.info=true");
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(PELORIN_PROGRAM, {});
    QByteArray said;
    // QTRY_VERIFY evaluates the expression on every poll, so standard error keeps accumulating in
    // said until "first paint" appears or 20 seconds pass.
    QTRY_VERIFY_WITH_TIMEOUT((said += program.readAllStandardError()).contains("first paint"), 20000);
    EXPECT_EQ(readFile(workDir + "Pelorin"), "staged program");
    EXPECT_EQ(pending("PG_1_NAME"), "Pelorin");
    // The program is killed, not closed; the checks above only need a real start to have left the
    // staged file and its pending entry in place.
    program.kill();
    program.waitForFinished(5000);
}

TEST_F(StartupTest, AnAcceptedUpdateStartsTheUpdaterAndNoWindow)
{
    offerUpdate();
    ScriptedPrompterGuard prompts;
    prompts->enqueue(Prompter::Answer::Yes);
    EXPECT_EQ(RunPelorin({}, seams), 0);
    EXPECT_FALSE(windowShown);
    // No main window may exist at all, not even a hidden one.
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TfrmPhotoEdit *>(w), nullptr);
    ASSERT_EQ(launcher.calls().size(), 1);
    // The updater is started from the data folder with only the restart token as its argument.
    EXPECT_EQ(launcher.calls()[0].program, UpdaterProgram(photoDir));
    EXPECT_EQ(launcher.calls()[0].arguments, QStringList{kUpdaterRestartToken});
    // What the updater needs waits for it.
    EXPECT_EQ(readFile(workDir + "Pelorin"), "new program");
    EXPECT_EQ(pending("PG_1_NAME"), "Pelorin");
}

TEST_F(StartupTest, DeclinedOrUnstartableUpdatesLeaveNothingAndAreOfferedAgain)
{
    struct Case
    {
        const char *name;
        Prompter::Answer answer;
        bool updaterStarts;
        int messages; // besides the question
    };
    // Declined: the updater could start but is never asked to. Updater missing: the launcher
    // reports failure, so one error message follows the question. In both cases nothing may be
    // staged and nothing may be pending.
    for (const Case &c : {Case{"declined", Prompter::Answer::No, true, 0},
                          Case{"updater missing", Prompter::Answer::Yes, false, 1}}) {
        SCOPED_TRACE(c.name);
        // Each case gets fresh folders, a fresh server and fresh settings, so nothing from the
        // previous case carries over.
        TearDown();
        SetUp();
        offerUpdate();
        const QByteArray localBefore = readFile(photoDir + "Pelorin_Ver.ini");
        launcher.result = c.updaterStarts;
        ScriptedPrompterGuard prompts;
        prompts->enqueue(c.answer);
        EXPECT_EQ(RunPelorin({}, seams), 0);
        EXPECT_TRUE(windowShown);
        ASSERT_EQ(prompts->calls().size(), 1 + c.messages);
        EXPECT_EQ(prompts->calls()[0].text, kQuestion);
        if (c.messages) {
            EXPECT_EQ(prompts->calls()[1].icon, Prompter::Icon::Error);
        }
        EXPECT_EQ(workFiles(), QStringList{});
        EXPECT_EQ(pending("PG_CNT"), "0");
        // The local version list is unchanged, so the next start still sees an older version than
        // the server's and asks again.
        EXPECT_EQ(readFile(photoDir + "Pelorin_Ver.ini"), localBefore);

        // The next start offers it again.
        windowShown = false;
        prompts->enqueue(Prompter::Answer::Yes);
        launcher.result = true;
        // A second start within the same case, with the launcher now succeeding and the question
        // accepted.
        EXPECT_EQ(RunPelorin({}, seams), 0);
        EXPECT_FALSE(windowShown);
        EXPECT_EQ(prompts->calls().last().text, kQuestion);
        EXPECT_EQ(launcher.calls().last().arguments, QStringList{kUpdaterRestartToken});
    }
}

TEST_F(StartupTest, AStartDuringAnUpdateSaysSoAndEnds)
{
    QLockFile updater(ProgramLockFile());
    ASSERT_TRUE(updater.tryLock(0));
    // A short wait, so that acquiring the instance gives up quickly while the lock stays held.
    seams.updaterWaitMs = 200;
    ScriptedPrompterGuard prompts;
    EXPECT_EQ(RunPelorin({}, seams), 0);
    EXPECT_FALSE(windowShown);
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(prompts->calls()[0].icon, Prompter::Icon::Information);
    // No settings file is written, because this start ends before settings are touched.
    EXPECT_FALSE(QFile::exists(settingsFile()));
}

TEST(StartTokens, HaveTheFormsBothProgramsRelyOn)
{
    // The lengths are tied to the checks below: 10 for the restart form, 8 for the plain form, and
    // a shared tail of 7.
    EXPECT_EQ(kUpdaterRestartToken.size(), 10);
    EXPECT_EQ(kUpdaterPlainToken.size(), 8);
    EXPECT_EQ(kUpdaterTokenTail.size(), 7);
    EXPECT_TRUE(kUpdaterRestartToken.startsWith('/') && kUpdaterRestartToken.endsWith('^'));
    EXPECT_TRUE(kUpdaterRestartToken.at(1).isUpper());
    for (QChar ch : kUpdaterRestartToken.mid(2, 7))
        EXPECT_TRUE(ch.isLower());
    // The plain form is the restart form without its characters at positions 1 and 2: 1 + (10 − 3)
    // = 8 characters, which matches the size check above.
    EXPECT_EQ(kUpdaterPlainToken, kUpdaterRestartToken.left(1) + kUpdaterRestartToken.mid(3));
    EXPECT_TRUE(kUpdaterRestartToken.endsWith(kUpdaterTokenTail));
    EXPECT_TRUE(kUpdaterPlainToken.endsWith(kUpdaterTokenTail));
    // The restart form without its slash marks a restart; the plain form does not.
    const QString restartMark = kUpdaterRestartToken.mid(1);
    EXPECT_TRUE(kUpdaterRestartToken.contains(restartMark));
    EXPECT_FALSE(kUpdaterPlainToken.contains(restartMark));
}

class SingleInstanceTest : public ::testing::Test
{
public:
    QString path(const QString &name) const { return dir.path() + '/' + name; }
    QTemporaryDir dir;
};

TEST_F(SingleInstanceTest, OnlyTheActivateRequestRaisesTheWindow)
{
    SingleInstance first(path("lock"), path("socket"));
    ASSERT_EQ(first.acquire(0), SingleInstance::Outcome::First);
    // Group and others must not be able to use the socket; only the owner's permission bits may be
    // set.
    EXPECT_EQ(QFile::permissions(path("socket")) & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup),
              QFile::Permissions{});

    // Before the window exists a request is kept for it.
    EXPECT_TRUE(SingleInstance::requestActivation(path("socket"), 1000));
    // The request arrives through the event loop, so the count is polled until it reaches 1.
    QTRY_COMPARE(first.activationRequests(), 1);
    QWidget window;
    window.show();
    first.setWindow(&window);
    // Handing over the window does not add a request; the one kept before the window existed is
    // counted once.
    EXPECT_EQ(first.activationRequests(), 1);

    // Three messages that differ from the activation request only slightly (a longer word, another
    // word, other case); none of them may be counted.
    for (const QByteArray &other : {QByteArray("activatex"), QByteArray("quit"), QByteArray("ACTIVATE")}) {
        QLocalSocket socket;
        socket.connectToServer(path("socket"));
        ASSERT_TRUE(socket.waitForConnected(1000));
        socket.write(other);
        socket.waitForBytesWritten(1000);
        // Gives each message time to be read before the count is checked.
        QTest::qWait(100);
    }
    EXPECT_EQ(first.activationRequests(), 1);
    EXPECT_TRUE(SingleInstance::requestActivation(path("socket"), 1000));
    QTRY_COMPARE(first.activationRequests(), 2);
}

TEST_F(SingleInstanceTest, ALockHeldWithoutAnAnswerEndsTheWaitAsAnUpdate)
{
    // The updater holds the lock and does not listen.
    QLockFile updater(path("lock"));
    ASSERT_TRUE(updater.tryLock(0));
    SingleInstance start(path("lock"), path("socket"));
    // The lock is held and nobody answers on the socket, so after 300 ms acquire reports
    // UpdateRunning rather than a second instance.
    EXPECT_EQ(start.acquire(300), SingleInstance::Outcome::UpdateRunning);
    // Released within the wait (the updater's restart of the program).
    std::thread release([&] {
        QThread::msleep(300);
        updater.unlock();
    });
    // The thread releases the lock after about 300 ms, well inside the 10-second wait, so the same
    // object then becomes the first instance.
    EXPECT_EQ(start.acquire(10000), SingleInstance::Outcome::First);
    release.join();
}

// Two real programs on private folders.
TEST_F(SingleInstanceTest, ASecondProgramActivatesTheFirstAndEnds)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", path("config"));
    env.insert("XDG_DATA_HOME", path("data"));
    env.insert("XDG_RUNTIME_DIR", path("run"));
    QDir().mkpath(path("run"));
    QFile::setPermissions(path("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir().mkpath(path("config"));
    UpdateFixture::writeFile(path("config/user-dirs.dirs"),
                             "XDG_DOCUMENTS_DIR=\"" + path("docs").toUtf8() + "\"\n");
    // The real program's instance socket; once it exists, the first program is listening.
    const QString socket = path("run/Pelorin.instance");
    const auto start = [&](QProcess &p) {
        p.setProcessEnvironment(env);
        p.start(PELORIN_PROGRAM, {});
    };

    QProcess first;
    start(first);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket), 20000);
    // Settled: the first program's window has written what it writes at start
    // (the folders come first, before the window; its settings batch, which
    // marks the start with FirstExecute, comes when the window is made, and a
    // slow build can pause between the two).
    const QString settings = path("config/Velmora/pelorin.ini");
    QByteArray before;
    // Polls every 300 ms, up to 100 times (about 30 seconds), until two reads in a row are equal
    // and FirstExecute is present; before holds the last read.
    for (int i = 0; i < 100; ++i) {
        QTest::qWait(300);
        const QByteArray now = UpdateFixture::readFile(settings);
        if (now == before && now.contains("\nFirstExecute="))
            break;
        before = now;
    }
    ASSERT_TRUE(before.contains("\nFirstExecute=")) << before.constData();

    QProcess second;
    start(second);
    ASSERT_TRUE(second.waitForFinished(5000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    // The second program ended normally with 0 while the first kept running, and the settings file
    // is byte for byte unchanged, so the second start wrote nothing.
    EXPECT_EQ(QString::fromUtf8(UpdateFixture::readFile(settings)), QString::fromUtf8(before));

    // A crashed program's lock and socket are taken over.
    first.kill();
    first.waitForFinished(5000);
    QProcess third;
    start(third);
    // Still running after 1.5 seconds, so the third start took over the killed program's lock and
    // socket instead of ending as a second instance.
    EXPECT_FALSE(third.waitForFinished(1500));
    EXPECT_EQ(third.state(), QProcess::Running);
    third.kill();
    third.waitForFinished(5000);
}

} // namespace
