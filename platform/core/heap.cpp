#include "platform/core/heap.h"

#include <malloc.h>
#include <mutex>

namespace {

// Free heap memory kept for the next pictures and pages (about three
// 24-megapixel photos) before any is handed back to the system.
constexpr int kKeptFreeBytes = 256 << 20;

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
        // Pictures and page buffers are megabytes each.  glibc would map
        // every one apart and hand it back when freed, and the next would
        // then be faulted in page by page, which costs more than most work
        // on it (a print spends its time copying and trimming page buffers
        // otherwise).  Large blocks come from the heap instead, and freed
        // memory is kept for the next one up to a bound.
        mallopt(M_MMAP_MAX, 0);
        mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
    });
}
