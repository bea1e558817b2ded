/*
 * Drives the updater window end to end in a private desktop from UpdaterTestEnv. Each test writes
 * a pending list and staged files, then builds TfrmPhotoUpdate with start arguments. It waits for
 * the scripted prompter's messages as the sign that the run reached a given point.
 * ScriptedPrompterGuard records every message box instead of showing it, and ScriptedLauncherGuard
 * records program starts, so a test can check that a refused or failed run starts nothing.
 * Clicking btnClose deletes the window, which turns the QPointer null, and that closing step is
 * also when the temporary folder is emptied.
 */
#include "updater/frmphotoupdate.h"
#include "updater/tests/updaterenv.h"

#include "appkit/common/launcher.h"
#include "appkit/common/starttokens.h"
#include "platform/core/inifile.h"
#include "platform/net/tests/testzip.h"
#include "platform/net/zipextract.h"
#include "platform/ui/scriptedprompter.h"

#include <QApplication>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The last message of a run with nothing left over; the mixed-result test checks that a word of it
// is absent from its final box.
const QString kDone = QStringLiteral("프로그램의 업데이트가 정상적으로 이루어졌습니다.");

// Message texts in the order the prompter received them.
QStringList texts(ScriptedPrompter &p)
{
    QStringList t;
    for (const auto &c : p.calls())
        t.append(c.text);
    return t;
}

// Shows the window and waits until the prompter saw `until`.
QPointer<TfrmPhotoUpdate> run(const QStringList &args, ScriptedPrompter &p, const QString &until)
{
    // The window may delete itself on its own, so callers hold a QPointer and test it before use.
    QPointer<TfrmPhotoUpdate> form = new TfrmPhotoUpdate(args);
    form->show();
    // Gtest's ASSERT macros need a void function, so a timeout here is only recorded and the
    // window is still returned; the awaited text is printed with the failure.
    EXPECT_TRUE(QTest::qWaitFor([&] { return texts(p).contains(until); }, 8000)) << qPrintable(until);
    return form;
}

} // namespace

// Each case gets a fresh environment whose list would apply a.txt, and none of the three may copy
// it, remove its staged source or start the program. The first two starts show one message only;
// the restart start with PG_CNT=0 shows the start message, the nothing-to-do message and kDone.
TEST(PhotoUpdateWindowTest, RefusedStartsAndEmptyListsTouchNothing)
{
    const struct
    {
        QStringList args;
        QByteArray count;
        QStringList messages;
    } cases[] = {
        {{}, "1", {"Pelorin의 Update를 위한 프로그램입니다.\r\n단독으로 실행될 수 없습니다."}},
        {{"/Tqwpelnz"}, "1", {"Pelorin의 Update를 위한 프로그램입니다.\r\n정상적으로 실행되지 않았습니다."}},
        {{kUpdaterRestartToken},
         "0",
         {"프로그램의 업데이트를 시작합니다.", "Update할 내용이 없습니다.", kDone}},
    };
    for (const auto &c : cases) {
        UpdaterTestEnv env;
        UpdaterTestEnv::write(env.temp() + "a.txt", "A");
        UpdaterTestEnv::write(env.home() + "Pelorin", "#!/bin/sh\n");
        // The count comes from the case; with "1" the entry is valid, so only the refused start
        // keeps a.txt where it is.
        env.writePending("PG_CNT=" + c.count + "\r\nPG_1_NAME=a.txt\r\nPG_1_TGTP=VLBaseDir\r\n");
        ScriptedPrompterGuard prompter;
        ScriptedLauncherGuard launcher;
        QPointer<TfrmPhotoUpdate> form = run(c.args, prompter.prompter(), c.messages.last());
        EXPECT_EQ(texts(prompter.prompter()), c.messages);
        // A refused start may already have deleted the window, hence the null check; a window that
        // stayed must not report Done.
        if (form) {
            EXPECT_FALSE(form->Done);
            form->btnClose->click();
        }
        // Polls until the deleting close has gone through the event loop.
        QTRY_VERIFY(form.isNull());
        EXPECT_TRUE(QFileInfo::exists(env.temp() + "a.txt"));
        EXPECT_FALSE(QFileInfo::exists(env.photoDir() + "a.txt"));
        EXPECT_TRUE(launcher->calls().isEmpty());
    }
}

