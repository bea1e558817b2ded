/*
 * Opens a named file for reading only when it is a regular file, and otherwise records what stands
 * in its place. The name is checked with stat before any open, then opened without blocking and
 * checked again with fstat on the descriptor, so the open file itself is what gets accepted. Every
 * refusal sets m_kind, and a system refusal also keeps its errno, which failureReason turns into a
 * Korean message. The kept descriptor serves positioned reads, or passes to a QFile through
 * handTo.
 */
#include "platform/core/regularfile.h"

#include "platform/core/savefile.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

RegularFile::Kind kindOf(mode_t mode)
{
    using Kind = RegularFile::Kind;
    if (S_ISREG(mode))
        return Kind::Regular;
    if (S_ISDIR(mode))
        return Kind::Folder;
    if (S_ISFIFO(mode))
        return Kind::Fifo;
    if (S_ISSOCK(mode))
        return Kind::Socket;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Kind::Device;
    return Kind::Unreadable;
}

// ENOTDIR counts as Missing because some part of the path is not a folder, so nothing of that name
// can exist.
RegularFile::Kind kindOfFailure(int errnum)
{
    using Kind = RegularFile::Kind;
    switch (errnum) {
    case ENOENT:
    case ENOTDIR:
        return Kind::Missing;
    case EACCES:
    case EPERM:
        return Kind::NoPermission;
    default:
        return Kind::Unreadable;
    }
}

} // namespace

RegularFile::RegularFile(const QString &fileName)
{
    if (fileName.isEmpty()) {
        m_errno = ENOENT;
        return;
    }
    const QByteArray name = QFile::encodeName(fileName);
    // Asked first: what is no regular file is refused before it is opened,
    // so no device is ever opened by a look at it.
    struct stat info
    {
    };
    // stat follows links, so a link to nothing fails with ENOENT here and reads as Missing.
    if (::stat(name.constData(), &info) != 0) {
        m_errno = errno;
        m_kind = kindOfFailure(m_errno);
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        m_kind = kindOf(info.st_mode);
        return;
    }
    // Without waiting: a FIFO put in the place since opens at once here,
    // and is then refused.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        m_errno = errno;
        m_kind = kindOfFailure(m_errno);
        return;
    }
    // This second check is on the opened descriptor, not the name, so a FIFO or device swapped in
    // after the stat is still refused.
    if (::fstat(fd, &info) != 0) {
        m_errno = errno;
        m_kind = kindOfFailure(m_errno);
        ::close(fd);
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        m_kind = kindOf(info.st_mode);
        ::close(fd);
        return;
    }
    m_fd = fd;
    // The size is fixed here, and read measures every request against it.
    m_size = static_cast<qint64>(info.st_size);
    m_kind = Kind::Regular;
}

RegularFile::~RegularFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString RegularFile::failureReason() const
{
    switch (m_kind) {
    case Kind::Regular:
        return {};
    case Kind::Missing:
        return FileFailureReason(ENOENT);
    case Kind::Folder:
        return QStringLiteral("파일이 아니라 폴더입니다.");
    case Kind::Fifo:
        return QStringLiteral("파일이 아니라 명명된 파이프(FIFO)입니다.");
    case Kind::Socket:
        return QStringLiteral("파일이 아니라 소켓입니다.");
    case Kind::Device:
        return QStringLiteral("파일이 아니라 장치입니다.");
    case Kind::NoPermission:
        return QStringLiteral("읽기 권한이 없습니다.");
    case Kind::Unreadable:
        break;
    }
    // An odd mode from kindOf leaves m_errno at 0, so the message falls back to EIO.
    return FileFailureReason(m_errno != 0 ? m_errno : EIO);
}

std::optional<QByteArray> RegularFile::read(qint64 at, qint64 count) const
{
    // The check is written as a subtraction so at + count cannot overflow: with size 100, at 90
    // and count 20, 20 > 10 is refused.
    if (m_fd < 0 || at < 0 || count < 0 || count > m_size - at)
        return std::nullopt;
    // At its own size: a label holding a large photo is not read into a
    // buffer grown past it.
    QByteArray bytes(count, Qt::Uninitialized);
    qint64 done = 0;
    while (done < count) {
        const ssize_t got = ::pread(m_fd, bytes.data() + done, static_cast<size_t>(count - done),
                                    static_cast<off_t>(at + done));
        if (got < 0 && errno == EINTR)
            continue;
        // A read of 0 means the file has shrunk since it was opened.
        if (got <= 0)
            return std::nullopt;
        done += got;
    }
    return bytes;
}

bool RegularFile::handTo(QFile &file)
{
    if (m_fd < 0 || !file.open(m_fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return false;
    // The QFile now owns and closes the descriptor, and -1 keeps the destructor from closing it
    // again.
    m_fd = -1;
    return true;
}
