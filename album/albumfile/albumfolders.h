#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The album's folders and working files: what the first start puts in place
// (the installer's part), the interface pictures the working INI names, and
// the emptying of the temporary folder.  Folders use "/" and end in "/".

// The working INI in the album folder.
inline const QString kWorkingIniName = QStringLiteral("MFBLoadImage.ini");
// Where our interface pictures are put, under the album folder.
inline const QString kInterfaceFolder = QStringLiteral("Interface/");

struct AlbumFolders
{
    QString album, help, temp, image, templ;
};

// Makes the album folders that are missing (the temporary folder readable by
// its owner only), copies our interface pictures into the album folder and
// names them in the working INI's [IMAGE] section.  Files and keys that
// exist are kept, so pictures the user put there stay.  Answers what could
// not be done, one line each (empty when all is in place).
QStringList InstallAlbumFiles(const AlbumFolders &folders);

// Makes the temporary folder again where it was removed while the program
// runs, as the first start makes it (readable by its owner only).  Answers
// why it could not be made, naming it (empty when it is there).
QString MakeAlbumTempFolder(const QString &tempDir);

// The [IMAGE] keys our pictures fill.
QStringList InterfacePictureKeys();

// The picture an [IMAGE] key of albumDir's working INI names, relative to
// albumDir; a null image when the key, its file or its picture is missing
// (the window then shows no picture rather than stopping).
QImage InterfacePicture(const QString &albumDir, const QString &key);

// True for the names the album writes into its temporary folder: working
// photos ("1.jpg".."12.jpg"), the cover photo's copy ("cover.pic"), the
// photo editor's files ("$." and anything), the frame feature's and the
// album reader's files ("zov..."), temp designs (14 digits, ".mfb" or
// ".$$$") and the page designer's label files (labelPrefix + "_" + three
// digits + ".$$$").
bool IsAlbumWorkFile(const QString &name, const QString &labelPrefix);

// Deletes the album's own files (IsAlbumWorkFile) directly in tempDir;
// anything else there stays.  Nothing at all in an empty, relative, root,
// home or documents folder.  Answers the number of files deleted.
int EmptyAlbumTempFolder(const QString &tempDir, const QString &documentsDir, const QString &labelPrefix);
