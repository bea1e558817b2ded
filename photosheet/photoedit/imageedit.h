#pragma once

#include "appkit/photoedit/photoeditorbase.h"

class PictureBox;
class QAbstractButton;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QStackedWidget;
class QTabBar;
class QTableWidget;
class QToolBox;
class QToolButton;
class QWidget;

// The photo editor of the photo-sheet program: a modal window in which the
// user edits one picture of a design.  The caller hands the picture over and
// reads the edited one back through fixed files in its private temporary
// folder ("$.$$$" in, "$." + ImageFormat out); before each command the
// picture is kept as an undo snapshot "$.001", "$.002" ... there.
//
// Modal use: construct with the folders, hand the picture over (HandOver,
// or write HandOverFileName() and load it into imgBase), give imgSrcImg the
// unedited picture, set SourceFileName and ImageFormat, exec(), then load
// ResultFileName when Applied is true and the file exists.
class TfrmImageEdit : public PhotoEditorBase
{
    Q_OBJECT
public:
    // tempDir: the program's private temporary folder (absolute, ending in
    // "/"); documentsDir: where "저장" starts.
    TfrmImageEdit(QString tempDir, QString documentsDir, QWidget *parent = nullptr);
    ~TfrmImageEdit() override;

    // Set by the caller.
    // The photo's own file, whose name the camera page shows.
    QString SourceFileName;
    // Where the camera information is read: SourceFileName while it holds
    // the picture, or the hand-over file (the picture's own bytes).
    QString CameraInfoFileName;
    int QuickCommand = 0;

    void FormShow();

    void btnReturnOrgClick();
    void btnSaveClick();
    void btnUndoClick();
    void btnZoomInClick();
    void btnZoomOutClick();
    void btnZoomRealClick();
    void btnOrgImgClick();
    void btnEditImgClick();
    void btnCmpImgClick();
    // The area tools by their Tag.
    void SetRegionTool(int tag);

    // Commands.
    void RotateImage(int degrees);
    void RunCommand(int code);
    void ApplyQuickCommand();
    // A command button or bar item clicked: the command of its "Code".
    void CommandClick(QAbstractButton *control);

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
    QToolButton *btnOrgImg, *btnEditImg, *btnCmpImg;
    QStackedWidget *pgDsp;
    QWidget *tbDsp1, *tbDsp2, *tbDsp3;
    PictureBox *imgSrcImg, *imgCOrg, *imgCPrv;

protected:
    void showEvent(QShowEvent *event) override;
    void showEditPage() override { btnEditImgClick(); }
    void runQuick(int code, const QString &caption) override;
    // A picture named JPG is written as JPEG, whatever it was loaded as.
    imaging::FileFormat resultFormat() const override;
    imaging::FileFormat copyFormat() const override { return resultFormat(); }

private:
    void createControls();
    QWidget *createToolStrip();
    QWidget *createToolPane();
    QWidget *createBasicPage();
    QWidget *createDetailPage();
    QWidget *createDisplay();
    void connectControls();
};
