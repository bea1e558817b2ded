// Loses memory on purpose, one kind a run, the way a fault of ours would:
//   glib     a block from g_malloc
//   list     a GList
//   object   a GObject (as an image of the imaging kit is one)
//   svg      the SVG text libemf2svg hands back for an EMF
// The sanitizer suite's leak suppressions must let each be reported.

#include "platform/graphics/tests/samplemetafiles.h"

#include <emf2svg.h>
#include <glib-object.h>
#include <glib.h>

#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// Each loser is out of line, so no copy of the pointer outlives the call in
// a frame that is still live when the leak check runs at exit.
[[gnu::noinline]] void loseGlibMemory()
{
    void *block = g_malloc(4099);
    std::memset(block, 0x5a, 4099);
    std::printf("lost %p\n", block);
}

[[gnu::noinline]] void loseList()
{
    GList *list = g_list_prepend(nullptr, GINT_TO_POINTER(7));
    std::printf("lost %p\n", static_cast<void *>(list));
}

[[gnu::noinline]] void loseObject()
{
    gpointer object = g_object_new(G_TYPE_OBJECT, nullptr);
    std::printf("lost %p\n", object);
}

// With the options the picture holder converts with.
[[gnu::noinline]] void loseSvg()
{
    QByteArray emf = samplemetafiles::redSquareEmf();
    generatorOptions options{};
    options.emfplus = true;
    options.svgDelimiter = true;
    options.imgWidth = 96;
    options.imgHeight = 96;
    char *svg = nullptr;
    std::size_t length = 0;
    if (!emf2svg(emf.data(), static_cast<std::size_t>(emf.size()), &svg, &length, &options) || !svg) {
        std::printf("no SVG\n");
        return;
    }
    std::printf("lost %p (%zu bytes of SVG)\n", static_cast<void *>(svg), length);
}

// Overwrites the stack where the pointers were.
[[gnu::noinline]] void clobberStack()
{
    volatile char junk[16384];
    for (volatile char &c : junk)
        c = 0;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string_view kind = argc > 1 ? argv[1] : "";
    if (kind == "glib")
        loseGlibMemory();
    else if (kind == "list")
        loseList();
    else if (kind == "object")
        loseObject();
    else if (kind == "svg")
        loseSvg();
    else {
        std::fprintf(stderr, "usage: lostmemory glib|list|object|svg\n");
        return 2;
    }
    clobberStack();
    return 0;
}
