#include "photosheet/update/tests/updatefixture.h"

#include "platform/core/settingsstore.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace {

const QString kQuestion = "업데이트 된 내용이 있습니다. 업데이트를 진행하시겠습니까?";
const QString kNoEnvironment = "업데이트를 위한 환경파일을 로드할 수 없습니다.";
const QString kUpToDate = "이미 최신버전으로 업데이트 되어 있습니다.";
const QString kStopped = "프로그램 다운로드가 중지되었습니다..";
const QString kUnreadableList = "업데이트 서버의 버전 목록을 읽을 수 없습니다.";
const QString kNotFetched = "다음 파일을 업데이트 서버에서 받지 못했습니다.";

QStringList program(const QString &version, const QString &date, const QString &name = "Pelorin",
                    const QString &source = "PG/Pelorin.zip", const QString &target = "VLHomeDir")
{
    return {name, version, date, source, target, "사진 프로그램"};
}

using UpdateClientTest = UpdateFixture;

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
             t.writeFile(t.photoDir + "Pelorin_Ver.ini", "[DGNF_ENV]\r\nSRC_ROOT=\r\n");
         }},
        {"not hex",
         [](UpdateClientTest &t) {
             t.writeFile(t.photoDir + "Pelorin_Ver.ini", "[DGNF_ENV]\r\nSRC_ROOT=zz\r\n");
         }},
        {"not http", [](UpdateClientTest &t) { t.writeLocal("1", {}, "ftp://127.0.0.1/"); }},
        {"no trailing slash", [](UpdateClientTest &t) { t.writeLocal("1", {}, t.root() + "Pelorin"); }},
    };
    ASSERT_TRUE(UpdateClient::builtInRoot().isEmpty());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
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
    EXPECT_FALSE(client->CheckForUpdates(false));
}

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
        EXPECT_TRUE(guard->calls()[0].text.startsWith(c.message)) << guard->calls()[0].text.toStdString();
        EXPECT_EQ(requestsFor("/PG/Pelorin.zip"), 0);
        EXPECT_EQ(readFile(photoDir + "Pelorin_Ver.ini"), localBefore);
    }
}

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
    EXPECT_EQ(staged("PROGRAM", "1_VERX"), "1.2.10");
    EXPECT_EQ(staged("DGNF_ENV", "PG_DATE"), "20240301");
    EXPECT_FALSE(staged("DGNF_ENV", "SRC_ROOT").isEmpty());
    EXPECT_EQ(server->referers().last(), root().toUtf8());
    EXPECT_EQ(QDir(workDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"Pelorin", "Pelorin.zip", "Pelorin_Ver.ini", "Pelorin_Ver.zip"}));
}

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
    EXPECT_FALSE(QFile::exists(workDir + "Pelorin_Ver.ini"));

    // Same stamp now: the manual update stops, the automatic check still walks.
    EXPECT_FALSE(client->UpdateNow());
    ASSERT_EQ(guard->calls().size(), 1);
    EXPECT_EQ(guard->calls()[0].text, kUpToDate);
    publishList("20240301", {"PROGRAM"}, section("PROGRAM", {program("1.3", "20240401")}));
    guard->enqueue(Prompter::Answer::Yes);
    EXPECT_TRUE(client->CheckForUpdates(true));
    EXPECT_EQ(requestsFor("/PG/Pelorin.zip"), 2); // HEAD and GET
    EXPECT_EQ(pending("PG_1_NAME"), "Pelorin");
}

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

TEST_F(UpdateClientTest, ProgressCountsTheSections)
{
    writeLocal("1", {});
    publishList("2", {"A", "B", "C"}, section("A", {}) + section("B", {}) + section("C", {}));
    QStringList seen;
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
            return false;
        }
    } filter;
    filter.seen = &seen;
    qApp->installEventFilter(&filter);
    ScriptedPrompterGuard guard;
    EXPECT_FALSE(client->CheckForUpdates(true));
    qApp->removeEventFilter(&filter);
    EXPECT_EQ(seen, (QStringList{"0/3", "1/3", "2/3", "3/3"}));
}

