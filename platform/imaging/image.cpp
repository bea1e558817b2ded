#include "platform/imaging/image.h"

#include "platform/core/heap.h"
#include "platform/imaging/progress.h"
#include "platform/imaging/vectorcode.h"
#include "platform/imaging/vipsops.h"

#include <mutex>
#include <vips/vector.h>

namespace imaging {

bool Region::contains(QPoint p) const
{
    if (!bounds.contains(p) || mask.get_image() == nullptr)
        return false;
    return mask.getpoint(p.x() - bounds.x(), p.y() - bounds.y())[0] > 0;
}

Image::Image(vips::VImage pixels) : m_pixels(std::move(pixels)) {}

Image Image::withPixels(vips::VImage pixels) const
{
    Image out = *this;
    out.m_pixels = std::move(pixels);
    return out;
}

void Image::setResolution(double x, double y)
{
    m_xResolution = x;
    m_yResolution = y;
}

QRgb Image::pixel(int x, int y) const
{
    detail::requireImage(*this);
    if (!rect().contains(x, y))
        throw ImagingError(Failure::InvalidParameter);
    const std::vector<double> p = m_pixels.getpoint(x, y);
    return qRgb(int(p[0]), int(p[1]), int(p[2]));
}

void ensureVips()
{
    static std::once_flag once;
    std::call_once(once, [] {
        PrepareHeap();
        if (VIPS_INIT("velmora"))
            throw ImagingError(Failure::Processing, QString::fromUtf8(vips_error_buffer()));
        // Only the loaders this kit calls by name ever see a file, and the
        // exotic ones stay closed even if something asks for them.
        vips_block_untrusted_set(TRUE);
        vips_cache_set_max(0);
        // libvips' vector code (its convolutions and reductions run several
        // times faster with it) stays on. Where libvips makes it with liborc
        // it is made and freed under our lock; should those calls not reach
        // the lock, the plain C paths give the same pixels.
        if (detail::vectorCodeNeedsGuard() && !detail::vectorCodeGuarded())
            vips_vector_set_enabled(FALSE);
    });
}

Image blankImage(int width, int height, TColor colour, int bitsPerPixel)
{
    ensureVips();
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        qint64(width) * height > kMaxPixels)
        throw ImagingError(Failure::InvalidParameter);
    static const int depths[] = {1, 4, 8, 24, 32};
    if (std::find(std::begin(depths), std::end(depths), bitsPerPixel) == std::end(depths))
        throw ImagingError(Failure::InvalidParameter);
    return detail::guarded([&] {
        vips::VImage black = vips::VImage::black(width, height, vips::VImage::option()->set("bands", 3));
        Image out(
            detail::materialise((black + detail::colourVector(ColorToRGB(colour))).cast(VIPS_FORMAT_UCHAR)));
        out.setBitsPerPixel(bitsPerPixel);
        return out;
    });
}

// ---- progress ---------------------------------------------------------------

namespace {
thread_local ProgressScope *currentScope = nullptr;
}

ProgressScope::ProgressScope(Callback callback) : m_callback(std::move(callback)), m_outer(currentScope)
{
    currentScope = this;
}

ProgressScope::~ProgressScope()
{
    currentScope = m_outer;
}

ProgressScope *ProgressScope::current()
{
    return currentScope;
}

bool ProgressScope::report(int percent)
{
    return !m_callback || m_callback(percent);
}

} // namespace imaging
