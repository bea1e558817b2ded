/*
 * Tests the photo-sheet settings: default creation in a fresh store, loading without a store,
 * printer offset choice, clip-art placement, design folder resolution, file-type registration and
 * the settings dialog TfrmConfig. Each test builds a PhotoTestEnv whose docs(), photoDir() and
 * path() give the folders it checks. ConfigTest loads the settings once before each dialog test,
 * so the key holds every default, and ScriptedPrompterGuard records message boxes instead of
 * showing them. Dialog tests drive widgets directly, call btnOKClick, and reopen the store to read
 * what was written.
 */
#include "photosheet/catalogue/tests/photoenv.h"
#include "photosheet/settings/config.h"
#include "photosheet/settings/configrun.h"
#include "photosheet/settings/folders.h"
#include "photosheet/settings/photosettings.h"
#include "platform/core/settingsstore.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/scriptedprompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The key is opened with creation allowed, so this load writes every default. The name list checks
// existence only; values are checked only for FirstExecute and DefaultDesignPath.
TEST(PhotoSettings, CleanStoreGetsEveryDefault)
{
    PhotoTestEnv env;
    auto store = SettingsStore::open(kPhotoSettingsKey, true);
    ASSERT_TRUE(store);
    const PhotoSettings s = LoadPhotoSettings(store.get(), env.docs());
    EXPECT_EQ(s.PhotoDir, env.photoDir());
    EXPECT_EQ(s.PhotoImgTempDir, env.photoDir() + QStringLiteral("Temp/Img/"));
    EXPECT_EQ(s.MaxUndoLevel, 100);
    EXPECT_EQ(s.MaxImageUndoLevel, 50);
    EXPECT_TRUE(s.AutoUpdate);
    EXPECT_EQ(s.OutlineColor, 12632256);
    // A fresh store gives the active printer profile a zero left margin.
    EXPECT_EQ(s.PrintOffsetX(), 0);

    const QStringList expected = {"InstallBuild",
                                  "HomePath",
                                  "MaxUndoLevel",
                                  "MaxImageUndoLevel",
                                  "FirstExecute",
                                  "FirstPrint",
                                  "PGUpdate",
                                  "PhotoDir",
                                  "PhotoHelpDir",
                                  "PhotoTempDir",
                                  "PhotoImageDir",
                                  "PhotoTemplateDir",
                                  "PhotoImgTempDir",
                                  "DefaultDesignPath",
                                  "ImageSearchDir",
                                  "BaseDirectory",
                                  "PelorinAutoUpdate",
                                  "ClipArtDirGubun",
                                  "ClipArtDir",
                                  "ActivePrinter",
                                  "Printer1",
                                  "Printer1_LeftMargin",
                                  "Printer1_TopMargin",
                                  "Printer2",
                                  "Printer2_LeftMargin",
                                  "Printer2_TopMargin",
                                  "ClippingEnabled",
                                  "ClippingInner",
                                  "ClippingOuter",
                                  "ClippingScreenEnabled",
                                  "ImagePrintMode",
                                  "LabelOutline_Width",
                                  "LabelOutline_Color"};
    for (const QString &name : expected)
        EXPECT_TRUE(store->valueExists(name)) << name.toStdString();
    // 2, not 1, because the load sets it right after creating it.
    EXPECT_EQ(store->readInteger(QStringLiteral("FirstExecute")), 2);
    // The design path is stored in the constructor's alias-prefixed, backslash form.
    // ResolveDesignPath turns it into a "/" path under the documents folder.
    EXPECT_EQ(store->readString(QStringLiteral("DefaultDesignPath")),
              QStringLiteral("내 문서\\Velmora\\AppData\\Design\\"));
    EXPECT_EQ(ResolveDesignPath(s.DefaultDesignPath, env.docs()),
              env.docs() + QStringLiteral("Velmora/AppData/Design/"));
}

// Without a store only the computed folders are filled. The documents path ends in "/" because
// DefaultPhotoDir only concatenates.
TEST(PhotoSettings, NoStoreStillGivesDefaultFolders)
{
    const PhotoSettings s = LoadPhotoSettings(nullptr, QStringLiteral("/home/u/Documents/"));
    EXPECT_FALSE(s.FromStore);
    EXPECT_EQ(s.PhotoTempDir, QStringLiteral("/home/u/Documents/Velmora/Pelorin/Temp/"));
}

