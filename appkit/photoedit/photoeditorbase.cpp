#include "appkit/photoedit/photoeditorbase.h"

#include "appkit/common/messageboxes.h"
#include "appkit/photoedit/camerainfo.h"
#include "appkit/photoedit/savedialog.h"
#include "platform/core/numbers.h"
#include "platform/core/savefile.h"
#include "platform/graphics/picture.h"
#include "platform/imaging/geometry.h"
#include "platform/imaging/imageview.h"
#include "platform/imaging/qtedge.h"
#include "platform/imaging/region.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QListWidget>
#include <cerrno>

namespace {

constexpr int kZoomStep = 30;
// How many numbers past a held snapshot name are tried for a free one.
constexpr int kNameTries = 1000;
constexpr int kZoomMin = 10;
constexpr int kZoomMax = 800;

// The hourglass while long work runs.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// "$." and the counter as %.03d: three digits, with a minus sign below zero.
QString snapshotName(int counter)
{
    return QStringLiteral("$.") + (counter < 0 ? "-" : "") +
           QStringLiteral("%1").arg(std::abs(counter), 3, 10, QChar('0'));
}

// Something under a snapshot name that is not a file of ours (a folder, a
// link to one): it is passed over, never deleted.
bool heldByOther(const QString &path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && (info.exists() || info.isSymLink()) && !info.isFile();
}

} // namespace

PhotoEditorBase::PhotoEditorBase(QString tempDir, QString documentsDir, QWidget *parent)
    : QDialog(parent), m_tempDir(std::move(tempDir)), m_documentsDir(std::move(documentsDir)),
      m_saveDialog(std::make_unique<TSaveDialog>())
{
    if (!m_tempDir.isEmpty() && !m_tempDir.endsWith('/'))
        m_tempDir += '/';
    imgBase = new imaging::ImageView(this);
    imgBase->setObjectName("imgBase");
    imgTemp = new imaging::ImageView(imgBase);
    imgTemp->setObjectName("imgTemp");
    imgTemp->hide();
    imgBkGrnd = new imaging::ImageView(imgBase);
    imgBkGrnd->setObjectName("imgBkGrnd");
    imgBkGrnd->hide();
    lstImgEdit = new QListWidget(this);
    lstImgEdit->setObjectName("lstImgEdit");

    connect(imgBase, &imaging::ImageView::pictureChanged, this, [this] {
        dropRegionCopies();
        // A picture changed by a dialog keeps the zoom the buttons show.
        if (imgBase->paintSizeMode() == imaging::PaintSizeMode::Zoom)
            applyZoom();
        pictureChanged();
    });
    connect(imgBase, &imaging::ImageView::regionMarked, this, &PhotoEditorBase::dropRegionCopies);
}

PhotoEditorBase::~PhotoEditorBase()
{
    ClearUndo();
}

void PhotoEditorBase::bindButtons(QWidget *undo, QWidget *zoomIn, QWidget *zoomOut)
{
    m_undoButton = undo;
    m_zoomInButton = zoomIn;
    m_zoomOutButton = zoomOut;
}

void PhotoEditorBase::setUpPictureView()
{
    imgBase->setAutoFloater(false);
    imgBase->setRegionMarkMode(imaging::RegionMarkMode::Rectangle);
    imgBase->setRegionFrameType(2);
    ZoomActualSize();
    lstImgEdit->clear();
    imgBase->setScrollSteps(1000, 1000);
    UpdateUndoButton();
}

// ---- Files ------------------------------------------------------------------

QString PhotoEditorBase::HandOverFileName() const
{
    return tempPath(QStringLiteral("$.$$$"));
}

void PhotoEditorBase::setSaveDialog(std::unique_ptr<TSaveDialog> dialog)
{
    m_saveDialog = std::move(dialog);
}

QString PhotoEditorBase::tempPath(const QString &name) const
{
    // Editor files live only in the caller's own absolute folder.
    if (!QDir::isAbsolutePath(m_tempDir) || !QFileInfo(m_tempDir).isDir())
        return {};
    return m_tempDir + name;
}

imaging::FileFormat PhotoEditorBase::loadedFormat() const
{
    return imaging::keptFormat(imgBase->picture());
}

imaging::FileFormat PhotoEditorBase::keptOrJpeg() const
{
    return ImageFormat == "WMF" ? imaging::FileFormat::Jpeg : loadedFormat();
}

