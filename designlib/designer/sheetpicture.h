#pragma once

#include <QImage>
#include <QString>

// The largest picture of a paper we decode, in megabytes of pixels.
inline constexpr int kSheetPictureAllocationLimitMB = 256;

// The file a paper record's picture path names, when it is a regular file
// inside the paper-picture folder (a relative path is taken from that
// folder, links are followed before the check); empty otherwise.  The path
// comes from design files and catalogues and must not reach anywhere else.
QString ResolveSheetPicturePath(const QString &pictureFolder, const QString &imagePath);

// The decoded picture, or a null image for anything that does not resolve
// or decode within the allocation limit.
QImage LoadSheetPicture(const QString &pictureFolder, const QString &imagePath);
