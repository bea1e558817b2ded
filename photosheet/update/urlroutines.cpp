/*
 * Pure string helpers for update addresses, archive names and version texts; nothing here touches
 * the network or the disk. The address helpers cut at characters rather than parsing a URL.
 * CompareVersions orders dotted decimal versions by number, and a missing part counts as 0.
 */
#include "photosheet/update/urlroutines.h"

#include <QList>
#include <QStringList>

QString UrlSiteRoot(const QString &url)
{
    QString result = url;
    for (qsizetype i = 1; i < url.size(); ++i) {
        if (url[i] == u'/' && url[i - 1] != u'/' && url[i - 1] != u':') {
            result = url.left(i + 1);
            break;
        }
    }
    if (!result.endsWith(u'/'))
        result += u'/';
    return result;
}

QString UrlBasePath(const QString &url)
{
    // With no slash, lastIndexOf gives -1 and left(0) is empty, so the result is just "/".
    QString result = url.left(url.lastIndexOf(u'/') + 1);
    if (!result.endsWith(u'/'))
        result += u'/';
    return result;
}

QString UrlFileName(const QString &url)
{
    for (qsizetype i = url.size() - 1; i >= 0; --i) {
        const QChar c = url[i];
        if (c == u'&' || c == u'/' || c == u'=' || c == u'\\')
            return url.mid(i + 1);
    }
    return url;
}

QString NameBeforeDot(const QString &name)
{
    const qsizetype dot = name.indexOf(u'.');
    return dot < 0 ? QString() : name.left(dot);
}

QString ArchiveNameOf(const QString &fileName)
{
    const QString before = NameBeforeDot(fileName);
    return (before.isEmpty() ? fileName : before) + QStringLiteral(".zip");
}

namespace {

// The numeric parts of a version; empty for version 0.
QList<qulonglong> versionParts(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    QList<qulonglong> parts;
    for (const QString &part : trimmed.split(u'.')) {
        bool ok = false;
        const QString p = part.trimmed();
        const qulonglong v = p.toULongLong(&ok);
        // A part starting with '+' is rejected explicitly, and any one bad part makes the whole
        // text version 0, not only that part.
        if (!ok || p.startsWith(u'+'))
            return {};
        parts.append(v);
    }
    return parts;
}

} // namespace

int CompareVersions(const QString &a, const QString &b)
{
    const QList<qulonglong> x = versionParts(a);
    const QList<qulonglong> y = versionParts(b);
    for (qsizetype i = 0; i < qMax(x.size(), y.size()); ++i) {
        const qulonglong u = x.value(i, 0);
        const qulonglong v = y.value(i, 0);
        if (u != v)
            return u < v ? -1 : 1;
    }
    return 0;
}
