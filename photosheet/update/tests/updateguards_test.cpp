// Hostile server lists and archives, and servers that are not verified
// https, land nowhere.
#include "photosheet/update/tests/updatefixture.h"

#include "platform/core/settingsstore.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace {

// Each case puts one bad entry second in section S beside a good one. The good entry must still be
// fetched and pending, while the bad one's record stays at the local version, the stamp stays the
// local one, and no file lands outside the expected set.
TEST_F(UpdateClientTest, HostileServerListsAndArchivesLandNowhere)
{
    struct Case
    {
        const char *name;
        QStringList entry;                                  // the bad entry
        std::function<void(UpdateClientTest &)> setup = {}; // archives and scripts
        // True where the entry passes the list checks and its archive is fetched before it is
        // turned away.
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
             // The wanted name is a link whose target is "..".
             t.publishArchive("PG/Evil.zip", {{"Evil", "..", 0120777}});
         },
         true},
        {"huge claimed size", program("2", "2", "Evil", "PG/Evil.zip"),
         [](UpdateClientTest &t) {
             t.publishArchive("PG/Evil.zip", {{"Evil", "x"}});
             // The sizes the archive claims are patched far above what it holds.
             ASSERT_TRUE(patchClaimedSizes(t.site + "/PG/Evil.zip", 0xFFFFFFF0u));
         },
         true},
        {"redirect loop", program("2", "2", "Evil", "PG/Evil.zip"),
         [](UpdateClientTest &t) {
             // Evil.zip and Loop.zip send to each other, resolved against /PG/.
             t.server->redirect("/PG/Evil.zip", "Loop.zip");
             t.server->redirect("/PG/Loop.zip", "/PG/Evil.zip");
         },
         true},
        {"eleven hops", program("2", "2", "Evil", "PG/Evil.zip"),
         [](UpdateClientTest &t) {
             // Relative targets resolve inside /PG/: Evil.zip leads to H0 and each Hi to Hi+1 up
             // to H11, where the archive lies.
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
        // Each case gets a new client and server over the same folders.
        TearDown();
        SetUp();
        // The bad entry comes last: a refused archive ends its section.
        QStringList before = c.entry;
        // The local copy of the bad entry carries version and date "1", so a staged 2_VERX of "1"
        // shows that its record was not moved.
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
        // The server's stamp is not recorded, since one of its entries is not in place.
        EXPECT_EQ(staged("DGNF_ENV", "PG_DATE"), "1");
        const QString archivePath = "/" + c.entry[3];
        if (!c.requested) {
            EXPECT_EQ(requestsFor(archivePath), 0);
            // Refused before the server was asked: the user reads that, and
            // why, not that a download failed.
            QString told;
            for (const auto &call : guard->calls())
                told += call.text;
            EXPECT_TRUE(told.contains(kRefused)) << told.toStdString();
            // "[S] 2: " names the refused entry by its section and index.
            EXPECT_TRUE(told.contains("[S] 2: ")) << told.toStdString();
            EXPECT_FALSE(told.contains(kNotFetched)) << told.toStdString();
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

// Only https with a trusted certificate is used. A plain root is refused with its message before
// any request, an untrusted certificate ends the check silently before the version archive lands,
// and a redirect to a plain server is not followed.
TEST_F(UpdateClientTest, OnlyVerifiedHttpsServersAreUsed)
{
    // A second server over the same site, without TLS.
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
    // Only the good file and the version list are pending; the album is absent.
    EXPECT_EQ(pending("PG_CNT"), "2");
    EXPECT_EQ(pending("PG_1_NAME"), "Pelorin");
    EXPECT_TRUE(plain.requests().isEmpty());
    EXPECT_FALSE(QFile::exists(workDir + "Album"));
}

} // namespace
