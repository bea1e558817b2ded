#pragma once

#include "appkit/photoedit/undoinfo.h"
#include "platform/imaging/fileio.h"
#include "platform/imaging/kitdialog.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

class Picture;
class QListWidget;
struct EditorCommand;
class TSaveDialog;
namespace imaging {
class ImageView;
}

// What the photo editors of both programs share: the picture view with its
// work image and background copy, the hand-over files in the caller's
// private temporary folder ("$.$$$" in, "$." + a type out), the ring of undo
// snapshots "$.001", "$.002" ... with its history list, zoom, the course of a
// region command (work image, floating copy, background copy), the course of
// every command (snapshot, hourglass, progress with abort, the failure
// report and the snapshot back), saving a copy and the question on closing.
//
// A program's editor derives from it, builds its own controls around
// imgBase and lstImgEdit, binds its undo and zoom buttons and then calls
// setUpPictureView.
class PhotoEditorBase : public QDialog
{
    Q_OBJECT
public:
    ~PhotoEditorBase() override;

    // Set by the caller.
    QString ImageFormat; // "BMP", "WMF", "JPG", "GIF" or empty
    // The picture the revert goes back to where the hand-over file is not
    // it: a metafile drawn into pixels, a photo turned as its camera says.
    imaging::Image OriginalPicture;
    // Read by the caller.
    QString ResultFileName; // empty until a result was written
    bool Applied = false;
    // Why the last hand-over or command run without the window failed (the
    // file layer's words where a file was not written: a full disk said as
    // such); empty after one that did not.  Such a command gives no result.
    QString FailureReason;
    // Set by a caller that says every failure of a run without the window
    // in its own words: the editor's boxes about it stay unsaid.
    bool CallerSaysFailures = false;

    int MaxUndo = 50;
    std::vector<std::unique_ptr<photoedit::TUndoInfo>> UndoList; // oldest first
    int UndoCounter = 0;
    bool UndoWrapped = false;
    bool Modified = false;
    int ZoomPercent = 100;
    // How long a command may run before it shows its progress.
    int ProgressDelayMs = 500;

    QString TempDir() const { return m_tempDir; }
    QString DocumentsDir() const { return m_documentsDir; }
    QString HandOverFileName() const;
    // Writes the picture's bytes to the hand-over file and loads it into
    // imgBase; a picture the kit does not read is edited as the pixels it
    // draws.  Results left from an earlier run are removed first, so only a
    // file this run reports written comes back.  False when nothing could
    // be handed over; reason (if given) then says in Korean why the
    // hand-over file could not be written, and stays empty for a picture
    // that is no picture.
    bool HandOver(const Picture &picture, QString *reason = nullptr);
    void setSaveDialog(std::unique_ptr<TSaveDialog> dialog);
    // One command by its code without showing the window (caption: its
    // history line where the window takes it from the caller), then the
    // result the caller loads; a result that cannot be written is said.
    void RunQuickCommand(int code, const QString &caption);

    // Snapshot before a command; answers whether the snapshot file was
    // written.  The history line is added in either case.
    bool PushUndo(const QString &caption);
    void Undo(bool restore);
    void TrimUndo();
    void ClearUndo();
    void UpdateUndoButton();

    void ZoomActualSize();
    void UpdateZoomButtons();
    void SetZoomRects(int width, int height);
    void ZoomIn();
    void ZoomOut();
    void ZoomReal();

    // The whole picture back as it was handed over: no snapshots, no
    // history, no region.
    void ReturnToOriginal();
    // Saves a copy of the current picture where the user chooses.
    void SaveCopy();

    // Region course: the work image of a command on the marked region and
    // putting its result back.
    void ReleaseRegion();
    void CopyRegionToTemp();
    void PasteTempToRegion();

    // Whether the window may close; asks about applying the edit and writes
    // the result.
    bool FormCloseQuery();
    void done(int result) override;

    imaging::ImageView *imgBase, *imgTemp, *imgBkGrnd;
    QListWidget *lstImgEdit;

protected:
    // tempDir: the program's private temporary folder (absolute);
    // documentsDir: where "저장" starts.
    PhotoEditorBase(QString tempDir, QString documentsDir, QWidget *parent);

    // The derived window's undo and zoom buttons, enabled as the state says.
    void bindButtons(QWidget *undo, QWidget *zoomIn, QWidget *zoomOut);
    // The creation steps both editors share, once their controls exist.
    void setUpPictureView();

