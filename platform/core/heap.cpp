#include "platform/core/heap.h"

#include <malloc.h>
#include <mutex>

namespace {

// The largest block glibc lets the heap hand out: larger ones are mapped
// apart and given back the moment they are freed.
constexpr int kHeapBlockBytes = 32 << 20;
// Free memory at the heap's top kept for the next pages and pictures before
// any is handed back to the system.
constexpr int kKeptFreeBytes = 64 << 20;

} // namespace

void PrepareHeap()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Every worker thread (libvips', the preview's) would otherwise get
        // a malloc arena of its own, each keeping the buffers of freed
        // pictures: on a photo of 24 megapixels that doubles the process's
        // peak.  Two arenas keep the speed and give the memory back.
        mallopt(M_ARENA_MAX, 2);
        // Page buffers and picture rows are megabytes each.  glibc would
        // map them apart until the first was freed, and hand back the top
        // of its heap past a few hundred kilobytes; every next buffer was
        // then faulted in page by page, which cost a print more than its
        // own work.  Blocks up to the bound come from the heap, and its
        // free top is kept for the next ones up to its own bound.  Larger
        // blocks (libjpeg holds every coefficient of a progressive photo,
        // a gigabyte at 14000 x 14000) are mapped apart and given back when
        // freed: the heap never keeps what one large picture used.  The
        // imaging kit keeps its freed full-size pictures itself, within a
        // bound of its own.
        mallopt(M_MMAP_THRESHOLD, kHeapBlockBytes);
        mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
    });
}
