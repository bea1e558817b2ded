/*
 * Tests the pending-list functions directly, without the window. It covers folder discovery
 * through UpdateFolders::current(), the token table of TargetFolderOf, and ApplyPendingList on odd
 * counts, a blocked copy that holds back the version list, and a linked temporary folder.
 * testFolders builds the same folders current() would find in that environment, and each test
 * passes them in explicitly.
 */
#include "updater/pendingupdates.h"
#include "updater/tests/updaterenv.h"

#include "platform/core/inifile.h"

#include <gtest/gtest.h>

namespace {

UpdateFolders testFolders(const UpdaterTestEnv &env)
{
    // docs carries its trailing slash like the other folders.
    return {env.path(QStringLiteral("docs/")), env.photoDir(), env.albumDir(), env.home()};
}

} // namespace

TEST(UpdateFoldersTest, ComeFromDocumentsAndHomePath)
{
    UpdaterTestEnv env;
    // current() reads the documents folder and HomePath from the files UpdaterTestEnv wrote.
    const UpdateFolders f = UpdateFolders::current();
    EXPECT_EQ(f.photoData, env.photoDir());
    EXPECT_EQ(f.albumData, env.albumDir());
    EXPECT_EQ(f.photoHome, env.home());
    EXPECT_EQ(f.pendingList(), env.photoDir() + "Pelorin_Env.ini");
}

TEST(TargetFolderTest, EveryRowFirstMatchWinsAndEscapesAreRefused)
{
    UpdaterTestEnv env;
    const UpdateFolders f = testFolders(env);
    const QString photo = env.photoDir();
    const QString album = env.albumDir();
    QDir().mkpath(photo + "Image");
    // The link lies inside Image, so "..Image\out\" is below the data folder by its text but
    // outside it once the link is followed.
    QFile::link(env.path("home"), photo + "Image/out"); // a link leading outside the data folder
    const struct
    {
        const char *token;
        QString folder; // "" refused
    } cases[] = {
        {"VLHomeDir", env.home()},
        {"VLBaseDir", photo},
        {"VLTempDir", photo + "Temp/"},
        {"VLTemplateDir", photo + "Template/"},
        {"VLHelpDir", photo + "Help/"},
        {"VLImageDir", photo + "Image/"},
        {"VLABHomeDir", env.home()},
        {"VLABBaseDir", album},
        {"VLABTempDir", album + "Temp/"},
        {"VLABTemplateDir", album + "Template/"},
        {"VLABHelpDir", album + "Help/"},
        {"VLABImageDir", album + "Image/"},
        {"xxVLHelpDirVLBaseDir", photo}, // the table's order decides, not the text's
        {"..Image\\", photo + "Image/"},
        {"..Image\\Sub\\", photo + "Image/Sub/"},
        {"..", photo},
        {"..VLHomeDir", photo + "VLHomeDir/"}, // ".." comes first
        {"..\\..\\..\\", ""},
        {"..Image\\..\\..\\x\\", ""},
        {"..Image\\out\\", ""},
        {"/tmp/", ""},
        {"C:\\Program Files\\", ""},
        {"", ""},
        {"vlhomedir", ""}, // case-sensitive
    };
    // Each token is checked on its own, so one refusal cannot hide another.
    for (const auto &c : cases)
        EXPECT_EQ(TargetFolderOf(QString::fromUtf8(c.token), f), c.folder) << c.token;
}

TEST(ApplyPendingListTest, CountThatIsNoNumberOrHugeIsBoundedByTheEntries)
{
    // A count that is no number, the largest int and a negative number: entries 1 and 7 are still
    // found, so the count does not limit the search, and the gap from 2 to 6 is skipped.
    for (const QByteArray &count : {QByteArray("abc"), QByteArray("2147483647"), QByteArray("-4")}) {
        UpdaterTestEnv env;
        UpdaterTestEnv::write(env.temp() + "a.txt", "A");
        UpdaterTestEnv::write(env.temp() + "b.txt", "B");
        env.writePending("PG_CNT=" + count +
                         "\r\nPG_1_NAME=a.txt\r\nPG_1_TGTP=VLBaseDir\r\n"
                         "PG_7_NAME=b.txt\r\nPG_7_TGTP=VLHelpDir\r\n");
        QStringList log;
        const ApplyResult r = ApplyPendingList(testFolders(env), [&](const QString &l) { log.append(l); });
        EXPECT_EQ(r.updated, (QStringList{"a.txt", "b.txt"})) << count.constData();
        EXPECT_EQ(UpdaterTestEnv::read(env.photoDir() + "Help/b.txt"), "B");
        // Only the huge count goes unlogged; the other two are reported once each.
        EXPECT_EQ(log.filter("PG_CNT").size(), count == "2147483647" ? 0 : 1) << count.constData();
        // Both entries applied, so the list is rewritten with count 0.
        EXPECT_EQ(IniFile(env.photoDir() + "Pelorin_Env.ini").readString("UPDATE", "PG_CNT"), "0");
    }
}

