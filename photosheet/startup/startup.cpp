#include "photosheet/startup/startup.h"

#include "appkit/common/adminrights.h"
#include "appkit/common/files.h"
#include "appkit/common/launcher.h"
#include "appkit/common/messageboxes.h"
#include "appkit/common/programstart.h"
#include "appkit/common/starttokens.h"
#include "appkit/instance/singleinstance.h"
#include "photosheet/mainwindow/mainwindow.h"
#include "photosheet/settings/config.h"
#include "photosheet/settings/photosettings.h"
#include "photosheet/update/updateclient.h"
#include "platform/core/settingsstore.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLoggingCategory>
#include <exception>

// Off unless asked for (QT_LOGGING_RULES="pelorin.startup.info=true"): the
// moment the main window is first on screen, for start-up timing.
Q_LOGGING_CATEGORY(lcStartup, "pelorin.startup", QtWarningMsg)

namespace {

// Says once, after the main window's first paint has been handled, that the
// window is painted.
class FirstPaintNote : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this, [] { qCInfo(lcStartup, "first paint"); }, Qt::QueuedConnection);
        }
        return false;
    }
};

const QString kProgramTitle = QStringLiteral("Pelorin");

QString withSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// The auto-update flag from the settings key (created true), and the
// program's folder recorded.  False when the key cannot be opened.
bool readAutoUpdate(const QString &programFolder)
{
    const auto store = SettingsStore::open(kPhotoSettingsKey, true);
    if (!store)
        return false;
    const bool autoUpdate = store->readOrInitBool(QStringLiteral("PelorinAutoUpdate"), true);
    store->writeString(QStringLiteral("HomePath"), withSlash(programFolder));
    return autoUpdate;
}

} // namespace

bool StartupUpdateCheck(Launcher &launcher, const QString &programFolder,
                        const std::function<void(UpdateClient &)> &prepareClient)
{
    const bool autoUpdate = readAutoUpdate(programFolder);
    // Made for its folders only: creating it reads or writes them and makes
    // the data folders.
    TfrmConfig config;
    config.UpdateWorkDir = DefaultPhotoDir(config.DocumentsDir) + QStringLiteral("Temp/");
    const QString leftover = config.UpdateWorkDir + kProgramTitle;

    bool updaterStarted = false;
    try {
        UpdateClient client;
        client.PhotoDir = config.PhotoDir;
        client.UpdateWorkDir = config.UpdateWorkDir;
        if (prepareClient)
            prepareClient(client);
        if (client.CheckForUpdates(autoUpdate)) {
            const QString updater = UpdaterProgram(config.PhotoDir);
            updaterStarted = launcher.start(updater, {kUpdaterRestartToken});
            if (!updaterStarted) {
                // Nothing is applied: forget the downloads, so the next
                // check offers the update again, and start as usual.
                client.DiscardPending();
                ShowErrorBox(nullptr, QStringLiteral("업데이트 프로그램(%1)을 실행할 수 없습니다. "
                                                     "업데이트는 다음 실행 때 다시 확인합니다.")
                                          .arg(updater));
            }
        }
    } catch (const std::exception &e) {
        qWarning("update check at start-up: %s", e.what());
        updaterStarted = false;
    }
    // A program file downloaded by an update that was not applied; one the
    // pending list still names waits for the updater when this run closes.
    if (!updaterStarted && QFile::exists(leftover) &&
        !UpdateClient::PendingFileNames(config.PhotoDir).contains(kProgramTitle))
        DeleteFiles(leftover, false);
    return updaterStarted;
}

int RunPelorin(const QStringList &arguments, const StartupSeams &seams)
{
    PrepareProgram(kProgramTitle);
    try {
        RequireAdministrator();
    } catch (...) {
        // Writing the refusal can fail; start-up then goes on.
    }

    SingleInstance instance(seams.lockFile.isEmpty() ? ProgramLockFile() : seams.lockFile,
                            seams.instanceSocket.isEmpty() ? InstanceSocketPath() : seams.instanceSocket);
    switch (instance.acquire(seams.updaterWaitMs)) {
    case SingleInstance::Outcome::Activated:
        return 0;
    case SingleInstance::Outcome::UpdateRunning:
        ShowInfoBox(nullptr, QStringLiteral("프로그램 업데이트가 진행 중입니다. "
                                            "업데이트가 끝나면 프로그램이 다시 시작됩니다."));
        return 0;
    case SingleInstance::Outcome::First:
        break;
    }

    Launcher &launcher = seams.launcher ? *seams.launcher : Launcher::current();
    const QString folder =
        seams.programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : seams.programFolder;
    if (StartupUpdateCheck(launcher, folder, seams.prepareClient))
        return 0; // the updater restarts the program when it is done

    // No display name: the desktop would add it to a caption that already
    // starts with the program's name ("Pelorin [x.dgi] — Pelorin").
    TfrmPhotoEdit window(arguments);
    FirstPaintNote firstPaint;
    if (lcStartup().isInfoEnabled())
        window.installEventFilter(&firstPaint);
    window.show();
    instance.setWindow(&window);
    if (seams.runWindow)
        seams.runWindow(window);
    else
        QApplication::exec();
    return 0;
}
