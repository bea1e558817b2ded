#include "appkit/photoedit/camerainfo.h"

#include "platform/core/savefile.h"

#include <QFile>
#include <QFileInfo>
#include <exiv2/exiv2.hpp>

namespace {

bool isJpegFile(const QString &path)
{
    QFile file(path);
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly) && file.read(3) == "\xFF\xD8\xFF";
}

// exiv2 reports damage on the standard error stream; here a damaged source
// simply has nothing to give.
class QuietExiv2
{
public:
    QuietExiv2() : m_level(Exiv2::LogMsg::level()) { Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute); }
    ~QuietExiv2() { Exiv2::LogMsg::setLevel(m_level); }
    QuietExiv2(const QuietExiv2 &) = delete;
    QuietExiv2 &operator=(const QuietExiv2 &) = delete;

private:
    Exiv2::LogMsg::Level m_level;
};

} // namespace

bool KeepCameraInformation(const QString &from, const QString &to, QSize size)
{
    if (!isJpegFile(from) || !isJpegFile(to))
        return true;
    QuietExiv2 quiet;
    try {
        auto source = Exiv2::ImageFactory::open(QFile::encodeName(from).toStdString());
        if (!source.get())
            return true;
        source->readMetadata();
        Exiv2::ExifData data = source->exifData();
        if (data.empty())
            return true;
        const auto orientation = data.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
        if (orientation != data.end())
            *orientation = uint16_t(1);
        for (const auto &[key, value] : {std::pair{"Exif.Photo.PixelXDimension", size.width()},
                                         std::pair{"Exif.Photo.PixelYDimension", size.height()}}) {
            const auto dimension = data.findKey(Exiv2::ExifKey(key));
            if (dimension != data.end())
                *dimension = uint32_t(value);
        }
        // The small picture inside shows the photo as it was.
        Exiv2::ExifThumb(data).erase();
        // Rewritten in memory and saved whole: exiv2 would empty the file
        // first and write it again in place, and a full disk would leave
        // the picture cut.
        QFile file(to);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray picture = file.readAll();
        file.close();
        auto target = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte *>(picture.constData()),
                                                static_cast<long>(picture.size()));
        if (!target.get())
            return false;
        target->readMetadata();
        target->setExifData(data);
        target->writeMetadata();
        Exiv2::BasicIo &io = target->io();
        if (io.open() != 0)
            return false;
        QByteArray written(static_cast<qsizetype>(io.size()), Qt::Uninitialized);
        const long read =
            io.read(reinterpret_cast<Exiv2::byte *>(written.data()), static_cast<long>(written.size()));
        io.close();
        return read == written.size() && SaveFileWhole(to, written);
    } catch (const std::exception &) {
        return false;
    }
}
