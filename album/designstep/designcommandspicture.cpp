// Step 3: the photo editor on a picture object, its flips and quarter
// turns, and a picture saved to a file.
#include "album/designstep/designcommands.h"
#include "album/photoedit/albumeditrun.h"
#include "appkit/common/messageboxes.h"
#include "appkit/photoedit/editorcommands.h"
#include "appkit/photoedit/picturefiles.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/image.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

namespace {

// The editor's history lines of those commands, indented as its list shows
// them.
QString indented(int blanks, const QString &caption)
{
    return QString(blanks, u' ') + caption;
}

} // namespace

TVLImage *TAlbumDesignCommands::firstSelectedPicture() const
{
    TVLDesigner *designer = ActiveDesigner();
    if (!designer || designer->Model().Selection().isEmpty())
        return nullptr;
    return dynamic_cast<TVLImage *>(designer->Model().Selection().first().Object());
}

bool TAlbumDesignCommands::loadEditResult(TVLDesigner &designer, TVLImage &image, const QString &result,
                                          bool swapped)
{
    // Only a file the editor reports written in this run comes here.
    if (result.isEmpty())
        return false;
    Picture picture;
    try {
        picture = Picture::load(result);
    } catch (const PictureLoadError &e) {
        ShowErrorBox(window(), e.message());
        return false;
    }
    const Extended left = image.ObjectLeftMM(), top = image.ObjectTopMM();
    const Extended width = image.ObjectWidthMM(), height = image.ObjectHeightMM();
    image.SetPicture(picture);
    // The box is given again in millimetres: through whole pixels it would
    // shrink a little at every edit.  A quarter turn swaps width and height
    // about the top-left corner.
    if (swapped)
        image.SetObjectBounds(left, top, height, width);
    else
        image.SetObjectBounds(left, top, width, height);
    image.UpdateBounds();
    image.StyleChanged();
    designer.Model().UpdateHandlesOf(&image);
    return true;
}

void TAlbumDesignCommands::ShowImageEditItem(QAction *item) const
{
    TVLDesigner *designer = ActiveDesigner();
    const QList<DesignItem> none;
    const QList<DesignItem> &selection = designer ? designer->Model().Selection() : none;
    // Photos and clip art are both picture objects; clip art carries its flag.
    const auto *image =
        selection.size() == 1 ? dynamic_cast<const TVLImage *>(selection.first().Object()) : nullptr;
    item->setVisible(image != nullptr);
    item->setEnabled(image && !image->GetPicture().isEmpty());
    item->setToolTip(QStringLiteral("이미지 편집"));
    if (image && !image->ClipArt() && image->GetPicture().kind() == PictureKind::Gif) {
        item->setEnabled(false);
        item->setToolTip(QStringLiteral("GIF이미지 편집은 라이센스 문제 때문에 지원하지 않습니다."));
    }
}

namespace {

AlbumEditRun editRun(const DesignCommandSettings &settings, QWidget *parent,
                     const std::function<void(TfrmEditImage &)> &hook)
{
    // The resource modules lie beside the picture module's folder.
    const QString resources = QFileInfo(QDir(settings.resourceModule).absolutePath()).path() + u'/';
    return AlbumEditRun{
        settings.tempDir, settings.documentsDir, resources, settings.maxImageUndoLevel, parent, hook};
}

} // namespace

void TAlbumDesignCommands::ImageEditCmdExecute()
{
    TVLDesigner *designer = ActiveDesigner();
    TVLImage *image = firstSelectedPicture();
    if (!designer || !image)
        return;
    const bool changed = designer->Model().ChangePicture(*image, [&](TVLImage &picture) {
        const QString result = EditAlbumPicture(picture.GetPicture(),
                                                editRun(m_host.CommandSettings(), window(), PictureEditHook));
        return loadEditResult(*designer, picture, result, false);
    });
    if (changed)
        m_host.PagesChanged();
}

void TAlbumDesignCommands::ImageSaveFileCmdExecute()
{
    const TVLImage *image = firstSelectedPicture();
    if (!image || image->GetPicture().isEmpty())
        return;
    // A kind without a file type of its own is offered as JPEG.
    SavePictureAs(window(), image->GetPicture(),
                  {QStringLiteral("JPG"), QStringLiteral("JPEG Image File (*.jpg)|*.jpg|")});
}

void TAlbumDesignCommands::ImageVFlipCmdExecute(int tag)
{
    TVLDesigner *designer = ActiveDesigner();
    TVLImage *image = firstSelectedPicture();
    if (!designer || !image)
        return;
    const bool horizontal = tag == 50;
    const QString caption = horizontal ? indented(15, QStringLiteral("수평 뒤집기(Horizontal Flip)"))
                                       : indented(15, QStringLiteral("수직 뒤집기(Vertical Flip)"));
    designer->Model().ChangePicture(*image, [&](TVLImage &picture) {
        const QString result = RunAlbumPictureCommand(
            picture.GetPicture(), horizontal ? EditorCode::HorizontalFlip : EditorCode::VerticalFlip, caption,
            editRun(m_host.CommandSettings(), window(), PictureEditHook));
        return loadEditResult(*designer, picture, result, false);
    });
    m_host.PagesChanged();
}

void TAlbumDesignCommands::Image90CWCmdExecute(int tag)
{
    TVLDesigner *designer = ActiveDesigner();
    if (!designer)
        return;
    const bool clockwise = tag != 64;
    const QString caption = clockwise ? indented(20, QStringLiteral("90도 시계 방향"))
                                      : indented(20, QStringLiteral("90도 반시계 방향"));
    // One step gives back every picture the command turned.
    designer->Model().ChangeSelectedPictures([&](TVLImage &image) {
        if (image.GetPicture().kind() == PictureKind::Metafile && !ConfirmMetafileBecomesJpeg(window()))
            return false;
        const QString result = RunAlbumPictureCommand(
            image.GetPicture(), clockwise ? EditorCode::TurnClockwise : EditorCode::TurnAnticlockwise,
            caption, editRun(m_host.CommandSettings(), window(), PictureEditHook));
        return loadEditResult(*designer, image, result, true);
    });
    refreshCellsOf(designer);
}
