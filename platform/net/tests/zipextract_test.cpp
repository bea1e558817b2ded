/*
 * Tests for net::extractZip. Each test gets a fresh temporary folder whose "work" subfolder
 * already holds old.txt with the bytes "old". It builds an archive there with writeTestZip, runs
 * the extraction, and compares the tree, the contents and the modes of work. A refused archive
 * must leave work exactly as it was. The tree of the temporary folder itself must also show no
 * staging folder left behind.
 */
#include "platform/core/savefile.h"
#include "platform/net/tests/testzip.h"
#include "platform/net/zipextract.h"
#include "platform/testmain/fulldisk.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // Empty when the file cannot be opened, so a missing file never matches expected content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

unsigned mode(const QString &path)
{
    struct stat st;
    // 07777 keeps the set-id and sticky bits, so a leaked set-user-id bit shows. It is 0 when stat
    // fails.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Every path below a folder, links included, relative to it.
QStringList tree(const QString &folder)
{
    QStringList out;
    // Hidden entries are included so that a leftover ".unzip-" staging folder or ".replaced-" file
    // would show.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out.append(QDir(folder).relativeFilePath(it.next()));
    // Sorted, so comparisons do not depend on the order of iteration.
    out.sort();
    return out;
}

class ZipExtractTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath("work");
        QFile f(work() + "/old.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    QString work() const { return dir.path() + "/work"; }
    QString archive() const { return dir.path() + "/a.zip"; }
    QTemporaryDir dir;
};

TEST_F(ZipExtractTest, UnpacksEveryEntryReplacingFilesOfTheSameName)
{
    // Pelorin carries the set-user-id bit (0104755), and "help/" is a folder entry with mode
    // 040755.
    ASSERT_TRUE(writeTestZip(archive(), {{"Pelorin", "program", 0104755},
                                         {"old.txt", "new"},
                                         {"help/", {}, 040755},
                                         {"help/도움말.html", "<p>"}}));
    const net::ZipResult r = net::extractZip(archive(), work());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // Only file entries are listed, in archive order; the folder entry "help/" is not.
    EXPECT_EQ(r.files, (QStringList{"Pelorin", "old.txt", "help/도움말.html"}));
    EXPECT_EQ(readAll(work() + "/Pelorin"), "program");
    EXPECT_EQ(readAll(work() + "/old.txt"), "new");
    // A program stays runnable, without its set-user-id bit; data files are not runnable.
    EXPECT_EQ(mode(work() + "/Pelorin"), 0755);
    EXPECT_EQ(mode(work() + "/old.txt"), 0644);
    EXPECT_EQ(readAll(work() + "/help/도움말.html"), "<p>");
    // "help" appears here as the folder the extraction made.
    EXPECT_EQ(tree(work()), (QStringList{"Pelorin", "help", "help/도움말.html", "old.txt"}));
}

// An entry the disk cannot hold whole is never placed: the file it would
// replace stays, and the reason names the entry and why.
TEST_F(ZipExtractTest, AnEntryTheDiskCannotHoldLeavesTheFolderAsItWas)
{
    // small.txt unpacks before old.txt, yet the tree must still equal before, so it must not be
    // placed either.
    ASSERT_TRUE(writeTestZip(archive(), {{"small.txt", "fits"}, {"old.txt", QByteArray(10000, 'n')}}));
    const QStringList before = tree(work());
    net::ZipResult r;
    {
        // The inner scope ends full before the folder is read back.
        const FullDisk full(4096);
        r = net::extractZip(archive(), work());
    }
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains("old.txt")) << r.error.toStdString();
    // The reason must carry the text FileFailureReason gives for EFBIG.
    EXPECT_TRUE(r.error.contains(FileFailureReason(EFBIG))) << r.error.toStdString();
    EXPECT_EQ(readAll(work() + "/old.txt"), "old");
    EXPECT_EQ(tree(work()), before);
}

// One refused archive: its entries, the limits to extract with, and an optional claimed size
// patched into its headers.
struct Hostile
{
    const char *name;
    QList<TestZipEntry> entries;
    net::ZipLimits limits;
    quint32 claimed = 0; // when set, the headers claim this size
};

