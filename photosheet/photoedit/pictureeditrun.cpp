#include "photosheet/photoedit/pictureeditrun.h"

#include "appkit/photoedit/editorrun.h"
#include "appkit/photoedit/picturebox.h"
#include "appkit/photoedit/picturefiles.h"
#include "photosheet/photoedit/imageedit.h"
#include "platform/graphics/picture.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Whether the file still holds the picture byte for byte: a photo turned or
// edited since it was placed, or a file changed on disk, does not.
bool holdsPicture(const QString &fileName, const Picture &picture)
{
    QFile file(fileName);
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile() || file.size() != picture.bytes().size() ||
        !file.open(QIODevice::ReadOnly))
        return false;
    return file.readAll() == picture.bytes();
}

} // namespace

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
    // The name of the file the photo came from, also once it was turned or
    // edited; the camera information from that file while it holds the
    // picture, else from the picture's own bytes (handed over unchanged),
    // which an edit keeps it in.
    editor.SourceFileName = run.sourceFile;
    editor.CameraInfoFileName =
        holdsPicture(run.sourceFile, picture) ? run.sourceFile : editor.HandOverFileName();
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
