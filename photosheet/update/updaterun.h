#pragma once

// The state of one check of the update client (private to its sources).

#include "photosheet/update/frmupdate.h"
#include "photosheet/update/updateclient.h"
#include "platform/core/inifile.h"

struct UpdateClient::Run
{
    Mode mode = Mode::Auto;
    QString root;
    std::unique_ptr<IniFile> server; // the server's list, held in memory
    std::unique_ptr<IniFile> staged; // the local list as it will be once the updater ran
    std::unique_ptr<IniFile> local;  // the local list, for what is in place at once
    std::unique_ptr<TfrmUpdate> window;
    // What waits for the updater: what an earlier check left complete in the
    // work folder, then what this check fetched (one entry per file name).
    QList<Pending> pending;
    QStringList carried;                   // the names an earlier check left complete
    QList<Pending> carriedEntries;         // and their pending entries
    std::unique_ptr<IniFile> stagedBefore; // the staged list as this check found it (never written)
    QStringList setAside;                  // carried files this check fetched anew, kept until it is accepted
    QString stagedDate;                    // the staged list's stamp before this check
    bool anyFailed = false;                // an entry that differs was not fetched
    QStringList failedNames;               // those entries, for the user
    QStringList unwritten;                 // downloads the disk could not hold: the file and why
    QStringList refusals;                  // entries of the server's list refused, each with why
    bool aborted = false;
    QString requestError; // the last request the server refused
};

namespace updatekeys {
inline const QString kEnv = QStringLiteral("DGNF_ENV");
inline const QString kDate = QStringLiteral("PG_DATE");
inline const QString kCount = QStringLiteral("PG_CNT");
inline const QString kUpdaterName = QStringLiteral("PelorinUpdate");
inline const QString kVersionList = QStringLiteral("Pelorin_Ver.ini");
inline const QString kPendingList = QStringLiteral("Pelorin_Env.ini");
inline const QString kCheckTitle = QStringLiteral("서버에서 프로그램의 버전을 확인하고 있습니다.");
inline const QString kStoppedText = QStringLiteral("프로그램 다운로드가 중지되었습니다..");
inline const QString kUnreadableListText = QStringLiteral("업데이트 서버의 버전 목록을 읽을 수 없습니다.\n");
// Counts read from a server's list are bounded, so a hostile list cannot
// keep the client looping.
constexpr int kMaxCount = 1000;

// A count of a list: 0 when it is no positive number, at most kMaxCount.
inline int BoundedCount(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n > 0 ? qMin(n, kMaxCount) : 0;
}

// Writes entry j of a section of one version list into another (its six
// values, empty where from has none).
void CopyListEntry(const IniFile &from, IniFile &to, const QString &section, int j);
} // namespace updatekeys
