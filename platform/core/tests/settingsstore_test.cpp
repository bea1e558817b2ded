/*
 * Tests for SettingsStore, which maps backslash key paths to files under a fixed subfolder of the
 * config folder and keeps typed values in those files. The fixture points XDG_CONFIG_HOME at a
 * fresh temporary folder before each test and restores it afterwards, so every test starts with no
 * stored keys. The tests cover how keys map to file names, opening with and without creation,
 * typed reads and writes with names compared without case, nested batches, and a write that fails
 * on a full disk.
 */
#include "platform/core/settingsstore.h"
#include "platform/testmain/fulldisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Points the store at a private folder for the duration of a test.
class SettingsStoreTest : public ::testing::Test
{
protected:
    // The old value and whether the variable was set are saved before it is replaced. qgetenv
    // gives an empty array both for an unset variable and for an empty one, so TearDown needs both
    // to restore the variable exactly.
    void SetUp() override
    {
        // Without a valid temporary folder the store would be pointed at a bad path, so the test
        // stops here.
        ASSERT_TRUE(dir.isValid());
        saved = qgetenv("XDG_CONFIG_HOME");
        hadValue = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
    }
    void TearDown() override
    {
        if (hadValue)
            qputenv("XDG_CONFIG_HOME", saved);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    QTemporaryDir dir;
    QByteArray saved;
    bool hadValue = false;
};

const QString kKey = QStringLiteral("Software\\Velmora\\Pelorin");

} // namespace

TEST_F(SettingsStoreTest, KeyPathsMapToSafeFilesInsideTheFolder)
{
    const QString root = dir.path() + QStringLiteral("/Velmora");
    EXPECT_EQ(SettingsStore::rootFolder(), root);
    struct Case
    {
        const char *key;
        const char *file; // relative to root; "" for no file
    };
    // The table shows the rules. Case and leading or trailing separators do not matter. The
    // leading software and vendor parts are dropped when both are present. Both slash and
    // backslash separate parts, and the remaining parts are lowercased and joined with dots. Dots,
    // percent signs and ".." parts are percent-escaped, so no two keys share a file and no key
    // reaches outside the root. Spaces and non-ASCII letters are kept. A key that is empty or has
    // only separators and spaces gives no file.
    const Case cases[] = {
        {"Software\\Velmora\\Pelorin", "pelorin.ini"},
        {"\\SOFTWARE\\velmora\\PELORIN\\", "pelorin.ini"},
        {"\\Software\\Velmora\\Quill Mark", "quill mark.ini"},
        {"Software\\Velmora\\Pelorin\\Printers", "pelorin.printers.ini"},
        {"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
         "software.microsoft.windows.currentversion.explorer.shell folders.ini"},
        {"Software\\Velmora", "software.velmora.ini"},
        {"..\\..\\etc\\passwd", "%2E%2E.%2E%2E.etc.passwd.ini"},
        {"a/../../b", "a.%2E%2E.%2E%2E.b.ini"},
        {"a.b", "a%2Eb.ini"}, // never the same file as "a\b"
        {"50%", "50%25.ini"},
        {"사진", "사진.ini"},
        {"", ""},
        {"\\\\ \\", ""},
    };
    for (const Case &c : cases) {
        const QString file = SettingsStore::fileForKey(QString::fromUtf8(c.key));
        if (*c.file == 0) {
            EXPECT_TRUE(file.isEmpty()) << c.key;
            continue;
        }
        EXPECT_EQ(file, root + u'/' + QString::fromUtf8(c.file)) << c.key;
        // The file must sit directly in the root, never in a folder above or below it.
        EXPECT_EQ(QFileInfo(file).absolutePath(), root) << c.key;
    }
}

