// The album photo editor's frames: the list of frame previews that slides in
// beside the picture, and framing the picture with the chosen one.
#include "album/photoedit/editimage.h"

#include "appkit/common/messageboxes.h"
#include "platform/core/tcolor.h"
#include "platform/imaging/fileio.h"
#include "platform/imaging/geometry.h"
#include "platform/imaging/imageview.h"
#include "platform/imaging/qtedge.h"

#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

using imaging::Image;

namespace {

// This is the frame panel's open width: tmrDspTimer grows it 1 pixel per tick until it reaches
// this value.
constexpr int kPanelWidth = 250;
// Non-bitmap source pictures are brought to this size before they are framed.
const QSize kThumbnail(220, 200);
// This is the size of one list item. createBody declares its own copy as the list's icon size, so
// the two must stay equal.
const QSize kFrameItem(222, 202);

// A preview as the list keeps it: scaled into the item, whatever its own size.
QIcon itemIcon(const Image &preview)
{
    QImage item(kFrameItem, QImage::Format_RGB32);
    item.fill(Qt::white);
    // The preview is scaled into the item while keeping its ratio and then centred on white. For
    // example, a 400x200 preview becomes 222x111 and is drawn at y = (202 - 111) / 2 = 45.
    const QImage shown =
        imaging::toQImage(preview).scaled(kFrameItem, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter(&item).drawImage(
        QPoint((item.width() - shown.width()) / 2, (item.height() - shown.height()) / 2), shown);
    return QIcon(QPixmap::fromImage(item));
}

} // namespace

QString TfrmEditImage::writeWorkFile(const QString &name, const Image &image)
{
    const QString path = tempPath(name);
    // An empty path, meaning there is no temporary folder, fails the same way a write failure
    // does.
    if (path.isEmpty())
        throw imaging::ImagingError(imaging::Failure::FileWrite, name);
    const QFileInfo info(path);
    // An old file is removed first so the BMP is written whole. A folder with that name, or a file
    // that cannot be removed, throws.
    if (info.exists() && (!info.isFile() || !QFile::remove(path)))
        throw imaging::ImagingError(imaging::Failure::FileWrite, path);
    imaging::save(image, path, imaging::FileFormat::Bmp);
    return path;
}

Image TfrmEditImage::sourcePixels() const
{
    try {
        // The source's own bytes are preferred; when they cannot be decoded, the image the Picture
        // holds is used instead.
        return imaging::decode(m_source.bytes());
    } catch (const imaging::ImagingError &) {
        return imaging::fromQImage(m_source.image());
    }
}

std::vector<LoadedFrame> TfrmEditImage::OfferedFrames() const
{
    std::vector<LoadedFrame> offered;
    // Frames that LoadFrame cannot read are left out without a message.
    for (int id : FrameStringIds(FrameModule))
        if (auto frame = LoadFrame(FrameModule, *FrameModule.string(id)))
            offered.push_back(std::move(*frame));
    return offered;
}

void TfrmEditImage::InsertFrameClick()
{
    // Whether there is any frame to offer is known before anything is asked.
    std::vector<LoadedFrame> offered = OfferedFrames();
    // The question is asked only when there are frames and the source is not a bitmap; answering
    // no leaves the list as it was.
    if (!offered.empty() && m_source.kind() != PictureKind::Bitmap &&
        !AskYesNoBox(this,
                     QStringLiteral("현재 수정중인 이미지는 BMP 형식이 아닙니다.\r\n"
                                    "수정된 이미지를 적용하게 되면 이미지 형식이 BMP 형식으로 변경됩니다.\r\n"
                                    "BMP 이미지 형식으로 변경하여 적용하시겠습니까?")))
        return;
    // The list and Frames are rebuilt together so that a list row is always the index into Frames
    // that ChooseFrame receives.
    lstEditImg->clear();
    Frames.clear();
    for (LoadedFrame &record : offered) {
        const auto preview = MakeFramePreview(record);
        // A frame whose preview fails gets neither a list row nor a Frames entry, which keeps the
        // two aligned.
        if (!preview)
            continue;
        Frames.push_back(std::move(record));
        lstEditImg->addItem(new QListWidgetItem(itemIcon(*preview), Frames.back().inform.BitmapName()));
        lstEditImg->scrollToItem(lstEditImg->item(lstEditImg->count() - 1));
    }
    // The preview work files are removed once all previews have been made.
    for (const char *name : {"zov04.bmp", "zov11.bmp"})
        if (const QString path = tempPath(QLatin1String(name)); QFileInfo(path).isFile())
            QFile::remove(path);
    // With no frames, a closed panel stays closed; an open panel carries on to the timer, which
    // slides it shut because FrameListOpen is true.
    if (Frames.empty()) {
        ShowErrorBox(this, QStringLiteral("사용할 수 있는 액자가 없습니다."));
        if (!FrameListOpen)
            return;
    }
    // The list and its button stay hidden while the panel slides. tmrDspTimer opens or closes the
    // panel depending on FrameListOpen.
    lstEditImg->hide();
    btnCloseDsp->hide();
    tmrDsp->setInterval(1);
    tmrDsp->start();
}

bool TfrmEditImage::MakeSourceThumbnail(const Picture &picture)
{
    const QString path = tempPath(QStringLiteral("zov04.bmp"));
    Image thumbnail;
    try {
        // Metafiles are drawn onto a white 220x200 image, and JPEGs are decoded and resampled to
        // that size. Any other kind gives false without writing a file.
        if (picture.kind() == PictureKind::Metafile) {
            QImage drawn(kThumbnail, QImage::Format_RGB32);
            drawn.fill(Qt::white);
            QPainter painter(&drawn);
            picture.draw(painter, QRect(QPoint(0, 0), kThumbnail));
            painter.end();
            thumbnail = imaging::fromQImage(drawn);
        } else if (picture.kind() == PictureKind::Jpeg) {
            thumbnail = imaging::size(imaging::decode(picture.bytes()), kThumbnail.width(),
                                      kThumbnail.height(), imaging::SizeMode::Resample);
        } else {
            return false;
        }
        writeWorkFile(QStringLiteral("zov04.bmp"), thumbnail);
    } catch (const imaging::ImagingError &) {
        // The preview is then made from an empty photo.
    }
    // Success is judged by whether the work file exists, not by whether the code above ran.
    return QFileInfo(path).isFile();
}

std::optional<Image> TfrmEditImage::MakeFramePreview(const LoadedFrame &record)
{
    try {
        Image photo;
        if (m_source.kind() == PictureKind::Bitmap) {
            photo = sourcePixels();
        } else {
            // Setting this makes resultFormat and resultExtension answer BMP for the rest of this
            // showing.
            SaveAsBitmap = true;
            // When no thumbnail file can be made, a white image of the thumbnail size is framed
            // instead.
            photo = MakeSourceThumbnail(m_source)
                        ? imaging::load(tempPath(QStringLiteral("zov04.bmp")))
                        : imaging::blankImage(kThumbnail.width(), kThumbnail.height(), clWhite);
        }
        const Image framed = ComposeFrame(record.bitmap, photo, record.points);
        // The framed image goes through zov11.bmp into imgTemp, and the preview is the picture
        // imgTemp loaded from it.
        imgTemp->load(writeWorkFile(QStringLiteral("zov11.bmp"), framed));
        return imgTemp->picture();
    } catch (const imaging::ImagingError &) {
        return std::nullopt;
    }
}

void TfrmEditImage::ApplyFrame(const ResourceModule &module, int index)
{
    // An index outside Frames, such as the -1 that row() gives for an unknown item, is rejected.
    if (index < 0 || size_t(index) >= Frames.size())
        throw imaging::ImagingError(imaging::Failure::InvalidParameter);
    const LoadedFrame &frame = Frames[size_t(index)];
    // The frame's bitmap is taken from the module again, as the list showed it.
    const auto bitmap = module.resource(QStringLiteral("BITMAP"), frame.inform.BitmapName());
    // The module's bitmap replaces the copy kept in Frames; if the module lacks it, the kept copy
    // is used. It must have the same size as the one the points were made for.
    const Image f = bitmap ? imaging::decode(*bitmap) : frame.bitmap;
    if (f.rect().size() != frame.bitmap.rect().size())
        throw imaging::ImagingError(imaging::Failure::InvalidParameter);
    // The current picture is written to zov.bmp, read back, framed, and written to the same path,
    // which is then loaded into the view.
    const QString path = writeWorkFile(QStringLiteral("zov.bmp"), imgBase->picture());
    const Image photo = imaging::load(path);
    const Image framed = ComposeFrame(f, photo, frame.points);
    writeWorkFile(QStringLiteral("zov.bmp"), framed);
    // From here the picture is a bitmap: snapshots and the result are written as one.
    if (!loadIntoBase(path))
        throw imaging::ImagingError(imaging::Failure::FileRead, path);
}

void TfrmEditImage::ChooseFrame(int index)
{
    // The frame is applied as a named command that reports silently; failures thrown by ApplyFrame
    // end up in runCommand.
    runCommand(QStringLiteral("액자 삽입하기"), {true, Report::Silent},
               [this, index] { ApplyFrame(FrameModule, index); });
    imgBase->forceRepaint();
}

void TfrmEditImage::tmrDspTimer()
{
    // setFixedWidth sets both the minimum and the maximum width, so minimumWidth reads back the
    // panel's current width. Opening takes 250 ticks of 1 ms, or longer if the event loop is
    // slower.
    if (!FrameListOpen) {
        pnLstFrame->setFixedWidth(pnLstFrame->minimumWidth() + 1);
        if (pnLstFrame->minimumWidth() >= kPanelWidth) {
            lstEditImg->show();
            btnCloseDsp->show();
            FrameListOpen = true;
            tmrDsp->stop();
            // The list is shown and focused only once the panel is fully open.
            lstEditImg->setFocus();
        }
    } else {
        // Closing shrinks the panel by 1 pixel per tick until its width is 0.
        pnLstFrame->setFixedWidth(pnLstFrame->minimumWidth() - 1);
        if (pnLstFrame->minimumWidth() <= 0) {
            FrameListOpen = false;
            tmrDsp->stop();
        }
    }
}

void TfrmEditImage::btnCloseDspClick()
{
    // This starts the same slide as InsertFrameClick; since the panel is open, the timer closes
    // it.
    lstEditImg->hide();
    btnCloseDsp->hide();
    tmrDsp->setInterval(1);
    tmrDsp->start();
}