TEST_F(ZipExtractTest, RefusesHostileArchivesWhole)
{
    net::ZipLimits two;
    two.maxEntries = 2;
    // A 2000-byte entry breaks the 1000 limit. Two 800-byte entries each fit, but together they
    // make 1600, past 1500.
    net::ZipLimits small;
    small.maxEntryBytes = 1000;
    small.maxTotalBytes = 1500;
    // 0020644 marks a character device and 0120777 a link. 0xFFFFFFF0 exceeds the default 512 MiB
    // entry limit. The last case inflates 5000 bytes while its headers claim 10.
    const QList<Hostile> cases = {
        {"parent folder", {{"ok", "1"}, {"../x", "evil"}}, {}},
        {"parent inside a path", {{"a/../../x", "evil"}}, {}},
        {"absolute name", {{"/tmp/x", "evil"}}, {}},
        {"backslash name", {{"..\\x", "evil"}}, {}},
        {"drive letter", {{"c:x", "evil"}}, {}},
        {"link", {{"ok", "1"}, {"link", "/etc/passwd", 0120777}}, {}},
        {"device", {{"dev", "", 0020644}}, {}},
        {"too many entries", {{"a", "1"}, {"b", "2"}, {"c", "3"}}, two},
        {"entry too large", {{"big", QByteArray(2000, 'b')}}, small},
        {"too large together", {{"a", QByteArray(800, 'a')}, {"b", QByteArray(800, 'b')}}, small},
        {"huge claimed size", {{"bomb", QByteArray(100, 'b')}}, {}, 0xFFFFFFF0u},
        {"inflates past its claim", {{"bomb", QByteArray(5000, 'b')}}, {}, 10},
    };
    for (const Hostile &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeTestZip(archive(), c.entries));
        if (c.claimed) {
            ASSERT_TRUE(patchClaimedSizes(archive(), c.claimed));
        }
        const net::ZipResult r = net::extractZip(archive(), work(), c.limits);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_EQ(tree(work()), QStringList{"old.txt"});
        // Checks the parent folder as well, so no staging folder may remain beside work.
        EXPECT_EQ(tree(dir.path()), (QStringList{"a.zip", "work", "work/old.txt"}));
    }
}

TEST_F(ZipExtractTest, RefusesWhatIsNotAnArchive)
{
    QFile f(archive());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html>not found</html>");
    f.close();
    EXPECT_FALSE(net::extractZip(archive(), work()).ok);
    // Neither an HTML page nor a path with no file is accepted as an archive.
    EXPECT_FALSE(net::extractZip(dir.path() + "/missing.zip", work()).ok);
    EXPECT_EQ(tree(work()), QStringList{"old.txt"});
}

TEST_F(ZipExtractTest, DoesNotFollowALinkAlreadyInTheFolder)
{
    QTemporaryDir elsewhere;
    // work/sub is a link to a folder outside work, so an entry "sub/x" would be written through
    // it.
    ASSERT_TRUE(QFile::link(elsewhere.path(), work() + "/sub"));
    ASSERT_TRUE(writeTestZip(archive(), {{"sub/x", "evil"}}));
    EXPECT_FALSE(net::extractZip(archive(), work()).ok);
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

// Three archives a first version refused only half-way, leaving what it
// had already moved: each is refused before anything moves, and the
// folder is exactly as it was.
TEST_F(ZipExtractTest, ARefusedArchiveChangesNothing)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), work() + "/sub"));
    QFile help(work() + "/help");
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.write("a file named like a folder");
    help.close();
    const QStringList before = tree(work());

    struct Case
    {
        const char *name;
        QList<TestZipEntry> entries;
        // writeTestZip replaces an entry that has an existing name, so the second name is
        // rewritten in the raw bytes. Names of equal length keep every offset valid.
        QByteArray renameFrom, renameTo; // bytes of a name changed in the archive
    };
    // Each case starts with first.txt, which alone could be placed. The refusal must come before
    // any move.
    const Case cases[] = {
        {"a file where the archive needs a folder", {{"first.txt", "1"}, {"help/page.html", "<p>"}}, {}, {}},
        {"a file where another entry needs a folder", {{"first.txt", "1"}, {"x", "2"}, {"x/y", "3"}}, {}, {}},
        {"two entries with one name", {{"first.txt", "1"}, {"dupA", "2"}, {"dupB", "3"}}, "dupB", "dupA"},
        {"a link already in the target", {{"first.txt", "1"}, {"sub/x", "evil"}}, {}, {}},
        {"a folder where a file goes", {{"first.txt", "1"}, {"dir", "2"}}, {}, {}},
    };
    // The folder exists only for the last case, where a file entry "dir" meets it; withFolder is
    // the baseline for every case.
    QDir(work()).mkdir("dir");
    const QStringList withFolder = tree(work());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeTestZip(archive(), c.entries));
        if (!c.renameFrom.isEmpty()) {
            QFile f(archive());
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            QByteArray bytes = f.readAll();
            bytes.replace(c.renameFrom, c.renameTo);
            f.seek(0);
            // The file closes at the end of the block, before extraction reads it.
            f.write(bytes);
        }
        const net::ZipResult r = net::extractZip(archive(), work());
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_EQ(tree(work()), withFolder);
        EXPECT_EQ(readAll(work() + "/old.txt"), "old");
        EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
    }
    QDir(work()).rmdir("dir");
    // With "dir" removed, work is back to its state before the loop.
    EXPECT_EQ(tree(work()), before);
}

} // namespace
