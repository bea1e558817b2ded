#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Archives for tests, written with libzip.
struct TestZipEntry
{
    QString name;
    QByteArray data;
    quint32 unixMode = 0100644; // 0120777 makes a link whose target is `data`
};

bool writeTestZip(const QString &path, const QList<TestZipEntry> &entries);

// Rewrites the uncompressed size every header of the archive claims for its
// entries (a lie a hostile archive can tell).
bool patchClaimedSizes(const QString &path, quint32 claimed);
