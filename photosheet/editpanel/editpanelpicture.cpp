// The selected pictures: the photo editor, quarter turns, flips and saving.
#include "appkit/common/messageboxes.h"
#include "appkit/photoedit/editorcommands.h"
#include "appkit/photoedit/picturefiles.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/image.h"
#include "photosheet/editpanel/editpanel.h"
#include "photosheet/photoedit/pictureeditrun.h"
#include "photosheet/settings/folders.h"

#include <QFile>
#include <QFileInfo>

namespace {

std::function<void(TfrmImageEdit &)> &imageEditHook()
{
    static std::function<void(TfrmImageEdit &)> hook;
    return hook;
}

} // namespace

void TEditPanel::SetImageEditHook(std::function<void(TfrmImageEdit &)> hook)
{
    imageEditHook() = std::move(hook);
}

bool TEditPanel::loadEditedPicture(TVLImage &image, const QString &resultFile, bool quarterTurn)
{
    if (resultFile.isEmpty() || !QFileInfo::exists(resultFile))
        return false;
    try {
        // The picture keeps the name of the file it came from; the editor
        // reads the camera information from the edited picture's own
        // bytes, which carry it, once the file no longer holds them.
        image.SetPicture(Picture::load(resultFile));
    } catch (const PictureLoadError &e) {
        ShowErrorBox(&m_window, e.message());
        return false;
    }
    if (quarterTurn) {
        // A quarter turn keeps the picture's area: width and height swap
        // about the centre.  Fitting the turned picture into the old box
        // would shrink it at every turn.
        const Extended w = image.ObjectWidthMM(), h = image.ObjectHeightMM();
        const Extended cx = image.ObjectLeftMM() + w / 2, cy = image.ObjectTopMM() + h / 2;
        image.SetObjectBounds(cx - h / 2, cy - w / 2, h, w);
    } else {
        image.SetBoundsRect(DeviceRect{image.Left(), image.Top(), image.Left() + image.Width(),
                                       image.Top() + image.Height()});
    }
    image.StyleChanged();
    m_host.Designer().Model().UpdateHandlesOf(&image);
    return true;
}

bool TEditPanel::quickPictureCommand(TVLImage &image, int code)
{
    const PhotoFolders &f = m_host.Folders();
    const PictureEditRun run{f.PhotoTempDir, f.DocumentsDir, m_maxImageUndoLevel, &m_window, imageEditHook()};
    return loadEditedPicture(
        image, ApplyQuickPictureCommand(image.GetPicture(), SheetEditorFormat(image.GetPicture()), code, run),
        code == EditorCode::TurnClockwise || code == EditorCode::TurnAnticlockwise);
}

void TEditPanel::ImageEditCmdExecute()
{
    auto *image = dynamic_cast<TVLImage *>(firstObject());
    if (!image)
        return;
    const PhotoFolders &f = m_host.Folders();
    const PictureEditRun run{f.PhotoTempDir, f.DocumentsDir,  m_maxImageUndoLevel,
                             &m_window,      imageEditHook(), image->SourceFileName()};
    m_host.Designer().Model().ChangePicture(*image, [&](TVLImage &picture) {
        const QString result =
            EditPictureModal(picture.GetPicture(), SheetEditorFormat(picture.GetPicture()), run);
        // The keys go back to the design, so that Ctrl+Z undoes there at once.
        m_host.Designer().setFocus(Qt::OtherFocusReason);
        return loadEditedPicture(picture, result);
    });
}

void TEditPanel::ImageSaveFileCmdExecute()
{
    auto *image = dynamic_cast<TVLImage *>(firstObject());
    if (!image)
        return;
    // A picture kind without a file type of its own is offered as JPEG.
    SavePictureAs(&m_window, image->GetPicture(),
                  {QStringLiteral("JPG"), QStringLiteral("JPEG Image File (*.jpg)|*.jpg|")});
}

void TEditPanel::ImageVFlipCmdExecute(QObject *sender)
{
    auto *image = dynamic_cast<TVLImage *>(firstObject());
    if (!image)
        return;
    const int code = sender && sender->property("Tag").toInt() == 50 ? EditorCode::HorizontalFlip
                                                                     : EditorCode::VerticalFlip;
    m_host.Designer().Model().ChangePicture(
        *image, [&](TVLImage &picture) { return quickPictureCommand(picture, code); });
}

void TEditPanel::Image90CWCmdExecute(QObject *sender)
{
    const int code = sender && sender->property("Tag").toInt() == 64 ? EditorCode::TurnAnticlockwise
                                                                     : EditorCode::TurnClockwise;
    // One step gives back every picture the command turned.
    m_host.Designer().Model().ChangeSelectedPictures([&](TVLImage &image) {
        if (image.GetPicture().kind() == PictureKind::Metafile && !ConfirmMetafileBecomesJpeg(&m_window))
            return false;
        return quickPictureCommand(image, code);
    });
}
