// The update client's checks: the version lists, what is fetched and asked.
#include "photosheet/update/tests/updatefixture.h"

#include "platform/core/savefile.h"
#include "platform/core/settingsstore.h"
#include "platform/testmain/fulldisk.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <algorithm>
#include <cerrno>

namespace {

// Neither the automatic check nor the manual update asks the server anything when the root cannot
// be used. The check fails silently and the manual update shows one message.
TEST_F(UpdateClientTest, WithoutAServerRootNothingGoesOnTheNetwork)
{
    struct Case
    {
        const char *name;
        std::function<void(UpdateClientTest &)> setup;
    };
    const QList<Case> cases = {
        {"shipped list, no root configured", [](UpdateClientTest &) {}},
        {"empty root",
         [](UpdateClientTest &t) {
             // The root is written raw here, not through scrambled().
             t.writeFile(t.photoDir + "Pelorin_Ver.ini", "[DGNF_ENV]\r\nSRC_ROOT=\r\n");
         }},
        {"not hex",
         [](UpdateClientTest &t) {
             t.writeFile(t.photoDir + "Pelorin_Ver.ini", "[DGNF_ENV]\r\nSRC_ROOT=zz\r\n");
         }},
        {"not http", [](UpdateClientTest &t) { t.writeLocal("1", {}, "ftp://127.0.0.1/"); }},
        {"no trailing slash", [](UpdateClientTest &t) { t.writeLocal("1", {}, t.root() + "Pelorin"); }},
    };
    // Without a built-in root, the first case has nothing to fall back on.
    ASSERT_TRUE(UpdateClient::builtInRoot().isEmpty());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from no local list, so cases do not carry into each other.
        QFile::remove(photoDir + "Pelorin_Ver.ini");
        c.setup(*this);
        ScriptedPrompterGuard guard;
        EXPECT_FALSE(client->CheckForUpdates(true));
        EXPECT_TRUE(guard->calls().isEmpty());
        EXPECT_FALSE(client->UpdateNow());
        ASSERT_EQ(guard->calls().size(), 1);
        EXPECT_EQ(guard->calls()[0].text, kNoEnvironment);
        EXPECT_TRUE(server->requests().isEmpty());
    }
    // The same holds with false as the argument after the last case.
    EXPECT_FALSE(client->CheckForUpdates(false));
}

// Each failure of the version list stops both paths before the program archive is asked for, and
// leaves the local list byte for byte as it was. Only the manual update speaks, with the case's
// caption and a text that starts with its message.
TEST_F(UpdateClientTest, VersionListFailuresEndTheCheckWithTheirMessages)
{
    struct Case
    {
        const char *name;
        std::function<void(UpdateClientTest &)> setup;
        QString caption, message; // of the manual update (the automatic check says nothing)
    };
    const QString list = "Pelorin/PG/Pelorin_Ver.zip";
    const QList<Case> cases = {
        {"server refuses", [&](UpdateClientTest &t) { t.server->status("/" + list, 404); }, "오류",
         "업데이트 서버에 연결할 수 없습니다."},
        {"transfer stalls",
         [&](UpdateClientTest &t) {
             t.server->stall("/" + list, 10);
             // Long enough for the request before the stall on a loaded
             // machine (or under the sanitizers).
             t.client->Transfer.inactivityTimeoutMs = 1000;
         },
         "안내", kStopped},
        {"not an archive", [&](UpdateClientTest &t) { t.writeFile(t.site + "/" + list, "<html>"); }, "오류",
         kUnreadableList},
        {"archive without the list",
         [&](UpdateClientTest &t) {
             // the staged list of an earlier check is not taken for the server's
             t.writeFile(t.workDir + "Pelorin_Ver.ini", "[DGNF_ENV]\r\nPG_DATE=9\r\nPG_CNT=1\r\nPG_1=S\r\n");
             ASSERT_TRUE(writeTestZip(t.site + "/" + list, {{"readme.txt", "x"}}));
         },
         "오류", kUnreadableList},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // TearDown and SetUp give each case a new client and server over the same folders, so
        // files of the previous case stay.
        TearDown();
        SetUp();
        writeLocal("1", section("S", {program("1", "1")}));
        const QByteArray localBefore = readFile(photoDir + "Pelorin_Ver.ini");
        publishList("2", {"S"}, section("S", {program("2", "2")}));
        publishArchive("PG/Pelorin.zip", {{"Pelorin", "new"}});
        c.setup(*this);
        ScriptedPrompterGuard guard;
        EXPECT_FALSE(client->CheckForUpdates(true));
        EXPECT_TRUE(guard->calls().isEmpty());
        EXPECT_FALSE(client->UpdateNow());
        ASSERT_EQ(guard->calls().size(), 1);
        EXPECT_EQ(guard->calls()[0].caption, c.caption);
        // Only a prefix is checked, so the message may carry more text after it.
        EXPECT_TRUE(guard->calls()[0].text.startsWith(c.message)) << guard->calls()[0].text.toStdString();
        EXPECT_EQ(requestsFor("/PG/Pelorin.zip"), 0);
        EXPECT_EQ(readFile(photoDir + "Pelorin_Ver.ini"), localBefore);
    }
}

