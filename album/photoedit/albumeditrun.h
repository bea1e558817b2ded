#pragma once

#include <QString>
#include <functional>

class Picture;
class QWidget;
class TfrmEditImage;

// How the album window runs its photo editor on the picture of an image
// object.  The picture goes to the editor through the hand-over file of
// tempDir; a result left from an earlier run is removed first, so that only
// a file this run reports written comes back.
struct AlbumEditRun
{
    QString tempDir;      // the album window's temporary folder
    QString documentsDir; // where the editor's "저장" starts
    QString resourceDir;  // the folder of the resource modules
    int maxUndo = 50;     // the album setting MaxImageUndoLevel
    QWidget *parent = nullptr;
    // Runs on the editor before it is shown or its command run.
    std::function<void(TfrmEditImage &)> hook;
    // Where given, a run without the window says none of its failures: why
    // it gave no result goes here, for the caller to say in its own words.
    QString *failure = nullptr;
};

// The editor shown modally; answers the result file the user applied, or
// an empty text.  A picture that cannot be handed over is said.
QString EditAlbumPicture(const Picture &picture, const AlbumEditRun &run);
// One flip or turn (codes 5026, 5027, 5029, 5030, 5031) without showing the
// editor, its history line caption; answers the result file written, or an
// empty text, every failure said (or told to run.failure).
QString RunAlbumPictureCommand(const Picture &picture, int code, const QString &caption,
                               const AlbumEditRun &run);