TEST_F(UpdateClientTest, FailedDeclinedOrAbortedEntriesLeaveTheListsAndAreOfferedAgain)
{
    struct Case
    {
        const char *name;
        bool manual;
        std::function<void(UpdateClientTest &, ScriptedPrompter &)> setup;
        QString message; // of the manual update
    };
    const QList<Case> cases = {
        {"download fails",
         true,
         [](UpdateClientTest &t, ScriptedPrompter &) { t.server->status("/PG/Pelorin.zip", 404); },
         {}},
        {"download fails at start-up",
         false,
         [](UpdateClientTest &t, ScriptedPrompter &) { t.server->status("/PG/Pelorin.zip", 500); },
         {}},
        {"archive damaged",
         true,
         [](UpdateClientTest &t, ScriptedPrompter &) { t.writeFile(t.site + "/PG/Pelorin.zip", "<html>"); },
         {}},
        {"archive lacks the file",
         false,
         [](UpdateClientTest &t, ScriptedPrompter &) {
             t.publishArchive("PG/Pelorin.zip", {{"Other", "x"}});
         },
         {}},
        {"declined",
         false,
         [](UpdateClientTest &, ScriptedPrompter &p) { p.enqueue(Prompter::Answer::No); },
         {}},
        {"aborted", true,
         [](UpdateClientTest &t, ScriptedPrompter &) {
             t.server->stall("/PG/Pelorin.zip", 10);
             // Aborted once the program's archive is asked for (the version
             // list comes first, and a loaded machine can take its time);
             // the poll goes with this case's server.
             auto *poll = new QTimer(t.server.get());
             QObject::connect(poll, &QTimer::timeout, poll, [&t, poll] {
                 const QStringList &asked = t.server->requests();
                 if (std::none_of(asked.begin(), asked.end(), [](const QString &r) {
                         return r.endsWith(QStringLiteral("/PG/Pelorin.zip"));
                     }))
                     return;
                 poll->stop();
                 // A second update cannot start while one runs.
                 EXPECT_FALSE(t.client->UpdateNow());
                 TfrmUpdate *w = progressWindow();
                 ASSERT_NE(w, nullptr);
                 EXPECT_TRUE(w->isModal());
                 w->btnAbort->click();
             });
             poll->start(20);
         },
         kStopped},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        writeLocal("20240101", section("PROGRAM", {program("1.2.9", "20240101"),
                                                   program("1.0", "20240101", "Album", "PG/Album.zip")}));
        writeFile(photoDir + "Pelorin_Env.ini", "[UPDATE]\r\nPG_CNT=5\r\nPG_5_NAME=stale\r\n");
        const QByteArray localBefore = readFile(photoDir + "Pelorin_Ver.ini");
        publishList("20240301", {"PROGRAM"},
                    section("PROGRAM", {program("1.3", "20240301"),
                                        program("1.0", "20240101", "Album", "PG/Album.zip")}));
        publishArchive("PG/Pelorin.zip", {{"Pelorin", "new program"}});
        ScriptedPrompterGuard guard;
        c.setup(*this, guard.prompter());

        EXPECT_FALSE(c.manual ? client->UpdateNow() : client->CheckForUpdates(true));
        EXPECT_FALSE(client->UpdatePending);
        EXPECT_EQ(readFile(photoDir + "Pelorin_Ver.ini"), localBefore);
        EXPECT_EQ(pendingKeys(), QStringList{"PG_CNT"});
        EXPECT_EQ(pending("PG_CNT"), "0");
        EXPECT_FALSE(QFile::exists(workDir + "Pelorin_Ver.ini"));
        if (!c.message.isEmpty()) {
            ASSERT_FALSE(guard->calls().isEmpty());
            EXPECT_EQ(guard->calls().last().text, c.message);
        }

        // Offered again once the server delivers.
        server = std::make_unique<TestHttpServer>(site);
        server->useTls(testTls().certificate, testTls().key);
        ASSERT_TRUE(server->listen());
        writeLocal("20240101", section("PROGRAM", {program("1.2.9", "20240101"),
                                                   program("1.0", "20240101", "Album", "PG/Album.zip")}));
        publishArchive("PG/Pelorin.zip", {{"Pelorin", "new program"}});
        guard->enqueue(Prompter::Answer::Yes);
        EXPECT_TRUE(client->CheckForUpdates(true));
        EXPECT_EQ(pending("PG_1_NAME"), "Pelorin");
    }
}