// A list whose PG_UPDATE is not OK ends the check, and the settings store's PGUpdate then reads 2.
TEST_F(UpdateClientTest, AListNotMarkedOkIsNotedInTheSettings)
{
    writeLocal("1", {});
    QDir().mkpath(site + "/Pelorin/PG");
    ASSERT_TRUE(
        writeTestZip(site + "/Pelorin/PG/Pelorin_Ver.zip",
                     {{"Pelorin_Ver.ini", "[DGNF_ENV]\r\nPG_UPDATE=STOP\r\nPG_CNT=0\r\nPG_DATE=1\r\n"}}));
    ScriptedPrompterGuard guard;
    EXPECT_FALSE(client->CheckForUpdates(true));
    const auto store = SettingsStore::open("Software\\Velmora\\Pelorin", false);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->readInteger("PGUpdate"), 2);
}

// Equal entry dates with a higher version are fetched by the automatic check. The pair is chosen
// so that plain text comparison would put "1.2.10" below "1.2.9".
TEST_F(UpdateClientTest, AutomaticCheckFetchesAHigherVersionOnEqualDatesAndStagesTheList)
{
    writeLocal("20240101", section("PROGRAM", {program("1.2.9", "20240301")}));
    const QByteArray localBefore = readFile(photoDir + "Pelorin_Ver.ini");
    publishList("20240301", {"PROGRAM"}, section("PROGRAM", {program("1.2.10", "20240301")}));
    // Only the listed file is taken from an archive.
    publishArchive("PG/Pelorin.zip", {{"Pelorin", "new program", 0100755},
                                      {"Pelorin_Ver.ini", "[DGNF_ENV]\r\nPG_DATE=planted\r\n"},
                                      {"Pelorin_Env.ini", "[UPDATE]\r\nPG_CNT=9\r\n"}});

    ScriptedPrompterGuard guard;
    guard->enqueue(Prompter::Answer::Yes);
    EXPECT_TRUE(client->CheckForUpdates(true));
    EXPECT_TRUE(client->UpdatePending);
    EXPECT_TRUE(client->RestartAfterUpdate);
    // One entry is counted while the pending list holds two, the second being the version list.
    EXPECT_EQ(client->UpdateEntryCount, 1);
    ASSERT_EQ(guard->calls().size(), 1);
    EXPECT_EQ(guard->calls()[0].text, kQuestion);

    EXPECT_EQ(readFile(workDir + "Pelorin"), "new program");
    EXPECT_EQ(pending("PG_CNT"), "2");
    EXPECT_EQ(pending("PG_1_NAME"), "Pelorin");
    EXPECT_EQ(pending("PG_1_SRCP"), "PG/Pelorin.zip");
    EXPECT_EQ(pending("PG_1_TGTP"), "VLHomeDir");
    EXPECT_EQ(pending("PG_1_INFO"), "사진 프로그램");
    EXPECT_EQ(pending("PG_2_NAME"), "Pelorin_Ver.ini");
    EXPECT_EQ(pending("PG_2_TGTP"), "VLBaseDir");
    // The local list changes only when the updater puts the staged one in place.
    EXPECT_EQ(readFile(photoDir + "Pelorin_Ver.ini"), localBefore);
    // The staged list takes the server's version and stamp but keeps a root.
    EXPECT_EQ(staged("PROGRAM", "1_VERX"), "1.2.10");
    EXPECT_EQ(staged("DGNF_ENV", "PG_DATE"), "20240301");
    EXPECT_FALSE(staged("DGNF_ENV", "SRC_ROOT").isEmpty());
    // The server saw the root as the referrer of the last request.
    EXPECT_EQ(server->referers().last(), root().toUtf8());
    // The archive's other members, including ones named like the client's own lists, were not
    // extracted: the work folder holds just these four.
    EXPECT_EQ(QDir(workDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"Pelorin", "Pelorin.zip", "Pelorin_Ver.ini", "Pelorin_Ver.zip"}));
}

