/*
 * Derives the album's folders from a documents folder and loads the album settings from a store.
 * The defaults are filled in first, including the five folders. With a store, each value is then
 * read or initialised in a fixed order, and the five folder settings may replace the derived
 * folders.
 */
#include "album/settings/albumsettings.h"

#include "appkit/common/files.h"
#include "appkit/settings/programsettings.h"
#include "platform/core/settingsstore.h"

#include <QCoreApplication>

QString AlbumDataDir(const QString &documentsDir)
{
    // documentsDir must already end in a separator, since the subfolder is appended directly. The
    // result ends in "/".
    return documentsDir + QStringLiteral("Velmora/MirevaFolibook/");
}

QString AlbumBaseDirectory(const QString &documentsDir)
{
    return GetBaseDirectory(AlbumDataDir(documentsDir));
}

AlbumSettings LoadAlbumSettings(SettingsStore *store, const QString &documentsDir,
                                const QString &programFolder)
{
    AlbumSettings s;
    const QString album = AlbumDataDir(documentsDir);
    s.AlbumDir = album;
    s.HelpDir = album + QStringLiteral("Help/");
    s.TempDir = album + QStringLiteral("Temp/");
    s.ImageDir = album + QStringLiteral("Image/");
    s.TemplateDir = album + QStringLiteral("Template/");
    // Without a store, the derived folders and defaults are returned, with FromStore left false.
    if (!store)
        return s;
    s.FromStore = true;

    const auto name = [](const char *n) { return QLatin1String(n); };
    // Read only so that a missing value gets created; the result is not used. PGUpdate below is
    // handled the same way.
    store->readOrInitString(name("BaseDirectory"), QString());
    store->readOrInitString(name("InstallBuild"),
                            GetFileVersionText(QCoreApplication::applicationFilePath()));
    // HomePath is overwritten on every load with the current program folder.
    store->writeString(name("HomePath"), WithSlash(programFolder));
    s.ShowPrintSetupInfo = store->readOrInitBool(name("ShowPrintSetupInfo"), false);

    ReadProgramSettings(*store, s);
    s.TextBorder = ReadTextBoxBorder(*store, s.TextBorder);
    s.DefaultSheetComp = store->readOrInitString(name("DefaultSheetComp"), QString());
    s.DefaultSheetType = store->readOrInitString(name("DefaultSheetType"), QString());
    s.DefaultSheetCode = store->readOrInitString(name("DefaultSheetCode"), QString());
    // A partial default sheet is dropped whole, so either all three values are set or none is.
    if (s.DefaultSheetComp.isEmpty() || s.DefaultSheetType.isEmpty() || s.DefaultSheetCode.isEmpty())
        s.DefaultSheetComp = s.DefaultSheetType = s.DefaultSheetCode = QString();
    s.NoticeInterval = store->readOrInitInteger(name("NoticeInterval"), s.NoticeInterval);
    s.NoticeLastDate = store->readOrInitFloat(name("NoticeLastDate"), 0);
    store->readOrInitInteger(name("PGUpdate"), 0);
    // The derived folder is passed as the default, so it stands unless the store names another.
    s.AlbumDir = ReadFolderSetting(store, name("MFBDir"), s.AlbumDir);
    s.HelpDir = ReadFolderSetting(store, name("MFBHelpDir"), s.HelpDir);
    s.TempDir = ReadFolderSetting(store, name("MFBTempDir"), s.TempDir);
    s.ImageDir = ReadFolderSetting(store, name("MFBImageDir"), s.ImageDir);
    s.TemplateDir = ReadFolderSetting(store, name("MFBTemplateDir"), s.TemplateDir);
    return s;
}
