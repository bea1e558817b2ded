/*
 * Routes the designer model's dialog requests to modal dialogs and, when the user confirms, writes
 * the result back. The property request runs openTextLabelDialog and then openObjectDialog on the
 * same object and accepted flag. Each leaves the flag alone for objects it does not handle, so
 * whichever one handles the object sets it. Function labels are tried before the type check for
 * text and vertical labels. The picture, folder-listing and MP3 requests fill a caller's value
 * struct and report whether the user accepted.
 */
#include "designlib/designer/dialogs/labeldialogs.h"

#include "designlib/designer/dialogs/folderlisting.h"
#include "designlib/designer/dialogs/fxlabelinfo.h"
#include "designlib/designer/dialogs/labelinfo.h"
#include "designlib/designer/dialogs/objectdialogs.h"
#include "designlib/designer/dialogs/readmp3.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/objects/fxlabel.h"
#include "designlib/objects/image.h"
#include "designlib/objects/listinglabel.h"
#include "designlib/objects/picturehost.h"
#include "designlib/objects/textlabel.h"
#include "platform/ui/dialogkit.h"

namespace {

// Repaints the object, updates its handles, sets the modified flag and renders a new label image,
// in that order. The object dialogs' own refresh stops after the handles.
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
    if (!object || !accepted)
        return;
    // Tried before the object-type check, and returns whatever the answer, so a function label
    // never reaches the text label dialog.
    if (auto *fx = dynamic_cast<TVLFxLabel *>(object)) {
        TfrmFxLabelInfo dialog(parent);
        dialog.fillFrom(*fx);
        // formShow is called after fillFrom has loaded the label and before the dialog runs.
        dialog.formShow();
        *accepted = DialogKit::runModal(dialog) == QDialog::Accepted;
        if (*accepted) {
            dialog.writeBack(*fx);
            afterWriteBack(model, *fx);
        }
        return;
    }
    const TObjectType type = object->ObjectType();
    // Any other type returns with *accepted untouched, leaving it to openObjectDialog.
    if (type != TObjectType::otLabel && type != TObjectType::otVLabel)
        return;
    auto *label = dynamic_cast<TVLCustomLabel *>(object);
    // An object of a matching type that is not a TVLCustomLabel is skipped the same way.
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

bool runFolderListingDialog(TVLGraphic &object, FolderListingResult &result, QWidget *parent)
{
    TfrmDF dialog(parent);
    // result goes into fillFrom and is written back only on acceptance.
    dialog.fillFrom(object, result);
    dialog.addRoots(FolderListingRoots());
    if (DialogKit::runModal(dialog) != QDialog::Accepted)
        return false;
    dialog.writeBack(result);
    return true;
}

bool runMP3ListDialog(TVLGraphic &object, MP3ListResult &result, QWidget *parent)
{
    TfrmReadMP3 dialog(parent);
    dialog.fillFrom(object, result);
    if (DialogKit::runModal(dialog) != QDialog::Accepted)
        return false;
    dialog.writeBack(result);
    return true;
}

void connectPropertyDialogs(TVLDesignerModel &model, QWidget *parent)
{
    TVLDesignerModel *m = &model;
    // parent is the context of each connection, so the handlers stop when it is destroyed. The
    // lambdas hold the model by raw pointer.
    QObject::connect(m, &TVLDesignerModel::PropertiesRequested, parent,
                     [m, parent](TVLGraphic *object, bool *accepted) {
                         openTextLabelDialog(*m, object, accepted, parent);
                         openObjectDialog(*m, object, accepted, parent);
                     });
    QObject::connect(m, &TVLDesignerModel::PictureDialogRequested, parent,
                     [parent](TVLImage *, PictureDialogValues *values, bool *accepted) {
                         if (values && accepted)
                             *accepted = runPictureDialog(*values, parent);
                     });
    QObject::connect(m, &TVLDesignerModel::FolderListingRequested, parent,
                     [parent](TVLGraphic *object, FolderListingResult *result, bool *accepted) {
                         // A null pointer skips the dialog and leaves *accepted as it was.
                         if (object && result && accepted)
                             *accepted = runFolderListingDialog(*object, *result, parent);
                     });
    QObject::connect(m, &TVLDesignerModel::MP3ListRequested, parent,
                     [parent](TVLGraphic *object, MP3ListResult *result, bool *accepted) {
                         if (object && result && accepted)
                             *accepted = runMP3ListDialog(*object, *result, parent);
                     });
}
