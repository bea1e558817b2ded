// What the update client leaves listed: entries that failed or were
// declined, the pending list, the staged version list across checks.
#include "photosheet/update/tests/updatefixture.h"

#include "platform/core/settingsstore.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace {

// Each case breaks one check in its own way and then proves that nothing of it was recorded. The
// local version list must be byte for byte as before, the pending list must hold only PG_CNT=0
// with the stale fifth entry seeded below gone, and no staged list may wait in the work folder. A
// new server then delivers, and a start-up check answered Yes stages the program, so the failure
// never marked the entry as done.
TEST_F(UpdateClientTest, FailedDeclinedOrAbortedEntriesLeaveTheListsAndAreOfferedAgain)
{
    // manual picks UpdateNow over CheckForUpdates(true). setup arranges the failure on the case's
    // server, or queues an answer, before the check runs. A non-empty message must be the text of
    // the last prompt shown.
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
             // The archive unpacks, but it holds only a file named Other, so the entry's own file
             // is not among what came.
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
             // Each tick scans the requests the server has seen and does nothing until one ends
             // with the archive's path, so the abort lands during the archive download rather than
             // during the version list's.
             QObject::connect(poll, &QTimer::timeout, poll, [&t, poll] {
                 const QStringList &asked = t.server->requests();
                 if (std::none_of(asked.begin(), asked.end(), [](const QString &r) {
                         return r.endsWith(QStringLiteral("/PG/Pelorin.zip"));
                     }))
                     return;
                 // Stopped before acting, so the abort is clicked exactly once even while the
                 // check keeps processing events.
                 poll->stop();
                 // A second update cannot start while one runs.
                 EXPECT_FALSE(t.client->UpdateNow());
                 TfrmUpdate *w = progressWindow();
                 ASSERT_NE(w, nullptr);
                 // The window has to be modal, since walkSections relies on that to let only
                 // painting and the abort button through while it processes events.
                 EXPECT_TRUE(w->isModal());
                 w->btnAbort->click();
             });
             // Polls every 20 ms while the check processes events.
             poll->start(20);
         },
         kStopped},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // TearDown then SetUp give each case a fresh fixture and client; on the first pass they
        // replace the ones the framework set up.
        TearDown();
        SetUp();
        writeLocal("20240101", section("PROGRAM", {program("1.2.9", "20240101"),
                                                   program("1.0", "20240101", "Album", "PG/Album.zip")}));
        // A stale pending list with a count of five and a leftover fifth entry, which the failed
        // check has to replace rather than extend.
        writeFile(photoDir + "Pelorin_Env.ini", "[UPDATE]\r\nPG_CNT=5\r\nPG_5_NAME=stale\r\n");
        // Snapshot taken before the check, so the comparison afterwards shows that the failure
        // left the local list untouched.
        const QByteArray localBefore = readFile(photoDir + "Pelorin_Ver.ini");
        // Only the program differs (1.2.9 installed, 1.3 listed); the album stays at 1.0 on both
        // sides, so one entry is at stake.
        publishList("20240301", {"PROGRAM"},
                    section("PROGRAM", {program("1.3", "20240301"),
                                        program("1.0", "20240101", "Album", "PG/Album.zip")}));
        publishArchive("PG/Pelorin.zip", {{"Pelorin", "new program"}});
        ScriptedPrompterGuard guard;
        c.setup(*this, guard.prompter());

        EXPECT_FALSE(c.manual ? client->UpdateNow() : client->CheckForUpdates(true));
        EXPECT_FALSE(client->UpdatePending);
        EXPECT_EQ(readFile(photoDir + "Pelorin_Ver.ini"), localBefore);
        // The whole pending list is rewritten, down to the single key PG_CNT with the value 0.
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

// Two entries differ: the album goes from 1.0 to 1.1 and the program from 1.2.9 to 1.3, but only
// the program's archive is published. The pending list must be renumbered from 1 with no gap,
// holding the program and then the version list that writeStaged appends, with four keys each and
// none of the stale fifth entry. The anyFailed test in finishRun is what holds the stamp at
// 20240101.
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
    // The version list itself is the last entry, appended by writeStaged whenever something is
    // pending.
    EXPECT_EQ(pending("PG_2_NAME"), "Pelorin_Ver.ini");
    // The failed entry and the list's stamp stay as they were.
    EXPECT_EQ(staged("PROGRAM", "1_VERX"), "1.0");
    EXPECT_EQ(staged("PROGRAM", "2_VERX"), "1.3");
    EXPECT_EQ(staged("DGNF_ENV", "PG_DATE"), "20240101");
}

