// Loses memory that glib allocated for it, on purpose, the way a fault of
// ours would.  The sanitizer suite's leak suppressions must let it be
// reported.

#include <glib.h>

#include <cstdio>
#include <cstring>

namespace {

// Out of line, so no copy of the pointer outlives the call in a frame that
// is still live when the leak check runs at exit.
[[gnu::noinline]] void loseGlibMemory()
{
    void *block = g_malloc(4099);
    std::memset(block, 0x5a, 4099);
    std::printf("lost %p\n", block);
}

// Overwrites the stack where the pointer was.
[[gnu::noinline]] void clobberStack()
{
    volatile char junk[16384];
    for (volatile char &c : junk)
        c = 0;
}

} // namespace

int main()
{
    loseGlibMemory();
    clobberStack();
    return 0;
}