// Stages the update through the real zip extractor, then starts with the restart token while the
// photo program's lock is held, and nothing may happen until the lock is released. The list mixes
// every outcome: applied entries 1 to 3, a refused absolute target (5), a refused name (6), a
// missing source (7), a copy blocked by a folder (8), an entry without a name (9) and the version
// list (10). Number 4 is absent although PG_CNT counts it.
TEST(PhotoUpdateWindowTest, WaitsForTheLockThenPutsTheUpdateInPlaceAndRestarts)
{
    UpdaterTestEnv env;
    const QString temp = env.temp();
    // The program put in place writes its argument count and then each argument, one per line, to
    // a file named started beside itself, so the test can see how it was launched.
    const QString program = "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/started\"\n";
    const QString work = env.path("zips/");
    QDir().mkpath(work);
    // Mode 0100755 makes it an executable regular file in the archive; the check further down
    // shows the replaced file keeps its old mode instead.
    ASSERT_TRUE(writeTestZip(work + "Pelorin.zip", {{"Pelorin", program.toUtf8(), 0100755}}));
    ASSERT_TRUE(writeTestZip(work + "t.zip", {{"card.tpl", QByteArray("TPL\0data", 8)}}));
    ASSERT_TRUE(writeTestZip(work + "evil.zip", {{"ok.txt", "x"}, {"../escaped.txt", "x"}}));
    ASSERT_TRUE(writeTestZip(work + "link.zip", {{"passwd", "/etc/passwd", 0120777}}));
    for (const char *zip : {"Pelorin.zip", "t.zip"})
        ASSERT_TRUE(net::extractZip(work + zip, temp).ok) << zip;
    // An entry climbing out with ../ and a symbolic-link entry (0120777) make extraction fail; the
    // checks below show neither archive left any file, not even the harmless ok.txt.
    for (const char *zip : {"evil.zip", "link.zip"})
        EXPECT_FALSE(net::extractZip(work + zip, temp).ok) << zip;
    EXPECT_FALSE(QFileInfo::exists(temp + "ok.txt"));
    EXPECT_FALSE(QFileInfo::exists(env.photoDir() + "escaped.txt"));
    EXPECT_FALSE(QFileInfo::exists(temp + "passwd"));

    UpdaterTestEnv::write(env.home() + "Pelorin", "old program");
    // Owner-only mode, so it differs from the archive's 0755.
    QFile::setPermissions(env.home() + "Pelorin", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QFile::Permissions oldMode = QFileInfo(env.home() + "Pelorin").permissions();
    UpdaterTestEnv::write(temp + "pic.png", "PNG");
    UpdaterTestEnv::write(temp + "blocked.txt", "B");
    UpdaterTestEnv::write(temp + "abs.txt", "X");
    // A file no entry names, which closing must delete.
    UpdaterTestEnv::write(temp + "leftover.tmp", "junk");
    UpdaterTestEnv::write(temp + "Pelorin_Ver.ini", "new list");
    // A folder with the file's name blocks its rename into place, so entry 8 fails but stays
    // pending.
    QDir().mkpath(env.photoDir() + "Help/blocked.txt");
    // The marker that closing copies into the emptied temporary folder.
    UpdaterTestEnv::write(env.home() + "$.$$$", "marker");
    env.writePending("PG_CNT=10\r\n"
                     "PG_1_NAME=Pelorin\r\nPG_1_TGTP=VLHomeDir\r\nPG_1_INFO=program\r\n"
                     "PG_2_NAME=card.tpl\r\nPG_2_TGTP=VLABTemplateDir\r\n"
                     "PG_3_NAME=pic.png\r\nPG_3_TGTP=..Image\\\r\n"
                     "PG_5_NAME=abs.txt\r\nPG_5_TGTP=/tmp/\r\n"
                     "PG_6_NAME=../x\r\nPG_6_TGTP=VLBaseDir\r\n"
                     "PG_7_NAME=missing.txt\r\nPG_7_TGTP=VLBaseDir\r\n"
                     "PG_8_NAME=blocked.txt\r\nPG_8_TGTP=VLHelpDir\r\nPG_8_INFO=help\r\n"
                     "PG_9_TGTP=VLBaseDir\r\n"
                     "PG_10_NAME=Pelorin_Ver.ini\r\nPG_10_TGTP=VLBaseDir\r\n");

    // While this lock is held the updater waits; 2.5 seconds without any message box show it
    // applied nothing.
    QLockFile photoRunning(env.photoDir() + kPhotoLockName);
    ASSERT_TRUE(photoRunning.tryLock(0));
    ScriptedPrompterGuard prompter;
    QPointer<TfrmPhotoUpdate> form = new TfrmPhotoUpdate({"x" + kUpdaterRestartToken});
    form->show();
    QTest::qWait(2500);
    EXPECT_TRUE(prompter->calls().isEmpty()) << "applied while the photo program still runs";
    EXPECT_EQ(UpdaterTestEnv::read(env.home() + "Pelorin"), "old program");

    photoRunning.unlock();
    // Two boxes: the start message and the final report.
    QTRY_COMPARE_WITH_TIMEOUT(prompter->calls().size(), 2, 5000);
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->Done);
    // Not a success: the blocked copy, the missing file and the refused
    // entries are named.
    for (const char *name : {"blocked.txt", "missing.txt", "abs.txt"})
        EXPECT_TRUE(texts(prompter.prompter()).last().contains(name)) << name;
    EXPECT_FALSE(texts(prompter.prompter()).last().contains("정상적으로"));
    // The photo program cannot start while the updater holds the lock.
    EXPECT_FALSE(photoRunning.tryLock(0));

    EXPECT_EQ(UpdaterTestEnv::read(env.home() + "Pelorin"), program.toUtf8());
    EXPECT_EQ(QFileInfo(env.home() + "Pelorin").permissions(), oldMode); // not the archive's 0755
    EXPECT_EQ(UpdaterTestEnv::read(env.albumDir() + "Template/card.tpl"), QByteArray("TPL\0data", 8));
    EXPECT_EQ(UpdaterTestEnv::read(env.photoDir() + "Image/pic.png"), "PNG");
    // Passes when /tmp/abs.txt is absent or holds anything but the staged X, so a file already
    // there does not fail the test.
    EXPECT_FALSE(QFileInfo::exists("/tmp/abs.txt") && UpdaterTestEnv::read("/tmp/abs.txt") == "X");
    // read gives an empty array for a missing file: the staged version list never reached the data
    // folder because entries were missing or refused.
    EXPECT_EQ(UpdaterTestEnv::read(env.photoDir() + "Pelorin_Ver.ini"), QByteArray());
    const QString log = form->memUpdate->toPlainText();
    // Entry 9 has no name, so its parentheses are empty.
    for (const char *dropped :
         {"entry 5 (abs.txt) dropped", "entry 6 (../x) dropped", "entry 7 (missing.txt) failed",
          "entry 9 () dropped", "blocked.txt: the target"})
        EXPECT_TRUE(log.contains(QString::fromUtf8(dropped))) << dropped;

    const IniFile list(env.photoDir() + "Pelorin_Env.ini");
    // The blocked copy waits for the next run; the version list does not, as
    // a file it records is gone: the next check fetches the update again.
    EXPECT_EQ(list.readString("UPDATE", "PG_CNT"), "1");
    // The blocked entry is renumbered to 1 and keeps its INFO.
    EXPECT_EQ(list.readString("UPDATE", "PG_1_NAME"), "blocked.txt");
    EXPECT_EQ(list.readString("UPDATE", "PG_1_INFO"), "help");
    // No second entry: the version list left the list.
    EXPECT_EQ(list.readString("UPDATE", "PG_2_NAME"), "");

    form->btnClose->click();
    QTRY_VERIFY(form.isNull());
    // Pending sources stay for the next run; the rest of the temporary folder goes.
    EXPECT_EQ(UpdaterTestEnv::read(temp + "blocked.txt"), "B");
    EXPECT_FALSE(QFileInfo::exists(temp + "Pelorin_Ver.ini"));
    EXPECT_FALSE(QFileInfo::exists(temp + "leftover.tmp"));
    // The marker came from the programs' folder, copied while closing.
    EXPECT_EQ(UpdaterTestEnv::read(temp + "$.$$$"), "marker");
    // The real launcher started the new program with exactly the restart marker.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(env.home() + "started"), 5000);
    // Count 1, then the only argument, the restart marker.
    QTRY_COMPARE(UpdaterTestEnv::read(env.home() + "started"), QByteArray("1\nzov\n"));
    // The lock is free again once the updater has ended.
    EXPECT_TRUE(photoRunning.tryLock(0));
}

