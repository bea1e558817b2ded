/*
 * Turns a picture path from a paper record into a file confined to the picture folder, then
 * decodes it under an allocation limit; every failure, from empty input to an unreadable image,
 * yields an empty path or a null image.
 */
#include "designlib/designer/sheetpicture.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

QString ResolveSheetPicturePath(const QString &pictureFolder, const QString &imagePath)
{
    const QString path = imagePath.trimmed();
    if (pictureFolder.isEmpty() || path.isEmpty())
        return {};
    const QString folder = QFileInfo(pictureFolder).canonicalFilePath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    const QString candidate = QDir::isAbsolutePath(path) ? path : QDir(folder).filePath(path);
    const QFileInfo target(QFileInfo(candidate).canonicalFilePath());
    if (target.filePath().isEmpty() || !target.isFile())
        return {};
    const QString resolved = target.filePath();
    // The trailing slash keeps a sibling such as /pics2 from matching the folder /pics; both sides
    // are canonical, so links cannot step outside.
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    if (!resolved.startsWith(prefix))
        return {};
    return resolved;
}

QImage LoadSheetPicture(const QString &pictureFolder, const QString &imagePath)
{
    const QString file = ResolveSheetPicturePath(pictureFolder, imagePath);
    if (file.isEmpty())
        return {};
    QImageReader reader(file);
    reader.setAllocationLimit(kSheetPictureAllocationLimitMB);
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}
