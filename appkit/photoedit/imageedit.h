#pragma once

#include "appkit/photoedit/undoinfo.h"
#include "platform/imaging/fileio.h"
#include "platform/imaging/kitdialog.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

class PictureBox;
class TSaveDialog;
class QAbstractButton;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QListWidget;
class QStackedWidget;
class QTabBar;
class QTableWidget;
class QToolBox;
class QToolButton;
class QWidget;
namespace imaging {
class ImageView;
}

// The photo editor of the photo-sheet program: a modal window in which the
// user edits one picture of a design.  The caller hands the picture over and
// reads the edited one back through fixed files in its private temporary
// folder ("$.$$$" in, "$." + ImageFormat out); before each command the
// picture is kept as an undo snapshot "$.001", "$.002" ... there.
//
// Modal use: construct with the folders, write the picture to
// HandOverFileName() and load it into imgBase, give imgSrcImg the unedited
// picture, set SourceFileName and ImageFormat, exec(), then load
// ResultFileName when Applied is true and the file exists.
class TfrmImageEdit : public QDialog
{
    Q_OBJECT
public:
    // tempDir: the program's private temporary folder (absolute, ending in
    // "/"); documentsDir: where "저장" starts.
    TfrmImageEdit(QString tempDir, QString documentsDir, QWidget *parent = nullptr);
    ~TfrmImageEdit() override;

    // Set by the caller.
    QString SourceFileName; // the photo's own file, for the camera information
    // Where the camera information is read: SourceFileName, or the hand-over
    // file for a picture that came from a design.
    QString CameraInfoFileName;
    QString ImageFormat; // "BMP", "WMF", "JPG" or "GIF"
    int QuickCommand = 0;
    // A picture the kit cannot read back from the hand-over file (a
    // metafile drawn into pixels), used by "원본으로" in its place.
    imaging::Image OriginalPicture;
    // Read by the caller.
    QString ResultFileName; // empty until a result was written
    bool Applied = false;

    int MaxUndo = 50;
    std::vector<std::unique_ptr<TUndoInfo>> UndoList; // oldest first
    int UndoCounter = 0;
    bool UndoWrapped = false;
    bool Modified = false;
    int ZoomPercent = 100;

    QString TempDir() const { return m_tempDir; }
    QString HandOverFileName() const;
    void setSaveDialog(std::unique_ptr<TSaveDialog> dialog);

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

    void FormShow();
    // Whether the window may close; asks about applying the edit.
    bool FormCloseQuery();

    void btnReturnOrgClick();
    void btnSaveClick();
    void btnUndoClick();
    void btnZoomInClick();
    void btnZoomOutClick();
    void btnZoomRealClick();
    void btnOrgImgClick();
    void btnEditImgClick();
    void btnCmpImgClick();
    // Region marking and the work image.
    void SetRegionTool(int tag);
    void ReleaseRegion();
    void CopyRegionToTemp();
    void PasteTempToRegion();

    // Commands.
    void RotateImage(int degrees);
    void RunCommand(int code);
    void ApplyQuickCommand();
    void btnClearClick();
    void btnBrightClick();
    void btnOldPhotoClick();
    void btnGrayClick();
    void btnFilmClick();
    void btnSimpleClick();
    void btnRedEyeClick();
    void btnImageCutClick();
    void btnResizeClick();
    void pnImageItemsClick(int item);
    void pnColorItemsClick(int item);
    void pnImageProcessingItemsClick(int item);
    void pnFilterItemsClick(int item);

    void tbEditImageChange(int index);
    void tbEditImageClick(int index);
    void pnToolChange(int index);

    // Controls, named as the window's parts are named everywhere else.
    QToolButton *btnClose, *btnReturnOrg, *btnSave, *btnUndo, *btnZoomIn, *btnZoomOut, *btnZoomReal;
    QLabel *pnToolTitle;
    QToolBox *pnTool;
    QWidget *npgImgEdit, *npgImgInform;
    QTabBar *tbEditImage;
    QStackedWidget *pgEdit;
    QWidget *tbEditBasic, *tbEditDetail;
    QToolButton *btnClear, *btnBright, *btnOldPhoto, *btnGray, *btnFilm, *btnSimple, *btnRedEye, *btnImageCut,
        *btnResize;
    QGroupBox *gbArea;
    QToolButton *btnANone, *btnARect, *btnARoundRect, *btnAEllipse, *btnAFreeHand, *btnARelease;
    QTableWidget *sgPhotoInform;
    QListWidget *lstImgEdit;
    QToolButton *btnOrgImg, *btnEditImg, *btnCmpImg;
    QStackedWidget *pgDsp;
    QWidget *tbDsp1, *tbDsp2, *tbDsp3;
    PictureBox *imgSrcImg, *imgCOrg, *imgCPrv;
    imaging::ImageView *imgBase, *imgTemp, *imgBkGrnd;

    void done(int result) override;

    // How long a command may run before it shows its progress.
    int ProgressDelayMs = 500;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    QWidget *createToolStrip();
    QWidget *createToolPane();
    QWidget *createBasicPage();
    QWidget *createDetailPage();
    QWidget *createDisplay();
    void connectControls();

    QString tempPath(const QString &name) const;
    // Snapshots keep the format the picture was loaded in; a result or copy
    // of a metafile (or a picture named JPG) is written as JPEG.
    imaging::FileFormat snapshotFormat() const;
    imaging::FileFormat resultFormat() const;
    // Replaces the file at path by the current picture; false (with the
    // kit's text in *error) when any of it failed.  An older file of that name
    // is deleted first, so a failure never leaves a stale one behind.
    bool writePicture(const QString &path, imaging::FileFormat format, QString *error);
    bool loadIntoBase(const QString &path);
    void setBasePicture(imaging::Image picture);
    // Sets the view's rectangles for ZoomPercent.
    void applyZoom();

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
    QRect floaterDisplayRect(const QRect &region) const;
    // The floating and background copies belong to the picture they were
    // made from; any other change of the picture drops them.
    void dropRegionCopies();
    void setRegionPicture(imaging::Image picture);
    // The work of the colour items that are more than one dialog or operation.
    void turnPictureGrey();
    void changeColourResolution();
    void fillWithChosenColour();

    bool m_regionCourse = false;
    bool m_inCommand = false;
    QString m_tempDir;
    QString m_documentsDir;
    std::unique_ptr<TSaveDialog> m_saveDialog;
};
