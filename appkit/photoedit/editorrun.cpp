#include "appkit/photoedit/editorrun.h"

#include "appkit/common/messageboxes.h"
#include "appkit/photoedit/photoeditorbase.h"
#include "platform/ui/dialogkit.h"

#include <QFileInfo>

namespace {

QString written(const PhotoEditorBase &editor)
{
    return !editor.ResultFileName.isEmpty() && QFileInfo(editor.ResultFileName).isFile()
               ? editor.ResultFileName
               : QString();
}

} // namespace

bool HandPictureOver(PhotoEditorBase &editor, const Picture &picture, const QString &format, int maxUndo,
                     QWidget *owner)
{
    editor.ImageFormat = format;
    editor.MaxUndo = maxUndo;
    QString why;
    if (editor.HandOver(picture, &why))
        return true;
    // Where the editor's folder could not take the picture (a full disk),
    // the folder and why, as every box about a file says them.
    const QString text = QStringLiteral("사진을 편집기로 넘기지 못했습니다.");
    if (!editor.CallerSaysFailures)
        ShowErrorBox(owner, why.isEmpty() ? text : FileMessage(text, editor.TempDir(), why));
    return false;
}

QString RunEditorModal(PhotoEditorBase &editor)
{
    DialogKit::runModal(editor);
    return editor.Applied ? written(editor) : QString();
}

QString RunEditorCommand(PhotoEditorBase &editor, int code, const QString &caption)
{
    editor.RunQuickCommand(code, caption);
    return written(editor);
}
