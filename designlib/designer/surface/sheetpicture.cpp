/*
 * Finds a paper record's picture inside the paper-picture folder and decodes it. LoadSheetPicture
 * reads only a path that ResolveSheetPicturePath returned, and every failure ends in an empty path
 * or a null image rather than an error.
 */
#include "designlib/designer/surface/sheetpicture.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>

QString ResolveSheetPicturePath(const QString &pictureFolder, const QString &imagePath)
{
    // Files name the picture with the folders of the machine they were
    // made on ("C:\...\sheet.bmp"): only the file name counts.
    const QString trimmed = imagePath.trimmed();
    // lastIndexOf gives -1 when a separator is missing, so max plus one is 0 and a bare name is
    // kept whole; "C:\pics\a.bmp" yields "a.bmp".
    const QString name = trimmed.mid(
        std::max(trimmed.lastIndexOf(QLatin1Char('\\')), trimmed.lastIndexOf(QLatin1Char('/'))) + 1);
    if (pictureFolder.isEmpty() || name.isEmpty() || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        return {};
    const QString folder = QFileInfo(pictureFolder).canonicalFilePath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    const QString candidate = QDir(folder).filePath(name);
    const QFileInfo target(QFileInfo(candidate).canonicalFilePath());
    if (target.filePath().isEmpty() || !target.isFile())
        return {};
    const QString resolved = target.filePath();
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    // Both paths are canonical with links followed, so a link leading out of the folder fails
    // here; the added slash stops a sibling folder whose name merely starts alike.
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