// Renders the window off-screen with a filled log and progress bar and checks its fixed size,
// white body and rounded mask; setting VL_GRAB to a file path saves the picture for inspection.
TEST(PhotoUpdateWindowTest, LooksRight)
{
    UpdaterTestEnv env;
    ScriptedPrompterGuard prompter;
    TfrmPhotoUpdate form({kUpdaterPlainToken});
    // The form lives on the stack, so it must not delete itself when it closes.
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.memUpdate->appendPlainText(QStringLiteral("파일을 업데이트 중 입니다."));
    form.pgbTotalDown->setRange(0, 4);
    form.pgbTotalDown->setValue(3);
    SetRoundWindowRegion(&form, QRect(0, 0, form.width() + 1, form.height() + 1), 29);
    const QImage shot = form.grab().toImage();
    EXPECT_EQ(shot.size(), QSize(490, 251));
    EXPECT_EQ(shot.pixelColor(5, 100), QColor(Qt::white));
    EXPECT_FALSE(form.mask().contains(QPoint(0, 0))); // rounded corner
    if (qEnvironmentVariableIsSet("VL_GRAB"))
        shot.save(qEnvironmentVariable("VL_GRAB"));
}

// A temporary folder that is a link: the window says the file was not
// updated, and neither the update nor the closing touches the link's
// target.
TEST(PhotoUpdateWindowTest, ALinkedTemporaryFolderLeavesItsTargetAlone)
{
    UpdaterTestEnv env;
    const QString elsewhere = env.path("elsewhere/");
    UpdaterTestEnv::write(elsewhere + "a.txt", "the user's own file");
    UpdaterTestEnv::write(elsewhere + "b.doc", "another");
    ASSERT_TRUE(QDir(env.temp()).removeRecursively());
    // chopped(1) drops the trailing slash so the link itself takes the temporary folder's name.
    ASSERT_TRUE(QFile::link(env.path("elsewhere"), env.temp().chopped(1)));
    env.writePending("PG_CNT=1\r\nPG_1_NAME=a.txt\r\nPG_1_TGTP=VLBaseDir\r\n");
    ScriptedPrompterGuard prompter;
    ScriptedLauncherGuard launcher;
    QPointer<TfrmPhotoUpdate> form =
        run({kUpdaterPlainToken}, prompter.prompter(),
            QStringLiteral("다음 파일을 업데이트하지 못했습니다. 다음 업데이트 때 "
                           "다시 적용합니다.\r\na.txt"));
    ASSERT_TRUE(form);
    // The log says why nothing was applied.
    EXPECT_TRUE(form->memUpdate->toPlainText().contains(QStringLiteral("is a link")));
    form->btnClose->click();
    QTRY_VERIFY(form.isNull());
    EXPECT_EQ(UpdaterTestEnv::read(elsewhere + "a.txt"), "the user's own file");
    EXPECT_EQ(UpdaterTestEnv::read(elsewhere + "b.doc"), "another");
    EXPECT_FALSE(QFileInfo::exists(env.photoDir() + "a.txt"));
    // The list still counts its one entry for a later run.
    EXPECT_EQ(IniFile(env.photoDir() + "Pelorin_Env.ini").readString("UPDATE", "PG_CNT"), "1");
}

