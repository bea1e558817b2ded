#pragma once

#include <QString>
#include <QStringList>

// Camera information (Exif) of a JPEG photo as text lines "name=value", one
// per directory entry in the order the file holds them: the first image
// directory and the ones chained to it, the camera-settings, GPS and
// interoperability directories where their pointers stand.

// The kinds of directory whose tag names differ.
enum class ExifKind { Image = 0, Camera = 1, Gps = 2, Interoperability = 3 };

// The entry's name: the table's name for the kind, or "Tag " and the tag in
// four upper-case hexadecimal digits.
QString ExifTagName(ExifKind kind, quint16 tag);

// Appends the lines of fileName to list.  True when the whole structure was
// read; false for anything but a regular JPEG file, for a file without
// camera information, and whenever the reader met damage (the lines read
// before it stay in list).  Never raises and never prints.
bool ReadExifInfo(const QString &fileName, QStringList &list);
