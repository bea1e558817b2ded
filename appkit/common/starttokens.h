#pragma once

#include <QByteArray>
#include <QString>

// How the photo-sheet program and the updater recognise each other on the
// command line.  Both programs carry the same values.

// Restart form: a slash, a capital letter, seven small letters and a caret;
// it asks the updater to start the photo-sheet program again afterwards.
inline const QString kUpdaterRestartToken = QStringLiteral("/Tqwpelnz^");
// Plain form: the restart form without its second and third characters.
inline const QString kUpdaterPlainToken = QStringLiteral("/wpelnz^");
// The updater accepts a first argument that contains this tail of both forms.
inline const QString kUpdaterTokenTail = QStringLiteral("wpelnz^");

// The only argument the updater passes when it restarts the photo-sheet
// program: a first argument equal to it names no file to open.
inline const QString kRestartMarker = QStringLiteral("zov");

// --- single instance and the updater's wait (launcher.cpp)
// The lock file the photo-sheet program holds for as long as it runs: its
// data folder (made when missing) + kPhotoLockName.
QString ProgramLockFile();
// The local socket through which a second start asks the running program to
// come forward, in the user's runtime folder, owner only.
QString InstanceSocketPath();
// The album program's own pair, both in the user's runtime folder: it has
// no updater to wait for, so its lock lives beside its socket.
QString AlbumLockFile();
QString AlbumInstanceSocketPath();
// The only request the instance socket accepts.
inline const QByteArray kActivateRequest = QByteArrayLiteral("activate");

// The updater program: the copy in the photo data folder when there is one
// (an update may have placed it there), else the one beside this program.
QString UpdaterProgram(const QString &photoDir);
// The album program, beside this program.
QString AlbumProgram();

// The photo-sheet program holds a QLockFile of this name in its data folder
// (documents + "Velmora/Pelorin/") for as long as it runs, with age-based
// staleness off (setStaleLockTime(0)), so only a dead holder frees it.  The
// updater takes the same lock before it replaces anything and keeps it until
// it closes, so the photo-sheet program cannot start half-updated.
inline const QString kPhotoLockName = QStringLiteral("Pelorin.lock");
