#include "designlib/printengine/graphicobject.h"

#include "designlib/printengine/pagepictures.h"
#include "designlib/printengine/recordedpicture.h"
#include "platform/core/bytestream.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/windowsmetafile.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <cmath>
#include <cstdlib>

namespace {

// Screen copies of pictures drawn for a host without pictures of its
// own, kept for the process (bounded as a document's are).
PagePictures &processPictures()
{
    static PagePictures pictures;
    return pictures;
}

// The bitmap as the screen page records it. A page for the screen is a
// QPicture, which keeps each picture it is given as PNG bytes and decodes
// them at every paint: a photo of many megapixels there would cost seconds
// to record and to show, for detail no zoom reaches. Such a picture goes in
// at the largest size the page is shown at (the preview's largest zoom on
// this screen), made once for every label that shows it and kept with the
// document's pictures; printers, and pictures no larger, get the bitmap
// itself.
QImage screenBitmap(Canvas &canvas, const DeviceRect &rect, const QImage &bitmap, const PrintObjectHost *host)
{
    const QPaintDevice *device = canvas.painter().device();
    if (!device || device->devType() != QInternal::Picture)
        return bitmap;
    const qreal ratio = qGuiApp ? std::max<qreal>(1, qGuiApp->devicePixelRatio()) : 1;
    const qreal detail = std::max(100, host ? host->maxZoom() : 100) / 100.0 * ratio;
    const QSize shown(int(std::ceil(std::abs(rect.width()) * detail)),
                      int(std::ceil(std::abs(rect.height()) * detail)));
    if (shown.isEmpty() || (bitmap.width() <= shown.width() && bitmap.height() <= shown.height()))
        return bitmap;
    PagePictures *pictures = host ? host->pictures() : nullptr;
    return (pictures ? *pictures : processPictures()).screenCopy(bitmap, shown);
}

} // namespace

void TVLPGraphicObject::Draw(Canvas &canvas, int dpi, const PrintObjectHost *preview, QPoint offset)
{
    const DeviceRect rect{VLPDevicePosition(X1, dpi, offset.x()), VLPDevicePosition(Y1, dpi, offset.y()),
                          VLPDevicePosition(X2, dpi, offset.x()), VLPDevicePosition(Y2, dpi, offset.y())};
    if (Bitmap) {
        if (preview && preview->printingState() != 0 && preview->imagePrintMode() != 0)
            VLPStretchBitmap(canvas, rect, *Bitmap);
        else
            canvas.stretchDraw(rect, screenBitmap(canvas, rect, *Bitmap, preview));
    } else if (Metafile) {
        canvas.stretchDraw(rect, *Metafile);
    }
}

void VLPStretchBitmap(Canvas &canvas, const DeviceRect &rect, const QImage &bitmap)
{
    if (bitmap.isNull())
        return;
    // The bits go over as plain RGB: a palette is resolved, alpha is
    // ignored rather than blended, so a pixel keeps the colour it stores.
    // Opaque 32-bit pixels go as the very image they are, so a job draws
    // one photo on many labels as one image (Qt's PDF engine knows it
    // again by its cache key); other 32-bit pixels are read where they
    // are: a large photo is not copied for every page it prints on.
    if (bitmap.format() == QImage::Format_RGB32) {
        canvas.stretchDraw(rect, bitmap);
        return;
    }
    const bool inPlace = bitmap.format() == QImage::Format_ARGB32 || bitmap.format() == QImage::Format_RGB32;
    const QImage argb = inPlace ? bitmap : bitmap.convertToFormat(QImage::Format_ARGB32);
    const QImage bits(argb.constBits(), argb.width(), argb.height(), argb.bytesPerLine(),
                      QImage::Format_RGB32);
    canvas.stretchDraw(rect, bits);
}

namespace {

constexpr std::uint8_t kBitmapKind = 1;
constexpr std::uint8_t kMetafileKind = 0;
constexpr int kBmpFileHeaderSize = 14;

QByteArray bitmapFileBytes(const QImage &bitmap)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!bitmap.save(&buffer, "BMP"))
        throw StreamWriteError("The picture cannot be written as a bitmap.");
    return bytes;
}

// The decoder makes room for every pixel the header declares before it
// reads any, so a few bytes could claim a hundred megabytes.  Uncompressed
// rows must lie in the file; run-length rows hold at most 255 pixels in
// two bytes.
bool pixelsFitTheFile(const QByteArray &bmp)
{
    constexpr qsizetype kInfoAt = kBmpFileHeaderSize;
    if (bmp.size() < kInfoAt + 12)
        return false;
    ByteReader info(bmp.mid(kInfoAt));
    const std::uint32_t infoSize = info.readUInt32();
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint16_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    if (infoSize == 12) {
        width = info.readUInt16();
        height = info.readUInt16();
        info.readUInt16();
        bitsPerPixel = info.readUInt16();
    } else {
        if (bmp.size() < kInfoAt + 20)
            return false;
        width = info.readInt32();
        height = info.readInt32();
        info.readUInt16();
        bitsPerPixel = info.readUInt16();
        compression = info.readUInt32();
    }
    width = width < 0 ? -width : width;
    height = height < 0 ? -height : height;
    const std::int64_t rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    const std::int64_t available = bmp.size() - kInfoAt;
    const bool runLength = compression == 1 || compression == 2;
    // Divide rather than multiply: a declared row of 2^44 bytes times a
    // height of 2^31 does not fit in 64 bits.
    if (runLength)
        return width == 0 || height <= available * 128 / width;
    return rowBytes == 0 || height <= available / rowBytes;
}

