// Handing album files and new albums to the album program.
#include "appkit/common/launcher.h"
#include "appkit/common/messageboxes.h"
#include "appkit/common/starttokens.h"
#include "appkit/settings/programsettings.h"
#include "photosheet/filecommands/filecommands.h"
#include "platform/core/settingsstore.h"

#include <QAction>

// The answer comes from the Launcher's check on AlbumProgram(); the album command's enabled state
// and the open dialog's album filter both follow it.
bool TFileCommands::AlbumInstalled() const
{
    return Launcher::current().installed(AlbumProgram());
}

void TFileCommands::EnableAlbumCommands()
{
    // With no action of that name the host returns null and nothing changes.
    if (QAction *album = m_host.Action(QStringLiteral("FilePrnMFB")))
        album->setEnabled(AlbumInstalled());
}

bool TFileCommands::startAlbum(const QStringList &arguments)
{
    const QString program = AlbumProgram();
    // Checked before starting so that a missing program gets its own box, naming the program,
    // rather than the start-failure box.
    if (!Launcher::current().installed(program)) {
        ShowErrorBox(&m_window, QStringLiteral("앨범 프로그램이 설치되어 있지 않습니다.\n%1").arg(program));
        return false;
    }
    if (!Launcher::current().start(program, arguments)) {
        ShowErrorBox(&m_window, QStringLiteral("앨범 프로그램(%1)을 실행할 수 없습니다.").arg(program));
        return false;
    }
    return true;
}

void TFileCommands::OpenAlbumFile(const QString &fileName)
{
    if (!AlbumInstalled()) {
        // The program is missing, so startAlbum shows its missing-program box and returns false;
        // no file name is written to the settings.
        startAlbum({}); // says that it is missing
        return;
    }
    // The album file reaches the album program through its settings store under "DirectFileName",
    // not on its command line. If the store cannot be opened, "/mj" still starts the program, with
    // no name written.
    if (auto store = SettingsStore::open(kAlbumSettingsKey, true))
        store->writeString(QStringLiteral("DirectFileName"), fileName);
    startAlbum({QStringLiteral("/mj")});
}

void TFileCommands::FilePrnMFBExecute()
{
    startAlbum({QStringLiteral("/domj")});
}
