/*
 * Helpers both programs use for folder values and for settings shared through a SettingsStore.
 * Folder strings are normalised to "/" separators with a trailing "/", then combined into clip-art
 * and design folders; optical mounts are listed from the mounted volumes. The read helpers use
 * readOrInit calls, so a missing value is written with the default passed in. WriteEditingSettings
 * writes every value and reads the undo depths back into the struct.
 */
#include "appkit/settings/programsettings.h"

#include "platform/core/settingsstore.h"

#include <QStorageInfo>

QString WithSlash(const QString &folder)
{
    // "a" gives "a/", "a/" stays "a/", and "" stays "".
    return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

QString ReadFolderSetting(SettingsStore *store, const QString &name, const QString &def)
{
    // Without a store the default comes back unwritten.
    if (!store)
        return def;
    const QString v = store->readOrInitString(name, def);
    // An empty stored value gives def exactly as passed, with no "/" added; a non-empty value
    // gains a trailing "/".
    return v.isEmpty() ? def : WithSlash(v);
}

QString ClipArtFolderOf(int gubun, const QString &clipArtDir, const QString &programParentDir)
{
    switch (gubun) {
    // A disc choice: the named drive folder plus "ClipArt/". For example, "/media/cd" gives
    // "/media/cd/ClipArt/".
    case 1:
        // A disc's folder only when a drive is named: never a relative one.
        return clipArtDir.isEmpty() ? QString() : WithSlash(clipArtDir) + QStringLiteral("ClipArt/");
    // The user's folder, slashed; an empty one stays empty.
    case 3:
        return WithSlash(clipArtDir);
    // programParentDir is joined as it stands, so it must already end in "/".
    case 2:
        return programParentDir + QStringLiteral("ClipArt/");
    // 0, or any other value, gives the installation's parent itself.
    default:
        return programParentDir;
    }
}

// The Korean alias is tried first, and the English one only with KoreanOrEnglish. documentsDir is
// joined with no separator, so it must end in "/". For example, "My Documents\Designs" with
// "/home/u/Documents/" gives "/home/u/Documents/Designs/".
QString ResolveDesignPath(const QString &stored, const QString &documentsDir, DocumentsAliases aliases)
{
    QString path = stored;
    if (path.startsWith(kDocumentsAlias))
        path = documentsDir + path.mid(kDocumentsAlias.size());
    else if (aliases == DocumentsAliases::KoreanOrEnglish && path.startsWith(kDocumentsAliasEnglish))
        path = documentsDir + path.mid(kDocumentsAliasEnglish.size());
    // Runs after the alias is replaced, so the alias's own backslash has already gone with the
    // prefix.
    path.replace(u'\\', u'/');
    return WithSlash(path);
}

QStringList OpticalDriveMounts()
{
    QStringList out;
    // A volume counts as optical when its file system is iso9660 or udf (compared in lower case)
    // or its device is under /dev/sr or /dev/cdrom. The order follows
    // QStorageInfo::mountedVolumes.
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes()) {
        const QByteArray fs = v.fileSystemType().toLower();
        const QByteArray dev = v.device();
        if (fs == "iso9660" || fs == "udf" || dev.startsWith("/dev/sr") || dev.startsWith("/dev/cdrom"))
            out.append(v.rootPath());
    }
    return out;
}

void ReadProgramSettings(SettingsStore &store, ProgramSettings &s)
{
    const auto name = [](const char *n) { return QLatin1String(n); };
    PrinterProfiles &p = s.Printers;
    // Each read passes the field's current value as its default, so the constructor arguments and
    // member initialisers are the values written when a key is missing.
    p.ActivePrinter = store.readOrInitString(name("ActivePrinter"), p.ActivePrinter);
    p.Printer1Name = store.readOrInitString(name("Printer1"), p.Printer1Name);
    p.Printer1LeftMargin = store.readOrInitFloat(name("Printer1_LeftMargin"), p.Printer1LeftMargin);
    p.Printer1TopMargin = store.readOrInitFloat(name("Printer1_TopMargin"), p.Printer1TopMargin);
    p.Printer2Name = store.readOrInitString(name("Printer2"), p.Printer2Name);
    p.Printer2LeftMargin = store.readOrInitFloat(name("Printer2_LeftMargin"), p.Printer2LeftMargin);
    p.Printer2TopMargin = store.readOrInitFloat(name("Printer2_TopMargin"), p.Printer2TopMargin);
    s.ClipArtDirGubun = store.readOrInitInteger(name("ClipArtDirGubun"), s.ClipArtDirGubun);
    s.ClipArtDir = store.readOrInitString(name("ClipArtDir"), s.ClipArtDir);
    s.ClippingEnabled = store.readOrInitBool(name("ClippingEnabled"), s.ClippingEnabled);
    s.ClippingInner = store.readOrInitBool(name("ClippingInner"), s.ClippingInner);
    s.ClippingOuter = store.readOrInitBool(name("ClippingOuter"), s.ClippingOuter);
    s.ImagePrintMode = store.readOrInitInteger(name("ImagePrintMode"), s.ImagePrintMode);
    s.MaxUndoLevel = store.readOrInitInteger(name("MaxUndoLevel"), s.MaxUndoLevel);
    s.MaxImageUndoLevel = store.readOrInitInteger(name("MaxImageUndoLevel"), s.MaxImageUndoLevel);
    s.DefaultDesignPath = store.readOrInitString(name("DefaultDesignPath"), s.DefaultDesignPath);
}

bool WriteEditingSettings(SettingsStore &store, EditingSettings &s)
{
    // Each later write sits before "&& written", so it still runs after an earlier failure, and
    // written ends up false if any write failed.
    bool written = store.writeBool(QStringLiteral("ClippingScreenEnabled"), s.clippingScreen);
    written = store.writeInteger(QStringLiteral("MaxUndoLevel"), s.maxUndoLevel) && written;
    // Read back with the written value as the fallback, so s holds what the store actually
    // returns.
    s.maxUndoLevel = store.readInteger(QStringLiteral("MaxUndoLevel"), s.maxUndoLevel);
    written = store.writeInteger(QStringLiteral("MaxImageUndoLevel"), s.maxImageUndoLevel) && written;
    s.maxImageUndoLevel = store.readInteger(QStringLiteral("MaxImageUndoLevel"), s.maxImageUndoLevel);
    written = store.writeBool(QStringLiteral("ShowTextBorder"), s.textBorder.shown) && written;
    written = store.writeInteger(QStringLiteral("TextBorderColor"), static_cast<int>(s.textBorder.color)) &&
              written;
    return store.writeInteger(QStringLiteral("TextBorderLength"), s.textBorder.length) && written;
}

TextBoxBorder ReadTextBoxBorder(SettingsStore &store, const TextBoxBorder &b)
{
    TextBoxBorder read;
    read.shown = store.readOrInitBool(QStringLiteral("ShowTextBorder"), b.shown);
    // The colour is stored as an integer and cast back to TColor.
    read.color = static_cast<TColor>(
        store.readOrInitInteger(QStringLiteral("TextBorderColor"), static_cast<int>(b.color)));
    read.length = store.readOrInitInteger(QStringLiteral("TextBorderLength"), b.length);
    return read;
}
