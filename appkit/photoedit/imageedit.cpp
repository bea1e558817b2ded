/*
 * Runs a modal dialog that edits one picture held in the view imgBase and trades files with its
 * caller only inside the private temporary folder, through tempPath. Before each command PushUndo
 * writes the current picture as a numbered snapshot file, whose TUndoInfo entry sits in UndoList.
 * Undo reads the newest snapshot back and drops it together with its history line. The zoom is
 * kept in ZoomPercent and turned into the view's four source and destination rectangles. Every way
 * of closing passes through done and FormCloseQuery, which may write the result file and sets
 * Applied and ResultFileName for the caller.
 */
#include "appkit/photoedit/imageedit.h"

#include "appkit/common/messageboxes.h"
#include "appkit/photoedit/photoinfogrid.h"
#include "appkit/photoedit/picturebox.h"
#include "appkit/photoedit/savedialog.h"
#include "platform/core/numbers.h"
#include "platform/imaging/imageview.h"
#include "platform/imaging/qtedge.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QToolBox>
#include <QToolButton>

namespace {

// A zoom click moves ZoomPercent by 30 within 10 to 800: from 790 it zooms in to 800, and from 40
// it zooms out to 10.
constexpr int kZoomStep = 30;
constexpr int kZoomMin = 10;
constexpr int kZoomMax = 800;

// The hourglass while long work runs.
class WaitCursor
{
public:
    // The cursor is pushed on construction and restored on destruction, so a return or an
    // exception inside the scope still takes the hourglass away.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

TfrmImageEdit::TfrmImageEdit(QString tempDir, QString documentsDir, QWidget *parent)
    : QDialog(parent), m_tempDir(std::move(tempDir)), m_documentsDir(std::move(documentsDir)),
      m_saveDialog(std::make_unique<TSaveDialog>())
{
    // The slash lets tempPath join names directly. An empty folder stays empty, so every temporary
    // path comes out empty and each read or write of one fails.
    if (!m_tempDir.isEmpty() && !m_tempDir.endsWith('/'))
        m_tempDir += '/';
    // The controls must exist before the view is set up below.
    createControls();
    connectControls();

    imgBase->setAutoFloater(false);
    imgBase->setRegionMarkMode(imaging::RegionMarkMode::Rectangle);
    imgBase->setRegionFrameType(2);
    ZoomActualSize();
    lstImgEdit->clear();
    imgBase->setScrollSteps(1000, 1000);
    UpdateUndoButton();
}

TfrmImageEdit::~TfrmImageEdit()
{
    ClearUndo();
}

QString TfrmImageEdit::HandOverFileName() const
{
    return tempPath(QStringLiteral("$.$$$"));
}

void TfrmImageEdit::setSaveDialog(std::unique_ptr<TSaveDialog> dialog)
{
    m_saveDialog = std::move(dialog);
}

QString TfrmImageEdit::tempPath(const QString &name) const
{
    // Editor files live only in the caller's own absolute folder.
    if (!QDir::isAbsolutePath(m_tempDir) || !QFileInfo(m_tempDir).isDir())
        return {};
    return m_tempDir + name;
}

imaging::FileFormat TfrmImageEdit::snapshotFormat() const
{
    return imaging::keptFormat(imgBase->picture());
}

imaging::FileFormat TfrmImageEdit::resultFormat() const
{
    // A metafile, or a picture named JPG, is written as JPEG; every other type keeps the format
    // the picture was loaded in.
    if (ImageFormat == "WMF" || ImageFormat == "JPG")
        return imaging::FileFormat::Jpeg;
    return snapshotFormat();
}

bool TfrmImageEdit::writePicture(const QString &path, imaging::FileFormat format, QString *error)
{
    *error = imaging::failureText(imaging::Failure::FileWrite);
    // The error text is preset to the kit's file-write failure, so every early false, and any
    // exception that is not the kit's, still answers a text.
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // A directory or other non-file of that name, or a file that cannot be removed, stops the
    // write without touching it.
    if (info.exists() && (!info.isFile() || !QFile::remove(path)))
        return false;
    // An empty view writes nothing and still reports the write failure.
    if (!imgBase->hasBitmap())
        return false;
    try {
        imaging::save(imgBase->picture(), path, format);
        return true;
    } catch (const imaging::ImagingError &e) {
        *error = e.text();
    } catch (const std::exception &) {
    }
    // A save that threw may have left part of a file; it is removed so no reader takes it for a
    // picture.
    if (QFileInfo(path).isFile())
        QFile::remove(path);
    return false;
}

bool TfrmImageEdit::loadIntoBase(const QString &path)
{
    // False leaves the current picture as it was, whether the file is missing or the kit cannot
    // read it.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    try {
        setBasePicture(imaging::load(path));
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void TfrmImageEdit::setBasePicture(imaging::Image picture)
{
    // The zoom follows through the view's change signal.
    imgBase->setPicture(std::move(picture));
}

void TfrmImageEdit::applyZoom()
{
    // One repaint for the four rectangles.
    const bool repaint = imgBase->autoRepaint();
    // autoRepaint is switched off around the four rectangle setters and then given back its
    // earlier value, not forced on. At 130 percent a 640 by 480 picture gets an 832 by 624
    // destination.
    imgBase->setAutoRepaint(false);
    SetZoomRects(int(Round(Extended(imgBase->picture().width()) * ZoomPercent / 100)),
                 int(Round(Extended(imgBase->picture().height()) * ZoomPercent / 100)));
    imgBase->setAutoRepaint(repaint);
    UpdateZoomButtons();
}

// ---- Undo -----------------------------------------------------------------

bool TfrmImageEdit::PushUndo(const QString &caption)
{
    // The counter wraps at MaxUndo: with MaxUndo 50, the 51st push names its file with 1 again and
    // marks UndoWrapped.
    if (++UndoCounter > MaxUndo) {
        UndoCounter = 1;
        UndoWrapped = true;
    }
    // %.03d: three digits, with a minus sign below zero.
    const QString name = QStringLiteral("$.") + (UndoCounter < 0 ? "-" : "") +
                         QStringLiteral("%1").arg(std::abs(UndoCounter), 3, 10, QChar('0'));
    // A counter of 7 gives the name "$.007".
    UndoList.push_back(std::make_unique<TUndoInfo>(tempPath({}), name));
    const TUndoInfo *entry = UndoList.back().get();
    // After a wrap the oldest entry bears the new name: trimming first
    // deletes its file before the new one is written.
    TrimUndo();

    // With no room kept for snapshots the new entry is trimmed at once and
    // nothing is written that no entry would delete.
    const bool kept = !UndoList.empty() && UndoList.back().get() == entry;
    QString error;
    const bool written = kept && writePicture(tempPath(name), snapshotFormat(), &error);
    // A failed snapshot gives its number back, so the next push reuses the name. Its entry is
    // dropped, so Undo never reads a file that was not written.
    if (!written) {
        --UndoCounter;
        if (kept)
            UndoList.pop_back();
    }
    // The history line and Modified follow every push, so the list can hold more lines than
    // UndoList holds entries.
    lstImgEdit->addItem(caption.trimmed());
    UpdateUndoButton();
    Modified = true;
    return written;
}

void TfrmImageEdit::Undo(bool restore)
{
    // With no snapshot, Undo changes nothing, not even the history list.
    if (UndoList.empty())
        return;
    const TUndoInfo &last = *UndoList.back();
    // With restore false the newest snapshot is dropped without being read. When reading fails the
    // picture stays, but the entry and its history line still go.
    if (restore && loadIntoBase(tempPath(last.FileName())))
        imgBase->forceRepaint();
    // After a wrap with the counter at 1, three undos leave it at -2, and the next push names its
    // file "$.-001".
    --UndoCounter;
    UndoList.pop_back();
    if (lstImgEdit->count() > 0)
        delete lstImgEdit->takeItem(lstImgEdit->count() - 1);
    // Trimming again keeps the list within a MaxUndo that was lowered since the last push.
    TrimUndo();
    UpdateUndoButton();
}

void TfrmImageEdit::TrimUndo()
{
    // A negative MaxUndo keeps no entry, the same as zero.
    const size_t keep = size_t(std::max(MaxUndo, 0));
    while (UndoList.size() > keep)
        UndoList.erase(UndoList.begin());
}

void TfrmImageEdit::ClearUndo()
{
    while (!UndoList.empty())
        UndoList.pop_back();
    lstImgEdit->clear();
    UpdateUndoButton();
}

void TfrmImageEdit::UpdateUndoButton()
{
    btnUndo->setEnabled(!UndoList.empty());
}

void TfrmImageEdit::btnUndoClick()
{
    Undo(true);
}

void TfrmImageEdit::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+Z undoes even with other modifiers held. Every other key, Escape included, goes to
    // QDialog, whose Escape ends in done.
    if (event->key() == Qt::Key_Z && (event->modifiers() & Qt::ControlModifier)) {
        Undo(true);
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- Zoom -----------------------------------------------------------------

void TfrmImageEdit::ZoomActualSize()
{
    // Normal paint mode draws the picture at its own size, without the zoom rectangles.
    imgBase->setPaintSizeMode(imaging::PaintSizeMode::Normal);
    ZoomPercent = 100;
    UpdateZoomButtons();
}

void TfrmImageEdit::UpdateZoomButtons()
{
    btnZoomOut->setEnabled(ZoomPercent > kZoomMin);
    btnZoomIn->setEnabled(ZoomPercent < kZoomMax);
}

void TfrmImageEdit::SetZoomRects(int width, int height)
{
    // The whole picture is both the source and its clip; the destination starts at the view's
    // origin with the zoomed size.
    const QRect picture = imgBase->picture().rect();
    imgBase->setSrcRect(picture);
    imgBase->setSrcClipRect(picture);
    imgBase->setDstRect(QRect(0, 0, width, height));
    imgBase->setDstClipRect(QRect(0, 0, width, height));
}

void TfrmImageEdit::btnZoomInClick()
{
    WaitCursor wait;
    imgBase->setPaintSizeMode(imaging::PaintSizeMode::Zoom);
    // A ZoomPercent of 0 restarts at 100 instead of stepping.
    ZoomPercent = ZoomPercent == 0 ? 100 : std::min(ZoomPercent + kZoomStep, kZoomMax);
    applyZoom();
}

void TfrmImageEdit::btnZoomOutClick()
{
    WaitCursor wait;
    imgBase->setPaintSizeMode(imaging::PaintSizeMode::Zoom);
    ZoomPercent = ZoomPercent == 0 ? 100 : std::max(ZoomPercent - kZoomStep, kZoomMin);
    applyZoom();
}

void TfrmImageEdit::btnZoomRealClick()
{
    WaitCursor wait;
    ZoomActualSize();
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

void TfrmImageEdit::btnCmpImgClick()
{
    btnCmpImg->setChecked(true);
    imgCOrg->setPicture(imgSrcImg->picture());
    // An older comparison file never stands in for the current picture.
    const QString path = tempPath(QStringLiteral("$c.") + ImageFormat);
    QString error;
    QImage preview;
    // The current picture goes through a real write and read, so the preview shows what the saved
    // file holds.
    if (writePicture(path, snapshotFormat(), &error)) {
        try {
            preview = imaging::toQImage(imaging::load(path));
        } catch (const imaging::ImagingError &e) {
            error = e.text();
        }
    }
    imgCPrv->setPicture(preview);
    pgDsp->setCurrentWidget(tbDsp3);
    // An empty view gives no preview and no box; otherwise a failed write or read shows the kit's
    // text.
    if (preview.isNull() && imgBase->hasBitmap())
        ShowErrorBox(this, "Error: " + error);
}

void TfrmImageEdit::tbEditImageChange(int index)
{
    // Index 1 shows the detail page, and any other index shows the basic page.
    pgEdit->setCurrentWidget(index == 1 ? tbEditDetail : tbEditBasic);
}

void TfrmImageEdit::tbEditImageClick(int index)
{
    // Clicks choose the page by the tab's data, not by its index; data other than 1 and 2 changes
    // nothing.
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
    QDialog::showEvent(event);
    // A show that the window system makes on its own, such as after a restore, does not reset the
    // panes.
    if (!event->spontaneous())
        FormShow();
}

void TfrmImageEdit::FormShow()
{
    // The name comes from a design file: only a regular file is read.
    const QString infoFile = CameraInfoFileName.isEmpty() ? SourceFileName : CameraInfoFileName;
    const QFileInfo source(infoFile);
    if (!infoFile.isEmpty() && source.isFile()) {
        // The file name cell is filled only for the photo's own file, while the size is that of
        // whichever file is read.
        const bool ownFile = infoFile == SourceFileName;
        sgPhotoInform->setItem(0, 0, new QTableWidgetItem(QStringLiteral("파일명")));
        sgPhotoInform->setItem(0, 1, new QTableWidgetItem(ownFile ? source.fileName() : QString()));
        sgPhotoInform->setItem(1, 0, new QTableWidgetItem(QStringLiteral("파일크기")));
        sgPhotoInform->setItem(1, 1, new QTableWidgetItem(QString::number(source.size()) + " byte"));
        FillPhotoInfoGrid(infoFile, sgPhotoInform);
    }
    pnTool->setCurrentWidget(npgImgEdit);
    pnToolChange(pnTool->currentIndex());
    if (tbEditImage->currentIndex() != 0)
        tbEditImage->setCurrentIndex(0);
    btnEditImg->setChecked(true);
    pgDsp->setCurrentWidget(tbDsp2);
    pgEdit->setCurrentWidget(tbEditBasic);

    QToolButton *const byMode[] = {btnANone, btnARect, btnARoundRect, btnAEllipse, btnAFreeHand};
    // The buttons are ordered by the mode's integer value; a mode outside 0 to 4 leaves all of
    // them unchecked.
    const int mode = int(imgBase->regionMarkMode());
    for (int i = 0; i < 5; ++i)
        byMode[i]->setChecked(i == mode);
}

// ---- Original, save a copy, close ----------------------------------------

void TfrmImageEdit::btnReturnOrgClick()
{
    // Going back to the original drops every snapshot together with its history.
    ClearUndo();
    // The picture goes back whole: no region, no floating or background copy.
    dropRegionCopies();
    // The hand-over file is preferred; OriginalPicture stands in only when that file cannot be
    // read.
    if (loadIntoBase(HandOverFileName()))
        return;
    if (!OriginalPicture.isNull())
        setBasePicture(OriginalPicture);
    else
        ShowErrorBox(this, "Error: " + imaging::failureText(imaging::Failure::FileRead));
}

void TfrmImageEdit::btnSaveClick()
{
    TSaveDialog &dialog = *m_saveDialog;
    dialog.InitialDir = m_documentsDir;
    // A metafile is offered as JPG, matching the JPEG that resultFormat writes. An extension
    // outside the table leaves the earlier filter in place.
    dialog.DefaultExt = ImageFormat == "WMF" ? QStringLiteral("JPG") : ImageFormat;
    const imaging::FileFormat format = resultFormat();
    dialog.FileName.clear();
    dialog.FilterIndex = 1;
    static const QHash<QString, QString> filters = {
        {"BMP", "Bitmaps (*.bmp)|*.bmp|"},
        {"JPG", "JPEG Image File (*.jpg)|*.jpg|"},
        {"GIF", "CompuServe GIF Image (*.gif)|*.gif|"},
        {"ICO", "Icons (*.ico)|*.ico|"},
    };
    if (filters.contains(dialog.DefaultExt.toUpper()))
        dialog.Filter = filters.value(dialog.DefaultExt.toUpper());
    if (!dialog.Execute(this) || dialog.FileName.isEmpty())
        return;
    const QFileInfo target(dialog.FileName);
    // An existing target is replaced only after the user agrees.
    if (target.exists() && !AskYesNoBox(this, "이미 '" + target.fileName() + "' 파일이 있습니다.  " +
                                                  "기존 파일을 이 파일로 바꾸시겠습니까?"))
        return;
    try {
        WaitCursor wait;
        imaging::save(imgBase->picture(), dialog.FileName, format);
    } catch (const std::exception &e) {
        // The kit's own error text is shown when the exception is the kit's; otherwise what() is
        // shown in the local encoding.
        const auto *kit = dynamic_cast<const imaging::ImagingError *>(&e);
        ShowErrorBox(this, "Error: " + (kit ? kit->text() : QString::fromLocal8Bit(e.what())));
    }
}

bool TfrmImageEdit::FormCloseQuery()
{
    // Nothing to apply, or nothing that could be written.
    if (!Modified || !imgBase->hasBitmap()) {
        Applied = false;
        return true;
    }
    const int answer = AskYesNoCancelBox(this, QStringLiteral("수정된 이미지를 적용하시겠습니까?"));
    // Answer 1 applies, answer 3 keeps the window open, and any other answer closes without
    // applying.
    Applied = answer == 1;
    if (answer != 1)
        return answer != 3;

    // Refusing the change to JPG keeps the window open with nothing applied.
    if (ImageFormat == "WMF") {
        if (!AskYesNoBox(this, QStringLiteral("현재 수정중인 이미지는 윈도우즈 메타파일(*.WMF)입니다.\r\n"
                                              "수정된 이미지를 적용하게 되면 이미지 형식이 JPG 형식으로 "
                                              "변경됩니다.\r\nJPG 이미지 형식으로 변경하여 "
                                              "적용하시겠습니까?"))) {
            Applied = false;
            return false;
        }
        ImageFormat = QStringLiteral("JPG");
    }
    // The result is named by the possibly changed type, so a metafile's result is "$.JPG".
    const QString result = tempPath(QStringLiteral("$.") + ImageFormat);
    QString error;
    bool written;
    {
        // The hourglass is gone before any box below appears.
        WaitCursor wait;
        written = writePicture(result, resultFormat(), &error);
    }
    if (!written) {
        // The caller would otherwise load an older result: say so and stay.
        Applied = false;
        ResultFileName.clear();
        ShowErrorBox(this, QStringLiteral("수정된 이미지를 적용하지 못했습니다.\n") + error);
        return false;
    }
    ResultFileName = result;
    return true;
}

void TfrmImageEdit::done(int result)
{
    // Every close, whether by accept, reject or Escape, asks FormCloseQuery first; false keeps the
    // window open.
    if (FormCloseQuery())
        QDialog::done(result);
}
