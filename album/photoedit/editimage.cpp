/*
 * Builds the album photo editor's window, keeps its status line in step with the picture, and
 * picks the format of the result file. The constructor loads both resource modules and builds and
 * wires the controls before the picture view is set up. The first non-spontaneous show queues
 * CommandCode, so the command runs over the window once it is standing. pictureLoaded and
 * pictureChanged recompute the memory figure that UpdateStatus shows. SaveAsBitmap is set while
 * frame previews are made and switches the result to BMP; the next show clears it.
 */
#include "album/photoedit/editimage.h"

#include "appkit/common/messageboxes.h"
#include "appkit/photoedit/picturebox.h"
#include "platform/core/numbers.h"
#include "platform/imaging/imageview.h"
#include "platform/imaging/region.h"

#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStackedWidget>
#include <QToolButton>

TfrmEditImage::TfrmEditImage(QString tempDir, QString documentsDir, QString resourceDir, QWidget *parent)
    : PhotoEditorBase(std::move(tempDir), std::move(documentsDir), parent),
      m_resourceDir(std::move(resourceDir))
{
    // Both modules are loaded from the resource folder before any control is built, because the
    // menu pictures and the frames are read from them.
    FrameModule = ResourceModule::load(m_resourceDir, QStringLiteral("QuillMark_Kor_IEdit"));
    PictureModule = ResourceModule::load(m_resourceDir, QStringLiteral("QuillMark_Kor"));
    setObjectName("frmEditImage");
    setWindowTitle(QStringLiteral("이미지 편집"));
    createControls();
    connectControls();
    // The undo and zoom buttons exist only after createControls, so the binding has to follow it.
    bindButtons(tbUndo, tbZoomIn, tbZoomOut);

    // The 3/4 size becomes the window's restored size behind the maximized state. For example, a
    // 1920x1080 screen gives 1440x810.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        resize(MulDiv(screen->size().width(), 3, 4), MulDiv(screen->size().height(), 3, 4));
    setWindowState(windowState() | Qt::WindowMaximized);
    setSizeGripEnabled(true);

    setUpPictureView();
    // Region marking starts with the rectangle tool, and the frame type is whatever the view
    // already has.
    SavedRegionTool = int(imaging::RegionMarkMode::Rectangle);
    SavedRegionFrame = imgBase->regionFrameType();
    Dragging = false;
    FrameListOpen = false;
    UpdateStatus();
}

TfrmEditImage::~TfrmEditImage() = default;

void TfrmEditImage::setSourcePicture(const Picture &picture)
{
    // A copy is kept because the frame previews are built from it later; the small preview only
    // shows its image.
    m_source = picture;
    imgSrcImg->setPicture(picture.image());
}

// ---- Show, resize -----------------------------------------------------------

void TfrmEditImage::showEvent(QShowEvent *event)
{
    PhotoEditorBase::showEvent(event);
    // Spontaneous shows, such as restoring a minimized window, skip this setup, so the command
    // never runs twice.
    if (event->spontaneous())
        return;
    SaveAsBitmap = false;
    UpdateStatus();
    // The command runs once the window stands, so its dialog opens over it.
    if (CommandCode != 0)
        QMetaObject::invokeMethod(
            this, [this] { ExecuteCommand(CommandCode); }, Qt::QueuedConnection);
    centreMenuPanel();
    QWidget *const groups[] = {pnL2_1, pnL2_2, pnL2_3, pnL2_4};
    // Each sub group whose height is not 29 is toggled once.
    for (int i = 0; i < 4; ++i)
        if (groups[i]->height() != 29)
            toggleSubGroup(i);
    btnSrcImg->setChecked(true);
    pgInfo->setCurrentWidget(tbSrcImg);
}

void TfrmEditImage::resizeEvent(QResizeEvent *event)
{
    PhotoEditorBase::resizeEvent(event);
    centreMenuPanel();
}

