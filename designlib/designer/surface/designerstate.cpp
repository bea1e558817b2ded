#include "designlib/designer/surface/designerstate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

DesignLibState::DesignLibState() = default;
DesignLibState::~DesignLibState() = default;

QString DesignLibState::TempFolder()
{
    if (!m_tempDir) {
        // Per-label designs land here; a shared or program folder would let
        // other users read or replace them.
        m_tempDir =
            std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/velmora-designer-XXXXXX"));
        if (!m_tempDir->isValid())
            return {};
        QFile::setPermissions(m_tempDir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    if (!m_tempDir->isValid())
        return {};
    // Removed while the process runs (a cleaner of temporary folders): the
    // designers made from now on have their folders in it again.
    if (!QFileInfo(m_tempDir->path()).isDir())
        QDir().mkdir(m_tempDir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return m_tempDir->path() + QLatin1Char('/');
}

void DesignLibState::Reset()
{
    ReadVersion = kDefaultReadVersion;
    OlderReadVersion = 0;
}

DesignLibState &designLibState()
{
    static DesignLibState state;
    return state;
}
