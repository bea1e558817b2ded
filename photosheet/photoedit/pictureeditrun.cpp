#include "photosheet/photoedit/pictureeditrun.h"

#include "appkit/photoedit/editorrun.h"
#include "appkit/photoedit/picturebox.h"
#include "appkit/photoedit/picturefiles.h"
#include "photosheet/photoedit/imageedit.h"
#include "platform/graphics/picture.h"

#include <QFileInfo>

QString SheetEditorFormat(const Picture &picture)
{
    const PictureKind kind = picture.kind();
    return kind == PictureKind::Png || kind == PictureKind::Icon ? QStringLiteral("PNG")
                                                                 : EditorFormatOf(kind);
}

QString EditPictureModal(const Picture &picture, const QString &format, const PictureEditRun &run)
{
    TfrmImageEdit editor(run.tempDir, run.documentsDir, run.parent);
    if (!HandPictureOver(editor, picture, format, run.maxUndo, run.parent))
        return {};
    editor.imgSrcImg->setPicture(picture.image());
    // The camera information: from the photo's own file while it is there,
    // else from the bytes the design keeps (handed over unchanged).
    editor.SourceFileName = QFileInfo(run.sourceFile).isFile() ? run.sourceFile : QString();
    editor.CameraInfoFileName =
        editor.SourceFileName.isEmpty() ? editor.HandOverFileName() : editor.SourceFileName;
    if (run.hook)
        run.hook(editor);
    return RunEditorModal(editor);
}

QString ApplyQuickPictureCommand(const Picture &picture, const QString &format, int code,
                                 const PictureEditRun &run)
{
    TfrmImageEdit editor(run.tempDir, run.documentsDir, run.parent);
    if (!HandPictureOver(editor, picture, format, run.maxUndo, run.parent))
        return {};
    if (run.hook)
        run.hook(editor);
    return RunEditorCommand(editor, code, {});
}
