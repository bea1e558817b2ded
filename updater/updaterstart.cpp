#include "updater/updaterstart.h"

#include "appkit/common/programstart.h"
#include "updater/frmphotoupdate.h"

#include <QApplication>

int RunPelorinUpdate(const QStringList &arguments, const std::function<int(TfrmPhotoUpdate &)> &runWindow)
{
    PrepareProgram(QStringLiteral("Pelorin Update"));
    // The window frees itself when it closes (the program's end).
    auto *form = new TfrmPhotoUpdate(arguments);
    form->show();
    return runWindow ? runWindow(*form) : QApplication::exec();
}
