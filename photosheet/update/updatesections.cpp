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

const QStringList kEntryKeys = {QStringLiteral("_NAME"), QStringLiteral("_VERX"), QStringLiteral("_DATE"),
                                QStringLiteral("_SRCP"), QStringLiteral("_TGTP"), QStringLiteral("_INFO")};

void copyEntry(const IniFile &from, IniFile &to, const QString &section, int j)
{
    for (const QString &key : kEntryKeys) {
        const QString name = QString::number(j) + key;
        to.writeString(section, name, from.readString(section, name));
    }
}

bool isReservedName(const QString &name)
{
    return name.compare(kVersionList, Qt::CaseInsensitive) == 0 ||
           name.compare(kPendingList, Qt::CaseInsensitive) == 0;
}

// Control characters spelled out, so a log line shows what the list held.
QString printable(const QString &text)
{
    QString out;
    for (const QChar c : text)
        out += HasControlCharacter(QString(c))
                   ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                   : QString(c);
    return out;
}

} // namespace

bool UpdateClient::DownloadFile(const QString &url, const QString &title, const QString &localName)
{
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
    if (!ok)
        log(QStringLiteral("%1: %2").arg(url, download.ErrorText));
    return ok;
}

void UpdateClient::markFailed(const QString &why)
{
    log(why);
    if (m_run)
        m_run->anyFailed = true;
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

bool UpdateClient::updateSection(Mode mode, const QString &root, const QString &section, IniFile &server,
                                 IniFile &staged)
{
    const bool manual = mode == Mode::Manual;
    const QString countText = server.readString(section, QStringLiteral("CNT"));
    staged.writeString(section, QStringLiteral("CNT"), countText);
    bool numeric = false;
    const int count = qMin(countText.toInt(&numeric), kMaxCount);
    if (!numeric || count <= 0)
        return false;

    bool result = false;
    for (int j = 1; j <= count; ++j) {
        if (m_run && m_run->aborted)
            return result;
        const QString n = QString::number(j);
        const auto value = [&](const IniFile &ini, const char *key) {
            return ini.readString(section, n + QLatin1String(key));
        };
        const QString name = value(server, "_NAME");
        const QString serverDate = value(server, "_DATE");
        const QString localDate = value(staged, "_DATE");
        const bool sameDate = serverDate == localDate;
        const bool skip =
            manual ? sameDate
                   : sameDate && (!name.contains(QStringLiteral("Pelorin")) ||
                                  CompareVersions(value(staged, "_VERX"), value(server, "_VERX")) >= 0);
        if (skip) {
            if (manual)
                copyEntry(server, staged, section, j);
            continue;
        }

        ++UpdateEntryCount;
        const QString info = value(server, "_INFO");
        const QString title = info.isEmpty() ? QStringLiteral("프로그램 파일을 다운로드 합니다.") : info;
        log(name + QStringLiteral("파일의 버전 확인 및 다운로드 중입니다."));
        if (m_run)
            m_run->window->setTitle(title);

        const QString sourcePath = value(server, "_SRCP");
        const QString target = value(server, "_TGTP");
        const bool isUpdater = name == kUpdaterName;
        const QUrl url = ArchiveUrl(root, sourcePath);
        QString refusal;
        if (HasControlCharacter(name) || (!isUpdater && HasControlCharacter(target)))
            refusal = QStringLiteral("the name '%1' or the target '%2' holds a control character")
                          .arg(printable(name), printable(target));
        else if (!IsBareFileName(name) || isReservedName(name))
            refusal = QStringLiteral("the name '%1' is not a bare file name").arg(name);
        else if (url.isEmpty())
            refusal = QStringLiteral("the archive path '%1' leaves the server root").arg(sourcePath);
        else if (!isUpdater && !IsAllowedTarget(target, PhotoDir))
            refusal = QStringLiteral("the target '%1' is not one the updater may use").arg(target);
        if (!refusal.isEmpty()) {
            markFailed(QStringLiteral("skipped entry %1 of [%2]: %3").arg(n, section, refusal));
            continue;
        }

        const QString archive = ArchiveNameOf(name);
        if (!DownloadFile(url.toString(QUrl::FullyEncoded), title, archive)) {
            markFailed({});
            continue;
        }
        // Unpacked apart; only the listed file moves into the work folder, so
        // an archive cannot replace the staged list or another entry's file.
        const QTemporaryDir apart(workFile(QStringLiteral(".unpack-XXXXXX")));
        const net::ZipResult unpacked =
            apart.isValid() ? net::extractZip(workFile(archive), apart.path()) : net::ZipResult{};
        if (!unpacked.ok) {
            markFailed(unpacked.error);
            return manual ? false : result;
        }
        if (!unpacked.files.contains(name) || !QFileInfo(apart.filePath(name)).isFile() ||
            (QFileInfo::exists(workFile(name)) && !QFile::remove(workFile(name))) ||
            !QFile::rename(apart.filePath(name), workFile(name))) {
            markFailed(QStringLiteral("%1 did not bring %2").arg(archive, name));
            continue;
        }

        if (isUpdater) {
            // The updater cannot replace itself: the new one goes in place now.
            if (!CopyFiles(workFile(name), photoFile(name), false)) {
                markFailed(QStringLiteral("cannot put %1 in place").arg(name));
                continue;
            }
            QFile::remove(workFile(name));
            if (m_run) {
                m_run->local->writeString(section, QStringLiteral("CNT"), countText);
                copyEntry(server, *m_run->local, section, j);
            }
        } else if (m_run) {
            m_run->pending.append({name, sourcePath, target, info});
        }
        copyEntry(server, staged, section, j);
        result = true;
    }
    return manual ? true : result;
}
