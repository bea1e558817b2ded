// Step 3: the property dialog and in-place text editing of the shown
// designer's first selected object, fit and centre on the album page, and
// the rulers.
#include "album/designstep/designcommands.h"
#include "designlib/designer/surface/designer.h"

#include <QAction>

namespace {

TVLGraphic *firstSelected(const TVLDesignerModel &m)
{
    const QList<DesignItem> &selection = m.Selection();
    return selection.isEmpty() ? nullptr : selection.first().Object();
}

} // namespace

void TAlbumDesignCommands::EditPropertyCmdExecute()
{
    TVLDesigner *designer = ActiveDesigner();
    if (!designer || !firstSelected(designer->Model()))
        return;
    designer->Model().EditSelectionProperties();
    designer->Model().SelectedChanged();
}

void TAlbumDesignCommands::U1Click()
{
    TVLDesigner *designer = ActiveDesigner();
    if (!designer)
        return;
    if (TVLGraphic *first = firstSelected(designer->Model());
        first && first->ObjectType() == TObjectType::otLabel)
        first->Edit(EditAction::InPlace);
}

void TAlbumDesignCommands::ObjSameLabelExecute()
{
    TVLDesigner *designer = ActiveDesigner();
    if (!designer)
        return;
    designer->Model().FitSelectionToSheet();
    refreshCellsOf(designer);
}

void TAlbumDesignCommands::objAdjustCenterExecute()
{
    TVLDesigner *designer = ActiveDesigner();
    if (!designer)
        return;
    designer->Model().CenterSelectionOnSheet();
    refreshCellsOf(designer);
}

void TAlbumDesignCommands::ViewRulerCmdExecute(QAction *sender)
{
    // Only a menu item carries the check mark; the action alone does nothing.
    TVLDesigner *designer = ActiveDesigner();
    if (!sender || !sender->isCheckable() || !designer)
        return;
    designer->Model().SetShowRuler(sender->isChecked());
}
