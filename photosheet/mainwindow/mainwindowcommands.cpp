// The window's own commands: the settings, the paper page, the landscape
// item, and the switches between the design page and the print preview.
#include "appkit/common/files.h"
#include "appkit/common/messageboxes.h"
#include "designlib/designer/surface/designer.h"
#include "photosheet/mainwindow/mainwindow.h"
#include "photosheet/paperpanel/paperchoice.h"
#include "photosheet/settings/configrun.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBox>

namespace {

// Shown whenever no paper is prepared. Printing first needs the preview page, so this also stops
// printing.
const QString kNoPaper =
    QStringLiteral("출력할 용지를 선택하지 않았습니다.\n\n용지 선택 후 다시 해 주십시오.");

} // namespace

void TfrmPhotoEdit::ShowSettingsDialog(int page)
{
    TVLDesignerModel &m = VLDesigner->Model();
    // The dialog starts from the designer model, the edit panel and the window's own clip-art,
    // update and temp-folder state.
    ConfigStart start;
    start.editing.clippingScreen = m.ClippingScreen();
    start.editing.maxUndoLevel = m.MaxUndoLevel();
    start.editing.maxImageUndoLevel = EditPanel().MaxImageUndoLevel();
    start.editing.textBorder = {m.TextBorderVisible(), m.TextBorderColor(), m.TextBorderLength()};
    start.clipArt = m_clipArt;
    start.autoUpdate = m_autoUpdate;
    start.updateWorkDir = m_folders.PhotoTempDir;
    const ConfigResult result = RunSettingsDialog(this, start, page, ClipArtParentOf(programFolder()));
    // The update flags are taken even when the dialog stored nothing; the other values change only
    // when result.stored is set.
    m_updatePending = result.updatePending;
    m_restartAfterUpdate = result.restartAfterUpdate;
    if (!result.stored)
        return;
    const TfrmConfig::Stored &s = result.values;
    m.SetClippingScreen(s.clippingScreen);
    m.SetMaxUndoLevel(s.maxUndoLevel);
    EditPanel().SetMaxImageUndoLevel(s.maxImageUndoLevel);
    m.SetTextBorder(s.textBorder.shown, s.textBorder.length, s.textBorder.color);
    // A clipArtMode of 0 leaves the clip-art place as it was. Otherwise the new place is taken,
    // and an empty path keeps the designer's old ClipArtFolder.
    if (s.clipArtMode != 0) {
        m_clipArt = result.clipArt;
        if (!m_clipArt.Path.isEmpty())
            m.ClipArtFolder = m_clipArt.Path;
    }
    m_autoUpdate = s.autoUpdate;
}

void TfrmPhotoEdit::FileNewCmdExecute()
{
    if (pnTool->currentWidget() != PaperChoice().npgSelectSheet)
        pnTool->setCurrentWidget(PaperChoice().npgSelectSheet);
}

void TfrmPhotoEdit::ChangeSheetCmdExecute()
{
    // Another paper for the open design: the paper page, with the design
    // kept when a paper is chosen.
    if (!FileCommands().HasDesignOnPaper())
        return;
    // Marks the design to survive the next paper choice. Without a design on paper the command
    // does nothing.
    PaperChoice().KeepDesignForNextPaper();
    pnTool->setCurrentWidget(PaperChoice().npgSelectSheet);
}

void TfrmPhotoEdit::FileSheetScapeCmdExecute()
{
    // Without a prepared paper, neither the item's check nor the paper changes.
    if (!PaperChoice().SheetPrepared())
        return;
    QAction *item = findChild<QAction *>(QStringLiteral("mmLandsScape"));
    // A menu click has toggled the check already; a call from code toggles it here.
    if (sender() != item)
        item->setChecked(!item->isChecked());
    PaperChoice().SetLandscape(item->isChecked());
}

void TfrmPhotoEdit::setToolPanelsEnabled(bool on)
{
    // Each tool bar is looked up by name and skipped when missing; its state is set only when it
    // differs.
    for (const char *name : {"pnBasic", "pnImg", "pnEdit"})
        if (auto *panel = findChild<QWidget *>(QLatin1String(name)); panel && panel->isEnabled() != on)
            panel->setEnabled(on);
}

bool TfrmPhotoEdit::ShowPrintPreviewPage()
{
    if (!PaperChoice().SheetPrepared()) {
        ShowInfoBox(this, kNoPaper);
        return false;
    }
    // The page is shown and laid out before the build: fitting the page
    // measures the preview, and a hidden page keeps its first small size.
    pgDsp->setCurrentWidget(tbDsp2);
    if (QLayout *lay = tbDsp2->layout())
        lay->activate();
    PrintPanel().BuildPrintPreview();
    setToolPanelsEnabled(false);
    {
        // The tab bar and the tool pane are set with their signals blocked, so tbEditImageClick
        // and pnToolChange do not run again from inside this switch.
        const QSignalBlocker quietTabs(tbEditImage);
        tbEditImage->setCurrentIndex(1);
    }
    QWidget *printPage = PrintPanel().npgPrnSet;
    {
        const QSignalBlocker quietPane(pnTool);
        pnTool->setCurrentWidget(printPage);
    }
    // The title is set by hand because the blocked pane emitted no change.
    pnToolTitle->setText(pnTool->itemText(pnTool->indexOf(printPage)));
    return true;
}

void TfrmPhotoEdit::tbEditImageClick()
{
    if (tbEditImage->currentIndex() == 0) {
        ReturnToDesign(EditPanel().npgEditPhoto);
    } else if (!ShowPrintPreviewPage()) {
        // When the preview could not be shown, the tab goes back to the page actually displayed,
        // again without re-entering this handler.
        const QSignalBlocker quietTabs(tbEditImage);
        tbEditImage->setCurrentIndex(pgDsp->currentWidget() == tbDsp2 ? 1 : 0);
    }
}

void TfrmPhotoEdit::pnToolChange()
{
    // Choosing the print-settings section opens the preview. Any other section returns to the
    // design page with the tool bars on.
    if (pnTool->currentWidget() == PrintPanel().npgPrnSet) {
        ShowPrintPreviewPage();
        return;
    }
    pnToolTitle->setText(pnTool->itemText(pnTool->currentIndex()));
    {
        const QSignalBlocker quietTabs(tbEditImage);
        tbEditImage->setCurrentIndex(0);
    }
    pgDsp->setCurrentWidget(tbDsp1);
    setToolPanelsEnabled(true);
}

bool TfrmPhotoEdit::FilePrintCmdExecute()
{
    // From the design page, the first call only opens the preview and returns false. A call on the
    // preview prints, and goes back to the design only when PrintPages succeeded.
    if (pgDsp->currentWidget() != tbDsp2) {
        ShowPrintPreviewPage();
        return false;
    }
    if (!PrintPanel().PrintPages())
        return false;
    ReturnToDesign(EditPanel().npgEditPhoto);
    return true;
}
