/*
 * Tests how the album's settings are loaded. LoadAlbumSettings reads its key and writes in every
 * value that is missing, and what it hands back falls back to AlbumSettings' own defaults whenever
 * a value is absent or cannot be read as its type. Each test makes an AlbumTestEnv before it opens
 * the store, and its docs() and albumDir() supply the folders that the loader's results are
 * checked against. ClipArtFolderOf and AlbumBaseDirectory are also checked here: the first maps a
 * clip-art choice to a folder and the second picks the base data folder.
 */
#include "album/albumfile/tests/albumenv.h"
#include "album/settings/albumsettings.h"
#include "appkit/common/files.h"
#include "appkit/settings/programsettings.h"
#include "platform/core/settingsstore.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// The program folder ends in a slash, so HomePath is expected back exactly as given; the second
// test shows that a slash is added when one is missing.
const QString kProgram = QStringLiteral("/opt/velmora/bin/");

// With nothing stored, a single load must write each listed name with the text shown next to it
// and return the matching defaults.
TEST(AlbumSettings, AnEmptyStoreGetsEveryValueWithItsDefault)
{
    AlbumTestEnv env;
    auto store = SettingsStore::open(kAlbumSettingsKey, true);
    ASSERT_TRUE(store);
    const AlbumSettings s = LoadAlbumSettings(store.get(), env.docs(), kProgram);
    const QString album = env.albumDir();
    // Every value of the key, as written when missing.
    const std::pair<const char *, QString> stored[] = {
        {"BaseDirectory", QString()},
        {"HomePath", kProgram},
        {"ShowPrintSetupInfo", QStringLiteral("false")},
        {"ActivePrinter", QStringLiteral("Printer1")},
        {"Printer1", QStringLiteral("Printer 1")},
        {"Printer1_LeftMargin", QStringLiteral("0")},
        {"Printer1_TopMargin", QStringLiteral("0")},
        {"Printer2", QStringLiteral("Printer 2")},
        {"Printer2_LeftMargin", QStringLiteral("0")},
        {"Printer2_TopMargin", QStringLiteral("0")},
        {"ClipArtDirGubun", QStringLiteral("2")},
        {"ClipArtDir", QString()},
        {"ClippingEnabled", QStringLiteral("true")},
        {"ClippingInner", QStringLiteral("true")},
        {"ClippingOuter", QStringLiteral("true")},
        {"ImagePrintMode", QStringLiteral("0")},
        {"MaxUndoLevel", QStringLiteral("100")},
        {"MaxImageUndoLevel", QStringLiteral("50")},
        {"ShowTextBorder", QStringLiteral("true")},
        {"TextBorderColor", QStringLiteral("14737632")},
        {"TextBorderLength", QStringLiteral("4")},
        {"DefaultSheetComp", QString()},
        {"DefaultSheetType", QString()},
        {"DefaultSheetCode", QString()},
        {"DefaultDesignPath", QStringLiteral("My Documents\\Velmora\\AppData\\Design")},
        {"NoticeInterval", QStringLiteral("3")},
        {"NoticeLastDate", QStringLiteral("0")},
        {"PGUpdate", QStringLiteral("0")},
        {"MFBDir", album},
        {"MFBHelpDir", album + QStringLiteral("Help/")},
        {"MFBTempDir", album + QStringLiteral("Temp/")},
        {"MFBImageDir", album + QStringLiteral("Image/")},
        {"MFBTemplateDir", album + QStringLiteral("Template/")},
    };
    // Each name has to exist and hold exactly its text; SCOPED_TRACE names the value that failed.
    for (const auto &[name, value] : stored) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(store->valueExists(QLatin1String(name)));
        EXPECT_EQ(store->readString(QLatin1String(name)), value);
    }
    // InstallBuild is written because it was missing, and it holds the version text of the running
    // program's own file.
    EXPECT_EQ(store->readString(QStringLiteral("InstallBuild")),
              GetFileVersionText(QCoreApplication::applicationFilePath()));
    // Not every clipping name is written: this one stays absent after loading.
    EXPECT_FALSE(store->valueExists(QStringLiteral("ClippingScreenEnabled")));

    EXPECT_FALSE(s.ShowPrintSetupInfo);
    EXPECT_EQ(s.Printers, PrinterProfiles{});
    EXPECT_EQ(s.ClipArtDirGubun, 2);
    EXPECT_EQ(s.ImagePrintMode, 0);
    EXPECT_EQ(s.MaxUndoLevel, 100);
    EXPECT_EQ(s.MaxImageUndoLevel, 50);
    EXPECT_TRUE(s.TextBorder.shown && s.ClippingEnabled && s.ClippingInner && s.ClippingOuter);
    // The stored text 14737632 is the same number as 0xE0E0E0, so the colour that is read back
    // equals the one that was written.
    EXPECT_EQ(s.TextBorder.color, TColor(0xE0E0E0));
    EXPECT_EQ(s.TextBorder.length, 4);
    EXPECT_EQ(s.DefaultDesignPath, QStringLiteral("My Documents\\Velmora\\AppData\\Design"));
    // The album folder and its Temp/ and Template/ subfolders follow env.albumDir(), just as the
    // MFB values in the table do.
    EXPECT_EQ(s.AlbumDir, album);
    EXPECT_EQ(s.TempDir, album + QStringLiteral("Temp/"));
    EXPECT_EQ(s.TemplateDir, album + QStringLiteral("Template/"));
    EXPECT_TRUE(s.FromStore);

    // Without a key: the same defaults, nothing read.
    const AlbumSettings none = LoadAlbumSettings(nullptr, env.docs(), kProgram);
    // A null store reads nothing and so gives FromStore false, but the defaults and the derived
    // folders, such as TempDir, stay the same as with the key.
    EXPECT_FALSE(none.FromStore);
    EXPECT_EQ(none.MaxUndoLevel, 100);
    EXPECT_EQ(none.TempDir, s.TempDir);
}

