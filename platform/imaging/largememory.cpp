#include "platform/imaging/largememory.h"

#include "platform/imaging/vipsops.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace imaging::detail {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
// Pictures below this size are left to the allocator: their pages are few.
constexpr std::size_t kPooledFrom = std::size_t(4) << 20;
// Freed picture buffers kept for the next pictures, at most this many bytes
// (three 24-megapixel pictures).
constexpr std::size_t kPoolBytes = std::size_t(220) << 20;

// Full-size picture buffers handed back when their picture goes, for the
// next picture of about their size. Each operation makes a new picture of
// the same size as its input, and a fresh buffer costs the kernel a fault
// and the zeroing of every page on first touch, more than a point
// operation's own work; a reused one has its pages in place.
class BufferPool
{
public:
    // A buffer of at least bytes (its real size in capacity), from the pool
    // when one fits, else freshly mapped and advised; throws bad_alloc.
    void *take(std::size_t bytes, std::size_t &capacity)
    {
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            auto best = m_free.end();
            for (auto it = m_free.begin(); it != m_free.end(); ++it)
                if (it->bytes >= bytes && it->bytes <= 2 * bytes &&
                    (best == m_free.end() || it->bytes < best->bytes))
                    best = it;
            if (best != m_free.end()) {
                void *data = best->data;
                capacity = best->bytes;
                m_held -= best->bytes;
                m_free.erase(best);
                return data;
            }
        }
        capacity = (bytes + kHugePage - 1) & ~(kHugePage - 1);
        void *data = mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (data == MAP_FAILED)
            throw std::bad_alloc();
        adviseHugePages(data, capacity);
        return data;
    }

    void give(void *data, std::size_t bytes)
    {
        std::vector<Held> dropped;
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            m_free.push_back({data, bytes});
            m_held += bytes;
            // The longest unused go first.
            while (m_held > kPoolBytes && !m_free.empty()) {
                dropped.push_back(m_free.front());
                m_held -= m_free.front().bytes;
                m_free.erase(m_free.begin());
            }
        }
        for (const Held &h : dropped)
            munmap(h.data, h.bytes);
    }

private:
    struct Held
    {
        void *data;
        std::size_t bytes;
    };
    std::mutex m_lock;
    std::vector<Held> m_free;
    std::size_t m_held = 0;
};

BufferPool &pool()
{
    // Never destroyed: pictures may outlive static destruction.
    static auto *p = new BufferPool;
    return *p;
}

struct PooledBuffer
{
    void *data;
    std::size_t capacity;
};

void givePooledBuffer(VipsObject *, gpointer buffer)
{
    const auto *b = static_cast<PooledBuffer *>(buffer);
    pool().give(b->data, b->capacity);
    delete b;
}

// A memory image of that size, bands and format over a pooled buffer that
// goes back to the pool when the image closes; a null image for small ones.
vips::VImage pooledImage(int width, int height, int bands, VipsBandFormat format)
{
    const std::size_t bytes = std::size_t(width) * height * bands * vips_format_sizeof(format);
    if (bytes < kPooledFrom)
        return {};
    auto buffer = std::make_unique<PooledBuffer>();
    buffer->data = pool().take(bytes, buffer->capacity);
    VipsImage *raw = vips_image_new_from_memory(buffer->data, bytes, width, height, bands, format);
    if (!raw) {
        pool().give(buffer->data, buffer->capacity);
        throw vips::VError();
    }
    g_signal_connect(raw, "postclose", G_CALLBACK(givePooledBuffer), buffer.release());
    return vips::VImage(raw);
}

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
    vips::VImage out = pooledImage(width, height, 3, VIPS_FORMAT_UCHAR);
    if (out.get_image()) {
        out.get_image()->Type = VIPS_INTERPRETATION_sRGB;
        return out;
    }
    out = vips::VImage(vips_image_new_memory());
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
    // What copy_memory does, with the buffer set up (pooled or advised)
    // before libvips writes the first pixel into it.
    vips::VImage out = in.coding() == VIPS_CODING_NONE
                           ? pooledImage(in.width(), in.height(), in.bands(), in.format())
                           : vips::VImage();
    if (!out.get_image()) {
        out = vips::VImage(vips_image_new_memory());
        vips_image_init_fields(out.get_image(), in.width(), in.height(), in.bands(), in.format(), in.coding(),
                               in.interpretation(), in.xres(), in.yres());
        if (vips_image_write_prepare(out.get_image()))
            throw vips::VError();
        adviseHugePages(pixelData(out), VIPS_IMAGE_SIZEOF_IMAGE(out.get_image()));
    }
    if (vips_image_write(in.get_image(), out.get_image()))
        throw vips::VError();
    return out;
}

vips::VImage renderOnThisThread(const vips::VImage &in, const std::function<void(int rowsDone)> &afterStrip)
{
    if (isInMemory(in))
        return in;
    vips::VImage out = in.coding() == VIPS_CODING_NONE
                           ? pooledImage(in.width(), in.height(), in.bands(), in.format())
                           : vips::VImage();
    if (!out.get_image())
        out = vips::VImage(vips_image_new_memory());
    // The fields and metadata (EXIF, profile) the picture keeps, as
    // vips_image_write gives them.
    if (vips_image_pipelinev(out.get_image(), VIPS_DEMAND_STYLE_THINSTRIP, in.get_image(), nullptr))
        throw vips::VError();
    if (vips_image_write_prepare(out.get_image()))
        throw vips::VError();
    if (out.get_image()->dtype == VIPS_IMAGE_SETBUF)
        adviseHugePages(VIPS_IMAGE_ADDR(out.get_image(), 0, 0), VIPS_IMAGE_SIZEOF_IMAGE(out.get_image()));
    std::unique_ptr<VipsRegion, void (*)(void *)> from(vips_region_new(in.get_image()), g_object_unref);
    std::unique_ptr<VipsRegion, void (*)(void *)> to(vips_region_new(out.get_image()), g_object_unref);
    VipsRect whole{0, 0, in.width(), in.height()};
    if (!from || !to || vips_region_image(to.get(), &whole))
        throw vips::VError();
    // Strips of about a megabyte: few calls, little held by the decoder.
    const int strip =
        std::clamp(int((1 << 20) / std::max<size_t>(1, VIPS_IMAGE_SIZEOF_LINE(in.get_image()))), 8, 256);
    for (int top = 0; top < in.height(); top += strip) {
        VipsRect rows{0, top, in.width(), std::min(strip, in.height() - top)};
        if (vips_region_prepare_to(from.get(), to.get(), &rows, 0, top))
            throw vips::VError();
        afterStrip(top + rows.height);
    }
    return out;
}

} // namespace imaging::detail
