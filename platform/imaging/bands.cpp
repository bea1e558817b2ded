/*
 * Splits a job into numbered bands that a pool of threads takes one at a time from a shared
 * counter, optionally reporting progress from the calling thread. The band function receives a
 * shared BandWork whose stop flag ends the run early. The first exception a band throws is
 * rethrown to the caller once every thread has joined.
 */
#include "platform/imaging/bands.h"

#include "platform/core/cores.h"
#include "platform/imaging/imagingerror.h"
#include "platform/imaging/progress.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace imaging::detail {

namespace {

void run(int count, ProgressScope *scope, long long total, const BandFunction &work, int firstPercent,
         int lastPercent)
{
    const auto percent = [&](long long done) {
        // With firstPercent 10, lastPercent 50, total 200 and 50 done, this gives 10 + int(40 *
        // 0.25) = 20; a total of 0 gives lastPercent at once.
        return firstPercent + int((lastPercent - firstPercent) * (total > 0 ? double(done) / total : 1.0));
    };
    // The start is reported too: a fast run may end before the first figure,
    // and the caller must still get its chance to stop it.
    if (scope && !scope->report(firstPercent))
        throw ImagingError(Failure::Aborted);
    BandWork shared;
    std::atomic<int> next{0};
    int running = 0;
    std::exception_ptr failure;
    std::mutex lock;
    std::condition_variable finished;
    auto worker = [&] {
        // Once stop is set, each worker quits after its current band, so later bands are never
        // run.
        for (int band = next++; band < count && !shared.stop; band = next++) {
            try {
                work(band, shared);
            } catch (...) {
                const std::lock_guard<std::mutex> hold(lock);
                // Only the first failure is kept; later ones are dropped.
                if (!failure)
                    failure = std::current_exception();
                shared.stop = true;
            }
        }
        const std::lock_guard<std::mutex> hold(lock);
        if (--running == 0)
            finished.notify_all();
    };
    const int threads = std::max(1, std::min(UsableCores(), count));
    std::vector<std::thread> pool;
    // With a progress scope this thread only watches (the workers cannot see
    // its scope); without one it works too. Threads the system refuses are
    // done without.
    for (int i = scope ? 0 : 1; i < threads; ++i) {
        // The lock is held so that a new worker cannot reach its decrement before running counts
        // it.
        const std::lock_guard<std::mutex> hold(lock);
        try {
            pool.emplace_back(worker);
            ++running;
        } catch (const std::system_error &) {
            break;
        }
    }
    if (scope && !pool.empty()) {
        std::unique_lock<std::mutex> hold(lock);
        while (!finished.wait_for(hold, std::chrono::milliseconds(40), [&] { return running == 0; })) {
            // The lock is released while reporting so that finishing workers are not held up by a
            // slow report.
            hold.unlock();
            if (!scope->report(percent(shared.done)))
                shared.stop = true;
            hold.lock();
        }
    } else {
        {
            const std::lock_guard<std::mutex> hold(lock);
            ++running;
        }
        // This also covers a scope whose threads were all refused, so the bands still run here.
        worker();
    }
    for (std::thread &t : pool)
        t.join();
    // A band's exception takes precedence over the Aborted error that its stop flag would
    // otherwise cause.
    if (failure)
        std::rethrow_exception(failure);
    if (shared.stop || (scope && !scope->report(lastPercent)))
        throw ImagingError(Failure::Aborted);
}

} // namespace

void runBands(int count, const BandFunction &work)
{
    run(count, nullptr, 0, work, 0, 0);
}

void runBandsReporting(int count, long long total, const BandFunction &work, int firstPercent,
                       int lastPercent)
{
    run(count, ProgressScope::current(), total, work, firstPercent, lastPercent);
}

} // namespace imaging::detail