TEST_F(UpdateClientTest, EachCheckWritesAFreshGaplessPendingList)
{
    writeLocal("20240101", section("PROGRAM", {program("1.0", "20240101", "Album", "PG/Album.zip"),
                                               program("1.2.9", "20240101")}));
    writeFile(photoDir + "Pelorin_Env.ini",
              "[UPDATE]\r\nPG_CNT=5\r\nPG_5_NAME=stale\r\nPG_5_TGTP=VLHomeDir\r\n");
    publishList("20240301", {"PROGRAM"},
                section("PROGRAM",
                        {program("1.1", "20240301", "Album", "PG/Album.zip"), program("1.3", "20240301")}));
    publishArchive("PG/Pelorin.zip", {{"Pelorin", "new program"}}); // the album's archive is missing

    ScriptedPrompterGuard guard;
    guard->enqueue(Prompter::Answer::Yes);
    EXPECT_TRUE(client->CheckForUpdates(true));
    EXPECT_EQ(client->UpdateEntryCount, 2);
    EXPECT_EQ(pendingKeys(), (QStringList{"PG_CNT", "PG_1_NAME", "PG_1_SRCP", "PG_1_TGTP", "PG_1_INFO",
                                          "PG_2_NAME", "PG_2_SRCP", "PG_2_TGTP", "PG_2_INFO"}));
    EXPECT_EQ(pending("PG_1_NAME"), "Pelorin");
    EXPECT_EQ(pending("PG_2_NAME"), "Pelorin_Ver.ini");
    // The failed entry and the list's stamp stay as they were.
    EXPECT_EQ(staged("PROGRAM", "1_VERX"), "1.0");
    EXPECT_EQ(staged("PROGRAM", "2_VERX"), "1.3");
    EXPECT_EQ(staged("DGNF_ENV", "PG_DATE"), "20240101");
}

