// The window's help pages, its help component and the about window.
#include "appkit/about/about.h"
#include "appkit/common/helppages.h"
#include "appkit/common/htmhelp.h"
#include "designlib/designer/surface/designer.h"
#include "photosheet/mainwindow/mainwindow.h"
#include "platform/ui/dialogkit.h"

#include <QAction>
#include <QMenuBar>

namespace {

const QString kHelpFileName = QStringLiteral("Pelorin_Web.chm");

// Context numbers of the help pages (contexts.txt of the pages).
constexpr int kPaperContext = 1100;
constexpr int kDesignContext = 1200;
constexpr int kPrintingContext = 1400;

} // namespace

bool TfrmPhotoEdit::InstallHelpPages(const QString &helpDir)
{
    return ::InstallHelpPages(helpDir, QStringLiteral(":/pelorin/help/") + kHelpFileName);
}

void TfrmPhotoEdit::SetUpHelp()
{
    InstallHelpPages(PhotoHelpDir);
    QAction *contents = Action(QStringLiteral("HelpContentsCmd"));
    if (!helpVelmora) {
        helpVelmora = new THtmHelp(this);
        helpVelmora->setObjectName(QStringLiteral("helpVelmora"));
        helpVelmora->InstallF1(this);
        connect(contents, &QAction::triggered, this, &TfrmPhotoEdit::ShowHelpContents);
        npgSelectSheet->setProperty("helpContext", kPaperContext);
        VLDesigner->setProperty("helpContext", kDesignContext);
        npgPrnSet->setProperty("helpContext", kPrintingContext);
        tbDsp2->setProperty("helpContext", kPrintingContext);
        for (QAction *menu : menuBar()->actions())
            if (menu->menu() && menu->text() == QStringLiteral("도움말")) {
                QAction *about = menu->menu()->addAction(QStringLiteral("Pelorin 정보"));
                about->setObjectName(QStringLiteral("Pelorin1"));
                connect(about, &QAction::triggered, this, &TfrmPhotoEdit::ShowAbout);
            }
    }
    const QString helpFile = PhotoHelpDir + kHelpFileName;
    if (!THtmHelp::HasPages(helpFile)) {
        helpVelmora->SetHelpFile(QString());
        contents->setEnabled(false);
        return;
    }
    helpVelmora->SetHelpFile(helpFile);
    contents->setEnabled(true);
}

void TfrmPhotoEdit::ShowHelpContents()
{
    // Pages removed since start-up are reported by the help component.
    if (helpVelmora && !helpVelmora->HelpFile().isEmpty())
        helpVelmora->ShowContents();
}

AboutProgram TfrmPhotoEdit::AboutWindowProgram()
{
    return {QStringLiteral("Pelorin..."), QStringLiteral("Pelorin"),
            QStringLiteral(":/pelorin/zone/labels4.svg"), QStringLiteral(":/pelorin/legal/agreement.txt")};
}

void TfrmPhotoEdit::ShowAbout()
{
    TfrmAbout about(AboutWindowProgram(), this);
    DialogKit::runModal(about);
}