// HomePath is overwritten on every load, while values that already exist, here InstallBuild "0.9"
// and MaxUndoLevel 7, are left as they are and read back.
TEST(AlbumSettings, HomePathIsWrittenAtEveryStartAndStoredValuesStay)
{
    AlbumTestEnv env;
    auto store = SettingsStore::open(kAlbumSettingsKey, true);
    store->writeString(QStringLiteral("HomePath"), QStringLiteral("/old/place/"));
    store->writeString(QStringLiteral("InstallBuild"), QStringLiteral("0.9"));
    store->writeInteger(QStringLiteral("MaxUndoLevel"), 7);
    const AlbumSettings s = LoadAlbumSettings(store.get(), env.docs(), QStringLiteral("/new/place"));
    // "/new/place" is given without a slash and is stored as "/new/place/".
    EXPECT_EQ(store->readString(QStringLiteral("HomePath")), QStringLiteral("/new/place/"));
    EXPECT_EQ(store->readString(QStringLiteral("InstallBuild")), QStringLiteral("0.9"));
    EXPECT_EQ(s.MaxUndoLevel, 7);
}

// The sheet is only kept when company, type and code are all non-empty; any empty part blanks all
// three.
TEST(AlbumSettings, TheDefaultSheetIsKeptOnlyWhenWhole)
{
    struct Case
    {
        const char *comp, *type, *code;
        bool kept;
    };
    // Four cases leave at least one part empty and one case fills all three, so only the last one
    // keeps its values.
    for (const Case &c : {Case{"Velmora", "", "", false}, Case{"Velmora", "Photo", "", false},
                          Case{"", "Photo", "QX-1", false}, Case{"Velmora", "", "QX-1", false},
                          Case{"Velmora", "Photo", "QX-1", true}}) {
        SCOPED_TRACE(std::string(c.comp) + "/" + c.type + "/" + c.code);
        AlbumTestEnv env;
        auto store = SettingsStore::open(kAlbumSettingsKey, true);
        store->writeString(QStringLiteral("DefaultSheetComp"), QString::fromUtf8(c.comp));
        store->writeString(QStringLiteral("DefaultSheetType"), QString::fromUtf8(c.type));
        store->writeString(QStringLiteral("DefaultSheetCode"), QString::fromUtf8(c.code));
        const AlbumSettings s = LoadAlbumSettings(store.get(), env.docs(), kProgram);
        EXPECT_EQ(s.DefaultSheetComp, c.kept ? QStringLiteral("Velmora") : QString());
        EXPECT_EQ(s.DefaultSheetType, c.kept ? QStringLiteral("Photo") : QString());
        EXPECT_EQ(s.DefaultSheetCode, c.kept ? QStringLiteral("QX-1") : QString());
    }
}

