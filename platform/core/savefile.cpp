#include "platform/core/savefile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

QString FileFailureReason(int errnum)
{
    switch (errnum) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("디스크 공간이 부족합니다.");
    case EFBIG:
        return QStringLiteral("파일이 너무 커서 디스크에 다 쓸 수 없습니다.");
    case EACCES:
    case EPERM:
        return QStringLiteral("쓰기 권한이 없습니다.");
    case EROFS:
        return QStringLiteral("읽기 전용 디스크입니다.");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("폴더나 파일이 없습니다.");
    case EISDIR:
        return QStringLiteral("같은 이름의 폴더가 있습니다.");
    case EEXIST:
        return QStringLiteral("같은 이름의 파일이 이미 있습니다.");
    case ENAMETOOLONG:
        return QStringLiteral("파일 이름이 너무 깁니다.");
    case EIO:
        return QStringLiteral("디스크를 읽거나 쓰는 중에 오류가 발생했습니다.");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("열린 파일이 너무 많습니다.");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("다른 프로그램이 파일을 사용하고 있습니다.");
    default:
        return QStringLiteral("시스템 오류가 발생했습니다 (오류 번호 %1).").arg(errnum);
    }
}

CheckedSaveFile::CheckedSaveFile(const QString &name) : QSaveFile(name) {}

bool CheckedSaveFile::open(OpenMode mode)
{
    m_errno = 0;
    errno = 0;
    if (QSaveFile::open(mode | QIODevice::Unbuffered))
        return true;
    // The system's own refusal (a read-only disk, a folder the user may not
    // write to) is taken before anything else asks it and resets errno.
    m_errno = errno;
    if (m_errno != 0)
        return false;
    // A folder of that name, or an existing file that is not writable, is
    // refused before the system is asked, so no errno tells it.
    const QFileInfo existing(fileName());
    if (existing.isDir())
        m_errno = EISDIR;
    else
        m_errno = existing.exists() && !existing.isWritable() ? EACCES : EIO;
    return false;
}

qint64 CheckedSaveFile::writeData(const char *data, qint64 len)
{
    qint64 done = 0;
    while (done < len) {
        errno = 0;
        const qint64 n = QSaveFile::writeData(data + done, len - done);
        if (n <= 0) {
            // A short write is followed by one that fails with the reason
            // (no space, the size limit); a write of nothing says no more.
            noteFailure();
            if (error() == QFileDevice::NoError)
                setErrorString(FileFailureReason(m_errno));
            return -1;
        }
        done += n;
    }
    return done;
}

void CheckedSaveFile::noteFailure()
{
    if (m_errno == 0)
        m_errno = errno ? errno : EIO;
}

bool CheckedSaveFile::commit()
{
    if (m_errno != 0) {
        // A write was refused: the file is cut whatever QSaveFile noted.
        cancelWriting();
        QSaveFile::commit();
        return false;
    }
    errno = 0;
    if (QSaveFile::commit())
        return true;
    noteFailure();
    return false;
}

QString CheckedSaveFile::failureReason() const
{
    return m_errno ? FileFailureReason(m_errno) : QString();
}

bool SaveFileWhole(const QString &fileName, const QByteArray &bytes, QString *reason)
{
    CheckedSaveFile file(fileName);
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!ok && reason)
        *reason = file.failureReason();
    return ok;
}

namespace {

// Every byte down, or the errno of the write that refused them.
int WriteAll(int fd, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        done += n;
    }
    return 0;
}

} // namespace

bool SaveWorkingFileWhole(const QString &fileName, const QByteArray &bytes, QString *reason)
{
    QByteArray part = QFile::encodeName(fileName) + ".XXXXXX";
    const int fd = ::mkostemp(part.data(), O_CLOEXEC);
    int failure = fd < 0 ? errno : WriteAll(fd, bytes);
    if (fd >= 0 && ::close(fd) != 0 && failure == 0)
        failure = errno;
    if (failure == 0 && ::rename(part.constData(), QFile::encodeName(fileName).constData()) != 0)
        failure = errno;
    if (failure == 0)
        return true;
    if (fd >= 0)
        ::unlink(part.constData());
    if (reason)
        *reason = FileFailureReason(failure);
    return false;
}

bool CopyFileWhole(const QString &source, const QString &target, QString *reason)
{
    const auto refuse = [reason](int errnum) {
        if (reason)
            *reason = FileFailureReason(errnum);
        return false;
    };
    // A link is never followed: it may point anywhere.
    const QFileInfo existing(target);
    if (existing.exists() || existing.isSymLink())
        return refuse(existing.isDir() ? EISDIR : EEXIST);
    QFile in(source);
    errno = 0;
    if (!in.open(QIODevice::ReadOnly))
        return refuse(errno ? errno : ENOENT);
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return refuse(EIO);
    return SaveFileWhole(target, bytes, reason);
}

namespace {

// The system's rename where target is free: refused at the rename itself,
// with no moment between a look and the move; a file system that cannot be
// asked so (EINVAL) is looked at first. 0, or why not.
int RenameWhereFree(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL)
        return errno;
    const QFileInfo existing(QFile::decodeName(to));
    if (existing.exists() || existing.isSymLink())
        return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

} // namespace

bool MoveFileWhole(const QString &source, const QString &target, QString *reason)
{
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    int failure = RenameWhereFree(from, to);
    if (failure == EXDEV) {
        // Another disk: a whole copy, then the source removed; the copy goes
        // again when the source cannot.
        if (!CopyFileWhole(source, target, reason))
            return false;
        QFile::setPermissions(target, QFile::permissions(source));
        failure = ::unlink(from.constData()) == 0 ? 0 : errno;
        if (failure != 0)
            ::unlink(to.constData());
    }
    if (failure != 0 && reason)
        *reason = FileFailureReason(failure);
    return failure == 0;
}

bool RenameFileOver(const QString &from, const QString &to, QString *reason)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    if (reason)
        *reason = FileFailureReason(errno);
    return false;
}
