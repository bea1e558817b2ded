#pragma once

#include <QString>
#include <QStringList>
#include <array>

// The album's working INI (MFBLoadImage.ini in the album folder): [Page]
// "1".."12" and [Cover] "1" hold the chosen photos, [Frame] by label of the
// page sheet the frames; [IMAGE] names the interface pictures.

// Album page p (1..12) lies on label kPageLabels[p - 1] of the page sheet:
// down the left column, up the middle one, down the right one.
inline constexpr std::array<int, 12> kPageLabels = {1, 4, 7, 10, 11, 8, 5, 2, 3, 6, 9, 12};
// The page a label (1..12) shows; 0 for any other number.
int PageOfLabel(int label);

// Empties the [Page], [Cover] and [Frame] entries of the working INI in
// albumDir: each key is written with nothing after "=" unless it already
// is.  False when the file could not be written.
bool ClearAlbumEntries(const QString &albumDir);

// A frame name as the album keeps it in [Frame] and in its files: a bare
// file name of the template folder ending in "_.wmf" (the turned frame).
// Anything else, a folder, "..", the list separator or a line break in it,
// is no frame: "".
QString AlbumFrameName(const QString &value);

// The frame list an album file carries: the twelve [Frame] values of the
// working INI in albumDir in page order (labels 1, 4, 7, 10, 11, 8, 5, 2,
// 3, 6, 9, 12), "*" for none, joined with "|".
QString JoinedFrameList(const QString &albumDir);
// The twelve values of a frame list in page order, "" for none.
QStringList SplitFrameValues(const QString &frames);
// Writes twelve values in page order into [Frame] of their labels (each
// through AlbumFrameName).  False when the file could not be written.
bool WriteFrameEntries(const QString &albumDir, const QStringList &byPage);

// Rewrites the working INI in albumDir whole as it is: whether the entries
// an open writes can be written (true without an album folder, where none
// is written).  False with *why (in Korean).
bool RewriteWorkingIni(const QString &albumDir, QString *why);