// Only the exact name "Printer1" picks profile 1's margin, 1.5. "Printer2", the lower-case
// "printer1" and an empty name all give profile 2's margin, 3.
TEST(PhotoSettings, OnlyPrinter1PicksTheFirstProfile)
{
    struct Case
    {
        const char *active;
        Extended x;
    } cases[] = {{"Printer1", 1.5L}, {"Printer2", 3}, {"printer1", 3}, {"", 3}};
    for (const Case &c : cases) {
        PhotoSettings s;
        s.Printers.ActivePrinter = QString::fromLatin1(c.active);
        s.Printers.Printer1LeftMargin = 1.5L;
        s.Printers.Printer2LeftMargin = 3;
        EXPECT_EQ(s.PrintOffsetX(), c.x) << c.active;
    }
}

// Folder is set only for choice 2, the one made at start. Choice 1 appends ClipArt/ to the disc
// path and choice 3 only adds the slash, while an empty disc gives an empty Path.
TEST(PhotoSettings, ClipArtPlaceFollowsTheStoredChoice)
{
    struct Case
    {
        int gubun;
        const char *dir, *path, *folder;
    } cases[] = {
        {0, "", "/opt/", ""},                             // none chosen: only the tool's start
        {1, "/media/cdrom", "/media/cdrom/ClipArt/", ""}, // a disc's folder
        {1, "", "", ""},                                  // no disc named
        {2, "", "/opt/ClipArt/", "/opt/ClipArt/"},        // beside the installation, made at start
        {3, "/srv/art", "/srv/art/", ""},                 // the user's own folder
    };
    for (const Case &c : cases) {
        const ClipArtPlace place = ClipArtPlaceOf(c.gubun, QLatin1String(c.dir), QStringLiteral("/opt/"));
        EXPECT_EQ(place.Gubun, c.gubun);
        EXPECT_EQ(place.Path, QLatin1String(c.path)) << c.gubun << c.dir;
        EXPECT_EQ(place.Folder, QLatin1String(c.folder)) << c.gubun << c.dir;
    }
}

// A stored design folder that is relative (it would depend on where the
// program was started) or cannot be made gives way to the documents' one.
TEST(PhotoSettings, TheDesignFolderIsAnAbsoluteFolderThatExists)
{
    // The temporary folder is removed when the test ends, so the created design folders do not
    // outlive it.
    QTemporaryDir docs;
    const QString documents = docs.path() + u'/';
    const QString fallback = documents + QStringLiteral("Velmora/AppData/Design/");
    const struct
    {
        QString stored, folder;
    } cases[] = {
        {QStringLiteral("Designs"), fallback},
        {documents + QStringLiteral("mine"), documents + QStringLiteral("mine/")},
        {QStringLiteral("/proc/no/such"), fallback},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ResolveDesignFolder(c.stored, documents), c.folder) << c.stored.toStdString();
        // Each resolved folder exists afterwards, so resolution creates the chosen folder or the
        // fallback. "/proc/no/such" cannot be made and falls back.
        EXPECT_TRUE(QFileInfo(c.folder).isDir());
    }
}

TEST(FileTypes, DesktopEntryValidatesAndMimePackageNamesBothKinds)
{
    PhotoTestEnv env;
    // A program path with a blank and non-ASCII letters forces quoting in the Exec line, which the
    // validator and the check below confirm.
    ASSERT_TRUE(RegisterFileTypes(QStringLiteral("/opt/벨모라 펠로린/Pelorin"), env.path("data")));
    const QString entry = env.path("data/applications/velmora-pelorin.desktop");
    const QByteArray mime = readAll(env.path("data/mime/packages/velmora-pelorin.xml"));
    EXPECT_TRUE(mime.contains("*.dgi") && mime.contains("*.mfb"));
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // A missing validator fails the test rather than skipping it.
    ASSERT_FALSE(validator.isEmpty()) << "desktop-file-utils is not installed";
    QProcess p;
    p.start(validator, {entry});
    ASSERT_TRUE(p.waitForFinished());
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
    EXPECT_TRUE(readAll(entry).contains("Exec=\"/opt/벨모라 펠로린/Pelorin\" %f"));

    // The desktop's databases were rebuilt: a ".dgi" file resolves to our
    // type, and our type to our program.
    EXPECT_TRUE(readAll(env.path("data/mime/globs2")).contains("application/x-velmora-design:*.dgi"));
    EXPECT_TRUE(readAll(env.path("data/applications/mimeinfo.cache"))
                    .contains("application/x-velmora-design=velmora-pelorin.desktop"));
}

TEST(FileTypes, RefreshThatFailsIsSaid)
{
    PhotoTestEnv env;
    // The MIME database cannot be rebuilt: a folder stands where one of its
    // files belongs.
    writeAll(env.path("data/mime/globs2/in the way"), "x");
    QString problem;
    EXPECT_FALSE(RegisterFileTypes(QStringLiteral("/opt/Pelorin"), env.path("data"), &problem));
    EXPECT_TRUE(problem.contains(QStringLiteral("파일 형식을 등록하지 못했습니다.")))
        << problem.toStdString();
}

