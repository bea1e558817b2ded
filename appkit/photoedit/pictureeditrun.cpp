#include "appkit/photoedit/pictureeditrun.h"

#include "appkit/photoedit/imageedit.h"
#include "appkit/photoedit/picturebox.h"
#include "platform/graphics/picture.h"
#include "platform/imaging/geometry.h"
#include "platform/imaging/imageview.h"
#include "platform/imaging/imagingerror.h"
#include "platform/imaging/qtedge.h"
#include "platform/ui/dialogkit.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The stored pixels as the camera orientation says the picture is seen, as
// the design shows it: the editor works on what the user sees, and its
// result is stored upright.
imaging::Image oriented(const imaging::Image &image, int orientation)
{
    using namespace imaging;
    switch (orientation) {
    case 2:
        return reverse(image);
    case 3:
        return rotate(image, 18000, true, clWhite);
    case 4:
        return flip(image);
    case 5:
        return rotate(flip(image), 9000, true, clWhite);
    case 6:
        return rotate(image, 9000, true, clWhite);
    case 7:
        return rotate(reverse(image), 9000, true, clWhite);
    case 8:
        return rotate(image, 27000, true, clWhite);
    default:
        return image;
    }
}

bool handOver(TfrmImageEdit &editor, const Picture &picture)
{
    for (const QString &ext : {editor.ImageFormat, QStringLiteral("JPG")})
        QFile::remove(editor.TempDir() + QStringLiteral("$.") + ext);
    QSaveFile out(editor.HandOverFileName());
    if (!out.open(QIODevice::WriteOnly) || out.write(picture.bytes()) != picture.bytes().size() ||
        !out.commit())
        return false;
    try {
        editor.imgBase->load(editor.HandOverFileName());
        if (picture.orientation() != 1)
            editor.imgBase->setPicture(oriented(editor.imgBase->picture(), picture.orientation()));
    } catch (const imaging::ImagingError &) {
        // Metafiles and pictures the kit does not read are edited as the
        // pixels they draw.
        const QImage drawn = picture.image();
        if (drawn.isNull())
            return false;
        editor.OriginalPicture = imaging::fromQImage(drawn);
        editor.imgBase->setPicture(editor.OriginalPicture);
    }
    return true;
}

QString written(const TfrmImageEdit &editor)
{
    return !editor.ResultFileName.isEmpty() && QFileInfo::exists(editor.ResultFileName)
               ? editor.ResultFileName
               : QString();
}

} // namespace

QString EditPictureModal(const Picture &picture, const QString &format, const PictureEditRun &run,
                         bool *handOverFailed)
{
    TfrmImageEdit editor(run.tempDir, run.documentsDir, run.parent);
    editor.ImageFormat = format;
    const bool handed = handOver(editor, picture);
    if (handOverFailed)
        *handOverFailed = !handed;
    if (!handed)
        return {};
    editor.imgSrcImg->setPicture(picture.image());
    // The camera information: from the photo's own file while it is there,
    // else from the bytes the design keeps (handed over unchanged).
    editor.SourceFileName = QFileInfo(run.sourceFile).isFile() ? run.sourceFile : QString();
    editor.CameraInfoFileName =
        editor.SourceFileName.isEmpty() ? editor.HandOverFileName() : editor.SourceFileName;
    editor.MaxUndo = run.maxUndo;
    if (run.hook)
        run.hook(editor);
    DialogKit::runModal(editor);
    return editor.Applied ? written(editor) : QString();
}

QString ApplyQuickPictureCommand(const Picture &picture, const QString &format, int code,
                                 const PictureEditRun &run)
{
    TfrmImageEdit editor(run.tempDir, run.documentsDir, run.parent);
    editor.ImageFormat = format;
    if (!handOver(editor, picture))
        return {};
    editor.QuickCommand = code;
    editor.MaxUndo = run.maxUndo;
    if (run.hook)
        run.hook(editor);
    editor.ApplyQuickCommand();
    return written(editor);
}
