/*
 * Decides how other programs are started and where the programs' paths, lock files and sockets
 * lie. Launcher::current returns the launcher set with setCurrent, or else a ProcessLauncher that
 * starts detached processes. ScriptedLauncherGuard swaps in a recording ScriptedLauncher for its
 * lifetime and then restores the previous launcher. The path helpers build names under the program
 * folder, the documents folder or a per-user runtime folder.
 */
#include "appkit/common/launcher.h"

#include "appkit/common/files.h"
#include "appkit/common/starttokens.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

class ProcessLauncher : public Launcher
{
public:
    bool start(const QString &program, const QStringList &arguments) override
    {
        // Detached: the child outlives this program and no exit status is collected. False only
        // when starting failed.
        return QProcess::startDetached(program, arguments);
    }
    bool installed(const QString &program) const override
    {
        const QFileInfo file(program);
        return file.isFile() && file.isExecutable();
    }
};

// A static default, so current() never needs setup and never returns null.
ProcessLauncher g_processLauncher;
Launcher *g_current = nullptr;

} // namespace

Launcher &Launcher::current()
{
    // A null g_current, including after setCurrent(nullptr), falls back to the real launcher.
    return g_current ? *g_current : g_processLauncher;
}

void Launcher::setCurrent(Launcher *l)
{
    g_current = l;
}

bool ScriptedLauncher::start(const QString &program, const QStringList &arguments)
{
    m_calls.append({program, arguments});
    return result;
}

// The previous launcher is captured before installing its own, so nested guards restore in reverse
// order.
ScriptedLauncherGuard::ScriptedLauncherGuard() : m_previous(g_current)
{
    Launcher::setCurrent(&m_launcher);
}

ScriptedLauncherGuard::~ScriptedLauncherGuard()
{
    Launcher::setCurrent(m_previous);
}

QString UpdaterProgram(const QString &photoDir)
{
    const QString name = QStringLiteral("PelorinUpdate");
    if (!photoDir.isEmpty()) {
        // photoDir is joined without a separator, so it must end with "/".
        const QFileInfo inData(photoDir + name);
        if (inData.isFile() && inData.isExecutable())
            return inData.filePath();
    }
    return programFolder() + name;
}

QString AlbumProgram()
{
    return programFolder() + QStringLiteral("MirevaFolibook");
}

namespace {

// The user's runtime folder (private to the user), else a per-user folder
// under the temporary folder made owner-only.
QString runtimeFolder()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) {
        // If there is no runtime location, a per-user name under the temporary folder is used. It
        // is created when missing and limited to the owner.
        dir = QDir::tempPath() + QStringLiteral("/velmora-") +
              qEnvironmentVariable("USER", QStringLiteral("user"));
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The trailing "/" lets callers append a file name directly.
    return dir.endsWith(u'/') ? dir : dir + u'/';
}

} // namespace

QString ProgramLockFile()
{
    // Where the updater looks for it: the default data folder.
    const QString docs = GetShellFolder(QStringLiteral("Personal"));
    // With no documents folder known, the home folder takes its place.
    const QString folder = (docs.isEmpty() ? QDir::homePath() : docs) + QStringLiteral("/Velmora/Pelorin/");
    QDir().mkpath(folder);
    return folder + kPhotoLockName;
}

QString InstanceSocketPath()
{
    return runtimeFolder() + QStringLiteral("Pelorin.instance");
}

QString AlbumLockFile()
{
    return runtimeFolder() + QStringLiteral("MirevaFolibook.lock");
}

QString AlbumInstanceSocketPath()
{
    return runtimeFolder() + QStringLiteral("MirevaFolibook.instance");
}
