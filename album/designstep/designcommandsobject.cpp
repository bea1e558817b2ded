// Step 3: the property dialog and in-place text editing of the shown
// designer's first selected object, fit and centre on the album page, and
// the rulers.
#include "album/designstep/designcommands.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/image.h"

#include <QAction>

namespace {

// AssignStyle's bits, all of them.
constexpr std::int32_t kAllStyleBits = 0xFFFF;

TVLGraphic *firstSelected(const TVLDesignerModel &m)
{
    const QList<DesignItem> &selection = m.Selection();
    return selection.isEmpty() ? nullptr : selection.first().Object();
}

} // namespace

void TAlbumDesignCommands::EditPropertyCmdExecute()
{
    TVLDesigner *designer = ActiveDesigner();
    if (!designer)
        return;
    TVLDesignerModel &m = designer->Model();
    TVLGraphic *first = firstSelected(m);
    if (!first)
        return;
    // The others take the first object's style only when its dialog was
    // confirmed: Cancel changes nothing anywhere.  Most kinds answer true
    // whatever the dialog's outcome, so the outcome is read where the
    // dialog reports it, after the dialog's own handler.
    bool asked = false;
    bool confirmed = false;
    const auto note = [&](bool *accepted) {
        asked = true;
        confirmed = accepted && *accepted;
    };
    const QMetaObject::Connection watchProperties =
        connect(&m, &TVLDesignerModel::PropertiesRequested, this,
                [&](TVLGraphic *, bool *accepted) { note(accepted); });
    const QMetaObject::Connection watchPicture =
        connect(&m, &TVLDesignerModel::PictureDialogRequested, this,
                [&](TVLImage *, PictureDialogValues *, bool *accepted) { note(accepted); });
    const bool answered = first->Edit(EditAction::Properties);
    disconnect(watchProperties);
    disconnect(watchPicture);
    if (asked ? confirmed : answered) {
        const QList<DesignItem> selection = m.Selection();
        for (qsizetype i = 1; i < selection.size(); ++i)
            if (TVLGraphic *other = selection[i].Object())
                other->AssignStyle(first, kAllStyleBits);
    }
    m.SelectedChanged();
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