// First run: the blocked a.txt keeps the version list waiting, so the old list stays and both
// remain pending, INFO included. The second run, with the blocking folder gone, applies both in
// list order.
TEST(ApplyPendingListTest, VersionListWaitsForEveryOtherEntry)
{
    UpdaterTestEnv env;
    UpdaterTestEnv::write(env.temp() + "a.txt", "A");
    UpdaterTestEnv::write(env.temp() + "Pelorin_Ver.ini", "new list");
    UpdaterTestEnv::write(env.photoDir() + "Pelorin_Ver.ini", "old list");
    QDir().mkpath(env.photoDir() + "Help/a.txt"); // blocks the copy
    env.writePending("PG_CNT=2\r\nPG_1_NAME=a.txt\r\nPG_1_TGTP=VLHelpDir\r\nPG_1_INFO=help\r\n"
                     "PG_2_NAME=Pelorin_Ver.ini\r\nPG_2_TGTP=VLBaseDir\r\n");
    const UpdateFolders f = testFolders(env);
    ApplyResult r = ApplyPendingList(f, [](const QString &) {});
    EXPECT_EQ(r.failed, QStringList{"a.txt"});
    EXPECT_EQ(r.pendingNames, (QStringList{"a.txt", "Pelorin_Ver.ini"}));
    EXPECT_EQ(UpdaterTestEnv::read(env.photoDir() + "Pelorin_Ver.ini"), "old list");
    const IniFile list(f.pendingList());
    EXPECT_EQ(list.readString("UPDATE", "PG_CNT"), "2");
    EXPECT_EQ(list.readString("UPDATE", "PG_1_INFO"), "help");

    // The next run, with the way clear, puts both in place.
    QDir().rmdir(env.photoDir() + "Help/a.txt");
    r = ApplyPendingList(f, [](const QString &) {});
    EXPECT_EQ(r.updated, (QStringList{"a.txt", "Pelorin_Ver.ini"}));
    EXPECT_EQ(UpdaterTestEnv::read(env.photoDir() + "Pelorin_Ver.ini"), "new list");
    // A staged source is removed from the temporary folder once its copy is in place.
    EXPECT_FALSE(QFileInfo::exists(env.temp() + "a.txt"));
}

// The files are copied out of the temporary folder and deleted there; when
// that folder is a link, its target is not the program's and is left
// alone: nothing is copied or deleted, the list stays for a later run.
TEST(ApplyPendingListTest, ALinkedTemporaryFolderIsRefusedWithItsTargetLeftAlone)
{
    UpdaterTestEnv env;
    const QString elsewhere = env.path("elsewhere/");
    UpdaterTestEnv::write(elsewhere + "a.txt", "the user's own file");
    ASSERT_TRUE(QDir(env.temp()).removeRecursively());
    ASSERT_TRUE(QFile::link(env.path("elsewhere"), env.temp().chopped(1)));
    const QByteArray pending = "PG_CNT=1\r\nPG_1_NAME=a.txt\r\nPG_1_TGTP=VLBaseDir\r\n";
    env.writePending(pending);
    QStringList log;
    const ApplyResult r = ApplyPendingList(testFolders(env), [&](const QString &l) { log.append(l); });
    EXPECT_FALSE(r.nothingToDo);
    EXPECT_EQ(r.failed, QStringList{"a.txt"});
    EXPECT_TRUE(r.updated.isEmpty());
    EXPECT_EQ(r.pendingNames, QStringList{"a.txt"});
    EXPECT_EQ(UpdaterTestEnv::read(elsewhere + "a.txt"), "the user's own file");
    EXPECT_FALSE(QFileInfo::exists(env.photoDir() + "a.txt"));
    // The list is byte for byte what was written, so it was not even rewritten.
    EXPECT_EQ(UpdaterTestEnv::read(env.photoDir() + "Pelorin_Env.ini"), "[UPDATE]\r\n" + pending);
    // One log line reports the link.
    EXPECT_EQ(log.filter("링크입니다").size(), 1);
}
