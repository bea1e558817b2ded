#include "album/albumfile/albumfolders.h"
#include "album/albumfile/workingphoto.h"

#include "appkit/common/files.h"
#include "platform/core/inifile.h"
#include "platform/core/savefile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <cerrno>

namespace {

// Our pictures are compiled in under this prefix, one file per [IMAGE] key.
const QString kPictureResources = QStringLiteral(":/album/interface/");
const QString kImageSection = QStringLiteral("IMAGE");
// Our sample frames for the design step's frame picker.
const QString kFrameResources = QStringLiteral(":/album/frames/");

// *error: the system's error number where the folder could not be made.
bool makeFolder(const QString &folder, bool ownerOnly, int *error = nullptr)
{
    const auto fail = [error](int errnum) {
        if (error)
            *error = errnum ? errnum : EIO;
        return false;
    };
    if (folder.isEmpty())
        return true;
    // A relative folder would land wherever the program was started.
    if (!QDir::isAbsolutePath(folder))
        return fail(ENOENT);
    const bool existed = QFileInfo(folder).isDir();
    errno = 0;
    if (!existed && !QDir().mkpath(folder))
        return fail(errno);
    // Working photos and designs are the user's: a folder we make for them
    // is not for other users to read.
    if (!existed && ownerOnly &&
        !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return fail(errno);
    return true;
}

} // namespace

QStringList InterfacePictureKeys()
{
    QStringList keys;
    QDirIterator it(kPictureResources, QDir::Files);
    while (it.hasNext())
        keys.append(QFileInfo(it.next()).completeBaseName());
    keys.sort();
    return keys;
}

QStringList InstallAlbumFiles(const AlbumFolders &folders)
{
    QStringList problems;
    const auto folder = [&](const QString &f, bool ownerOnly) {
        if (!makeFolder(f, ownerOnly))
            problems.append(QStringLiteral("폴더를 만들 수 없습니다: %1").arg(f));
    };
    folder(folders.album, false);
    folder(folders.help, false);
    folder(folders.temp, true);
    folder(folders.image, false);
    folder(folders.templ, false);
    if (!QDir::isAbsolutePath(folders.album) || !QFileInfo(folders.album).isDir())
        return problems;

    const QString pictures = folders.album + kInterfaceFolder;
    folder(pictures, false);
    IniFile ini(folders.album + kWorkingIniName);
    for (const QString &key : InterfacePictureKeys()) {
        const QString name = key + QStringLiteral(".svg");
        const QString target = pictures + name;
        if (!QFile::exists(target)) {
            if (QString why; !CopyFileWhole(kPictureResources + name, target, &why)) {
                problems.append(QStringLiteral("파일을 만들 수 없습니다: %1\n%2").arg(target, why));
                continue;
            }
            QFile::setPermissions(target,
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        }
        if (!ini.valueExists(kImageSection, key) &&
            !ini.writeString(kImageSection, key, kInterfaceFolder + name))
            problems.append(QStringLiteral("파일에 쓸 수 없습니다: %1").arg(ini.fileName()));
    }
    // The sample frames go into the template folder; a file the user has
    // there under the same name is kept.
    if (QDir::isAbsolutePath(folders.templ) && QFileInfo(folders.templ).isDir()) {
        QDirIterator frames(kFrameResources, QDir::Files);
        while (frames.hasNext()) {
            const QString source = frames.next();
            const QString target = folders.templ + QFileInfo(source).fileName();
            if (QFileInfo(target).exists() || QFileInfo(target).isSymLink())
                continue;
            if (QString why; !CopyFileWhole(source, target, &why)) {
                problems.append(QStringLiteral("파일을 만들 수 없습니다: %1\n%2").arg(target, why));
                continue;
            }
            QFile::setPermissions(target,
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        }
    }
    problems.removeDuplicates();
    return problems;
}

QString MakeAlbumTempFolder(const QString &tempDir)
{
    int error = 0;
    if (makeFolder(tempDir, true, &error))
        return {};
    return QStringLiteral("작업 폴더를 만들 수 없습니다: %1\n%2")
        .arg(QDir::toNativeSeparators(tempDir), FileFailureReason(error));
}

QImage InterfacePicture(const QString &albumDir, const QString &key)
{
    if (albumDir.isEmpty())
        return {};
    const IniFile ini(albumDir + kWorkingIniName);
    QString name = ini.readString(kImageSection, key, QStringLiteral(" ")).trimmed();
    if (name.isEmpty())
        return {};
    // Names written by the album's older installers use "\".
    name.replace(u'\\', u'/');
    const QString file = QDir::isAbsolutePath(name) ? name : albumDir + name;
    if (!QFileInfo(file).isFile())
        return {};
    QImageReader reader(file);
    // An interface picture is small; a huge file named here is not one.
    reader.setAllocationLimit(64);
    return reader.read();
}

bool IsAlbumWorkFile(const QString &name, const QString &labelPrefix)
{
    static const QRegularExpression fixed(
        QStringLiteral(R"(^(?:(?:[1-9]|1[0-2])\.jpg|%1|\$\..*|zov.*|\d{14}\.(?:mfb|\$\$\$))$)")
            .arg(QRegularExpression::escape(kCoverPhotoName)),
        QRegularExpression::DotMatchesEverythingOption);
    if (fixed.match(name).hasMatch())
        return true;
    if (labelPrefix.isEmpty())
        return false;
    const QRegularExpression label(QStringLiteral("^") + QRegularExpression::escape(labelPrefix) +
                                   QStringLiteral(R"(_\d{3}\.\$\$\$$)"));
    return label.match(name).hasMatch();
}

int EmptyAlbumTempFolder(const QString &tempDir, const QString &documentsDir, const QString &labelPrefix)
{
    if (!MayEmptyFolder(tempDir, documentsDir))
        return 0;
    int deleted = 0;
    const QDir dir(tempDir);
    for (const QFileInfo &entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        // A link is never followed: only a file of the folder itself goes.
        if (entry.isSymLink() || !IsAlbumWorkFile(entry.fileName(), labelPrefix))
            continue;
        if (QFile::remove(entry.absoluteFilePath()))
            ++deleted;
    }
    return deleted;
}
