// The photo step's thumbnails in the mutation fuzzing loop: each input is a
// picture file (JPEG, PNG, GIF, BMP through the imaging kit and its own BMP
// reader, icons and metafiles through the picture holder) drawn into its
// 64-pixel square as the thumbnail thread draws it.

#include "album/photostep/thumbnails.h"
#include "platform/graphics/tests/samplemetafiles.h"
#include "platform/graphics/tests/samplepictures.h"
#include "platform/imaging/fileio.h"
#include "platform/imaging/qtedge.h"
#include "tools/fuzz/targets.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

namespace {

QImage samplePhoto(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height, Qt::red);
    painter.fillRect(width / 2, height / 3, width / 2, height / 3, Qt::blue);
    return image;
}

std::vector<QByteArray> thumbnailSeeds()
{
    const QImage wide = samplePhoto(40, 10);
    const QImage tall = samplePhoto(9, 30);
    // The kit's own writers for the BMP (8 and 24 bits) and the JPEG.
    const imaging::Image kitWide = imaging::fromQImage(wide);
    return {
        imaging::encode(kitWide, imaging::FileFormat::Jpeg),
        imaging::encode(kitWide, imaging::FileFormat::Bmp, 24),
        imaging::encode(kitWide, imaging::FileFormat::Bmp, 8),
        samplepictures::encoded(tall, "png"),
        samplepictures::encoded(tall, "jpeg", true),
        samplepictures::encoded(samplePhoto(16, 16), "ico"),
        samplepictures::redGif(),
        samplemetafiles::redSquareWmf(),
        samplemetafiles::redSquareEmf(),
    };
}

bool runThumbnail(const QByteArray &input)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(input) != input.size())
            return false;
    }
    const QImage thumbnail = MakeThumbnail(path);
    if (thumbnail.isNull())
        return false;
    if (thumbnail.size() != QSize(kThumbSide, kThumbSide))
        throw FuzzFinding{"a thumbnail is not the list's square"};
    // Outside its box a picture never draws: the margin stays white.
    for (const QPoint corner : {QPoint(0, 0), QPoint(kThumbSide - 1, 0), QPoint(0, kThumbSide - 1),
                                QPoint(kThumbSide - 1, kThumbSide - 1)})
        if (thumbnail.pixel(corner) != qRgb(255, 255, 255))
            throw FuzzFinding{"a thumbnail drew outside its box"};
    return true;
}

} // namespace

std::vector<FuzzTarget> albumThumbnailFuzzTargets()
{
    // Each input decodes a picture through libvips, which the sanitizer
    // build slows most: one in eight iterations keeps the whole loop within
    // its time.
    return {{"albumthumbnail", thumbnailSeeds, runThumbnail, 8}};
}
