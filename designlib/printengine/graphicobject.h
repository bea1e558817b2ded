#pragma once

#include "designlib/printengine/printobject.h"
#include "platform/graphics/metafilepicture.h"

#include <QImage>
#include <memory>

// A picture stretched over its box: a bitmap, owned, or a metafile, shared
// with every other object that draws the same unchanged picture.  In a
// stream a metafile is either the bytes of the WMF or EMF file it came from
// or a recording of our own (RecordedPicture); bytes from a stream never
// reach a platform picture reader.
class TVLPGraphicObject : public TVLPBaseObject
{
public:
    TVLPGraphicObject() : TVLPBaseObject(VLPTypeCode::Graphic) {}
    void Draw(Canvas &canvas, int dpi, const PrintObjectHost *preview, QPoint offset) override;
    // The block, then the picture: a bitmap as the bytes of a BMP file, a
    // metafile behind its length.
    void SaveToStream(ByteWriter &out) override;
    void LoadFromValues(const TVLPExtValueList &list) override;
    // A bitmap's BMP file is bounded by the size its header gives and must
    // decode; a bad one throws StreamReadError.
    void LoadFromOldStream(ByteReader &in) override;
    // The picture that follows the object's value list, of the Kind the list
    // gave; depth counts the recordings this one lies inside.
    void LoadPictureFrom(ByteReader &in, int depth = 0);

    std::int32_t X2 = 0;
    std::int32_t Y2 = 0;
    std::unique_ptr<QImage> Bitmap;
    std::shared_ptr<const MetafilePicture> Metafile;
    std::uint8_t Kind = 0; // 1 bitmap, 0 metafile; set when the object is written
};

// Stretches the bitmap's own colours over rect, as the printer path sends
// pictures (no transparency, no smoothing).
void VLPStretchBitmap(Canvas &canvas, const DeviceRect &rect, const QImage &bitmap);
