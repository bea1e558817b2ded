#include "photosheet/settings/folders.h"

#include "appkit/settings/programsettings.h"

#include <QDir>

PhotoFolders FoldersOf(const PhotoSettings &s, const QString &documentsDir, const QString &baseDirectory)
{
    PhotoFolders f;
    f.DocumentsDir = documentsDir;
    f.BaseDirectory = baseDirectory;
    f.PhotoDir = s.PhotoDir;
    f.PhotoHelpDir = s.PhotoHelpDir;
    f.PhotoTempDir = s.PhotoTempDir;
    f.PhotoImageDir = s.PhotoImageDir;
    f.PhotoTemplateDir = s.PhotoTemplateDir;
    f.PhotoImgTempDir = s.PhotoImgTempDir;
    f.DefaultDesignPath = s.DefaultDesignPath;
    f.ImageSearchDir = s.ImageSearchDir;
    return f;
}

QString ResolveDesignFolder(const QString &stored, const QString &documentsDir)
{
    QString path = ResolveDesignPath(stored, documentsDir);
    // A relative folder would depend on where the program was started.
    if (!QDir::isAbsolutePath(path) || !QDir().mkpath(path)) {
        path = documentsDir + QStringLiteral("Velmora/AppData/Design/");
        QDir().mkpath(path);
    }
    return WithSlash(path);
}

ClipArtPlace ClipArtPlaceOf(int gubun, const QString &clipArtDir, const QString &programParent)
{
    // Only the installation's folder is made: a disc's and the user's own
    // are only looked in.
    const QString path = ClipArtFolderOf(gubun, clipArtDir, programParent);
    return {gubun, path, gubun == 2 ? path : QString()};
}
