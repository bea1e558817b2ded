/*
 * Moves pictures between the kit's libvips-backed Image and Qt's QImage, and to and from the
 * system clipboard. toQImage renders the pixels and copies them row by row into an RGB888 QImage;
 * fromQImage checks the size limits, flattens transparency onto white and copies the rows into a
 * buffer that libvips takes over. displayTile crops and scales through libvips and then goes
 * through toQImage, and the clipboard functions go through the two converters.
 */
#include "platform/imaging/qtedge.h"

#include "platform/imaging/vipsops.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <cstring>

namespace imaging {

using vips::VImage;

QImage toQImage(const Image &image)
{
    detail::requireImage(image);
    // copy_memory renders the pipeline so that data() gives packed rows of w × 3 bytes. They are
    // copied one row at a time because QImage pads each scanline to 4 bytes.
    const VImage pixels = image.pixels().copy_memory();
    const int w = pixels.width(), h = pixels.height();
    QImage out(w, h, QImage::Format_RGB888);
    // A null QImage means Qt could not allocate it, and this is reported as TooLarge.
    if (out.isNull())
        throw ImagingError(Failure::TooLarge);
    const auto *src = static_cast<const unsigned char *>(pixels.data());
    for (int y = 0; y < h; ++y)
        std::memcpy(out.scanLine(y), src + size_t(y) * w * 3, size_t(w) * 3);
    // The resolution is held in dots per inch and 1 inch is 0.0254 m, so 300 dpi gives 300 /
    // 0.0254 + 0.5 = 11811 dots per metre.
    out.setDotsPerMeterX(int(image.xResolution() / 0.0254 + 0.5));
    out.setDotsPerMeterY(int(image.yResolution() / 0.0254 + 0.5));
    return out;
}

Image fromQImage(const QImage &source)
{
    ensureVips();
    if (source.isNull())
        throw ImagingError(Failure::NoImage);
    // The limits are checked before any conversion, so an oversized QImage is never copied. The
    // qint64 product keeps width × height from overflowing int.
    if (source.width() > kMaxSide || source.height() > kMaxSide ||
        qint64(source.width()) * source.height() > kMaxPixels)
        throw ImagingError(Failure::TooLarge);
    QImage rgb = source;
    if (rgb.hasAlphaChannel()) {
        // Painting onto a white-filled RGB888 image composites the alpha over white. The temporary
        // QPainter ends at the semicolon, which finishes the painting before flat is used.
        QImage flat(rgb.size(), QImage::Format_RGB888);
        flat.fill(Qt::white);
        QPainter(&flat).drawImage(0, 0, rgb);
        rgb = flat;
    }
    rgb = rgb.convertToFormat(QImage::Format_RGB888);
    const int w = rgb.width(), h = rgb.height();
    const size_t bytes = size_t(w) * h * 3;
    // The buffer comes from g_malloc because new_from_memory_steal hands it to libvips, which
    // releases it with the image. The rows are repacked without QImage's padding.
    auto *data = static_cast<unsigned char *>(g_malloc(bytes));
    for (int y = 0; y < h; ++y)
        std::memcpy(data + size_t(y) * w * 3, rgb.constScanLine(y), size_t(w) * 3);
    Image out(VImage::new_from_memory_steal(data, bytes, w, h, 3, VIPS_FORMAT_UCHAR)
                  .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB)));
    // Only grey versus colour is kept: isGrayscale gives 8 bits, and every other source format
    // gives 24.
    out.setBitsPerPixel(source.isGrayscale() ? 8 : 24);
    if (source.dotsPerMeterX() > 0 && source.dotsPerMeterY() > 0)
        out.setResolution(source.dotsPerMeterX() * 0.0254, source.dotsPerMeterY() * 0.0254);
    return out;
}

QImage displayTile(const Image &image, const QRect &source, QSize target)
{
    detail::requireImage(image);
    // The scale factors use the full size of source, not the clipped area. For example, source 100
    // wide and target 200 wide give sx = 2, so a 60-wide visible area becomes 120 pixels.
    const QRect area = source & image.rect();
    if (area.isEmpty() || target.isEmpty())
        return {};
    const VImage tile = detail::guarded([&] {
        const VImage cut = image.pixels().crop(area.x(), area.y(), area.width(), area.height());
        const double sx = double(target.width()) / source.width(),
                     sy = double(target.height()) / source.height();
        return detail::materialise(
            cut.resize(sx, VImage::option()->set("vscale", sy)->set("kernel", VIPS_KERNEL_LINEAR)));
    });
    Image scaled = image.withPixels(tile);
    // The tile drops the region, whose coordinates belong to the full-size picture.
    scaled.setRegion(std::nullopt);
    return toQImage(scaled);
}

void copyToClipboard(const Image &image)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        throw ImagingError(Failure::Clipboard);
    clipboard->setImage(toQImage(image));
}

bool clipboardReady()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasImage();
}

Image pasteClipboard()
{
    if (!clipboardReady())
        throw ImagingError(Failure::Clipboard);
    // The image is checked again because the clipboard can announce an image that then fails to
    // convert.
    const QImage picture = QGuiApplication::clipboard()->image();
    if (picture.isNull())
        throw ImagingError(Failure::Clipboard);
    return fromQImage(picture);
}

} // namespace imaging
