#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Where the updater reads the pending list and puts files.  Every folder
// ends in "/".
struct UpdateFolders
{
    QString docs;      // the documents folder
    QString photoData; // docs + "Velmora/Pelorin/", or the updater's own folder when missing
    QString albumData; // docs + "Velmora/MirevaFolibook/"
    QString photoHome; // the programs' folder (setting HomePath), or the updater's own folder

    // From the desktop's documents folder and the photo program's settings.
    static UpdateFolders current();

    QString tempFolder() const { return photoData + QStringLiteral("Temp/"); }
    QString pendingList() const { return photoData + QStringLiteral("Pelorin_Env.ini"); }
    // The folder emptied on closing: the documents' "Velmora/Pelorin/Temp/",
    // or photoHome + "Temp/" when that is missing.
    QString cleanupFolder() const;
};

// The folder a target token of the pending list names, "" when the token is
// refused.  The first matching row decides: a ".." form (backslashes as
// separators) below the photo data folder, or a fixed folder token; a plain
// folder path is refused, and so is a folder that really (links followed)
// lies outside the root its row names.
QString TargetFolderOf(const QString &token, const UpdateFolders &folders);

struct ApplyResult
{
    // Every listed file is in place (or there was nothing to do).
    bool complete() const { return failed.isEmpty() && dropped.isEmpty(); }

    bool nothingToDo = false; // "PG_CNT" empty or "0": the list was left alone
    QStringList updated;      // names put in place
    QStringList failed;       // names kept pending with their sources
    QStringList dropped;      // entries refused (their name or target)
    QStringList missing;      // names whose staged file was gone (also in failed)
    QStringList pendingNames; // names still in the list afterwards
};

// Copies every file the pending list names from the temporary folder to its
// target, written beside and renamed into place, keeping a replaced file's
// mode.  Failed entries stay in the list, renumbered, with their sources; an
// entry whose source is missing fails too but leaves the list (nothing could
// ever apply it), and refused entries are dropped.  The staged version list
// (the list's last entry) goes in only when every other entry did; it waits
// for the next run while only copies failed, and is dropped when a file is
// missing or refused, so the next check fetches the update again.  A
// temporary folder that is a link is refused: nothing is applied, every
// entry counts as failed and the list stays as it is.  Each step is
// reported through log; progress gets (done, total).
ApplyResult ApplyPendingList(const UpdateFolders &folders, const std::function<void(const QString &)> &log,
                             const std::function<void(int, int)> &progress = {});

// Deletes the regular files directly in cleanupFolder() (links, sub-folders
// and the names in keep stay); copies photoHome + "$.$$$" there when it
// exists.  Nothing happens when that folder does not exist or is a link.
void EmptyTempFolder(const UpdateFolders &folders, const QStringList &keep);
