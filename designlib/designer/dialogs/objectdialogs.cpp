/*
 * Opens the property dialog that matches an object's dynamic type and, on confirmation, writes the
 * dialog back and refreshes the object on the design surface. The casts are tried in order and the
 * first match wins, so a type derived from two listed classes gets the earlier dialog. Each dialog
 * goes through runObjectDialog, which fills it, runs it modally and writes back only when
 * accepted. Types no branch knows leave the accepted flag untouched. runPictureDialog follows the
 * same pattern on a value struct instead of an object.
 */
#include "designlib/designer/dialogs/objectdialogs.h"

#include "designlib/designer/dialogs/cwinfo.h"
#include "designlib/designer/dialogs/fieldinfo.h"
#include "designlib/designer/dialogs/gradrectinfo.h"
#include "designlib/designer/dialogs/imageinfo.h"
#include "designlib/designer/dialogs/shapeinfo.h"
#include "designlib/designer/dialogs/tableinfo.h"
#include "designlib/designer/dialogs/wordartinfo.h"
#include "designlib/designer/dialogs/zipbarcodeinfo.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/objects/customword.h"
#include "designlib/objects/datalabel.h"
#include "designlib/objects/gradrect.h"
#include "designlib/objects/line.h"
#include "designlib/objects/shapes.h"
#include "designlib/objects/wordart.h"
#include "designlib/objects/zipbarcode.h"
#include "platform/ui/dialogkit.h"

namespace {

// Repaints and updates the handles only. Unlike the label dialogs' refresh, it does not mark the
// model modified or render the label image.
void afterWriteBack(TVLDesignerModel &model, TVLGraphic &object)
{
    model.repaintObject(object);
    model.UpdateHandlesOf(&object);
}

// Runs a dialog of type Dialog filled by fill and written back by write.
template <typename Dialog, typename Fill, typename Write>
bool runObjectDialog(QWidget *parent, Fill fill, Write write)
{
    // Constructed on the stack, so the dialog is destroyed on return whatever the answer.
    Dialog dialog(parent);
    fill(dialog);
    if (DialogKit::runModal(dialog) != QDialog::Accepted)
        return false;
    write(dialog);
    return true;
}

} // namespace

void openObjectDialog(TVLDesignerModel &model, TVLGraphic *object, bool *accepted, QWidget *parent)
{
    if (!object || !accepted)
        return;
    // Tells a branch that ran a dialog apart from an object this function does not handle.
    bool handled = true;
    // Rectangles, ellipses and lines share one shape dialog, through free functions that take the
    // object as a TVLGraphic.
    if (dynamic_cast<TVLRect *>(object) || dynamic_cast<TVLEllipse *>(object) ||
        dynamic_cast<TVLLine *>(object)) {
        *accepted = runObjectDialog<TfrmShapeInfo>(
            parent, [object](TfrmShapeInfo &d) { fillShapeDialog(d, *object); },
            [object](TfrmShapeInfo &d) { writeShapeDialog(d, *object); });
    } else if (auto *grad = dynamic_cast<TVLGradRect *>(object)) {
        *accepted = runObjectDialog<TfrmGradRectInfo>(
            parent, [grad](TfrmGradRectInfo &d) { d.fillFrom(*grad); },
            [grad](TfrmGradRectInfo &d) { d.writeBack(*grad); });
    } else if (auto *art = dynamic_cast<TVLWordArt *>(object)) {
        *accepted = runObjectDialog<TfrmWordArtInfo>(
            parent, [art](TfrmWordArtInfo &d) { d.fillFrom(*art); },
            [art](TfrmWordArtInfo &d) { d.writeBack(*art); });
    } else if (auto *word = dynamic_cast<TVLCustomWord *>(object)) {
        *accepted = runObjectDialog<TfrmCW>(
            parent, [word](TfrmCW &d) { d.fillFrom(*word); }, [word](TfrmCW &d) { d.writeBack(*word); });
    } else if (auto *table = dynamic_cast<TVLTable *>(object)) {
        *accepted = runObjectDialog<TfrmTableInfo>(
            parent, [table](TfrmTableInfo &d) { d.fillFrom(*table); },
            [table](TfrmTableInfo &d) { d.writeBack(*table); });
    } else if (auto *zip = dynamic_cast<TVLZipBarcode *>(object)) {
        // The data source is looked up once, before the dialog is built, and handed to fillFrom.
        DataSource *source = zip->Link().GetDataSource();
        *accepted = runObjectDialog<TfrmZipBarCode>(
            parent, [zip, source](TfrmZipBarCode &d) { d.fillFrom(*zip, source); },
            [zip](TfrmZipBarCode &d) { d.writeBack(*zip); });
    } else if (auto *data = dynamic_cast<TVLData *>(object)) {
        DataSource *source = data->Link().GetDataSource();
        *accepted = runObjectDialog<TfrmFieldInfo>(
            parent, [data, source](TfrmFieldInfo &d) { d.fillFrom(*data, source, data->DialogField()); },
            [data](TfrmFieldInfo &d) { d.writeBack(*data); });
    } else {
        // *accepted keeps whatever an earlier handler, such as openTextLabelDialog, left in it.
        handled = false;
    }
    // handled stops a true flag left by another handler from refreshing an object that no dialog
    // here touched.
    if (handled && *accepted)
        afterWriteBack(model, *object);
}

bool runPictureDialog(PictureDialogValues &values, QWidget *parent)
{
    // fillFrom reads values and only writeBack changes them, so a cancelled dialog leaves values
    // as they were passed in.
    return runObjectDialog<TfrmImageInfo>(
        parent, [&values](TfrmImageInfo &d) { d.fillFrom(values); },
        [&values](TfrmImageInfo &d) { d.writeBack(values); });
}