TEST_F(SettingsStoreTest, OpensWithOrWithoutCreation)
{
    EXPECT_FALSE(SettingsStore::keyExists(kKey));
    // Opening without creation fails for a missing key and must not leave an empty file behind.
    EXPECT_EQ(SettingsStore::open(kKey, false), nullptr);
    EXPECT_FALSE(QFileInfo::exists(SettingsStore::fileForKey(kKey)));
    // An empty key has no file, so even a creating open fails.
    EXPECT_EQ(SettingsStore::open(QString(), true), nullptr);

    ASSERT_NE(SettingsStore::open(kKey, true), nullptr);
    EXPECT_TRUE(SettingsStore::keyExists(kKey));
    EXPECT_NE(SettingsStore::open(kKey, false), nullptr);
}

TEST_F(SettingsStoreTest, TypedValuesRoundTripAndReachTheDiskAtOnce)
{
    {
        // The default open creates the key, since this folder starts empty.
        auto store = SettingsStore::open(kKey);
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(
            store->writeString(QStringLiteral("PhotoDir"), QStringLiteral("/home/사용자/사진, 2024/")));
        EXPECT_TRUE(store->writeInteger(QStringLiteral("UndoCount"), -20));
        EXPECT_TRUE(store->writeBool(QStringLiteral("AutoUpdate"), true));
        EXPECT_TRUE(store->writeFloat(QStringLiteral("LeftMargin"), 1.25));
        // A name containing separators is stored as one value name, not as a path.
        EXPECT_TRUE(store->writeString(QStringLiteral("A/B\\C"), QStringLiteral("x")));

        // On disk before the store goes away, as another program would read it.
        const QByteArray onDisk = [&] {
            QFile f(store->fileName());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        EXPECT_TRUE(onDisk.contains("UndoCount=-20")) << onDisk.constData();
        EXPECT_TRUE(onDisk.contains("AutoUpdate=true")) << onDisk.constData();
    }
    auto store = SettingsStore::open(kKey, false);
    ASSERT_NE(store, nullptr);
    // Names are matched without case on read: "photodir" finds "PhotoDir".
    EXPECT_EQ(store->readString(QStringLiteral("photodir")), QStringLiteral("/home/사용자/사진, 2024/"));
    EXPECT_EQ(store->readInteger(QStringLiteral("UNDOCOUNT"), 0), -20);
    EXPECT_TRUE(store->readBool(QStringLiteral("AutoUpdate"), false));
    EXPECT_DOUBLE_EQ(store->readFloat(QStringLiteral("LeftMargin"), 0), 1.25);
    EXPECT_EQ(store->readString(QStringLiteral("a/b\\c")), QStringLiteral("x"));
    EXPECT_EQ(store->valueNames().size(), 5);
    // valueNames keeps the spelling the value was first written with.
    EXPECT_TRUE(store->valueNames().contains(QStringLiteral("A/B\\C")));

    // A value of the wrong kind reads as the default.
    EXPECT_EQ(store->readInteger(QStringLiteral("PhotoDir"), 7), 7);
    EXPECT_TRUE(store->readBool(QStringLiteral("PhotoDir"), true));
    EXPECT_DOUBLE_EQ(store->readFloat(QStringLiteral("Missing"), 2.5), 2.5);
}

TEST_F(SettingsStoreTest, ValueNamesIgnoreCaseAndDefaultsAreWrittenWhenAbsent)
{
    auto store = SettingsStore::open(kKey);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->valueExists(QStringLiteral("HomePath")));
    // A missing value gets the default, which is both returned and stored.
    EXPECT_EQ(store->readOrInitString(QStringLiteral("HomePath"), QStringLiteral("/opt/a/")),
              QStringLiteral("/opt/a/"));
    EXPECT_TRUE(store->valueExists(QStringLiteral("homepath")));

    // Present values win over the default, whatever case the name is written in.
    store->writeString(QStringLiteral("HOMEPATH"), QStringLiteral("/opt/b/"));
    EXPECT_EQ(store->readOrInitString(QStringLiteral("HomePath"), QStringLiteral("/opt/a/")),
              QStringLiteral("/opt/b/"));
    // Writing "HOMEPATH" replaced the existing entry instead of adding a second one, and the first
    // spelling was kept.
    EXPECT_EQ(store->valueNames(), QStringList{QStringLiteral("HomePath")});

    EXPECT_EQ(store->readOrInitInteger(QStringLiteral("Undo"), 10), 10);
    EXPECT_FALSE(store->readOrInitBool(QStringLiteral("Clip"), false));
    EXPECT_DOUBLE_EQ(store->readOrInitFloat(QStringLiteral("Top"), 0.5), 0.5);
    EXPECT_TRUE(store->valueExists(QStringLiteral("Undo")) && store->valueExists(QStringLiteral("Clip")) &&
                store->valueExists(QStringLiteral("Top")));

    // deleteValue reports whether something was removed, so deleting the same value a second time
    // returns false.
    EXPECT_TRUE(store->deleteValue(QStringLiteral("homePATH")));
    EXPECT_FALSE(store->valueExists(QStringLiteral("HomePath")));
    EXPECT_FALSE(store->deleteValue(QStringLiteral("HomePath")));
}

