/*
 * Gives each update client test a private folder holding its own config folder, a data folder with
 * a work folder inside it, and a site folder served over TLS by a test server that the client is
 * told to trust. SetUp points the client at these folders and swaps XDG_CONFIG_HOME, which
 * TearDown restores; restart() also wipes the folder between cases. Helpers write the local list,
 * publish the server's list and archives as zips, build section text, and read keys back from the
 * local, staged and pending lists. The message constants and program() build what the tests
 * compare and list.
 */
#pragma once

#include "appkit/common/streamstrings.h"
#include "photosheet/update/frmupdate.h"
#include "photosheet/update/updateclient.h"
#include "platform/core/cp949.h"
#include "platform/core/inifile.h"
#include "platform/net/tests/testhttpserver.h"
#include "platform/net/tests/testzip.h"
#include "platform/ui/scriptedprompter.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// Lets gtest print QString values in failure messages as quoted text.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// A user's folders (settings, data folder, work folder) in a private folder
// and an update server over a folder beside them.
class UpdateFixture : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Whether and how it was set are both saved, so TearDown can unset it rather than leave an
        // empty value.
        m_hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        m_config = qgetenv("XDG_CONFIG_HOME");
        // Points XDG_CONFIG_HOME into the private folder, which tree() leaves out.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path() + "/config"));
        photoDir = dir.path() + "/data/";
        // The work folder lies inside the data folder, as the paths tree() reports show.
        workDir = photoDir + "Temp/";
        site = dir.path() + "/site";
        QDir().mkpath(site);
        QDir().mkpath(workDir);
        // The client takes https servers only: the test server speaks TLS
        // with a certificate the client is told to trust.
        const TestTls &tls = testTls();
        // Without a certificate the test is skipped, not failed.
        if (!tls.why.isEmpty())
            GTEST_SKIP() << tls.why.toStdString();
        server = std::make_unique<TestHttpServer>(site);
        server->useTls(tls.certificate, tls.key);
        ASSERT_TRUE(server->listen());
        client = std::make_unique<UpdateClient>();
        client->PhotoDir = photoDir;
        client->UpdateWorkDir = workDir;
        // Tests that need another limit set it after SetUp.
        client->Transfer.inactivityTimeoutMs = 3000;
        client->Transfer.extraCaCertificates = {tls.certificate};
    }
    // Files are left in place; restart() is what clears them. The server stays until the next
    // SetUp replaces it.
    void TearDown() override
    {
        client.reset();
        if (m_hadConfig)
            qputenv("XDG_CONFIG_HOME", m_config);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    // A fresh user and server for the next case of a table.
    void restart()
    {
        TearDown();
        // The whole private folder goes, so no file of the previous case is left.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        SetUp();
    }

    struct TestTls
    {
        QSslCertificate certificate;
        QSslKey key;
        QString why; // why there is none
    };
    // One certificate for the whole test program (making one takes a while).
    static const TestTls &testTls()
    {
        // Made once on first use; the folder is static too, so the files it holds outlive every
        // test.
        static const TestTls tls = [] {
            static QTemporaryDir folder;
            TestTls t;
            if (!makeSelfSignedCertificate(folder.path(), t.certificate, t.key, &t.why) && t.why.isEmpty())
                t.why = QStringLiteral("no certificate could be made");
            return t;
        }();
        return tls;
    }
    QString root() const { return server->base().toString(); }
    static QString scrambled(const QString &root)
    {
        // The local list keeps the root scrambled with the client's own key and written as hex.
        return ScrambleToHex(root.toUtf8(), UpdateClient::scrambleKey());
    }
    static void writeFile(const QString &path, const QByteArray &data)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(data);
    }
    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        // A missing file reads as "<missing>", so comparisons with expected contents fail rather
        // than match.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The local list: its stamp, the scrambled root and the given sections.
    void writeLocal(const QString &date, const QString &sections, const QString &rootAddress = {})
    {
        // Lines end in CRLF and are encoded as CP949; with no address given, the root is the test
        // server's.
        writeFile(
            photoDir + "Pelorin_Ver.ini",
            encodeCp949("[DGNF_ENV]\r\nSRC_ROOT=" + scrambled(rootAddress.isEmpty() ? root() : rootAddress) +
                        "\r\nPG_DATE=" + date + "\r\n" + sections));
    }
    // The server's list, published in its archive.
    void publishList(const QString &date, const QStringList &sectionNames, const QString &sections)
    {
        // With {"A", "B"} the list is marked OK and has PG_CNT=2, PG_1=A and PG_2=B.
        QString text = "[DGNF_ENV]\r\nPG_UPDATE=OK\r\nPG_CNT=" + QString::number(sectionNames.size()) +
                       "\r\nPG_DATE=" + date + "\r\n";
        for (qsizetype i = 0; i < sectionNames.size(); ++i)
            text += QStringLiteral("PG_%1=%2\r\n").arg(i + 1).arg(sectionNames[i]);
        QDir().mkpath(site + "/Pelorin/PG");
        ASSERT_TRUE(writeTestZip(site + "/Pelorin/PG/Pelorin_Ver.zip",
                                 {{"Pelorin_Ver.ini", encodeCp949(text + sections)}}));
    }
    void publishArchive(const QString &sourcePath, const QList<TestZipEntry> &entries)
    {
        QDir().mkpath(QFileInfo(site + "/" + sourcePath).absolutePath());
        ASSERT_TRUE(writeTestZip(site + "/" + sourcePath, entries));
    }
    static QString section(const QString &name, const QList<QStringList> &entries)
    {
        // Entry j gets keys made of j+1 followed by the six suffixes, filled from its fields in
        // order; a missing field writes an empty value.
        QString text = "[" + name + "]\r\nCNT=" + QString::number(entries.size()) + "\r\n";
        static const QStringList keys = {"_NAME", "_VERX", "_DATE", "_SRCP", "_TGTP", "_INFO"};
        for (qsizetype j = 0; j < entries.size(); ++j)
            for (qsizetype k = 0; k < keys.size(); ++k)
                text += QString::number(j + 1) + keys[k] + "=" + entries[j].value(k) + "\r\n";
        return text;
    }
    QString local(const QString &sectionName, const QString &key) const
    {
        return IniFile(photoDir + "Pelorin_Ver.ini").readString(sectionName, key);
    }
    QString staged(const QString &sectionName, const QString &key) const
    {
        return IniFile(workDir + "Pelorin_Ver.ini").readString(sectionName, key);
    }
    QString pending(const QString &key) const
    {
        // The pending list in the data folder, section UPDATE.
        return IniFile(photoDir + "Pelorin_Env.ini").readString("UPDATE", key);
    }
    QStringList pendingKeys() const { return IniFile(photoDir + "Pelorin_Env.ini").keys("UPDATE"); }
    // Every path below the private folder outside the server's folder.
    QStringList tree() const
    {
        QStringList out;
        // Hidden and system entries are walked too, so set-aside files would show.
        QDirIterator it(dir.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString rel = QDir(dir.path()).relativeFilePath(it.next());
            if (!rel.startsWith("site") && !rel.startsWith("config"))
                out.append(rel);
        }
        out.sort();
        return out;
    }
    int requestsFor(const QString &path) const
    {
        int n = 0;
        for (const QString &r : server->requests())
            n += r.endsWith(" " + path) ? 1 : 0;
        return n;
    }
    static TfrmUpdate *progressWindow()
    {
        // The first visible progress window, or null when none is up.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<TfrmUpdate *>(w); f && f->isVisible())
                return f;
        return nullptr;
    }

    QTemporaryDir dir;
    QString photoDir, workDir, site;
    std::unique_ptr<TestHttpServer> server;
    std::unique_ptr<UpdateClient> client;

