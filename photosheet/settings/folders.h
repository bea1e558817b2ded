#pragma once

#include "photosheet/settings/photosettings.h"

#include <QString>

// The folders the program works in, as the settings name them and start-up
// makes them: the data folders of the settings key, the documents and base
// folders, and the design folder resolved.  Folders use "/" and end in "/".
struct PhotoFolders
{
    QString DocumentsDir;
    QString BaseDirectory;
    QString PhotoDir, PhotoHelpDir, PhotoTempDir, PhotoImageDir, PhotoTemplateDir, PhotoImgTempDir;
    QString DefaultDesignPath;
    QString ImageSearchDir;
};

// The settings' folders with the documents and base folders; the design
// folder as stored, for ResolveDesignFolder.
PhotoFolders FoldersOf(const PhotoSettings &s, const QString &documentsDir, const QString &baseDirectory);

// The design folder made: the stored one with the documents alias resolved,
// or the documents folder's own design folder when that cannot be made.
QString ResolveDesignFolder(const QString &stored, const QString &documentsDir);

// Where the clip-art tool looks.  Gubun: 0 not chosen, 1 a disc's folder,
// 2 beside the installation, 3 a folder the user chose.  Path is the folder
// the tool requires and its picture dialog starts in; Folder the one
// start-up makes (only the installation's).
struct ClipArtPlace
{
    int Gubun = 0;
    QString Path;
    QString Folder;
};

// The place the settings name; programParent is the installation's parent
// folder (ClipArtParentOf), ending in "/".
ClipArtPlace ClipArtPlaceOf(int gubun, const QString &clipArtDir, const QString &programParent);
