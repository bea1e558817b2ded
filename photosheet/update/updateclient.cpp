/*
 * Runs one update check against a configured server and records what the separate updater should
 * install when the program closes. CheckForUpdates and UpdateNow both enter runCheck, which allows
 * one run at a time through m_run and clears it on every exit. runCheck resolves an https root
 * from the local version list. fetchServerList then downloads and unpacks the server's list,
 * walkSections hands each listed section to the section updaters, and finishRun settles the stamp,
 * the pending list and the questions. PhotoDir holds the local version list and the pending list;
 * UpdateWorkDir holds the downloads and the staged list.
 */
#include "photosheet/update/updateclient.h"

#include "appkit/common/files.h"
#include "appkit/common/messageboxes.h"
#include "appkit/common/streamstrings.h"
#include "photosheet/update/downloadbyurl.h"
#include "photosheet/update/entrychecks.h"
#include "photosheet/update/updaterun.h"
#include "photosheet/update/urlroutines.h"
#include "platform/core/cp949.h"
#include "platform/core/settingsstore.h"
#include "platform/net/zipextract.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>

#ifndef VELMORA_UPDATE_ROOT
#define VELMORA_UPDATE_ROOT ""
#endif

using namespace updatekeys;

namespace {

// Settings key shared by the scramble key read below and the PGUpdate value written by
// fetchServerList.
const QString kProgramKey = QStringLiteral("Software\\Velmora\\Pelorin");
// The key the shipped server address was scrambled with.
constexpr std::uint16_t kBuiltInScrambleKey = 0x5A3C;

// Appends '/' only if it is missing, so folder and name join with exactly one slash: "/data" and
// "/data/" both give "/data/".
QString withSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

UpdateClient::UpdateClient(QWidget *owner) : m_owner(owner) {}

UpdateClient::~UpdateClient() = default;

// The stored value is masked to 16 bits, so a stored 0x12345 gives 0x2345. When no settings store
// opens, the built-in key is used.
std::uint16_t UpdateClient::scrambleKey()
{
    const auto store = SettingsStore::open(kProgramKey);
    if (!store)
        return kBuiltInScrambleKey;
    return static_cast<std::uint16_t>(
        store->readOrInitInteger(QStringLiteral("UpdateScrambleKey"), kBuiltInScrambleKey) & 0xFFFF);
}

QString UpdateClient::builtInRoot()
{
    return QString::fromUtf8(VELMORA_UPDATE_ROOT);
}

QString UpdateClient::localListName() const
{
    return photoFile(kVersionList);
}

QString UpdateClient::pendingListName() const
{
    return photoFile(kPendingList);
}

QString UpdateClient::photoFile(const QString &name) const
{
    return withSlash(PhotoDir) + name;
}

QString UpdateClient::stagedListName() const
{
    return workFile(kVersionList);
}

QString UpdateClient::workFile(const QString &name) const
{
    return withSlash(UpdateWorkDir) + name;
}

// Seeds the local list only when PhotoDir is set and no list exists yet, writing the built-in root
// scrambled into SRC_ROOT. An existing list, and any root already in it, is never overwritten.
void UpdateClient::ensureLocalVersionList()
{
    if (PhotoDir.isEmpty() || QFileInfo::exists(localListName()))
        return;
    QDir().mkpath(PhotoDir);
    const QString root = builtInRoot();
    IniFile list(localListName());
    list.writeString(kEnv, QStringLiteral("SRC_ROOT"),
                     root.isEmpty() ? QString() : ScrambleToHex(root.toUtf8(), scrambleKey()));
}

// Reads SRC_ROOT back through the same key. A blank value or malformed hex yields an empty root,
// which runCheck treats as having no server.
QString UpdateClient::configuredRoot() const
{
    const QString hex = IniFile(localListName()).readString(kEnv, QStringLiteral("SRC_ROOT")).trimmed();
    if (hex.isEmpty())
        return {};
    try {
        return decodeCp949(DescrambleHex(hex, scrambleKey()));
    } catch (const HexConversionError &) {
        return {};
    }
}

bool UpdateClient::isPlainHttp(const QString &root)
{
    return QUrl(root).scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0;
}

QString UpdateClient::serverRoot()
{
    const QString root = configuredRoot();
    if (root.isEmpty())
        return {};
    const QUrl url(root, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // The version list carries no signature or hash, so only the server's
    // verified certificate vouches for what replaces the program.
    if (!url.isValid() || url.host().isEmpty() || scheme != u"https" || !root.endsWith(u'/') ||
        !url.query().isEmpty() || !url.fragment().isEmpty())
        return {};
    return root;
}

bool UpdateClient::CheckForUpdates(bool enabled)
{
    if (!enabled)
        return false;
    return runCheck(Mode::Auto);
}

bool UpdateClient::UpdateNow()
{
    return runCheck(Mode::Manual);
}

bool UpdateClient::runCheck(Mode mode)
{
    if (m_run)
        return false; // one check at a time, even if input reaches a button meanwhile
    m_run = std::make_unique<Run>();
    // Runs on every return below, the early ones included, so m_run is cleared and a later check
    // can start.
    const auto done = qScopeGuard([this] {
        // What this check fetched over a waiting file is what waits now.
        forgetSetAside();
        m_run.reset();
    });
    m_run->mode = mode;
    UpdateEntryCount = 0;

    // Both folders must be absolute and creatable; && stops at the first failure, so a relative
    // path creates nothing.
    const bool foldersOk = QDir::isAbsolutePath(PhotoDir) && QDir::isAbsolutePath(UpdateWorkDir) &&
                           QDir().mkpath(PhotoDir) && QDir().mkpath(UpdateWorkDir);
    if (foldersOk)
        ensureLocalVersionList();
    m_run->root = foldersOk ? serverRoot() : QString();
    if (m_run->root.isEmpty()) {
        // A plain http root is always logged, and only a manual update shows a box for it. Any
        // other unusable root, or unusable folders, gives a manual update the generic notice, and
        // a start-up check stays silent.
        if (foldersOk && isPlainHttp(configuredRoot())) {
            qWarning("update: the server %s is plain http; only https is used",
                     qUtf8Printable(configuredRoot()));
            if (mode == Mode::Manual)
                ShowErrorBox(m_owner, kPlainHttpText.arg(configuredRoot()));
        } else if (mode == Mode::Manual) {
            ShowInfoBox(m_owner, QStringLiteral("업데이트를 위한 환경파일을 로드할 수 없습니다."));
        }
        return false;
    }

    // The window exists before the first download, so its abort button can reach that download
    // too.
    m_run->window = std::make_unique<TfrmUpdate>(m_owner);
    // The handler only sets a flag and aborts the current download; the walk and finishRun read
    // the flag. It checks m_run before touching it.
    QObject::connect(m_run->window.get(), &TfrmUpdate::abortClicked, m_run->window.get(), [this] {
        if (m_run)
            m_run->aborted = true;
        if (m_download)
            m_download->Abort();
    });
    m_run->window->setTitle(kCheckTitle);
    m_run->window->ShowProgress(true);

    if (!fetchServerList(mode))
        return false;
    // A manual update whose local stamp equals the server's stops here as already up to date,
    // while a start-up check walks the sections regardless.
    if (mode == Mode::Manual &&
        IniFile(localListName()).readString(kEnv, kDate) == m_run->server->readString(kEnv, kDate)) {
        m_run->window->ShowProgress(false);
        ShowInfoBox(m_owner, QStringLiteral("이미 최신버전으로 업데이트 되어 있습니다."));
        return false;
    }
    walkSections(mode);
    return finishRun(mode);
}

bool UpdateClient::fetchServerList(Mode mode)
{
    const QString archive = QStringLiteral("Pelorin_Ver.zip");
    const bool fetched =
        DownloadFile(m_run->root + QStringLiteral("Pelorin/PG/Pelorin_Ver.zip"), kCheckTitle, archive);
    if (!fetched) {
        m_run->window->ShowProgress(false);
        if (mode == Mode::Manual) {
            // The manual message is chosen in this order: a request error, then a download the
            // disk could not hold, otherwise the stopped notice, which an abort always gets.
            if (!m_run->aborted && !m_run->requestError.isEmpty())
                ShowErrorBox(m_owner,
                             QStringLiteral("업데이트 서버에 연결할 수 없습니다.\n") + m_run->requestError);
            else if (!m_run->aborted && !m_run->unwritten.isEmpty())
                ShowErrorBox(m_owner, kUnreadableListText + m_run->unwritten.join(u'\n'));
            else
                ShowInfoBox(m_owner, kStoppedText);
        }
        return false;
    }
    // Unpacked apart and read whole into memory (a small archive of a few
    // files), so nothing of an earlier check waiting in the work folder is
    // touched.
    net::ZipLimits limits;
    limits.maxEntries = 64;
    limits.maxEntryBytes = limits.maxTotalBytes = 8 * 1024 * 1024;
    const QTemporaryDir apart(workFile(QStringLiteral(".list-XXXXXX")));
    const net::ZipResult unpacked =
        apart.isValid() ? net::extractZip(workFile(archive), apart.path(), limits) : net::ZipResult{};
    // A valid archive without the version list fails too; log skips its empty error, and the box
    // names the missing list instead.
    if (!unpacked.ok || !unpacked.files.contains(kVersionList)) {
        log(unpacked.error);
        m_run->window->ShowProgress(false);
        if (mode == Mode::Manual)
            ShowErrorBox(m_owner, kUnreadableListText +
                                      (unpacked.ok ? kVersionList + QStringLiteral("이(가) 없습니다.")
                                                   : unpacked.error));
        return false;
    }
    m_run->server = std::make_unique<IniFile>(apart.filePath(kVersionList));

    // A server list that does not say PG_UPDATE=OK makes the client write 2 to PGUpdate in the
    // settings, yet the check goes on.
    if (m_run->server->readString(kEnv, QStringLiteral("PG_UPDATE")) != u"OK")
        if (const auto store = SettingsStore::open(kProgramKey))
            store->writeInteger(QStringLiteral("PGUpdate"), 2);
    return true;
}

void UpdateClient::walkSections(Mode mode)
{
    Run &run = *m_run;
    const int n = BoundedCount(run.server->readString(kEnv, kCount));
    run.local = std::make_unique<IniFile>(localListName());
    carryStaged();

    run.window->setTitle(kCheckTitle);
    run.window->setTotal(0, n);
    for (int i = 1; i <= n && !run.aborted; ++i) {
        const QString section = run.server->readString(kEnv, QStringLiteral("PG_%1").arg(i));
        if (mode == Mode::Auto)
            UpdateSectionAuto(run.root, section, *run.server, *run.staged);
        else
            UpdateSectionManual(run.root, section, *run.server, *run.staged);
        run.window->setTotal(i, n);
        if (mode == Mode::Auto)
            QCoreApplication::processEvents(); // the window is modal: only painting and its abort button
    }
    // Only a whole walk knows what the server no longer lists.
    if (!run.aborted)
        dropWithdrawn();
}

// The order matters: incomplete downloads go first, an abort then drops everything this run
// fetched, and only a clean whole walk moves the stamp, so the next check still sees unfetched
// entries as different.
bool UpdateClient::finishRun(Mode mode)
{
    Run &run = *m_run;
    run.window->ShowProgress(false);
    dropIncomplete();
    // Stopped by the user: only what was agreed before stays.
    if (run.aborted)
        dropFetched();
    // The list's stamp moves on only when every entry that differs was fetched.
    if (!run.aborted && !run.anyFailed)
        run.staged->writeString(kEnv, kDate, run.server->readString(kEnv, kDate));
    writeStaged();
    if (run.aborted) {
        log(QStringLiteral("aborted"));
        if (mode == Mode::Manual)
            ShowInfoBox(m_owner, kStoppedText);
        return false;
    }
    tellFailures();
    // A manual update, or a check with nothing pending, returns without asking; only a start-up
    // check with something pending puts the question.
    if (mode == Mode::Manual || !UpdatePending)
        return UpdatePending;
    if (AskYesNoBox(m_owner, QStringLiteral("업데이트 된 내용이 있습니다. 업데이트를 진행하시겠습니까?")))
        return true;
    // Declined: nothing this check fetched is recorded, so the next check
    // offers it again; what an earlier check left waits for the close.
    dropFetched();
    // If nothing from an earlier check waits either, every file and the staged list go and the
    // flags clear; otherwise the pending list is rewritten from what remains.
    if (run.pending.isEmpty()) {
        discardPending();
        UpdatePending = false;
        RestartAfterUpdate = false;
    } else {
        writeStaged();
    }
    return false;
}

// The version list rides as the last pending entry with target VLBaseDir, so a single fetched
// program gives a pending count of 2.
void UpdateClient::writeStaged()
{
    Run &run = *m_run;
    UpdatePending = !run.pending.isEmpty();
    RestartAfterUpdate = UpdatePending && RestartChecked;
    if (UpdatePending) {
        QList<Pending> entries = run.pending;
        entries.append({kVersionList, QString(), QStringLiteral("VLBaseDir"), QStringLiteral("버전 정보")});
        writePendingList(entries);
        return;
    }
    // Nothing waits for the updater: the staged list is what is in place
    // now (an aborted walk may have stopped anywhere: the list stays).
    if (!run.aborted)
        CopyFiles(stagedListName(), localListName(), false);
    // Whether or not it was copied, the staged list is removed and the pending list is emptied to
    // PG_CNT=0.
    QFile::remove(stagedListName());
    writePendingList({});
}

// Builds one box from up to two paragraphs, first the failed downloads with any disk errors, then
// the refused entries. A closing note is added only when something is pending.
void UpdateClient::tellFailures()
{
    const Run &run = *m_run;
    QStringList parts;
    if (!run.failedNames.isEmpty())
        parts.append(
            QStringLiteral("다음 파일을 업데이트 서버에서 받지 못했습니다. 다음 업데이트 확인 때 다시 "
                           "받습니다.\n") +
            run.failedNames.join(QStringLiteral(", ")) +
            // A download the disk could not hold: which file and why.
            (run.unwritten.isEmpty() ? QString() : u'\n' + run.unwritten.join(u'\n')));
    // A refused entry comes again with every check until the server's list
    // changes: no later check would fetch it.
    if (!run.refusals.isEmpty())
        parts.append(QStringLiteral("업데이트 서버의 목록에 있는 다음 항목은 안전하지 않아 받지 않았습니다. "
                                    "서버의 목록이 고쳐지기 전에는 받지 않습니다.\n") +
                     run.refusals.join(QStringLiteral("\n")));
    if (parts.isEmpty())
        return;
    QString text = parts.join(QStringLiteral("\n\n"));
    if (UpdatePending)
        text += QStringLiteral("\n\n이미 받은 파일은 그대로 업데이트합니다.");
    ShowErrorBox(m_owner, text);
}

void UpdateClient::writePendingList(const QList<Pending> &entries)
{
    const QString section = QStringLiteral("UPDATE");
    IniFile list(pendingListName());
    // Erasing the section first means a shorter list leaves no stale keys: two entries give
    // PG_CNT=2 and the PG_1_ and PG_2_ keys only, and an empty list gives PG_CNT=0 alone.
    list.eraseSection(section);
    list.writeString(section, kCount, QString::number(entries.size()));
    for (qsizetype k = 0; k < entries.size(); ++k) {
        const QString prefix = QStringLiteral("PG_%1_").arg(k + 1);
        list.writeString(section, prefix + QStringLiteral("NAME"), entries[k].name);
        list.writeString(section, prefix + QStringLiteral("SRCP"), entries[k].sourcePath);
        list.writeString(section, prefix + QStringLiteral("TGTP"), entries[k].target);
        list.writeString(section, prefix + QStringLiteral("INFO"), entries[k].info);
    }
}

// Works from the pending list on disk, so downloads left by earlier checks go too, each file
// together with its archive.
void UpdateClient::discardPending()
{
    for (const Pending &entry : readPendingList(PhotoDir)) {
        // The staged list goes below.
        if (entry.name == kVersionList)
            continue;
        QFile::remove(workFile(entry.name));
        QFile::remove(workFile(ArchiveNameOf(entry.name)));
    }
    QFile::remove(workFile(ArchiveNameOf(kVersionList)));
    writePendingList({});
    QFile::remove(stagedListName());
}

QStringList UpdateClient::PendingFileNames(const QString &photoDir)
{
    QStringList names;
    for (const Pending &entry : readPendingList(photoDir))
        names.append(entry.name);
    return names;
}

void UpdateClient::log(const QString &line)
{
    // Empty lines are dropped, so callers can pass an error string that may be empty. The window
    // gets the line only during a run that has one.
    if (line.isEmpty())
        return;
    qInfo("update: %s", qUtf8Printable(line));
    if (m_run && m_run->window)
        m_run->window->addLine(line);
}
