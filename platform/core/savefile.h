#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// The reason a file could not be written or read, in Korean for the user's
// message, from the system's error number (errno).
QString FileFailureReason(int errnum);

// A file written whole or not at all. QSaveFile alone takes a short write for
// done: a write that stops at the end of a full disk (or at the process's file
// size limit) reports the bytes that fitted and no error, and commit() then
// renames the cut file over the user's earlier one. Here every write goes on
// until all its bytes are down or the system refuses them; a refusal fails the
// write and commit() as QSaveFile's own errors do, and keeps its errno for
// the message. Writes go straight to the file (the device is unbuffered), so
// no byte waits in a buffer that commit() could skip.
class CheckedSaveFile : public QSaveFile
{
public:
    explicit CheckedSaveFile(const QString &name);

    bool open(OpenMode mode) override;
    bool commit();

    // Why opening, a write or commit() failed, in Korean; empty while nothing
    // failed.
    QString failureReason() const;
    int failureErrno() const { return m_errno; }

protected:
    qint64 writeData(const char *data, qint64 len) override;

private:
    void noteFailure();

    int m_errno = 0;
};

// Writes bytes as the whole new content of a file; the earlier file stays as
// it was when this fails, and reason (if given) says why in Korean.
bool SaveFileWhole(const QString &fileName, const QByteArray &bytes, QString *reason = nullptr);

// The same for a working file of the program's own private folder (a
// label's objects while another label is edited): replaced whole or not at
// all, but never synced to the disk.  Nothing outlives the session that
// wrote it, and a sync on every label switch is time the user waits for.
bool SaveWorkingFileWhole(const QString &fileName, const QByteArray &bytes, QString *reason = nullptr);
// Copies the file source to target where no file (nor link) of that name
// is, whole or not at all, as SaveFileWhole writes; reason (if given) says
// why it failed in Korean.
bool CopyFileWhole(const QString &source, const QString &target, QString *reason = nullptr);
// Moves the file source to target where no file (nor link) of that name is,
// as QFile::rename does, but whole or not at all: where the system cannot
// rename (another disk) the file is copied as CopyFileWhole copies, and the
// source removed only once the copy is whole. Qt's own copy there takes a
// write cut short by a full disk for done and removes the source. reason
// (if given) says why it failed in Korean.
bool MoveFileWhole(const QString &source, const QString &target, QString *reason = nullptr);
// Gives the file from the name to, over a file of that name, within one file
// system (a folder's own files): the system's rename, which never copies, so
// it writes no byte and needs no room. reason (if given) says why it failed
// in Korean.
bool RenameFileOver(const QString &from, const QString &to, QString *reason = nullptr);