// The failure box tells entries that wait for the next run from those taken
// off the list, which no run will apply.
TEST(PhotoUpdateWindowTest, TheFailureBoxNamesWhatStaysPendingAndWhatWasDropped)
{
    UpdaterTestEnv env;
    UpdaterTestEnv::write(env.temp() + "blocked.txt", "B");
    QDir().mkpath(env.photoDir() + "Help/blocked.txt"); // the copy cannot land
    env.writePending("PG_CNT=4\r\n"
                     "PG_1_NAME=blocked.txt\r\nPG_1_TGTP=VLHelpDir\r\n"
                     "PG_2_NAME=abs.txt\r\nPG_2_TGTP=/tmp/\r\n"
                     "PG_3_NAME=gone.txt\r\nPG_3_TGTP=VLBaseDir\r\n"
                     "PG_4_TGTP=VLBaseDir\r\n");
    UpdaterTestEnv::write(env.temp() + "abs.txt", "X");
    ScriptedPrompterGuard prompter;
    ScriptedLauncherGuard launcher;
    QPointer<TfrmPhotoUpdate> form = new TfrmPhotoUpdate({kUpdaterPlainToken});
    form->show();
    QTRY_COMPARE_WITH_TIMEOUT(prompter->calls().size(), 2, 8000);
    ASSERT_TRUE(form);
    // Any failure gives the error icon.
    EXPECT_EQ(prompter->calls().last().icon, Prompter::Icon::Error);
    // Sections are separated by a blank line: kept pending, missing from the temporary folder,
    // refused. Each heading line is followed by its names, comma-separated, and the nameless entry
    // shows as #4.
    const QStringList parts = texts(prompter.prompter()).last().split(QStringLiteral("\r\n\r\n"));
    ASSERT_EQ(parts.size(), 3) << texts(prompter.prompter()).last().toStdString();
    const struct
    {
        QString says;
        QString names;
    } expected[] = {
        {QStringLiteral("다음 파일을 업데이트하지 못했습니다. 다음 업데이트 때 다시 적용합니다."),
         QStringLiteral("blocked.txt")},
        {QStringLiteral("다음 파일은 임시 폴더에 없어 적용하지 못했습니다. 업데이트 목록에서 삭제했습니다."),
         QStringLiteral("gone.txt")},
        {QStringLiteral("다음 항목은 파일 이름이나 대상 폴더가 잘못되어 적용하지 않습니다. 업데이트 목록에서 "
                        "삭제했습니다."),
         QStringLiteral("abs.txt, #4")},
    };
    for (qsizetype i = 0; i < parts.size(); ++i)
        EXPECT_EQ(parts[i], expected[i].says + QStringLiteral("\r\n") + expected[i].names);
    // What the box says stays pending is what the list holds.
    const IniFile list(env.photoDir() + "Pelorin_Env.ini");
    EXPECT_EQ(list.readString("UPDATE", "PG_CNT"), "1");
    EXPECT_EQ(list.readString("UPDATE", "PG_1_NAME"), "blocked.txt");
    form->btnClose->click();
    QTRY_VERIFY(form.isNull());
}

