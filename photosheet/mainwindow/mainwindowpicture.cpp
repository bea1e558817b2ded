/*
 * Picture commands of the photo-sheet window run an image object's picture through the editor and
 * load the result back. Label commands from the navigator are routed through one dispatcher. Each
 * picture command takes an undo record of the image before the edit. It records that undo, marks
 * the design modified and re-renders the current label only when loadEditedPicture reports
 * success. One shared hook, set through SetImageEditHook, is handed to every editor run. The
 * save-dialog runner is passed on to the picture-saving code.
 */
#include "appkit/common/messageboxes.h"
#include "appkit/photoedit/editorcommands.h"
#include "appkit/photoedit/picturefiles.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/image.h"
#include "photosheet/mainwindow/mainwindow.h"
#include "photosheet/photoedit/pictureeditrun.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>

namespace {

// A function-local static, so the hook exists on first use and is shared by every window; it stays
// empty until SetImageEditHook assigns it.
std::function<void(TfrmImageEdit &)> &imageEditHook()
{
    static std::function<void(TfrmImageEdit &)> hook;
    return hook;
}

} // namespace

void TfrmPhotoEdit::SetSaveDialogRunner(SaveDialogRunner runner)
{
    SetPictureSaveDialogRunner(std::move(runner));
}

void TfrmPhotoEdit::SetImageEditHook(std::function<void(TfrmImageEdit &)> hook)
{
    imageEditHook() = std::move(hook);
}

bool TfrmPhotoEdit::loadEditedPicture(TVLImage &image, const QString &resultFile, bool quarterTurn)
{
    // An empty name or a file that no longer exists leaves the image untouched and returns false,
    // so callers record no undo.
    if (resultFile.isEmpty() || !QFileInfo::exists(resultFile))
        return false;
    try {
        // The picture keeps the name of the file it came from; the editor
        // reads the camera information from the edited picture's own
        // bytes, which carry it, once the file no longer holds them.
        image.SetPicture(Picture::load(resultFile));
    } catch (const PictureLoadError &e) {
        // On a load error the message is shown, the image keeps its old picture and the caller
        // records nothing.
        ShowErrorBox(this, e.message());
        return false;
    }
    if (quarterTurn) {
        // A quarter turn keeps the picture's area: width and height swap
        // about the centre.  Fitting the turned picture into the old box
        // would shrink it at every turn.
        const Extended w = image.ObjectWidthMM(), h = image.ObjectHeightMM();
        const Extended cx = image.ObjectLeftMM() + w / 2, cy = image.ObjectTopMM() + h / 2;
        // Example: a 40 x 20 mm box at left 10, top 10 has its centre at (30, 20); turned, it
        // becomes 20 x 40 at left 20, top 0.
        image.SetObjectBounds(cx - h / 2, cy - w / 2, h, w);
    } else {
        // For flips and full edits the current device bounds are applied again unchanged, so the
        // object keeps its box for the new picture.
        image.SetBoundsRect(DeviceRect{image.Left(), image.Top(), image.Left() + image.Width(),
                                       image.Top() + image.Height()});
    }
    image.StyleChanged();
    // Handles are refreshed because a turn can change the bounds the selection handles were drawn
    // for.
    VLDesigner->Model().UpdateHandlesOf(&image);
    return true;
}

bool TfrmPhotoEdit::quickPictureCommand(TVLImage &image, int code)
{
    // The quick run carries no source file name, unlike the run of the full editor below.
    const PictureEditRun run{PhotoTempDir, DocumentsDir, MaxImageUndoLevel, this, imageEditHook()};
    // Only the two turn codes ask loadEditedPicture to swap width and height; flips keep the box
    // as it was.
    return loadEditedPicture(
        image, ApplyQuickPictureCommand(image.GetPicture(), SheetEditorFormat(image.GetPicture()), code, run),
        code == EditorCode::TurnClockwise || code == EditorCode::TurnAnticlockwise);
}

void TfrmPhotoEdit::ImageEditCmdExecute()
{
    auto *image = dynamic_cast<TVLImage *>(firstObject());
    if (!image)
        return;
    TVLDesignerModel &m = VLDesigner->Model();
    // The record is taken before the edit so that undo can bring back the old picture.
    const TUndoInfo before = m.PictureUndoRecord(*image);
    const PictureEditRun run{PhotoTempDir, DocumentsDir,    MaxImageUndoLevel,
                             this,         imageEditHook(), image->SourceFileName()};
    // Blocks until the editor closes and returns the result file name; an empty or missing result
    // means there is nothing to load.
    const QString result = EditPictureModal(image->GetPicture(), SheetEditorFormat(image->GetPicture()), run);
    // The keys go back to the design, so that Ctrl+Z undoes there at once.
    VLDesigner->setFocus(Qt::OtherFocusReason);
    if (loadEditedPicture(*image, result)) {
        m.RecordPictureUndo({before});
        m.SetModified(true);
        m.RenderCurrentLabelImage();
    }
}

