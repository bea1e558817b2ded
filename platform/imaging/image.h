#pragma once

#include "platform/core/tcolor.h"
#include "platform/imaging/imagingerror.h"
#include "platform/imaging/limits.h"

#include <QRect>
#include <QRgb>
#include <QVector>
#include <optional>

// glib has a struct member named "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <vips/vips8>
#pragma pop_macro("signals")

namespace imaging {

enum class FileFormat { None, Jpeg, Png, Bmp, Gif, Tiff };

// A marked part of a picture: bounds in picture pixels (they may reach past
// the picture's edges) and a one-band 8-bit mask of the bounds' size, 255
// inside the shape and 0 outside.
struct Region
{
    QRect bounds;
    vips::VImage mask;

    bool contains(QPoint p) const;
};

// One picture of the photo editors. The pixels are always 8-bit sRGB with
// three bands, held in memory; bits per pixel and palette describe the depth
// the picture has (as loaded or after a colour-resolution change) and the
// depth it is saved with. Copies share the pixels; every operation returns a
// new Image.
class Image
{
public:
    Image() = default;
    explicit Image(vips::VImage pixels);

    bool isNull() const { return m_pixels.get_image() == nullptr; }
    int width() const { return isNull() ? 0 : m_pixels.width(); }
    int height() const { return isNull() ? 0 : m_pixels.height(); }
    QRect rect() const { return {0, 0, width(), height()}; }
    const vips::VImage &pixels() const { return m_pixels; }

    // The same picture (format, depth, palette, resolution, region) with new
    // pixels; the region is kept as it stands.
    Image withPixels(vips::VImage pixels) const;

    FileFormat format() const { return m_format; }
    void setFormat(FileFormat format) { m_format = format; }
    int bitsPerPixel() const { return m_bitsPerPixel; }
    void setBitsPerPixel(int bits) { m_bitsPerPixel = bits; }
    const QVector<QRgb> &palette() const { return m_palette; }
    void setPalette(const QVector<QRgb> &palette) { m_palette = palette; }
    // Dots per inch.
    double xResolution() const { return m_xResolution; }
    double yResolution() const { return m_yResolution; }
    void setResolution(double x, double y);

    bool hasRegion() const { return m_region.has_value(); }
    const std::optional<Region> &region() const { return m_region; }
    void setRegion(std::optional<Region> region) { m_region = std::move(region); }

    // The pixel at (x, y) as 0xAARRGGBB; reads one pixel, for tests and pickers.
    QRgb pixel(int x, int y) const;

private:
    vips::VImage m_pixels;
    FileFormat m_format = FileFormat::None;
    int m_bitsPerPixel = 24;
    QVector<QRgb> m_palette;
    double m_xResolution = 96;
    double m_yResolution = 96;
    std::optional<Region> m_region;
};

// Starts libvips once per process, with its untrusted loaders blocked and
// its operation cache off (every result here is materialised anyway).
void ensureVips();

// A picture of one colour; bits per pixel 1, 4, 8, 24 or 32.
Image blankImage(int width, int height, TColor colour, int bitsPerPixel = 24);

} // namespace imaging
