// The section walks of the update client and its downloads.

#include "appkit/common/files.h"
#include "photosheet/update/downloadbyurl.h"
#include "photosheet/update/entrychecks.h"
#include "photosheet/update/updateclient.h"
#include "photosheet/update/updaterun.h"
#include "photosheet/update/urlroutines.h"
#include "platform/net/zipextract.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace updatekeys;

namespace {

// Checked in any letter case. entryRefusal refuses these names, so no entry's file can take the
// place of the version list or the pending list.
bool isReservedName(const QString &name)
{
    return name.compare(kVersionList, Qt::CaseInsensitive) == 0 ||
           name.compare(kPendingList, Qt::CaseInsensitive) == 0;
}

// Control characters spelled out, so a log line shows what the list held.
QString printable(const QString &text)
{
    // Each character that HasControlCharacter flags becomes \x plus its code in at least two
    // lowercase hex digits, so a tab (9) shows as \x09. Other characters are kept as they are.
    QString out;
    for (const QChar c : text)
        out += HasControlCharacter(QString(c))
                   ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                   : QString(c);
    return out;
}

} // namespace

void updatekeys::CopyListEntry(const IniFile &from, IniFile &to, const QString &section, int j)
{
    // The keys are appended to the entry number, so j = 3 copies 3_NAME through 3_INFO. A value
    // that from lacks is written as empty and overwrites what to held.
    static const QStringList keys = {QStringLiteral("_NAME"), QStringLiteral("_VERX"),
                                     QStringLiteral("_DATE"), QStringLiteral("_SRCP"),
                                     QStringLiteral("_TGTP"), QStringLiteral("_INFO")};
    for (const QString &key : keys) {
        const QString name = QString::number(j) + key;
        to.writeString(section, name, from.readString(section, name));
    }
}

bool UpdateClient::DownloadFile(const QString &url, const QString &title, const QString &localName)
{
    // m_download points at this stack object only while Download runs, so the dialog's abort can
    // reach it. The scope guard clears it on every exit, including exceptions other than
    // DownloadRequestError, which propagate.
    TDownloadByURL download(url);
    download.LocalName = localName;
    download.Options = Transfer;
    m_download = &download;
    const auto clear = qScopeGuard([this] { m_download = nullptr; });
    bool ok = false;
    try {
        ok = download.Download(UpdateWorkDir, title);
    } catch (const DownloadRequestError &e) {
        download.ErrorText = QString::fromStdString(e.what());
        if (m_run)
            m_run->requestError = download.ErrorText;
    }
    if (m_run && download.Aborted())
        m_run->aborted = true;
    // A write failure is recorded with its text, so the user can be told the disk could not hold
    // the download, apart from network failures.
    if (m_run && download.WriteFailed())
        m_run->unwritten.append(download.ErrorText);
    if (!ok)
        log(QStringLiteral("%1: %2").arg(url, download.ErrorText));
    return ok;
}

void UpdateClient::markFailed(const QString &name, const QString &why)
{
    log(why);
    if (!m_run)
        return;
    m_run->anyFailed = true;
    // An empty name shows as a placeholder. Each name is listed once, while anyFailed is set on
    // every call. Outside a check, only the log line is written.
    const QString shown = name.isEmpty() ? QStringLiteral("(이름 없음)") : printable(name);
    if (!m_run->failedNames.contains(shown))
        m_run->failedNames.append(shown);
}

bool UpdateClient::UpdateSectionAuto(const QString &root, const QString &section, IniFile &serverIni,
                                     IniFile &localIni)
{
    return updateSection(Mode::Auto, root, section, serverIni, localIni);
}

bool UpdateClient::UpdateSectionManual(const QString &root, const QString &section, IniFile &serverIni,
                                       IniFile &localIni)
{
    return updateSection(Mode::Manual, root, section, serverIni, localIni);
}

// One entry of a section of the server's list, as the walk reads it.
struct UpdateClient::Entry
{
    // n is the entry number as text, used to build the keys. url comes from ArchiveUrl, and
    // entryRefusal refuses it when it is empty.
    QString section;
    int j = 0;
    QString n, name, info, sourcePath, target;
    QUrl url;
    bool isUpdater = false;
};

