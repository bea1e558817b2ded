#include "platform/imaging/rows.h"

#include "platform/imaging/progress.h"
#include "platform/imaging/vipsops.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace imaging::detail {

using vips::VImage;

void forRowsOnCores(int height, const std::function<void(int y)> &row, int from, int to)
{
    checkFailureHook();
    ProgressScope *scope = ProgressScope::current();
    if (scope && !scope->report(from))
        throw ImagingError(Failure::Aborted);
    if (height <= 0) {
        if (scope)
            scope->report(to);
        return;
    }
    // Workers take bands of rows as they free up (on a shared machine a
    // fixed split waits for the slowest core), several bands a worker.
    const int cores = std::max(1, int(std::thread::hardware_concurrency()));
    const int band = std::clamp(height / (cores * 8), 1, 16);
    const int bands = (height + band - 1) / band;
    std::atomic<int> nextBand{0}, rowsDone{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable finished;
    std::exception_ptr failure;
    int running = 0;
    auto work = [&] {
        try {
            for (int b = nextBand++; b < bands && !stop; b = nextBand++) {
                const int y1 = std::min(height, (b + 1) * band);
                for (int y = b * band; y < y1; ++y)
                    row(y);
                rowsDone += y1 - b * band;
            }
        } catch (...) {
            // Out of memory in a row's scratch space: the caller hears of it.
            std::lock_guard lock(mutex);
            if (!failure)
                failure = std::current_exception();
            stop = true;
        }
        std::lock_guard lock(mutex);
        if (--running == 0)
            finished.notify_all();
    };
    std::vector<std::thread> threads;
    try {
        for (int i = std::min(cores, bands); i > 0; --i) {
            {
                std::lock_guard lock(mutex);
                ++running;
            }
            threads.emplace_back(work);
        }
    } catch (...) {
        // No thread to be had: the ones started finish the work.
        std::lock_guard lock(mutex);
        --running;
    }
    // The workers cannot see this thread's progress scope: report for them.
    {
        std::unique_lock lock(mutex);
        while (running > 0) {
            finished.wait_for(lock, std::chrono::milliseconds(50));
            if (running > 0 && scope && !stop) {
                lock.unlock();
                if (!scope->report(from + int(qint64(rowsDone) * (to - from) / height)))
                    stop = true;
                lock.lock();
            }
        }
    }
    for (auto &t : threads)
        t.join();
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const ImagingError &) {
            throw;
        } catch (const std::exception &e) {
            throw ImagingError(Failure::Processing, QString::fromUtf8(e.what()));
        }
    }
    if (threads.empty())
        throw ImagingError(Failure::Processing, QStringLiteral("no thread to run on"));
    if (stop)
        throw ImagingError(Failure::Aborted);
    if (scope)
        scope->report(to);
}

VImage renderOnCores(int width, int height, int tasks,
                     const std::function<void(unsigned char *dst, int task)> &task, int from)
{
    const size_t bytes = size_t(width) * height * 3;
    auto *dst = static_cast<unsigned char *>(std::malloc(std::max<size_t>(bytes, 1)));
    if (!dst)
        throw ImagingError(Failure::Processing, QStringLiteral("out of memory"));
    try {
        forRowsOnCores(
            tasks, [&](int i) { task(dst, i); }, from);
    } catch (...) {
        std::free(dst);
        throw;
    }
    // libvips frees stolen memory with g_free, which is free().
    VImage out = VImage::new_from_memory_steal(dst, bytes, width, height, 3, VIPS_FORMAT_UCHAR);
    out.get_image()->Type = VIPS_INTERPRETATION_sRGB;
    return out;
}

VImage inMemory(const VImage &image)
{
    return guarded([&] { return image.copy_memory(); });
}

VImage eachRowOnCores(const VImage &input,
                      const std::function<void(const unsigned char *, unsigned char *, int)> &row)
{
    const VImage in = inMemory(input);
    const int w = in.width(), h = in.height();
    const auto *src = static_cast<const unsigned char *>(in.data());
    return renderOnCores(w, h, h, [&](unsigned char *dst, int y) { row(src, dst + size_t(y) * w * 3, y); });
}

void keepOutside(const unsigned char *before, unsigned char *after, const unsigned char *mask,
                 const QRect &bounds, int y, int x0, int x1)
{
    const bool rowInside = y >= bounds.top() && y <= bounds.bottom();
    const unsigned char *m = mask + size_t(std::max(0, y - bounds.top())) * bounds.width();
    for (int x = x0; x < x1; ++x)
        if (!rowInside || x < bounds.left() || x > bounds.right() || !m[x - bounds.left()])
            std::memcpy(after + size_t(x) * 3, before + size_t(x) * 3, 3);
}

Image mapPixels(const Image &in, const PixelRun &run, int from)
{
    requireImage(in);
    const VImage source = inMemory(in.pixels());
    const int w = source.width(), h = source.height();
    const size_t stride = size_t(w) * 3;
    const auto *src = static_cast<const unsigned char *>(source.data());
    QRect clip = in.rect();
    VImage mask;
    if (in.hasRegion()) {
        clip &= in.region()->bounds;
        if (clip.isEmpty())
            return in;
        mask = inMemory(in.region()->mask);
    }
    const auto *maskData = mask.get_image() ? static_cast<const unsigned char *>(mask.data()) : nullptr;
    const QRect bounds = in.hasRegion() ? in.region()->bounds : QRect();
    return in.withPixels(renderOnCores(
        w, h, h,
        [&](unsigned char *dst, int y) {
            const unsigned char *from = src + stride * y;
            unsigned char *to = dst + stride * y;
            if (!maskData) {
                run(from, to, w);
                return;
            }
            std::memcpy(to, from, stride);
            if (y < clip.top() || y > clip.bottom())
                return;
            const size_t left = size_t(clip.left()) * 3;
            run(from + left, to + left, clip.width());
            keepOutside(from, to, maskData, bounds, y, clip.left(), clip.right() + 1);
        },
        from));
}

} // namespace imaging::detail
