/*
 * Starts the separately installed album program from the window and passes work to it. startAlbum
 * checks with Launcher that the program is installed and that it started, and shows an error box
 * for either failure. OpenAlbumFile writes the file name under DirectFileName in the album's
 * settings store before starting the album with /mj, and FilePrnMFBExecute starts it with /domj.
 * EnableAlbumCommands turns the FilePrnMFB action on only while the album is installed.
 */
#include "appkit/common/launcher.h"
#include "appkit/common/messageboxes.h"
#include "appkit/common/starttokens.h"
#include "appkit/settings/programsettings.h"
#include "photosheet/mainwindow/mainwindow.h"
#include "platform/core/settingsstore.h"

#include <QAction>

bool TfrmPhotoEdit::AlbumInstalled() const
{
    return Launcher::current().installed(AlbumProgram());
}

void TfrmPhotoEdit::EnableAlbumCommands()
{
    if (QAction *album = Action(QStringLiteral("FilePrnMFB")))
        album->setEnabled(AlbumInstalled());
}

bool TfrmPhotoEdit::startAlbum(const QStringList &arguments)
{
    const QString program = AlbumProgram();
    if (!Launcher::current().installed(program)) {
        ShowErrorBox(this, QStringLiteral("앨범 프로그램이 설치되어 있지 않습니다.\n%1").arg(program));
        return false;
    }
    if (!Launcher::current().start(program, arguments)) {
        ShowErrorBox(this, QStringLiteral("앨범 프로그램(%1)을 실행할 수 없습니다.").arg(program));
        return false;
    }
    return true;
}

void TfrmPhotoEdit::OpenAlbumFile(const QString &fileName)
{
    if (!AlbumInstalled()) {
        startAlbum({}); // says that it is missing
        return;
    }
    // The name is written only when the store opens; the album is started either way.
    if (auto store = SettingsStore::open(kAlbumSettingsKey, true))
        store->writeString(QStringLiteral("DirectFileName"), fileName);
    startAlbum({QStringLiteral("/mj")});
}

void TfrmPhotoEdit::FilePrnMFBExecute()
{
    startAlbum({QStringLiteral("/domj")});
}
