#include "appkit/settings/programsettings.h"

#include "platform/core/settingsstore.h"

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

QString ResolveDesignPath(const QString &stored, const QString &documentsDir)
{
    QString path = stored;
    if (path.startsWith(kDocumentsAlias))
        path = documentsDir + path.mid(kDocumentsAlias.size());
    path.replace(u'\\', u'/');
    return WithSlash(path);
}
