// What the tool pane's sections and the file commands ask of the window.
#include "appkit/common/messageboxes.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/surface/designer.h"
#include "photosheet/mainwindow/mainwindow.h"
#include "photosheet/mainwindow/windowmenus.h"
#include "photosheet/paperpanel/papersettings.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBox>

// Null until the menus object exists; buildForm creates it before anything else, so lookups made
// later always reach the menus.
QAction *TfrmPhotoEdit::Action(const QString &name) const
{
    return m_menus ? m_menus->Action(name) : nullptr;
}

void TfrmPhotoEdit::ShowStatus(const QString &text)
{
    // Only the second, stretching status label takes this text; the first is left as it was.
    sbInform1->setText(text);
}

bool TfrmPhotoEdit::CloseForNewPaper()
{
    return FileCommands().FileCloseCmdExecute();
}

void TfrmPhotoEdit::NameNewDesign()
{
    FileCommands().NameNewDesign();
}

void TfrmPhotoEdit::PaperPrepared()
{
    UpdateFileActions();
    UpdateCaption();
    // Unlike ReturnToDesign, the pane's signal is not blocked here, so moving to the photo editing
    // page also runs pnToolChange.
    pnTool->setCurrentWidget(EditPanel().npgEditPhoto);
}

QString TfrmPhotoEdit::DesignFileName() const
{
    return FileCommands().DesignFileName();
}

void TfrmPhotoEdit::RefreshNavigator()
{
    PaperSettings().vlPrvLabel->RefreshFromDesigner();
}

void TfrmPhotoEdit::DesignStateChanged()
{
    UpdateCaption();
    UpdateFileActions();
}

void TfrmPhotoEdit::ReturnToDesign(QWidget *page)
{
    // With no page, only the pages change. The tab's signal stays live, so switching to tab 0 runs
    // tbEditImageClick, while the tool panels and pane keep their state.
    if (!page) {
        // As a click on the design page's tab: from the preview back to the
        // editing page.
        pgDsp->setCurrentWidget(tbDsp1);
        if (tbEditImage->currentIndex() != 0)
            tbEditImage->setCurrentIndex(0);
        return;
    }
    setToolPanelsEnabled(true);
    pgDsp->setCurrentWidget(tbDsp1);
    {
        // The blockers keep tbEditImageClick and pnToolChange from reacting to these changes; that
        // is why the pane's title is set by hand afterwards.
        const QSignalBlocker quietTabs(tbEditImage);
        tbEditImage->setCurrentIndex(0);
    }
    {
        const QSignalBlocker quietPane(pnTool);
        pnTool->setCurrentWidget(page);
    }
    pnToolTitle->setText(pnTool->itemText(pnTool->indexOf(page)));
}

void TfrmPhotoEdit::guarded(const std::function<void()> &command)
{
    // Every command bound in wireCommands passes through here, with this window handed to
    // RunGuarded.
    RunGuarded(this, command);
}