// An archive the disk cannot hold whole is a failed download, not a
// complete one: nothing of it is staged or listed for the updater, and the
// user reads which file and why beside the name not fetched.  The archive
// is smaller than a write buffer, which a plain QSaveFile commits cut.
TEST_F(UpdateClientTest, AnArchiveTheDiskCannotHoldIsAFailedDownloadWithItsReason)
{
    writeLocal("20240101", section("PROGRAM", {program("1.2.9", "20240301")}));
    publishList("20240301", {"PROGRAM"}, section("PROGRAM", {program("1.2.10", "20240301")}));
    // Random bytes from a fixed seed compress to an archive over 8192 bytes, which is checked
    // below.
    QByteArray noise(12000, Qt::Uninitialized);
    // fillRange writes size / 4 words: 12000 / 4 = 3000 quint32 values fill the buffer exactly.
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    publishArchive("PG/Pelorin.zip", {{"Pelorin", noise, 0100755}});
    ASSERT_GT(QFileInfo(site + "/PG/Pelorin.zip").size(), 8192);

    ScriptedPrompterGuard guard;
    {
        const FullDisk disk(4096);
        EXPECT_FALSE(client->CheckForUpdates(true));
    }
    EXPECT_FALSE(client->UpdatePending);
    ASSERT_EQ(guard->calls().size(), 1);
    const QString told = guard->calls()[0].text;
    // The message names the failure, the file, the archive's path and the reason for EFBIG.
    for (const QString &said :
         {kNotFetched, QStringLiteral("Pelorin"), workDir + "Pelorin.zip", FileFailureReason(EFBIG)})
        EXPECT_TRUE(told.contains(said)) << told.toStdString();
    // Neither the cut archive nor an extracted file is left behind, and nothing is pending.
    EXPECT_FALSE(QFile::exists(workDir + "Pelorin.zip"));
    EXPECT_FALSE(QFile::exists(workDir + "Pelorin"));
    EXPECT_EQ(pending("PG_CNT"), "0");
    EXPECT_EQ(local("PROGRAM", "1_VERX"), "1.2.9");
}

// The manual update fetches nothing when only the version differs, yet records the server's list
// in the local one. A second run with the same stamp reports up to date, while the automatic check
// still fetches an entry whose date has moved.
TEST_F(UpdateClientTest, ManualUpdateComparesDatesOnlyAndRecordsWhatIsInPlace)
{
    writeLocal("20240101", section("PROGRAM", {program("1.2.9", "20240301")}));
    publishList("20240301", {"PROGRAM"}, section("PROGRAM", {program("1.2.10", "20240301")}));
    publishArchive("PG/Pelorin.zip", {{"Pelorin", "new program"}});

    ScriptedPrompterGuard guard;
    EXPECT_FALSE(client->UpdateNow());
    EXPECT_FALSE(client->UpdatePending);
    EXPECT_TRUE(guard->calls().isEmpty());
    EXPECT_EQ(requestsFor("/PG/Pelorin.zip"), 0);
    EXPECT_EQ(local("PROGRAM", "1_VERX"), "1.2.10");
    EXPECT_EQ(local("DGNF_ENV", "PG_DATE"), "20240301");
    EXPECT_EQ(pending("PG_CNT"), "0");
    // A manual update that fetched nothing writes no staged list.
    EXPECT_FALSE(QFile::exists(workDir + "Pelorin_Ver.ini"));

    // Same stamp now: the manual update stops, the automatic check still walks.
    EXPECT_FALSE(client->UpdateNow());
    ASSERT_EQ(guard->calls().size(), 1);
    EXPECT_EQ(guard->calls()[0].text, kUpToDate);
    // The list stamp stays the same; only the entry's date moves.
    publishList("20240301", {"PROGRAM"}, section("PROGRAM", {program("1.3", "20240401")}));
    guard->enqueue(Prompter::Answer::Yes);
    EXPECT_TRUE(client->CheckForUpdates(true));
    EXPECT_EQ(requestsFor("/PG/Pelorin.zip"), 2); // HEAD and GET
    EXPECT_EQ(pending("PG_1_NAME"), "Pelorin");
}