TEST_F(SettingsStoreTest, ABatchReachesTheDiskAtItsEndInOneWrite)
{
    auto store = SettingsStore::open(kKey);
    ASSERT_NE(store, nullptr);
    const auto onDisk = [&] {
        QFile f(store->fileName());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Batches nest: only the endBatch that matches the outermost beginBatch writes the file.
    store->beginBatch();
    store->beginBatch();
    EXPECT_EQ(store->readOrInitInteger(QStringLiteral("Undo"), 10), 10);
    EXPECT_TRUE(store->writeString(QStringLiteral("HomePath"), QStringLiteral("/opt/a/")));
    // Reads inside the batch see its writes, names compared without case.
    EXPECT_TRUE(store->valueExists(QStringLiteral("homepath")));
    EXPECT_EQ(store->readOrInitString(QStringLiteral("HOMEPATH"), QStringLiteral("/x/")),
              QStringLiteral("/opt/a/"));
    EXPECT_TRUE(store->endBatch());
    EXPECT_FALSE(onDisk().contains("Undo=10")); // the inner end writes nothing
    EXPECT_TRUE(store->endBatch());
    EXPECT_TRUE(onDisk().contains("Undo=10")) << onDisk().constData();
    EXPECT_TRUE(onDisk().contains("HomePath=/opt/a/")) << onDisk().constData();

    // After the batch every write is on disk at once again.
    EXPECT_TRUE(store->writeInteger(QStringLiteral("Undo"), 20));
    EXPECT_TRUE(onDisk().contains("Undo=20"));
}

TEST_F(SettingsStoreTest, AFullDiskLosesNoEarlierValueAndSaysTheWriteFailed)
{
    auto store = SettingsStore::open(kKey);
    ASSERT_NE(store, nullptr);
    // Forty values make the file large enough (over 500 bytes) that the failed write later is a
    // real growth past the limit.
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(
            store->writeString(QStringLiteral("Value%1").arg(i), QStringLiteral("사진 폴더 %1").arg(i)));
    const QByteArray before = [&] {
        QFile f(store->fileName());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_GT(before.size(), 500);
    {
        // The store's file grows past what fits: small values, as the
        // programs write, and one long one.
        FullDisk disk(before.size() + 20);
        // The write has to report failure while the disk is full, not pretend to succeed.
        EXPECT_FALSE(store->writeString(QStringLiteral("Long"), QString(4000, u'x')));
    }
    QFile f(store->fileName());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file must still hold every earlier value, byte for byte.
    EXPECT_EQ(f.readAll(), before);
    // Hidden files are counted too, so a temporary file left behind by the failed write would show
    // up here.
    EXPECT_EQ(QDir(QFileInfo(store->fileName()).path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    auto again = SettingsStore::open(kKey, false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->readString(QStringLiteral("Value39")), QStringLiteral("사진 폴더 39"));
}