namespace {

// An entry whose date matches the staged list is current; the automatic
// check still fetches the program itself when the server's is newer.
bool isCurrent(bool manual, const QString &section, int j, const IniFile &server, const IniFile &staged)
{
    const QString n = QString::number(j);
    const auto value = [&](const IniFile &ini, const char *key) {
        return ini.readString(section, n + QLatin1String(key));
    };
    // Example: dates equal, the name contains Pelorin, staged _VERX "1.2" and server "1.10".
    // CompareVersions gives -1, so the automatic check treats the entry as not current and fetches
    // it. The manual check counts it current by its date alone.
    const bool sameDate = value(server, "_DATE") == value(staged, "_DATE");
    if (manual)
        return sameDate;
    return sameDate && (!value(server, "_NAME").contains(QStringLiteral("Pelorin")) ||
                        CompareVersions(value(staged, "_VERX"), value(server, "_VERX")) >= 0);
}

// Why the client will not fetch an entry ("" when it may).
QString entryRefusal(const QString &name, const QString &target, const QString &sourcePath, const QUrl &url,
                     bool isUpdater, const QString &photoDir)
{
    // The checks run in order and the first failure wins. The updater's target is never checked,
    // because it is copied straight into PhotoDir instead.
    if (HasControlCharacter(name) || (!isUpdater && HasControlCharacter(target)))
        return QStringLiteral("이름 '%1' 또는 대상 '%2'에 제어 문자가 들어 있습니다")
            .arg(printable(name), printable(target));
    if (!IsBareFileName(name) || isReservedName(name))
        return QStringLiteral("이름 '%1'에 폴더가 붙어 있습니다").arg(name);
    if (url.isEmpty())
        return QStringLiteral("압축 파일 경로 '%1'이(가) 서버 폴더 밖을 가리킵니다").arg(sourcePath);
    if (!isUpdater && !IsAllowedTarget(target, photoDir))
        return QStringLiteral("대상 '%1'은(는) 업데이트 프로그램이 쓸 수 있는 폴더가 아닙니다").arg(target);
    return {};
}

} // namespace

void UpdateClient::markRefused(const Entry &e, const QString &why)
{
    log(QStringLiteral("[%2]의 항목 %1을(를) 건너뜁니다: %3").arg(e.n, e.section, why));
    if (!m_run)
        return;
    m_run->anyFailed = true;
    // The shown text carries the section, the entry number and the reason, so the user sees which
    // entry of the server's list was refused. Duplicates are kept once.
    const QString shown = QStringLiteral("[%1] %2: %3").arg(e.section, e.n, why);
    if (!m_run->refusals.contains(shown))
        m_run->refusals.append(shown);
}

bool UpdateClient::updateSection(Mode mode, const QString &root, const QString &section, IniFile &server,
                                 IniFile &staged)
{
    const bool manual = mode == Mode::Manual;
    const QString countText = server.readString(section, QStringLiteral("CNT"));
    // CNT is copied into the staged list before it is validated, so the staged list takes the
    // server's count even when it is not a number.
    staged.writeString(section, QStringLiteral("CNT"), countText);
    bool numeric = false;
    // Counts above kMaxCount are cut to it. A count that is not a number, or is zero or negative,
    // ends the section with false and walks no entry.
    const int count = qMin(countText.toInt(&numeric), kMaxCount);
    if (!numeric || count <= 0)
        return false;

    // In automatic mode, result becomes true once any entry was fetched and recorded. Manual mode
    // instead returns true whenever the walk ends without a Stop.
    bool result = false;
    for (int j = 1; j <= count; ++j) {
        if (m_run && m_run->aborted)
            return result;
        // A waiting file that the server lists at an older date is skipped without copying, so the
        // staged record of the newer file stays.
        if (waitsNewer(section, j, server, staged))
            continue;
        if (isCurrent(manual, section, j, server, staged)) {
            // Only the manual check copies a current entry, bringing the server's other values
            // into the staged list as well.
            if (manual)
                CopyListEntry(server, staged, section, j);
            continue;
        }
        const Fetched fetched = updateEntry(readEntry(root, section, j, server), server, countText);
        // A broken archive ends the section. Manual returns false; automatic returns whether
        // earlier entries were fetched.
        if (fetched == Fetched::Stop)
            return manual ? false : result;
        // A failed or refused entry is not copied, so its staged values stay old and the next
        // check offers it again.
        if (fetched == Fetched::Failed)
            continue;
        CopyListEntry(server, staged, section, j);
        result = true;
    }
    return manual ? true : result;
}

