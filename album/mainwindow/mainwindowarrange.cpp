// Step 3: z-order, grouping, alignment and locking of the shown designer's
// selection.
#include "album/mainwindow/mainwindow.h"
#include "designlib/designer/surface/designer.h"

#include <QAction>

int AlignCodeOfTag(int tag)
{
    // The popup's items carry 95..102 for the same eight alignments.
    static constexpr int kPopupCodes[] = {11, 12, 13, 14, 21, 22, 23, 24};
    if (tag >= 95 && tag <= 102)
        return kPopupCodes[tag - 95];
    return tag;
}

void TfrmMain::BringToFrontCmdExecute()
{
    if (TVLDesigner *designer = DesignStep().ActiveDesigner())
        designer->Model().BringSelectionToFront();
}

void TfrmMain::SendToBackCmdExecute()
{
    if (TVLDesigner *designer = DesignStep().ActiveDesigner())
        designer->Model().SendSelectionToBack();
}

void TfrmMain::ObjBindCmdExecute()
{
    if (TVLDesigner *designer = DesignStep().ActiveDesigner())
        designer->Model().GroupSelection();
}

void TfrmMain::ObjReleaseCmdExecute()
{
    if (TVLDesigner *designer = DesignStep().ActiveDesigner())
        designer->Model().UngroupSelection();
}

void TfrmMain::AlignObjHorzLeftExecute(int tag)
{
    if (TVLDesigner *designer = DesignStep().ActiveDesigner())
        designer->Model().AlignSelection(AlignCodeOfTag(tag));
}

void TfrmMain::ObjLockCmdExecute()
{
    // The action is checkable: its trigger has already toggled the check.
    if (TVLDesigner *designer = DesignStep().ActiveDesigner())
        designer->Model().SetSelectionLocked(Action(QStringLiteral("ObjLockCmd"))->isChecked());
}
