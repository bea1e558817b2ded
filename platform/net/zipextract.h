#pragma once

#include <QString>
#include <QStringList>

namespace net {

// What an archive may hold before it is refused as a whole.
struct ZipLimits
{
    int maxEntries = 1000;
    qint64 maxEntryBytes = 512LL * 1024 * 1024;
    qint64 maxTotalBytes = 1024LL * 1024 * 1024;
};

struct ZipResult
{
    bool ok = false;
    QString error;     // why the archive was refused or could not be unpacked
    QStringList files; // the files unpacked, relative to the folder ("/" separated)
};

// Unpacks every entry of a zip archive into an existing folder, replacing
// files of the same names.  The archive is refused, and nothing lands in the
// folder, when it cannot be read, or when any entry has an absolute name, a
// ".." part, a backslash or drive letter, is a link or special file, is
// encrypted, or when it holds more entries or larger contents than the limits
// allow (what is actually inflated is counted, not only what the archive
// claims), when two entries share a name or a file stands where another
// entry needs a folder.  Entries are written to a fresh private staging
// folder inside the target first and moved into place only when all of
// them unpacked and every place is free (no link on the way, no file where
// a folder is needed, no folder where a file goes); a move that still
// fails takes back the ones before it, so a refused archive changes
// nothing.  Files get mode 0644, or 0755 when the archive marks them
// executable.
ZipResult extractZip(const QString &archive, const QString &folder, const ZipLimits &limits = {});

} // namespace net
