#pragma once

// Work split over the cores in bands; not part of the kit's interface.

#include <atomic>
#include <functional>

namespace imaging::detail {

// What a band's work sees: a flag to stop early on, and a counter of work
// done that the calling thread turns into progress.
struct BandWork
{
    std::atomic<bool> stop{false};
    std::atomic<long long> done{0};
};

using BandFunction = std::function<void(int band, BandWork &shared)>;

// Runs work(band, shared) for bands 0..count-1, the bands shared out over the
// cores (each band is one task, taken in order by whichever thread is free,
// so a band's result never depends on the number of cores). A band's
// exception reaches the caller.
void runBands(int count, const BandFunction &work);

// As runBands, for long work: total is the amount the bands add to
// shared.done altogether, and the calling thread reports done / total, scaled
// into firstPercent..lastPercent, to its ProgressScope. An abort sets
// shared.stop, and once the bands return throws ImagingError(Aborted).
void runBandsReporting(int count, long long total, const BandFunction &work, int firstPercent = 0,
                       int lastPercent = 100);

} // namespace imaging::detail