// A changed entry date is fetched at once, with no question. With RestartChecked off,
// RestartAfterUpdate stays off, and the local entry keeps its old date.
TEST_F(UpdateClientTest, ManualUpdateFetchesChangedDatesWithoutAsking)
{
    writeLocal("20240101", section("PROGRAM", {program("1.2.9", "20240101")}));
    publishList("20240301", {"PROGRAM"}, section("PROGRAM", {program("1.2.9", "20240301")}));
    publishArchive("PG/Pelorin.zip", {{"Pelorin", "rebuilt"}});
    ScriptedPrompterGuard guard;
    client->RestartChecked = false;
    EXPECT_TRUE(client->UpdateNow());
    EXPECT_TRUE(guard->calls().isEmpty());
    EXPECT_TRUE(client->UpdatePending);
    EXPECT_FALSE(client->RestartAfterUpdate);
    EXPECT_EQ(pending("PG_CNT"), "2");
    EXPECT_EQ(readFile(workDir + "Pelorin"), "rebuilt");
    EXPECT_EQ(local("PROGRAM", "1_DATE"), "20240101");
}

// The updater's own file is written straight into the data folder as an executable and recorded in
// the local list. Nothing is left in the work folder or pending, so the check returns false.
TEST_F(UpdateClientTest, TheUpdaterIsReplacedAtOnceAndNotListed)
{
    writeLocal("20240101",
               section("TOOLS", {program("1.0", "20240101", "PelorinUpdate", "PG/PelorinUpdate.zip")}));
    writeFile(photoDir + "PelorinUpdate", "old updater");
    publishList("20240301", {"TOOLS"},
                section("TOOLS", {program("1.1", "20240301", "PelorinUpdate", "PG/PelorinUpdate.zip")}));
    publishArchive("PG/PelorinUpdate.zip", {{"PelorinUpdate", "new updater", 0100755}});

    ScriptedPrompterGuard guard;
    EXPECT_FALSE(client->CheckForUpdates(true)); // nothing waits for the updater
    EXPECT_TRUE(guard->calls().isEmpty());
    EXPECT_EQ(readFile(photoDir + "PelorinUpdate"), "new updater");
    EXPECT_TRUE(QFileInfo(photoDir + "PelorinUpdate").isExecutable());
    EXPECT_FALSE(QFile::exists(workDir + "PelorinUpdate"));
    EXPECT_EQ(pending("PG_CNT"), "0");
    EXPECT_EQ(local("TOOLS", "1_VERX"), "1.1");
    EXPECT_EQ(local("DGNF_ENV", "PG_DATE"), "20240301");
}

// The progress count moves over the three sections the server list names, from 0/3 to 3/3.
TEST_F(UpdateClientTest, ProgressCountsTheSections)
{
    writeLocal("1", {});
    publishList("2", {"A", "B", "C"}, section("A", {}) + section("B", {}) + section("C", {}));
    QStringList seen;
    // The filter hooks each progress window when it is first shown, and records its count label
    // whenever the bar's value changes.
    struct Filter : QObject
    {
        QStringList *seen;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::Show)
                if (auto *f = qobject_cast<TfrmUpdate *>(o); f && !f->property("watched").toBool()) {
                    f->setProperty("watched", true);
                    QObject::connect(f->pgbTotalDown, &QProgressBar::valueChanged, f,
                                     [this, f] { seen->append(f->lblTotal->text()); });
                }
            // Returning false lets every event go on to its target.
            return false;
        }
    } filter;
    filter.seen = &seen;
    qApp->installEventFilter(&filter);
    ScriptedPrompterGuard guard;
    EXPECT_FALSE(client->CheckForUpdates(true));
    // The filter is removed before it goes out of scope at the end of the test.
    qApp->removeEventFilter(&filter);
    EXPECT_EQ(seen, (QStringList{"0/3", "1/3", "2/3", "3/3"}));
}

} // namespace
