#include "album/photoedit/albumeditrun.h"

#include "album/photoedit/editimage.h"
#include "platform/graphics/picture.h"
#include "platform/ui/dialogkit.h"

#include <QFileInfo>

namespace {

QString written(const TfrmEditImage &editor)
{
    return !editor.ResultFileName.isEmpty() && QFileInfo(editor.ResultFileName).isFile()
               ? editor.ResultFileName
               : QString();
}

} // namespace

QString AlbumImageFormat(const Picture &picture)
{
    switch (picture.kind()) {
    case PictureKind::Bitmap:
        return QStringLiteral("BMP");
    case PictureKind::Metafile:
        return QStringLiteral("WMF");
    case PictureKind::Jpeg:
        return QStringLiteral("JPG");
    case PictureKind::Gif:
        return QStringLiteral("GIF");
    default:
        return {};
    }
}

QString EditAlbumPicture(const Picture &picture, const AlbumEditRun &run, bool *handOverFailed)
{
    TfrmEditImage editor(run.tempDir, run.documentsDir, run.resourceDir, run.parent);
    editor.ImageFormat = AlbumImageFormat(picture);
    const bool handed = editor.HandOver(picture);
    if (handOverFailed)
        *handOverFailed = !handed;
    if (!handed)
        return {};
    editor.setSourcePicture(picture);
    editor.MaxUndo = run.maxUndo;
    if (run.hook)
        run.hook(editor);
    DialogKit::runModal(editor);
    return editor.Applied ? written(editor) : QString();
}

QString RunAlbumPictureCommand(const Picture &picture, int code, const QString &caption,
                               const AlbumEditRun &run)
{
    TfrmEditImage editor(run.tempDir, run.documentsDir, run.resourceDir, run.parent);
    editor.ImageFormat = AlbumImageFormat(picture);
    if (!editor.HandOver(picture))
        return {};
    editor.MaxUndo = run.maxUndo;
    editor.CommandCode = code;
    editor.CommandCaption = caption;
    editor.AutoRun = true;
    if (run.hook)
        run.hook(editor);
    editor.RunCommand();
    const QString result = written(editor);
    editor.CommandCaption.clear();
    editor.AutoRun = false;
    return result;
}
