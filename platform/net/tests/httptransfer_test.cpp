/*
 * Tests HttpTransfer against TestHttpServer, which serves a temporary folder over loopback and
 * answers scripted paths with redirects, error statuses, stalls, endless streams or false lengths.
 * Each test runs the transfer to its end with waitForFinished. It then checks the error kind, the
 * saved bytes, and that the output folder holds only the expected file, hidden files included, so
 * a leftover temporary file fails the test. The HTTPS tests make a self-signed certificate with
 * the openssl command and are skipped when it is missing.
 */
#include "platform/core/savefile.h"
#include "platform/net/httptransfer.h"
#include "platform/net/tests/testhttpserver.h"
#include "platform/testmain/fulldisk.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

using net::HttpTransfer;
using net::TransferError;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &data)
{
    // Creates the parent folders first, since "files/" does not exist in a new temporary folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

class HttpTransferTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(site.isValid() && out.isValid());
        writeFile(site.path() + "/files/a.zip", QByteArray(300000, 'a'));
        ASSERT_TRUE(server.listen());
    }
    QUrl at(const QString &path) const { return server.base().resolved(QUrl(path)); }
    QString target() const { return out.path() + "/got.zip"; }

    QTemporaryDir site, out;
    TestHttpServer server{site.path()};
};

TEST_F(HttpTransferTest, SavesTheBodyUnderTheCallersNameWithRefererAndProgress)
{
    HttpTransfer t;
    net::TransferOptions o;
    o.referer = server.base().toEncoded();
    t.setOptions(o);
    QSignalSpy progress(&t, &HttpTransfer::progress);
    t.get(at("files/a.zip"), target());
    ASSERT_TRUE(t.waitForFinished()) << t.errorText().toStdString();
    EXPECT_EQ(readAll(target()), QByteArray(300000, 'a'));
    EXPECT_GE(progress.count(), 1);
    // The last progress signal reports the whole body, 300000 bytes.
    EXPECT_EQ(progress.last().at(0).toLongLong(), 300000);
    EXPECT_EQ(server.referers().last(), server.base().toEncoded());
    // Hidden is included so that a leftover dot-named temporary file would show up.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"got.zip"});
}

// A body the disk cannot hold is a failed download, never a complete one:
// the earlier file of that name stays as it was, nothing is left beside
// it, and the text names the file and why.  A small body is the one a
// plain QSaveFile holds back in its buffer and then commits cut.
TEST_F(HttpTransferTest, ABodyTheDiskCannotHoldFailsAndKeepsTheEarlierFile)
{
    for (const int size : {10000, 300000}) {
        SCOPED_TRACE(size);
        writeFile(site.path() + "/files/body.zip", QByteArray(size, 'b'));
        writeFile(target(), "earlier");
        HttpTransfer t;
        {
            // The full-disk limit lasts only for the transfer; the checks below run after it has
            // been lifted.
            const FullDisk full(4096);
            t.get(at("files/body.zip"), target());
            EXPECT_FALSE(t.waitForFinished());
        }
        EXPECT_EQ(t.error(), TransferError::FileError);
        EXPECT_TRUE(t.errorText().contains(target())) << t.errorText().toStdString();
        // The text has to name both the target and the reason the system gave for refusing the
        // write.
        EXPECT_TRUE(t.errorText().contains(FileFailureReason(EFBIG))) << t.errorText().toStdString();
        EXPECT_EQ(readAll(target()), "earlier");
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"got.zip"});
    }
}

TEST_F(HttpTransferTest, FollowsRedirectsResolvedAgainstTheCurrentAddress)
{
    // relative, absolute-path and full-address Locations, ten hops in all
    server.redirect("/r1", "r2");
    server.redirect("/r2", "/r3", 301);
    server.redirect("/r3", at("r4").toEncoded(), 307);
    for (int i = 4; i <= 9; ++i)
        server.redirect(QStringLiteral("/r%1").arg(i), QByteArray("r") + QByteArray::number(i + 1));
    server.redirect("/r10", "files/a.zip", 308);
    HttpTransfer t;
    t.head(at("r1"));
    ASSERT_TRUE(t.waitForFinished()) << t.errorText().toStdString();
    EXPECT_EQ(t.finalUrl(), at("files/a.zip"));
    // The same object is reused; get() clears the visited set, otherwise r1 would count as a loop.
    t.get(at("r1"), target());
    ASSERT_TRUE(t.waitForFinished()) << t.errorText().toStdString();
    EXPECT_EQ(readAll(target()).size(), 300000);
}

// One row of the hostile-server table: the server script, the path to fetch and the error
// expected.
struct Failure
{
    const char *name;
    std::function<void(TestHttpServer &)> script;
    const char *path;
    TransferError expected;
};