// Without the documents' temporary folder, closing empties the programs'
// own "Temp" folder instead.
TEST(PhotoUpdateWindowTest, ClosingFallsBackToTheProgramsOwnTempFolder)
{
    UpdaterTestEnv env;
    // Without the documents' temporary folder, cleanupFolder() falls back to home + "Temp/".
    ASSERT_TRUE(QDir(env.temp()).removeRecursively());
    const QString ownTemp = env.home() + "Temp/";
    UpdaterTestEnv::write(ownTemp + "leftover.tmp", "junk");
    QDir().mkpath(ownTemp + "kept folder");
    UpdaterTestEnv::write(env.home() + "$.$$$", "marker");
    // The source is missing, so the run ends with a failure report yet Done is still set.
    env.writePending("PG_CNT=1\r\nPG_1_NAME=gone.txt\r\nPG_1_TGTP=VLBaseDir\r\n");
    ScriptedPrompterGuard prompter;
    ScriptedLauncherGuard launcher;
    QPointer<TfrmPhotoUpdate> form = new TfrmPhotoUpdate({kUpdaterPlainToken});
    form->show();
    QTRY_COMPARE_WITH_TIMEOUT(prompter->calls().size(), 2, 8000);
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->Done);
    form->btnClose->click();
    QTRY_VERIFY(form.isNull());
    EXPECT_FALSE(QFileInfo::exists(ownTemp + "leftover.tmp"));
    // Sub-folders survive the emptying.
    EXPECT_TRUE(QFileInfo(ownTemp + "kept folder").isDir());
    EXPECT_EQ(UpdaterTestEnv::read(ownTemp + "$.$$$"), "marker");
    // Closing does not create the documents' temporary folder again.
    EXPECT_FALSE(QFileInfo::exists(env.temp()));
}
