#pragma once

#include <QString>

class Picture;
class PhotoEditorBase;
class QWidget;

// How a main window runs its photo editor on one picture of a design, the
// same in both programs: the picture goes to the editor through the
// hand-over file of the editor's temporary folder (a result left from an
// earlier run is removed first, so only a file this run reports written
// comes back), then the editor is shown modally or runs one command without
// being shown.  Every failure is said in a box owned by owner.

// Hands the picture over and sets the editor's type and undo level; false,
// after saying so (unless the editor's caller says its failures), when the
// picture could not be handed over (with the editor's folder and why, where
// the folder could not take it).
bool HandPictureOver(PhotoEditorBase &editor, const Picture &picture, const QString &format, int maxUndo,
                     QWidget *owner);
// The editor shown modally; answers the result file the user applied, or
// an empty text.
QString RunEditorModal(PhotoEditorBase &editor);
// One command of the editor's table without showing it (flips, quarter and
// half turns), its history line caption; answers the result file written,
// or an empty text.
QString RunEditorCommand(PhotoEditorBase &editor, int code, const QString &caption);
