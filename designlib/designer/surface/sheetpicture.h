#pragma once

#include <QImage>
#include <QString>

// The largest picture of a paper we decode, in megabytes of pixels.
inline constexpr int kSheetPictureAllocationLimitMB = 256;

// The file a paper record's picture path names: its file name (what follows
// the last "\\" or "/") in the paper-picture folder, when that is a regular
// file there once links are followed; empty otherwise.  The path comes from
// design files and catalogues and must not reach anywhere else.
QString ResolveSheetPicturePath(const QString &pictureFolder, const QString &imagePath);

// The decoded picture, or a null image for anything that does not resolve
// or decode within the allocation limit.
QImage LoadSheetPicture(const QString &pictureFolder, const QString &imagePath);
