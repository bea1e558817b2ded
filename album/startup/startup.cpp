#include "album/startup/startup.h"

#include "album/mainwindow/albumforms.h"
#include "album/mainwindow/mainwindow.h"
#include "album/smallwindows/smallwindows.h"
#include "appkit/common/adminrights.h"
#include "appkit/common/programstart.h"
#include "appkit/common/starttokens.h"
#include "appkit/instance/singleinstance.h"

#include <QApplication>

int RunMirevaFolibook(const QStringList &arguments, const AlbumStartupSeams &seams)
{
    PrepareProgram(QStringLiteral("MirevaFolibook"));
    try {
        RequireAdministrator();
    } catch (...) {
        // Whatever the check reports, start-up goes on.
    }

    SingleInstance instance(seams.lockFile.isEmpty() ? AlbumLockFile() : seams.lockFile,
                            seams.instanceSocket.isEmpty() ? AlbumInstanceSocketPath()
                                                           : seams.instanceSocket);
    // No updater holds the album's lock: a lock held without an answer is
    // another album program still starting, which is left to run.
    if (instance.acquire(0) != SingleInstance::Outcome::First)
        return 0;
    if (arguments.isEmpty())
        return 0;

    auto splash = std::make_unique<TfrmSplash>();
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    AlbumForms forms(arguments);
    splash->hide();
    splash.reset();
    forms.main->show();
    instance.setWindow(forms.main.get());
    if (seams.runWindow)
        seams.runWindow(*forms.main);
    else
        QApplication::exec();
    return 0;
}