UpdateClient::Entry UpdateClient::readEntry(const QString &root, const QString &section, int j,
                                            const IniFile &server)
{
    Entry e;
    e.section = section;
    e.j = j;
    e.n = QString::number(j);
    const auto value = [&](const char *key) { return server.readString(section, e.n + QLatin1String(key)); };
    e.name = value("_NAME");
    e.info = value("_INFO");
    e.sourcePath = value("_SRCP");
    e.target = value("_TGTP");
    // The updater is recognised only by an exact, case-sensitive match with kUpdaterName.
    e.isUpdater = e.name == kUpdaterName;
    e.url = ArchiveUrl(root, e.sourcePath);
    return e;
}

// One entry that differs: checked, fetched, then put in place (the updater)
// or listed for the updater (everything else).
UpdateClient::Fetched UpdateClient::updateEntry(const Entry &e, const IniFile &server,
                                                const QString &countText)
{
    // Refused and failed entries are counted too: every entry that reaches this point differs.
    ++UpdateEntryCount;
    const QString title = e.info.isEmpty() ? QStringLiteral("프로그램 파일을 다운로드 합니다.") : e.info;
    log(e.name + QStringLiteral("파일의 버전 확인 및 다운로드 중입니다."));
    // The window is used without a null check, so a run must have its window before entries are
    // walked.
    if (m_run)
        m_run->window->setTitle(title);

    const QString refusal = entryRefusal(e.name, e.target, e.sourcePath, e.url, e.isUpdater, PhotoDir);
    if (!refusal.isEmpty()) {
        markRefused(e, refusal);
        return Fetched::Failed;
    }
    const Fetched fetched = fetchEntry(e, title);
    if (fetched != Fetched::Done)
        return fetched;

    // The updater is copied into PhotoDir and its work copy removed. Its CNT and entry go into the
    // local list at once, because it is already in place.
    if (e.isUpdater) {
        // The updater cannot replace itself: the new one goes in place now.
        if (!CopyFiles(workFile(e.name), photoFile(e.name), false)) {
            markFailed(e.name, QStringLiteral("%1을(를) 제자리에 둘 수 없습니다").arg(e.name));
            return Fetched::Failed;
        }
        QFile::remove(workFile(e.name));
        if (m_run) {
            m_run->local->writeString(e.section, QStringLiteral("CNT"), countText);
            CopyListEntry(server, *m_run->local, e.section, e.j);
        }
    } else if (m_run) {
        // Other files are staged for the updater. Outside a check nothing is staged and the
        // download simply stays in the work folder.
        stage({e.name, e.sourcePath, e.target, e.info});
    }
    return Fetched::Done;
}

// Downloads an entry's archive and moves its one listed file into the work
// folder.
UpdateClient::Fetched UpdateClient::fetchEntry(const Entry &e, const QString &title)
{
    // "Pelorin.exe" downloads as "Pelorin.zip" in the work folder. A failed download returns
    // Failed, not Stop, so the walk goes on.
    const QString archive = ArchiveNameOf(e.name);
    if (!DownloadFile(e.url.toString(QUrl::FullyEncoded), title, archive)) {
        markFailed(e.name, {});
        return Fetched::Failed;
    }
    // Unpacked apart; only the listed file moves into the work folder, so
    // an archive cannot replace the staged list or another entry's file.
    const QTemporaryDir apart(workFile(QStringLiteral(".unpack-XXXXXX")));
    const net::ZipResult unpacked =
        apart.isValid() ? net::extractZip(workFile(archive), apart.path()) : net::ZipResult{};
    if (!unpacked.ok) {
        markFailed(e.name, unpacked.error);
        // Only an archive that cannot be unpacked returns Stop. A listed file missing from the
        // archive is merely Failed.
        return Fetched::Stop;
    }
    // The file must be named in the archive's list and also be a regular file on disk, so a folder
    // by that name does not count.
    if (!unpacked.files.contains(e.name) || !QFileInfo(apart.filePath(e.name)).isFile()) {
        markFailed(e.name, QStringLiteral("%1에 %2이(가) 없습니다").arg(archive, e.name));
        return Fetched::Failed;
    }
    // A file an earlier check left waiting is kept aside until this check
    // is accepted, so a declined or aborted one gives it back.
    if (m_run)
        setAsideCarried(e.name);
    // The existing file is removed first because QFile::rename does not overwrite. If either step
    // fails, the set-aside file is put back.
    if ((QFileInfo::exists(workFile(e.name)) && !QFile::remove(workFile(e.name))) ||
        !QFile::rename(apart.filePath(e.name), workFile(e.name))) {
        if (m_run)
            putBackSetAside(e.name);
        markFailed(e.name, QStringLiteral("%1을(를) 작업 폴더에 둘 수 없습니다").arg(e.name));
        return Fetched::Failed;
    }
    return Fetched::Done;
}
