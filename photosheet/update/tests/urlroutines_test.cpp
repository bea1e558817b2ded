/*
 * Table-driven checks of the helpers that split update URLs, derive archive names, compare version
 * strings, and vet the file names, archive paths and install targets taken from a server list. The
 * version table is also run with its arguments swapped and the result negated.
 */
#include "photosheet/update/entrychecks.h"
#include "photosheet/update/urlroutines.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(UrlRoutines, SplitAddressesAsTheDownloadsNeed)
{
    struct Case
    {
        QString url, siteRoot, basePath, fileName;
    };
    const QList<Case> cases = {
        {"http://host/a/b/file.zip", "http://host/", "http://host/a/b/", "file.zip"},
        {"https://host:8443/PG/", "https://host:8443/", "https://host:8443/PG/", ""},
        {"http://host", "http://host/", "http://", "host"},
        {"host/x", "host/", "host/", "x"},
        {"noslash", "noslash/", "/", "noslash"},
        {"http://h/get?id=7&name=Pelorin.zip", "http://h/", "http://h/", "Pelorin.zip"},
        {"http://h/get?file=a.zip", "http://h/", "http://h/", "a.zip"},
        {"C:\\dir\\file.zip", "C:\\dir\\file.zip/", "/", "file.zip"},
        {"", "/", "/", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        EXPECT_EQ(UrlSiteRoot(c.url), c.siteRoot);
        EXPECT_EQ(UrlBasePath(c.url), c.basePath);
        EXPECT_EQ(UrlFileName(c.url), c.fileName);
    }
}

// The name before the dot is empty when there is no dot or the dot comes first. The archive name
// cuts at the first dot after the start, so "help.ko.html" gives "help.zip"; otherwise ".zip" is
// appended.
TEST(UrlRoutines, NamesBeforeTheDotAndArchiveNames)
{
    const QList<std::array<QString, 3>> cases = {
        {"Pelorin.exe", "Pelorin", "Pelorin.zip"},
        {"Pelorin", "", "Pelorin.zip"},
        {"PelorinUpdate", "", "PelorinUpdate.zip"},
        {"help.ko.html", "help", "help.zip"},
        {".hidden", "", ".hidden.zip"},
        {"", "", ".zip"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(NameBeforeDot(c[0]), c[1]) << c[0].toStdString();
        EXPECT_EQ(ArchiveNameOf(c[0]), c[2]) << c[0].toStdString();
    }
}

// Missing parts count as zero, so 1.2 equals 1.2.0. Leading zeros and outer spaces do not count,
// unreadable versions compare as 0, and parts too large for 32 bits are still ordered.
TEST(UrlRoutines, ComparesVersionsPartByPart)
{
    struct Case
    {
        QString a, b;
        int expected;
    };
    const QList<Case> cases = {
        {"1.10.0", "1.2.10", 1}, // dots removed, 1100 would lose to 1210
        {"1.2.10", "1.2.9", 1},
        {"1.2", "1.2.0", 0},
        {"1.2.0.1", "1.2", 1},
        {"", "0", 0},
        {"", "0.0.1", -1},
        {" 2.0 ", "2.0", 0},
        {"1.2b", "0", 0},
        {"abc", "", 0},
        {"1..2", "0", 0},
        {"007.1", "7.1", 0},
        {"99999999999.1", "99999999999.2", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.a + " / " + c.b).toStdString());
        EXPECT_EQ(CompareVersions(c.a, c.b), c.expected);
        EXPECT_EQ(CompareVersions(c.b, c.a), -c.expected);
    }
}

// Accepted names are single path components, non-ASCII included. Refused are empty and dot names,
// any separator or drive colon, a leading space and control characters.
TEST(EntryChecks, AcceptsOnlyBareFileNames)
{
    for (const QString &good : QStringList{"Pelorin", "PelorinUpdate", "help.ko.html", "도움말.html"})
        EXPECT_TRUE(IsBareFileName(good)) << good.toStdString();
    for (const QString &bad :
         QStringList{"", ".", "..", "../x", "a/b", "a\\b", "C:x", "/etc/passwd", " x", "a\nb"})
        EXPECT_FALSE(IsBareFileName(bad)) << bad.toStdString();
}

// Only relative paths that resolve below the root on its scheme, host and port give a URL.
// Climbing out, even percent-encoded or written with backslashes, absolute paths and full URLs,
// even one under the root, give an empty URL.
TEST(EntryChecks, ArchivePathsStayBelowTheRootOnTheSameServer)
{
    const QString root = "https://up.example:8443/v/";
    EXPECT_EQ(ArchiveUrl(root, "PG/Pelorin.zip"), QUrl("https://up.example:8443/v/PG/Pelorin.zip"));
    EXPECT_EQ(ArchiveUrl(root, "PG/도움말.zip").path(), "/v/PG/도움말.zip");
    for (const QString &bad :
         QStringList{"", "/PG/Pelorin.zip", "../Pelorin.zip", "PG/../../x.zip", "PG/%2e%2e/%2e%2e/x",
                     "http://evil/x.zip", "https://up.example:8443/v/x.zip", "//evil/x.zip", "PG\\..\\x.zip",
                     "file:///etc/passwd", "javascript:x"})
        EXPECT_TRUE(ArchiveUrl(root, bad).isEmpty()) << bad.toStdString();
}

// The three tokens and relative paths like those listed are allowed, with either separator. Two
// levels up, absolute paths, the empty string, control characters and paths naming "up", made a
// link to data's parent just before, are refused.
TEST(EntryChecks, TargetsAreTheUpdatersTokensOrPathsInsideTheDataFolder)
{
    QTemporaryDir dir;
    const QString data = dir.path() + "/data";
    QDir().mkpath(data + "/Help");
    for (const QString &good :
         QStringList{"VLHomeDir", "VLBaseDir", "VLABTemplateDir", "..\\Help\\", "../Template/", ".."})
        EXPECT_TRUE(IsAllowedTarget(good, data)) << good.toStdString();
    ASSERT_TRUE(QFile::link(dir.path(), data + "/up"));
    for (const QString &bad :
         QStringList{"/etc/", "C:\\Windows\\", "..\\..\\", "../../etc/", "..\\Help\\..\\..\\x\\", "", "..up/",
                     "../up/", "VLHomeDir\rX", "X\nVLBaseDir", "VLHelpDir\x7f", "..\\He\tlp\\"})
        EXPECT_FALSE(IsAllowedTarget(bad, data)) << bad.toStdString();
}

} // namespace