TEST_F(UpdateClientTest, ALaterCheckKeepsWhatAnEarlierOneStagedUnlessTheServerWithdrawsIt)
{
    const QString program13 = section("PROGRAM", {program("1.3", "20240301")});
    struct Case
    {
        const char *name;
        bool manual;
        std::function<void(UpdateClientTest &)> publish; // what the server offers the second check
        bool result;                                     // of the second check
        QByteArray program;                              // the staged program afterwards
        QString version, date; // what the staged list (or, with nothing staged, the local one) records
        QString notFetched;    // the name the failure box gives
        Prompter::Answer answer = Prompter::Answer::Yes; // to the start-up check's question
    };
    const QList<Case> cases = {
        {"a newer program whose archive is missing", true,
         [](UpdateClientTest &t) {
             t.publishList("20240401", {"PROGRAM"}, section("PROGRAM", {program("1.4", "20240401")}));
             t.server->status("/PG/Pelorin.zip", 404);
         },
         true, "first", "1.3", "20240301", "Pelorin"},
        {"the same at start-up", false,
         [](UpdateClientTest &t) {
             t.publishList("20240401", {"PROGRAM"}, section("PROGRAM", {program("1.4", "20240401")}));
             t.server->status("/PG/Pelorin.zip", 404);
         },
         true, "first", "1.3", "20240301", "Pelorin"},
        {"the same list, its archive gone",
         false,
         [](UpdateClientTest &t) { t.server->status("/PG/Pelorin.zip", 404); },
         true,
         "first",
         "1.3",
         "20240301",
         {}},
        {"the version list unreachable",
         true,
         [](UpdateClientTest &t) { t.server->status("/Pelorin/PG/Pelorin_Ver.zip", 404); },
         false,
         "first",
         "1.3",
         "20240301",
         {}},
        {"another file whose archive is missing", false,
         [program13](UpdateClientTest &t) {
             t.publishList("20240401", {"PROGRAM", "ALBUM"},
                           program13 +
                               section("ALBUM", {program("2.0", "20240401", "Album", "PG/Album.zip")}));
         },
         true, "first", "1.3", "20240301", "Album"},
        {"a newer program",
         true,
         [](UpdateClientTest &t) {
             t.publishList("20240401", {"PROGRAM"}, section("PROGRAM", {program("1.4", "20240401")}));
             t.publishArchive("PG/Pelorin.zip", {{"Pelorin", "second"}});
         },
         true,
         "second",
         "1.4",
         "20240401",
         {}},
        {"another file, not wanted now at start-up",
         false,
         [program13](UpdateClientTest &t) {
             t.publishList("20240401", {"PROGRAM", "ALBUM"},
                           program13 +
                               section("ALBUM", {program("2.0", "20240401", "Album", "PG/Album.zip")}));
             t.publishArchive("PG/Album.zip", {{"Album", "album"}});
         },
         false,
         "first",
         "1.3",
         "20240301",
         {},
         Prompter::Answer::No},
        {"the program withdrawn",
         true,
         [](UpdateClientTest &t) { t.publishList("20240401", {"PROGRAM"}, section("PROGRAM", {})); },
         false,
         "<missing>",
         "1.2.9",
         "20240101",
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        writeLocal("20240101", section("PROGRAM", {program("1.2.9", "20240101")}));
        publishList("20240301", {"PROGRAM"}, program13);
        publishArchive("PG/Pelorin.zip", {{"Pelorin", "first"}});
        // Staged by the settings dialog; the updater runs when the program closes.
        ASSERT_TRUE(client->UpdateNow());
        const int fetches = requestsFor("/PG/Pelorin.zip");

        c.publish(*this);
        ScriptedPrompterGuard guard; // answers Ok, and Yes unless the case says otherwise
        if (!c.manual && c.answer != Prompter::Answer::Yes)
            guard->enqueue(c.answer);
        EXPECT_EQ(c.manual ? client->UpdateNow() : client->CheckForUpdates(true), c.result);
        EXPECT_FALSE(QFile::exists(workDir + "Album")); // fetched, if at all, only while not declined
        const bool staged = c.program != "<missing>";
        EXPECT_EQ(UpdateClient::PendingFileNames(photoDir),
                  (staged ? QStringList{"Pelorin", "Pelorin_Ver.ini"} : QStringList{}));
        EXPECT_EQ(readFile(workDir + "Pelorin"), c.program);
        const auto recorded = [&](const QString &key) {
            return staged ? this->staged("PROGRAM", key) : local("PROGRAM", key);
        };
        EXPECT_EQ(recorded("1_VERX"), c.version);
        EXPECT_EQ(staged ? this->staged("DGNF_ENV", "PG_DATE") : c.date, c.date);
        if (!staged) {
            // Withdrawn: its download goes, and the local list records what is in place.
            EXPECT_FALSE(QFile::exists(workDir + "Pelorin.zip"));
            EXPECT_FALSE(QFile::exists(workDir + "Pelorin_Ver.ini"));
            EXPECT_EQ(local("PROGRAM", "1_DATE"), c.date);
        }
        // A failure the user is told of, naming what did not come.
        QString told;
        for (const auto &call : guard->calls())
            if (call.text.startsWith(kNotFetched))
                told = call.text;
        EXPECT_EQ(told.isEmpty(), c.notFetched.isEmpty()) << told.toStdString();
        EXPECT_TRUE(told.contains(c.notFetched));
        if (QString(c.name) == "the same list, its archive gone") {
            EXPECT_EQ(requestsFor("/PG/Pelorin.zip"), fetches); // nothing to fetch again
        }
    }
}

TEST_F(UpdateClientTest, HostileServerListsAndArchivesLandNowhere)
{
    struct Case
    {
        const char *name;
        QStringList entry;                                  // the bad entry
        std::function<void(UpdateClientTest &)> setup = {}; // archives and scripts
        bool requested = false;                             // whether its archive may be asked for
    };
    const QList<Case> cases = {
        {"name with ..", program("2", "2", "../x", "PG/x.zip")},
        {"absolute name", program("2", "2", "/tmp/x", "PG/x.zip")},
        {"name of the pending list", program("2", "2", "Pelorin_Env.ini", "PG/Env.zip")},
        {"absolute target folder", program("2", "2", "Evil", "PG/Evil.zip", "/etc/")},
        {"target above the data folder", program("2", "2", "Evil", "PG/Evil.zip", "..\\..\\")},
        // The pending list holds one line per value: these could never reach the updater.
        {"target token with a line break", program("2", "2", "Evil", "PG/Evil.zip", "VLHomeDir\rX")},
        {"target path with a control character", program("2", "2", "Evil", "PG/Evil.zip", "..\\Help\x01\\")},
        {"name with a control character", program("2", "2", "Ev\x02il", "PG/Evil.zip")},
        {"archive on another server", program("2", "2", "Evil", "http://192.0.2.1/Evil.zip")},
        {"archive above the root", program("2", "2", "Evil", "../Evil.zip")},
        {"archive entry with ..", program("2", "2", "Evil", "PG/Evil.zip"),
         [](UpdateClientTest &t) {
             t.publishArchive("PG/Evil.zip", {{"Evil", "x"}, {"../x", "evil"}});
         },
         true},
        {"archive entry absolute", program("2", "2", "Evil", "PG/Evil.zip"),
         [](UpdateClientTest &t) {
             t.publishArchive("PG/Evil.zip", {{"Evil", "x"}, {"/tmp/x", "evil"}});
         },
         true},
        {"archive link", program("2", "2", "Evil", "PG/Evil.zip"),
         [](UpdateClientTest &t) {
             t.publishArchive("PG/Evil.zip", {{"Evil", "..", 0120777}});
         },
         true},
        {"huge claimed size", program("2", "2", "Evil", "PG/Evil.zip"),
         [](UpdateClientTest &t) {
             t.publishArchive("PG/Evil.zip", {{"Evil", "x"}});
             ASSERT_TRUE(patchClaimedSizes(t.site + "/PG/Evil.zip", 0xFFFFFFF0u));
         },
         true},
        {"redirect loop", program("2", "2", "Evil", "PG/Evil.zip"),
         [](UpdateClientTest &t) {
             t.server->redirect("/PG/Evil.zip", "Loop.zip");
             t.server->redirect("/PG/Loop.zip", "/PG/Evil.zip");
         },
         true},
        {"eleven hops", program("2", "2", "Evil", "PG/Evil.zip"),
         [](UpdateClientTest &t) {
             t.server->redirect("/PG/Evil.zip", "H0");
             for (int i = 0; i <= 10; ++i)
                 t.server->redirect(QStringLiteral("/PG/H%1").arg(i),
                                    QByteArray("H") + QByteArray::number(i + 1));
             t.publishArchive("PG/H11", {{"Evil", "x"}});
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The bad entry comes last: a refused archive ends its section.
        QStringList before = c.entry;
        before[1] = before[2] = "1";
        writeLocal("1", section("S", {program("1", "1"), before}));
        publishList("2", {"S"}, section("S", {program("2", "2"), c.entry}));
        publishArchive("PG/Pelorin.zip", {{"Pelorin", "good"}});
        if (c.setup)
            c.setup(*this);
        ScriptedPrompterGuard guard;
        guard->enqueue(Prompter::Answer::Yes);
        EXPECT_TRUE(client->CheckForUpdates(true));
        // The good entry goes on; the bad one is neither listed nor recorded.
        EXPECT_EQ(pending("PG_CNT"), "2");
        EXPECT_EQ(pending("PG_1_NAME"), "Pelorin");
        EXPECT_EQ(staged("S", "1_VERX"), "2");
        EXPECT_EQ(staged("S", "2_VERX"), "1");
        EXPECT_EQ(staged("DGNF_ENV", "PG_DATE"), "1");
        const QString archivePath = "/" + c.entry[3];
        if (!c.requested) {
            EXPECT_EQ(requestsFor(archivePath), 0);
        }
        const QStringList expected = {"data",
                                      "data/Pelorin_Env.ini",
                                      "data/Pelorin_Ver.ini",
                                      "data/Temp",
                                      "data/Temp/Pelorin",
                                      "data/Temp/Pelorin.zip",
                                      "data/Temp/Pelorin_Ver.ini",
                                      "data/Temp/Pelorin_Ver.zip"};
        QStringList extra = tree();
        for (const QString &e : expected)
            extra.removeAll(e);
        // At most the refused archive's own download lies in the work folder.
        for (const QString &e : extra)
            EXPECT_TRUE(e == "data/Temp/Evil.zip") << e.toStdString();
    }
}

TEST_F(UpdateClientTest, OnlyVerifiedHttpsServersAreUsed)
{
    TestHttpServer plain(site);
    ASSERT_TRUE(plain.listen());
    const QString plainRoot = plain.base().toString();
    const QString entries = section("S", {program("1", "1"), program("1", "1", "Album", "PG/Album.zip")});
    publishList("2", {"S"}, section("S", {program("2", "2"), program("2", "2", "Album", "PG/Album.zip")}));
    publishArchive("PG/Pelorin.zip", {{"Pelorin", "good"}});
    publishArchive("PG/Album.zip", {{"Album", "album"}});

    {
        // A plain http root is refused before anything is asked of it.
        writeLocal("1", entries, plainRoot);
        ScriptedPrompterGuard guard;
        EXPECT_FALSE(client->CheckForUpdates(true));
        EXPECT_TRUE(guard->calls().isEmpty());
        EXPECT_FALSE(client->UpdateNow());
        ASSERT_EQ(guard->calls().size(), 1);
        EXPECT_EQ(guard->calls()[0].text, UpdateClient::kPlainHttpText.arg(plainRoot));
        EXPECT_TRUE(plain.requests().isEmpty());
    }
    writeLocal("1", entries);
    {
        // A certificate nobody vouches for is not trusted.
        const QList<QSslCertificate> trusted = client->Transfer.extraCaCertificates;
        client->Transfer.extraCaCertificates.clear();
        ScriptedPrompterGuard guard;
        EXPECT_FALSE(client->CheckForUpdates(true));
        EXPECT_TRUE(guard->calls().isEmpty());
        EXPECT_FALSE(QFile::exists(workDir + "Pelorin_Ver.zip"));
        client->Transfer.extraCaCertificates = trusted;
    }
    // The album's archive is sent to the plain server: never followed.
    server->redirect("/PG/Album.zip", plain.base().resolved(QUrl("PG/Album.zip")).toEncoded());
    ScriptedPrompterGuard guard;
    guard->enqueue(Prompter::Answer::Yes);
    EXPECT_TRUE(client->CheckForUpdates(true));
    EXPECT_EQ(pending("PG_CNT"), "2");
    EXPECT_EQ(pending("PG_1_NAME"), "Pelorin");
    EXPECT_TRUE(plain.requests().isEmpty());
    EXPECT_FALSE(QFile::exists(workDir + "Album"));
}

} // namespace
