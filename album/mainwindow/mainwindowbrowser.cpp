// The frame picker, the photo step's folder tree and thumbnails, the recent
// files, the help command and the step help.
#include "album/mainwindow/mainwindow.h"
#include "appkit/common/htmhelp.h"

#include <QFileInfo>

void TfrmMain::BrowseFolder() {}

void TfrmMain::StartThumbBrowser() {}

void TfrmMain::MRUDesignClick(const QString &) {}

void TfrmMain::HelpContentsCmdExecute()
{
    if (helpVelmora && !helpVelmora->HelpFile().isEmpty() && QFileInfo(helpVelmora->HelpFile()).isFile())
        helpVelmora->ShowContents();
}

void TfrmMain::ShowStepHelp() {}