// A first manual update stages program 1.3, whose archive content is "first"; a second check,
// manual or at start-up, then meets a changed server. The staged file, its version and the stamp
// stay unless a newer archive actually arrives. When the server drops the program from its list,
// the pending list and the download go, and the local list keeps the installed 1.2.9.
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
             // A newer 1.4 is listed but its archive answers 404. The earlier staging survives,
             // the check still returns true for it, and the failure box names the program.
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
             // A second section, ALBUM, lists a 2.0 whose archive is never published. The program
             // stays staged and the box names the album.
             t.publishList("20240401", {"PROGRAM", "ALBUM"},
                           program13 +
                               section("ALBUM", {program("2.0", "20240401", "Album", "PG/Album.zip")}));
         },
         true, "first", "1.3", "20240301", "Album"},
        {"a newer program",
         true,
         [](UpdateClientTest &t) {
             // Here the newer archive does arrive, so it replaces the staged file and the records
             // move to 1.4 and 20240401.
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
             // The album's archive is published, but the start-up question is answered No.
             // finishRun drops what this check fetched, and because the earlier program is still
             // pending, the list is rewritten with it alone.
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
        restart();
        writeLocal("20240101", section("PROGRAM", {program("1.2.9", "20240101")}));
        publishList("20240301", {"PROGRAM"}, program13);
        publishArchive("PG/Pelorin.zip", {{"Pelorin", "first"}});
        // Staged by the settings dialog; the updater runs when the program closes.
        ASSERT_TRUE(client->UpdateNow());
        // The archive requests counted so far, so that the case which changes nothing can show
        // there was no second download.
        const int fetches = requestsFor("/PG/Pelorin.zip");

        c.publish(*this);
        ScriptedPrompterGuard guard; // answers Ok, and Yes unless the case says otherwise
        // The guard already answers Yes, so only a different answer has to be queued, and only the
        // start-up check asks.
        if (!c.manual && c.answer != Prompter::Answer::Yes)
            guard->enqueue(c.answer);
        EXPECT_EQ(c.manual ? client->UpdateNow() : client->CheckForUpdates(true), c.result);
        EXPECT_FALSE(QFile::exists(workDir + "Album")); // fetched, if at all, only while not declined
        const bool staged = c.program != "<missing>";
        // When something is staged, the program and the version list wait in that order; when the
        // program is withdrawn, the pending list is empty.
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
        // Keeps the text of the last prompt that starts with the not-fetched notice.
        for (const auto &call : guard->calls())
            if (call.text.startsWith(kNotFetched))
                told = call.text;
        // A box appears exactly when the case names a missing file; the streamed text shows it
        // whenever that does not match.
        EXPECT_EQ(told.isEmpty(), c.notFetched.isEmpty()) << told.toStdString();
        EXPECT_TRUE(told.contains(c.notFetched));
        // With the same list and the staging unchanged there is nothing new to fetch, so the 404
        // is never met.
        if (QString(c.name) == "the same list, its archive gone") {
            EXPECT_EQ(requestsFor("/PG/Pelorin.zip"), fetches); // nothing to fetch again
        }
    }
}

} // namespace

namespace {

// A first manual update stages 1.3, and the start-up check then sees a list stamped 20240501. A
// listed version at or below what waits, either 1.2 or the installed 1.2.9, is not fetched and
// changes nothing. A newer 1.4 is fetched under either answer, but only Yes lets it replace the
// staged file and its records; after No, the earlier file, 1.3 and 20240301 are back. Since
// something is always pending, the question is asked, and the result equals the answer.
TEST_F(UpdateClientTest, AFileWaitingForTheUpdaterKeepsItsRecordUnlessANewerOneIsAccepted)
{
    struct Case
    {
        const char *name;
        QStringList listed;      // what the server lists at the second check
        QByteArray archive;      // and serves
        Prompter::Answer answer; // to the start-up check's question
        bool fetched;            // whether the second check asks for the archive
        QByteArray program;      // what waits for the updater afterwards
        QString version, date;   // and what the staged list records of it
    };
    const QList<Case> cases = {
        {"a list that lags behind what waits", program("1.2", "20240201"), "older", Prompter::Answer::Yes,
         false, "first", "1.3", "20240301"},
        {"a list put back to what is installed", program("1.2.9", "20240101"), "older", Prompter::Answer::Yes,
         false, "first", "1.3", "20240301"},
        {"a newer program declined", program("1.4", "20240401"), "second", Prompter::Answer::No, true,
         "first", "1.3", "20240301"},
        {"a newer program accepted", program("1.4", "20240401"), "second", Prompter::Answer::Yes, true,
         "second", "1.4", "20240401"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        writeLocal("20240101", section("PROGRAM", {program("1.2.9", "20240101")}));
        publishList("20240301", {"PROGRAM"}, section("PROGRAM", {program("1.3", "20240301")}));
        publishArchive("PG/Pelorin.zip", {{"Pelorin", "first"}});
        ASSERT_TRUE(client->UpdateNow()); // waits for the updater
        const int fetches = requestsFor("/PG/Pelorin.zip");

        publishList("20240501", {"PROGRAM"}, section("PROGRAM", {c.listed}));
        publishArchive("PG/Pelorin.zip", {{"Pelorin", c.archive}});
        ScriptedPrompterGuard guard;
        guard->enqueue(c.answer);
        EXPECT_EQ(client->CheckForUpdates(true), c.answer == Prompter::Answer::Yes);
        EXPECT_EQ(requestsFor("/PG/Pelorin.zip") > fetches, c.fetched);
        EXPECT_EQ(UpdateClient::PendingFileNames(photoDir), (QStringList{"Pelorin", "Pelorin_Ver.ini"}));
        EXPECT_EQ(readFile(workDir + "Pelorin"), c.program);
        EXPECT_EQ(staged("PROGRAM", "1_VERX"), c.version);
        EXPECT_EQ(staged("PROGRAM", "1_DATE"), c.date);
        // No path ending in .waiting may remain anywhere in the fixture's tree, whichever answer
        // was given.
        for (const QString &path : tree())
            EXPECT_FALSE(path.endsWith(".waiting")) << path.toStdString();
    }
}

} // namespace
