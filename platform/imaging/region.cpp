/*
 * Builds selection Regions and applies them to Images. A Region is a bounds rectangle plus a
 * one-band uchar mask of the same size, with 255 inside the shape and 0 outside. Rectangles get a
 * solid libvips mask. Rounded rectangles, ellipses and polygons are painted by QPainter into a
 * greyscale QImage, whose rows are copied into a buffer that libvips owns. Moving a region changes
 * only its bounds, never its mask. floatingCopy cuts the bounds out of the picture with white past
 * the edges, and regionWorkCopy also whitens the pixels outside the mask.
 */
#include "platform/imaging/region.h"

#include "platform/imaging/vipsops.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstring>

namespace imaging {

using vips::VImage;

namespace {

// Rasterises a painter path into a mask of bounds' size: shapes come from the
// mouse, so QPainter's scan conversion is the natural edge here.
Region regionFromPath(const QRect &bounds, const QPainterPath &path)
{
    ensureVips();
    // A raster of the bounds' size is allocated, so each side is capped here as well. An empty
    // polygon gives empty bounds and ends in InvalidParameter.
    if (bounds.width() <= 0 || bounds.height() <= 0 || bounds.width() > kMaxSide ||
        bounds.height() > kMaxSide)
        throw ImagingError(Failure::InvalidParameter);
    // Grayscale8 holds one byte per pixel, as the mask does. The fill makes the outside 0, the
    // white brush paints the inside 255, and NoPen adds no stroke around the shape.
    QImage raster(bounds.size(), QImage::Format_Grayscale8);
    raster.fill(0);
    {
        QPainter painter(&raster);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255));
        // The path is in picture coordinates; translating by the bounds' corner puts that corner
        // at the raster's origin.
        painter.translate(-bounds.topLeft());
        painter.drawPath(path);
    }
    // The rows are copied one by one because QImage pads scanlines to 4 bytes: a width of 10 has
    // 12-byte scanlines but 10-byte mask rows.
    const size_t rowBytes = size_t(bounds.width());
    auto *data = static_cast<unsigned char *>(g_malloc(rowBytes * bounds.height()));
    for (int y = 0; y < bounds.height(); ++y)
        std::memcpy(data + rowBytes * y, raster.constScanLine(y), rowBytes);
    Region region;
    region.bounds = bounds;
    region.mask = VImage::new_from_memory_steal(data, rowBytes * bounds.height(), bounds.width(),
                                                bounds.height(), 1, VIPS_FORMAT_UCHAR);
    return region;
}

} // namespace

Region rectRegion(const QRect &bounds)
{
    ensureVips();
    if (bounds.width() <= 0 || bounds.height() <= 0)
        throw ImagingError(Failure::InvalidParameter);
    Region region;
    region.bounds = bounds;
    // Every mask byte ends up 255, so the whole of the bounds is inside the region.
    region.mask = VImage::black(bounds.width(), bounds.height()).cast(VIPS_FORMAT_UCHAR) + 255;
    region.mask = detail::materialise(detail::toUchar(region.mask));
    return region;
}

Region roundRectRegion(const QRect &bounds, QSize corner)
{
    QPainterPath path;
    // addRoundedRect takes radii, so the corner ellipse's sizes are halved: a corner of 20 × 10
    // gives radii of 10 and 5.
    path.addRoundedRect(QRectF(bounds), corner.width() / 2.0, corner.height() / 2.0);
    return regionFromPath(bounds, path);
}

Region ellipseRegion(const QRect &bounds)
{
    QPainterPath path;
    path.addEllipse(QRectF(bounds));
    return regionFromPath(bounds, path);
}

Region polygonRegion(const QPolygon &outline)
{
    QPainterPath path;
    // With odd-even fill, the parts of a self-crossing outline that are enclosed an even number of
    // times stay outside.
    path.setFillRule(Qt::OddEvenFill);
    path.addPolygon(QPolygonF(outline));
    path.closeSubpath();
    return regionFromPath(outline.boundingRect(), path);
}

Region shiftedRegion(const Region &region, QPoint offset)
{
    Region out = region;
    // Only the bounds move; the mask stays valid because it is relative to them.
    out.bounds.translate(offset);
    return out;
}

Image setRegion(const Image &image, const Region &region, QPoint offset)
{
    detail::requireImage(image);
    Image out = image;
    out.setRegion(shiftedRegion(region, offset));
    return out;
}

Image shiftRegion(const Image &image, QPoint offset)
{
    if (!image.hasRegion())
        return image;
    return setRegion(image, *image.region(), offset);
}

QRect regionBounds(const Image &image)
{
    return image.hasRegion() ? image.region()->bounds : QRect();
}

Image freeRegion(const Image &image)
{
    Image out = image;
    out.setRegion(std::nullopt);
    return out;
}

Image floatingCopy(const Image &image)
{
    detail::requireImage(image);
    if (!image.hasRegion())
        return image;
    const Region &region = *image.region();
    return detail::guarded([&] {
        // Parts of the bounds past the picture's edges come out white.
        const QRect b = region.bounds;
        Region moved = region;
        // The copy's pixels start at the corner of the bounds, so its region sits at the origin.
        moved.bounds.moveTopLeft({0, 0});
        if (!b.intersects(image.rect())) {
            // Wholly past the edges: all white (libvips embeds nothing there).
            Image out = image.withPixels(blankImage(b.width(), b.height(), 0xFFFFFF).pixels());
            out.setRegion(moved);
            return out;
        }
        // Negative offsets place the picture so that the corner of b lands at the origin. For
        // example, b at (-5, 10) puts the picture at (5, -10), which leaves 5 white columns on the
        // left.
        VImage cut = image.pixels().embed(-b.x(), -b.y(), b.width(), b.height(),
                                          VImage::option()
                                              ->set("extend", VIPS_EXTEND_BACKGROUND)
                                              ->set("background", std::vector<double>{255, 255, 255}));
        Image out = image.withPixels(detail::materialise(cut));
        out.setRegion(moved);
        return out;
    });
}

Image regionWorkCopy(const Image &image)
{
    Image out = floatingCopy(image);
    if (!out.hasRegion())
        return out;
    return detail::guarded([&] {
        // new_from_image gives a constant image with the same size and format as the cut, with 255
        // in every band.
        const VImage white = out.pixels().new_from_image(std::vector<double>{255, 255, 255});
        // ifthenelse takes the cut's pixel where the mask is non-zero and white where it is zero.
        // Both images have the bounds' size.
        return out.withPixels(detail::materialise(out.region()->mask.ifthenelse(out.pixels(), white)));
    });
}

} // namespace imaging
