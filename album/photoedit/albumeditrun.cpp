/*
 * Runs the album's photo editor on a picture, either shown modally or for one command without its
 * window. Both paths build the editor from the run's folders, hand the picture over with
 * HandPictureOver, and let the caller's hook see the editor before it runs. An empty text always
 * means there is no result.
 */
#include "album/photoedit/albumeditrun.h"

#include "album/photoedit/editimage.h"
#include "appkit/photoedit/editorrun.h"
#include "appkit/photoedit/picturefiles.h"
#include "platform/graphics/picture.h"
#include "platform/imaging/imagingerror.h"

QString EditAlbumPicture(const Picture &picture, const AlbumEditRun &run)
{
    TfrmEditImage editor(run.tempDir, run.documentsDir, run.resourceDir, run.parent);
    // If the hand-over fails, the editor is never shown and the caller gets an empty text.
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
    // When the caller asks for the reason, the editor is told to keep its failures to itself
    // instead of showing them.
    editor.CallerSaysFailures = run.failure != nullptr;
    const auto told = [&] {
        // Used on every failed path: it fills run.failure with the editor's own reason, or with
        // the generic processing failure when the editor gave none, and always answers an empty
        // text.
        if (run.failure)
            *run.failure = editor.FailureReason.isEmpty() ? imaging::failureText(imaging::Failure::Processing)
                                                          : editor.FailureReason;
        return QString();
    };
    if (!HandPictureOver(editor, picture, EditorFormatOf(picture.kind()), run.maxUndo, run.parent))
        return told();
    // The caller's hook sees the command it is about to run.
    editor.CommandCode = code;
    editor.CommandCaption = caption;
    editor.AutoRun = true;
    if (run.hook)
        run.hook(editor);
    // An empty result from the command is treated as a failure, so the reason is recorded there
    // too.
    const QString result = RunEditorCommand(editor, code, caption);
    return result.isEmpty() ? told() : result;
}
