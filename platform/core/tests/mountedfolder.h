#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <unistd.h>

// A folder of the test's made into what a user's disk can be: read-only
// (the folder bound over itself, read-only) or full (a small file system of
// its own over it, filled to the last byte; what the folder held is hidden
// meanwhile).  Mounting needs root, which the suite has in CI; mounted()
// says whether it worked.  Unmounted when it goes.
class MountedFolder
{
public:
    enum class As { ReadOnly, Full };

    MountedFolder(const QString &folder, As as) : m_path(QFile::encodeName(folder))
    {
        if (as == As::ReadOnly) {
            m_mounted = ::mount(m_path.constData(), m_path.constData(), nullptr, MS_BIND, nullptr) == 0;
            if (m_mounted &&
                ::mount(nullptr, m_path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
                unmount();
        } else {
            m_mounted = ::mount("tmpfs", m_path.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                                "size=64k,mode=0755") == 0;
            if (m_mounted && !fill(folder + QStringLiteral("/filler")))
                unmount();
        }
    }
    ~MountedFolder() { unmount(); }
    MountedFolder(const MountedFolder &) = delete;
    MountedFolder &operator=(const MountedFolder &) = delete;

    bool mounted() const { return m_mounted; }

private:
    static bool fill(const QString &fileName)
    {
        QFile filler(fileName);
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        return filler.size() > 0;
    }
    void unmount()
    {
        if (m_mounted)
            ::umount2(m_path.constData(), MNT_DETACH);
        m_mounted = false;
    }

    QByteArray m_path;
    bool m_mounted = false;
};

// The calling thread opens and creates files as a user who owns none of the
// test's (nobody), where the test runs as root, whom no folder's
// permissions stop.  Elsewhere the test's own user is stopped by them.
class AsAnotherUser
{
public:
    AsAnotherUser()
    {
        if (::geteuid() == 0)
            ::setfsuid(kNobody);
    }
    ~AsAnotherUser()
    {
        if (::geteuid() == 0)
            ::setfsuid(0);
    }
    AsAnotherUser(const AsAnotherUser &) = delete;
    AsAnotherUser &operator=(const AsAnotherUser &) = delete;

private:
    static constexpr uid_t kNobody = 65534;
};
