/*
 * Opens the edit dialog for a text label. Fx labels get their own dialog, and plain and vertical
 * labels the general one. On acceptance the dialog's values are written back, and the designer
 * repaints, refreshes the object's handles, marks itself modified and re-renders the current label
 * image.
 */
#include "designlib/designer/labeldialogs.h"

#include "designlib/designer/designermodel.h"
#include "designlib/designer/dialogkit.h"
#include "designlib/designer/fxlabelinfo.h"
#include "designlib/designer/labelinfo.h"
#include "designlib/objects/fxlabel.h"
#include "designlib/objects/textlabel.h"

namespace {

// Runs after each accepted write-back so that the screen and the modified flag match the object.
void afterWriteBack(TVLDesignerModel &model, TVLGraphic &object)
{
    model.repaintObject(object);
    model.UpdateHandlesOf(&object);
    model.SetModified(true);
    model.RenderCurrentLabelImage();
}

} // namespace

void openTextLabelDialog(TVLDesignerModel &model, TVLGraphic *object, bool *accepted, QWidget *parent)
{
    // With no object or no result flag, nothing is shown and *accepted is not touched.
    if (!object || !accepted)
        return;
    // The Fx test runs before the type test, so an Fx label gets its dialog whatever its
    // ObjectType reports.
    if (auto *fx = dynamic_cast<TVLFxLabel *>(object)) {
        TfrmFxLabelInfo dialog(parent);
        dialog.fillFrom(*fx);
        dialog.formShow();
        *accepted = DialogKit::runModal(dialog) == QDialog::Accepted;
        if (*accepted) {
            dialog.writeBack(*fx);
            afterWriteBack(model, *fx);
        }
        return;
    }
    const TObjectType type = object->ObjectType();
    // Other types return without a dialog and leave *accepted as it was.
    if (type != TObjectType::otLabel && type != TObjectType::otVLabel)
        return;
    auto *label = dynamic_cast<TVLCustomLabel *>(object);
    if (!label)
        return;
    TfrmLabelInfo dialog(parent);
    dialog.fillFrom(*label);
    *accepted = DialogKit::runModal(dialog) == QDialog::Accepted;
    if (*accepted) {
        dialog.writeBack(*label);
        afterWriteBack(model, *label);
    }
}
