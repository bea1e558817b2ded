#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

// Things a user can name where a file is expected: a FIFO (named pipe) and
// a socket.

// A FIFO made in a file's place, and whether anything waited to read from
// it.  A reader blocked in its open is let go after a while (a writer opens
// and closes it, so the reader reads an empty file), so a test of a reader
// that waits fails rather than hangs.
class Fifo
{
public:
    explicit Fifo(const QString &name, std::chrono::milliseconds patience = std::chrono::seconds(5))
        : m_name(QFile::encodeName(name))
    {
        QFile::remove(name);
        m_made = ::mkfifo(m_name.constData(), 0600) == 0;
        m_watch = std::thread([this, patience] {
            std::unique_lock lock(m_mutex);
            while (!m_stop) {
                if (m_stopped.wait_for(lock, patience, [this] { return m_stop; }))
                    break;
                // Opens only where a reader waits in its open.
                if (const int fd = ::open(m_name.constData(), O_WRONLY | O_NONBLOCK); fd >= 0) {
                    m_waited = true;
                    ::close(fd);
                }
            }
        });
    }
    ~Fifo()
    {
        waited();
        ::unlink(m_name.constData());
    }
    Fifo(const Fifo &) = delete;
    Fifo &operator=(const Fifo &) = delete;

    bool made() const { return m_made; }
    // Stops watching: whether a reader waited meanwhile.
    bool waited()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_stopped.notify_all();
        if (m_watch.joinable())
            m_watch.join();
        return m_waited;
    }

private:
    QByteArray m_name;
    bool m_made = false;
    std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_stop = false;
    bool m_waited = false;
    std::thread m_watch;
};

// A listening local socket bound at a name, removed when it goes.  The name
// must be short (a socket's path holds at most 107 bytes).
class BoundSocket
{
public:
    explicit BoundSocket(const QString &name) : m_name(QFile::encodeName(name))
    {
        QFile::remove(name);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (m_name.size() >= qsizetype(sizeof(address.sun_path)))
            return;
        std::memcpy(address.sun_path, m_name.constData(), size_t(m_name.size()));
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        m_bound = m_fd >= 0 &&
                  ::bind(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 &&
                  ::listen(m_fd, 1) == 0;
    }
    ~BoundSocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (m_bound)
            ::unlink(m_name.constData());
    }
    BoundSocket(const BoundSocket &) = delete;
    BoundSocket &operator=(const BoundSocket &) = delete;

    bool bound() const { return m_bound; }

private:
    QByteArray m_name;
    int m_fd = -1;
    bool m_bound = false;
};

// A FIFO, a folder and a socket made in folder under names like files of
// the extension ext ("pipe.ext", "folder.ext", "socket.ext"), each with
// what a refusal of it says it is.
class NotFiles
{
public:
    struct Case
    {
        QString name;
        QString what;
    };
    NotFiles(const QString &folder, const QString &ext)
        : m_fifo(named(folder, "pipe", ext)), m_folderMade(QDir().mkpath(named(folder, "folder", ext))),
          m_socket(named(folder, "socket", ext)),
          m_cases{{named(folder, "pipe", ext), QStringLiteral("파일이 아니라 명명된 파이프(FIFO)입니다.")},
                  {named(folder, "folder", ext), QStringLiteral("파일이 아니라 폴더입니다.")},
                  {named(folder, "socket", ext), QStringLiteral("파일이 아니라 소켓입니다.")}}
    {
    }
    bool made() const { return m_fifo.made() && m_folderMade && m_socket.bound(); }
    const QList<Case> &cases() const { return m_cases; }
    // Stops watching the FIFO: whether a reader waited on it meanwhile.
    bool waited() { return m_fifo.waited(); }

private:
    static QString named(const QString &folder, const char *base, const QString &ext)
    {
        return QDir::cleanPath(folder + u'/' + QLatin1String(base) + u'.' + ext);
    }

    Fifo m_fifo;
    bool m_folderMade;
    BoundSocket m_socket;
    QList<Case> m_cases;
};
