// What one check of the update client takes over from the last: the
// entries of the pending list whose files are complete in the work folder,
// and the staged version list that records them.

#include "appkit/common/files.h"
#include "photosheet/update/entrychecks.h"
#include "photosheet/update/updateclient.h"
#include "photosheet/update/updaterun.h"
#include "photosheet/update/urlroutines.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

using namespace updatekeys;

namespace {

// A download the updater can take: a regular file of the work folder.
bool isComplete(const QString &path)
{
    const QFileInfo file(path);
    // isFile follows symbolic links, so the link test turns away a link even when it leads to a
    // regular file.
    return file.isFile() && !file.isSymLink();
}

} // namespace

// Reads entries PG_1 to PG_count of the UPDATE section in file order. Duplicates stay in the list,
// and a count of zero or less gives an empty list.
QList<UpdateClient::Pending> UpdateClient::readPendingList(const QString &photoDir)
{
    // "/data" and "/data/" both give "/data/" followed by the list's name.
    const IniFile list((photoDir.endsWith(u'/') ? photoDir : photoDir + u'/') + kPendingList);
    const QString section = QStringLiteral("UPDATE");
    const int n = BoundedCount(list.readString(section, kCount));
    QList<Pending> entries;
    // A skipped name does not end the walk: with a count of 3 and a bad name at 2, entries 1 and 3
    // still come back.
    for (int k = 1; k <= n; ++k) {
        const QString prefix = QStringLiteral("PG_%1_").arg(k);
        const auto value = [&](const char *key) {
            return list.readString(section, prefix + QLatin1String(key));
        };
        const Pending entry{value("NAME"), value("SRCP"), value("TGTP"), value("INFO")};
        // Only bare names: the files lie in the work folder.
        if (IsBareFileName(entry.name))
            entries.append(entry);
    }
    return entries;
}

// Must run before restoreEntry and dropFetched, which dereference the run.staged and
// run.stagedBefore set here; restoreEntry(name) also needs run.local to be set beforehand.
void UpdateClient::carryStaged()
{
    Run &run = *m_run;
    bool stagedListed = false;
    QList<Pending> complete;
    QStringList incomplete;
    for (const Pending &entry : readPendingList(PhotoDir)) {
        if (entry.name == kVersionList) {
            // The staged list's own entry is only noted, never carried, so run.pending holds file
            // entries alone.
            stagedListed = true;
        } else if (entry.name.compare(kPendingList, Qt::CaseInsensitive) == 0 ||
                   !isComplete(workFile(entry.name))) {
            // The pending list's own name, matched without case, counts as incomplete even when
            // its file exists.
            incomplete.append(entry.name);
        } else if (std::none_of(complete.begin(), complete.end(),
                                [&](const Pending &p) { return p.name == entry.name; })) {
            // The first complete entry of a name wins; later duplicates are dropped, not marked
            // incomplete.
            complete.append(entry);
        }
    }
    // Complete files are still carried below even when only the staged list fails these tests.
    if (complete.isEmpty() || !stagedListed || !isComplete(stagedListName())) {
        // Nothing recorded to build on: the staged list starts again as the
        // local one, and what is carried over differs from it.
        QFile::remove(stagedListName());
        if (QFileInfo::exists(localListName()))
            CopyFiles(localListName(), stagedListName(), false);
        run.staged = std::make_unique<IniFile>(stagedListName());
    } else {
        // The kept staged list still holds records of files that did not arrive, so those records
        // go back to the local list's.
        run.staged = std::make_unique<IniFile>(stagedListName());
        for (const QString &name : incomplete)
            restoreEntry(name);
    }
    for (const Pending &entry : complete) {
        log(QStringLiteral("%1: 이미 받은 파일이 업데이트를 기다립니다").arg(entry.name));
        run.carried.append(entry.name);
    }
    // run.pending is edited by stage and the drop methods; run.carriedEntries keeps the carried
    // form for dropFetched.
    run.pending = complete;
    run.carriedEntries = complete;
    // dropFetched writes this stamp back.
    run.stagedDate = run.staged->readString(kEnv, kDate);
    run.stagedBefore = std::make_unique<IniFile>(stagedListName());
}

// Each name appears once and a restaged name moves last: [A, B] staged with A gives [B, A].
void UpdateClient::stage(const Pending &entry)
{
    m_run->pending.removeIf([&](const Pending &p) { return p.name == entry.name; });
    m_run->pending.append(entry);
}

void UpdateClient::restoreEntry(const QString &name)
{
    restoreEntry(name, *m_run->local);
}

// Matches on the staged list's name at each index and copies the record of `from` over it, in
// every section but the environment one. Indices run to the larger CNT: a staged CNT of 2 and a
// source CNT of 3 check 1 to 3. Sections only in `from` are not visited, and every matching index
// is copied.
void UpdateClient::restoreEntry(const QString &name, const IniFile &from)
{
    Run &run = *m_run;
    for (const QString &section : run.staged->sections()) {
        if (section.compare(kEnv, Qt::CaseInsensitive) == 0)
            continue;
        const QString cnt = QStringLiteral("CNT");
        const int count = qMax(BoundedCount(run.staged->readString(section, cnt)),
                               BoundedCount(from.readString(section, cnt)));
        for (int j = 1; j <= count; ++j)
            if (run.staged->readString(section, QString::number(j) + QStringLiteral("_NAME")) == name)
                CopyListEntry(from, *run.staged, section, j);
    }
}

