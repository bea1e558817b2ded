// The window's help pages, its help component and the about window.
#include "photosheet/mainwindow/helpabout.h"

#include "appkit/common/helppages.h"
#include "appkit/common/htmhelp.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/named.h"

#include <QAction>

namespace {

// Joined both to the resource path the pages are copied from and to helpDir, where SetUp looks for
// them.
const QString kHelpFileName = QStringLiteral("Pelorin_Web.chm");

} // namespace

TProgramHelp::TProgramHelp(QWidget &window) : QObject(&window), m_window(window) {}

bool TProgramHelp::InstallHelpPages(const QString &helpDir)
{
    return ::InstallHelpPages(helpDir, QStringLiteral(":/pelorin/help/") + kHelpFileName);
}

void TProgramHelp::SetUp(const QString &helpDir, QAction *contents)
{
    InstallHelpPages(helpDir);
    // The help component, its F1 binding and the contents connection are made on the first call
    // only, so a later SetUp rebinds the file without connecting the command twice.
    if (!helpVelmora) {
        helpVelmora = named(new THtmHelp(&m_window), "helpVelmora");
        helpVelmora->InstallF1(&m_window);
        connect(contents, &QAction::triggered, this, &TProgramHelp::ShowContents);
    }
    const QString helpFile = helpDir + kHelpFileName;
    // Without pages, the component gets an empty file name, which ShowContents treats as nothing
    // to show, and the contents command is turned off.
    if (!THtmHelp::HasPages(helpFile)) {
        helpVelmora->SetHelpFile(QString());
        contents->setEnabled(false);
        return;
    }
    helpVelmora->SetHelpFile(helpFile);
    contents->setEnabled(true);
}

void TProgramHelp::ShowContents()
{
    // Pages removed since start-up are reported by the help component.
    if (helpVelmora && !helpVelmora->HelpFile().isEmpty())
        helpVelmora->ShowContents();
}

AboutProgram TProgramHelp::AboutWindowProgram()
{
    return {QStringLiteral("Pelorin..."), QStringLiteral("Pelorin"),
            QStringLiteral(":/pelorin/zone/labels4.svg"), QStringLiteral(":/pelorin/legal/agreement.txt")};
}

void TProgramHelp::ShowAbout()
{
    // Modal, with the main window as its parent.
    TfrmAbout about(AboutWindowProgram(), &m_window);
    DialogKit::runModal(about);
}
