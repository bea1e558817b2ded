// Step 3: z-order, grouping, alignment and locking of the shown designer's
// selection.
#include "album/designstep/designcommands.h"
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

void TAlbumDesignCommands::BringToFrontCmdExecute()
{
    if (TVLDesigner *designer = ActiveDesigner())
        designer->Model().BringSelectionToFront();
}

void TAlbumDesignCommands::SendToBackCmdExecute()
{
    if (TVLDesigner *designer = ActiveDesigner())
        designer->Model().SendSelectionToBack();
}

void TAlbumDesignCommands::ObjBindCmdExecute()
{
    if (TVLDesigner *designer = ActiveDesigner())
        designer->Model().GroupSelection();
}

void TAlbumDesignCommands::ObjReleaseCmdExecute()
{
    if (TVLDesigner *designer = ActiveDesigner())
        designer->Model().UngroupSelection();
}

void TAlbumDesignCommands::AlignObjHorzLeftExecute(int tag)
{
    if (TVLDesigner *designer = ActiveDesigner())
        designer->Model().AlignSelection(AlignCodeOfTag(tag));
}

void TAlbumDesignCommands::ObjLockCmdExecute()
{
    // The action is checkable: its trigger has already toggled the check.
    if (TVLDesigner *designer = ActiveDesigner())
        designer->Model().SetSelectionLocked(Action(QStringLiteral("ObjLockCmd"))->isChecked());
}
