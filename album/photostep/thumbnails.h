#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QRegularExpression>
#include <QString>

// The photo step's thumbnails: each picture file of a folder drawn into a
// 64 x 64 square, keeping its proportions inside the box that leaves five
// pixels at both ends of its longer side.  Pure functions, safe on any
// thread (they make QImages only).
constexpr int kThumbSide = 64;
constexpr int kThumbMargin = 5;

// The box a picture of width x height takes in the square: the longer side
// 54 pixels from 5 to 59, the shorter in proportion (integer division) and
// centred; a square picture 54 x 54 at (5, 5).  A side that would round to
// nothing keeps one pixel.
QRect ThumbnailBox(int width, int height);

// The thumbnail of one file on white: JPEG, PNG, BMP and GIF through the
// imaging kit (JPEGs shrunk while they decode), icons and metafiles through
// the picture holder.  A null image when the file cannot be read, is no
// picture, is damaged or beyond the readers' limits.
QImage MakeThumbnail(const QString &fileName);

// Whether a file's thumbnail must be drawn with no other picture decoding
// at the same time: a JPEG cut short (no end marker). Its decoder reports
// the damage only through libvips' one message list for the process, which
// decoders on other threads read and clear too.
bool MustDrawAlone(const QString &fileName);

// What stands in a list for a file that gave no thumbnail, so that picture
// i still belongs to name i: a grey crossed box in the same square.
QImage ThumbnailPlaceholder();

// The file masks of the picture formats the album lists ("*.bmp;*.ico;
// ..."), matched without regard to letter case; the masks are tried in
// order and an empty mask list matches nothing.
class FileMasks
{
public:
    explicit FileMasks(const QString &masks = PictureMasks());
    bool MatchesFileMask(const QString &fileName) const;
    static QString PictureMasks();

private:
    QList<QRegularExpression> m_masks;
};
