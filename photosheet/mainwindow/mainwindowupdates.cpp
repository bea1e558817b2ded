/*
 * Update housekeeping for the window. emptyTempFolder clears plain files from the temporary photo
 * folder and spares any file a pending update still lists. It then copies the base folder's marker
 * file back in. startUpdater launches the updater program and reports a failure to start it.
 */
#include "appkit/common/files.h"
#include "appkit/common/launcher.h"
#include "appkit/common/messageboxes.h"
#include "appkit/common/starttokens.h"
#include "photosheet/mainwindow/mainwindow.h"
#include "photosheet/update/updateclient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void TfrmPhotoEdit::emptyTempFolder()
{
    if (!MayEmptyFolder(PhotoTempDir, DocumentsDir))
        return;
    // The downloads of an update that waits for the updater live here too:
    // removing them would leave the updater a list of missing files.
    const QStringList pending = UpdateClient::PendingFileNames(PhotoDir);
    const QDir dir(PhotoTempDir);
    // Hidden and system files are listed as well, but symlinks and non-files are skipped, so only
    // regular files are deleted.
    for (const QFileInfo &file : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (file.isSymLink() || !file.isFile() || pending.contains(file.fileName()))
            continue;
        QFile::remove(file.filePath());
    }
    if (QFile::exists(BaseDirectory + QStringLiteral("$.$$$")))
        CopyFiles(BaseDirectory + QStringLiteral("$.$$$"), PhotoTempDir + QStringLiteral("$.$$$"), false);
}

bool TfrmPhotoEdit::startUpdater(bool restart)
{
    const QString updater = UpdaterProgram(PhotoDir);
    // The restart flag only picks which start token the updater receives.
    if (Launcher::current().start(updater, {restart ? kUpdaterRestartToken : kUpdaterPlainToken}))
        return true;
    ShowErrorBox(this,
                 QStringLiteral("업데이트 프로그램(%1)을 실행할 수 없어 업데이트를 적용하지 못했습니다.\n"
                                "받은 업데이트는 다음 실행을 마칠 때 다시 적용합니다.")
                     .arg(updater));
    return false;
}
