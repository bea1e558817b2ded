/*
 * Maps the kind to a file format and a resource type, reads the resource's bytes from the module,
 * checks that their leading bytes name that format, and decodes them. Only after all of that
 * succeeds does it replace the control's picture, so every failure returns false and leaves the
 * old picture in place.
 */
#include "album/resmodule/resourcepicture.h"

#include "album/resmodule/resourcemodule.h"
#include "appkit/photoedit/picturebox.h"
#include "platform/imaging/fileio.h"
#include "platform/imaging/qtedge.h"

bool LoadResourcePicture(const ResourceModule &module, PictureBox *control, const QString &name,
                         const QString &kind)
{
    imaging::FileFormat format;
    QString type;
    if (kind == QLatin1String("BMP")) {
        format = imaging::FileFormat::Bmp;
        type = QStringLiteral("BITMAP");
    } else if (kind == QLatin1String("JPEG")) {
        format = imaging::FileFormat::Jpeg;
        type = QStringLiteral("JPEG");
    } else {
        return false;
    }
    const auto bytes = module.resource(type, name);
    // Only the first 16 bytes are sniffed. A file holding bitmap bytes under a ".jpg" name is
    // refused here, before any decoding is tried.
    if (!control || !bytes || imaging::sniffFormat(bytes->left(16)) != format)
        return false;
    QImage picture;
    try {
        // A decode failure arrives as ImagingError and is turned into false rather than escaping
        // to the caller.
        picture = imaging::toQImage(imaging::decode(*bytes));
    } catch (const imaging::ImagingError &) {
        return false;
    }
    control->setPicture(picture);
    control->update();
    return true;
}