// Whether the server offers a carried file under a date that sorts, as text, before the staged one
// at the same section and index. Server "5" and staged "7" give true; equal dates, an empty server
// date or no run give false.
bool UpdateClient::waitsNewer(const QString &section, int j, const IniFile &server,
                              const IniFile &staged) const
{
    const QString n = QString::number(j);
    const QString name = server.readString(section, n + QStringLiteral("_NAME"));
    if (!m_run || !m_run->carried.contains(name) ||
        staged.readString(section, n + QStringLiteral("_NAME")) != name)
        return false;
    // Dates are stamps compared as text ("20240301").
    const QString serverDate = server.readString(section, n + QStringLiteral("_DATE"));
    return !serverDate.isEmpty() && serverDate < staged.readString(section, n + QStringLiteral("_DATE"));
}

// "Album" becomes ".Album.waiting" in the work folder.
QString UpdateClient::setAsideFile(const QString &name) const
{
    return workFile(QStringLiteral(".%1.waiting").arg(name));
}

// The old set-aside file is removed first because QFile::rename does not overwrite; the name is
// recorded only if the rename succeeds.
void UpdateClient::setAsideCarried(const QString &name)
{
    Run &run = *m_run;
    if (!run.carried.contains(name) || run.setAside.contains(name))
        return;
    QFile::remove(setAsideFile(name));
    if (QFile::rename(workFile(name), setAsideFile(name)))
        run.setAside.append(name);
}

// The fresh file goes first because rename does not overwrite. The name is forgotten and true is
// returned even if the rename back fails.
bool UpdateClient::putBackSetAside(const QString &name)
{
    Run &run = *m_run;
    if (!run.setAside.contains(name))
        return false;
    QFile::remove(workFile(name));
    QFile::rename(setAsideFile(name), workFile(name));
    run.setAside.removeAll(name);
    return true;
}

void UpdateClient::forgetSetAside()
{
    for (const QString &name : m_run->setAside)
        QFile::remove(setAsideFile(name));
    m_run->setAside.clear();
}

// Names come from the sections that the server's environment numbers PG_1 to PG_count. A pending
// entry under no such name loses its work file, archive and record: a server listing only A with
// pending [A, B] leaves [A].
void UpdateClient::dropWithdrawn()
{
    Run &run = *m_run;
    const IniFile &server = *run.server;
    QSet<QString> listed;
    const int n = BoundedCount(server.readString(kEnv, kCount));
    for (int i = 1; i <= n; ++i) {
        const QString section = server.readString(kEnv, QStringLiteral("PG_%1").arg(i));
        const int count = BoundedCount(server.readString(section, QStringLiteral("CNT")));
        for (int j = 1; j <= count; ++j)
            listed.insert(server.readString(section, QString::number(j) + QStringLiteral("_NAME")));
    }
    QList<Pending> kept;
    for (const Pending &entry : run.pending) {
        if (listed.contains(entry.name)) {
            kept.append(entry);
            continue;
        }
        // Withdrawn by the server: nothing would ever apply or remove it.
        log(QStringLiteral("%1: 서버 목록에서 빠져 받은 파일을 지웁니다").arg(entry.name));
        QFile::remove(workFile(entry.name));
        QFile::remove(workFile(ArchiveNameOf(entry.name)));
        restoreEntry(entry.name);
    }
    run.pending = kept;
}

// Rolls back the records of entries whose file is missing or not regular, and deletes nothing.
void UpdateClient::dropIncomplete()
{
    Run &run = *m_run;
    QList<Pending> kept;
    for (const Pending &entry : run.pending) {
        if (isComplete(workFile(entry.name)))
            kept.append(entry);
        else
            restoreEntry(entry.name);
    }
    run.pending = kept;
}

void UpdateClient::dropFetched()
{
    Run &run = *m_run;
    QList<Pending> kept;
    for (const Pending &entry : run.pending) {
        // Not carried means fetched by this run alone, so its file, archive and record go.
        if (!run.carried.contains(entry.name)) {
            QFile::remove(workFile(entry.name));
            QFile::remove(workFile(ArchiveNameOf(entry.name)));
            restoreEntry(entry.name);
            continue;
        }
        // Fetched anew over a file that waited: the file that waited, and
        // its record, come back.
        if (putBackSetAside(entry.name))
            restoreEntry(entry.name, *run.stagedBefore);
        // The carried form replaces any entry staged over it; carryStaged left at most one entry
        // per name.
        for (const Pending &carried : run.carriedEntries)
            if (carried.name == entry.name)
                kept.append(carried);
    }
    run.pending = kept;
    // What the server's stamp promised is not all in place.
    run.staged->writeString(kEnv, kDate, run.stagedDate);
}
