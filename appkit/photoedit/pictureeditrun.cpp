/*
 * Runs a photo editor on a picture, either as a modal window or for one quick command, and answers
 * the name of the file the editor wrote, or empty. Both paths build the editor with the run's
 * folders and parent, set the format, and hand the picture over first; a failed hand-over ends the
 * run with an empty answer. After that the undo room is set and the run's hook is called, and only
 * then does the editor work.
 */
#include "appkit/photoedit/pictureeditrun.h"

#include "appkit/photoedit/imageedit.h"
#include "appkit/photoedit/picturebox.h"
#include "platform/graphics/picture.h"
#include "platform/ui/dialogkit.h"

#include <QFileInfo>

namespace {

// A result counts only when the editor names a file that exists; an empty name or a missing file
// answers empty.
QString written(const TfrmImageEdit &editor)
{
    return !editor.ResultFileName.isEmpty() && QFileInfo::exists(editor.ResultFileName)
               ? editor.ResultFileName
               : QString();
}

} // namespace

QString EditPictureModal(const Picture &picture, const QString &format, const PictureEditRun &run,
                         bool *handOverFailed)
{
    TfrmImageEdit editor(run.tempDir, run.documentsDir, run.parent);
    editor.ImageFormat = format;
    const bool handed = editor.HandOver(picture);
    // Both a failed hand-over and a cancelled edit answer empty, so this flag is how a caller
    // tells them apart.
    if (handOverFailed)
        *handOverFailed = !handed;
    if (!handed)
        return {};
    editor.imgSrcImg->setPicture(picture.image());
    // The camera information: from the photo's own file while it is there,
    // else from the bytes the design keeps (handed over unchanged).
    editor.SourceFileName = QFileInfo(run.sourceFile).isFile() ? run.sourceFile : QString();
    editor.CameraInfoFileName =
        editor.SourceFileName.isEmpty() ? editor.HandOverFileName() : editor.SourceFileName;
    editor.MaxUndo = run.maxUndo;
    // The hook runs after every field is set, so it can change any of them before the editor is
    // shown.
    if (run.hook)
        run.hook(editor);
    DialogKit::runModal(editor);
    // An editor closed without Applied answers empty, even when its result file exists.
    return editor.Applied ? written(editor) : QString();
}

QString ApplyQuickPictureCommand(const Picture &picture, const QString &format, int code,
                                 const PictureEditRun &run)
{
    TfrmImageEdit editor(run.tempDir, run.documentsDir, run.parent);
    editor.ImageFormat = format;
    if (!editor.HandOver(picture))
        return {};
    editor.QuickCommand = code;
    editor.MaxUndo = run.maxUndo;
    if (run.hook)
        run.hook(editor);
    // No window is shown: the quick command works on the handed-over picture, and its file is
    // checked as in the modal run.
    editor.ApplyQuickCommand();
    return written(editor);
}
