#pragma once

#include "platform/net/httptransfer.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class IniFile;
class QWidget;
class TDownloadByURL;
class TfrmUpdate;

// The update client of the photo-sheet program: compares the server's
// version list with the local one, fetches the archives of changed files
// into the work folder, unpacks them there and lists them for the updater.
// The settings dialog owns one (its update operations forward here); the
// start-up check uses one of its own.
//
// The local version list in PhotoDir changes only when what it records is in
// place.  Entries that wait for the updater are recorded in a staged copy of
// the list, handed to the updater as the last pending entry, so the list is
// current exactly when the files are.  A failed, refused, declined or
// aborted entry keeps its old values (and the list keeps its old PG_DATE),
// so the next check offers it again.
//
// A check builds on what an earlier one left complete for the updater: its
// files stay listed, with the staged list that records them, whatever this
// check fails to fetch; they give way only to a newer download of the same
// file (the waiting one is kept aside until the check is accepted), or go,
// files and all, once the server no longer lists them.  A list that names a
// waiting file at an older date lags behind it: the file and its record
// stay.  An aborted or declined check forgets only what it fetched itself;
// an update the updater cannot be started for is forgotten whole.
class UpdateClient
{
public:
    explicit UpdateClient(QWidget *owner = nullptr);
    ~UpdateClient();
    UpdateClient(const UpdateClient &) = delete;
    UpdateClient &operator=(const UpdateClient &) = delete;

    // Folders: PhotoDir holds the version and pending lists, UpdateWorkDir
    // (the photo temporary folder) receives the downloads.
    QString PhotoDir;
    QString UpdateWorkDir;
    // Set when a check left entries for the updater.
    bool UpdatePending = false;
    bool RestartAfterUpdate = false;
    // Every version entry found to differ during the last check.
    int UpdateEntryCount = 0;
    // The state of the dialog's restart check box.
    bool RestartChecked = true;
    // Limits of every transfer (tests shorten the timeout or trust their
    // own certificate authority).
    net::TransferOptions Transfer;

    // The automatic check: true only when something waits for the updater
    // and the user agreed to apply it now.
    bool CheckForUpdates(bool enabled);
    // The manual update of the settings dialog: true when something now
    // waits for the updater.
    bool UpdateNow();
    // Downloads url into the work folder as localName.
    bool DownloadFile(const QString &url, const QString &title, const QString &localName);
    bool UpdateSectionAuto(const QString &root, const QString &section, IniFile &serverIni,
                           IniFile &localIni);
    bool UpdateSectionManual(const QString &root, const QString &section, IniFile &serverIni,
                             IniFile &localIni);

    // The server root from the local list ("" when none is configured, it
    // is not an https address ending in "/", or it is plain http: files from
    // there would replace the program unchecked).
    QString serverRoot();
    // Forgets what waits for the updater: the downloads the pending list
    // names, the version list's archive, the pending entries and the staged
    // list.  The local list is untouched, so the next check offers it again.
    void DiscardPending() { discardPending(); }
    // Writes the shipped local version list into PhotoDir when it is missing.
    void ensureLocalVersionList();

    // The descrambling key of the server address (a setting, holding the
    // built-in value unless changed).
    static std::uint16_t scrambleKey();
    // The shipped local list's root: the build's configured root (empty:
    // no update server, so no network).
    static QString builtInRoot();

    // The bare file names the pending list in photoDir hands to the updater
    // (the staged version list among them); empty when nothing waits.
    static QStringList PendingFileNames(const QString &photoDir);

    // The message of a refused plain-http server (%1: its address).
    static inline const QString kPlainHttpText =
        QStringLiteral("업데이트 서버(%1)가 암호화된 https 주소가 아니어서 업데이트하지 않습니다.");

    QString localListName() const;   // PhotoDir + "Pelorin_Ver.ini"
    QString pendingListName() const; // PhotoDir + "Pelorin_Env.ini"
    QString stagedListName() const;  // work folder + "Pelorin_Ver.ini"

private:
    enum class Mode { Auto, Manual };
    struct Pending
    {
        QString name, sourcePath, target, info;
    };
    struct Run; // the state of one check

    bool runCheck(Mode mode);
    QString configuredRoot() const; // the local list's root as written, "" when unreadable
    static bool isPlainHttp(const QString &root);
    bool fetchServerList(Mode mode);
    void walkSections(Mode mode);
    bool updateSection(Mode mode, const QString &root, const QString &section, IniFile &server,
                       IniFile &staged);
    // What became of one entry that differs: fetched, failed (the walk goes
    // on), or a broken archive (the section stops).
    enum class Fetched { Done, Failed, Stop };
    struct Entry;
    static Entry readEntry(const QString &root, const QString &section, int j, const IniFile &server);
    Fetched updateEntry(const Entry &e, const IniFile &server, const QString &countText);
    Fetched fetchEntry(const Entry &e, const QString &title);
    bool finishRun(Mode mode);
    // The staged list this check starts from, and what it carries over.
    void carryStaged();
    void stage(const Pending &entry);
    // Puts the local list's values (or from's) back for the staged entries
    // of a file.
    void restoreEntry(const QString &name);
    void restoreEntry(const QString &name, const IniFile &from);
    // A file waiting for the updater that the server now lists at an older
    // date: it stays, with its record.
    bool waitsNewer(const QString &section, int j, const IniFile &server, const IniFile &staged) const;
    // Where a carried file waits while this check fetches it anew.
    QString setAsideFile(const QString &name) const;
    void setAsideCarried(const QString &name);
    bool putBackSetAside(const QString &name);
    void forgetSetAside();
    void dropWithdrawn();
    void dropIncomplete();
    // Forgets what this check fetched; what an earlier one left stays.
    void dropFetched();
    void tellFailures();
    // Lists what waits for the updater, or records that nothing does.
    void writeStaged();
    void writePendingList(const QList<Pending> &entries);
    void discardPending();
    static QList<Pending> readPendingList(const QString &photoDir);
    void log(const QString &line);
    // An entry that differs was not fetched.
    void markFailed(const QString &name, const QString &why);
    // An entry of the server's list the client will not fetch (a name or
    // target it must not use): told as refused, not as a failed download.
    void markRefused(const Entry &e, const QString &why);
    QString workFile(const QString &name) const;
    QString photoFile(const QString &name) const;

    QWidget *m_owner;
    std::unique_ptr<Run> m_run;
    TDownloadByURL *m_download = nullptr; // the transfer the abort button stops
};