TEST_F(HttpTransferTest, RefusesWhatAHostileOrBrokenServerSendsAndWritesNothing)
{
    const QList<Failure> cases = {
        {"error status", [](TestHttpServer &s) { s.status("/p", 500); }, "p", TransferError::HttpStatus},
        {"missing file", [](TestHttpServer &) {}, "nothing.zip", TransferError::HttpStatus},
        {"redirect loop",
         [](TestHttpServer &s) {
             s.redirect("/p", "q");
             s.redirect("/q", "/p");
         },
         "p", TransferError::RedirectLoop},
        {"eleven hops",
         [](TestHttpServer &s) {
             // h0 through h10 redirect onward and h11 redirects again, so the eleventh hop goes
             // past the limit of 10.
             for (int i = 0; i <= 10; ++i)
                 s.redirect(QStringLiteral("/h%1").arg(i), QByteArray("h") + QByteArray::number(i + 1));
             s.redirect("/h11", "files/a.zip");
         },
         "h0", TransferError::TooManyRedirects},
        {"redirect to another scheme", [](TestHttpServer &s) { s.redirect("/p", "file:///etc/passwd"); }, "p",
         TransferError::BadRedirect},
        {"redirect without Location", [](TestHttpServer &s) { s.redirect("/p", ""); }, "p",
         TransferError::BadRedirect},
        {"stall", [](TestHttpServer &s) { s.stall("/p", 1000); }, "p", TransferError::Timeout},
        {"body past the cap", [](TestHttpServer &s) { s.stream("/p", 200000); }, "p",
         TransferError::TooLarge},
        {"length past the cap", [](TestHttpServer &s) { s.announce("/p", 1LL << 40); }, "p",
         TransferError::TooLarge},
    };
    for (const Failure &c : cases) {
        SCOPED_TRACE(c.name);
        // Rewritten for each case, so every case starts from the same earlier contents.
        writeFile(target(), "old contents");
        // Scripts build up in the server; each case that reuses /p replaces the earlier script for
        // it.
        c.script(server);
        HttpTransfer t;
        net::TransferOptions o;
        o.inactivityTimeoutMs = 400;
        // 100000 lies below both the 200000-byte stream and the announced 2^40 bytes.
        o.maxBytes = 100000;
        t.setOptions(o);
        t.get(at(c.path), target());
        EXPECT_FALSE(t.waitForFinished());
        EXPECT_EQ(t.error(), c.expected) << t.errorText().toStdString();
        EXPECT_EQ(readAll(target()), "old contents");
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"got.zip"});
    }
}

TEST_F(HttpTransferTest, AbortFromTheProgressSignalLeavesNoFile)
{
    // Sends 5000 of the 300000 bytes and keeps the connection open, so the transfer is still
    // running when progress fires.
    server.stall("/files/a.zip", 5000);
    HttpTransfer t;
    // Aborting inside progress means fail() runs within the reply's own readyRead handler.
    QObject::connect(&t, &HttpTransfer::progress, &t, [&t] { t.abort(); });
    t.get(at("files/a.zip"), target());
    EXPECT_FALSE(t.waitForFinished());
    EXPECT_EQ(t.error(), TransferError::Aborted);
    // No file existed before, so none may exist now.
    EXPECT_FALSE(QFile::exists(target()));
}

class HttpsTransferTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(site.isValid() && out.isValid());
        QString why;
        // Skips the test when openssl is unavailable or fails, reporting its message.
        if (!makeSelfSignedCertificate(out.path(), certificate, key, &why))
            GTEST_SKIP() << why.toStdString();
        writeFile(site.path() + "/a.zip", "secure");
        server.useTls(certificate, key);
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(plain.listen());
    }
    QTemporaryDir site, out;
    QSslCertificate certificate;
    QSslKey key;
    TestHttpServer server{site.path()};
    // A plain server on the same folder, used as the http target of the downgrade redirect.
    TestHttpServer plain{site.path()};
};

TEST_F(HttpsTransferTest, VerifiesTheCertificateAndNeverFallsBackToHttp)
{
    const QUrl url = server.base().resolved(QUrl("a.zip"));
    const QString target = out.path() + "/a.zip";

    HttpTransfer untrusted;
    untrusted.get(url, target);
    EXPECT_FALSE(untrusted.waitForFinished());
    // Without extraCaCertificates the self-signed certificate fails verification, which is a
    // Network error.
    EXPECT_EQ(untrusted.error(), TransferError::Network);
    EXPECT_FALSE(QFile::exists(target));

    net::TransferOptions trusting;
    trusting.extraCaCertificates = {certificate};
    HttpTransfer trusted;
    trusted.setOptions(trusting);
    trusted.get(url, target);
    ASSERT_TRUE(trusted.waitForFinished()) << trusted.errorText().toStdString();
    EXPECT_EQ(readAll(target), "secure");

    server.redirect("/down", plain.base().resolved(QUrl("a.zip")).toEncoded());
    HttpTransfer down;
    down.setOptions(trusting);
    down.get(server.base().resolved(QUrl("down")), out.path() + "/down.zip");
    EXPECT_FALSE(down.waitForFinished());
    EXPECT_EQ(down.error(), TransferError::InsecureRedirect);
    // The plain server saw no request at all, so the http address was never contacted.
    EXPECT_TRUE(plain.requests().isEmpty());
}

} // namespace