    // Where a command shows the picture it works on.
    virtual void showEditPage() {}
    // The format and file-name type of the result the caller loads, and the
    // format of a saved copy; a metafile is written as JPEG.
    virtual imaging::FileFormat resultFormat() const { return keptOrJpeg(); }
    virtual QString resultExtension() const { return ImageFormat; }
    virtual imaging::FileFormat copyFormat() const { return keptOrJpeg(); }
    // The command of a code as the window runs it without being shown.
    virtual void runQuick(int code, const QString &caption) = 0;
    // After a command run without the window: the result file, or the
    // message why there is none.
    void writeQuickResult();
    // Every change of imgBase's picture, after the editor's own upkeep.
    virtual void pictureChanged() {}
    // imgBase has just loaded its picture from a file.
    virtual void pictureLoaded() {}
    // The size the editor tells of the picture's last load: kept with each
    // snapshot and given back by its undo.
    virtual qint64 loadedBytes() const { return 0; }
    virtual void setLoadedBytes(qint64) {}

    void keyPressEvent(QKeyEvent *event) override;

    // ---- Files ---------------------------------------------------------
    // A fixed name inside the temporary folder; empty when that folder is
    // not an existing absolute folder.
    QString tempPath(const QString &name) const;
    // The format the picture was loaded in.
    imaging::FileFormat loadedFormat() const;
    imaging::FileFormat keptOrJpeg() const;
    // Replaces the file at path by the current picture; false (with the
    // kit's text in *error) when any of it failed.  An older file of that
    // name is deleted first, so a failure never leaves a stale one behind.
    bool writePicture(const QString &path, imaging::FileFormat format, QString *error, int bitsPerPixel = 0);
    // Writes temp + "$." + the type as the result; ResultFileName names it
    // only once written.
    bool writeResult(const QString &extension, imaging::FileFormat format, QString *error);
    bool loadIntoBase(const QString &path);
    // The picture of a snapshot back as it was before its command.
    bool restoreSnapshot(const photoedit::TUndoInfo &entry);
    void setBasePicture(imaging::Image picture);
    // Whether a new snapshot may not take this name: a live snapshot that
    // stays, or something not ours in the temporary folder, holds it.
    bool nameTaken(const QString &name) const;
    // Sets the view's rectangles for ZoomPercent.
    void applyZoom();
    // The floating copy over its region where the view now shows it.
    void placeFloatingCopy();

    // ---- Command course ------------------------------------------------
    // A command of the table under its history line caption.
    void runTableCommand(const EditorCommand &command, const QString &caption);
    // The table command of a code; false for a code without one.
    bool runTableCode(int code, const QString &caption);
    // The window's caption has just been set to name a command.
    virtual void commandTitled() {}
    // How a command reports a failure it handles.
    enum class Report { Box, ApplicationBox, CropBox, Silent };
    struct CommandStyle
    {
        bool handlesAll = false; // every exception, not only the kit's
        Report report = Report::Box;
        bool showEditPage = true;
        bool hourglass = true;
    };
    using Operation = std::function<imaging::Image(const imaging::Image &)>;
    // The common course of a command: snapshot (the command does not run
    // without one), hourglass and progress, the work, and on failure the
    // message and the snapshot back.
    void runCommand(const QString &caption, CommandStyle style, const std::function<void()> &work);
    // Work outside that course (nothing to undo): hourglass, progress and
    // abort, a kit failure in the editor's box.
    void runWithoutSnapshot(const std::function<void()> &work);
    // The operation on the work image of the region, or on the picture.
    void applyOperation(const Operation &operation);
    // A command with one of the kit's dialogs: start values, then on a
    // region the dialog on the work image and the chosen operation there,
    // without one the dialog changing the picture itself.
    void runDialog(imaging::KitDialogKind kind, unsigned flags,
                   const std::function<void(imaging::KitDialogValues &)> &start);
    int executeDialog(imaging::KitDialog &dialog);
    bool takeSnapshot(const QString &caption);
    void reportFailure(Report report, const QString &text);
    // A failure noted in FailureReason; true when the editor is to say it.
    bool noteFailure(const QString &reason);
    bool inCommand() const { return m_inCommand; }

    // The work of the commands both editors have.
    void softFocus();
    void greyWhole();
    void turnPictureGrey();
    void changeColourResolution();
    void fillWithChosenColour();
    void cropToRegion();
    void resizeByDialog();

    // ---- Region course -------------------------------------------------
    QRect floaterDisplayRect(const QRect &region) const;
    // The floating and background copies belong to the picture they were
    // made from; any other change of the picture drops them.
    void dropRegionCopies();
    // Writes a picture into the view as a step of the region course, which
    // keeps the floating and background copies.
    void setRegionPicture(imaging::Image picture);

private:
    class CommandProgress;

    bool m_regionCourse = false;
    bool m_inCommand = false;
    CommandProgress *m_progress = nullptr;
    QString m_tempDir;
    QString m_documentsDir;
    // Why writePicture last failed, in the file layer's words where it gave any.
    QString m_writeFailure;
    std::unique_ptr<TSaveDialog> m_saveDialog;
    QWidget *m_undoButton = nullptr;
    QWidget *m_zoomInButton = nullptr;
    QWidget *m_zoomOutButton = nullptr;
};
