#pragma once

// Large work buffers; not part of the kit's interface.

#include "platform/imaging/image.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace imaging::detail {

// Asks for huge pages behind a large buffer not touched yet. A fresh buffer
// is otherwise mapped in 4 KB pages, one fault each on first touch, and on
// some machines those faults cost more than the work done on the pixels.
void adviseHugePages(void *data, std::size_t bytes);

// v resized to n bytes (zeros), its storage advised before it is touched.
void resizeLarge(std::vector<unsigned char> &v, std::size_t n);

// A width × height 8-bit sRGB memory picture whose pixels the caller sets
// (rows of width × 3 bytes from pixelData()). Being a memory image,
// copy_memory() on it copies nothing.
vips::VImage newRgbMemory(int width, int height);
unsigned char *pixelData(const vips::VImage &memoryImage);

// in rendered into a fresh memory image advised as above (in itself when it
// is in memory already); libvips' failures are thrown as vips::VError.
vips::VImage renderToMemory(const vips::VImage &in);

// As renderToMemory, but computed strip by strip on the calling thread, with
// no libvips worker pool; afterStrip(rowsDone) runs after each strip and may
// throw to stop. For pipelines that start at a file's decoder: libvips 8.14's
// pool can abort the whole process when a decoder fails on one worker while
// another is taking its next piece of work (the pool is told to stop without
// its lock held, and the other worker asserts it was not).
vips::VImage renderOnThisThread(const vips::VImage &in, const std::function<void(int rowsDone)> &afterStrip);

} // namespace imaging::detail
