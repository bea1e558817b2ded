#include "album/photoedit/albumeditrun.h"

#include "album/photoedit/editimage.h"
#include "appkit/photoedit/editorrun.h"
#include "appkit/photoedit/picturefiles.h"
#include "platform/graphics/picture.h"

QString EditAlbumPicture(const Picture &picture, const AlbumEditRun &run)
{
    TfrmEditImage editor(run.tempDir, run.documentsDir, run.resourceDir, run.parent);
    if (!HandPictureOver(editor, picture, EditorFormatOf(picture.kind()), run.maxUndo, run.parent))
        return {};
    editor.setSourcePicture(picture);
    if (run.hook)
        run.hook(editor);
    return RunEditorModal(editor);
}

QString RunAlbumPictureCommand(const Picture &picture, int code, const QString &caption,
                               const AlbumEditRun &run)
{
    TfrmEditImage editor(run.tempDir, run.documentsDir, run.resourceDir, run.parent);
    if (!HandPictureOver(editor, picture, EditorFormatOf(picture.kind()), run.maxUndo, run.parent))
        return {};
    // The caller's hook sees the command it is about to run.
    editor.CommandCode = code;
    editor.CommandCaption = caption;
    editor.AutoRun = true;
    if (run.hook)
        run.hook(editor);
    return RunEditorCommand(editor, code, caption);
}