bool PhotoEditorBase::writePicture(const QString &path, imaging::FileFormat format, QString *error,
                                   int bitsPerPixel)
{
    *error = imaging::failureText(imaging::Failure::FileWrite);
    m_writeFailure = *error;
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (info.exists() && (!info.isFile() || !QFile::remove(path)))
        return false;
    if (!imgBase->hasBitmap())
        return false;
    try {
        imaging::save(imgBase->picture(), path, format, bitsPerPixel);
        return true;
    } catch (const imaging::ImagingError &e) {
        *error = e.reason().isEmpty() ? e.text() : e.text() + u'\n' + e.reason();
        m_writeFailure = e.reason().isEmpty() ? e.text() : e.reason();
    } catch (const std::exception &) {
    }
    if (QFileInfo(path).isFile())
        QFile::remove(path);
    return false;
}

bool PhotoEditorBase::writeResult(const QString &extension, imaging::FileFormat format, QString *error)
{
    ResultFileName.clear();
    const QString path = tempPath(QStringLiteral("$.") + extension);
    if (!writePicture(path, format, error))
        return false;
    // A photo keeps its camera information through the edit; the picture
    // is written upright.  Without it the picture itself still comes back.
    if (format == imaging::FileFormat::Jpeg)
        KeepCameraInformation(HandOverFileName(), path, imgBase->picture().rect().size());
    ResultFileName = path;
    return true;
}

void PhotoEditorBase::RunQuickCommand(int code, const QString &caption)
{
    FailureReason.clear();
    runQuick(code, caption);
    // A command that did not run leaves the picture as it was: written as
    // the result, it would be taken for the changed one.
    if (!FailureReason.isEmpty()) {
        ResultFileName.clear();
        return;
    }
    writeQuickResult();
}

void PhotoEditorBase::writeQuickResult()
{
    ResultFileName.clear();
    if (!imgBase->hasBitmap())
        return;
    const imaging::FileFormat format = resultFormat();
    if (ImageFormat == "WMF")
        ImageFormat = QStringLiteral("JPG");
    // An older result of that name is gone first, so the caller never loads it.
    QString error;
    if (!writeResult(resultExtension(), format, &error) && noteFailure(m_writeFailure))
        ShowErrorBox(parentWidget(), QStringLiteral("수정된 이미지를 적용하지 못했습니다.\n") + error);
}

