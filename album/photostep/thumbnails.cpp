// Thumbnails of the photo step's pictures, drawn on the scan's worker threads.
#include "album/photostep/thumbnails.h"

#include "album/albumfile/workingphoto.h"
#include "platform/graphics/picture.h"
#include "platform/imaging/fileio.h"
#include "platform/imaging/imagingerror.h"
#include "platform/imaging/qtedge.h"

#include <QFile>
#include <QPainter>
#include <algorithm>
#include <exception>
#include <mutex>

namespace {

QImage blankSquare()
{
    QImage square(kThumbSide, kThumbSide, QImage::Format_RGB32);
    square.fill(Qt::white);
    return square;
}

// The kit's thumbnail fits the 64-pixel square and keeps the picture's
// proportions to the pixel, so its own size places it in the box.
QImage kitThumbnail(const QString &fileName)
{
    const QImage small = imaging::toQImage(UprightThumbnail(fileName, kThumbSide, kThumbSide));
    QImage square = blankSquare();
    QPainter painter(&square);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(ThumbnailBox(small.width(), small.height()), small);
    return square;
}

// Icons and metafiles: the picture holder draws them into the box (a
// metafile as vectors, at the box's size).
QImage heldThumbnail(const QString &fileName)
{
    // The scan draws on several threads; the metafile readers behind the
    // picture holder are not known to be safe side by side, and these
    // pictures are few and small.
    static std::mutex oneAtATime;
    const std::lock_guard<std::mutex> hold(oneAtATime);
    const Picture picture = Picture::load(fileName);
    const QSize size = picture.size();
    if (size.isEmpty())
        return {};
    QImage square = blankSquare();
    QPainter painter(&square);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A metafile's records may draw beyond the frame it declares; the
    // list's margin stays white.
    const QRect box = ThumbnailBox(size.width(), size.height());
    painter.setClipRect(box);
    picture.draw(painter, box);
    return square;
}

} // namespace

QRect ThumbnailBox(int width, int height)
{
    constexpr int side = kThumbSide - 2 * kThumbMargin;
    if (width <= 0 || height <= 0)
        return {};
    if (height < width) {
        const int h = std::max(1, static_cast<int>(qint64(height) * side / width));
        return {kThumbMargin, (kThumbSide - h) / 2, side, h};
    }
    if (width < height) {
        const int w = std::max(1, static_cast<int>(qint64(width) * side / height));
        return {(kThumbSide - w) / 2, kThumbMargin, w, side};
    }
    return {kThumbMargin, kThumbMargin, side, side};
}

QImage MakeThumbnail(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(16);
    file.close();
    try {
        if (imaging::sniffFormat(head) != imaging::FileFormat::None)
            return kitThumbnail(fileName);
        return heldThumbnail(fileName);
    } catch (const std::exception &) {
        // Damaged, truncated, of no kind read here, beyond the readers'
        // limits, or out of memory: the list shows the placeholder.
        return {};
    }
}

bool MustDrawAlone(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 4)
        return false;
    if (imaging::sniffFormat(file.read(16)) != imaging::FileFormat::Jpeg)
        return false;
    file.seek(file.size() - 2);
    return file.read(2) != QByteArray("\xFF\xD9", 2);
}

QImage ThumbnailPlaceholder()
{
    QImage square = blankSquare();
    QPainter painter(&square);
    const QRect box(kThumbMargin, kThumbMargin, kThumbSide - 2 * kThumbMargin - 1,
                    kThumbSide - 2 * kThumbMargin - 1);
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(box);
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomLeft());
    return square;
}

FileMasks::FileMasks(const QString &masks)
{
    for (const QString &mask : masks.split(u';', Qt::SkipEmptyParts))
        m_masks.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(mask.trimmed()),
                                          QRegularExpression::CaseInsensitiveOption));
}

bool FileMasks::MatchesFileMask(const QString &fileName) const
{
    return std::any_of(m_masks.begin(), m_masks.end(),
                       [&](const QRegularExpression &mask) { return mask.match(fileName).hasMatch(); });
}

QString FileMasks::PictureMasks()
{
    // Every picture format the album reads: bitmap, icon, metafile,
    // enhanced metafile, JPEG (two extensions), GIF and PNG.
    return QStringLiteral("*.bmp;*.ico;*.wmf;*.emf;*.jpg;*.jpeg;*.gif;*.png");
}
