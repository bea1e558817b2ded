/*
 * Tests the file helpers: splitting file names, the program's version text, the base directory
 * from the settings store, the desktop's user folders, and copying and deleting files by name or
 * mask. The copy and delete tests include a full disk, links and the trash. FilesTest gives each
 * test a temporary folder and points XDG_CONFIG_HOME and XDG_DATA_HOME into it. The settings
 * store, the user-dirs file and the trash therefore live there, and TearDown restores both
 * variables.
 */
#include "appkit/common/files.h"

#include "platform/core/settingsstore.h"
#include "platform/testmain/fulldisk.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A private folder, with the settings store and the desktop's data folder
// (trash, user folders) pointed into it.
class FilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp stops the test before anything writes outside a valid temporary
        // folder.
        ASSERT_TRUE(dir.isValid());
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            // Whether the variable was set is kept apart from its value, since an unset variable
            // and an empty one differ.
            saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        }
        // After this, the config and data folders the code under test reads from resolve inside
        // the temporary folder.
        qputenv("XDG_CONFIG_HOME", path("config").toLocal8Bit());
        qputenv("XDG_DATA_HOME", path("data").toLocal8Bit());
        QDir().mkpath(path("config"));
        QDir().mkpath(path("data"));
    }
    void TearDown() override
    {
        for (const Saved &s : saved) {
            // A variable that was unset before is removed again rather than left set to an empty
            // value.
            if (s.wasSet)
                qputenv(s.name, s.value);
            else
                qunsetenv(s.name);
        }
    }

    // For example, path("config") gives "<temporary folder>/config".
    QString path(const QString &rel) const { return dir.path() + u'/' + rel; }
    QString path(const char *rel) const { return path(QString::fromUtf8(rel)); }

    void write(const QString &rel, const QByteArray &content)
    {
        // Parent folders are made first, so write("src/sub/four.txt") needs no setup.
        QDir().mkpath(QFileInfo(path(rel)).path());
        QFile f(path(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    void write(const char *rel, const QByteArray &content) { write(QString::fromUtf8(rel), content); }

    QByteArray read(const char *rel) const
    {
        QFile f(path(rel));
        // "<missing>" makes an absent file fail comparisons instead of matching empty content.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // The file names directly in a folder, sorted.
    QStringList names(const char *rel) const
    {
        // Hidden and system entries are included, so leftover temporary or dot files show up in
        // comparisons.
        return QDir(path(rel)).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    struct Saved
    {
        const char *name;
        QByteArray value;
        bool wasSet;
    };
    QTemporaryDir dir;
    QList<Saved> saved;
};

} // namespace

TEST(FileNames, PartsOfAFileName)
{
    struct Case
    {
        const char *name, *title, *ext, *dir;
    };
    // These cases show that the extension is cut to three letters unless it is xlsx. "jpeg" gives
    // "jpe", and a folder named xlsx does not count. A leading-dot name has an empty title.
    const Case cases[] = {
        {"/home/u/새 디자인.dgi", "새 디자인", "dgi", "/home/u"},
        {"/home/u/album.mfb", "album", "mfb", "/home/u"},
        {"/home/u/a.b.c", "a", "c", "/home/u"}, // title before the first dot, extension after the last
        {"/home/u/list.xlsx", "list", "xlsx", "/home/u"}, // four letters only for xlsx
        {"/home/u/photo.jpeg", "photo", "jpe", "/home/u"},
        {"/home/xlsx/photo.jpeg", "photo", "jpeg", "/home/xlsx"},
        {"/home/u.v/README", "", "", "/home/u.v"}, // a dot in the folder is neither title nor extension
        {"/a.txt", "a", "txt", "/"},
        {"a.txt", "a", "txt", ""},
        {"/home/u/.hidden", "", "hid", "/home/u"},
        {"", "", "", ""},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(FileTitle(name), QString::fromUtf8(c.title)) << c.name;
        EXPECT_EQ(FileExtNoDot(name), QString::fromUtf8(c.ext)) << c.name;
        EXPECT_EQ(FileDirOf(name), QString::fromUtf8(c.dir)) << c.name;
    }
}

TEST(FileNames, VersionTextOnlyForTheProgramItself)
{
    // Only the running program reports the build's version; any other file, a missing one or an
    // empty name gives "unknown".
    EXPECT_EQ(GetFileVersionText(QCoreApplication::applicationFilePath()),
              QStringLiteral(VELMORA_FILE_VERSION));
    EXPECT_EQ(GetFileVersionText(QStringLiteral("/bin/sh")), QStringLiteral("unknown"));
    EXPECT_EQ(GetFileVersionText(QStringLiteral("/no/such/file")), QStringLiteral("unknown"));
    EXPECT_EQ(GetFileVersionText(QString()), QStringLiteral("unknown"));
}

TEST_F(FilesTest, BaseDirectoryFromTheLabelProductsKey)
{
    const QString key = QStringLiteral("Software\\Velmora\\Quill Mark");
    const QString program = QCoreApplication::applicationDirPath() + u'/';
    QDir().mkpath(path("labels"));
    struct Case
    {
        QString stored; // "<absent>" for no value
        QString expected;
    };
    // A stored folder that exists comes back with a trailing "/". Empty, missing or relative
    // values give the program folder.
    const Case cases[] = {
        {QStringLiteral("<absent>"), program},
        {QString(), program},
        {path("labels"), path("labels/")},
        {path("labels/"), path("labels/")},
        {path("missing"), program},
        {QStringLiteral("labels"), program}, // relative: never against the current folder
    };
    for (const Case &c : cases) {
        // Removing the key's file makes each case start from a store with no value.
        QFile::remove(SettingsStore::fileForKey(key));
        if (c.stored != QLatin1String("<absent>"))
            SettingsStore::open(key)->writeString(QStringLiteral("BaseDirectory"), c.stored);
        EXPECT_EQ(GetBaseDirectory(), c.expected) << c.stored.toStdString();
        // GetBaseDirectory opens the key with creation, so the key exists even when no value was
        // stored.
        EXPECT_TRUE(SettingsStore::keyExists(key)); // opened with creation
    }
}

TEST_F(FilesTest, ShellFoldersFromTheDesktopsUserFolders)
{
    // The pictures entry ends in "/" and is expected back without it. Unknown folder names and an
    // empty name give an empty result.
    write("config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"" + path("문서").toUtf8() +
                                       "\"\nXDG_PICTURES_DIR=\"" + path("사진/").toUtf8() + "\"\n");
    EXPECT_EQ(GetShellFolder(QStringLiteral("Personal")), path("문서"));
    EXPECT_EQ(GetShellFolder(QStringLiteral("My Pictures")), path("사진"));
    EXPECT_EQ(GetShellFolder(QStringLiteral("AppData")), QString());
    EXPECT_EQ(GetShellFolder(QString()), QString());
}

TEST_F(FilesTest, CopiesFilesAndReplacesOrRenamesOnCollision)
{
    write("src/a.txt", "new");
    write("dst/a.txt", "old");

    // With true, an existing target is kept and each copy takes the next free "name (n).ext",
    // counting from 2.
    EXPECT_TRUE(CopyFiles(path("src/a.txt"), path("dst/a.txt"), true));
    EXPECT_TRUE(CopyFiles(path("src/a.txt"), path("dst/a.txt"), true));
    EXPECT_EQ(read("dst/a.txt"), "old");
    EXPECT_EQ(read("dst/a (2).txt"), "new");
    EXPECT_EQ(read("dst/a (3).txt"), "new");

    // With false, the existing target is replaced in place.
    EXPECT_TRUE(CopyFiles(path("src/a.txt"), path("dst/a.txt"), false));
    EXPECT_EQ(read("dst/a.txt"), "new");
    // Only the three copies are left; a replacement leaves no temporary file beside its target.
    EXPECT_EQ(names("dst"), (QStringList{"a (2).txt", "a (3).txt", "a.txt"})); // no leftovers

    // Into a folder: an existing one, or one named with a trailing "/" (made).
    EXPECT_TRUE(CopyFiles(path("src/a.txt"), path("dst"), false));
    // A trailing "/" names a folder, which is made along with its parents.
    EXPECT_TRUE(CopyFiles(path("src/a.txt"), path("made/deep/"), false));
    EXPECT_EQ(read("made/deep/a.txt"), "new");
}

TEST_F(FilesTest, CopiesEveryFileOfAMask)
{
    write("src/one.TXT", "1");
    write("src/two.txt", "2");
    write("src/three.dat", "3");
    write("src/sub/four.txt", "4");
    // The mask matches case-insensitively ("one.TXT") and reaches no file inside a sub-folder.
    EXPECT_TRUE(CopyFiles(path("src/*.txt"), path("out"), false));
    EXPECT_EQ(names("out"), (QStringList{"one.TXT", "two.txt"}));
    EXPECT_TRUE(CopyFiles(path("src/*.*"), path("all"), false));
    EXPECT_EQ(names("all"), (QStringList{"one.TXT", "three.dat", "two.txt"})); // sub-folders stay
}

TEST_F(FilesTest, FailedCopiesReportFalseAndChangeNothing)
{
    write("src/a.txt", "a");
    EXPECT_FALSE(CopyFiles(path("src/missing.txt"), path("dst/x.txt"), false));
    // Copying a file onto itself fails and leaves its content unchanged.
    EXPECT_FALSE(CopyFiles(path("src/a.txt"), path("src/a.txt"), false)); // onto itself
    EXPECT_EQ(read("src/a.txt"), "a");
    EXPECT_FALSE(CopyFiles(path("src"), path("dst/"), false)); // a folder
    EXPECT_FALSE(CopyFiles(QString(), path("dst/"), false));
    EXPECT_FALSE(CopyFiles(path("src/a.txt"), QString(), false));
    // None of the failed calls created the target folder.
    EXPECT_FALSE(QFileInfo::exists(path("dst")));
}

// A copy the disk cannot hold whole leaves the file it would replace as it
// was and nothing beside it; with room, a program file stays runnable and a
// link at the target is replaced, never written through.
TEST_F(FilesTest, ACopyTheDiskCannotHoldKeepsTheEarlierFile)
{
    write("dst/a.txt", "old");
    // Two source sizes, each copied under FullDisk(4096), must both fail and keep the old file
    // with nothing added beside it.
    for (const int size : {10000, 300000}) {
        SCOPED_TRACE(size);
        write("src/a.txt", QByteArray(size, 'n'));
        {
            const FullDisk disk(4096);
            EXPECT_FALSE(CopyFiles(path("src/a.txt"), path("dst/a.txt"), false));
        }
        EXPECT_EQ(read("dst/a.txt"), "old");
        EXPECT_EQ(names("dst"), QStringList{"a.txt"});
    }
    write("src/run", "#!/bin/sh\n");
    ASSERT_TRUE(
        QFile::setPermissions(path("src/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The copy keeps the executable permission of the source.
    EXPECT_TRUE(CopyFiles(path("src/run"), path("dst/run"), false));
    EXPECT_TRUE(QFileInfo(path("dst/run")).isExecutable());
    write("outside/kept.txt", "kept");
    ASSERT_TRUE(QFile::link(path("outside/kept.txt"), path("dst/link.txt")));
    // The link itself is replaced by a regular file, and the file it pointed to keeps its content.
    EXPECT_TRUE(CopyFiles(path("src/run"), path("dst/link.txt"), false));
    EXPECT_FALSE(QFileInfo(path("dst/link.txt")).isSymLink());
    EXPECT_EQ(read("dst/link.txt"), "#!/bin/sh\n");
    EXPECT_EQ(read("outside/kept.txt"), "kept");
}

TEST_F(FilesTest, DeletesFilesOfAMaskButNeverFoldersOrLinkedFiles)
{
    write("tmp/$.$$$", "x");
    write("tmp/$.001", "x");
    write("tmp/noext", "x");
    write("tmp/.hidden", "x");
    write("tmp/sub/keep.jpg", "x");
    write("outside/target.txt", "keep");
    ASSERT_TRUE(QFile::link(path("outside/target.txt"), path("tmp/link.txt")));
    ASSERT_TRUE(QFile::link(path("outside"), path("tmp/linkdir")));

    // "*.*" also matches names without a dot and dot files. Links are removed themselves, never
    // their targets, and the real sub-folder stays.
    EXPECT_TRUE(DeleteFiles(path("tmp/*.*"), false));
    EXPECT_EQ(names("tmp"), QStringList{"sub"});
    EXPECT_EQ(read("tmp/sub/keep.jpg"), "x");
    EXPECT_EQ(read("outside/target.txt"), "keep");
    // A mask that matches nothing still counts as success, while an explicit name that is already
    // gone is false.
    EXPECT_TRUE(DeleteFiles(path("tmp/*.*"), false)); // nothing left to match

    write("tmp/Pelorin.exe", "x");
    EXPECT_TRUE(DeleteFiles(path("tmp/Pelorin.exe"), false));
    EXPECT_FALSE(QFileInfo::exists(path("tmp/Pelorin.exe")));
    EXPECT_FALSE(DeleteFiles(path("tmp/Pelorin.exe"), false)); // gone already
}

TEST_F(FilesTest, RefusesPathsThatAreNotFilesOfAFolder)
{
    write("tmp/a.txt", "x");
    const QString cwd = QDir::currentPath();
    // The current folder is set to one holding a.txt, so any relative name that were resolved
    // would find a file to delete.
    ASSERT_TRUE(QDir::setCurrent(path("tmp")));
    for (const QString &p :
         {QString(), QStringLiteral("a.txt"), QStringLiteral("*.*"), QStringLiteral("/"),
          QStringLiteral("//"), path("tmp"), path("tmp/"), path("*/a.txt"), path("missing/*.*")})
        EXPECT_FALSE(DeleteFiles(p, false)) << p.toStdString();
    QDir::setCurrent(cwd);
    EXPECT_EQ(read("tmp/a.txt"), "x");
}

TEST_F(FilesTest, DeletesToTheTrashWhenAsked)
{
    write("tmp/a.txt", "x");
    EXPECT_TRUE(DeleteFiles(path("tmp/a.txt"), true));
    EXPECT_FALSE(QFileInfo::exists(path("tmp/a.txt")));
    // Wherever the desktop keeps its trash for this disk, the file is in it.
    bool found = false;
    // The file may land in the trash under the data home or in the per-disk "/tmp/.Trash-<uid>"
    // folder, so both are checked.
    for (const QString &trash :
         {path("data/Trash/files"), QStringLiteral("/tmp/.Trash-%1/files").arg(getuid())})
        found = found || QFileInfo::exists(trash + QStringLiteral("/a.txt"));
    EXPECT_TRUE(found);
}