bool PhotoEditorBase::loadIntoBase(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    try {
        setBasePicture(imaging::load(path));
        pictureLoaded();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void PhotoEditorBase::setBasePicture(imaging::Image picture)
{
    // The zoom follows through the view's change signal.
    imgBase->setPicture(std::move(picture));
}

bool PhotoEditorBase::HandOver(const Picture &picture, QString *reason)
{
    for (const QString &ext : {ImageFormat, QStringLiteral("JPG"), QStringLiteral("BMP")}) {
        const QString older = tempPath(QStringLiteral("$.") + ext);
        if (QFileInfo(older).isFile())
            QFile::remove(older);
    }
    FailureReason.clear();
    const QString path = HandOverFileName();
    if (path.isEmpty()) {
        FailureReason = FileFailureReason(ENOENT);
        if (reason)
            *reason = FailureReason;
        return false;
    }
    CheckedSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(picture.bytes()) != picture.bytes().size() ||
        !out.commit()) {
        FailureReason = out.failureReason();
        if (FailureReason.isEmpty())
            FailureReason = imaging::failureText(imaging::Failure::FileWrite);
        if (reason)
            *reason = FailureReason;
        return false;
    }
    try {
        imgBase->load(path);
        if (picture.orientation() != 1) {
            // The file keeps the stored pixels; the revert goes to the
            // picture as it is seen, as the design shows it: the editor
            // works on what the user sees, and its result is stored upright.
            OriginalPicture = imaging::upright(imgBase->picture(), picture.orientation());
            imgBase->setPicture(OriginalPicture);
        }
        pictureLoaded();
    } catch (const imaging::ImagingError &) {
        // Metafiles and pictures the kit does not read are edited as the
        // pixels they draw.
        const QImage drawn = picture.image();
        if (drawn.isNull()) {
            FailureReason = imaging::failureText(imaging::Failure::Processing);
            return false;
        }
        OriginalPicture = imaging::fromQImage(drawn);
        imgBase->setPicture(OriginalPicture);
    }
    return true;
}

// ---- Undo -------------------------------------------------------------------

bool PhotoEditorBase::nameTaken(const QString &name) const
{
    // The oldest entry of a full ring is trimmed before the new file is
    // written: its name is free again.
    const size_t trimmed = UndoList.size() >= size_t(std::max(MaxUndo, 1)) ? 1 : 0;
    for (size_t i = trimmed; i < UndoList.size(); ++i)
        if (UndoList[i]->FileName() == name)
            return true;
    return heldByOther(tempPath(name));
}

bool PhotoEditorBase::PushUndo(const QString &caption)
{
    // The ring's next name; where a live snapshot or something not ours
    // holds it, the numbers after it (past the ring's end if need be), so
    // that no two live snapshots ever share a file.
    const int start = UndoCounter;
    const bool wasWrapped = UndoWrapped;
    if (++UndoCounter > MaxUndo) {
        UndoCounter = 1;
        UndoWrapped = true;
    }
    bool free = !nameTaken(snapshotName(UndoCounter));
    for (int tries = 0; !free && tries < kNameTries; ++tries)
        free = !nameTaken(snapshotName(++UndoCounter));
    if (!free) {
        UndoCounter = start;
        UndoWrapped = wasWrapped;
        lstImgEdit->addItem(caption.trimmed());
        Modified = true;
        return false;
    }
    const QString name = snapshotName(UndoCounter);
    UndoList.push_back(std::make_unique<photoedit::TUndoInfo>(tempPath({}), name));
    const photoedit::TUndoInfo *entry = UndoList.back().get();
    // After a wrap the oldest entry bears the new name: trimming first
    // deletes its file before the new one is written.
    TrimUndo();

    // With no room kept for snapshots the new entry is trimmed at once and
    // nothing is written that no entry would delete.
    const bool kept = !UndoList.empty() && UndoList.back().get() == entry;
    // Undo gives back exactly the picture before the command: the pixels
    // as lossless 24-bit ones, the depth, palette and format beside them.
    QString error;
    const bool written = kept && writePicture(tempPath(name), imaging::FileFormat::Bmp, &error, 24);
    if (written) {
        const imaging::Image &picture = imgBase->picture();
        UndoList.back()->depth = {picture.format(),      picture.bitsPerPixel(), picture.palette(),
                                  picture.xResolution(), picture.yResolution(),  loadedBytes()};
    } else {
        --UndoCounter;
        if (kept)
            UndoList.pop_back();
    }
    lstImgEdit->addItem(caption.trimmed());
    UpdateUndoButton();
    Modified = true;
    return written;
}

void PhotoEditorBase::Undo(bool restore)
{
    if (UndoList.empty())
        return;
    const photoedit::TUndoInfo &last = *UndoList.back();
    if (restore && restoreSnapshot(last))
        imgBase->forceRepaint();
    --UndoCounter;
    UndoList.pop_back();
    if (lstImgEdit->count() > 0)
        delete lstImgEdit->takeItem(lstImgEdit->count() - 1);
    TrimUndo();
    UpdateUndoButton();
}

bool PhotoEditorBase::restoreSnapshot(const photoedit::TUndoInfo &entry)
{
    const QString path = tempPath(entry.FileName());
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    try {
        imaging::Image picture = imaging::load(path);
        const photoedit::SnapshotDepth &depth = entry.depth;
        picture.setFormat(depth.format);
        picture.setBitsPerPixel(depth.bitsPerPixel);
        picture.setPalette(depth.palette);
        picture.setResolution(depth.xResolution, depth.yResolution);
        setLoadedBytes(depth.loadedBytes);
        setBasePicture(std::move(picture));
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void PhotoEditorBase::TrimUndo()
{
    const size_t keep = size_t(std::max(MaxUndo, 0));
    while (UndoList.size() > keep)
        UndoList.erase(UndoList.begin());
}

void PhotoEditorBase::ClearUndo()
{
    while (!UndoList.empty())
        UndoList.pop_back();
    lstImgEdit->clear();
    UpdateUndoButton();
}

void PhotoEditorBase::UpdateUndoButton()
{
    if (m_undoButton)
        m_undoButton->setEnabled(!UndoList.empty());
}

void PhotoEditorBase::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Z && (event->modifiers() & Qt::ControlModifier)) {
        Undo(true);
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- Zoom -------------------------------------------------------------------

void PhotoEditorBase::applyZoom()
{
    // One repaint for the four rectangles.
    const bool repaint = imgBase->autoRepaint();
    imgBase->setAutoRepaint(false);
    SetZoomRects(int(Round(Extended(imgBase->picture().width()) * ZoomPercent / 100)),
                 int(Round(Extended(imgBase->picture().height()) * ZoomPercent / 100)));
    imgBase->setAutoRepaint(repaint);
    UpdateZoomButtons();
}

void PhotoEditorBase::placeFloatingCopy()
{
    // The floating copy covers its region at every zoom, as the picture
    // under it does.
    const imaging::Image &picture = imgBase->picture();
    if (imgBase->hasFloater() && picture.hasRegion())
        imgBase->setFloaterRect(floaterDisplayRect(imaging::regionBounds(picture)));
}

void PhotoEditorBase::ZoomActualSize()
{
    imgBase->setPaintSizeMode(imaging::PaintSizeMode::Normal);
    ZoomPercent = 100;
    placeFloatingCopy();
    UpdateZoomButtons();
}

void PhotoEditorBase::UpdateZoomButtons()
{
    if (m_zoomOutButton)
        m_zoomOutButton->setEnabled(ZoomPercent > kZoomMin);
    if (m_zoomInButton)
        m_zoomInButton->setEnabled(ZoomPercent < kZoomMax);
}

void PhotoEditorBase::SetZoomRects(int width, int height)
{
    const QRect picture = imgBase->picture().rect();
    imgBase->setSrcRect(picture);
    imgBase->setSrcClipRect(picture);
    imgBase->setDstRect(QRect(0, 0, width, height));
    imgBase->setDstClipRect(QRect(0, 0, width, height));
}

void PhotoEditorBase::ZoomIn()
{
    WaitCursor wait;
    imgBase->setPaintSizeMode(imaging::PaintSizeMode::Zoom);
    ZoomPercent = ZoomPercent == 0 ? 100 : std::min(ZoomPercent + kZoomStep, kZoomMax);
    applyZoom();
    placeFloatingCopy();
}

void PhotoEditorBase::ZoomOut()
{
    WaitCursor wait;
    imgBase->setPaintSizeMode(imaging::PaintSizeMode::Zoom);
    ZoomPercent = ZoomPercent == 0 ? 100 : std::max(ZoomPercent - kZoomStep, kZoomMin);
    applyZoom();
    placeFloatingCopy();
}

void PhotoEditorBase::ZoomReal()
{
    WaitCursor wait;
    ZoomActualSize();
}

// ---- Original, save a copy, close ----------------------------------------

void PhotoEditorBase::ReturnToOriginal()
{
    ClearUndo();
    // The picture goes back whole: no region, no floating or background copy.
    dropRegionCopies();
    if (!OriginalPicture.isNull())
        setBasePicture(OriginalPicture);
    else if (!loadIntoBase(HandOverFileName()))
        ShowErrorBox(this, "Error: " + imaging::failureText(imaging::Failure::FileRead));
}

void PhotoEditorBase::SaveCopy()
{
    TSaveDialog &dialog = *m_saveDialog;
    dialog.InitialDir = m_documentsDir;
    dialog.DefaultExt = ImageFormat == "WMF" ? QStringLiteral("JPG") : ImageFormat;
    const imaging::FileFormat format = copyFormat();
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
    if (target.exists() && !AskYesNoBox(this, "이미 '" + target.fileName() + "' 파일이 있습니다.  " +
                                                  "기존 파일을 이 파일로 바꾸시겠습니까?"))
        return;
    try {
        WaitCursor wait;
        imaging::save(imgBase->picture(), dialog.FileName, format);
    } catch (const std::exception &e) {
        // The kit's text first, then the file and, when the system said, why.
        const auto *kit = dynamic_cast<const imaging::ImagingError *>(&e);
        ShowErrorBox(this, FileMessage("Error: " + (kit ? kit->text() : QString::fromLocal8Bit(e.what())),
                                       dialog.FileName, kit ? kit->reason() : QString()));
    }
}

bool PhotoEditorBase::FormCloseQuery()
{
    // Nothing to apply, or nothing that could be written.
    if (!Modified || !imgBase->hasBitmap()) {
        Applied = false;
        return true;
    }
    const int answer = AskYesNoCancelBox(this, QStringLiteral("수정된 이미지를 적용하시겠습니까?"));
    Applied = answer == 1;
    if (answer != 1)
        return answer != 3;

    imaging::FileFormat format = resultFormat();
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
    QString error;
    bool written;
    {
        WaitCursor wait;
        written = writeResult(resultExtension(), format, &error);
    }
    if (!written) {
        // The caller would otherwise load an older result: say so and stay.
        Applied = false;
        ShowErrorBox(this, QStringLiteral("수정된 이미지를 적용하지 못했습니다.\n") + error);
        return false;
    }
    return true;
}

void PhotoEditorBase::done(int result)
{
    if (FormCloseQuery())
        QDialog::done(result);
}
