#include "photosheet/update/entrychecks.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

// A path is inside a folder when it equals the folder or starts with the folder plus a slash, so
// "/d/data2" does not count as inside "/d/data".
bool within(const QString &path, const QString &folder)
{
    return path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

} // namespace

bool HasControlCharacter(const QString &text)
{
    // Characters 0x00–0x1F and DEL (0x7F) count as control characters.
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    return false;
}

bool IsBareFileName(const QString &name)
{
    // "a.zip" passes; " a.zip" (it changes when trimmed), "PG/a.zip", "C:a" and names longer than
    // 255 characters are refused.
    return !name.isEmpty() && name.size() <= 255 && name == name.trimmed() && name != u"." && name != u".." &&
           !name.contains(u'/') && !name.contains(u'\\') && !name.contains(u':') &&
           !HasControlCharacter(name);
}

QUrl ArchiveUrl(const QString &root, const QString &sourcePath)
{
    const QUrl base(root, QUrl::StrictMode);
    const QString path = sourcePath.trimmed();
    if (!base.isValid() || path.isEmpty() || path.startsWith(u'/') || path.contains(u'\\') ||
        HasControlCharacter(path))
        return {};
    const QUrl relative(path, QUrl::StrictMode);
    // A path such as "//host/x" has an authority of its own, which would move the request to
    // another host.
    if (!relative.isValid() || !relative.isRelative() || !relative.authority().isEmpty())
        return {};
    // Decoded, so "%2e%2e" counts as ".." too.
    for (const QString &part : relative.path(QUrl::FullyDecoded).split(u'/'))
        if (part == u"." || part == u".." || part.contains(u'\\'))
            return {};
    const QUrl url = base.resolved(relative);
    if (url.scheme() != base.scheme() || url.host() != base.host() || url.port() != base.port() ||
        !url.path().startsWith(base.path()))
        return {};
    return url;
}

bool IsAllowedTarget(const QString &target, const QString &dataFolder)
{
    const QString t = target.trimmed();
    // A token with a line break in it would pass the token test below, but
    // could never be written into the pending list for the updater.
    if (HasControlCharacter(t))
        return false;
    // The text after ".." is joined to the data folder and cleaned: with folder "/d/data",
    // "..\Temp" gives "/d/data/Temp", which is accepted, while "..\..\x" gives "/d/x", which is
    // refused.
    if (t.startsWith(QStringLiteral(".."))) {
        const QString folder = QDir::cleanPath(dataFolder);
        QString rest = t.mid(2);
        rest.replace(u'\\', u'/');
        if (folder.isEmpty())
            return false;
        const QString candidate = QDir::cleanPath(folder + u'/' + rest);
        if (!within(candidate, folder))
            return false;
        // A folder that exists is judged by where it really leads.
        const QFileInfo info(candidate);
        const QString realFolder = QFileInfo(folder).canonicalFilePath();
        // An existing path is judged by its canonical form, so a link that leads out of the data
        // folder is refused; a path that does not exist yet passes on the text check alone.
        return !info.exists() || (!realFolder.isEmpty() && within(info.canonicalFilePath(), realFolder));
    }
    static const QStringList tokens = {
        QStringLiteral("VLHomeDir"),       QStringLiteral("VLBaseDir"),   QStringLiteral("VLTempDir"),
        QStringLiteral("VLTemplateDir"),   QStringLiteral("VLHelpDir"),   QStringLiteral("VLImageDir"),
        QStringLiteral("VLABHomeDir"),     QStringLiteral("VLABBaseDir"), QStringLiteral("VLABTempDir"),
        QStringLiteral("VLABTemplateDir"), QStringLiteral("VLABHelpDir"), QStringLiteral("VLABImageDir"),
    };
    // A token counts when it appears anywhere in the target, not only when the target equals it.
    for (const QString &token : tokens)
        if (t.contains(token))
            return true;
    return false;
}
