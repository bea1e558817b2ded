#pragma once

#include "appkit/common/adminrights.h"

#include <QString>
#include <QStringList>
#include <functional>

class Launcher;
class TfrmPhotoEdit;
class UpdateClient;

// The photo-sheet program's start-up, from the administrator check to the
// main window's message loop.  main() only makes the application and calls
// RunPelorin; tests run the same sequence with their own seams.

struct StartupSeams
{
    Launcher *launcher = nullptr;     // Launcher::current() when null
    QString programFolder;            // the program file's folder, ending in "/"
    QString lockFile, instanceSocket; // the shared helpers' paths when empty
    int updaterWaitMs = 5000;         // how long a start waits for the updater
    // Adjusts the start-up check's client (tests shorten its timeout).
    std::function<void(UpdateClient &)> prepareClient;
    // Runs the shown main window; QApplication::exec() when unset.
    std::function<int(TfrmPhotoEdit &)> runWindow;
};

// The whole start-up; the process's exit code.
int RunPelorin(const QStringList &arguments, const StartupSeams &seams = {});

// The settings key, the automatic update check and its hand-over to the
// updater.  True when the updater was started (no window is to be made).
bool StartupUpdateCheck(Launcher &launcher, const QString &programFolder,
                        const std::function<void(UpdateClient &)> &prepareClient = {});