// Fixture whose SetUp fills the key with every default before a dialog reads it; prompts keeps
// message boxes scripted for each test.
class ConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto store = SettingsStore::open(kPhotoSettingsKey, true);
        LoadPhotoSettings(store.get(), env.docs());
    }
    PhotoTestEnv env;
    ScriptedPrompterGuard prompts;
};

// Changes made before FormShow count as filling the dialog, not as user edits. OK therefore stores
// nothing, and the file stays byte for byte the same.
TEST_F(ConfigTest, OkWithoutUserChangesLeavesTheStoreByteIdentical)
{
    const QString file = SettingsStore::fileForKey(kPhotoSettingsKey);
    const QByteArray before = readAll(file);
    TfrmConfig dialog;
    // Filling the dialog in runs the change handlers; showing it forgets them.
    dialog.seMaxUndoLevel->setValue(37);
    dialog.rbDirectPath->click();
    dialog.FormShow();
    dialog.btnOKClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.HasStored());
    EXPECT_EQ(readAll(file), before);
}

// After FormShow the same kinds of change are user edits. Choosing the direct path is stored as
// choice 3 together with the typed folder.
TEST_F(ConfigTest, OkStoresWhatTheUserChanged)
{
    TfrmConfig dialog;
    dialog.FormShow();
    dialog.seMaxUndoLevel->setValue(25);
    dialog.rbDirectPath->click();
    dialog.deDirectPath->setText(QStringLiteral("/srv/clipart/"));
    dialog.chkAutoUpdate->setChecked(false);
    dialog.btnOKClick();
    ASSERT_TRUE(dialog.HasStored());
    auto store = SettingsStore::open(kPhotoSettingsKey, false);
    EXPECT_EQ(store->readInteger(QStringLiteral("MaxUndoLevel")), 25);
    EXPECT_EQ(store->readInteger(QStringLiteral("ClipArtDirGubun")), 3);
    EXPECT_EQ(store->readString(QStringLiteral("ClipArtDir")), QStringLiteral("/srv/clipart/"));
    EXPECT_FALSE(store->readBool(QStringLiteral("PelorinAutoUpdate"), true));
    EXPECT_EQ(dialog.StoredValues().clipArtPath, QStringLiteral("/srv/clipart/"));
}

