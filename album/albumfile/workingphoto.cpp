// The album's working photos on the imaging kit.
#include "album/albumfile/workingphoto.h"

#include "appkit/common/messageboxes.h"
#include "platform/core/numbers.h"
#include "platform/core/savefile.h"
#include "platform/graphics/picture.h"
#include "platform/imaging/fileio.h"
#include "platform/imaging/geometry.h"
#include "platform/imaging/qtedge.h"

#include <QFile>
#include <QImageReader>

namespace {

// The kit's quality factor that gives JPEG quality 90.
int workingQualityFactor()
{
    for (int factor = imaging::kDefaultQualityFactor; factor <= 255; ++factor)
        if (imaging::jpegQuality(factor) <= kWorkingPhotoQuality)
            return factor;
    return imaging::kDefaultQualityFactor;
}

// A picture whose size or pixels do not come out, told as a damaged file.
WorkingPhotoError damaged(const QString &source)
{
    return WorkingPhotoError(UnreadablePhotoText(source, imaging::ImagingError(imaging::Failure::Corrupt)));
}

// The camera orientation the picture holder reads from the file's header
// (1 for anything but a JPEG that names one); nothing is decoded here.
int cameraOrientation(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > Picture::MaxFileBytes)
        return 1;
    const QByteArray bytes = file.readAll();
    const PictureKind kind = Picture::kindOf(bytes);
    return kind == PictureKind::Jpeg ? Picture::fromBytes(kind, bytes).orientation() : 1;
}

} // namespace

imaging::Image UprightThumbnail(const QString &path, int width, int height)
{
    const int orientation = cameraOrientation(path);
    // A quarter turn exchanges the sides the stored picture must fit.
    const bool sideways = orientation >= 5 && orientation <= 8;
    return imaging::upright(imaging::thumbnail(path, sideways ? height : width, sideways ? width : height),
                            orientation);
}

QString UnreadablePhotoText(const QString &path, const imaging::ImagingError &error)
{
    try {
        Picture::load(path);
    } catch (const PictureLoadError &holder) {
        return holder.message();
    }
    return PictureLoadError::unreadable(path, error.text()).message();
}

QSize WorkingPhotoSize(QSize natural)
{
    if (natural.width() <= 0 || natural.height() <= 0)
        return {};
    const Extended height =
        Round(static_cast<Extended>(natural.height()) * kWorkingPhotoWidth / natural.width());
    if (height < 1 || height > imaging::kMaxSide ||
        static_cast<qint64>(height) * kWorkingPhotoWidth > imaging::kMaxPixels)
        return {};
    return {kWorkingPhotoWidth, static_cast<int>(height)};
}

namespace {

// The size of the picture in source as it is seen, from its header alone
// for the kit's formats; metafiles and icons come loaded into picture, as
// the pixels the picture holder draws.
QSize NaturalSize(const QString &source, bool kitFormat, Picture &picture)
{
    QSize natural;
    if (kitFormat) {
        natural = QImageReader(source).size();
        if (cameraOrientation(source) >= 5)
            natural.transpose();
    } else {
        try {
            picture = Picture::load(source);
        } catch (const PictureLoadError &error) {
            throw WorkingPhotoError(error.message());
        }
        natural = picture.size();
    }
    if (natural.isEmpty())
        throw damaged(source);
    return natural;
}

} // namespace

QByteArray WorkingPhotoBytes(const QString &source)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        // The picture holder's words for a file that cannot be opened.
        const imaging::ImagingError error(imaging::Failure::FileRead, source);
        throw WorkingPhotoError(UnreadablePhotoText(source, error));
    }
    const bool kitFormat = imaging::sniffFormat(file.read(16)) != imaging::FileFormat::None;
    file.close();
    Picture picture;
    const QSize natural = NaturalSize(source, kitFormat, picture);
    const QSize size = WorkingPhotoSize(natural);
    try {
        imaging::Image pixels;
        // Read before its proportions are judged: a damaged file whose
        // header claims a strip is refused as the damaged file it is.
        if (kitFormat) {
            pixels = UprightThumbnail(source, kWorkingPhotoWidth, imaging::kMaxSide);
        } else {
            const QImage drawn = picture.image();
            if (drawn.isNull())
                throw damaged(source);
            pixels = imaging::fromQImage(drawn);
        }
        if (size.isEmpty())
            throw WorkingPhotoError(
                PictureLoadError::unreadable(
                    source, QStringLiteral("사진의 가로 세로 비율이 너무 커서 사용할 수 없습니다."))
                    .message());
        pixels = imaging::size(pixels, size.width(), size.height(), imaging::SizeMode::Resample);
        return imaging::encode(pixels, imaging::FileFormat::Jpeg, 24, workingQualityFactor());
    } catch (const imaging::ImagingError &error) {
        throw WorkingPhotoError(UnreadablePhotoText(source, error));
    }
}

void SaveWorkingPhoto(const QByteArray &jpeg, const QString &target)
{
    QString reason;
    if (!SaveFileWhole(target, jpeg, &reason))
        throw WorkingPhotoError(FileMessage(QStringLiteral("작업 사진을 쓸 수 없습니다."), target, reason));
}

void WriteWorkingPhoto(const QString &source, const QString &target)
{
    SaveWorkingPhoto(WorkingPhotoBytes(source), target);
}

void WriteCoverPhoto(const QString &source, const QString &target)
{
    // Read as the designer will read the copy, so a file it would refuse
    // is refused now, while the user still sees which one it was.
    Picture picture;
    try {
        picture = Picture::load(source);
    } catch (const PictureLoadError &error) {
        throw WorkingPhotoError(error.message());
    }
    QString reason;
    if (!SaveFileWhole(target, picture.bytes(), &reason))
        throw WorkingPhotoError(
            FileMessage(QStringLiteral("커버 사진을 임시 폴더에 보관할 수 없습니다."), target, reason));
}
