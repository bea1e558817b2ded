#pragma once

#include "platform/graphics/picture.h"

#include <QPoint>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// What the programs' main windows share about picture files: the save
// dialog's filter and the editor's type by a picture's kind, the picture file a designer takes
// when it is dropped, and the "save picture" course.

struct PictureSaveFilter
{
    QString ext;    // the dialog's default extension, "BMP"
    QString filter; // "Bitmaps (*.bmp)|*.bmp|"
};

// The save dialog's extension and filter for a picture of that kind; none
// for a kind without a file of its own.
std::optional<PictureSaveFilter> PictureSaveFilterOf(PictureKind kind);

// The type a photo editor takes a picture of that kind as, which names its
// result: "BMP", "WMF", "JPG" or "GIF"; empty for any other kind (the result
// is then "$." with no extension).
QString EditorFormatOf(PictureKind kind);

// "Name (*.x)|*.x|" as a Qt name filter list ("Name (*.x)").
QString QtNameFilters(const QString &filter);

// Whether a file dropped on a designer is a picture it takes: the three
// characters after the extension's dot, upper-cased, are BMP, JPG, GIF, ICO,
// EMF or WMF.  A "photo.jpeg" is read as "JPE" and stays out, as always.
bool IsDroppablePictureFile(const QString &fileName);

// The drop point in the viewport's client pixels: the mouse cursor's
// place, or what a test set.
QPoint DropPointIn(const QWidget *viewport);
// Null puts the cursor back.
void SetDropPointSource(std::function<QPoint()> source);

// The save-picture dialog: answers the chosen name, empty when cancelled.
// Tests put a runner of their own in place; null puts the real dialog back.
using PictureSaveDialogRunner =
    std::function<QString(QWidget *parent, const QString &filter, const QString &defaultSuffix)>;
void SetPictureSaveDialogRunner(PictureSaveDialogRunner runner);

// Writes the picture's bytes, in its own format, to fileName: whole into a
// file beside it, then renamed over the old one, so a failed write leaves
// the old file as it was.  False with the reason in *error.
bool WritePictureFile(const Picture &picture, const QString &fileName, QString *error);

// Before a window metafile is turned or edited: the question whether it may
// become a JPEG picture.  True when the user agrees.
bool ConfirmMetafileBecomesJpeg(QWidget *parent);

// "Save picture": the dialog with the picture kind's filter (fallback for
// a kind without one), the question before an existing file is replaced,
// the picture written whole; a failed write is said in an error box.
// Answers whether a file was written.
bool SavePictureAs(QWidget *parent, const Picture &picture, const PictureSaveFilter &fallback);