// Every listed value is written as text that reads as neither a number nor a boolean; each of them
// must then come back as the default member value of a default-built AlbumSettings.
TEST(AlbumSettings, ValuesThatDoNotReadAsTheirTypeGiveTheDefault)
{
    AlbumTestEnv env;
    auto store = SettingsStore::open(kAlbumSettingsKey, true);
    for (const char *name :
         {"ShowPrintSetupInfo", "Printer1_LeftMargin", "Printer2_TopMargin", "ClipArtDirGubun",
          "ClippingInner", "ImagePrintMode", "MaxUndoLevel", "MaxImageUndoLevel", "ShowTextBorder",
          "TextBorderColor", "TextBorderLength", "NoticeInterval", "NoticeLastDate"})
        store->writeString(QLatin1String(name), QStringLiteral("\x01garbage{}"));
    const AlbumSettings s = LoadAlbumSettings(store.get(), env.docs(), kProgram);
    const AlbumSettings defaults;
    EXPECT_EQ(s.ShowPrintSetupInfo, defaults.ShowPrintSetupInfo);
    // Printers is compared as a whole, so bad margins under Printer1 and Printer2 must leave both
    // profiles at their defaults.
    EXPECT_EQ(s.Printers, defaults.Printers);
    EXPECT_EQ(s.ClipArtDirGubun, defaults.ClipArtDirGubun);
    EXPECT_EQ(s.ClippingInner, defaults.ClippingInner);
    EXPECT_EQ(s.ImagePrintMode, defaults.ImagePrintMode);
    EXPECT_EQ(s.MaxUndoLevel, defaults.MaxUndoLevel);
    EXPECT_EQ(s.MaxImageUndoLevel, defaults.MaxImageUndoLevel);
    EXPECT_EQ(s.TextBorder.shown, defaults.TextBorder.shown);
    EXPECT_EQ(s.TextBorder.color, defaults.TextBorder.color);
    EXPECT_EQ(s.TextBorder.length, defaults.TextBorder.length);
    EXPECT_EQ(s.NoticeInterval, defaults.NoticeInterval);
    EXPECT_EQ(s.NoticeLastDate, defaults.NoticeLastDate);
}

// Choice 0 gives the parent folder itself, 1 gives the drive plus "ClipArt/", 2 ignores the folder
// it is given and uses parent plus "ClipArt/", and 3 uses the folder it is given with a slash
// added.
TEST(AlbumSettings, ClipArtFolderOfEachChoice)
{
    const QString parent = QStringLiteral("/opt/velmora/");
    struct Case
    {
        int gubun;
        QString dir, folder;
    };
    const Case cases[] = {
        {0, QString(), parent},
        {1, QStringLiteral("/media/cdrom"), QStringLiteral("/media/cdrom/ClipArt/")},
        {1, QString(), QString()}, // no drive: no folder, never a relative one
        {2, QStringLiteral("/ignored"), parent + QStringLiteral("ClipArt/")},
        {3, QStringLiteral("/home/u/clips"), QStringLiteral("/home/u/clips/")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClipArtFolderOf(c.gubun, c.dir, parent), c.folder) << c.gubun << " " << c.dir.toStdString();
}

// BaseDirectory is read under a separate key and only counts when that folder exists; otherwise
// the album's data folder is used.
TEST(AlbumSettings, TheBaseFolderFallsBackToTheAlbumsDataFolder)
{
    AlbumTestEnv env;
    const QString key = QStringLiteral("Software\\Velmora\\Quill Mark");
    EXPECT_EQ(AlbumBaseDirectory(env.docs()), env.albumDir());
    SettingsStore::open(key)->writeString(QStringLiteral("BaseDirectory"),
                                          env.path(QStringLiteral("missing")));
    // A folder that does not exist still falls back to the album folder.
    EXPECT_EQ(AlbumBaseDirectory(env.docs()), env.albumDir());
    QDir().mkpath(env.path(QStringLiteral("labels")));
    SettingsStore::open(key)->writeString(QStringLiteral("BaseDirectory"),
                                          env.path(QStringLiteral("labels")));
    // The existing folder is returned with a slash added.
    EXPECT_EQ(AlbumBaseDirectory(env.docs()), env.path(QStringLiteral("labels/")));
}

} // namespace
