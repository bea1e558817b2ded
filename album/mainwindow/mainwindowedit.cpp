// Step 3: editing and object commands, the action states and the cells'
// pictures.
#include "album/mainwindow/formwidgets.h"
#include "album/mainwindow/mainwindow.h"

void TfrmMain::ClearCellMarks()
{
    for (ShapeFrame *frame : shpLbl)
        frame->SetPenColor(clBlack);
}

void TfrmMain::EnableEditActions(bool) {}

void TfrmMain::EnableImageActions(bool) {}

void TfrmMain::EnableFontActions(bool) {}

void TfrmMain::UpdateActions() {}

void TfrmMain::RefreshPageThumbnails() {}

QString TfrmMain::GetSelectedKindName() const
{
    return {};
}

void TfrmMain::ViewZoutCmdExecute() {}

void TfrmMain::ViewZinCmdExecute() {}

void TfrmMain::ViewZrealCmdExecute() {}
