#pragma once

#include <QString>
#include <functional>

class Picture;
class QWidget;
class TfrmImageEdit;

// How the main window runs its photo editor on one picture of a design.
// The picture goes to the editor through the hand-over file of tempDir; a
// result left from an earlier run is removed first, so that only a file
// this run reports written comes back.
struct PictureEditRun
{
    QString tempDir;      // the program's private temporary folder, ending in "/"
    QString documentsDir; // where the editor's own "저장" starts
    int maxUndo = 50;
    QWidget *parent = nullptr;
    // Runs on the editor before it is shown or its command applied.
    std::function<void(TfrmImageEdit &)> hook;
    // The picture's own file, for the camera information; empty: it is
    // read from the picture's bytes.
    QString sourceFile = {};
};

// The editor's type for a picture: the shared one, and "PNG" for a PNG
// picture or an icon, which comes back from this editor as a PNG picture.
QString SheetEditorFormat(const Picture &picture);

// The editor shown modally; answers the result file the user applied, or
// an empty text.  A picture that cannot be handed over is said.
QString EditPictureModal(const Picture &picture, const QString &format, const PictureEditRun &run);
// One editor command without showing the editor (flips, quarter turns);
// answers the result file written, or an empty text, every failure said.
QString ApplyQuickPictureCommand(const Picture &picture, const QString &format, int code,
                                 const PictureEditRun &run);
