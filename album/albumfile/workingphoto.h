#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <stdexcept>

namespace imaging {
class Image;
class ImagingError;
} // namespace imaging

// The album's working photos: each page photo copied at once into a JPEG
// 800 pixels wide, the height in proportion, which step 3 places on its page.

class WorkingPhotoError : public std::runtime_error
{
public:
    explicit WorkingPhotoError(const QString &text) : std::runtime_error(text.toStdString()) {}
    // The sentence the user is shown.
    QString text() const { return QString::fromStdString(what()); }
};

inline constexpr int kWorkingPhotoWidth = 800;
inline constexpr int kWorkingPhotoQuality = 90;

// The working size of a picture of the natural size: 800 × Round(H·800/W),
// halves to the even neighbour.  Empty when no working photo can be made
// of it (a strip one pixel wide would need more pixels than the kit takes).
QSize WorkingPhotoSize(QSize natural);

// A picture file of the imaging kit's formats shrunk to fit width × height
// as it is seen: a JPEG turned as its camera orientation says, by the same
// rule the designer's pictures follow, so a photo taken upright stands
// upright in the thumbnails, the working photo, the page and the print.
// Throws imaging::ImagingError as the kit's thumbnail does.
imaging::Image UprightThumbnail(const QString &path, int width, int height);

// Why the user's picture file at path cannot be taken, naming it, in the
// words both programs use for the pictures the user chooses (the picture
// holder's: a file cut short, damaged, or beyond the limits); the kit's
// own failure where the picture holder finds no fault.
QString UnreadablePhotoText(const QString &path, const imaging::ImagingError &error);

// The cover photo's copy in the temporary folder.  The cover shows the
// chosen photo itself, not a working photo, but like the page photos it is
// kept when it is added, so the cover does not lose it when the file or
// its card goes away before the design step.
inline const QString kCoverPhotoName = QStringLiteral("cover.pic");
// Copies the picture file source to target as the designer takes it,
// replacing target only once it is whole.  Throws WorkingPhotoError with a
// sentence for the user when it cannot be read as a picture or written.
void WriteCoverPhoto(const QString &source, const QString &target);

// The working photo of source as the JPEG bytes its file is to hold,
// upright.  JPEGs are shrunk while they are decoded; metafiles and icons
// come as the pixels the picture holder draws; every decode stays under the
// imaging kit's limits.  Throws WorkingPhotoError with a sentence for the
// user when the file cannot be read or is too large.
QByteArray WorkingPhotoBytes(const QString &source);
// Writes a working photo's bytes to target, replacing an older one only
// once the new one is whole.  Throws WorkingPhotoError when it cannot.
void SaveWorkingPhoto(const QByteArray &jpeg, const QString &target);
// Both of the above: the working photo of source written to target.
void WriteWorkingPhoto(const QString &source, const QString &target);
