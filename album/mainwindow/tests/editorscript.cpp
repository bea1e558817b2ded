/*
 * Test helpers around the album photo editor: one acts on an open editor dialog, and three build
 * hooks that act on a TfrmEditImage when called. Out parameters are captured by reference, so the
 * caller's variables must outlive every call of the hook.
 */
#include "editorscript.h"

#include "album/photoedit/editimage.h"
#include "appkit/photoedit/tests/savecopyscript.h"
#include "platform/imaging/imageview.h"

#include <QFile>

int RunAlbumEditorAsUser(QDialog &dialog, int code)
{
    auto *editor = qobject_cast<TfrmEditImage *>(&dialog);
    // Any other dialog is left untouched and answers -1, which a caller can tell apart from
    // Accepted (1) and Rejected (0).
    if (!editor)
        return -1;
    if (code)
        editor->ExecuteCommand(code);
    editor->done(QDialog::Accepted);
    return editor->result();
}

std::function<void(TfrmEditImage &)> OlderResultLeftBehind(const QString &fileName, const QByteArray &bytes)
{
    return [fileName, bytes](TfrmEditImage &editor) {
        QFile older(editor.TempDir() + fileName);
        if (older.open(QIODevice::WriteOnly))
            older.write(bytes);
        // No picture to work on: the command writes no result.
        editor.imgBase->clear();
    };
}

std::function<void(TfrmEditImage &)> RecordEditorRun(QString &caption, int &maxUndo, int &code)
{
    return [&caption, &maxUndo, &code](TfrmEditImage &editor) {
        caption = editor.CommandCaption;
        maxUndo = editor.MaxUndo;
        code = editor.CommandCode;
    };
}

std::function<void(TfrmEditImage &)> SaveCopyOnFullDisk(const QString &target, long fullAt, int &runs)
{
    return [target, fullAt, &runs](TfrmEditImage &editor) {
        ++runs;
        SaveCopyOntoFullDisk(editor.tbSave, target, rlim_t(fullAt));
    };
}
