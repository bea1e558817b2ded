// Editing, order, groups, lock, fit and alignment of the selected objects.
#include "designlib/designer/dialogs/symbolpicker.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/textlabel.h"
#include "photosheet/editpanel/editpanel.h"

#include <QAction>

namespace {

// The alignment codes of the buttons' Tags 95..102.
const int kAlignCodes[] = {11, 12, 13, 14, 21, 22, 23, 24};

} // namespace

// Reads the model's selection afresh on each call; an empty selection gives null, and so does a
// first item whose object is null.
TVLGraphic *TEditPanel::firstObject() const
{
    const QList<DesignItem> &selection = m_host.Designer().Model().Selection();
    return selection.isEmpty() ? nullptr : selection.first().Object();
}

// Takes every selected item after the first and skips items without an object, so a selection of
// zero or one item gives an empty list.
QList<TVLGraphic *> TEditPanel::otherObjects() const
{
    QList<TVLGraphic *> others;
    const QList<DesignItem> &selection = m_host.Designer().Model().Selection();
    for (int i = 1; i < selection.size(); ++i)
        if (TVLGraphic *object = selection[i].Object())
            others.append(object);
    return others;
}

// Copies the first object's style, as picked by flags, onto the other selected objects; with a
// null takes every one of them gets it, otherwise only those takes accepts.
void TEditPanel::assignToOthers(TVLGraphic *first, int flags, bool (*takes)(const TVLGraphic *))
{
    for (TVLGraphic *other : otherObjects())
        if (!takes || takes(other))
            other->AssignStyle(first, flags);
}

void TEditPanel::EditCancelCmdExecute()
{
    TVLDesignerModel &m = m_host.Designer().Model();
    if (!m.ReadOnly)
        m.Undo();
}

void TEditPanel::EditCutCmdExecute()
{
    m_host.Designer().Model().CutSelection();
}

void TEditPanel::EditCopyCmdExecute()
{
    m_host.Designer().Model().CopySelection();
}

void TEditPanel::EditPasteCmdExecute()
{
    TVLDesignerModel &m = m_host.Designer().Model();
    if (!m.ReadOnly)
        m.Paste(true);
}

void TEditPanel::EditDeleteCmdExecute()
{
    TVLDesignerModel &m = m_host.Designer().Model();
    if (!m.ReadOnly)
        m.DeleteSelection();
}

void TEditPanel::EditSelectAllCmdExecute()
{
    TVLDesignerModel &m = m_host.Designer().Model();
    if (!m.ReadOnly)
        m.SelectAll();
}

void TEditPanel::EditPropertyCmdExecute()
{
    if (!firstObject())
        return;
    TVLDesignerModel &m = m_host.Designer().Model();
    m.EditSelectionProperties();
    m.SelectedChanged();
}

void TEditPanel::U1Click()
{
    if (TVLGraphic *first = firstObject(); first && first->ObjectType() == TObjectType::otLabel)
        first->Edit(EditAction::InPlace);
}

void TEditPanel::EditInsertSymbolCmdExecute()
{
    TVLDesigner &designer = m_host.Designer();
    TVLDesignerModel &m = designer.Model();
    TfrmJSpecialCharacter picker(&m_window);
    const QList<DesignItem> &selection = m.Selection();
    // The target is read before the selection is cleared below; it is null unless exactly one item
    // is selected, and the picker then gets no object.
    TVLGraphic *target = selection.size() == 1 ? selection.first().Object() : nullptr;
    if (TVLGraphic *first = firstObject()) {
        // Any in-place text editing on the first object ends, and its handles are redrawn, before
        // the selection is reset.
        first->Edit(EditAction::EndInPlace);
        m.UpdateHandlesOf(first);
    }
    designer.setFocus();
    // Clearing and then reselecting leaves the target as the only selected object when the picker
    // opens.
    m.ClearSelection();
    if (target)
        m.SelectObject(target);
    picker.Execute(&m, target);
}

void TEditPanel::tbBringToFrontClick()
{
    m_host.Designer().Model().BringSelectionToFront();
}

void TEditPanel::tbSendToBackClick()
{
    m_host.Designer().Model().SendSelectionToBack();
}

void TEditPanel::tbObjBindClick()
{
    m_host.Designer().Model().GroupSelection();
}

void TEditPanel::tbObjReleaseClick()
{
    m_host.Designer().Model().UngroupSelection();
}

void TEditPanel::ObjLockCmdExecute()
{
    QAction *lock = action("ObjLockCmd");
    lock->setChecked(!lock->isChecked());
    m_host.Designer().Model().SetSelectionLocked(lock->isChecked());
}

void TEditPanel::tbObjAdjustCenterClick()
{
    m_host.Designer().Model().CenterSelectionOnSheet();
}

void TEditPanel::tbObjSameLabelClick()
{
    m_host.Designer().Model().FitSelectionToSheet();
}

void TEditPanel::tbObjHorzLeftClick(QObject *sender)
{
    // No sender gives Tag 0. The buttons' Tags 95..102 go through kAlignCodes (Tag 99 is index 4,
    // code 21); any other Tag, such as a menu item's code 11..24, reaches the model unchanged.
    const int tag = sender ? sender->property("Tag").toInt() : 0;
    m_host.Designer().Model().AlignSelection(tag >= 95 && tag <= 102 ? kAlignCodes[tag - 95] : tag);
}