void TfrmPhotoEdit::ImageSaveFileCmdExecute()
{
    auto *image = dynamic_cast<TVLImage *>(firstObject());
    if (!image)
        return;
    // A picture kind without a file type of its own is offered as JPEG.
    SavePictureAs(this, image->GetPicture(),
                  {QStringLiteral("JPG"), QStringLiteral("JPEG Image File (*.jpg)|*.jpg|")});
}

void TfrmPhotoEdit::ImageVFlipCmdExecute(QObject *sender)
{
    auto *image = dynamic_cast<TVLImage *>(firstObject());
    if (!image)
        return;
    // A sender whose Tag property is 50 gives a horizontal flip; any other sender, or a null one,
    // gives a vertical flip.
    const int code = sender && sender->property("Tag").toInt() == 50 ? EditorCode::HorizontalFlip
                                                                     : EditorCode::VerticalFlip;
    TVLDesignerModel &m = VLDesigner->Model();
    const TUndoInfo before = m.PictureUndoRecord(*image);
    if (quickPictureCommand(*image, code)) {
        m.RecordPictureUndo({before});
        m.SetModified(true);
        m.RenderCurrentLabelImage();
    }
}

void TfrmPhotoEdit::Image90CWCmdExecute(QObject *sender)
{
    // A sender whose Tag property is 64 turns anticlockwise; any other sender, or a null one,
    // turns clockwise.
    const int code = sender && sender->property("Tag").toInt() == 64 ? EditorCode::TurnAnticlockwise
                                                                     : EditorCode::TurnClockwise;
    TVLDesignerModel &m = VLDesigner->Model();
    // One step gives back every picture the command turned.
    std::vector<TUndoInfo> turned;
    const QList<DesignItem> selection = m.Selection();
    for (const DesignItem &item : selection) {
        auto *image = dynamic_cast<TVLImage *>(item.Object());
        if (!image)
            continue;
        // A metafile picture is turned only after the user confirms it becomes a JPEG; a refusal
        // skips that image alone.
        if (image->GetPicture().kind() == PictureKind::Metafile && !ConfirmMetafileBecomesJpeg(this))
            continue;
        TUndoInfo before = m.PictureUndoRecord(*image);
        if (quickPictureCommand(*image, code))
            turned.push_back(std::move(before));
    }
    // If nothing was turned (no images selected, every one refused or failed), undo, the modified
    // flag and rendering are left alone.
    if (!turned.empty()) {
        m.RecordPictureUndo(std::move(turned));
        m.SetModified(true);
        m.RenderCurrentLabelImage();
    }
}

// The navigator's label operations: 0 cut, 1 copy, 2 paste, 3 delete,
// 4 fill every label.
void TfrmPhotoEdit::navigatorLabelCommand(int op)
{
    switch (op) {
    case 0:
        vlPrvLabel->CutLabel();
        break;
    case 1:
        vlPrvLabel->CopyLabel();
        break;
    case 2:
        vlPrvLabel->PasteLabel();
        break;
    case 3:
        vlPrvLabel->DeleteLabel();
        break;
    // Any op other than 0 to 3 fills every label.
    default:
        vlPrvLabel->FillAllLabels(true);
        break;
    }
}

void TfrmPhotoEdit::mnCutClick()
{
    navigatorLabelCommand(0);
}

void TfrmPhotoEdit::mnCopyClick()
{
    navigatorLabelCommand(1);
    // After a copy there is something to paste, so paste-all is enabled when the button is found.
    if (auto *b = findChild<QPushButton *>(QStringLiteral("btnPasteAll")))
        b->setEnabled(true);
}

void TfrmPhotoEdit::mnPasteClick()
{
    navigatorLabelCommand(2);
}

void TfrmPhotoEdit::mnDeleteClick()
{
    navigatorLabelCommand(3);
}

void TfrmPhotoEdit::btnPasteAllClick()
{
    // Without a visible sheet there is no design to paste into.
    if (!VLDesigner->Model().Sheet().Visible())
        return;
    // A sheet with mixed labels refuses paste-all with an information box.
    if (vlPrvLabel->SheetInfo().MixedLabelCnt <= 0)
        navigatorLabelCommand(4);
    else
        ShowInfoBox(this, QStringLiteral("복합라벨은 전체 붙여넣기 기능을 지원하지 않습니다."));
}