// A BMP file as it lies in a stream: its header says how long it is.
std::unique_ptr<QImage> readBitmapFile(ByteReader &in)
{
    QByteArray bytes = in.readBytes(kBmpFileHeaderSize);
    ByteReader header(bytes);
    const std::uint16_t type = header.readUInt16();
    const std::uint32_t fileSize = header.readUInt32();
    if (type != 0x4D42 || fileSize < static_cast<std::uint32_t>(kBmpFileHeaderSize))
        throw StreamReadError("The stream holds no bitmap where one belongs.");
    // readBytes refuses a size past the end of the stream.
    bytes += in.readBytes(static_cast<qint64>(fileSize) - kBmpFileHeaderSize);
    if (!pixelsFitTheFile(bytes))
        throw StreamReadError("The bitmap in the stream claims more pixels than it holds.");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The reader keeps Qt's allocation limit, so a header claiming a huge
    // picture fails instead of exhausting memory.
    QImageReader reader(&buffer, "BMP");
    auto image = std::make_unique<QImage>(reader.read());
    if (image->isNull())
        throw StreamReadError("The bitmap in the stream cannot be read.");
    return image;
}

QByteArray metafileBytes(const MetafilePicture &metafile)
{
    if (const auto *file = dynamic_cast<const WindowsMetafile *>(&metafile))
        return file->bytes();
    if (const auto *recording = dynamic_cast<const RecordedPicture *>(&metafile))
        return recording->toBytes();
    // Any other picture (a page replayed by Qt) has no records of its own:
    // it goes into a recording as one bitmap of its own size.
    const QSize size = metafile.size();
    if (size.isEmpty() || size.width() > RecordedPicture::MaxSide || size.height() > RecordedPicture::MaxSide)
        return {};
    constexpr int dpi = 96;
    auto bitmap = std::make_unique<QImage>(size, QImage::Format_RGB32);
    bitmap->fill(Qt::white);
    {
        QPainter painter(bitmap.get());
        metafile.draw(painter, QRect(QPoint(0, 0), size));
    }
    auto graphic = std::make_unique<TVLPGraphicObject>();
    graphic->X2 = static_cast<std::int32_t>(Round(static_cast<Extended>(size.width()) * 2540 / dpi));
    graphic->Y2 = static_cast<std::int32_t>(Round(static_cast<Extended>(size.height()) * 2540 / dpi));
    graphic->Bitmap = std::move(bitmap);
    RecordedPicture recording(size, dpi);
    recording.add(std::move(graphic));
    return recording.toBytes();
}

// A metafile read from a stream: our own recording, or a WMF or EMF file
// within the picture limits.  Anything else is no picture.
std::unique_ptr<MetafilePicture> metafileFromBytes(const QByteArray &bytes, int depth)
{
    if (RecordedPicture::isRecording(bytes))
        return RecordedPicture::fromBytes(bytes, depth);
    return WindowsMetafile::fromBytes(bytes);
}

} // namespace

void TVLPGraphicObject::SaveToStream(ByteWriter &out)
{
    // The picture is encoded first: a bitmap that cannot be written fails
    // before anything of the object reaches the stream.  An object without
    // a picture writes an empty metafile, which reads back as no picture.
    const QByteArray picture =
        Bitmap ? bitmapFileBytes(*Bitmap) : (Metafile ? metafileBytes(*Metafile) : QByteArray());
    Kind = Bitmap ? kBitmapKind : kMetafileKind;
    Values.AddInt(X2, VLPKey::X2);
    Values.AddInt(Y2, VLPKey::Y2);
    Values.AddInt(Kind, VLPKey::PictureKind);
    TVLPBaseObject::SaveToStream(out);
    if (Bitmap)
        out.writeBytes(picture);
    else
        VLPWriteMetafile(out, picture);
}

void TVLPGraphicObject::LoadFromValues(const TVLPExtValueList &list)
{
    X2 = list.FindInt(VLPKey::X2);
    Y2 = list.FindInt(VLPKey::Y2);
    Kind = static_cast<std::uint8_t>(list.FindInt(VLPKey::PictureKind));
    TVLPBaseObject::LoadFromValues(list);
}

void TVLPGraphicObject::LoadPictureFrom(ByteReader &in, int depth)
{
    std::unique_ptr<QImage> bitmap;
    std::unique_ptr<MetafilePicture> metafile;
    if (Kind == kBitmapKind)
        bitmap = readBitmapFile(in);
    else
        metafile = metafileFromBytes(VLPReadMetafile(in), depth);
    Bitmap = std::move(bitmap);
    Metafile = std::move(metafile);
}

void TVLPGraphicObject::LoadFromOldStream(ByteReader &in)
{
    // Every field is read before any is kept, so a short stream changes nothing.
    const std::int32_t x1 = in.readInt32();
    const std::int32_t y1 = in.readInt32();
    const std::int32_t x2 = in.readInt32();
    const std::int32_t y2 = in.readInt32();
    const std::uint8_t kind = in.readUInt8();
    std::unique_ptr<QImage> bitmap;
    std::unique_ptr<MetafilePicture> metafile;
    if (kind == kBitmapKind)
        bitmap = readBitmapFile(in);
    else
        metafile = metafileFromBytes(VLPReadMetafile(in), 0);
    X1 = x1;
    Y1 = y1;
    X2 = x2;
    Y2 = y2;
    Kind = kind == kBitmapKind ? kBitmapKind : kMetafileKind;
    Bitmap = std::move(bitmap);
    Metafile = std::move(metafile);
}