private:
    bool m_hadConfig = false;
    QByteArray m_config;
};

// The client's messages the tests look for.
inline const QString kQuestion = QStringLiteral("업데이트 된 내용이 있습니다. 업데이트를 진행하시겠습니까?");
inline const QString kNoEnvironment = QStringLiteral("업데이트를 위한 환경파일을 로드할 수 없습니다.");
inline const QString kUpToDate = QStringLiteral("이미 최신버전으로 업데이트 되어 있습니다.");
inline const QString kStopped = QStringLiteral("프로그램 다운로드가 중지되었습니다..");
inline const QString kUnreadableList = QStringLiteral("업데이트 서버의 버전 목록을 읽을 수 없습니다.");
inline const QString kNotFetched = QStringLiteral("다음 파일을 업데이트 서버에서 받지 못했습니다.");
inline const QString kRefused =
    QStringLiteral("업데이트 서버의 목록에 있는 다음 항목은 안전하지 않아 받지 않았습니다.");

// A version list's entry of a program file.
inline QStringList program(const QString &version, const QString &date, const QString &name = "Pelorin",
                           const QString &source = "PG/Pelorin.zip", const QString &target = "VLHomeDir")
{
    // Fields come in the order section() writes them: name, version, date, source, target, info.
    return {name, version, date, source, target, "사진 프로그램"};
}

using UpdateClientTest = UpdateFixture;
