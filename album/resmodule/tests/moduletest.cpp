/*
 * Builds test inputs on disk: the path of the source tree's album modules, files written under a
 * folder with their parent folders made first, and encoded images of known layout. frameBitmap
 * draws a frame to cut into pieces, and jpeg gives a plain JPEG resource.
 */
#include "album/resmodule/tests/moduletest.h"

#include "platform/imaging/fileio.h"
#include "platform/imaging/qtedge.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace moduletest {

QString sourceModules()
{
    // VL_SOURCE_DIR must be defined when this file is compiled, as a string literal it can be
    // joined to.
    return QStringLiteral(VL_SOURCE_DIR "/resources/album");
}

void writeFile(const QString &folder, const QString &relative, const QByteArray &bytes)
{
    const QString path = QDir(folder).filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A file that cannot be opened is skipped without notice, so the failure shows up where the
    // test reads the file.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QByteArray frameBitmap(int width, int height, int border, int corner)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // With width 100 and corner 10, only pixels with x in 0..9 or 90..99 and also y in a
            // corner band are red. Corners are tested before borders, so they win where both hold.
            const bool inCorner = (x < corner || x >= width - corner) && (y < corner || y >= height - corner);
            const bool onBorder = x < border || y < border || x >= width - border || y >= height - border;
            image.setPixel(x, y,
                           inCorner   ? qRgb(255, 0, 0)
                           : onBorder ? qRgb(128, 128, 128)
                                      : qRgb(255, 255, 255));
        }
    return imaging::encode(imaging::fromQImage(image), imaging::FileFormat::Bmp);
}

QByteArray jpeg(int width, int height, unsigned rgb)
{
    QImage image(width, height, QImage::Format_RGB32);
    // QColor::fromRgb ignores the alpha byte, so 0x3366CC fills the image with that opaque colour.
    image.fill(QColor::fromRgb(rgb));
    return imaging::encode(imaging::fromQImage(image), imaging::FileFormat::Jpeg);
}

} // namespace moduletest