// Each case starts from the same checked boxes and direct-path choice, set before FormShow so they
// count as filling. Values are read back as strings, so a cleared box shows as "false".
TEST_F(ConfigTest, EveryControlChangedAloneIsStored)
{
    struct Case
    {
        const char *name;
        std::function<void(TfrmConfig &)> change;
        const char *key;
        QString expected;
    };
    const QList<Case> cases = {
        {"auto update", [](TfrmConfig &d) { d.chkAutoUpdate->click(); }, "PelorinAutoUpdate", "false"},
        {"text border", [](TfrmConfig &d) { d.cbTextBorder->click(); }, "ShowTextBorder", "false"},
        {"screen clipping", [](TfrmConfig &d) { d.cbClippingScreen->click(); }, "ClippingScreenEnabled",
         "false"},
        {"clip-art folder typed",
         [](TfrmConfig &d) {
             // Cleared first because keyClicks appends to whatever the field already holds.
             d.deDirectPath->clear();
             QTest::keyClicks(d.deDirectPath, QStringLiteral("/srv/art/"));
         },
         "ClipArtDir", "/srv/art/"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TfrmConfig dialog;
        dialog.chkAutoUpdate->setChecked(true);
        dialog.cbTextBorder->setChecked(true);
        dialog.cbClippingScreen->setChecked(true);
        dialog.rbDirectPath->setChecked(true);
        dialog.ApplyClipArtChoice();
        dialog.FormShow();
        // Shown so that the clicks and typed keys reach visible widgets.
        dialog.show();
        c.change(dialog);
        dialog.btnOKClick();
        ASSERT_TRUE(dialog.HasStored());
        auto store = SettingsStore::open(kPhotoSettingsKey, false);
        EXPECT_EQ(store->readString(QLatin1String(c.key)), c.expected);
    }
}

// Removing the key file and putting a plain file where the settings root was makes opening any key
// fail. OK must still accept and close, store nothing and show exactly one prompt, whose caption
// is checked.
TEST_F(ConfigTest, OkWithoutAStoreSaysSoAndStillCloses)
{
    TfrmConfig dialog;
    dialog.FormShow();
    dialog.seMaxUndoLevel->setValue(12);
    // The settings folder becomes a file: no key can be opened.
    QFile::remove(SettingsStore::fileForKey(kPhotoSettingsKey));
    QDir(SettingsStore::rootFolder()).removeRecursively();
    writeAll(SettingsStore::rootFolder(), "not a folder");
    dialog.btnOKClick();
    EXPECT_FALSE(dialog.HasStored());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(prompts->calls()[0].caption, QStringLiteral("오류"));
}

TEST_F(ConfigTest, UpdateButtonRunsTheUpdateClient)
{
    // No server is configured in this build: the real client lays down the
    // shipped version list, says it cannot update and leaves nothing pending.
    TfrmConfig dialog;
    dialog.PhotoDir = env.photoDir();
    dialog.UpdateWorkDir = env.path(QStringLiteral("work/"));
    dialog.FormShow();
    ASSERT_TRUE(dialog.btnUpdate->isEnabled());
    dialog.btnUpdate->click();
    // The version list is laid down in PhotoDir even though no update can follow, and no entries
    // are counted.
    EXPECT_TRUE(QFileInfo::exists(env.photoDir() + QStringLiteral("Pelorin_Ver.ini")));
    EXPECT_FALSE(dialog.UpdatePending);
    EXPECT_EQ(dialog.UpdateEntryCount, 0);
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(prompts->calls()[0].caption, QStringLiteral("안내"));
}

// The hook checks that each start value reached its control. The modal runner returns the dialog's
// result without an event loop, so the hook's OK click decides whether the run counts as stored.
TEST_F(ConfigTest, TheWindowsValuesFillItAndItsChoicesComeBack)
{
    ConfigStart start;
    start.editing.maxUndoLevel = 44;
    start.editing.textBorder = {false, 0x123456, 7};
    start.clipArt = ClipArtPlaceOf(3, QStringLiteral("/srv/art/"), QStringLiteral("/opt/"));
    start.autoUpdate = false;
    start.updateWorkDir = env.path(QStringLiteral("work/"));
    bool choose = true;
    SetSettingsDialogHook([&](TfrmConfig &d) {
        EXPECT_EQ(d.seMaxUndoLevel->value(), 44);
        EXPECT_FALSE(d.cbTextBorder->isChecked());
        EXPECT_EQ(d.BorderColor(), TColor(0x123456));
        EXPECT_EQ(d.seBorderLength->value(), 7);
        EXPECT_TRUE(d.rbDirectPath->isChecked());
        EXPECT_EQ(d.deDirectPath->text(), QStringLiteral("/srv/art/"));
        EXPECT_FALSE(d.chkAutoUpdate->isChecked());
        EXPECT_EQ(d.UpdateWorkDir, env.path(QStringLiteral("work/")));
        // The page argument 2 passed to RunSettingsDialog shows as tbEnv3.
        EXPECT_EQ(d.pgEnv->currentWidget(), d.tbEnv3);
        if (choose) {
            d.rbProgramDrive->click();
            d.btnOKClick();
        }
        d.UpdatePending = true; // as a manual update leaves it
    });
    DialogKit::setModalRunner([](QDialog &dialog) { return dialog.result(); });
    ConfigResult r = RunSettingsDialog(nullptr, start, 2, QStringLiteral("/opt/"));
    EXPECT_TRUE(r.stored);
    EXPECT_TRUE(r.updatePending);
    // Choosing the program drive gives choice 2, with Path and Folder both beside the "/opt/"
    // installation folder.
    EXPECT_EQ(r.clipArt.Gubun, 2);
    EXPECT_EQ(r.clipArt.Path, QStringLiteral("/opt/ClipArt/"));
    EXPECT_EQ(r.clipArt.Folder, QStringLiteral("/opt/ClipArt/"));

    // Cancelled: nothing stored, the place as it was, the update still told.
    choose = false;
    r = RunSettingsDialog(nullptr, start, 2, QStringLiteral("/opt/"));
    EXPECT_FALSE(r.stored);
    EXPECT_TRUE(r.updatePending);
    EXPECT_EQ(r.clipArt.Gubun, 3);
    EXPECT_EQ(r.clipArt.Path, QStringLiteral("/srv/art/"));
    // Both hooks are reset so later tests run the real dialog runner.
    SetSettingsDialogHook(nullptr);
    DialogKit::setModalRunner(nullptr);
}

// Each radio enables only its own field: the disc choice enables the drive list, the program-drive
// choice enables neither field, and the direct path enables the path field.
TEST_F(ConfigTest, ClipArtChoiceEnablesItsField)
{
    TfrmConfig dialog;
    dialog.rbCdrom->click();
    EXPECT_TRUE(dialog.cbDrive->isEnabled());
    EXPECT_FALSE(dialog.deDirectPath->isEnabled());
    dialog.rbProgramDrive->click();
    EXPECT_FALSE(dialog.cbDrive->isEnabled());
    EXPECT_FALSE(dialog.deDirectPath->isEnabled());
    dialog.rbDirectPath->click();
    EXPECT_TRUE(dialog.deDirectPath->isEnabled());
}

} // namespace
