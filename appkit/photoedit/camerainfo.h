#pragma once

#include <QSize>
#include <QString>

// Puts the camera information (Exif) of the JPEG file from into the JPEG
// file to, written by the editor from the same photo: the pixels of to are
// stored upright, so its orientation becomes 1, and its pixel dimensions
// are those of size.  Nothing happens when either file is no regular JPEG
// file or from has none; false when to could not be rewritten, which then
// stays whole as it was.  Never raises and never prints.
bool KeepCameraInformation(const QString &from, const QString &to, QSize size);