void TfrmEditImage::centreMenuPanel()
{
    // The panel is centred horizontally over the window's width and keeps its vertical position.
    // This is also called on resize and when a command sets its title.
    pnMenu->move((width() - pnMenu->width()) / 2, pnMenu->y());
    pnMenu->update();
}

// ---- Picture state ----------------------------------------------------------

namespace {

// The picture's size in memory as a device-independent bitmap: rows of
// whole 32-bit words.
qint64 memoryBytes(const imaging::Image &picture)
{
    // Each row is rounded up to whole 32-bit words. For example, a width of 101 at 24 BPP gives
    // (2424 + 31) / 32 * 4 = 304 bytes per row, and 100 rows give 30400 bytes.
    const qint64 stride = (qint64(picture.width()) * picture.bitsPerPixel() + 31) / 32 * 4;
    return stride * picture.height();
}

} // namespace

void TfrmEditImage::pictureLoaded()
{
    m_loadedBytes = memoryBytes(imgBase->picture());
    UpdateStatus();
}

void TfrmEditImage::pictureChanged()
{
    const imaging::Image &picture = imgBase->picture();
    // Each scroll step is a fifth of the picture plus one, so it is never 0. A 500-pixel width
    // gives 101. The steps are only set again when they differ.
    const int h = picture.width() / 5 + 1, v = picture.height() / 5 + 1;
    if (imgBase->hScrollStep() != h || imgBase->vScrollStep() != v)
        imgBase->setScrollSteps(h, v);
    // The figure follows the picture as it is now: a frame, a new depth or
    // a crop changes what it takes in memory.  A picture that came from no
    // file keeps saying so.
    if (m_loadedBytes != 0)
        m_loadedBytes = memoryBytes(picture);
    UpdateStatus();
}

void TfrmEditImage::UpdateStatus()
{
    const imaging::Image &picture = imgBase->picture();
    QStringList parts;
    parts << QStringLiteral("%1 X %2  %3 BPP")
                 .arg(picture.width())
                 .arg(picture.height())
                 .arg(picture.bitsPerPixel());
    // A figure of 0 stands for a picture that came from no file.
    parts << (m_loadedBytes == 0 ? QStringLiteral("File Not Saved")
                                 : QString::number(m_loadedBytes) + " bytes,MEMORY");
    const bool region = picture.hasRegion();
    if (region) {
        const QRect r = imaging::regionBounds(picture);
        // The right and bottom values are left + width and top + height, so they lie one pixel
        // past the region.
        parts << QStringLiteral("(%1,%2)-(%3,%4)")
                     .arg(r.left())
                     .arg(r.top())
                     .arg(r.left() + r.width())
                     .arg(r.top() + r.height());
    } else {
        parts << QStringLiteral("NO REGION");
    }
    lblStatus->setText(parts.join(QStringLiteral("  ")));
    // Cutting needs a marked region, so both the tool button and the crop label (Tag 35) follow
    // it.
    tbCut->setEnabled(region);
    if (QLabel *crop = MenuLabel(35))
        crop->setEnabled(region);
}

// ---- Result files -------------------------------------------------------------

imaging::FileFormat TfrmEditImage::resultFormat() const
{
    // The BMP choice made for frame previews overrides the kept format.
    return SaveAsBitmap ? imaging::FileFormat::Bmp : keptOrJpeg();
}

QString TfrmEditImage::resultExtension() const
{
    return SaveAsBitmap ? QStringLiteral("BMP") : ImageFormat;
}

// RunCommand runs the command directly instead of through the queued call in showEvent, so it
// works without showing the window, and then writes the result file.
void TfrmEditImage::RunCommand()
{
    ExecuteCommand(CommandCode);
    writeQuickResult();
}

void TfrmEditImage::runQuick(int code, const QString &caption)
{
    CommandCode = code;
    CommandCaption = caption;
    AutoRun = true;
    ExecuteCommand(code);
    // The caption and AutoRun are cleared afterwards, so later commands are named by their own
    // labels again.
    CommandCaption.clear();
    AutoRun = false;
}
