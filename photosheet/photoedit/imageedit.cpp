/*
 * Implements the photo editor window's handlers. Construction builds and wires the controls, then
 * binds the undo and zoom buttons and sets up the picture view. Each show by the program fills the
 * camera page and resets the panes to the basic editing page. The display buttons switch among the
 * original, the edited picture and a side-by-side comparison, and the area tools map their Tag to
 * a region mode of imgBase. Undo, zoom, returning to the original and saving are forwarded to
 * calls such as Undo, ZoomIn and SaveCopy.
 */
#include "photosheet/photoedit/imageedit.h"

#include "appkit/common/messageboxes.h"
#include "appkit/photoedit/picturebox.h"
#include "photosheet/photoedit/photoinfogrid.h"
#include "platform/imaging/imageview.h"
#include "platform/imaging/qtedge.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QToolBox>
#include <QToolButton>

// createControls must run first, because connectControls and bindButtons use the button pointers
// it assigns.
TfrmImageEdit::TfrmImageEdit(QString tempDir, QString documentsDir, QWidget *parent)
    : PhotoEditorBase(std::move(tempDir), std::move(documentsDir), parent)
{
    createControls();
    connectControls();
    bindButtons(btnUndo, btnZoomIn, btnZoomOut);
    setUpPictureView();
}

TfrmImageEdit::~TfrmImageEdit() = default;

imaging::FileFormat TfrmImageEdit::resultFormat() const
{
    // WMF is also written as JPEG; every other format is written as it was loaded.
    if (ImageFormat == "WMF" || ImageFormat == "JPG")
        return imaging::FileFormat::Jpeg;
    return loadedFormat();
}

void TfrmImageEdit::btnUndoClick()
{
    Undo(true);
}

void TfrmImageEdit::btnZoomInClick()
{
    ZoomIn();
}

void TfrmImageEdit::btnZoomOutClick()
{
    ZoomOut();
}

void TfrmImageEdit::btnZoomRealClick()
{
    ZoomReal();
}

// ---- Pages ----------------------------------------------------------------

void TfrmImageEdit::btnOrgImgClick()
{
    btnOrgImg->setChecked(true);
    pgDsp->setCurrentWidget(tbDsp1);
}

void TfrmImageEdit::btnEditImgClick()
{
    btnEditImg->setChecked(true);
    pgDsp->setCurrentWidget(tbDsp2);
}

// imgCOrg shows the unedited picture. The preview is the current picture written to a temporary
// file and read back, so it shows what writing would produce. preview stays null when the write
// fails or the load throws, and the error box appears only if the editor holds a picture.
void TfrmImageEdit::btnCmpImgClick()
{
    btnCmpImg->setChecked(true);
    imgCOrg->setPicture(imgSrcImg->picture());
    // An older comparison file never stands in for the current picture.
    const QString path = tempPath(QStringLiteral("$c.") + ImageFormat);
    QString error;
    QImage preview;
    if (writePicture(path, loadedFormat(), &error)) {
        try {
            preview = imaging::toQImage(imaging::load(path));
        } catch (const imaging::ImagingError &e) {
            error = e.text();
        }
    }
    imgCPrv->setPicture(preview);
    pgDsp->setCurrentWidget(tbDsp3);
    if (preview.isNull() && imgBase->hasBitmap())
        ShowErrorBox(this, "Error: " + error);
}

void TfrmImageEdit::tbEditImageChange(int index)
{
    // Index 1 is the detail page and any other index is the basic page, matching the order in
    // which the tabs were added.
    pgEdit->setCurrentWidget(index == 1 ? tbEditDetail : tbEditBasic);
}

void TfrmImageEdit::tbEditImageClick(int index)
{
    // Reads the tab data set in createToolPane (1 for basic, 2 for detail). A click outside every
    // tab gives index -1, whose data converts to 0 and changes nothing.
    const int tag = tbEditImage->tabData(index).toInt();
    if (tag == 1)
        pgEdit->setCurrentWidget(tbEditBasic);
    else if (tag == 2)
        pgEdit->setCurrentWidget(tbEditDetail);
}

