#include "platform/imaging/largememory.h"

#include "platform/imaging/vipsops.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace imaging::detail {

namespace {
constexpr std::size_t kHugePage = std::size_t(2) << 20;
} // namespace

void adviseHugePages(void *data, std::size_t bytes)
{
    if (bytes < kHugePage)
        return;
    // madvise takes whole pages: the part of the buffer they cover.
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(page - 1);
    // Only advice: without huge pages the buffer still works.
    if (end > start)
        madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
}

void resizeLarge(std::vector<unsigned char> &v, std::size_t n)
{
    if (n > v.capacity()) {
        std::vector<unsigned char> fresh;
        fresh.reserve(n);
        adviseHugePages(fresh.data(), n);
        fresh.assign(v.begin(), v.end());
        v.swap(fresh);
    }
    v.resize(n);
}

vips::VImage newRgbMemory(int width, int height)
{
    vips::VImage out(vips_image_new_memory());
    vips_image_init_fields(out.get_image(), width, height, 3, VIPS_FORMAT_UCHAR, VIPS_CODING_NONE,
                           VIPS_INTERPRETATION_sRGB, 1.0, 1.0);
    if (vips_image_write_prepare(out.get_image()))
        throw vips::VError();
    adviseHugePages(pixelData(out), std::size_t(width) * height * 3);
    return out;
}

unsigned char *pixelData(const vips::VImage &memoryImage)
{
    return VIPS_IMAGE_ADDR(memoryImage.get_image(), 0, 0);
}

vips::VImage renderToMemory(const vips::VImage &in)
{
    if (isInMemory(in))
        return in;
    // What copy_memory does, with the buffer set up (and advised) before
    // libvips writes the first pixel into it.
    vips::VImage out(vips_image_new_memory());
    vips_image_init_fields(out.get_image(), in.width(), in.height(), in.bands(), in.format(), in.coding(),
                           in.interpretation(), in.xres(), in.yres());
    if (vips_image_write_prepare(out.get_image()))
        throw vips::VError();
    adviseHugePages(pixelData(out), VIPS_IMAGE_SIZEOF_IMAGE(out.get_image()));
    if (vips_image_write(in.get_image(), out.get_image()))
        throw vips::VError();
    return out;
}

} // namespace imaging::detail
