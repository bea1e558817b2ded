#pragma once

#include "album/resmodule/frames.h"
#include "album/resmodule/resourcemodule.h"
#include "appkit/photoedit/photoeditorbase.h"
#include "platform/graphics/picture.h"

#include <QHash>
#include <QPoint>
#include <vector>

class PictureBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTimer;
class QToolButton;

// The album program's photo editor.  The album window opens it modally on
// the picture of an image object, or runs one flip or turn without showing
// it, and reads the result back from a file in its temporary folder
// ("$.$$$" in, "$." + ImageFormat out, "$.BMP" once frame previews were made
// for a picture that is not a bitmap).  A left menu of labels starts the
// commands; a label's Tag plus 5000 is its command code.  Frames come from
// the resource module "QuillMark_Kor_IEdit", the menu's pictures from
// "QuillMark_Kor".
//
// Modal use: construct with the album window's folders, hand the picture
// over (HandOver), give it the source picture, set ImageFormat and MaxUndo,
// exec(), then load ResultFileName when Applied is true and the file exists.
// Without the window: the same, then CommandCode, CommandCaption and
// AutoRun, RunCommand(), and ResultFileName when it names a file.
class TfrmEditImage : public PhotoEditorBase
{
    Q_OBJECT
public:
    // tempDir: the album window's temporary folder; documentsDir: where
    // "저장" starts; resourceDir: the folder that holds the resource modules
    // (beside the program).
    TfrmEditImage(QString tempDir, QString documentsDir, QString resourceDir, QWidget *parent = nullptr);
    ~TfrmEditImage() override;

    // Set by the caller.
    int CommandCode = 0; // run by RunCommand, and once when the window shows
    QString CommandCaption;
    bool AutoRun = false;
    // The picture as the editor received it; also the photo of the frame previews.
    void setSourcePicture(const Picture &picture);
    const Picture &sourcePicture() const { return m_source; }

    bool SaveAsBitmap = false; // frame previews were made for a picture that is not a bitmap
    int RotateAngle = 0;
    int SavedRegionTool = 1;
    int SavedRegionFrame = 2;
    bool Dragging = false;
    QPoint DragPoint;

    ResourceModule PictureModule;    // "QuillMark_Kor"
    ResourceModule FrameModule;      // "QuillMark_Kor_IEdit"
    std::vector<LoadedFrame> Frames; // one per item of the frame list
    bool FrameListOpen = false;

    // The command without the window, then the result file.
    void RunCommand();
    // A command by its code; 0 and codes without a command do nothing.
    void ExecuteCommand(int code);
    void PopUndo(bool restore) { Undo(restore); }
    void UpdateStatus();
    void SetRegionTool(int code);
    void SetRegionFrame(int code);
    void CommitFloatingCopy();
    void SyncFloatingCopy(bool resized);

    // A menu label clicked, by its Tag.
    void MenuLabelClick(int tag);
    // The picture behind a menu label shows the label under the mouse.
    void ShowMenuPicture(int tag, bool hover);
    PictureBox *MenuPictureForTag(int tag) const;
    QLabel *MenuLabel(int tag) const;

    // Frames.
    void InsertFrameClick();
    bool MakeSourceThumbnail(const Picture &picture);
    // The frames of the module whose bitmap and points can be used.
    std::vector<LoadedFrame> OfferedFrames() const;
    // The frame around the source picture; nothing when it cannot be made.
    std::optional<imaging::Image> MakeFramePreview(const LoadedFrame &record);
    void ApplyFrame(const ResourceModule &module, int index);
    void ChooseFrame(int index);
    void tmrDspTimer();
    void btnCloseDspClick();

    // Controls, named as the window's parts are named everywhere else.
    QToolButton *tbSave, *tbUndo, *tbCut, *tbZoomIn, *tbZoomOut, *tbZoomReal, *tbClose;
    QWidget *pnMenu;
    QLabel *lblStatus;
    QScrollArea *sbMenu;
    QWidget *pnL1, *pnL2, *pnL2Items;
    QToolButton *btnL1, *btnL2;
    PictureBox *imgL1, *imgL2;
    QWidget *pnL2_1, *pnL2_2, *pnL2_3, *pnL2_4;
    QToolButton *btnL2_1, *btnL2_2, *btnL2_3, *btnL2_4;
    QToolButton *btnSrcImg, *btnEditList, *btnCamera;
    QStackedWidget *pgInfo;
    QWidget *tbSrcImg, *tbEditList, *tbCamera;
    PictureBox *imgSrcImg;
    QWidget *pnLstFrame;
    QListWidget *lstEditImg;
    QPushButton *btnCloseDsp;
    QTimer *tmrDsp;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    imaging::FileFormat resultFormat() const override;
    QString resultExtension() const override;
    void pictureChanged() override;
    void pictureLoaded() override;
    void runQuick(int code, const QString &caption) override;
    void commandTitled() override;
    qint64 loadedBytes() const override { return m_loadedBytes; }
    void setLoadedBytes(qint64 bytes) override { m_loadedBytes = bytes; }

private:
    // Building the window (editimagemenu.cpp, editimagelayout.cpp).
    void createControls();
    QWidget *createToolBar();
    QWidget *createMenu();
    QWidget *createMenuGroup(QWidget *parent, int group);
    QWidget *createSubGroup(QWidget *parent, int index);
    QWidget *createInfoPages();
    QWidget *createBody();
    void connectControls();
    void toggleFunGroup();
    void toggleAdvancedGroup();
    void toggleSubGroup(int index);
    void centreMenuPanel();

    // Commands (editimagecommands.cpp).
    void runCode(int code, QLabel *sender);
    QString captionOf(int code, QLabel *sender) const;

    // The floating copy under the mouse (editimageregion.cpp).
    QRect destination() const;
    QPoint imagePoint(QPoint viewPoint) const;
    bool mousePressed(QMouseEvent *event);
    bool mouseMoved(QMouseEvent *event);
    bool mouseReleased(QMouseEvent *event);
    bool pressOnPicture(QMouseEvent *event);
    void dropFloatingCopy();
    void dragFailed(const imaging::ImagingError &error);
    // A picture of the menu module, decoded once for all the labels.
    void showMenuModulePicture(PictureBox *box, const QString &name);

    // A work file of the frames, replaced whole; throws ImagingError.
    QString writeWorkFile(const QString &name, const imaging::Image &image);
    imaging::Image sourcePixels() const;

    QHash<int, QLabel *> m_menuLabels;
    QHash<int, PictureBox *> m_menuPictures;
    QHash<QString, QImage> m_menuModulePictures;
    bool m_advancedFills = true;
    Picture m_source;
    QString m_resourceDir;
    qint64 m_loadedBytes = 0;
};