void TfrmImageEdit::pnToolChange(int index)
{
    pnToolTitle->setText(pnTool->itemText(index));
}

// ---- Show -----------------------------------------------------------------

void TfrmImageEdit::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system, such as restoring a minimised window,
    // so the panes are reset only when the program itself shows the dialog.
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmImageEdit::FormShow()
{
    // Only a regular file is read.  The name is that of the photo's own
    // file, also when the information comes from the picture's bytes (a
    // photo turned or edited since it was placed); the size is that of the
    // picture the editor works on.
    const QString infoFile = CameraInfoFileName.isEmpty() ? SourceFileName : CameraInfoFileName;
    const QFileInfo source(infoFile);
    if (!infoFile.isEmpty() && source.isFile()) {
        const QString name = SourceFileName.isEmpty() ? QString() : QFileInfo(SourceFileName).fileName();
        sgPhotoInform->setItem(0, 0, new QTableWidgetItem(QStringLiteral("파일명")));
        sgPhotoInform->setItem(0, 1, new QTableWidgetItem(name));
        sgPhotoInform->setItem(1, 0, new QTableWidgetItem(QStringLiteral("파일크기")));
        sgPhotoInform->setItem(1, 1, new QTableWidgetItem(QString::number(source.size()) + " byte"));
        FillPhotoInfoGrid(infoFile, sgPhotoInform);
    }
    pnTool->setCurrentWidget(npgImgEdit);
    // Called directly because setCurrentWidget emits no signal when the page is already current,
    // and the title must still match the page.
    pnToolChange(pnTool->currentIndex());
    // Setting index 0 emits currentChanged, which switches pgEdit. pgEdit is also set below, for
    // the case where the index was already 0.
    if (tbEditImage->currentIndex() != 0)
        tbEditImage->setCurrentIndex(0);
    btnEditImg->setChecked(true);
    pgDsp->setCurrentWidget(tbDsp2);
    pgEdit->setCurrentWidget(tbEditBasic);

    // Position i in this array corresponds to int(regionMarkMode()), so at most one button ends up
    // checked.
    QToolButton *const byMode[] = {btnANone, btnARect, btnARoundRect, btnAEllipse, btnAFreeHand};
    const int mode = int(imgBase->regionMarkMode());
    for (int i = 0; i < 5; ++i)
        byMode[i]->setChecked(i == mode);
}

// ---- Original, save a copy, area tools -------------------------------------

void TfrmImageEdit::btnReturnOrgClick()
{
    ReturnToOriginal();
}

void TfrmImageEdit::btnSaveClick()
{
    SaveCopy();
}

// Tags 15 to 19 pick a mode through modes[tag - 15]; for example, 17 gives Ellipse and checks
// btnAEllipse, whose Tag is 17. Tag 20 only releases the selection and repaints, keeping the
// current mode. Tags outside 15 to 20 are ignored.
void TfrmImageEdit::SetRegionTool(int tag)
{
    using Mode = imaging::RegionMarkMode;
    static const Mode modes[] = {Mode::None, Mode::Rectangle, Mode::Ellipse, Mode::RoundRect, Mode::FreeHand};
    if (tag < 15 || tag > 20)
        return;
    if (tag == 20) {
        ReleaseRegion();
        imgBase->forceRepaint();
        return;
    }
    imgBase->setRegionMarkMode(modes[tag - 15]);
    imgBase->viewport()->setCursor(Qt::CrossCursor);
    // The tools form one group in which all may be up.
    for (QToolButton *b : {btnANone, btnARect, btnAEllipse, btnARoundRect, btnAFreeHand})
        b->setChecked(b->property("Tag").toInt() == tag);
    // Choosing None also drops a region that is already drawn.
    if (tag == 15)
        ReleaseRegion();
}
