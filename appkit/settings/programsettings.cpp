#include "appkit/settings/programsettings.h"

#include "platform/core/settingsstore.h"

#include <QStorageInfo>

QString WithSlash(const QString &folder)
{
    return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

QString ReadFolderSetting(SettingsStore *store, const QString &name, const QString &def)
{
    if (!store)
        return def;
    const QString v = store->readOrInitString(name, def);
    return v.isEmpty() ? def : WithSlash(v);
}

QString ResolveDesignPath(const QString &stored, const QString &documentsDir, DocumentsAliases aliases)
{
    QString path = stored;
    if (path.startsWith(kDocumentsAlias))
        path = documentsDir + path.mid(kDocumentsAlias.size());
    else if (aliases == DocumentsAliases::KoreanOrEnglish && path.startsWith(kDocumentsAliasEnglish))
        path = documentsDir + path.mid(kDocumentsAliasEnglish.size());
    path.replace(u'\\', u'/');
    return WithSlash(path);
}

QStringList OpticalDriveMounts()
{
    QStringList out;
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes()) {
        const QByteArray fs = v.fileSystemType().toLower();
        const QByteArray dev = v.device();
        if (fs == "iso9660" || fs == "udf" || dev.startsWith("/dev/sr") || dev.startsWith("/dev/cdrom"))
            out.append(v.rootPath());
    }
    return out;
}
