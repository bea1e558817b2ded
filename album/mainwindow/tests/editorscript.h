#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QDialog;
class TfrmEditImage;

// The album photo editor driven as its user would, kept apart from the
// designer's headers (both name an undo record alike).

// When dialog is the photo editor: runs the command of code on its picture
// (0: none) and closes it, the apply question answered by the Prompter.
// Answers the dialog's result, or -1 for another dialog.
int RunAlbumEditorAsUser(QDialog &dialog, int code);

// A hook for an editor whose command fails: an older result file of the
// same name is left where the result would go, and nothing is written.
std::function<void(TfrmEditImage &)> OlderResultLeftBehind(const QString &fileName, const QByteArray &bytes);

// A hook that records the editor's history caption and undo limit.
std::function<void(TfrmEditImage &)> RecordEditorRun(QString &caption, int &maxUndo, int &code);

// A hook that saves a copy of the picture through the editor's own save
// button and the real save dialog, onto a disk that holds no file larger
// than fullAt bytes; runs counts the editors it ran in.
std::function<void(TfrmEditImage &)> SaveCopyOnFullDisk(const QString &target, long fullAt, int &runs);
